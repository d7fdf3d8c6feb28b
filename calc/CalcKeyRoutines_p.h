// SPDX-License-Identifier: BSD-3-Clause
// What each key does to a calculator state. A routine is handed what it needs of its key, not the
// key's index, so that it does not depend on the key table that names it. Internal to the engine.
#pragma once

#include "CalcState.h"

/// What a routine is told of the key pressed: the text a digit key types and the operation code.
struct CalcKeyPress
{
    const char *name;
    int code;
};

/// A key routine on a state; returns the state's errorCode.
using CalcKeyRoutine = int (*)(CalcState &c, CalcKeyPress key);

int Digit(CalcState &c, CalcKeyPress key);
int Point(CalcState &c, CalcKeyPress key);
int Exponent(CalcState &c, CalcKeyPress key);
int AngleMark(CalcState &c, CalcKeyPress key);
int Operator(CalcState &c, CalcKeyPress key);
int OpenParen(CalcState &c, CalcKeyPress key);
int CloseParen(CalcState &c, CalcKeyPress key);
int Equals(CalcState &c, CalcKeyPress key);
int ChangeSign(CalcState &c, CalcKeyPress key);
int MemoryDown(CalcState &c, CalcKeyPress key);
int MemoryUp(CalcState &c, CalcKeyPress key);
int Ignored(CalcState &c, CalcKeyPress key);

/// ApplyOperator on c.
int ApplyReducingOperator(CalcState &c);

/// Takes back the operator entered last, with the left operand stacked with it, which is the X
/// register again; false when there is none (the top is an open parenthesis).
inline bool TakeBackOperator(CalcState &c)
{
    if (c.operatorCount == 0 || c.operandCount == 0 || c.operators[c.operatorCount - 1] == CALC_CODE_OPEN_PAREN)
        return false;
    --c.operatorCount;
    c.x = c.operands[--c.operandCount];
    return true;
}
