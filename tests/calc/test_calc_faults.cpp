// SPDX-License-Identifier: BSD-3-Clause
// Regression tests of faults the engine must not have: reads past the end of the text, undefined
// behaviour on bytes >= 0x80 and on numbers beyond 32 bits, unbounded IIF recursion, and pasted
// texts of a megabyte.
#include "CalcEval.h"
#include "CalcState.h"
#include "CalcText.h"

#include "TableRows.h"

#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

// Scans a copy of text in a heap block of exactly its length, without a terminating NUL, so that
// AddressSanitizer reports any read past the end.
int ScanExact(const std::string &text)
{
    std::unique_ptr<char[]> block(new char[text.size()]);
    std::memcpy(block.get(), text.data(), text.size());
    return ScanExpression(std::string_view(block.get(), text.size()));
}

TEST(ReadPastEndOfText, EveryPrefixOfTextsEndingInsideAKey)
{
    const char *texts[] = {
        "2E5+2E-1",
        "1+M1",
        "M1=5",
        "SQT(4)+SIN(30)",
        "2>=1",
        "3<>2==1",
        "30\xC2\xB0"
        "15'",
        "1ft 2in",
        "EXP(1)",
        "0.5 ROUND 1",
        "CI*2",
        "PI",
        "ASIN(1)",
    };
    for (const char *t : texts) {
        const std::string text = t;
        for (std::size_t n = 1; n <= text.size(); ++n)
            ScanExact(text.substr(0, n));
    }
    // Ends that once read the byte after the text.
    EXPECT_EQ(ScanExact("2E"), 0);
    EXPECT_EQ(Calc().x, 2);
    EXPECT_EQ(ScanExact("3*M"), 0);
    EXPECT_EQ(Calc().x, 3);
    EXPECT_EQ(ScanExact("M"), 0);
    EXPECT_EQ(ScanExact("1+M1"), 0);
}

TEST(ReadPastEndOfText, UnclosedIif)
{
    for (const char *t : {"IIF", "IIF(", "IIF(1", "IIF(1?", "IIF(1?2", "IIF(1?2?", "IIF(1?2?3", "IIF(1?2?(3)"}) {
        std::string text = t;
        double value = 1;
        EXPECT_EQ(CalcEvaluate(text, value), CALC_ERR_SYNTAX) << t;
        EXPECT_EQ(value, 0);
    }
}

TEST(BytesAbove127, AreNoKeysAndMapSafely)
{
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string text = std::string(1, char(b)) + "1";
        EXPECT_EQ(ScanExact(text), CALC_ERR_SYNTAX) << b;
        EXPECT_EQ(ScanExact("1" + std::string(1, char(b))), CALC_ERR_SYNTAX) << b;
        bool ok = true;
        EXPECT_EQ(TextToDouble(std::string(1, char(b)) + "5", &ok), 0) << b;
        EXPECT_FALSE(ok);
        std::string trimmed = std::string(1, char(b));
        EXPECT_EQ(Trim(trimmed), std::string(1, char(b))) << b;
    }
    // 0xA0 and 0x85 are white space in some 8-bit locales; here only whole UTF-8 characters are.
    EXPECT_EQ(FindNoCase("\xC3\xA0", "\xC3\x80"), -1);
    std::string text = "\xC3\xA0x";
    CalcToUpper(text);
    EXPECT_EQ(text, "\xC3\x80X");
}

struct WideRow
{
    const char *name;
    const char *text;
    double value;
};

class Beyond32Bits : public testing::TestWithParam<WideRow>
{
};

// Once truncated to a 32-bit integer, which is undefined beyond its range.
const WideRow kBeyond32BitRows[] = {
    {"IntOfTenBillion", "INT(1E10)", 1e10},
    {"IntOfNegative", "INT(-5E9)", -5e9},
    {"RoundLargeQuotient", "5000000000.7 ROUND 1", 5000000001},
    {"RoundHugeQuotient", "1E300 ROUND 1E-5", 1e300},
    {"TangentOfHugeAngleIsNoPole", "ABS(TAN(9E18))>=0", 1},
};

TEST_P(Beyond32Bits, Value)
{
    std::string text = GetParam().text;
    double value = 0;
    ASSERT_EQ(CalcEvaluate(text, value), 0);
    EXPECT_DOUBLE_EQ(value, GetParam().value);
}

TRELVO_TABLE(Beyond32Bits, kBeyond32BitRows);

TEST(NestedIifRecursion, PastedOpeningsAreASyntaxError)
{
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "IIF(";
    double value = 0;
    const int error = CalcEvaluate(text, value);
    EXPECT_TRUE(error == CALC_ERR_SYNTAX || error == CALC_ERR_STATE) << error;
}

TEST(NestedIifRecursion, DeepButClosedIsAStateError)
{
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "IIF(";
    text += "1";
    for (int i = 0; i < 100000; ++i)
        text += "?1?0)";
    double value = 0;
    EXPECT_EQ(CalcEvaluate(text, value), CALC_ERR_STATE);
}

TEST(LongEntry, BeyondWhatTheEntryHoldsIsAStateError)
{
    std::string digits(kCalcEntryMaxLength - 1, '0');
    digits += "1";
    std::string text = digits;
    double value = 0;
    ASSERT_EQ(CalcEvaluate(text, value), 0);
    EXPECT_EQ(value, 1);
    text = digits + "0";
    EXPECT_EQ(CalcEvaluate(text, value), CALC_ERR_STATE);
}

std::string Repeat(const std::string &piece, std::size_t total)
{
    std::string text;
    text.reserve(total + piece.size());
    while (text.size() < total)
        text += piece;
    return text;
}

// Texts of a megabyte of one shape each must come back (each in well under a second), with a
// result or an error. No timing is asserted; a quadratic path would make this test hang.
TEST(MegabyteText, EvaluatesOrFails)
{
    constexpr std::size_t kMiB = 1 << 20;
    const std::string shapes[] = {
        "1 ",   "(", ")",  "SIN", "SIN(", "E",  "E+", "M1", "M",    "\xC2\xB0", "1\xC2\xB0", "IIF(1?2?3)+",
        "IIF(", "?", "1)", "+-",  "1.",   "==", "ft", "1E", "(1)+", "SQT",      "9",
    };
    for (const std::string &shape : shapes) {
        std::string text = Repeat(shape, kMiB);
        double value = 0;
        const int error = CalcEvaluate(text, value);
        EXPECT_GE(error, 0) << shape;
        EXPECT_LE(error, 9) << shape;
    }
    // A long number followed by many exponent keys and operators.
    std::string text = std::string(1000, '1') + Repeat("E+", kMiB);
    double value = 0;
    EXPECT_GE(CalcEvaluate(text, value), 0);

    text = Repeat("1+", kMiB) + "1";
    ASSERT_EQ(CalcEvaluate(text, value), 0);
    EXPECT_EQ(value, double(kMiB / 2 + 1));

    std::mt19937 random(1);
    const char alphabet[] = "0123456789.+-*/^()E MIF?<>=SQTRND\xC2\xB0'\"";
    text.clear();
    for (std::size_t i = 0; i < kMiB; ++i)
        text += alphabet[random() % (sizeof alphabet - 1)];
    EXPECT_GE(CalcEvaluate(text, value), 0);
}

} // namespace
