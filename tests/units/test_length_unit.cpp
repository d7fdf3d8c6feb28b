// SPDX-License-Identifier: BSD-3-Clause
// Length unit objects: names, kinds, unit texts and how values are written.
#include "CleanOverrides.h"
#include "TableRows.h"
#include "TrelvoUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

const std::string kQuote = "\"";
const std::string kSquared = "\xC2\xB2";
const std::string kCubed = "\xC2\xB3";

using LengthUnitTest = CleanOverrides;

CTrelvoUnit_Length Unit(LengthKind kind, int decimals = 3, uint32_t flags = 0)
{
    return CTrelvoUnit_Length(kind, decimals, flags, 1.0);
}

TEST_F(LengthUnitTest, NameIsTheKindsNameAndEmptyOutsideTheTable)
{
    EXPECT_EQ(Unit(Milimeter).GetName(), "Milimeter");
    EXPECT_EQ(Unit(MarinMille).GetName(), "MarinMille");
    EXPECT_EQ(Unit(FeetAndInch).GetName(), "FeetAndInch");
    EXPECT_EQ(Unit(NoType).GetName(), "NoType");
    EXPECT_EQ(Unit(static_cast<LengthKind>(15)).GetName(), "");
    EXPECT_EQ(Unit(static_cast<LengthKind>(-1)).GetName(), "");
    EXPECT_EQ(Unit(static_cast<LengthKind>(15)).GetSuffix(1.0), "");
}

struct KindRow
{
    const char *name;
    LengthKind kind;
    uint32_t flags;
    bool metric, imperial, inch, composite;
};

using KindPredicates = ::testing::TestWithParam<KindRow>;

TEST_P(KindPredicates, FollowTheKindAndTheFractionFlag)
{
    const KindRow &row = GetParam();
    const CTrelvoUnit_Length unit = Unit(row.kind, 16, row.flags);
    EXPECT_EQ(unit.IsMetric(), row.metric);
    EXPECT_EQ(unit.IsImperial(), row.imperial);
    EXPECT_EQ(unit.IsInch(), row.inch);
    EXPECT_EQ(unit.UsesCompositeText(), row.composite);
    EXPECT_TRUE(unit.IsLength());
    EXPECT_EQ(unit.GetKind(), row.kind);
}

const KindRow kKindRows[] = {
    {"micrometer", Micrometer, 0, true, false, false, false},
    {"kilometer", Kilometer, 0, true, false, false, false},
    {"inch", Inch, 0, false, true, true, false},
    {"inch_fraction", Inch, UNIT_INCH_FRACTION, false, true, true, true},
    {"mille", Mille, 0, false, true, false, false},
    {"marin_mille", MarinMille, 0, false, false, false, false},
    {"feet_fraction_flag", Feet, UNIT_INCH_FRACTION, false, true, false, false},
    {"feet_and_inch", FeetAndInch, 0, false, false, false, true},
    {"no_type", NoType, 0, false, false, false, false},
};

TRELVO_TABLE(KindPredicates, kKindRows);

TEST_F(LengthUnitTest, ImperialKindIgnoresTheUnitsOwnKind)
{
    const CTrelvoUnit_Length mm = Unit(Milimeter);
    EXPECT_TRUE(mm.IsImperialKind(Inch));
    EXPECT_TRUE(mm.IsImperialKind(Mille));
    EXPECT_FALSE(mm.IsImperialKind(MarinMille));
    EXPECT_FALSE(mm.IsImperialKind(Milimeter));
}

TEST_F(LengthUnitTest, DimensionTakesTheFirstBitInOrderAreaVolumeToothRev)
{
    EXPECT_EQ(UnitDimension(0), UNIT_DIM_LENGTH);
    EXPECT_EQ(UnitDimension(UNIT_COMPACT | UNIT_INCH_FRACTION), UNIT_DIM_LENGTH);
    EXPECT_EQ(UnitDimension(UNIT_AREA | UNIT_VOLUME), UNIT_DIM_AREA);
    EXPECT_EQ(UnitDimension(UNIT_VOLUME | UNIT_PER_REV), UNIT_DIM_VOLUME);
    EXPECT_EQ(UnitDimension(UNIT_PER_TOOTH | UNIT_PER_REV), UNIT_DIM_PER_TOOTH);
    EXPECT_EQ(UnitDimension(UNIT_PER_REV), UNIT_DIM_PER_REV);
}

struct SuffixRow
{
    const char *name;
    int kind;
    int dimension;
    bool compact;
    std::string text;
};

using UnitSuffixTable = ::testing::TestWithParam<SuffixRow>;

TEST_P(UnitSuffixTable, WritesSymbolAndDimension)
{
    const SuffixRow &row = GetParam();
    EXPECT_EQ(UnitSuffix(row.kind, row.dimension, row.compact), row.text);
}

const SuffixRow kUnitSuffixRows[] = {
    {"mm_area", Milimeter, UNIT_DIM_AREA, false, "mm" + kSquared},
    {"mm_volume", Milimeter, UNIT_DIM_VOLUME, false, "mm" + kCubed},
    {"mm_per_rev", Milimeter, UNIT_DIM_PER_REV, false, "mm/rev"},
    {"inch_per_tooth_compact", Inch, UNIT_DIM_PER_TOOTH, true, kQuote + "/tooth"},
    {"inch", Inch, UNIT_DIM_LENGTH, false, "in"},
    {"feet_compact", Feet, UNIT_DIM_LENGTH, true, "'"},
    {"yard_compact_has_no_compact_symbol", Yard, UNIT_DIM_LENGTH, true, "yd"},
    {"micrometer", Micrometer, UNIT_DIM_LENGTH, false, "\xC2\xB5m"},
    {"no_type_area", NoType, UNIT_DIM_AREA, false, ""},
    {"no_type_per_rev_compact", NoType, UNIT_DIM_PER_REV, true, ""},
    {"kind_outside_table", 15, UNIT_DIM_AREA, false, ""},
    {"negative_kind", -1, UNIT_DIM_LENGTH, true, ""},
};

TRELVO_TABLE(UnitSuffixTable, kUnitSuffixRows);

TEST_F(LengthUnitTest, SuffixFollowsFlagsAndIsEmptyForCompositeText)
{
    EXPECT_EQ(Unit(Milimeter, 3, UNIT_AREA | UNIT_VOLUME).GetSuffix(0), "mm" + kSquared);
    EXPECT_EQ(Unit(Inch, 3, UNIT_COMPACT | UNIT_PER_REV).GetSuffix(0), kQuote + "/rev");
    EXPECT_EQ(Unit(Inch, 16, UNIT_INCH_FRACTION).GetSuffix(0), "");
    EXPECT_EQ(Unit(FeetAndInch, 16).GetSuffix(0), "");
}

TEST_F(LengthUnitTest, OverrideReplacesTheSymbolButNotTheCompactOne)
{
    UnitNameOverrides()[{0, Milimeter}] = "millimetre";
    UnitNameOverrides()[{0, Inch}] = "zoll";
    UnitNameOverrides()[{1, Meter}] = "other category";
    EXPECT_EQ(UnitSuffix(Milimeter, UNIT_DIM_AREA, false), "millimetre" + kSquared);
    EXPECT_EQ(UnitSuffix(Milimeter, UNIT_DIM_LENGTH, true), "millimetre");
    EXPECT_EQ(UnitSuffix(Inch, UNIT_DIM_LENGTH, true), kQuote);
    EXPECT_EQ(UnitSuffix(Inch, UNIT_DIM_LENGTH, false), "zoll");
    EXPECT_EQ(UnitSuffix(Meter, UNIT_DIM_LENGTH, false), "m");
}

TEST_F(LengthUnitTest, LookupsAddOnlyEmptyOverrides)
{
    UnitSuffix(Yard, UNIT_DIM_LENGTH, false);
    ASSERT_EQ(UnitNameOverrides().count({0, Yard}), 1u);
    EXPECT_EQ(UnitNameOverrides().at({0, Yard}), "");
    EXPECT_EQ(UnitSuffix(Yard, UNIT_DIM_LENGTH, false), "yd");
}

struct FormatRow
{
    const char *name;
    LengthKind kind;
    int unitDecimals;
    uint32_t flags;
    double x;
    bool trimZeros;
    int minWidth;
    int decimals;
    std::string text;
};

using FormatValueTable = ::testing::TestWithParam<FormatRow>;

TEST_P(FormatValueTable, WritesTheValue)
{
    const FormatRow &row = GetParam();
    const CTrelvoUnit_Length unit = Unit(row.kind, row.unitDecimals, row.flags);
    EXPECT_EQ(unit.FormatValue(row.x, row.trimZeros, row.minWidth, row.decimals), row.text);
}

const FormatRow kFormatValueRows[] = {
    {"unit_decimals", Milimeter, 3, 0, 2.5, false, 0, -1, "2.500"},
    {"given_decimals_trimmed", Milimeter, 3, 0, 2.5, true, 0, 4, "2.5"},
    {"padded_to_width", Milimeter, 2, 0, -1.25, false, 8, -1, "   -1.25"},
    {"longer_than_width", Milimeter, 2, 0, 1234.5, false, 3, -1, "1234.50"},
    {"plain_inch_has_no_unit_text", Inch, 4, UNIT_COMPACT, 3.5, false, 0, -1, "3.5000"},
    {"fraction", Inch, 16, UNIT_INCH_FRACTION, 3.5, false, 0, -1, "3 1/2 in"},
    {"fraction_ignores_width", Inch, 16, UNIT_INCH_FRACTION, 3.5, false, 20, -1, "3 1/2 in"},
    {"feet_and_inch_compact", FeetAndInch, 16, UNIT_COMPACT, 63.5, true, 0, -1, "5'-3 1/2\""},
    {"fraction_not_read_back", Inch, 16, UNIT_INCH_FRACTION, 10.3, false, 0, -1, "10.30000 in"},
    {"fallback_given_decimals", Inch, 16, UNIT_INCH_FRACTION, 10.3, false, 0, 2, "10.30 in"},
    {"fallback_compact", Inch, 16, UNIT_INCH_FRACTION | UNIT_COMPACT, 10.3, true, 0, -1, "10.3\""},
    {"fallback_padded", Inch, 16, UNIT_INCH_FRACTION, 0, false, 9, -1, "  0.00000 in"},
    {"feet_without_inches_falls_back", FeetAndInch, 16, UNIT_COMPACT, 60, true, 0, -1, "60ftin"},
    {"zero_denominator_falls_back", Inch, 0, UNIT_INCH_FRACTION, 3.5, false, 0, -1, "3.50000 in"},
    {"negative_denominator_falls_back", FeetAndInch, -8, 0, 63.5, true, 0, -1, "63.5 ftin"},
};

TRELVO_TABLE(FormatValueTable, kFormatValueRows);

struct InchTextRow
{
    const char *name;
    double x;
    int denominator;
    bool feetAndInch;
    uint32_t flags;
    std::string text;
    bool ok;
};

using InchTextTable = ::testing::TestWithParam<InchTextRow>;

TEST_P(InchTextTable, WritesFractionsAndFeet)
{
    const InchTextRow &row = GetParam();
    const CTrelvoUnit_Length unit = Unit(Inch, row.denominator, row.flags | UNIT_INCH_FRACTION);
    bool ok = !row.ok;
    EXPECT_EQ(FormatInchText(unit, row.x, row.denominator, row.feetAndInch, ok), row.text);
    EXPECT_EQ(ok, row.ok);
}

const InchTextRow kInchTextRows[] = {
    {"half", 3.5, 16, false, 0, "3 1/2 in", true},
    {"sixteenth", 0.0625, 16, false, 0, "1/16 in", true},
    {"feet_compact", 63.5, 16, true, UNIT_COMPACT, "5'-3 1/2\"", true},
    {"feet_spaced", 63.5, 16, true, 0, "5 ft-3 1/2 in", true},
    {"feet_only_does_not_read_back", 60, 16, true, UNIT_COMPACT, "5'-\"", false},
    {"feet_and_fraction", 60.25, 8, true, 0, "5 ft-1/4 in", true},
    {"rounds_up_to_whole_inch", 2.999995, 16, false, 0, "3 in", true},
    {"rounds_up_to_a_foot", 11.99999, 16, true, 0, "1 ft- in", false},
    {"zero", 0, 16, false, 0, "0 in", false},
    {"not_a_sixteenth", 10.3, 16, false, 0, "10 5/16 in", false},
    {"tenths", 10.3, 10, false, 0, "10 3/10 in", true},
    {"negative", -3.5, 16, false, 0, "-3 1/2 in", true},
    {"negative_feet", -63.5, 16, true, 0, "-5 ft-3 1/2 in", true},
    {"negative_fraction_only", -0.5, 16, false, 0, "-1/2 in", true},
    // A small negative value rounded up to one step was written without its sign.
    {"just_below_zero_keeps_sign", -0.04, 16, false, 0, "-1/16 in", false},
    {"fine_step_below_zero_keeps_sign", -3e-5, 20000, false, 0, "-1/20000 in", true},
    {"area", 3.5, 16, false, UNIT_AREA, "3 1/2 in" + kSquared, true},
    {"per_tooth_compact", 0.25, 16, false, UNIT_COMPACT | UNIT_PER_TOOTH, "1/4\"/tooth", true},
};

TRELVO_TABLE(InchTextTable, kInchTextRows);

TEST_F(LengthUnitTest, InchTextRefusesWhatItCannotWrite)
{
    const CTrelvoUnit_Length unit = Unit(Inch, 16, UNIT_INCH_FRACTION);
    for (const int denominator : {0, -1, -16, std::numeric_limits<int>::min()}) {
        bool ok = true;
        FormatInchText(unit, 3.5, denominator, false, ok);
        EXPECT_FALSE(ok) << "denominator " << denominator;
    }
    for (const double x : {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           1e300,
                           -1e19,
                           3e10}) {
        bool ok = true;
        FormatInchText(unit, x, 16, false, ok);
        EXPECT_FALSE(ok) << "x " << x;
        FormatInchText(unit, x, 16, true, ok);
        EXPECT_FALSE(ok) << "feet, x " << x;
    }
}

TEST_F(LengthUnitTest, LargeDenominatorsStayExact)
{
    const CTrelvoUnit_Length unit = Unit(Inch, 16, UNIT_INCH_FRACTION);
    bool ok = false;
    EXPECT_EQ(FormatInchText(unit, 1.0 + 1.0 / 1073741824.0, 1073741824, false, ok), "1 1/1073741824 in");
    EXPECT_TRUE(ok);
    EXPECT_EQ(FormatInchText(unit, 2.5, std::numeric_limits<int>::max(), false, ok), "2 1073741824/2147483647 in");
    EXPECT_TRUE(ok);
}

TEST_F(LengthUnitTest, FormatWithSuffixAddsTheUnitTextOnce)
{
    EXPECT_EQ(Unit(Milimeter).FormatWithSuffix(12.5, 3), "12.5 mm");
    EXPECT_EQ(Unit(Milimeter, 3, UNIT_COMPACT | UNIT_VOLUME).FormatWithSuffix(12.5, 3), "12.5mm" + kCubed);
    EXPECT_EQ(Unit(NoType).FormatWithSuffix(2.0, 3), "2");
    EXPECT_EQ(Unit(Inch, 16, UNIT_INCH_FRACTION).FormatWithSuffix(3.5, 5), "3 1/2 in");
    EXPECT_EQ(Unit(Inch, 16, UNIT_INCH_FRACTION).FormatWithSuffix(10.3, 5), "10.3 in");
    EXPECT_EQ(Unit(FeetAndInch, 16, UNIT_COMPACT).FormatWithSuffix(63.5, 5), "5'-3 1/2\"");
}

TEST_F(LengthUnitTest, CloneCopiesEveryMember)
{
    const CTrelvoUnit_Length unit(FeetAndInch, 32, UNIT_COMPACT | UNIT_PER_REV, 0.125, 0x123456789ABCDEFull);
    const std::unique_ptr<CTrelvoUnit> clone(unit.Clone());
    const auto *length = dynamic_cast<const CTrelvoUnit_Length *>(clone.get());
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->m_kind, FeetAndInch);
    EXPECT_EQ(length->m_decimals, 32);
    EXPECT_EQ(length->m_flags, UNIT_COMPACT | UNIT_PER_REV);
    EXPECT_EQ(length->m_singleStep, 0.125);
    EXPECT_EQ(length->m_tag, 0x123456789ABCDEFull);
}

} // namespace
