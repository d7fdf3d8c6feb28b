// SPDX-License-Identifier: BSD-3-Clause
// ISO 286 fit designations typed in place of a number: 25H7, 40g6-, 12,5js6+, 25IT(-0.1;0.2).
#pragma once

#include "TrelvoWidget_Export.h"

#include <string>

/// Reads text as a fit designation and puts the chosen size into the calculator's X register: the mean size,
/// the maximum size when text ends with "+", the minimum size when it ends with "-" (mm).
/// Returns 0 for a fit (the trailing sign, if any, has then been removed from text) and 1 otherwise; on 1 the
/// text and the X register are unchanged, so the caller can evaluate the same text as an expression.
TRELVO_EXPORT int CalcEvaluateFit(std::string &text);

/// Limits of the fit designation text in mm: nominal size, lower and upper deviation from it, and the mean
/// size. Returns 0 on success; on failure the outputs are unchanged.
TRELVO_EXPORT int IsoFitLimits(const std::string &text, double &nominal, double &lower, double &upper, double &mean);

/// Splits a designation into nominal size, letters (one or two: "H", "js", "ZC") and grade, or with the
/// "IT(lower;upper)" form into nominal size, letters "IT", grade 0 and the text between the parentheses.
/// Spaces are ignored; "," reads as ".". Returns 0 on success; on failure the outputs are unchanged.
TRELVO_EXPORT int
ParseFitDesignation(const std::string &text, double &nominal, std::string &letters, int &grade, std::string &tolerance);

/// Lower and upper deviation (micrometres) of the tolerance class letters + grade at size (mm, 0 to 3150).
/// A lower-case first letter means a shaft, anything else a hole. Returns 0 on success, 1 when the standard
/// defines no such class at that size; on failure the outputs are unchanged.
TRELVO_EXPORT int IsoDeviations(double size, const std::string &letters, int grade, double &lower, double &upper);
