#include "TrelvoUnit.h"

#include "CalcText.h"
#include "UnitTable_p.h"

#include <string>

const char *const kPerToothText = "tooth";
const char *const kPerRevText = "rev";

namespace {

const LengthKindInfo kLengthKinds[] = {
    {"Micrometer", 0.001, "\xC2\xB5m", ""}, // µm
    {"Milimeter", 1.0, "mm", ""},
    {"Centimeter", 10.0, "cm", ""},
    {"Decimeter", 100.0, "dm", ""},
    {"Meter", 1000.0, "m", ""},
    {"Decameter", 10000.0, "dam", ""},
    {"Hectometer", 100000.0, "hm", ""},
    {"Kilometer", 1000000.0, "km", ""},
    {"Inch", 25.4, "in", "\""},
    {"Feet", 304.8, "ft", "'"},
    {"Yard", 914.4, "yd", ""},
    {"Mille", 1609344.0, "mi", ""},
    {"MarinMille", 1852000.0, "mim", ""},
    {"FeetAndInch", 304.8, "ftin", ""},
    {"NoType", 1.0, "", ""},
};
static_assert(sizeof(kLengthKinds) / sizeof(kLengthKinds[0]) == NoType + 1, "one entry per LengthKind");

std::string PadFront(std::string text, int minWidth)
{
    if (minWidth > 0 && text.size() < static_cast<std::string::size_type>(minWidth))
        text.insert(0, static_cast<std::string::size_type>(minWidth) - text.size(), ' ');
    return text;
}

} // namespace

const LengthKindInfo *LengthKindEntry(int kind)
{
    if (kind < Micrometer || kind > NoType)
        return nullptr;
    return &kLengthKinds[kind];
}

const std::string &UnitNameOverride(int kind)
{
    // operator[]: a missing key gets an empty entry, so the map only ever grows.
    return UnitNameOverrides()[UnitNameKey(0, kind)];
}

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

std::map<UnitNameKey, std::string> &UnitNameOverrides()
{
    // Built on first use, so that a host filling it from its own static initialisers finds it ready.
    static std::map<UnitNameKey, std::string> overrides;
    return overrides;
}

std::string UnitSuffix(int kind, int dimension, bool compact)
{
    const LengthKindInfo *info = LengthKindEntry(kind);
    if (!info || kind == NoType)
        return {};
    std::string text;
    if (compact)
        text = info->compactSymbol;
    if (text.empty())
        text = UnitNameOverride(kind);
    if (text.empty())
        text = info->symbol;
    switch (dimension) {
    case UNIT_DIM_AREA:
        text += "\xC2\xB2"; // ²
        break;
    case UNIT_DIM_VOLUME:
        text += "\xC2\xB3"; // ³
        break;
    case UNIT_DIM_PER_TOOTH:
        text += '/';
        text += kPerToothText;
        break;
    case UNIT_DIM_PER_REV:
        text += '/';
        text += kPerRevText;
        break;
    default:
        break;
    }
    return text;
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
