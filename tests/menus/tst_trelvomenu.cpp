// SPDX-License-Identifier: BSD-3-Clause
// CTrelvoWidget_Menu as a host uses it directly: its status bar, and the three behaviours that its flags
// switch on (closing on keys, noting Escape, switching between the menus of tool buttons).
#include "MenuTestSupport.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QWidgetAction>

using namespace MenuTest;
using namespace TrelvoTest;

namespace {

// A widget inside a menu that takes the key press, the key release, both or neither, as an editor or a
// palette in a menu does.
class KeyTaker : public QWidget
{
public:
    KeyTaker(bool takesPress, bool takesRelease)
        : m_takesPress(takesPress)
        , m_takesRelease(takesRelease)
    {
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(60, 20);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override { event->setAccepted(m_takesPress); }
    void keyReleaseEvent(QKeyEvent *event) override { event->setAccepted(m_takesRelease); }

private:
    bool m_takesPress;
    bool m_takesRelease;
};

// Lets a test ask the style where a tool button draws its menu arrow.
class ToolButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

    QPoint ArrowCentre() const
    {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this).center();
    }
};

// A press of the left button on the widget, in its window, as the user does it.
void PressOn(QWidget *widget, const QPoint &at)
{
    QTest::mousePress(widget->window()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(widget->window(), at));
}

void ReleaseOn(QWidget *widget, const QPoint &at)
{
    QTest::mouseRelease(widget->window()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(widget->window(), at));
}

} // namespace

class TestTrelvoMenu : public QObject
{
    Q_OBJECT
private:
    QScopedPointer<QWidget> m_window;

    // The window that menus open from, made and shown on first use.
    QWidget *Window()
    {
        if (!m_window) {
            m_window.reset(new QWidget);
            ShowActive(m_window.data());
        }
        return m_window.data();
    }

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }

    void init() { QLocale::setDefault(QLocale::c()); }

    void cleanup()
    {
        m_window.reset();
        CheckNothingLeft();
    }

    void construction()
    {
        CTrelvoWidget_Menu plain;
        QCOMPARE(plain.metaObject()->className(), "CTrelvoWidget_Menu");
        QCOMPARE(plain.parentWidget(), nullptr);
        QCOMPARE(plain.m_flags, 0u);
        QCOMPARE(plain.m_statusBar.data(), nullptr);
        CTrelvoWidget_Menu titled(QStringLiteral("More"), &plain);
        QCOMPARE(titled.title(), QString("More"));
        QCOMPARE(titled.parentWidget(), &plain);
        QCOMPARE(titled.m_flags, 0u);
    }

    void hoverShowsStatusTipAndDestructionClearsIt()
    {
        QStatusBar bar;
        auto *menu = new CTrelvoWidget_Menu(Window());
        menu->m_statusBar = &bar;
        menu->addAction(QStringLiteral("A"))->setStatusTip(QStringLiteral("Tip A"));
        menu->addAction(QStringLiteral("B"));
        menu->popup(Window()->mapToGlobal(QPoint(40, 40)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        MoveTo(menu, menu->actionGeometry(ActionNamed(menu, "A")).center());
        QCOMPARE(bar.currentMessage(), QString("Tip A"));
        // An action without a status tip shows an empty one: the message of the previous entry goes.
        MoveTo(menu, menu->actionGeometry(ActionNamed(menu, "B")).center());
        QCOMPARE(bar.currentMessage(), QString());
        MoveTo(menu, menu->actionGeometry(ActionNamed(menu, "A")).center());
        menu->hide();
        QCOMPARE(bar.currentMessage(), QString("Tip A"));
        delete menu;
        QCOMPARE(bar.currentMessage(), QString());
    }

    void statusBarDestroyedBeforeTheMenuIsNotTouched()
    {
        auto *bar = new QStatusBar;
        CTrelvoWidget_Menu menu(Window());
        menu.m_statusBar = bar;
        menu.addAction(QStringLiteral("A"))->setStatusTip(QStringLiteral("Tip A"));
        menu.popup(Window()->mapToGlobal(QPoint(40, 40)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        delete bar;
        MoveTo(&menu, menu.actionGeometry(menu.actions().first()).center());
        menu.hide();
        // The menu's destructor, at the end of the test, has no status bar left to clear.
    }

    void closeOnKeys_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("childTakesPress");
        QTest::addColumn<bool>("childTakesRelease");
        QTest::addColumn<bool>("closed");

        const uint on = MENU_CLOSE_ON_KEYS;
        QTest::newRow("Return taken by a widget in the menu: closed on release")
            << on << int(Qt::Key_Return) << true << false << true;
        QTest::newRow("Enter taken by a widget in the menu: closed on release")
            << on << int(Qt::Key_Enter) << true << false << true;
        QTest::newRow("Escape taken by a widget in the menu: closed on release")
            << on << int(Qt::Key_Escape) << true << false << true;
        QTest::newRow("flag off: a taken Return leaves the menu open")
            << 0u << int(Qt::Key_Return) << true << false << false;
        QTest::newRow("flag off: a taken Escape leaves the menu open")
            << 0u << int(Qt::Key_Escape) << true << false << false;
        // The press reaches the menu, which takes the keyboard so that the release does too.
        QTest::newRow("Return released where the widget would take it: closed")
            << on << int(Qt::Key_Return) << false << true << true;
        QTest::newRow("flag off: the widget takes the release, the menu stays")
            << 0u << int(Qt::Key_Return) << false << true << false;
        QTest::newRow("other keys do not close") << on << int(Qt::Key_Space) << true << false << false;
    }

    void closeOnKeys()
    {
        QFETCH(uint, flags);
        QFETCH(int, key);
        QFETCH(bool, childTakesPress);
        QFETCH(bool, childTakesRelease);
        QFETCH(bool, closed);
        CTrelvoWidget_Menu menu(Window());
        menu.m_flags = flags;
        auto *taker = new KeyTaker(childTakesPress, childTakesRelease);
        auto *action = new QWidgetAction(&menu);
        action->setDefaultWidget(taker);
        menu.addAction(action);
        menu.addAction(QStringLiteral("A"));
        menu.popup(Window()->mapToGlobal(QPoint(40, 40)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        taker->setFocus();
        QCOMPARE(menu.focusWidget(), taker);

        Type({Qt::Key(key)});
        QCOMPARE(!menu.isVisible(), closed);
        QCOMPARE(QApplication::activePopupWidget() == nullptr, closed);
        menu.hide();
    }

    void escapeSeen_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<bool>("seen");

        QTest::newRow("Escape with the flag") << uint(MENU_CLOSE_ON_KEYS) << Keys({Qt::Key_Escape}) << true;
        QTest::newRow("Escape without the flag") << 0u << Keys({Qt::Key_Escape}) << false;
        QTest::newRow("an entry chosen with Return")
            << uint(MENU_CLOSE_ON_KEYS) << Keys({Qt::Key_Down, Qt::Key_Return}) << false;
    }

    void escapeSeen()
    {
        QFETCH(uint, flags);
        QFETCH(QTestEventList, keys);
        QFETCH(bool, seen);
        CTrelvoWidget_Menu menu(Window());
        menu.m_flags = flags;
        menu.addAction(QStringLiteral("A"));
        const QPoint at = Window()->mapToGlobal(QPoint(40, 40));
        const auto run = [&menu, at](QTestEventList typed) {
            InMenu inMenu([&typed](QMenu *) {
                Press(typed);
            });
            menu.exec(at);
            QVERIFY(inMenu.Opened());
        };
        run(keys);
        QCOMPARE(bool(menu.m_flags & MENU_ESCAPE_SEEN), seen);
        QCOMPARE(menu.m_flags & ~uint(MENU_ESCAPE_SEEN), flags);
        // Once seen it stays, whatever the menu sees later.
        run(Keys({Qt::Key_Down, Qt::Key_Return}));
        QCOMPARE(bool(menu.m_flags & MENU_ESCAPE_SEEN), seen);
    }

    void escapeInSubMenu_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<bool>("allClosed");

        QTest::newRow("with the flag the whole menu closes") << uint(MENU_CLOSE_ON_KEYS) << true;
        QTest::newRow("without it only the sub-menu") << 0u << false;
    }

    void escapeInSubMenu()
    {
        QFETCH(uint, flags);
        QFETCH(bool, allClosed);
        CTrelvoWidget_Menu menu(Window());
        auto *subMenu = new CTrelvoWidget_Menu(QStringLiteral("More"), &menu);
        subMenu->addAction(QStringLiteral("C"));
        menu.addMenu(subMenu);
        menu.m_flags = subMenu->m_flags = flags;
        bool topOpen = false;
        InMenu inMenu([&](QMenu *) {
            Type({Qt::Key_Down, Qt::Key_Right});
            QTRY_COMPARE(QApplication::activePopupWidget(), subMenu);
            // The press closes the sub-menu; its release reaches the menu.
            Type({Qt::Key_Escape});
            topOpen = menu.isVisible();
        });
        menu.exec(Window()->mapToGlobal(QPoint(40, 40)));
        QVERIFY(inMenu.Opened());
        QCOMPARE(topOpen, !allClosed);
        QCOMPARE(bool(subMenu->m_flags & MENU_ESCAPE_SEEN), bool(flags));
        QVERIFY(!(menu.m_flags & MENU_ESCAPE_SEEN));
    }

    void toolButtonSwitch_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("opened"); // whose menu is open after the mouse moved onto target

        const uint on = MENU_TOOLBUTTON_SWITCH;
        QTest::newRow("onto a sibling instant-popup button: its menu") << on << "b"
                                                                       << "b";
        QTest::newRow("flag off: the menu stays") << 0u << "b"
                                                  << "a";
        QTest::newRow("onto a sibling with a menu-button popup: stays") << on << "c"
                                                                        << "a";
        QTest::newRow("onto a button of another parent: stays") << on << "d"
                                                                << "a";
        QTest::newRow("back onto its own button: stays") << on << "a"
                                                         << "a";
        QTest::newRow("onto the tool bar between buttons: stays") << on << "bar"
                                                                  << "a";
    }

    void toolButtonSwitch()
    {
        QFETCH(uint, flags);
        QFETCH(QString, target);
        QFETCH(QString, opened);
        // A tool bar of buttons a, b (instant popup), c (menu-button popup) and, in a group of its own, d.
        QWidget *bar = Window();
        auto *row = new QHBoxLayout(bar);
        auto *group = new QWidget(bar);
        auto *groupRow = new QHBoxLayout(group);
        QMap<QString, QToolButton *> buttons;
        for (const char *name : {"a", "b", "c", "d"}) {
            auto *button = new QToolButton(*name == 'd' ? group : bar);
            button->setObjectName(QLatin1String(name));
            button->setText(QLatin1String(name).toString().toUpper());
            button->setPopupMode(*name == 'c' ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
            auto *menu = new CTrelvoWidget_Menu(button);
            menu->setObjectName(QLatin1String(name));
            menu->addAction(QStringLiteral("entry %1").arg(QLatin1String(name)));
            menu->m_flags = flags;
            button->setMenu(menu);
            (*name == 'd' ? groupRow : row)->addWidget(button);
            buttons[QLatin1String(name)] = button;
        }
        row->addWidget(group);
        row->addStretch();
        QTest::qWait(0);
        const QPoint onTarget = target == QLatin1String("bar")
            ? bar->mapToGlobal(QPoint(buttons["c"]->geometry().right() + 1, buttons["c"]->geometry().center().y()))
            : buttons[target]->mapToGlobal(buttons[target]->rect().center());

        QString seen;
        int firstHidden = -1; // times the first menu was hidden, when the open menu was looked at
        QSignalSpy hides(buttons["a"]->menu(), &QMenu::aboutToHide);
        InMenu inMenu([&](QMenu *menu) {
            QCOMPARE(menu, buttons["a"]->menu());
            // The pointer still rests where the button was pressed: first onto the menu's entry, so that the
            // way back onto that button is a move too.
            MoveTo(menu, menu->actionGeometry(menu->actions().first()).center());
            // Runs inside the menu that the move may open, or else in this one once the move is over.
            InMenu next([&](QMenu *open) {
                seen = open->objectName();
                firstHidden = hides.count();
            });
            // Over the tool bar's window, which hands the move to the open menu.
            QTest::mouseMove(bar->windowHandle(), bar->mapFromGlobal(onTarget));
            QTRY_VERIFY(!seen.isEmpty());
        });
        PressOn(buttons["a"], buttons["a"]->rect().center());
        ReleaseOn(buttons["a"], buttons["a"]->rect().center());
        QVERIFY(inMenu.Opened());
        QCOMPARE(seen, opened);
        // Moving back onto its own button must not close and reopen the menu.
        QCOMPARE(firstHidden, opened == QLatin1String("a") ? 0 : 1);
    }

    void checkOnShow_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("checked");

        const uint on = MENU_TOOLBUTTON_SWITCH;
        QTest::newRow("checkable instant-popup button is checked")
            << on << true << int(QToolButton::InstantPopup) << true;
        QTest::newRow("flag off: not checked") << 0u << true << int(QToolButton::InstantPopup) << false;
        QTest::newRow("not checkable: not checked") << on << false << int(QToolButton::InstantPopup) << false;
        QTest::newRow("menu-button popup: not checked") << on << true << int(QToolButton::MenuButtonPopup) << false;
    }

    void checkOnShow()
    {
        QFETCH(uint, flags);
        QFETCH(bool, checkable);
        QFETCH(int, mode);
        QFETCH(bool, checked);
        auto *button = new ToolButton(Window());
        button->setText(QStringLiteral("Tool"));
        button->setCheckable(checkable);
        button->setPopupMode(QToolButton::ToolButtonPopupMode(mode));
        auto *menu = new CTrelvoWidget_Menu(button);
        menu->addAction(QStringLiteral("A"));
        menu->m_flags = flags;
        button->setMenu(menu);
        button->move(10, 10);
        button->show();
        QTest::qWait(0);

        bool checkedWhileOpen = false;
        InMenu inMenu([&](QMenu *) {
            checkedWhileOpen = button->isChecked();
        });
        // The menu opens on a press on the button, or on its arrow in menu-button mode.
        const QPoint at = mode == QToolButton::MenuButtonPopup ? button->ArrowCentre() : button->rect().center();
        PressOn(button, at);
        QVERIFY(inMenu.Opened());
        QCOMPARE(checkedWhileOpen, checked);
        QCOMPARE(button->isCheckable(), checkable);
        ReleaseOn(button, at);
    }
};

QTEST_MAIN(TestTrelvoMenu)
#include "tst_trelvomenu.moc"
