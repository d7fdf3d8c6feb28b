// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The test programs' host of a list control: it keeps a copy of every record the list posts, as the list
// posted it, answers each one the test's way, and records what reached HostListAction. One per program,
// since HostListAction is one per program.

#include "TrelvoTestSupport.h"
#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_ListControl.h"
#include "TrvListAction.h"

#include <QList>
#include <QRegularExpression>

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

// Answers LS_ACT_OK to every record.
inline int32_t AcceptAll(LS_ACTION_DATA &record)
{
    record.action = LS_ACT_OK;
    return 0;
}

} // namespace TrelvoTest
