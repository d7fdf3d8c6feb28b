// SPDX-License-Identifier: BSD-3-Clause
// The scanner: reads a text left to right and presses each key it recognises on a calculator state.
// Internal to the engine.
#pragma once

#include "CalcState.h"

#include <string_view>

/// Presses the keys of text on c, which ScanExpression has just reset, and a final "=". Returns the
/// error code; the result is in c.x.
int Scan(CalcState &c, std::string_view text);
