// SPDX-License-Identifier: BSD-3-Clause
// The kinds of length: a header of their own, since the unit table, the unit texts and the unit
// classes all name them and each sits on the one before.
#pragma once

#include <cstdint>

/// Kinds of length. The values are shared with the host application and must not change.
enum LengthKind : int32_t {
    Micrometer = 0,
    Milimeter = 1,
    Centimeter = 2,
    Decimeter = 3,
    Meter = 4,
    Decameter = 5,
    Hectometer = 6,
    Kilometer = 7,
    Inch = 8,
    Feet = 9,
    Yard = 10,
    Mille = 11,
    MarinMille = 12,
    FeetAndInch = 13,
    NoType = 14,
};
