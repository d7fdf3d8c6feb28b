// SPDX-License-Identifier: BSD-3-Clause
// The demo's answers to the library's unit and ordering hooks: its two length units, millimetres and inch
// fractions, with their conversions, parsing and writing, and the natural order of operation names.
#pragma once

#include "TrelvoUnit.h"

#include <cstdint>
#include <string>

/// Unit-kind codes of the demo: lengths stored in millimetres, shown in millimetres or in inch fractions.
enum : uint32_t {
    DEMO_KIND_LENGTH_MM = 1,
    DEMO_KIND_LENGTH_INCH = 2,
};

/// The units the host owns; the spin boxes and list editors only point at them.
CTrelvoUnit_Length &DemoMillimetres();
CTrelvoUnit_Length &DemoInchFractions();

/// A value stored in millimetres as the unit of unitKind writes it, as HostFormatUnitValue does.
void DemoFormatUnitValue(double value, std::string &out, uint32_t unitKind);

/// Sets the library's unit and ordering hooks to the demo's (not HostListAction, which needs the window).
void InstallDemoHooks();
/// Clears the hooks InstallDemoHooks set.
void ClearDemoHooks();
