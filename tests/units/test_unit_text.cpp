// Reading unit text typed after a number: inch fractions, feet and inches, unit symbols.
#include "TrelvoUnit.h"
#include "UnitTestRows.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace unittest {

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

INSTANTIATE_TEST_SUITE_P(
    Texts,
    ParseInchTable,
    ::testing::Values(InchReadRow{"feet_inch_compact", "5' 3 1/2\"", true, 63.5},
                      InchReadRow{"feet_inch_symbols", "5ft-3 1/2in", true, 63.5},
                      InchReadRow{"symbols_any_case", " 5 FT-3 1/2 IN ", true, 63.5},
                      InchReadRow{"fraction", "3/4", true, 0.75},
                      InchReadRow{"negative", "-3 1/2 in", true, -3.5},
                      InchReadRow{"negative_fraction", "-1/2\"", true, -0.5},
                      InchReadRow{"negative_feet", "-5' 3\"", true, -63},
                      InchReadRow{"integer", "12", true, 12},
                      InchReadRow{"feet_zero_inches", "5' 0", true, 60},
                      InchReadRow{"spaces_before_inch_mark", "3 1/2  in", true, 3.5},
                      InchReadRow{"feet_only", "5'", false, 0},
                      InchReadRow{"empty", "", false, 0},
                      InchReadRow{"decimal", "2.5", false, 0},
                      InchReadRow{"three_pieces", "1 2 3", false, 0},
                      InchReadRow{"two_spaces", "3  1/2", false, 0},
                      InchReadRow{"second_piece_not_a_fraction", "3 4", false, 0},
                      InchReadRow{"feet_not_integer", "1.5' 3", false, 0},
                      InchReadRow{"zero_denominator", "3/0", false, 0},
                      InchReadRow{"zero_denominator_after_inches", "1 3/0\"", false, 0},
                      InchReadRow{"largest_feet_and_inches", "2147483647' 2147483647\"", true, 27917287411.0},
                      InchReadRow{"lowest_inches", "-2147483648", true, -2147483648.0},
                      InchReadRow{"lowest_feet", "-2147483648' 0", true, -25769803776.0},
                      InchReadRow{"beyond_32_bits", "2147483648", false, 0}),
    [](const auto &info) {
        return std::string(info.param.name);
    });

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

INSTANTIATE_TEST_SUITE_P(Texts,
                         ParseFractionTable,
                         ::testing::Values(FractionRow{"plain", "3/4", true, 3, 4},
                                           FractionRow{"spaced", " 3 / 4 ", true, 3, 4},
                                           FractionRow{"negative", "-1/2", true, -1, 2},
                                           FractionRow{"zero_denominator", "3/0", false, 0, 0},
                                           FractionRow{"no_slash", "3", false, 0, 0},
                                           FractionRow{"two_slashes", "1/2/3", false, 0, 0},
                                           FractionRow{"empty_numerator", "/4", false, 0, 0},
                                           FractionRow{"trailing_text", "3/4x", false, 0, 0},
                                           FractionRow{"decimal", "1.5/2", false, 0, 0},
                                           FractionRow{"beyond_32_bits", "1/4294967296", false, 0, 0}),
                         [](const auto &info) {
                             return std::string(info.param.name);
                         });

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

INSTANTIATE_TEST_SUITE_P(Texts,
                         SplitTable,
                         ::testing::Values(SplitRow{"leading_space_kept", " 12.5 mm ", "mm", " 12.5"},
                                           SplitRow{"area_sign_removed", "10mm" + kSquared, "mm", "10"},
                                           SplitRow{"volume_sign_removed", "4 m" + kCubed + " ", "m", "4"},
                                           SplitRow{"feed", "0.2 mm/rev", "mm/rev", "0.2"},
                                           SplitRow{"ends_with_digit", "42", "", "42"},
                                           SplitRow{"digit_inside_unit", "3 m2", "", "3 m2"},
                                           SplitRow{"no_digit", " mm ", "mm", ""},
                                           SplitRow{"empty", "", "", ""},
                                           SplitRow{"inch_mark", "5' 3\"", "\"", "5' 3"},
                                           SplitRow{"micrometer", "7\xC2\xB5m", "\xC2\xB5m", "7"},
                                           SplitRow{"high_bytes", "1\xFF\x80", "\xFF\x80", "1"}),
                         [](const auto &info) {
                             return std::string(info.param.name);
                         });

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

INSTANTIATE_TEST_SUITE_P(Texts,
                         KindFromTextTable,
                         ::testing::Values(KindTextRow{"mm", "mm", Milimeter},
                                           KindTextRow{"MM", "MM", Milimeter},
                                           KindTextRow{"micrometer", "\xC2\xB5m", Micrometer},
                                           KindTextRow{"quote", "\"", Inch},
                                           KindTextRow{"apostrophe", "'", Feet},
                                           KindTextRow{"meter", "m", Meter},
                                           KindTextRow{"M_ignoring_case", "M", Meter},
                                           KindTextRow{"Mi", "Mi", Mille},
                                           KindTextRow{"mim", "mim", MarinMille},
                                           KindTextRow{"FTIN", "FTIN", FeetAndInch},
                                           KindTextRow{"empty", "", NoType},
                                           KindTextRow{"inch_word", "inch", NoType},
                                           KindTextRow{"longer", "mmm", NoType},
                                           KindTextRow{"high_bytes", "\xB5M", NoType}),
                         [](const auto &info) {
                             return std::string(info.param.name);
                         });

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

INSTANTIATE_TEST_SUITE_P(Texts,
                         InchGroupsTable,
                         ::testing::Values(GroupRow{"group", "(1' 6\") + 2", true, "18 + 2"},
                                           GroupRow{"repeated_group", "(3\")*2+(3\")", true, "3*2+3"},
                                           GroupRow{"two_groups", "(1/2)-(1' 1/4)", true, "0.5-12.25"},
                                           GroupRow{"innermost_group", "((1' 6\"))", true, "(18)"},
                                           GroupRow{"group_not_inches", "(2+3)*2", false, "(2+3)*2"},
                                           GroupRow{"unclosed", "(1' 6\"", false, "(1' 6\""},
                                           GroupRow{"stray_closing", "2)(3')", false, "2)(3')"},
                                           GroupRow{"whole_text", "5' 3\"", true, "63"},
                                           GroupRow{"whole_text_fraction", "1/3", true, "0.3333333333"},
                                           GroupRow{"whole_text_not_inches", "2.5", false, "untouched"}),
                         [](const auto &info) {
                             return std::string(info.param.name);
                         });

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

INSTANTIATE_TEST_SUITE_P(Texts,
                         ParseUnitTextTable,
                         ::testing::Values(UnitTextRow{"mm", "12.5 mm", Milimeter, "12.5"},
                                           UnitTextRow{"MM", "10 MM", Milimeter, "10"},
                                           UnitTextRow{"feed", "0.1 mm/tooth", Milimeter, "0.1"},
                                           UnitTextRow{"area", "4 cm" + kSquared, Centimeter, "4"},
                                           UnitTextRow{"feet_inch", "5' 3\"", Inch, "63"},
                                           UnitTextRow{"inch_symbol", "3/4 in", Inch, "0.75"},
                                           UnitTextRow{"inch_not_read", "2.5 in", Inch, "2.5"},
                                           UnitTextRow{"group", "(1' 6\") + 2", Inch, "18 + 2"},
                                           UnitTextRow{"feet", "2 ft", Feet, "2"},
                                           UnitTextRow{"unknown_word", "10 inch", -1, "10"},
                                           UnitTextRow{"no_unit", "42", -1, "42"}),
                         [](const auto &info) {
                             return std::string(info.param.name);
                         });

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
                    // 0 and whole feet without inches leave an empty inch part, which does not read;
                    // -1/den gets no minus sign, so it reads back as +1/den.
                    const bool wholeFeet = feetAndInch && k % (12 * den) == 0;
                    EXPECT_EQ(ok, k != 0 && k != -1 && !wholeFeet) << x << " den " << den << " [" << text << "]";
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

} // namespace unittest
