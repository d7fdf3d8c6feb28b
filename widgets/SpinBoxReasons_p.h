// SPDX-License-Identifier: BSD-3-Clause
// Why a typed text does not evaluate, in the user's language. Internal to the entry widgets.
#pragma once

#include <QString>

/// The reason for a calculator error code (0 for a text that is neither a number, an expression nor a fit)
/// and, with a syntax error, the kind the scanner found.
QString EvaluationReason(int code, int syntaxKind);
