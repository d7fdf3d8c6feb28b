// SPDX-License-Identifier: BSD-3-Clause
// Reading unit text typed after a number: inch fractions, feet and inches, unit symbols.
#include "CleanOverrides.h"
#include "TableRows.h"
#include "TrelvoUnit.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string kSquared = "\xC2\xB2";
const std::string kCubed = "\xC2\xB3";

using UnitTextTest = CleanOverrides;

struct InchReadRow
{
    const char *name;
    std::string text;
    bool ok;
    double value;
};

using ParseInchTable = ::testing::TestWithParam<InchReadRow>;

TEST_P(ParseInchTable, ReadsFeetInchesAndFractions)
{
    const InchReadRow &row = GetParam();
    bool ok = !row.ok;
    const double value = ParseInchText(row.text, ok);
    ASSERT_EQ(ok, row.ok);
    if (row.ok) {
        EXPECT_DOUBLE_EQ(value, row.value);
    }
}

const InchReadRow kParseInchRows[] = {
    {"feet_inch_compact", "5' 3 1/2\"", true, 63.5},
    {"feet_inch_symbols", "5ft-3 1/2in", true, 63.5},
    {"symbols_any_case", " 5 FT-3 1/2 IN ", true, 63.5},
    {"fraction", "3/4", true, 0.75},
    {"negative", "-3 1/2 in", true, -3.5},
    {"negative_fraction", "-1/2\"", true, -0.5},
    {"negative_feet", "-5' 3\"", true, -63},
    {"integer", "12", true, 12},
    {"feet_zero_inches", "5' 0", true, 60},
    {"spaces_before_inch_mark", "3 1/2  in", true, 3.5},
    {"feet_only", "5'", false, 0},
    {"empty", "", false, 0},
    {"decimal", "2.5", false, 0},
    {"three_pieces", "1 2 3", false, 0},
    {"two_spaces", "3  1/2", false, 0},
    {"second_piece_not_a_fraction", "3 4", false, 0},
    {"feet_not_integer", "1.5' 3", false, 0},
    {"zero_denominator", "3/0", false, 0},
    {"zero_denominator_after_inches", "1 3/0\"", false, 0},
    {"largest_feet_and_inches", "2147483647' 2147483647\"", true, 27917287411.0},
    {"lowest_inches", "-2147483648", true, -2147483648.0},
    {"lowest_feet", "-2147483648' 0", true, -25769803776.0},
    {"beyond_32_bits", "2147483648", false, 0},
};

TRELVO_TABLE(ParseInchTable, kParseInchRows);

TEST_F(UnitTextTest, OverrideTextsAreInchAndFeetMarks)
{
    UnitNameOverrides()[{0, Feet}] = "fu\xC3\x9F"; // fuß
    UnitNameOverrides()[{0, Inch}] = "zoll";
    bool ok = false;
    EXPECT_DOUBLE_EQ(ParseInchText("2 fu\xC3\x9F 3 ZOLL", ok), 27);
    EXPECT_TRUE(ok);
    EXPECT_EQ(UnitKindFromText("Zoll"), Inch);
}

struct FractionRow
{
    const char *name;
    std::string text;
    bool ok;
    int num, den;
};

using ParseFractionTable = ::testing::TestWithParam<FractionRow>;

TEST_P(ParseFractionTable, ReadsTwoIntegers)
{
    const FractionRow &row = GetParam();
    int num = 77;
    int den = 77;
    ASSERT_EQ(ParseFraction(row.text, num, den), row.ok);
    EXPECT_EQ(num, row.ok ? row.num : 77);
    EXPECT_EQ(den, row.ok ? row.den : 77);
}

const FractionRow kParseFractionRows[] = {
    {"plain", "3/4", true, 3, 4},
    {"spaced", " 3 / 4 ", true, 3, 4},
    {"negative", "-1/2", true, -1, 2},
    {"zero_denominator", "3/0", false, 0, 0},
    {"no_slash", "3", false, 0, 0},
    {"two_slashes", "1/2/3", false, 0, 0},
    {"empty_numerator", "/4", false, 0, 0},
    {"trailing_text", "3/4x", false, 0, 0},
    {"decimal", "1.5/2", false, 0, 0},
    {"beyond_32_bits", "1/4294967296", false, 0, 0},
};

TRELVO_TABLE(ParseFractionTable, kParseFractionRows);

struct SplitRow
{
    const char *name;
    std::string text;
    std::string unit;
    std::string number;
};

using SplitTable = ::testing::TestWithParam<SplitRow>;

TEST_P(SplitTable, SeparatesTheTailWithoutDigits)
{
    const SplitRow &row = GetParam();
    std::string number = "stale";
    EXPECT_EQ(SplitNumberAndUnit(row.text, number), row.unit);
    EXPECT_EQ(number, row.number);
}

const SplitRow kSplitRows[] = {
    {"leading_space_kept", " 12.5 mm ", "mm", " 12.5"},
    {"area_sign_removed", "10mm" + kSquared, "mm", "10"},
    {"volume_sign_removed", "4 m" + kCubed + " ", "m", "4"},
    // The number ended at an earlier copy of the tail: "2 mm + 3 mm" read as 2, "5' 3 " lost its 3 inches.
    {"tail_also_earlier_in_text", "2 mm + 3 mm", "mm", "2 mm + 3"},
    {"blank_tail_also_earlier", "5' 3 ", "", "5' 3"},
    {"tail_also_before_digits", "a1a", "a", "a1"},
    {"feed", "0.2 mm/rev", "mm/rev", "0.2"},
    {"ends_with_digit", "42", "", "42"},
    {"digit_inside_unit", "3 m2", "", "3 m2"},
    {"no_digit", " mm ", "mm", ""},
    {"empty", "", "", ""},
    {"inch_mark", "5' 3\"", "\"", "5' 3"},
    {"micrometer", "7\xC2\xB5m", "\xC2\xB5m", "7"},
    {"high_bytes", "1\xFF\x80", "\xFF\x80", "1"},
};

TRELVO_TABLE(SplitTable, kSplitRows);

struct KindTextRow
{
    const char *name;
    std::string text;
    int kind;
};

using KindFromTextTable = ::testing::TestWithParam<KindTextRow>;

TEST_P(KindFromTextTable, MatchesSymbols)
{
    EXPECT_EQ(UnitKindFromText(GetParam().text), GetParam().kind);
}

const KindTextRow kKindFromTextRows[] = {
    {"mm", "mm", Milimeter},
    {"MM", "MM", Milimeter},
    {"micrometer", "\xC2\xB5m", Micrometer},
    {"quote", "\"", Inch},
    {"apostrophe", "'", Feet},
    {"meter", "m", Meter},
    {"M_ignoring_case", "M", Meter},
    {"Mi", "Mi", Mille},
    {"mim", "mim", MarinMille},
    {"FTIN", "FTIN", FeetAndInch},
    {"empty", "", NoType},
    {"inch_word", "inch", NoType},
    {"longer", "mmm", NoType},
    {"high_bytes", "\xB5M", NoType},
};

TRELVO_TABLE(KindFromTextTable, kKindFromTextRows);

struct GroupRow
{
    const char *name;
    std::string text;
    bool ok;
    std::string out;
};

using InchGroupsTable = ::testing::TestWithParam<GroupRow>;

TEST_P(InchGroupsTable, ReplacesInchTextByItsValue)
{
    const GroupRow &row = GetParam();
    std::string out = "untouched";
    EXPECT_EQ(ConvertInchGroups(out, row.text), row.ok);
    EXPECT_EQ(out, row.out);
}

const GroupRow kInchGroupsRows[] = {
    {"group", "(1' 6\") + 2", true, "18 + 2"},
    {"repeated_group", "(3\")*2+(3\")", true, "3*2+3"},
    {"two_groups", "(1/2)-(1' 1/4)", true, "0.5-12.25"},
    {"innermost_group", "((1' 6\"))", true, "(18)"},
    {"group_not_inches", "(2+3)*2", false, "(2+3)*2"},
    {"unclosed", "(1' 6\"", false, "(1' 6\""},
    {"stray_closing", "2)(3')", false, "2)(3')"},
    {"whole_text", "5' 3\"", true, "63"},
    {"whole_text_fraction", "1/3", true, "0.3333333333"},
    {"whole_text_not_inches", "2.5", false, "untouched"},
};

TRELVO_TABLE(InchGroupsTable, kInchGroupsRows);

TEST_F(UnitTextTest, InchGroupsMayWriteOverTheirInput)
{
    std::string text = "(1' 6\") + (6\")";
    EXPECT_TRUE(ConvertInchGroups(text, text));
    EXPECT_EQ(text, "18 + 6");
}

struct UnitTextRow
{
    const char *name;
    std::string text;
    int kind;
    std::string number;
};

using ParseUnitTextTable = ::testing::TestWithParam<UnitTextRow>;

TEST_P(ParseUnitTextTable, GivesKindAndNumberText)
{
    const UnitTextRow &row = GetParam();
    // The unit's own kind plays no part.
    for (const LengthKind kind : {Milimeter, Inch, NoType}) {
        const CTrelvoUnit_Length unit(kind, 16, UNIT_INCH_FRACTION, 1.0);
        std::string number;
        EXPECT_EQ(unit.ParseUnitText(number, row.text), row.kind);
        EXPECT_EQ(number, row.number);
    }
}

const UnitTextRow kParseUnitTextRows[] = {
    {"mm", "12.5 mm", Milimeter, "12.5"},
    {"MM", "10 MM", Milimeter, "10"},
    {"feed", "0.1 mm/tooth", Milimeter, "0.1"},
    {"area", "4 cm" + kSquared, Centimeter, "4"},
    {"feet_inch", "5' 3\"", Inch, "63"},
    {"inch_symbol", "3/4 in", Inch, "0.75"},
    {"inch_not_read", "2.5 in", Inch, "2.5"},
    {"group", "(1' 6\") + 2", Inch, "18 + 2"},
    {"feet", "2 ft", Feet, "2"},
    {"unknown_word", "10 inch", -1, "10"},
    {"no_unit", "42", -1, "42"},
};

TRELVO_TABLE(ParseUnitTextTable, kParseUnitTextRows);

// Every fraction that FormatInchText writes reads back as the same number of inches.
TEST(InchRoundTrip, FormattedTextReadsBackAsTheValue)
{
    for (const uint32_t flags : {uint32_t(0), uint32_t(UNIT_COMPACT)}) {
        const CTrelvoUnit_Length unit(Inch, 16, flags | UNIT_INCH_FRACTION, 1.0);
        for (const int den : {1, 2, 3, 4, 8, 10, 16, 32, 64, 100}) {
            for (const bool feetAndInch : {false, true}) {
                for (int k = -30 * den; k <= 30 * den; ++k) {
                    const double x = static_cast<double>(k) / den;
                    bool ok = false;
                    const std::string text = FormatInchText(unit, x, den, feetAndInch, ok);
                    // 0 and whole feet without inches leave an empty inch part, which does not read.
                    // -1/den keeps its sign, so it reads back as itself.
                    const bool wholeFeet = feetAndInch && k % (12 * den) == 0;
                    EXPECT_EQ(ok, k != 0 && !wholeFeet) << x << " den " << den << " [" << text << "]";
                    if (!ok)
                        continue;
                    bool readOk = false;
                    EXPECT_NEAR(ParseInchText(text, readOk), x, 1e-12) << "[" << text << "]";
                    EXPECT_TRUE(readOk) << "[" << text << "]";
                }
            }
        }
    }
}

struct Results
{
    std::vector<std::string> texts;
    std::vector<double> values;
};

Results ReadAndWriteSamples()
{
    Results r;
    const CTrelvoUnit_Length mm(Milimeter, 3, 0, 0.5);
    const CTrelvoUnit_Length inch(Inch, 16, UNIT_INCH_FRACTION, 1.0);
    r.texts.push_back(mm.FormatValue(1234.5678, false, 12, -1));
    r.texts.push_back(mm.FormatWithSuffix(-0.25, 4));
    r.texts.push_back(inch.FormatValue(10.3, false, 0, -1));
    r.texts.push_back(inch.FormatValue(3.5, false, 0, -1));
    std::string number;
    r.values.push_back(mm.ParseUnitText(number, "(1' 6 1/2\") * 2.5 mm"));
    r.texts.push_back(number);
    r.values.push_back(inch.ParseUnitText(number, "(1/3) in"));
    r.texts.push_back(number);
    bool ok = false;
    r.values.push_back(ParseInchText("-5' 3 1/8\"", ok));
    r.values.push_back(ok);
    return r;
}

TEST(UnitTextLocale, CommaLocaleGivesTheSameTexts)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const Results c = ReadAndWriteSamples();
    EXPECT_EQ(c.texts[0], "    1234.568");
    EXPECT_EQ(c.texts[2], "10.30000 in");
    EXPECT_EQ(c.texts[5], "0.3333333333 in");
    if (!std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "fr_FR.UTF-8 is not installed";
    const Results fr = ReadAndWriteSamples();
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(fr.texts, c.texts);
    EXPECT_EQ(fr.values, c.values);
}

} // namespace
