// SPDX-License-Identifier: BSD-3-Clause
// What the list's delegates draw over a cell's own look: the grid line and the arrows of the choice and
// cycling cells. Shared by the list control's delegate and the grid of its combo box popups.
#pragma once

class QColor;
class QPainter;
class QRect;
class QStyleOptionViewItem;

/// The outline of a cell, one pixel to the left, so that neighbouring cells share their grid lines.
void DrawGridLine(QPainter *painter, const QRect &rect, const QColor &color);
/// The combo-box arrow of a choice cell, at the right of option's rectangle; greyed for a read-only cell.
void DrawChoiceArrow(QPainter *painter, const QStyleOptionViewItem &option, bool greyed);
/// The two arrows, pointing left and right, of a cycling cell; greyed for a read-only cell.
void DrawCyclingArrows(QPainter *painter, const QStyleOptionViewItem &option, bool greyed);
