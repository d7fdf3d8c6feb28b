// SPDX-License-Identifier: BSD-3-Clause
#include "TrvListItem.h"

#include "TrvListCodes.h"
#include "TrvListData.h"

#include <QTreeWidget>

QTreeWidgetItem *CTrvListItem::clone() const
{
    return new CTrvListItem(*this);
}

bool CTrvListItem::operator<(const QTreeWidgetItem &other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    const QVariant mine = data(column, LS_ROLE_VALUE);
    const QVariant theirs = other.data(column, LS_ROLE_VALUE);
    const CTrvListDataField *left = CTrvListDataField::InVariant(mine);
    const CTrvListDataField *right = CTrvListDataField::InVariant(theirs);
    if (!left || !right)
        return QTreeWidgetItem::operator<(other);
    return CompareFields(*left, *right) < 0;
}
