// SPDX-License-Identifier: BSD-3-Clause
// A row of a list control that sorts by its cell values.
#pragma once

#include "TrelvoWidget_Export.h"

#include <QTreeWidgetItem>

#include <cstdint>
#include <vector>

class QDataStream;
struct CTrvListDataField;

/// QTreeWidget sorts rows with QTreeWidgetItem::operator<, which in Qt 6 compares the display texts of
/// the sort column, and a variant of any other type through its text (QVariant::toString), never through
/// the type's registered less-than. Rows made as CTrvListItem order by the CTrvListDataField values under
/// LS_ROLE_VALUE instead (CompareFields), and by the display text where either row has none.
///
/// The three roles every cell carries (LS_ROLE_VALUE, and LS_ROLE_ROW_ID and LS_ROLE_COLUMN_ID when they
/// hold an int) and the text alignment (an int or Qt::Alignment) are kept by the row itself while it is
/// outside a tree, where nothing is told of a change; equal cell values given to rows one after another
/// share one variant block. Once the row is in a tree, a changed value also goes through
/// QTreeWidgetItem::setData, so the model is told exactly as for any item. data() gives the same variants
/// either way; QTreeModel::itemData, which reads QTreeWidgetItem's own lists, does not see the kept roles.
///
/// A sort reads each row's cell of the sort column once and keeps a key to it in the row until a setData
/// on that column; what orders two cells (the host's HostCompareFields among it) is decided at each
/// comparison, which gives what CompareFields gives.
class TRELVO_EXPORT CTrvListItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    /// A copy of the row that is itself a CTrvListItem.
    QTreeWidgetItem *clone() const override;
    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;
    /// CompareFields of the two cells of the tree's sort column (column 0 outside a tree) is negative.
    bool operator<(const QTreeWidgetItem &other) const override;
    /// QTreeWidgetItem's stream of the row, with the roles the row keeps itself among the others.
    void write(QDataStream &out) const override;
    /// Reads a stream as QTreeWidgetItem does; every role then comes from it.
    void read(QDataStream &in) override;

private:
    // What the row keeps of one column itself. A role's bit in m_own: the value is here, not in
    // QTreeWidgetItem's role list. Its bit in m_shadow: QTreeWidgetItem's list holds a copy too, kept equal
    // to this one, because the row told the model through it or it once held the value there.
    struct Cell
    {
        QVariant m_value;
        int32_t m_rowId = 0;
        int32_t m_columnId = 0;
        int32_t m_alignment = 0;
        uint8_t m_own = 0;
        uint8_t m_shadow = 0;
        bool m_alignmentFlags = false; ///< m_alignment came as Qt::Alignment, not as int
    };

    // The cell value a sort compares, read once and kept until that column of the row changes: m_kept, the
    // row keeps the column's value itself; m_field, that value's CTrvListDataField, null for a variant of
    // another type; beside it what a comparison of two texts reads first, so that it need not reach the
    // rest of the cell. Never copied: it points into this row's own variants.
    struct SortKey
    {
        SortKey() = default;
        SortKey(const SortKey &) { }
        SortKey &operator=(const SortKey &)
        {
            m_column = -1;
            return *this;
        }

        const CTrvListDataField *m_field = nullptr;
        const char *m_text = nullptr; ///< the text of a text cell, in m_field
        size_t m_size = 0;
        int32_t m_kind = 0; ///< m_field's kind and type code
        int32_t m_type = 0;
        int m_column = -1;
        bool m_kept = false;
    };

    const SortKey &Key(int column) const;
    static int CompareKeys(const SortKey &a, const SortKey &b);
    Cell &CellAt(int column);
    static QVariant OwnValue(const Cell &cell, int role);
    static void StoreOwn(Cell &cell, int column, int role, const QVariant &value);

    std::vector<Cell> m_cells;
    mutable SortKey m_sortKey;
};
