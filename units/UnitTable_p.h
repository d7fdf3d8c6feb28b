// SPDX-License-Identifier: BSD-3-Clause
// The table of length kinds shared by the unit sources; not part of the public interface.
#pragma once

struct LengthKindInfo
{
    const char *name;
    double sizeInMm; ///< one unit in millimetres; the host converts between kinds, the library does not
    const char *symbol;
    const char *compactSymbol; ///< empty when the kind has none
};

/// The entry of kind, or null for a kind outside Micrometer..NoType.
const LengthKindInfo *LengthKindEntry(int kind);

extern const char *const kPerToothText;
extern const char *const kPerRevText;
