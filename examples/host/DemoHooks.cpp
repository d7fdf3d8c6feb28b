// SPDX-License-Identifier: BSD-3-Clause
#include "DemoHooks.h"

#include "TrelvoWidget_Hooks.h"

#include <cctype>
#include <string>

namespace {

// The units the host owns; the spin boxes and list editors only point at them.
CTrelvoUnit_Length s_millimetres(Milimeter, 3, 0, 0.5);
CTrelvoUnit_Length s_inchFractions(Inch, 16, UNIT_INCH_FRACTION, 1.0 / 16);

// Millimetres in one unit of each length kind (0: unknown).
double MillimetresPer(int kind)
{
    switch (kind) {
    case Micrometer:
        return 0.001;
    case Milimeter:
        return 1;
    case Centimeter:
        return 10;
    case Decimeter:
        return 100;
    case Meter:
        return 1000;
    case Inch:
        return 25.4;
    case Feet:
        return 304.8;
    case Yard:
        return 914.4;
    default:
        return 0;
    }
}

// The result points at a static unit of this file, so callers must not delete it. A kind without a
// unit gives null, which the functions below test before use.
CTrelvoUnit *UnitForKind(uint32_t unitKind)
{
    switch (unitKind) {
    case DEMO_KIND_LENGTH_MM:
        return &s_millimetres;
    case DEMO_KIND_LENGTH_INCH:
        return &s_inchFractions;
    default:
        return nullptr;
    }
}

// Values are stored in millimetres and shown in the unit of their kind.
double ConvertUnitValue(double value, uint32_t unitKind, bool toShown)
{
    // Kinds other than inches pass through unchanged, unknown ones included. For inches, 88.9
    // stored becomes 3.5 shown and 3.5 shown becomes 88.9 stored.
    if (unitKind != DEMO_KIND_LENGTH_INCH)
        return value;
    return toShown ? value / 25.4 : value * 25.4;
}

int ParseUnitText(std::string &out, uint32_t unitKind, const std::string &text)
{
    const CTrelvoUnit *unit = UnitForKind(unitKind);
    return unit ? unit->ParseUnitText(out, text) : -1;
}

// A value typed with a unit of its own ("25 mm" in an inch field) in the field's shown unit.
double ConvertTypedValue(double value, uint32_t unitKind, int unitIndex)
{
    // The two codes come from different sets: unitKind is a DEMO_KIND code, unitIndex a length
    // kind as MillimetresPer knows it.
    const CTrelvoUnit *unit = UnitForKind(unitKind);
    const double typed = MillimetresPer(unitIndex);
    const double shown = unit ? MillimetresPer(unit->GetKind()) : 0;
    // "25 mm" in an inch field gives 25 * 1 / 25.4, about 0.984. An unknown unit on either side
    // counts as 0 and leaves the value as typed, which also keeps the division away from zero.
    return typed > 0 && shown > 0 ? value * typed / shown : value;
}

void FormatUnitValue(double value, std::string &out, uint32_t unitKind, int, int)
{
    const CTrelvoUnit *unit = UnitForKind(unitKind);
    if (!unit) {
        out = std::to_string(value);
        return;
    }
    const double shown = ConvertUnitValue(value, unitKind, true);
    out = unit->UsesCompositeText() ? unit->FormatValue(shown, true, 0, -1)
                                    : unit->FormatValue(shown, false, 0, -1) + " " + unit->GetSuffix(shown);
}

// Operation names in natural order: "Pocket 2" before "Pocket 10", case ignored.
int CompareNatural(const std::string &a, const std::string &b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // The ctype functions need a value in the unsigned char range; a plain char can be
        // negative for the bytes of UTF-8 text.
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        // Two digit runs are compared by value, so 2 comes before 10; a digit against a letter is
        // compared as a character further down.
        if (std::isdigit(ca) && std::isdigit(cb)) {
            size_t ei = i;
            size_t ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei])))
                ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej])))
                ++ej;
            const double x = std::stod(a.substr(i, ei - i));
            const double y = std::stod(b.substr(j, ej - j));
            if (x != y)
                return x < y ? -1 : 1;
            // Equal numbers may differ in length, as "02" and "2" do, so both indices move to the
            // end of their own run.
            i = ei;
            j = ej;
            continue;
        }
        const int la = std::tolower(ca);
        const int lb = std::tolower(cb);
        if (la != lb)
            return la < lb ? -1 : 1;
        ++i;
        ++j;
    }
    // "Pocket" against "Pocket 2" gives 0 - 1 = -1, so the shorter text comes first; if both have
    // run out the result is 0.
    return (a.size() - i > 0) - (b.size() - j > 0);
}

} // namespace

CTrelvoUnit_Length &DemoMillimetres()
{
    return s_millimetres;
}

CTrelvoUnit_Length &DemoInchFractions()
{
    return s_inchFractions;
}

void DemoFormatUnitValue(double value, std::string &out, uint32_t unitKind)
{
    FormatUnitValue(value, out, unitKind, 0, -1);
}

void InstallDemoHooks()
{
    HostParseUnitText = &ParseUnitText;
    HostConvertTypedValue = &ConvertTypedValue;
    HostConvertUnitValue = &ConvertUnitValue;
    HostFormatUnitValue = &FormatUnitValue;
    HostUnitForKind = &UnitForKind;
    HostCompareFields = &CompareNatural;
}

void ClearDemoHooks()
{
    // Has to name the same pointers as InstallDemoHooks. HostListAction is set and cleared by
    // CDemoHost.
    HostParseUnitText = nullptr;
    HostConvertTypedValue = nullptr;
    HostConvertUnitValue = nullptr;
    HostFormatUnitValue = nullptr;
    HostUnitForKind = nullptr;
    HostCompareFields = nullptr;
}
