// SPDX-License-Identifier: BSD-3-Clause
#include "TrelvoWidget_Hooks.h"

HostParseUnitTextFn HostParseUnitText = nullptr;
HostConvertTypedValueFn HostConvertTypedValue = nullptr;
HostConvertUnitValueFn HostConvertUnitValue = nullptr;
HostFormatUnitValueFn HostFormatUnitValue = nullptr;
HostUnitForKindFn HostUnitForKind = nullptr;
HostListActionFn HostListAction = nullptr;
HostCompareFieldsFn HostCompareFields = nullptr;
