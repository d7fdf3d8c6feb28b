// SPDX-License-Identifier: BSD-3-Clause
// The unit part of a text: the symbol written after a length, the texts a host puts in place of the
// symbols, and feet, inches and fractions read back. Plain C++, no Qt; UTF-8 texts, "." for numbers.
#pragma once

#include "LengthKind.h"
#include "TrelvoWidget_Export.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

/// Dimension of a unit text, as UnitDimension() derives it from the flags.
enum UnitDimensionCode : int {
    UNIT_DIM_AREA = 0,
    UNIT_DIM_VOLUME = 1,
    UNIT_DIM_PER_TOOTH = 2,
    UNIT_DIM_PER_REV = 3,
    UNIT_DIM_LENGTH = 4,
};

/// Key of UnitNameOverrides(): (category, kind), ordered by category then kind. Length units use category 0.
using UnitNameKey = std::pair<int32_t, int32_t>;

/// Process-wide unit texts that replace the built-in symbols. Starts empty; the library itself never stores a
/// non-empty text, but its lookups insert empty entries for missing keys. An empty text means "use the built-in
/// symbol". Not locked: use it from the GUI thread only.
TRELVO_EXPORT std::map<UnitNameKey, std::string> &UnitNameOverrides();

/// The unit text of kind in a dimension (UnitDimensionCode): mm², mm/rev, "/tooth; the compact symbol (" or ') is
/// used when compact and the kind has one, else the UnitNameOverrides() text (0, kind) or the built-in symbol.
/// Empty for NoType and for kinds outside the table.
TRELVO_EXPORT std::string UnitSuffix(int kind, int dimension, bool compact);

/// Reads feet and inches written as FormatInchText writes them, and plainer forms: 5' 3 1/2", 5ft-3 1/2in, 3/4,
/// -3 1/2 in, 12, 5' 0. Feet and inches must be integers. ok tells whether the text was read; the value of a text
/// that was not read is meaningless.
TRELVO_EXPORT double ParseInchText(const std::string &text, bool &ok);

/// Reads "num/den" with two whole integers (spaces around each allowed) and a non-zero den. num and den are set
/// only on success.
TRELVO_EXPORT bool ParseFraction(const std::string &text, int &num, int &den);

/// Returns the unit text of "12.5 mm": the longest tail without a decimal digit, trimmed, with ² and ³ removed.
/// numberText receives the text before that tail (untrimmed), or the whole text when the tail is empty.
TRELVO_EXPORT std::string SplitNumberAndUnit(const std::string &text, std::string &numberText);

/// The kind whose symbol, compact symbol or override text equals unitText, exactly first, then ignoring ASCII case
/// (M gives Meter); NoType when none does.
TRELVO_EXPORT int UnitKindFromText(const std::string &unitText);

/// Replaces each parenthesised group of in that reads as inches by its value ((1' 6") + 2 gives 18 + 2) or, when in
/// has no "(", the whole text (5' 3" gives 63). True when a group or the text was read. Without "(", out is left
/// unchanged on failure; with "(", out always receives in with whatever groups were read.
TRELVO_EXPORT bool ConvertInchGroups(std::string &out, const std::string &in);
