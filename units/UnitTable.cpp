// SPDX-License-Identifier: BSD-3-Clause
#include "UnitTable_p.h"

#include "LengthKind.h"

// The extern declarations in the header give these const pointers external linkage, so UnitSuffix
// can use them from another source.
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
// Checks the count only; rows are indexed by kind, so swapping two would still compile.
static_assert(sizeof(kLengthKinds) / sizeof(kLengthKinds[0]) == NoType + 1, "one entry per LengthKind");

} // namespace

const LengthKindInfo *LengthKindEntry(int kind)
{
    // Both ends are valid: UnitKindFromText walks Micrometer to NoType and uses each entry without
    // a null test.
    if (kind < Micrometer || kind > NoType)
        return nullptr;
    return &kLengthKinds[kind];
}
