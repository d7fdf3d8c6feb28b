// SPDX-License-Identifier: BSD-3-Clause
// What a screen reader is told of the palette's swatch grid; internal to the entry widgets.
#pragma once

class CColorSwatchGrid;
class QAccessibleInterface;

/// A table named "Colour palette" with one cell for each swatch that holds a colour, named by its colour
/// ("Red, #FF0000"), selected where it shows the panel's colour, focused where the keyboard is; pressing a
/// cell picks its colour. A cell's interface stays the same while the recent row keeps its length.
QAccessibleInterface *NewSwatchGridAccessible(CColorSwatchGrid *grid);
