// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Cells of a list control as the tests and benchmarks fill them: the value first, then the data type code
// (LS_TYPE_PLAIN unless given), then the items of a choice.

#include "TrvListCodes.h"
#include "TrvListData.h"

#include <QTreeWidgetItem>
#include <QVariant>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TrelvoTest {

// Any kind with the value as given, also one that does not match the kind.
inline CTrvListDataField Cell(int32_t kind, CTrvListValue value = std::string(), int32_t type = LS_TYPE_PLAIN)
{
    CTrvListDataField f;
    f.m_kind = kind;
    f.m_type = type;
    f.m_value = std::move(value);
    return f;
}

inline CTrvListDataField TextCell(std::string text, int32_t type = LS_TYPE_PLAIN)
{
    return Cell(LS_KIND_TEXT, std::move(text), type);
}

// An integer, or with items the 1-based number of the item chosen; icons go with the items of an
// LS_TYPE_CHOICE_ICONS cell.
inline CTrvListDataField IntCell(int32_t value,
                                 int32_t type = LS_TYPE_PLAIN,
                                 std::vector<std::string> items = {},
                                 std::vector<std::string> icons = {})
{
    CTrvListDataField f = Cell(LS_KIND_INT, value, type);
    f.m_items = std::move(items);
    f.m_icons = std::move(icons);
    return f;
}

// For a real cell the type code is also its unit kind.
inline CTrvListDataField RealCell(double value, int32_t type)
{
    return Cell(LS_KIND_REAL, value, type);
}

inline CTrvListDataField CheckCell(bool checked)
{
    return Cell(LS_KIND_CHECK, checked);
}

// A registered icon's number; -1 for none.
inline CTrvListDataField IconCell(int32_t number)
{
    return Cell(LS_KIND_ICON, CTrvIconNumber{number});
}

// A choice among the items with nothing chosen yet.
inline CTrvListDataField ChoiceCell(std::vector<std::string> items, std::vector<std::string> icons = {})
{
    CTrvListDataField f = Cell(LS_KIND_CHOICE);
    f.m_items = std::move(items);
    f.m_icons = std::move(icons);
    return f;
}

// m_readOnly 1 refuses the editor and greys a check box or combo look; any other non-zero value only refuses.
inline CTrvListDataField ReadOnly(CTrvListDataField f, int32_t readOnly = 1)
{
    f.m_readOnly = readOnly;
    return f;
}

// Puts the cell into the item as a host does: its value and the host's identifiers of its row and column.
inline void PutCell(QTreeWidgetItem *item, int column, const CTrvListDataField &f, int32_t rowId, int32_t columnId)
{
    item->setData(column, LS_ROLE_VALUE, QVariant::fromValue(f));
    item->setData(column, LS_ROLE_ROW_ID, rowId);
    item->setData(column, LS_ROLE_COLUMN_ID, columnId);
}

// The cell value the item holds in the column; the default one when it holds none.
inline CTrvListDataField CellOf(const QTreeWidgetItem *item, int column)
{
    return CTrvListDataField::FromVariant(item->data(column, LS_ROLE_VALUE));
}

} // namespace TrelvoTest
