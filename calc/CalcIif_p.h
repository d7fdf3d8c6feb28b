// SPDX-License-Identifier: BSD-3-Clause
// IIF(condition?then?else): the one form of the calculator that is not a key. CalcEvaluate replaces
// each by the value of its chosen branch before the text is scanned. Internal to the engine.
#pragma once

#include <string>

/// Evaluates a condition or a branch of an IIF as CalcEvaluate does, the IIFs inside it included.
/// Passed in, so that the IIFs need not include the evaluation that they are part of.
using CalcIifEvaluator = int (*)(std::string &text, double &value);

/// Replaces each IIF of text by the value of its chosen branch (2*IIF(1>2?5?7)+1 becomes 2*7+1).
/// Returns 0, or the error of the first IIF that is malformed (7) or whose condition or branch
/// fails; the IIFs before it are left replaced.
int ReplaceIifs(std::string &text, CalcIifEvaluator evaluate);
