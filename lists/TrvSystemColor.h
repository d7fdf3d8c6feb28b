// SPDX-License-Identifier: BSD-3-Clause
// The two system colours of list cells, taken from the running application's palette.
#pragma once

#include "TrelvoWidget_Export.h"

#include <cstdint>

/// Packed colours hold red in bits 0 to 7, green in 8 to 15 and blue in 16 to 23 (0x00BBGGRR); bits 24
/// to 31 are 0.
///
/// The background of a list cell: QPalette::Base of the application palette, the colour Qt gives item
/// views and text fields (QPalette::Window is the grey of dialogs and buttons behind them, which is not
/// what a cell shows). White when no QGuiApplication exists.
TRELVO_EXPORT uint32_t SystemWindowColor();

/// The text on that background: QPalette::Text of the application palette. Black when no QGuiApplication
/// exists.
TRELVO_EXPORT uint32_t SystemWindowTextColor();
