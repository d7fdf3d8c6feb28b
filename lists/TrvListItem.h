// SPDX-License-Identifier: BSD-3-Clause
// A row of a list control that sorts by its cell values.
#pragma once

#include "TrelvoWidget_Export.h"

#include <QTreeWidgetItem>

/// QTreeWidget sorts rows with QTreeWidgetItem::operator<, which in Qt 6 compares the display texts of
/// the sort column, and a variant of any other type through its text (QVariant::toString), never through
/// the type's registered less-than. Rows made as CTrvListItem order by the CTrvListDataField values under
/// LS_ROLE_VALUE instead (CompareFields), and by the display text where either row has none.
class TRELVO_EXPORT CTrvListItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    /// A copy of the row that is itself a CTrvListItem.
    QTreeWidgetItem *clone() const override;
    /// CompareFields of the two cells of the tree's sort column (column 0 outside a tree) is negative.
    bool operator<(const QTreeWidgetItem &other) const override;
};
