// SPDX-License-Identifier: BSD-3-Clause
#include "TrvListItem.h"

#include "TrelvoWidget_Hooks.h"
#include "TrvListCodes.h"
#include "TrvListData.h"
#include "TrvListData_p.h"
#include "TrvListSharedCells_p.h"

#include <QDataStream>
#include <QTreeWidget>

#include <algorithm>
#include <string_view>
#include <typeinfo>

namespace {

// The bit of a role the row keeps itself; 0 for every other role.
uint8_t OwnRoleBit(int role)
{
    switch (role) {
    case LS_ROLE_VALUE:
        return 1;
    case LS_ROLE_ROW_ID:
        return 2;
    case LS_ROLE_COLUMN_ID:
        return 4;
    case Qt::TextAlignmentRole:
        return 8;
    default:
        return 0;
    }
}

// Whether the row can keep the value of the role itself and give back the same variant.
bool KeepsOwn(int role, const QVariant &value)
{
    if (role == LS_ROLE_VALUE)
        return true;
    const QMetaType type = value.metaType();
    return type == QMetaType::fromType<int>()
        || (role == Qt::TextAlignmentRole && type == QMetaType::fromType<Qt::Alignment>());
}

} // namespace

QTreeWidgetItem *CTrvListItem::clone() const
{
    return new CTrvListItem(*this);
}

QVariant CTrvListItem::data(int column, int role) const
{
    const uint8_t bit = OwnRoleBit(role);
    if (bit && column >= 0 && size_t(column) < m_cells.size() && (m_cells[size_t(column)].m_own & bit))
        return OwnValue(m_cells[size_t(column)], role);
    return QTreeWidgetItem::data(column, role);
}

// Outside a tree the row keeps a cell's value, int identifiers and alignment itself: nothing is to be
// told, and QTreeWidgetItem's role list costs a block per column and 40 bytes per role. In a tree a changed
// value also goes to QTreeWidgetItem::setData, which tells the model (dataChanged of that column and role,
// itemChanged) as it does for any item; its copy is then kept equal to the row's own one.
void CTrvListItem::setData(int column, int role, const QVariant &value)
{
    if (column >= 0 && column == m_sortKey.m_column)
        m_sortKey.m_column = -1;
    const uint8_t bit = OwnRoleBit(role);
    if (!bit || column < 0) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    const bool inTree = treeWidget() != nullptr;
    Cell &cell = CellAt(column);
    if (inTree && (cell.m_own & bit) && OwnValue(cell, role) == value)
        return; // unchanged: QTreeWidgetItem would not tell either
    const bool keepsOwn = KeepsOwn(role, value);
    if (keepsOwn) {
        StoreOwn(cell, column, role, value);
        cell.m_own |= bit;
    } else {
        cell.m_own &= uint8_t(~bit);
    }
    if (inTree || !keepsOwn || (cell.m_shadow & bit)) {
        cell.m_shadow |= bit;
        QTreeWidgetItem::setData(column, role, value);
    }
}

bool CTrvListItem::operator<(const QTreeWidgetItem &other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    // Rows of exactly this class that keep the cell themselves compare their kept keys; a subclass may
    // give other values through data(), and a value QTreeWidgetItem holds is read from it as before.
    if (typeid(*this) == typeid(CTrvListItem) && typeid(other) == typeid(CTrvListItem)) {
        const SortKey &mine = Key(column);
        const SortKey &theirs = static_cast<const CTrvListItem &>(other).Key(column);
        if (mine.m_field && theirs.m_field)
            return CompareKeys(mine, theirs) < 0;
        if (mine.m_kept && theirs.m_kept)
            return QTreeWidgetItem::operator<(other);
    }
    const QVariant mine = data(column, LS_ROLE_VALUE);
    const QVariant theirs = other.data(column, LS_ROLE_VALUE);
    const CTrvListDataField *left = CTrvListDataField::InVariant(mine);
    const CTrvListDataField *right = CTrvListDataField::InVariant(theirs);
    if (!left || !right)
        return QTreeWidgetItem::operator<(other);
    return CompareFields(*left, *right) < 0;
}

void CTrvListItem::write(QDataStream &out) const
{
    // A copy outside any tree, told nothing, holds every role where QTreeWidgetItem streams them from.
    QTreeWidgetItem whole(*this);
    for (size_t c = 0; c < m_cells.size(); ++c)
        for (int role : {int(LS_ROLE_VALUE), int(LS_ROLE_ROW_ID), int(LS_ROLE_COLUMN_ID), int(Qt::TextAlignmentRole)})
            if (m_cells[c].m_own & OwnRoleBit(role))
                whole.setData(int(c), role, OwnValue(m_cells[c], role));
    whole.QTreeWidgetItem::write(out);
}

void CTrvListItem::read(QDataStream &in)
{
    QTreeWidgetItem::read(in);
    m_cells.clear();
    m_sortKey.m_column = -1;
}

// The row's own variant holds the value's block until that column changes, and every change goes
// through setData, which forgets the key.
const CTrvListItem::SortKey &CTrvListItem::Key(int column) const
{
    if (m_sortKey.m_column == column)
        return m_sortKey;
    const bool kept = column >= 0 && size_t(column) < m_cells.size() && (m_cells[size_t(column)].m_own & 1);
    m_sortKey.m_kept = kept;
    const CTrvListDataField *field = kept ? CTrvListDataField::InVariant(m_cells[size_t(column)].m_value) : nullptr;
    m_sortKey.m_field = field;
    if (field) {
        const std::string &text = field->GetText();
        m_sortKey.m_text = text.data();
        m_sortKey.m_size = text.size();
        m_sortKey.m_kind = field->m_kind;
        m_sortKey.m_type = field->m_type;
    }
    m_sortKey.m_column = column;
    return m_sortKey;
}

// CompareFields of the two keys' cells. Two texts of a kind and type that CompareFields orders by their
// upper-cased bytes, the texts of nearly every sorted column, are compared from the key by that same order,
// without reaching the rest of the cells. Whether the host orders plain texts is asked at each comparison:
// it may change between two sorts.
int CTrvListItem::CompareKeys(const SortKey &a, const SortKey &b)
{
    const bool byUpperBytes = a.m_kind == LS_KIND_TEXT_NOCASE
        || (a.m_kind == LS_KIND_TEXT && a.m_type != LS_TYPE_NUMBER_TEXT && a.m_type != LS_TYPE_EXTENSION_TEXT
            && a.m_type != LS_TYPE_DATE_TEXT && !HostCompareFields);
    if (a.m_kind != b.m_kind || !byUpperBytes)
        return CompareFields(*a.m_field, *b.m_field);
    return TrvCompareUpperTexts(std::string_view(a.m_text, a.m_size), std::string_view(b.m_text, b.m_size));
}

CTrvListItem::Cell &CTrvListItem::CellAt(int column)
{
    if (size_t(column) >= m_cells.size()) {
        // QTreeWidgetItem::columnCount counts the columns its role lists reach: an empty display entry
        // keeps that count as it would be had the role gone there.
        if (column >= columnCount() && !treeWidget())
            QTreeWidgetItem::setData(column, Qt::DisplayRole, QTreeWidgetItem::data(column, Qt::DisplayRole));
        // A host fills its rows one after another with the same columns: room for as many as the row
        // before got, else for exactly the column asked for, as doubling would leave most rows with room
        // for columns they never get.
        thread_local size_t lastRowColumns = 0;
        const size_t wanted = size_t(column) + 1;
        m_cells.reserve(m_cells.empty() ? std::max(wanted, lastRowColumns) : wanted);
        m_cells.resize(wanted);
        lastRowColumns = wanted;
    }
    return m_cells[size_t(column)];
}

QVariant CTrvListItem::OwnValue(const Cell &cell, int role)
{
    switch (role) {
    case LS_ROLE_VALUE:
        return cell.m_value;
    case LS_ROLE_ROW_ID:
        return QVariant(cell.m_rowId);
    case LS_ROLE_COLUMN_ID:
        return QVariant(cell.m_columnId);
    default:
        if (cell.m_alignmentFlags)
            return QVariant::fromValue(Qt::Alignment::fromInt(cell.m_alignment));
        return QVariant(cell.m_alignment);
    }
}

void CTrvListItem::StoreOwn(Cell &cell, int column, int role, const QVariant &value)
{
    switch (role) {
    case LS_ROLE_VALUE:
        cell.m_value = TrvSharedCellValue(column, value);
        break;
    case LS_ROLE_ROW_ID:
        cell.m_rowId = value.toInt();
        break;
    case LS_ROLE_COLUMN_ID:
        cell.m_columnId = value.toInt();
        break;
    default:
        cell.m_alignmentFlags = value.metaType() == QMetaType::fromType<Qt::Alignment>();
        cell.m_alignment = cell.m_alignmentFlags ? value.value<Qt::Alignment>().toInt() : value.toInt();
        break;
    }
}
