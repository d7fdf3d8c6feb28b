// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "TrelvoWidget_Export.h"

#include <cstdint>
#include <string>

class CTrelvoUnit;

// Services the embedding application attaches to the widgets. Each hook is a plain function pointer,
// null when the library loads; the library never assigns one. Assign them on the GUI thread before the
// first widget is created. A null hook is skipped and the widget runs its built-in behaviour.
//
// Byte strings are UTF-8 std::string, so host and library must share one standard library.
// Reads a typed text with a unit: writes the number text to `out` (empty on entry) and returns the unit
// index, or -1 when the text names no unit.
using HostParseUnitTextFn = int (*)(std::string &out, uint32_t unitKind, const std::string &text);
// Converts a value typed in unit `unitIndex` into the field's unit.
using HostConvertTypedValueFn = double (*)(double value, uint32_t unitKind, int unitIndex);
// Converts between stored and shown units; `toShown` true goes from the stored to the shown unit.
using HostConvertUnitValueFn = double (*)(double value, uint32_t unitKind, bool toShown);
// Writes the display text of a stored value to `out` (empty on entry); the library passes 0 and -1 for
// the last two arguments.
using HostFormatUnitValueFn = void (*)(double value, std::string &out, uint32_t unitKind, int arg1, int arg2);
// The host-owned unit object for a unit kind, or null; it must outlive every widget that uses it.
using HostUnitForKindFn = CTrelvoUnit *(*)(uint32_t unitKind);
// Carries out a non-zero list command or a chosen menu entry.
using HostListActionFn = void (*)(int command);
// Orders two plain text cells; the sign of the result gives the order.
using HostCompareFieldsFn = int (*)(const std::string &left, const std::string &right);

TRELVO_EXPORT extern HostParseUnitTextFn HostParseUnitText;
TRELVO_EXPORT extern HostConvertTypedValueFn HostConvertTypedValue;
TRELVO_EXPORT extern HostConvertUnitValueFn HostConvertUnitValue;
TRELVO_EXPORT extern HostFormatUnitValueFn HostFormatUnitValue;
TRELVO_EXPORT extern HostUnitForKindFn HostUnitForKind;
TRELVO_EXPORT extern HostListActionFn HostListAction;
TRELVO_EXPORT extern HostCompareFieldsFn HostCompareFields;
