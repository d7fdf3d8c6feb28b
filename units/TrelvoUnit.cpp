// SPDX-License-Identifier: BSD-3-Clause
#include "TrelvoUnit.h"

#include "CalcText.h"
#include "UnitTable_p.h"

#include <cmath>
#include <string>

namespace {

// Whole inches above this cannot be told apart from their neighbours in a double (and would not fit the
// integer they are truncated to).
constexpr double kMaxWholeInches = 9007199254740992.0; // 2^53

// Above this a written text and its value differ: 10.3 in sixteenths is 10 5/16 (10.3125).
constexpr double kReadBackTolerance = 1e-4;

std::string PadFront(std::string text, int minWidth)
{
    if (minWidth > 0 && text.size() < static_cast<std::string::size_type>(minWidth))
        text.insert(0, static_cast<std::string::size_type>(minWidth) - text.size(), ' ');
    return text;
}

} // namespace

int UnitDimension(uint32_t flags)
{
    if (flags & UNIT_AREA)
        return UNIT_DIM_AREA;
    if (flags & UNIT_VOLUME)
        return UNIT_DIM_VOLUME;
    if (flags & UNIT_PER_TOOTH)
        return UNIT_DIM_PER_TOOTH;
    if (flags & UNIT_PER_REV)
        return UNIT_DIM_PER_REV;
    return UNIT_DIM_LENGTH;
}

// ---- CTrelvoUnit ----

CTrelvoUnit::CTrelvoUnit(int32_t decimals, uint32_t flags, double singleStep, uint64_t tag)
    : m_tag(tag)
    , m_decimals(decimals)
    , m_flags(flags)
    , m_singleStep(singleStep)
{
}

bool CTrelvoUnit::IsMetric() const
{
    return true;
}

bool CTrelvoUnit::IsImperialKind(int) const
{
    return false;
}

bool CTrelvoUnit::IsImperial() const
{
    return false;
}

bool CTrelvoUnit::IsLength() const
{
    return false;
}

bool CTrelvoUnit::IsInch() const
{
    return false;
}

bool CTrelvoUnit::UsesCompositeText() const
{
    return false;
}

std::string CTrelvoUnit::FormatValue(double x, bool trimZeros, int minWidth, int decimals) const
{
    if (decimals == -1)
        decimals = m_decimals;
    return PadFront(FormatNumber(x, decimals, trimZeros), minWidth);
}

std::string CTrelvoUnit::FormatWithSuffix(double x, int decimals) const
{
    const std::string suffix = GetSuffix(x);
    std::string text = FormatValue(x, true, 0, decimals);
    if (!suffix.empty()) {
        if (!(m_flags & UNIT_COMPACT))
            text += ' ';
        text += suffix;
    }
    return text;
}

// ---- CTrelvoUnit_Length ----

CTrelvoUnit_Length::CTrelvoUnit_Length(LengthKind kind,
                                       int32_t decimals,
                                       uint32_t flags,
                                       double singleStep,
                                       uint64_t tag)
    : CTrelvoUnit(decimals, flags, singleStep, tag)
    , m_kind(kind)
{
}

CTrelvoUnit *CTrelvoUnit_Length::Clone() const
{
    return new CTrelvoUnit_Length(*this);
}

std::string CTrelvoUnit_Length::GetName() const
{
    const LengthKindInfo *info = LengthKindEntry(m_kind);
    return info ? std::string(info->name) : std::string();
}

std::string CTrelvoUnit_Length::GetSuffix(double) const
{
    if (UsesCompositeText())
        return {};
    return UnitSuffix(m_kind, UnitDimension(m_flags), (m_flags & UNIT_COMPACT) != 0);
}

int CTrelvoUnit_Length::GetKind() const
{
    return m_kind;
}

bool CTrelvoUnit_Length::IsMetric() const
{
    return m_kind >= Micrometer && m_kind <= Kilometer;
}

bool CTrelvoUnit_Length::IsImperialKind(int kind) const
{
    return kind >= Inch && kind <= Mille;
}

bool CTrelvoUnit_Length::IsImperial() const
{
    return IsImperialKind(m_kind);
}

bool CTrelvoUnit_Length::IsLength() const
{
    return true;
}

bool CTrelvoUnit_Length::IsInch() const
{
    return m_kind == Inch;
}

bool CTrelvoUnit_Length::UsesCompositeText() const
{
    return (m_kind == Inch && (m_flags & UNIT_INCH_FRACTION)) || m_kind == FeetAndInch;
}

std::string CTrelvoUnit_Length::FormatValue(double x, bool trimZeros, int minWidth, int decimals) const
{
    const bool composite = UsesCompositeText();
    if (composite) {
        bool ok = false;
        std::string text = FormatInchText(*this, x, m_decimals, m_kind == FeetAndInch, ok);
        if (ok)
            return text;
        // m_decimals is the fraction's denominator here, not a number of decimals.
        if (decimals == -1)
            decimals = 5;
    }
    std::string text = CTrelvoUnit::FormatValue(x, trimZeros, minWidth, decimals);
    if (composite) {
        const bool compact = (m_flags & UNIT_COMPACT) != 0;
        if (!compact)
            text += ' ';
        text += UnitSuffix(m_kind, UnitDimension(m_flags), compact);
    }
    return text;
}

int CTrelvoUnit_Length::ParseUnitText(std::string &numberText, const std::string &text) const
{
    std::string unitText = SplitNumberAndUnit(text, numberText);
    // mm/tooth and mm/rev are feeds in mm.
    const std::string::size_type slash = unitText.find('/');
    if (slash != std::string::npos)
        unitText.erase(slash);
    int kind = UnitKindFromText(unitText);
    if (kind == Inch || text.find('(') != std::string::npos) {
        if (ConvertInchGroups(numberText, text))
            kind = Inch;
    }
    return kind == NoType ? -1 : kind;
}

std::string FormatInchText(const CTrelvoUnit &unit, double inches, int denominator, bool feetAndInch, bool &ok)
{
    ok = false;
    // Without a positive denominator there is no fraction to write (and 0 would never finish reducing).
    if (denominator < 1 || !std::isfinite(inches) || std::fabs(inches) >= kMaxWholeInches)
        return {};
    ok = true;

    const double magnitude = std::fabs(inches);
    int64_t whole = static_cast<int64_t>(magnitude);
    int64_t numerator = static_cast<int64_t>((magnitude - static_cast<double>(whole)) * denominator + 0.5);
    int64_t den = denominator;
    while (numerator % 2 == 0 && den % 2 == 0) {
        numerator /= 2;
        den /= 2;
    }
    if (numerator == den) { // 2.99999 in sixteenths rounds to 3
        numerator = 0;
        ++whole;
    }
    const int64_t feet = feetAndInch ? whole / 12 : 0;
    const int64_t wholeInches = feetAndInch ? whole % 12 : whole;

    const bool compact = (unit.m_flags & UNIT_COMPACT) != 0;
    const int dimension = UnitDimension(unit.m_flags);
    const char *sep = compact ? "" : " ";
    std::string text;
    // Any negative value that is written as more than zero keeps its sign: with a fine denominator,
    // -0.00003 in twenty-thousandths is "-1/20000 in", within the read-back tolerance but not "1/20000 in".
    if (inches < 0 && (whole > 0 || numerator != 0))
        text += '-';
    if (feet > 0) {
        text += IntToText(feet);
        text += sep;
        text += UnitSuffix(Feet, dimension, compact);
        text += '-';
    }
    if (wholeInches > 0)
        text += IntToText(wholeInches);
    if (numerator != 0) {
        if (wholeInches > 0)
            text += ' ';
        text += IntToText(numerator);
        text += '/';
        text += IntToText(den);
    } else if (feet == 0 && wholeInches == 0) {
        text = "0";
        ok = false;
    }
    text += sep;
    text += UnitSuffix(Inch, dimension, compact);

    bool readOk = false;
    const double readBack = ParseInchText(text, readOk);
    if (!readOk || std::fabs(readBack - inches) > kReadBackTolerance)
        ok = false;
    return text;
}
