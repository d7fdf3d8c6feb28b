#pragma once

// Drives a modal menu from inside its own event loop, as a user would: whatever opens it (a click, a key)
// returns only once the menu has closed.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace TrelvoTest {

// Runs `act`, a click or a key that may open a menu, and `inMenu` with the menu that opens, inside the
// menu's own event loop; a menu `inMenu` leaves open is closed. Returns whether a menu opened. It looks at
// every pass of the event loop, since a widget may process events before its menu exists; on the stack, so
// that when no menu opens it goes with the call.
inline bool WithMenu(const std::function<void()> &act, const std::function<void(QMenu *)> &inMenu = {})
{
    bool opened = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        opened = true;
        QPointer<QMenu> guard(menu);
        if (inMenu)
            inMenu(menu);
        if (guard && guard->isVisible())
            guard->close();
    });
    poll.start(0);
    act();
    poll.stop();
    return opened;
}

// The texts of a menu's entries, separators as empty texts.
inline QStringList EntryTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *entry : menu->actions())
        texts.append(entry->text());
    return texts;
}

} // namespace TrelvoTest
