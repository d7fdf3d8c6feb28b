#include "TrvListAction.h"

#include "TrelvoWidget_Hooks.h"

#include <QWidget>

int32_t PostAction(const CTrvListActionSource &list, LS_ACTION_DATA &record) noexcept
{
    if (!list.m_actionCallback)
        return 0;
    const int32_t posted = record.action;
    int32_t result = 0;
    try {
        result = list.m_actionCallback(&record, list.m_callbackData);
    } catch (...) {
        record.action = posted;
        return 0;
    }
    if (result != 0 && HostListAction) {
        try {
            HostListAction(result);
        } catch (...) {
        }
    }
    return result;
}

const CTrvListActionSource *ListOfEditor(const QWidget *editor)
{
    const QWidget *viewport = editor ? editor->parentWidget() : nullptr;
    const QWidget *list = viewport ? viewport->parentWidget() : nullptr;
    return dynamic_cast<const CTrvListActionSource *>(list);
}
