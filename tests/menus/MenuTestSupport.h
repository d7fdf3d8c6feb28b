#pragma once

// Shared by the menu tests: descriptions written as rows of entries, a menu's structure written as text, and a
// user's hand inside a menu that runs its own event loop.

#include "TrelvoTestSupport.h"
#include "TrelvoWidget_Menu.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <string>

namespace MenuTest {

struct Entry
{
    int32_t id;
    std::string text;
    std::string tip = {};
    std::string icon = {};
};

// A description with every array as long as texts; disabled stays empty.
inline MenuDescription Describe(std::initializer_list<Entry> entries)
{
    MenuDescription description;
    for (const Entry &entry : entries) {
        description.ids.push_back(entry.id);
        description.texts.push_back(entry.text);
        description.tips.push_back(entry.tip);
        description.icons.push_back(entry.icon);
    }
    return description;
}

// The menu as the user sees its entries: "A=5 | - | More>(B=6)". A disabled entry is marked "!", a checkable
// one "[x]" or "[ ]".
inline QString Layout(const QMenu *menu)
{
    QStringList parts;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            parts << QStringLiteral("-");
        } else if (action->menu()) {
            parts << action->text() + QLatin1String(">(") + Layout(action->menu()) + QLatin1Char(')');
        } else {
            QString part = action->text() + QLatin1Char('=') + action->data().toString();
            if (!action->isEnabled())
                part += QLatin1Char('!');
            if (action->isCheckable())
                part += action->isChecked() ? QLatin1String("[x]") : QLatin1String("[ ]");
            parts << part;
        }
    }
    return parts.join(QLatin1String(" | "));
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

inline QAction *ActionNamed(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// A mouse move or click on the popup's window, at a point of the menu.
inline void MoveTo(QMenu *menu, const QPoint &at)
{
    QTest::mouseMove(menu->windowHandle(), at);
}

inline void ClickAt(QMenu *menu, const QPoint &at)
{
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, at);
}

// Shows the window for menus to open from, active as the user's window is (a key released after a menu closed
// goes there), with the mouse resting in its corner, away from any menu that opens inside it.
inline void ShowActive(QWidget *window)
{
    window->setGeometry(100, 100, 400, 300);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::mouseMove(window->windowHandle(), QPoint(1, 1));
}

// Runs `step` with the open popup once a menu has opened, inside the menu's own event loop; afterwards closes
// whatever popup is still open, so that a failing step cannot leave the test inside the menu. It looks at
// every pass of the event loop, since the code that opens a menu may process events before it does. On the
// stack: a menu that never opens must not run `step` later.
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
            m_step(menu);
            for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i)
                QApplication::activePopupWidget()->close();
        });
        m_timer.start(0);
    }

    bool Opened() const { return m_opened; }

private:
    std::function<void(QMenu *)> m_step;
    QTimer m_timer;
    bool m_opened = false;
};

// Writes a PNG of the given size, one colour, into dir and returns its path.
inline QString WriteImage(const QDir &dir, const QString &name, const QSize &size, const QColor &color = Qt::red)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG"))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

// For cleanup(): no Qt warning, no popup and no window left behind by the test, the icon-key switch off.
inline void CheckNothingLeft()
{
    g_showMenuIconKeys = false;
    QCOMPARE(TrelvoTest::TakeWarnings(), QList<QByteArray>());
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
}

} // namespace MenuTest
