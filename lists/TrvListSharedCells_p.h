// SPDX-License-Identifier: BSD-3-Clause
// One variant block for equal cell values that rows are given one after another.
#pragma once

#include <QVariant>

/// value itself, or an earlier variant of an equal CTrvListDataField given for the same column, whose
/// block the caller then shares. A host fills a list row by row with cells that often repeat column by
/// column (a choice's items and icon paths in every row): each column remembers the values it met last,
/// one in each of a few dozen hash slots. Equal is every member equal with the same sign of a zero, so
/// that the row gives back what it was given. Values of other types, and columns beyond the first few
/// dozen, pass through unchanged.
QVariant TrvSharedCellValue(int column, const QVariant &value);
