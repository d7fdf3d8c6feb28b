#include "TrvListItem.h"

#include "TrvListData.h"

#include <QTreeWidget>

namespace {

const CTrvListDataField *FieldOf(const QVariant &variant)
{
    if (variant.metaType() != QMetaType::fromType<CTrvListDataField>())
        return nullptr;
    return static_cast<const CTrvListDataField *>(variant.constData());
}

} // namespace

QTreeWidgetItem *CTrvListItem::clone() const
{
    return new CTrvListItem(*this);
}

bool CTrvListItem::operator<(const QTreeWidgetItem &other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    const QVariant mine = data(column, Qt::UserRole);
    const QVariant theirs = other.data(column, Qt::UserRole);
    const CTrvListDataField *left = FieldOf(mine);
    const CTrvListDataField *right = FieldOf(theirs);
    if (!left || !right)
        return QTreeWidgetItem::operator<(other);
    return CompareFields(*left, *right) < 0;
}
