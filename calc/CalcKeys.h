// SPDX-License-Identifier: BSD-3-Clause
// The keys of the calculator, pressed one at a time by their index in the key table (the
// CalcKeyIndex values of CalcState.h), as a scan of a text presses them.
#pragma once

#include "TrelvoWidget_Export.h"

/// Key routines, called with a key index of CalcKeyTable; each returns Calc().errorCode.
TRELVO_EXPORT int DigitKey(int key);
TRELVO_EXPORT int PointKey(int key);
TRELVO_EXPORT int ExponentKey(int key);
TRELVO_EXPORT int AngleMarkKey(int key);
TRELVO_EXPORT int OperatorKey(int key);
TRELVO_EXPORT int OpenParenKey(int key);
TRELVO_EXPORT int CloseParenKey(int key);
TRELVO_EXPORT int EqualsKey(int key);
TRELVO_EXPORT int FunctionKey(int key);
TRELVO_EXPORT int ChangeSignKey(int key);
TRELVO_EXPORT int MemoryDownKey(int key);
TRELVO_EXPORT int MemoryUpKey(int key);
TRELVO_EXPORT int IgnoredKey(int key);
