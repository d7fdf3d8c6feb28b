// SPDX-License-Identifier: BSD-3-Clause
// The accessible interface of the expression spin box: Qt's own says the value without its unit ("12.500"
// for a field showing "12.500 mm", and a plain number where the field shows "3 1/2 in"); a screen reader
// should say what the field shows. Internal to the entry widgets.
#pragma once

/// Makes every object whose class is, or derives from, the expression spin box answer through the
/// interface of this file. Idempotent.
void InstallSpinBoxAccessibility();
