// SPDX-License-Identifier: BSD-3-Clause
// The text order inside the list values, for the rows' kept sort keys.
#pragma once

#include <string_view>

/// The order of two texts as CompareFields orders the texts it upper-cases: negative, zero or positive as
/// a's upper-cased bytes sort before, with or after b's.
int TrvCompareUpperTexts(std::string_view a, std::string_view b);
