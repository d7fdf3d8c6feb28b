// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The test programs' host of a list control: it keeps a copy of every record the list posts, as the list
// posted it, answers each one the test's way, and records what reached HostListAction. One per program,
// since HostListAction is one per program.

#include "ListCells.h"
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_ListControl.h"
#include "TrvListAction.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QTreeWidgetItem>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace TrelvoTest {

struct ListTestHost
{
    // Runs as each record arrives, before the answer: a host that changes its rows there.
    std::function<void(const LS_ACTION_DATA &)> onPost;
    // Answers the record in place and returns the command for HostListAction; null: every record stays as
    // it came, no command.
    std::function<int32_t(LS_ACTION_DATA &)> answer;

    std::vector<LS_ACTION_DATA> posted;
    QList<int> commands; // HostListAction calls, once RecordCommands() made it the host's
    // (row id, column id) -> the cell answered LS_ACT_OK to LS_ACT_SET_VALUE, the last one for each cell
    std::map<std::pair<int32_t, int32_t>, CTrvListDataField> accepted;

    static int32_t Callback(LS_ACTION_DATA *record, uint64_t)
    {
        ListTestHost &host = Get();
        host.posted.push_back(*record);
        const int32_t code = record->action;
        if (host.onPost)
            host.onPost(*record);
        const int32_t command = host.answer ? host.answer(*record) : 0;
        if (code == LS_ACT_SET_VALUE && record->action == LS_ACT_OK)
            host.accepted[{record->rowId, record->columnId}] = record->cell;
        return command;
    }

    static void Command(int command) { Get().commands.append(command); }

    // Every list posts to the one host; callbackData reaches it untouched and is not read.
    static void Serve(CTrelvoWidget_ListControl *list, uint64_t callbackData = 0)
    {
        list->SetActionCallback(&Callback, callbackData);
    }

    static void RecordCommands() { HostListAction = &Command; }

    // Forgets the records, the answers and the commands; HostListAction is the caller's to reset.
    static void Reset() { Get() = ListTestHost(); }

    static ListTestHost &Get()
    {
        static ListTestHost host;
        return host;
    }

    std::vector<LS_ACTION_DATA> PostsOf(int32_t code) const
    {
        std::vector<LS_ACTION_DATA> found;
        for (const LS_ACTION_DATA &record : posted)
            if (record.action == code)
                found.push_back(record);
        return found;
    }

    int Count(int32_t code) const { return int(PostsOf(code).size()); }

    // {action, rowId, columnId} of every record posted with one of the codes, in order.
    QList<QList<int>> Records(std::initializer_list<int32_t> codes) const
    {
        QList<QList<int>> records;
        for (const LS_ACTION_DATA &record : posted) {
            for (int32_t code : codes) {
                if (record.action == code)
                    records.append({record.action, record.rowId, record.columnId});
            }
        }
        return records;
    }
};

// The identifiers the list tests give their cells and sections: row r is 100 + r, column c is 200 + c, and
// the header section c carries the column id 300 + c.
inline int32_t RowIdOf(int row)
{
    return 100 + row;
}

inline int32_t ColumnIdOf(int column)
{
    return 200 + column;
}

inline int32_t HeaderIdOf(int column)
{
    return 300 + column;
}

// The test host's marker (m_hostInt) of a cell it does not let the user edit.
constexpr int32_t kRefused = 1;

// Lets the user edit every cell but those marked kRefused; leaves every other record as it came.
inline int32_t AllowEditing(LS_ACTION_DATA &record)
{
    if (record.action == LS_ACT_CAN_EDIT && record.cell.m_hostInt != kRefused)
        record.action = LS_ACT_OK;
    return 0;
}

// The list's warning for a cell the host lets be edited but whose kind and type have no editor, expected
// when the program opens such a cell for the first time: the list says it once for each kind and type.
inline void ExpectNoEditorWarning(int32_t kind, int32_t type)
{
    static std::set<std::pair<int32_t, int32_t>> expected;
    if (expected.insert({kind, type}).second)
        ExpectWarning(QRegularExpression(
            QStringLiteral("the host lets the cell be edited, but cells of kind %1 and type %2 have no editor$")
                .arg(kind)
                .arg(type)));
}

// Puts the cell at (row, column) of the list with the test identifiers (RowIdOf, ColumnIdOf) and shows it
// as a host does: the text of a text or an item number, the box of a check cell, the registered icon of
// an icon cell. An item number beyond the items, or a cycling cell without any, shows "(none)".
inline void SetGridCell(CTrelvoWidget_ListControl *list, int row, int column, const CTrvListDataField &f)
{
    QTreeWidgetItem *item = list->topLevelItem(row);
    PutCell(item, column, f, RowIdOf(row), ColumnIdOf(column));
    switch (f.m_kind) {
    case LS_KIND_CHECK:
        item->setText(column, QString());
        item->setCheckState(column, f.GetCheck() ? Qt::Checked : Qt::Unchecked);
        break;
    case LS_KIND_ICON:
        item->setText(column, QString());
        item->setIcon(column, f.GetIcon() == -1 ? QIcon() : CellIcon(f.GetIcon()));
        break;
    case LS_KIND_INT: {
        const int32_t v = f.GetInt();
        QString text = f.m_items.empty() && f.m_type != LS_TYPE_CYCLING ? QString::number(v) : QStringLiteral("(none)");
        if (v >= 1 && size_t(v) <= f.m_items.size())
            text = QString::fromStdString(f.m_items[size_t(v - 1)]);
        item->setText(column, text);
        break;
    }
    case LS_KIND_REAL:
        item->setText(column, QString::number(f.GetReal(), 'f', 2));
        break;
    default:
        item->setText(column, QString::fromStdString(f.GetText()));
        break;
    }
}

// The view's open editors that are on show: a closed one waits hidden for its deletion.
inline QList<QWidget *> ShownEditors(const QAbstractItemView *view)
{
    QList<QWidget *> shown;
    for (QWidget *editor : view->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (editor->isVisible())
            shown.append(editor);
    return shown;
}

// Fills the list with rows x columns editable text cells "r<row>c<column>" under headers "Column <c>" of
// the identifiers HeaderIdOf, 90 pixels wide.
inline void FillGrid(CTrelvoWidget_ListControl *list, int rows, int columns)
{
    list->setRootIsDecorated(false);
    list->setColumnCount(columns);
    for (int c = 0; c < columns; ++c) {
        CTrvListDataCol column;
        column.m_id = HeaderIdOf(c);
        list->headerItem()->setData(c, LS_ROLE_VALUE, QVariant::fromValue(column));
        list->headerItem()->setText(c, QStringLiteral("Column %1").arg(c));
        list->setColumnWidth(c, 90);
    }
    for (int r = 0; r < rows; ++r) {
        auto *item = new QTreeWidgetItem(list);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        for (int c = 0; c < columns; ++c)
            SetGridCell(list, r, c, TextCell(QStringLiteral("r%1c%2").arg(r).arg(c).toStdString()));
    }
}

// Answers LS_ACT_OK to every record.
inline int32_t AcceptAll(LS_ACTION_DATA &record)
{
    record.action = LS_ACT_OK;
    return 0;
}

} // namespace TrelvoTest
