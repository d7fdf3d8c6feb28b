// SPDX-License-Identifier: BSD-3-Clause
// The function keys of the calculator. Internal to the engine.
#pragma once

#include "CalcKeyRoutines_p.h"

/// The key routine of the function keys (STO, SQR, SIN, ..., CINCH) and of the keypad keys that
/// leave the X register as it is (OFF, INV, RAD, CL): reads the entry and replaces X with the
/// function of it.
int Function(CalcState &c, CalcKeyPress key);
