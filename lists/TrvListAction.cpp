// SPDX-License-Identifier: BSD-3-Clause
#include "TrvListAction.h"

#include "TrelvoWidget_Hooks.h"

#include <QWidget>

int32_t AskAction(const CTrvListActionSource &list, LS_ACTION_DATA &record) noexcept
{
    if (!list.m_actionCallback)
        return 0;
    const int32_t posted = record.action;
    try {
        return list.m_actionCallback(&record, list.m_callbackData);
    } catch (...) {
        record.action = posted;
        return 0;
    }
}

void RunHostCommand(int32_t command) noexcept
{
    if (command == 0 || !HostListAction)
        return;
    try {
        HostListAction(command);
    } catch (...) {
    }
}

int32_t PostAction(const CTrvListActionSource &list, LS_ACTION_DATA &record) noexcept
{
    const int32_t result = AskAction(list, record);
    RunHostCommand(result);
    return result;
}

const CTrvListActionSource *ListOfEditor(const QWidget *editor)
{
    return ListOfViewport(editor ? editor->parentWidget() : nullptr);
}

const CTrvListActionSource *ListOfViewport(const QWidget *viewport)
{
    const QWidget *list = viewport ? viewport->parentWidget() : nullptr;
    return dynamic_cast<const CTrvListActionSource *>(list);
}
