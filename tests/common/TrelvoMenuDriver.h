// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Drives a popup menu as a user would. A menu runs its own event loop: whatever opens it (a click, a key,
// exec) returns only once it has closed, so what the user does inside it runs from that loop.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <utility>

namespace TrelvoTest {

// Closes the menus still open, the innermost first.
inline void CloseMenus()
{
    for (int i = 0; i < 10; ++i) {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        menu->close();
    }
}

// Runs `step` with the menu once one has opened, inside the menu's own event loop, then closes the menus
// still open, so that a failing step cannot leave the test inside a menu. It looks at every pass of the
// event loop, since the code that opens a menu may process events before it does. On the stack: a menu
// that never opens must not run `step` later.
class InMenu
{
public:
    explicit InMenu(std::function<void(QMenu *)> step)
        : m_step(std::move(step))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            m_timer.stop();
            m_opened = true;
            if (m_step)
                m_step(menu);
            CloseMenus();
        });
        m_timer.start(0);
    }

    bool Opened() const { return m_opened; }

private:
    std::function<void(QMenu *)> m_step;
    QTimer m_timer;
    bool m_opened = false;
};

// Runs `act`, a click or a key that may open a menu, and `step` with the menu that opens, as InMenu does.
// Returns whether a menu opened.
inline bool WithMenu(const std::function<void()> &act, const std::function<void(QMenu *)> &step = {})
{
    const InMenu inMenu(step);
    act();
    return inMenu.Opened();
}

// The texts of a menu's entries, separators as empty texts.
inline QStringList EntryTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *entry : menu->actions())
        texts.append(entry->text());
    return texts;
}

inline QAction *ActionNamed(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// A left click on the entry, sent to the menu widget.
inline void ClickEntry(QMenu *menu, QAction *entry)
{
    QVERIFY(entry);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
}

inline void ChooseEntry(QMenu *menu, const QString &text)
{
    QAction *entry = ActionNamed(menu, text);
    QVERIFY2(entry, qPrintable(QStringLiteral("no entry %1").arg(text)));
    ClickEntry(menu, entry);
}

// A mouse move or click on the popup's window, at a point of the menu, as the platform delivers them.
inline void MoveTo(QMenu *menu, const QPoint &at)
{
    QTest::mouseMove(menu->windowHandle(), at);
}

inline void ClickAt(QMenu *menu, const QPoint &at)
{
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, at);
}

// The keys pressed and released one after the other.
inline QTestEventList Keys(std::initializer_list<Qt::Key> keys)
{
    QTestEventList events;
    for (Qt::Key key : keys) {
        events.addKeyPress(key);
        events.addKeyRelease(key);
    }
    return events;
}

// Where the keyboard is: the open popup, or what has the focus inside it; else the focus widget. The
// offscreen platform gives no window the keyboard back when a menu closes: a key released then is dropped.
inline QWidget *KeyboardReceiver()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget *focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

// Each press and each release goes where the keyboard is at that moment, as a real key does.
inline void Press(const QTestEventList &events)
{
    for (QTestEvent *event : events) {
        if (QWidget *receiver = KeyboardReceiver())
            event->simulate(receiver);
    }
}

inline void Type(std::initializer_list<Qt::Key> keys)
{
    Press(Keys(keys));
}

// Shows the window for menus to open from, active as the user's window is (a key released after a menu
// closed goes there), with the mouse resting in its corner, away from any menu that opens inside it.
inline void ShowActive(QWidget *window)
{
    window->setGeometry(100, 100, 400, 300);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::mouseMove(window->windowHandle(), QPoint(1, 1));
}

} // namespace TrelvoTest
