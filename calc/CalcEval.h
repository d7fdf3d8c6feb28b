// SPDX-License-Identifier: BSD-3-Clause
// Expression scanning and evaluation: a text is scanned left to right, every recognised piece is
// pressed as a key of CalcKeyTable on the process-wide CalcState, and a final "=" leaves the result
// in the X register. The text must be upper case (CalcToUpper); lower-case names match no key.
#pragma once

#include "CalcKeys.h" // the keys a scan presses, for callers that press them one at a time
#include "TrelvoWidget_Export.h"

#include <string>
#include <string_view>

/// Nesting limit of IIF forms inside IIF conditions and branches; a deeper one is error 8.
constexpr int kCalcMaxIifDepth = 32;

/// Evaluates text. Returns 0 with the result in value, or a CalcErrorCode with value 0.
/// Every IIF(condition?then?else) is replaced in place by the value of its chosen branch
/// (2*IIF(1>2?5?7)+1 becomes 2*7+1), so text is changed when it holds IIF.
TRELVO_EXPORT int CalcEvaluate(std::string &text, double &value);

/// Scans text as key presses after ResetCalc; returns the error code, the result is in Calc().x.
/// Memories and the memory index carry over from earlier scans; "M3=..." stores into M3.
TRELVO_EXPORT int ScanExpression(std::string_view text);

/// The number in the entry: DmsEntryToDegrees() after angle marks, otherwise its leading number
/// (0 when there is none; infinity of its sign for a number beyond the double range, which the key
/// routines report as error 5).
TRELVO_EXPORT double EntryValue();

/// Reads an entry such as "30D15M36S" as degrees (30.26), stores it in the X register and returns it.
TRELVO_EXPORT double DmsEntryToDegrees();

/// entry = v printed with "%.8g"; display = entry.
TRELVO_EXPORT void FormatToEntry(double v);

/// Applies Calc().reducingOperator to y (left) and x (right), leaving the result in y. Returns the
/// error code: 1 for division (or MOD) by zero, 5 for a result beyond +-1e308 or not a number.
TRELVO_EXPORT int ApplyOperator();
