// SPDX-License-Identifier: BSD-3-Clause
// Number forms and text utilities: formatting, reading with success flags, trims, splits, case
// mapping and the strict UTF-8 <-> UTF-16 conversion.
#include "CalcText.h"

#include "TableRows.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ---- FormatNumber / FormatGeneral / TrimZeros / IntToText

struct FormatRow
{
    const char *name;
    double x;
    // Digits after the point. Negative values choose printf's "%f" form with its six decimals
    // instead: -1 drops trailing zeros even when trimZeros is false, while -2 keeps them, so 2.5
    // gives "2.500000".
    int decimals;
    bool trimZeros;
    const char *expected;
};

// GoogleTest finds this overload through the row's namespace and uses it to print a failing
// parameter, for example as "2.5, 3, trim", in place of a raw byte dump.
void PrintTo(const FormatRow &row, std::ostream *os)
{
    *os << row.x << ", " << row.decimals << (row.trimZeros ? ", trim" : "");
}

class FormatNumberTest : public testing::TestWithParam<FormatRow>
{
};

// The tie rows use values that binary holds exactly, so the half is a real half: 0.125 goes to
// "0.12", 2.5 to "2" and -3.25 to "-3.2", each to the even digit. Rounding halves away from zero
// would give 0.13, 3 and -3.3.
const FormatRow kFormatRows[] = {
    {"FixedDecimals", 2.5, 3, false, "2.500"},
    {"FixedDecimalsTrimmed", 2.5, 3, true, "2.5"},
    {"WholeTrimmed", 2, 10, true, "2"},
    {"Rounded", 1234567.891, 2, false, "1234567.89"},
    {"MinusOneIsPercentFTrimmed", 0.1, -1, false, "0.1"},
    {"OtherNegativeIsPercentFUntrimmed", 2.5, -2, false, "2.500000"},
    {"ZeroTrimmed", 0, 10, true, "0"},
    {"NeverAnExponent", 1e20, 2, false, "100000000000000000000.00"},
    {"TinyIsZero", 1e-7, 3, false, "0.000"},
    {"BinaryHalfRoundsToEven", 0.125, 2, false, "0.12"},
    {"NoDecimals", 2.5, 0, false, "2"},
    {"Negative", -3.25, 1, false, "-3.2"},
};

TEST_P(FormatNumberTest, Text)
{
    const FormatRow &row = GetParam();
    EXPECT_EQ(FormatNumber(row.x, row.decimals, row.trimZeros), row.expected);
}

TRELVO_TABLE(FormatNumberTest, kFormatRows);

// The forms are printf's; in the C locale (the test never leaves it) printf is the reference.
TEST(FormatNumber, MatchesPrintfInCLocale)
{
    // The fixed seed makes each run with the same standard library draw the same values, so a
    // failure can be repeated.
    std::mt19937_64 random(7);
    // Exact ties at 8 and 5 digits (12345678.5, 1234.25) must round to even, as printf does.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1e308,
                                  -1e308,
                                  5e-324,
                                  0.5,
                                  1.5,
                                  2.5,
                                  1e15 + 0.5,
                                  123456789.125,
                                  12345678.5,
                                  12345679.5,
                                  -99999999.5,
                                  1234.25,
                                  1234.75,
                                  99999.5,
                                  1e-5,
                                  1e8,
                                  1e-13};
    // Each round adds two values to the 19 fixed ones, which gives 4019 numbers to compare.
    for (int i = 0; i < 2000; ++i) {
        const double mantissa = std::uniform_real_distribution<double>(-10, 10)(random);
        // ldexp only shifts the binary exponent, so the random mantissa bits survive while
        // magnitudes run up to about 1.2e25 and down to tiny fractions.
        values.push_back(std::ldexp(mantissa, std::uniform_int_distribution<int>(-80, 80)(random)));
        // Short decimals, as typed.
        values.push_back(double(std::uniform_int_distribution<int>(-99999, 99999)(random)) / 1000);
    }
    // The longest text is -1e308 with ten decimals: a sign, 309 digits, the point and ten more
    // digits make 321 characters plus the terminator. More decimals in the loop below need this
    // size checked again.
    char buffer[512];
    for (const double v : values) {
        for (const int decimals : {0, 1, 2, 6, 10}) {
            std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
            EXPECT_EQ(FormatNumber(v, decimals, false), buffer) << v;
        }
        std::snprintf(buffer, sizeof buffer, "%f", v);
        // -2 stands for the untrimmed "%f" form here; -1 would trim zeros and differ from printf.
        EXPECT_EQ(FormatNumber(v, -2, false), buffer) << v;
        for (const int precision : {5, 8, 17}) {
            std::snprintf(buffer, sizeof buffer, "%.*g", precision, v);
            EXPECT_EQ(FormatGeneral(v, precision), buffer) << v;
            // RoundGeneral has to return the very double obtained by printing to that many digits
            // and reading the text back. With 8 digits 12345678.5 becomes 12345678; with 17 digits
            // the value comes back unchanged.
            EXPECT_EQ(RoundGeneral(v, precision), std::strtod(buffer, nullptr)) << v;
            // The printed text is reused as reading input, so TextToDouble is held to strtod on
            // exponent forms, denormals and values near the top of the range as well.
            EXPECT_EQ(TextToDouble(buffer), std::strtod(buffer, nullptr)) << buffer;
        }
    }
}

TEST(FormatGeneral, LikePrintfG)
{
    EXPECT_EQ(FormatGeneral(1.0 / 3, 8), "0.33333333");
    EXPECT_EQ(FormatGeneral(1e20, 8), "1e+20");
    // The exponent form starts once the decimal exponent reaches the precision: 123456789 has
    // exponent 8, which is not below 8. The same rule leaves 3015.2 plain at 5 digits and turns
    // 301520.4 into "3.0152e+05".
    EXPECT_EQ(FormatGeneral(123456789, 8), "1.2345679e+08");
    EXPECT_EQ(FormatGeneral(0.0001, 8), "0.0001");
    // At the small end the limit is exponent -4, so 0.0001 stays plain and the next power of ten
    // switches form.
    EXPECT_EQ(FormatGeneral(0.00001, 8), "1e-05");
    EXPECT_EQ(FormatGeneral(-2.5, 8), "-2.5");
    EXPECT_EQ(FormatGeneral(3015.2, 5), "3015.2");
    EXPECT_EQ(FormatGeneral(301520.4, 5), "3.0152e+05");
}

TEST(TrimZeros, OnlyAfterASeparator)
{
    EXPECT_EQ(TrimZeros("12.000"), "12");
    EXPECT_EQ(TrimZeros("0.050"), "0.05");
    // A comma counts as a separator too, so text that already uses a decimal comma can be trimmed.
    // Without either separator the zeros are part of the value, as in "1200", and must stay.
    EXPECT_EQ(TrimZeros("1,250"), "1,25");
    EXPECT_EQ(TrimZeros("1200"), "1200");
    EXPECT_EQ(TrimZeros("0.0"), "0");
    EXPECT_EQ(TrimZeros(""), "");
}

TEST(IntToText, Digits)
{
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(-5), "-5");
    // The magnitude of INT32_MIN does not fit in a 32-bit int, so code that negates first and
    // prints the digits afterwards would overflow on this value.
    EXPECT_EQ(IntToText(INT32_MIN), "-2147483648");
    EXPECT_EQ(IntToText(INT32_MAX), "2147483647");
}

// ---- TextToDouble / TextToInt

struct ReadRow
{
    const char *name;
    const char *text;
    // The returned number, which matters even when ok is false: the part read before the first
    // unusable character, so "12mm" gives 12, or 0 when nothing could be read or the number is out
    // of range.
    double value;
    // True only when the text was read to its end and the number is in range. White space is
    // accepted in front but not behind.
    bool ok;
};

class TextToDoubleTest : public testing::TestWithParam<ReadRow>
{
};

// Reading stops where the number's grammar ends: "1e" yields 1 because the exponent has no digits,
// and "0x1A" yields the 0 before the x. Overflow and underflow both give 0 with a false flag,
// while a denormal such as 4.9e-324 counts as a good number.
const ReadRow kDoubleRows[] = {
    {"Empty", "", 0, false},
    {"LeadingSpace", " 3.5", 3.5, true},
    {"LeadingWhiteSpace", "\t\n\v\f\r 7", 7, true},
    {"TrailingSpaceIsNotConsumed", "7 ", 7, false},
    {"TrailingUnit", "12mm", 12, false},
    {"CommaIsNotADecimalSeparator", "1,5", 1, false},
    {"Overflow", "1e999", 0, false},
    {"NegativeOverflow", "-1e999", 0, false},
    {"Underflow", "1e-400", 0, false},
    {"Denormal", "4.9e-324", 4.9e-324, true},
    {"PlusSign", "+2", 2, true},
    {"MinusPointFirst", "-.5", -0.5, true},
    {"TrailingPoint", "5.", 5, true},
    {"PointAlone", ".", 0, false},
    {"SignAlone", "-", 0, false},
    {"SpaceAfterSign", "- 5", 0, false},
    {"Exponent", "1.5e3", 1500, true},
    {"UpperExponent", "2E-2", 0.02, true},
    {"ExponentWithoutDigits", "1e", 1, false},
    {"ExponentSignWithoutDigits", "1e+", 1, false},
    {"HexIsNotRead", "0x1A", 0, false},
    {"InfinityIsNotANumber", "inf", 0, false},
    {"SignedInfinity", "-infinity", 0, false},
    {"NanIsNotANumber", "nan", 0, false},
    {"Letters", "abc", 0, false},
    {"LeadingZeros", "00012", 12, true},
    {"ManyDigits", "3.14159265358979323846264338327950288", 3.14159265358979323846, true},
    {"NegativeZero", "-0", 0, true},
};

TEST_P(TextToDoubleTest, ValueAndFlag)
{
    const ReadRow &row = GetParam();
    // Starting from the opposite of the expected flag makes a call that never writes the flag fail
    // the check below.
    bool ok = !row.ok;
    EXPECT_EQ(TextToDouble(row.text, &ok), row.value);
    EXPECT_EQ(ok, row.ok);
    // The flag argument is optional, and leaving it out must not change the value.
    EXPECT_EQ(TextToDouble(row.text), row.value);
}

TRELVO_TABLE(TextToDoubleTest, kDoubleRows);

class TextToIntTest : public testing::TestWithParam<ReadRow>
{
};

// The value column is a double shared with the floating-point table; each 32-bit integer is exact
// in a double, so the comparison loses nothing. Values beyond the range give 0 and are not
// clamped, while "2.5" and "1e3" stop at the first character that is no digit.
const ReadRow kIntRows[] = {
    {"Whole", "12", 12, true},
    {"Empty", "", 0, false},
    {"OutOfRange", "99999999999", 0, false},
    {"JustAboveRange", "2147483648", 0, false},
    {"Smallest", "-2147483648", INT32_MIN, true},
    {"Largest", "+2147483647", INT32_MAX, true},
    {"Fraction", "2.5", 2, false},
    {"LeadingSpace", " -3", -3, true},
    {"SignAlone", "-", 0, false},
    {"HexIsNotRead", "0x10", 0, false},
    {"ExponentIsNotRead", "1e3", 1, false},
};

TEST_P(TextToIntTest, ValueAndFlag)
{
    const ReadRow &row = GetParam();
    bool ok = !row.ok;
    EXPECT_EQ(TextToInt(row.text, &ok), row.value);
    EXPECT_EQ(ok, row.ok);
    EXPECT_EQ(TextToInt(row.text), row.value);
}

TRELVO_TABLE(TextToIntTest, kIntRows);

// ---- Trim, Split, FindNoCase, CalcSqueezeSpaces

struct EditRow
{
    const char *name;
    const char *text;
    const char *expected;
};

class TrimTest : public testing::TestWithParam<EditRow>
{
};

// Wide and no-break spaces are removed only when an ASCII space follows them: U+3000 before a
// space goes, but at the very end it stays. Texts with malformed UTF-8 or a control byte lose just
// their ASCII white space, and their other bytes stay as they are.
const EditRow kTrimRows[] = {
    {"BothEnds", "  a b \t", "a b"},
    {"Nothing", "ab", "ab"},
    {"OnlySpace", " \t ", ""},
    {"WideSpaceBeforeAsciiSpace", "10 mm\xE3\x80\x80 ", "10 mm"},
    {"NoBreakSpaceBeforeAsciiSpace", "\xC2\xB5m\xC2\xA0 ", "\xC2\xB5m"},
    {"WideSpaceLastIsKept", "mm\xE3\x80\x80", "mm\xE3\x80\x80"},
    {"InvalidUtf8TrimsBytes", "\xFF\xFE ", "\xFF\xFE"},
    {"ControlByteTrimsBytes", "\x01\xC3\xA9 ", "\x01\xC3\xA9"},
};

TEST_P(TrimTest, Text)
{
    std::string text = GetParam().text;
    EXPECT_EQ(Trim(text), GetParam().expected);
}

TRELVO_TABLE(TrimTest, kTrimRows);

TEST(TrimRight, KeepsLeadingSpace)
{
    std::string text = "  a  ";
    EXPECT_EQ(TrimRight(text), "  a");
}

TEST(Split, EmptyPiecesIncluded)
{
    using Pieces = std::vector<std::string>;
    // Even an empty text yields one empty piece. The number of pieces is the number of separators
    // plus one, so callers that count pieces can rely on at least one.
    EXPECT_EQ(Split("", ' '), Pieces{""});
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ(Split("1//2", '/'), (Pieces{"1", "", "2"}));
    EXPECT_EQ(Split("a", ';'), Pieces{"a"});
    EXPECT_EQ(Split(";a;", ';'), (Pieces{"", "a", ""}));
}

TEST(FindNoCase, AsciiCaseOnly)
{
    // The result is a byte offset, here the three bytes of "mm/", and -1 means not found.
    EXPECT_EQ(FindNoCase("mm/Tooth", "TOOTH"), 3);
    EXPECT_EQ(FindNoCase("Hello", "ll"), 2);
    EXPECT_EQ(FindNoCase("abc", "d"), -1);
    EXPECT_EQ(FindNoCase("ab", "abc"), -1);
    EXPECT_EQ(FindNoCase("abc", ""), 0);
    // An empty needle is found at 0 in a text that has characters, but in an empty text the answer
    // is -1.
    EXPECT_EQ(FindNoCase("", ""), -1);
    // Bytes of multi-byte characters compare as they are.
    EXPECT_EQ(FindNoCase("x\xC3\xA9", "\xC3\xA9"), 1);
    EXPECT_EQ(FindNoCase("\xC3\xA9", "\xC3\x89"), -1);
}

TEST(CalcSqueezeSpaces, RunsBecomeOneSpace)
{
    // The string is changed in place. Only runs of the ordinary space shrink, and one space
    // survives at either end, so this does not replace Trim; runs of tabs are left alone.
    std::string text = "1  +   2";
    CalcSqueezeSpaces(text);
    EXPECT_EQ(text, "1 + 2");
    text = " a ";
    CalcSqueezeSpaces(text);
    EXPECT_EQ(text, " a ");
    text = "   ";
    CalcSqueezeSpaces(text);
    EXPECT_EQ(text, " ");
    text = "a\t\tb";
    CalcSqueezeSpaces(text);
    EXPECT_EQ(text, "a\t\tb");
}

// ---- Case mapping

class UpperTest : public testing::TestWithParam<EditRow>
{
};

// Each character maps to at most one other character, so the sharp s, whose upper case is two
// letters, stays as it is, and so do characters outside the BMP. The degree row is written as two
// adjacent literals because a hex escape would swallow the digits "15" that follow it.
const EditRow kUpperRows[] = {
    {"Ascii", "sin(30)", "SIN(30)"},
    {"DegreeSignUnchanged",
     "30\xC2\xB0"
     "15'",
     "30\xC2\xB0"
     "15'"},
    {"LatinOne", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},
    {"YDiaeresisLeavesLatinOne", "\xC3\xBF", "\xC5\xB8"},
    {"SharpSHasNoSingleUpper", "\xC3\x9F", "\xC3\x9F"},
    {"LatinExtendedPair", "\xC4\x81", "\xC4\x80"},
    {"Greek", "\xCF\x89", "\xCE\xA9"},
    {"Cyrillic", "\xD1\x8F", "\xD0\xAF"},
    {"OutsideBmpUnchanged", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
};

TEST_P(UpperTest, Text)
{
    std::string text = GetParam().text;
    CalcToUpper(text);
    EXPECT_EQ(text, GetParam().expected);
}

TRELVO_TABLE(UpperTest, kUpperRows);

TEST(CalcToLower, MapsBack)
{
    std::string text = "SIN \xC3\x89\xCE\xA9\xD0\xAF";
    CalcToLower(text);
    EXPECT_EQ(text, "sin \xC3\xA9\xCF\x89\xD1\x8F");
}

TEST(CalcToUpper, InvalidUtf8Throws)
{
    std::string text = "a\xFF";
    EXPECT_THROW(CalcToUpper(text), CUtf8ConversionException);
    // The text must come out of a failed conversion unchanged, including the leading "a" that
    // could have been mapped before the bad byte was reached.
    EXPECT_EQ(text, "a\xFF");
    text = "\xC3";
    EXPECT_THROW(CalcToLower(text), CUtf8ConversionException);
}

// ---- IsUtf8NonAscii

struct FlagRow
{
    const char *name;
    const char *text;
    bool expected;
};

class NonAsciiTest : public testing::TestWithParam<FlagRow>
{
};

// True needs well-formed UTF-8 with at least one non-ASCII character. Tab, line feed and carriage
// return are allowed beside it, but another control byte or DEL turns the answer to false.
const FlagRow kNonAsciiRows[] = {
    {"Ascii", "abc", false},
    {"TwoBytes", "\xC3\xA9", true},
    {"FourBytes", "\xF0\x9F\x98\x80", true},
    {"TabLineFeedReturnAllowed", "\xC3\xA9\t\n\r", true},
    {"OtherControlByte", "\xC3\xA9\x01", false},
    {"Delete", "\xC3\xA9\x7F", false},
    {"Overlong", "\xC0\xAF", false},
    {"Surrogate", "\xED\xA0\x80", false},
    {"AboveMaximum", "\xF4\x90\x80\x80", false},
    {"Truncated", "\xE2\x82", false},
    {"StrayContinuation", "a\x80", false},
};

TEST_P(NonAsciiTest, Flag)
{
    EXPECT_EQ(IsUtf8NonAscii(GetParam().text), GetParam().expected);
}

TRELVO_TABLE(NonAsciiTest, kNonAsciiRows);

// ---- Utf8ToWide / WideToUtf8

struct WideRow
{
    const char *name;
    const char *text; // UTF-8
    std::u16string utf16;
};

class WideTest : public testing::TestWithParam<WideRow>
{
};

// The rows sit on the borders where the encoding changes: U+FFFF is the last single unit, U+10000
// the first surrogate pair, and U+D7FF and U+E000 enclose the surrogates. U+1F600 becomes D83D
// DE00, since 0xF600 remains after subtracting 0x10000 and its upper ten bits are 0x3D.
const WideRow kWideRows[] = {
    {"Empty", "", u""},
    {"Ascii", "SIN(30)", u"SIN(30)"},
    {"EveryLength", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"a\u00E9\u20AC\U0001F600"},
    {"HighestBmp", "\xEF\xBF\xBF", u"\uFFFF"},
    {"BelowSurrogates", "\xED\x9F\xBF", u"\uD7FF"},
    {"AboveSurrogates", "\xEE\x80\x80", u"\uE000"},
    {"Highest", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    {"LowestFourByte", "\xF0\x90\x80\x80", u"\U00010000"},
    {"ControlBytes", "\x01\x7F", u"\x01\x7F"},
};

TEST_P(WideTest, RoundTrip)
{
    const WideRow &row = GetParam();
    EXPECT_EQ(Utf8ToWide(row.text), row.utf16);
    EXPECT_EQ(WideToUtf8(row.utf16), row.text);
}

TRELVO_TABLE(WideTest, kWideRows);

struct BadUtf8Row
{
    const char *name;
    // Held as std::string because one row contains a NUL byte, at which a C string would end.
    std::string text; // malformed UTF-8
    uint32_t error;
};

class BadUtf8Test : public testing::TestWithParam<BadUtf8Row>
{
};

// The code tells which rule is broken, not just that one is: E2 announces two continuation bytes,
// so E2 82 followed by "A" is truncated, while F5 can never start a character and is an invalid
// byte. C0 with a continuation byte is overlong, yet C1 alone is an invalid byte.
const BadUtf8Row kBadUtf8Rows[] = {
    {"StrayContinuation", "a\x80", TEXT_ERR_INVALID_BYTE},
    {"LeadC0", "\xC0\xAF", TEXT_ERR_OVERLONG},
    {"LeadC1Alone", "\xC1", TEXT_ERR_INVALID_BYTE},
    {"OverlongThreeBytes", "\xE0\x80\xAF", TEXT_ERR_OVERLONG},
    {"OverlongFourBytes", "\xF0\x80\x80\xAF", TEXT_ERR_OVERLONG},
    {"HighSurrogate", "\xED\xA0\x80", TEXT_ERR_SURROGATE},
    {"LowSurrogate", "\xED\xBF\xBF", TEXT_ERR_SURROGATE},
    {"AboveMaximum", "\xF4\x90\x80\x80", TEXT_ERR_OUT_OF_RANGE},
    {"LeadF5", "\xF5\x80\x80\x80", TEXT_ERR_INVALID_BYTE},
    {"ByteFF", "\xFF", TEXT_ERR_INVALID_BYTE},
    {"TruncatedAtEnd", "a\xE2\x82", TEXT_ERR_TRUNCATED},
    {"CutByAscii",
     "\xE2\x82"
     "A",
     TEXT_ERR_TRUNCATED},
    {"FourByteCutAtEnd", "\xF0\x9F\x98", TEXT_ERR_TRUNCATED},
    {"NulInside", std::string("\xC3\0", 2), TEXT_ERR_TRUNCATED},
};

TEST_P(BadUtf8Test, Throws)
{
    const BadUtf8Row &row = GetParam();
    try {
        Utf8ToWide(row.text);
        // Reached only when the call returns normally. The explicit try block is needed because
        // the checks below read fields of the caught exception.
        ADD_FAILURE() << "no exception";
    } catch (const CUtf8ConversionException &e) {
        EXPECT_EQ(e.m_errorCode, row.error);
        // Direction 0 marks UTF-8 to UTF-16 and 1 the way back, so a handler can tell which
        // conversion failed.
        EXPECT_EQ(e.m_direction, 0u);
        EXPECT_EQ(std::string(e.what()), SystemErrorText(row.error));
    }
}

TRELVO_TABLE(BadUtf8Test, kBadUtf8Rows);

TEST(WideToUtf8, UnpairedSurrogatesThrow)
{
    for (const std::u16string &text : {std::u16string(u"\xD800"),
                                       std::u16string(u"a\xD83D"),
                                       std::u16string(u"\xDC00"
                                                      "a"),
                                       std::u16string(u"\xD83D"
                                                      "a")}) {
        try {
            WideToUtf8(text);
            ADD_FAILURE() << "no exception";
        } catch (const CUtf8ConversionException &e) {
            EXPECT_EQ(e.m_errorCode, uint32_t(TEXT_ERR_UNPAIRED_SURROGATE));
            EXPECT_EQ(e.m_direction, 1u);
        }
    }
}

TEST(Utf8Conversion, LengthBeyondIntThrowsOverflow)
{
    // The length is checked before any byte is read, so a view that only claims the length will do.
    static const char byte = 'a';
    static const char16_t unit = u'a';
    // The addition is done in size_t; INT_MAX + 1 in int would overflow.
    const std::size_t tooLong = std::size_t(INT_MAX) + 1;
    try {
        Utf8ToWide(std::string_view(&byte, tooLong));
        ADD_FAILURE() << "no exception";
    } catch (const std::overflow_error &e) {
        EXPECT_STREQ(e.what(), "Input string too long: size_t-length doesn't fit into int.");
    }
    EXPECT_THROW(WideToUtf8(std::u16string_view(&unit, tooLong)), std::overflow_error);
}

TEST(CUtf8ConversionException, IsCopyable)
{
    const CUtf8ConversionException original(TEXT_ERR_OVERLONG, 0);
    CUtf8ConversionException copy = original;
    EXPECT_EQ(copy.m_errorCode, uint32_t(TEXT_ERR_OVERLONG));
    EXPECT_EQ(copy.m_direction, 0u);
    EXPECT_STREQ(copy.what(), original.what());
    // Read through the base class, what() must still give the full message, since a handler may
    // catch std::exception only.
    const std::exception &base = copy;
    EXPECT_STREQ(base.what(), SystemErrorText(TEXT_ERR_OVERLONG).c_str());
}

TEST(SystemErrorText, OwnTextPerCode)
{
    std::vector<std::string> texts;
    // The loop relies on the codes being consecutive. A code added after
    // TEXT_ERR_UNPAIRED_SURROGATE is covered only if this bound moves with it.
    for (uint32_t code = TEXT_ERR_NONE; code <= TEXT_ERR_UNPAIRED_SURROGATE; ++code) {
        const std::string text = SystemErrorText(code);
        EXPECT_FALSE(text.empty());
        // Each text is looked up among those of the earlier codes, so two codes that share a
        // message fail here.
        EXPECT_EQ(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
        texts.push_back(text);
    }
    EXPECT_EQ(SystemErrorText(99), "Unknown error 99.");
}

TEST(CaseUnits, SimpleMappings)
{
    EXPECT_EQ(CalcUpperUnit(u'a'), u'A');
    EXPECT_EQ(CalcUpperUnit(u'A'), u'A');
    EXPECT_EQ(CalcUpperUnit(u'\u0101'), u'\u0100');
    EXPECT_EQ(CalcUpperUnit(u'\u0100'), u'\u0100');
    EXPECT_EQ(CalcUpperUnit(u'\u00F7'), u'\u00F7'); // division sign between the Latin-1 letters
    EXPECT_EQ(CalcUpperUnit(u'\uFF41'), u'\uFF21'); // fullwidth a
    // A lone surrogate unit has no case and passes through, which lets a caller map UTF-16 unit by
    // unit without breaking pairs.
    EXPECT_EQ(CalcUpperUnit(u'\xD800'), u'\xD800');
    EXPECT_EQ(CalcLowerUnit(u'\u0178'), u'\u00FF');
    EXPECT_EQ(CalcLowerUnit(u'\u03A3'), u'\u03C3');
    EXPECT_EQ(CalcLowerUnit(u'1'), u'1');
    for (char16_t u = 0; u < 0x80; ++u) {
        const bool lower = u >= u'a' && u <= u'z';
        const bool upper = u >= u'A' && u <= u'Z';
        // Arithmetic on char16_t is done in int, so the cast brings the result back to a code
        // unit. The distance of 32 applies to the 26 letters, and the other ASCII units must map
        // to themselves.
        EXPECT_EQ(CalcUpperUnit(u), lower ? char16_t(u - 32) : u);
        EXPECT_EQ(CalcLowerUnit(u), upper ? char16_t(u + 32) : u);
    }
}

} // namespace
