// SPDX-License-Identifier: BSD-3-Clause
// The key table of the calculator: which text presses which key, and the routine each key runs.
// Internal to the engine; the key indexes and routines themselves are public (CalcState.h, CalcKeys.h).
#pragma once

#include "CalcKeyRoutines_p.h"
#include "CalcKeys.h"
#include "CalcState.h"

/// A key routine, called with the key's index in CalcKeyTable; returns the state's errorCode.
using CalcKeyHandler = int (*)(int keyIndex);

struct CalcKey
{
    const char *name; ///< digits append it to the entry
    const char *altName; ///< a second text form; matching it sets the inverse flag (SQT on SQR)
    int code; ///< operation code; equals the index except for the comparisons 44..49
    CalcKeyHandler handler;
    int column; ///< keypad position, descriptive only; 0 when the key has none
    int row;
    const char *token; ///< text recognised in an expression, nullptr for keypad-only keys
    const char *tokenName; ///< identifier of the token, descriptive only; nullptr without token
};

/// The 70 keys in scanning order: the first key whose token matches wins, so ">=" (44) comes before
/// ">" (48) and "<=", "<>" before "<" (49). Key 0 is named "<" but has no token.
extern const CalcKey CalcKeyTable[kCalcKeyCount];

/// Function keys that the scanner holds back until their parenthesised argument is closed
/// (SQR, SIN, COS, TAN, D, ABS, INT, NOT, EXP, LN, LOG, SGN, ASIN, ACOS, ATAN, TRUNC).
bool IsDeferredFunctionKey(int keyIndex);

/// What the routine of keyIndex is told of its key.
inline CalcKeyPress KeyPressOf(int keyIndex)
{
    return {CalcKeyTable[keyIndex].name, CalcKeyTable[keyIndex].code};
}

/// The routine that the handler of keyIndex runs on Calc(), for a scan that presses the key on a
/// state it already holds.
CalcKeyRoutine KeyRoutineOf(int keyIndex);
