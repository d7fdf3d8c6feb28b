// SPDX-License-Identifier: BSD-3-Clause
// The list action protocol: a list reports each event to its host through one callback and reads the
// host's answer back from the same record.
#pragma once

#include "TrelvoWidget_Export.h"
#include "TrelvoWidget_Menu.h"
#include "TrvListData.h"

#include <QPoint>

#include <cstdint>
#include <utility>

class QWidget;

/// Action codes (LS_ACTION_DATA::action). Codes not listed are never posted.
enum : int32_t {
    LS_ACT_SELECT = 2, ///< a cell was clicked, or the selection changed and is not empty
    LS_ACT_UNSELECT = 3, ///< the selection changed and is empty
    LS_ACT_MENU_CELL = 4, ///< context menu on a cell; answer LS_ACT_OK with a menu to show it
    LS_ACT_HEADER_CLICK = 5, ///< click on the header of a column that is not sortable
    LS_ACT_MENU_HEADER = 6, ///< context menu on the header
    LS_ACT_CAN_EDIT = 7, ///< may the cell be edited? LS_ACT_OK says yes
    LS_ACT_SET_VALUE = 8, ///< a value is proposed for the cell; LS_ACT_OK accepts the answered cell
    LS_ACT_VALUE_CHANGING = 9, ///< the value of an open editor changed
    LS_ACT_EDIT_CANCELLED = 10, ///< an editor closed with a cancel
    LS_ACT_OK = 11, ///< never posted: the host's yes
    LS_ACT_ACTIVATE = 13, ///< double click on a cell, or Enter with LS_OPT_ENTER_ACTIVATES
    LS_ACT_MENU_EMPTY = 14, ///< context menu outside any cell
    LS_ACT_DELETE = 15, ///< the Delete key
    LS_ACT_MENU_COMMAND = 23, ///< an entry of a described menu, with LS_OPT_MENU_VIA_CALLBACK
    LS_ACT_SELECT_ALL = 25, ///< Ctrl+A selected all rows
};

/// Option bits of a list (its m_options) that the host sets.
enum : uint32_t {
    LS_OPT_MENU_VIA_CALLBACK = 1, ///< a chosen menu entry is posted as LS_ACT_MENU_COMMAND, not given to HostListAction
    LS_OPT_ENTER_ACTIVATES = 8, ///< Enter posts LS_ACT_ACTIVATE instead of moving to the next row and editing
};

/// One event, on the stack of the handler that posts it; the library destroys it with every string and
/// array the host put into it, so host and library must share one standard library.
struct LS_ACTION_DATA
{
    LS_ACTION_DATA() = default;
    /// A record of the action code with the cell's identifiers and a copy of its value.
    explicit LS_ACTION_DATA(int32_t code, int32_t row = 0, int32_t column = 0, CTrvListDataField value = {})
        : action(code)
        , rowId(row)
        , columnId(column)
        , cell(std::move(value))
    {
    }

    int32_t action = 0; ///< the LS_ACT_ code; where the library asks, the host answers LS_ACT_OK
    int32_t rowId = 0; ///< the cell's row identifier (LS_ROLE_ROW_ID), or as the action says
    int32_t columnId = 0; ///< the cell's column identifier (LS_ROLE_COLUMN_ID), or as the action says
    CTrvListDataField cell; ///< a copy of the cell where the action concerns one
    MenuDescription menu; ///< filled by the host when it answers a menu request
    QPoint point; ///< for menu requests: the click point in the viewport's or the header's coordinates
};

/// The host's callback: the record and the value registered with it; returns 0 or a command for
/// HostListAction.
using LS_ACTION_CALLBACK = int32_t (*)(LS_ACTION_DATA *record, uint64_t callbackData);

/// What a list holds for the protocol: the host's callback and its opaque value, both set by the host at
/// any time between events. The list control derives from it, right after its Qt base, so the members
/// follow that base in memory.
struct TRELVO_EXPORT CTrvListActionSource
{
    LS_ACTION_CALLBACK m_actionCallback = nullptr; ///< null: nothing is posted
    uint64_t m_callbackData = 0; ///< passed to every callback call
};

/// Hands record to the list's callback like PostAction, but only returns the command: for the questions
/// whose command the caller carries out itself (RunHostCommand) or drops.
TRELVO_EXPORT int32_t AskAction(const CTrvListActionSource &list, LS_ACTION_DATA &record) noexcept;

/// Passes a non-zero command to HostListAction when the host set it; an exception from it is dropped.
TRELVO_EXPORT void RunHostCommand(int32_t command) noexcept;

/// Hands record to the list's callback and passes a non-zero result to HostListAction (when set); returns
/// the result, 0 without a callback, which leaves the record as it was built. Every post happens inside a
/// Qt event handler, which an exception must not cross: a callback that throws counts as no answer (the
/// record's action goes back to the posted code, 0 is returned), and a HostListAction that throws leaves
/// the callback's answer standing.
TRELVO_EXPORT int32_t PostAction(const CTrvListActionSource &list, LS_ACTION_DATA &record) noexcept;

/// The list that holds an editor of one of its cells: the parent of the editor's parent (the view's
/// viewport). Null when there is none or it is no CTrvListActionSource.
TRELVO_EXPORT const CTrvListActionSource *ListOfEditor(const QWidget *editor);
/// The list whose viewport, the parent of its editors, is viewport; null as for ListOfEditor.
TRELVO_EXPORT const CTrvListActionSource *ListOfViewport(const QWidget *viewport);
