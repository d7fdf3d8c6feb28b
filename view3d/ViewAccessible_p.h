// SPDX-License-Identifier: BSD-3-Clause
// The accessible interface of the 3D view: Qt's own gives a plain client area with no name, so a screen reader
// would say nothing useful on reaching it, and nothing about how to drive it. Internal to the 3D view.
#pragma once

/// Makes every object whose class is, or derives from, the 3D view answer as a canvas named "3D view" whose
/// description lists its keys, unless the form names or describes the widget itself. Idempotent.
void InstallViewAccessibility();
