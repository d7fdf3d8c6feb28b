// SPDX-License-Identifier: BSD-3-Clause
// ExecDescribedMenu as the list control runs it: the menu opens at a screen point, the user chooses with keys
// or the mouse or dismisses it, hovered entries talk to the main window's status bar, and the owner may go
// while the menu is open.
#include "MenuTestSupport.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace MenuTest;
using namespace TrelvoTest;

Q_DECLARE_METATYPE(MenuDescription)

namespace {

// Entries A, a separator, B, a sub-menu More with C and D, and a disabled entry E.
MenuDescription Sample()
{
    MenuDescription description = Describe({{5, "A"},
                                            {0, ""},
                                            {7, "B", "Tip B"},
                                            {MENU_ID_SUBMENU, "More"},
                                            {8, "C", "Tip C"},
                                            {9, "D"},
                                            {MENU_ID_SUBMENU_END, ""},
                                            {10, "E"}});
    description.disabled = {0, 0, 0, 0, 0, 0, 0, 1};
    return description;
}

QMenu *SubMenuOf(const QMenu *menu)
{
    return menu->findChild<QMenu *>();
}

} // namespace

class TestDescribedMenu : public QObject
{
    Q_OBJECT
private:
    QScopedPointer<QWidget> m_owner;

    // Where the menu opens: inside its owner, away from the mouse, so that a move onto an entry is one.
    static QPoint MenuPoint(const QWidget *owner) { return owner->mapToGlobal(QPoint(40, 40)); }

    int32_t Exec(const MenuDescription &description)
    {
        return ExecDescribedMenu(m_owner.data(), description, MenuPoint(m_owner.data()));
    }

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }

    void init()
    {
        QLocale::setDefault(QLocale::c());
        m_owner.reset(new QWidget);
        ShowActive(m_owner.data());
    }

    void cleanup()
    {
        m_owner.reset();
        CheckNothingLeft();
    }

    void chooseWithKeys_data()
    {
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<int>("chosen");

        QTest::newRow("Down, Return: the first entry") << Keys({Qt::Key_Down, Qt::Key_Return}) << 5;
        QTest::newRow("the separator is passed over") << Keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) << 7;
        QTest::newRow("Enter of the keypad") << Keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter}) << 7;
        QTest::newRow("an entry of the sub-menu")
            << Keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}) << 9;
        QTest::newRow("Escape dismisses") << Keys({Qt::Key_Down, Qt::Key_Escape}) << 0;
        QTest::newRow("Escape in the sub-menu, then in the menu")
            << Keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Escape, Qt::Key_Escape}) << 0;
    }

    void chooseWithKeys()
    {
        QFETCH(QTestEventList, keys);
        QFETCH(int, chosen);
        QPointer<QMenu> shown;
        InMenu inMenu([&](QMenu *menu) {
            shown = menu;
            Press(keys);
        });
        QCOMPARE(Exec(Sample()), chosen);
        QVERIFY(inMenu.Opened());
        // The menu and its sub-menu lived for the call only.
        QVERIFY(!shown);
        QVERIFY(m_owner->findChildren<QMenu *>().isEmpty());
    }

    void chooseWithTheMouse_data()
    {
        QTest::addColumn<QStringList>("clicks"); // texts clicked, each in the popup open at that moment
        QTest::addColumn<int>("chosen");

        QTest::newRow("first entry") << QStringList{"A"} << 5;
        QTest::newRow("entry after the separator") << QStringList{"B"} << 7;
        QTest::newRow("entry of the sub-menu") << QStringList{"More", "D"} << 9;
        QTest::newRow("a disabled entry chooses nothing") << QStringList{"E"} << 0;
    }

    void chooseWithTheMouse()
    {
        QFETCH(QStringList, clicks);
        QFETCH(int, chosen);
        bool stayedOpen = false;
        InMenu inMenu([&](QMenu *menu) {
            for (const QString &text : clicks) {
                QAction *action = ActionNamed(menu, text);
                QVERIFY2(action, qPrintable(text));
                ClickAt(menu, menu->actionGeometry(action).center());
                if (action->menu()) {
                    menu = action->menu();
                    QTRY_VERIFY(menu->isVisible());
                }
            }
            stayedOpen = menu->isVisible();
        });
        QCOMPARE(Exec(Sample()), chosen);
        QVERIFY(inMenu.Opened());
        QCOMPARE(stayedOpen, chosen == 0);
    }

    void emptyDescriptionReturnsAtOnce()
    {
        // Not even pending events are processed: a queued call stays queued.
        bool queuedRan = false;
        QMetaObject::invokeMethod(
            m_owner.data(),
            [&queuedRan] {
                queuedRan = true;
            },
            Qt::QueuedConnection);
        MenuDescription description;
        description.ids = {5};
        description.tips = {"tip"};
        description.icons = {""};
        QCOMPARE(Exec(description), 0);
        QVERIFY(!queuedRan);
        QVERIFY(m_owner->findChildren<QMenu *>().isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(queuedRan);
    }

    void withoutOwner()
    {
        InMenu inMenu([](QMenu *menu) {
            QCOMPARE(menu->parentWidget(), nullptr);
            Type({Qt::Key_Down, Qt::Key_Return});
        });
        QCOMPARE(ExecDescribedMenu(nullptr, Sample(), QPoint(150, 150)), 5);
        QVERIFY(inMenu.Opened());
    }

    void ownerDestroyedWhileMenuRunsIsNotTouched_data()
    {
        QTest::addColumn<bool>("mainWindow");
        QTest::addColumn<QTestEventList>("before");

        QTest::newRow("plain widget") << false << QTestEventList();
        QTest::newRow("plain widget, sub-menu open")
            << false << Keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right});
        // The main window's status bar goes before the menu, which clears the message as it dies.
        QTest::newRow("main window, entry hovered") << true << Keys({Qt::Key_Down, Qt::Key_Down});
        QTest::newRow("main window, sub-menu open")
            << true << Keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right});
    }

    void ownerDestroyedWhileMenuRunsIsNotTouched()
    {
        QFETCH(bool, mainWindow);
        QFETCH(QTestEventList, before);
        if (mainWindow) {
            auto *window = new QMainWindow;
            window->statusBar()->showMessage(QStringLiteral("Ready"));
            m_owner.reset(window);
            ShowActive(window);
        }
        QPointer<QWidget> owner = m_owner.data();
        QPointer<QMenu> shown;
        InMenu inMenu([&](QMenu *menu) {
            shown = menu;
            Press(before);
            m_owner.reset();
        });
        QCOMPARE(ExecDescribedMenu(owner, Sample(), MenuPoint(owner)), 0);
        QVERIFY(inMenu.Opened());
        QVERIFY(!owner);
        QVERIFY(!shown);
    }

    void ownerDestroyedByPendingEventsIsNotTouched()
    {
        // A pending event that the call processes before it builds the menu deletes the owner.
        QPointer<QWidget> owner = m_owner.data();
        QMetaObject::invokeMethod(
            qApp,
            [this] {
                m_owner.reset();
            },
            Qt::QueuedConnection);
        QCOMPARE(ExecDescribedMenu(owner, Sample(), QPoint(150, 150)), 0);
        QVERIFY(!owner);
    }

    void hoveredEntryShowsItsStatusTip_data()
    {
        QTest::addColumn<QString>("owner");

        QTest::newRow("owner is the main window") << "main window";
        QTest::newRow("owner inside the main window") << "inside";
        QTest::newRow("owner in another window") << "other window";
    }

    void hoveredEntryShowsItsStatusTip()
    {
        QFETCH(QString, owner);
        QMainWindow window;
        window.setCentralWidget(new QWidget);
        window.statusBar()->showMessage(QStringLiteral("Ready"));
        ShowActive(&window);
        QWidget *menuOwner = owner == QLatin1String("main window") ? &window
            : owner == QLatin1String("inside")                     ? window.centralWidget()
                                                                   : m_owner.data();
        QStringList shown;
        InMenu inMenu([&](QMenu *menu) {
            for (const char *text : {"B", "A", "More"}) {
                MoveTo(menu, menu->actionGeometry(ActionNamed(menu, text)).center());
                shown << window.statusBar()->currentMessage();
            }
            // The sub-menu, open now, reports to the same status bar.
            QMenu *subMenu = SubMenuOf(menu);
            QTRY_VERIFY(subMenu->isVisible());
            MoveTo(subMenu, subMenu->actionGeometry(ActionNamed(subMenu, "C")).center());
            shown << window.statusBar()->currentMessage();
            Type({Qt::Key_Escape, Qt::Key_Escape});
        });
        QCOMPARE(ExecDescribedMenu(menuOwner, Sample(), MenuPoint(menuOwner)), 0);
        QVERIFY(inMenu.Opened());
        // A sub-menu's own entry has an empty status tip; an entry without a tip shows its text.
        QCOMPARE(shown, (QStringList{"Tip B", "A", "", "Tip C"}));
        QCOMPARE(window.statusBar()->currentMessage(), QString());
    }

    void statusBarMessageClearedWhenMenuGoes()
    {
        // Nothing hovered: the menu still clears the message as it goes.
        QMainWindow window;
        window.statusBar()->showMessage(QStringLiteral("Ready"));
        ShowActive(&window);
        InMenu inMenu([](QMenu *) {
            Type({Qt::Key_Escape});
        });
        QCOMPARE(ExecDescribedMenu(&window, Sample(), MenuPoint(&window)), 0);
        QVERIFY(inMenu.Opened());
        QCOMPARE(window.statusBar()->currentMessage(), QString());
    }

    void withoutMainWindowHoverShowsNothing()
    {
        QCOMPARE(FindMainWindow(), nullptr);
        InMenu inMenu([](QMenu *menu) {
            QCOMPARE(static_cast<CTrelvoWidget_Menu *>(menu)->m_statusBar.data(), nullptr);
            MoveTo(menu, menu->actionGeometry(ActionNamed(menu, "B")).center());
            Type({Qt::Key_Return});
        });
        QCOMPARE(Exec(Sample()), 7);
        QVERIFY(inMenu.Opened());
        QCOMPARE(FindMainWindow(), nullptr);
    }

    // A missing file with large icons printed "QPixmap::scaled: Pixmap is a null pixmap" once per entry.
    void missingLargeIconFileGivesNoWarning()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string present =
            WriteImage(QDir(dir.path()), QStringLiteral("tool.png"), QSize(16, 16)).toStdString();
        const std::string missing = dir.filePath(QStringLiteral("missing.png")).toStdString();
        MenuDescription description;
        for (int i = 1; i <= 200; ++i) {
            description.texts.push_back("Entry " + std::to_string(i));
            description.tips.push_back("");
            description.ids.push_back(i);
            description.icons.push_back(i % 2 ? missing : present);
        }
        description.largeIcons = true;
        description.fitIconSize = true;

        InMenu inMenu([&](QMenu *menu) {
            QCOMPARE(TrelvoTest::TakeWarnings(), QList<QByteArray>());
            const QList<QAction *> actions = menu->actions();
            QCOMPARE(actions.size(), 200);
            for (int i = 0; i < actions.size(); ++i) {
                const QList<QSize> sizes = actions[i]->icon().availableSizes();
                QCOMPARE(sizes, i % 2 ? (QList<QSize>{{16, 16}, {40, 40}}) : QList<QSize>());
            }
            // The entries without an icon leave the fitted size to those with one.
            QCOMPARE(menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu), 40);
            Type({Qt::Key_Escape});
        });
        QCOMPARE(Exec(description), 0);
        QVERIFY(inMenu.Opened());
    }

    void iconSizeMetric_data()
    {
        QTest::addColumn<bool>("fit");
        QTest::addColumn<bool>("large");
        QTest::addColumn<QSize>("entryIcon"); // invalid: none
        QTest::addColumn<QSize>("subMenuIcon"); // the sub-menu's title
        QTest::addColumn<QSize>("subEntryIcon"); // an entry inside the sub-menu
        QTest::addColumn<int>("metric");

        const QSize none;
        QTest::newRow("not fitted: 20") << false << false << QSize(48, 48) << none << none << 20;
        QTest::newRow("not fitted, large: 40") << false << true << QSize(16, 16) << none << none << 40;
        QTest::newRow("fitted, 16 x 16 icons: at least 20") << true << false << QSize(16, 16) << none << none << 20;
        QTest::newRow("fitted, 48 x 48: 48") << true << false << QSize(48, 48) << none << none << 48;
        QTest::newRow("fitted, 48 x 48 inside the sub-menu") << true << false << none << none << QSize(48, 48) << 48;
        QTest::newRow("fitted, 48 x 48 on the sub-menu's title")
            << true << false << none << QSize(48, 48) << none << 48;
        QTest::newRow("fitted, tallest of all: 60")
            << true << false << QSize(30, 60) << QSize(16, 16) << QSize(48, 48) << 60;
        QTest::newRow("fitted, large, 16 x 16: its 40 x 40 copy")
            << true << true << QSize(16, 16) << none << none << 40;
        // Heights only: 80 x 20 and its 40 x 10 copy.
        QTest::newRow("fitted, large, 80 x 20: 20") << true << true << QSize(80, 20) << none << none << 20;
        QTest::newRow("fitted, large, no icons: 20") << true << true << none << none << none << 20;
    }

    void iconSizeMetric()
    {
        QFETCH(bool, fit);
        QFETCH(bool, large);
        QFETCH(QSize, entryIcon);
        QFETCH(QSize, subMenuIcon);
        QFETCH(QSize, subEntryIcon);
        QFETCH(int, metric);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto image = [&dir](const QSize &size, const char *name) {
            return size.isValid() ? WriteImage(QDir(dir.path()), QLatin1String(name), size).toStdString()
                                  : std::string();
        };
        MenuDescription description = Describe({{5, "A", "", image(entryIcon, "entry.png")},
                                                {MENU_ID_SUBMENU, "More", "", image(subMenuIcon, "title.png")},
                                                {8, "C", "", image(subEntryIcon, "sub.png")},
                                                {MENU_ID_SUBMENU_END, ""}});
        description.fitIconSize = fit;
        description.largeIcons = large;

        InMenu inMenu([&](QMenu *menu) {
            QVERIFY(dynamic_cast<const CMenuStyle *>(menu->style()));
            QCOMPARE(menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu), metric);
            QCOMPARE(SubMenuOf(menu)->style(), menu->style());
            // Other metrics are the application style's.
            QCOMPARE(menu->style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, menu),
                     QApplication::style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, menu));
            // QMenu gives an entry's icon the room the metric asks for.
            if (metric > 40 && entryIcon.isValid())
                QVERIFY(menu->actionGeometry(menu->actions().first()).height() >= metric);
            Type({Qt::Key_Escape});
        });
        QCOMPARE(Exec(description), 0);
        QVERIFY(inMenu.Opened());
    }
};

QTEST_MAIN(TestDescribedMenu)
#include "tst_describedmenu.moc"
