// SPDX-License-Identifier: BSD-3-Clause
// Length units: how an entry field writes a length and reads the unit text typed after a number.
// Plain C++, no Qt. All texts are byte strings holding UTF-8; numbers use "." whatever the locale.
#pragma once

#include "TrelvoWidget_Export.h"
#include "UnitText.h"

#include <cstdint>
#include <string>

/// Bits of CTrelvoUnit::m_flags.
enum : uint32_t {
    UNIT_COMPACT = 1u << 0, ///< no space before the unit text; " and ' for inch and feet
    UNIT_AREA = 1u << 1, ///< square unit: mm²
    UNIT_VOLUME = 1u << 2, ///< cubic unit: mm³
    UNIT_PER_TOOTH = 1u << 3, ///< feed per tooth: mm/tooth
    UNIT_PER_REV = 1u << 4, ///< feed per revolution: mm/rev
    UNIT_INCH_FRACTION = 1u << 5, ///< an Inch value is written as whole inches and a reduced fraction: 3 1/2 in
};

/// The dimension named by the first set bit of UNIT_AREA, UNIT_VOLUME, UNIT_PER_TOOTH, UNIT_PER_REV (in that
/// order); UNIT_DIM_LENGTH when none is set.
TRELVO_EXPORT int UnitDimension(uint32_t flags);

/// A unit of measure handed to entry widgets by the host, which owns it. The members are set up by the host and
/// read by the widgets.
class TRELVO_EXPORT CTrelvoUnit
{
public:
    CTrelvoUnit() = default;
    CTrelvoUnit(int32_t decimals, uint32_t flags, double singleStep, uint64_t tag = 0);
    virtual ~CTrelvoUnit() = default;

    /// A new heap copy with every member; the caller owns it.
    virtual CTrelvoUnit *Clone() const = 0;
    /// The unit's name ("Milimeter", "Inch", ...).
    virtual std::string GetName() const = 0;
    /// The text written after a value (mm, in², ...); value is not used by length units.
    virtual std::string GetSuffix(double value) const = 0;
    virtual int GetKind() const = 0;
    /// Default: true.
    virtual bool IsMetric() const;
    /// Whether kind is an imperial kind. Default: false.
    virtual bool IsImperialKind(int kind) const;
    /// Default: false.
    virtual bool IsImperial() const;
    /// Default: false.
    virtual bool IsLength() const;
    /// Reads the unit text typed after a number: numberText receives the part to evaluate, the result is the
    /// kind that the text names, or -1 when it names none.
    virtual int ParseUnitText(std::string &numberText, const std::string &text) const = 0;
    /// Default: false.
    virtual bool IsInch() const;
    /// Whether values are written as one text with their unit (inch fractions, feet and inches), so that an entry
    /// field shows no separate suffix. Default: false.
    virtual bool UsesCompositeText() const;
    /// Writes x with decimals digits after the point (-1: m_decimals), zeros trimmed when trimZeros, padded at the
    /// front with spaces to minWidth characters.
    virtual std::string FormatValue(double x, bool trimZeros, int minWidth, int decimals) const;

    /// What an entry field shows for x when UsesCompositeText() is true: FormatValue (x, true, 0, decimals), then the
    /// suffix, if any, after one space (none when UNIT_COMPACT).
    std::string FormatWithSuffix(double x, int decimals) const;

    /// The host's own value; carried over by copies, never interpreted here.
    uint64_t m_tag = 0;
    /// Decimals normally shown; for inch fractions the denominator (16 for sixteenths), which must be positive.
    int32_t m_decimals = 3;
    /// UNIT_* bits.
    uint32_t m_flags = 0;
    /// Spin box step.
    double m_singleStep = 1.0;
};

/// A length in one LengthKind.
class TRELVO_EXPORT CTrelvoUnit_Length : public CTrelvoUnit
{
public:
    CTrelvoUnit_Length() = default;
    CTrelvoUnit_Length(LengthKind kind, int32_t decimals, uint32_t flags, double singleStep, uint64_t tag = 0);

    CTrelvoUnit *Clone() const override;
    /// The kind's name; empty for a kind outside Micrometer..NoType.
    std::string GetName() const override;
    /// Empty for composite text; otherwise UnitSuffix (m_kind, UnitDimension, UNIT_COMPACT).
    std::string GetSuffix(double value) const override;
    int GetKind() const override;
    /// Micrometer..Kilometer.
    bool IsMetric() const override;
    /// Inch..Mille; m_kind is not used.
    bool IsImperialKind(int kind) const override;
    /// Inch..Mille.
    bool IsImperial() const override;
    bool IsLength() const override;
    /// Splits "12.5 mm" into 12.5 and Milimeter. Inch texts are turned into a plain number of inches: 5' 3" gives
    /// 63 and Inch, and every parenthesised group that reads as inches is replaced by its value: (1' 6") + 2 gives
    /// 18 + 2. A unit text ending in a feed ("mm/rev") is read up to the "/". The kind of this unit is not used.
    int ParseUnitText(std::string &numberText, const std::string &text) const override;
    bool IsInch() const override;
    /// Inch with UNIT_INCH_FRACTION, or FeetAndInch.
    bool UsesCompositeText() const override;
    /// Composite units write FormatInchText (the unit text included) and fall back, when that fails, to the
    /// decimal form (5 decimals for -1) followed by the unit text. Other units write the decimal form alone.
    std::string FormatValue(double x, bool trimZeros, int minWidth, int decimals) const override;

    LengthKind m_kind = Milimeter;
};

/// Writes inches as whole inches and a fraction reduced from 1/denominator (3 1/2 in), or as feet and inches
/// (5 ft-3 1/2 in) when feetAndInch, with the unit's dimension and compact form. ok is false when the text does not
/// read back as inches within 1e-4 (10.3 in sixteenths), for 0, for a denominator below 1 and for values that are
/// not finite or too large; the text then must not be shown.
TRELVO_EXPORT std::string
FormatInchText(const CTrelvoUnit &unit, double inches, int denominator, bool feetAndInch, bool &ok);
