// SPDX-License-Identifier: BSD-3-Clause
// The menu that FillMenuFromDescription builds from a host's description, read through its actions: which
// entries, separators and sub-menus it holds, their states, tips and icons.
#include "MenuTestSupport.h"

#include <QPainter>
#include <QTemporaryDir>

using namespace MenuTest;
using namespace TrelvoTest;

Q_DECLARE_METATYPE(MenuDescription)

namespace {

// The one picture of an icon, in a form that compares pixel by pixel.
QImage ImageOf(const QIcon &icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty())
        return QImage();
    return icon.pixmap(sizes.first()).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage Plain(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// A picture with the check box of `state` painted with its top-left corner at (x, y).
QImage WithBox(QImage image, Qt::CheckState state, int x, int y)
{
    QPainter painter(&image);
    painter.drawPixmap(x, y, CheckBoxPixmap(state));
    return image;
}

// Runs the test inside dir, so that relative icon paths name its files; back where it was afterwards.
class CurrentDir
{
public:
    explicit CurrentDir(const QString &dir)
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(dir);
    }
    ~CurrentDir() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

} // namespace

class TestMenuBuilder : public QObject
{
    Q_OBJECT
private:
    QScopedPointer<CTrelvoWidget_Menu> m_menu;

    // Builds the whole description into m_menu; returns where the cursor stopped.
    int32_t Build(const MenuDescription &description)
    {
        int32_t cursor = 0;
        FillMenuFromDescription(cursor, description, m_menu.data());
        return cursor;
    }

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }

    void init()
    {
        QLocale::setDefault(QLocale::c());
        m_menu.reset(new CTrelvoWidget_Menu);
    }

    void cleanup()
    {
        m_menu.reset();
        CheckNothingLeft();
    }

    void structure_data()
    {
        QTest::addColumn<MenuDescription>("description");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("stop");

        QTest::newRow("entry, separator, entry") << Describe({{5, "A"}, {0, ""}, {7, "B"}}) << "A=5 | - | B=7" << 3;
        QTest::newRow("separator as the last entry is dropped") << Describe({{5, "A"}, {0, ""}}) << "A=5" << 2;
        QTest::newRow("separator before a closing marker is dropped")
            << Describe({{MENU_ID_SUBMENU, "More"}, {6, "C"}, {0, ""}, {MENU_ID_SUBMENU_END, ""}, {7, "B"}})
            << "More>(C=6) | B=7" << 5;
        QTest::newRow("two separators in a row give two")
            << Describe({{5, "A"}, {0, ""}, {0, ""}, {7, "B"}}) << "A=5 | - | - | B=7" << 4;
        // The separator looks at the next identifier only, not at whether the next entry shows.
        QTest::newRow("separator before a left-out entry stays")
            << Describe({{5, "A"}, {0, ""}, {-4, "X"}}) << "A=5 | -" << 3;
        QTest::newRow("positive identifier with an empty text is a separator")
            << Describe({{5, "A"}, {3, ""}, {7, "B"}}) << "A=5 | - | B=7" << 3;
        QTest::newRow("negative identifier with a text is left out")
            << Describe({{5, "A"}, {-4, "X"}, {7, "B"}}) << "A=5 | B=7" << 3;
        QTest::newRow("negative identifier with an empty text is a separator")
            << Describe({{5, "A"}, {-4, ""}, {7, "B"}}) << "A=5 | - | B=7" << 3;
        QTest::newRow("sub-menu of left-out entries is dropped")
            << Describe({{MENU_ID_SUBMENU, "More"}, {-4, "X"}, {-5, "Y"}, {MENU_ID_SUBMENU_END, ""}, {7, "B"}}) << "B=7"
            << 5;
        QTest::newRow("sub-menu holding only a separator is dropped")
            << Describe({{5, "A"}, {MENU_ID_SUBMENU, "More"}, {3, ""}, {-4, "X"}, {MENU_ID_SUBMENU_END, ""}, {7, "B"}})
            << "A=5 | B=7" << 6;
        QTest::newRow("sub-menu left open at the end stays, empty")
            << Describe({{5, "A"}, {MENU_ID_SUBMENU, "More"}, {-4, "X"}}) << "A=5 | More>()" << 3;
        QTest::newRow("closing marker in the top-level menu ends the build")
            << Describe({{5, "A"}, {MENU_ID_SUBMENU_END, ""}, {7, "B"}}) << "A=5" << 1;
        QTest::newRow("closing marker first leaves the menu empty")
            << Describe({{MENU_ID_SUBMENU_END, ""}, {7, "B"}}) << "" << 0;
        QTest::newRow("nested sub-menus") << Describe({{MENU_ID_SUBMENU, "Outer"},
                                                       {MENU_ID_SUBMENU, "Inner"},
                                                       {5, "A"},
                                                       {MENU_ID_SUBMENU_END, ""},
                                                       {6, "B"},
                                                       {MENU_ID_SUBMENU_END, ""},
                                                       {7, "C"}})
                                          << "Outer>(Inner>(A=5) | B=6) | C=7" << 7;
        QTest::newRow("empty inner sub-menu dropped, its parent kept") << Describe({{MENU_ID_SUBMENU, "Outer"},
                                                                                    {MENU_ID_SUBMENU, "Inner"},
                                                                                    {MENU_ID_SUBMENU_END, ""},
                                                                                    {6, "B"},
                                                                                    {MENU_ID_SUBMENU_END, ""}})
                                                                       << "Outer>(B=6)" << 5;
        QTest::newRow("sub-menu emptied of its inner sub-menu is dropped too") << Describe({{MENU_ID_SUBMENU, "Outer"},
                                                                                            {MENU_ID_SUBMENU, "Inner"},
                                                                                            {MENU_ID_SUBMENU_END, ""},
                                                                                            {MENU_ID_SUBMENU_END, ""},
                                                                                            {7, "C"}})
                                                                               << "C=7" << 5;
    }

    void structure()
    {
        QFETCH(MenuDescription, description);
        QFETCH(QString, layout);
        QFETCH(int, stop);
        QCOMPARE(Build(description), stop);
        QCOMPARE(Layout(m_menu.data()), layout);
        // A dropped sub-menu is destroyed, not merely taken out of its parent.
        QCOMPARE(m_menu->findChildren<QMenu *>().size(), layout.count(QLatin1String(">(")));
    }

    void subMenusAreMenusOfTheSameClassSharingTheStatusBar()
    {
        QStatusBar bar;
        m_menu->m_statusBar = &bar;
        Build(Describe({{MENU_ID_SUBMENU, "Outer"},
                        {MENU_ID_SUBMENU, "Inner"},
                        {5, "A"},
                        {MENU_ID_SUBMENU_END, ""},
                        {MENU_ID_SUBMENU_END, ""}}));
        const QList<CTrelvoWidget_Menu *> subMenus = m_menu->findChildren<CTrelvoWidget_Menu *>();
        QCOMPARE(subMenus.size(), 2);
        for (CTrelvoWidget_Menu *subMenu : subMenus) {
            QCOMPARE(subMenu->m_statusBar.data(), &bar);
            QCOMPARE(subMenu->m_flags, 0u);
        }
        // Sub-menus carry no tip, data or disabled state of their own.
        const QAction *outer = m_menu->actions().first();
        QCOMPARE(outer->statusTip(), QString());
        QVERIFY(!outer->data().isValid());
        QVERIFY(outer->isEnabled());
        m_menu.reset(); // before the status bar it points at
    }

    void tipsAndData()
    {
        Build(Describe({{5, "&Save...", ""}, {6, "Open", "Opens a file"}}));
        const QList<QAction *> actions = m_menu->actions();
        QCOMPARE(actions.size(), 2);
        // An empty tip: the status tip is the text as given; the tool tip stays unset, so Qt shows the text
        // without its mnemonic and ellipsis.
        QCOMPARE(actions[0]->statusTip(), QString("&Save..."));
        QCOMPARE(actions[0]->toolTip(), QString("Save"));
        QCOMPARE(actions[1]->statusTip(), QString("Opens a file"));
        QCOMPARE(actions[1]->toolTip(), QString("Opens a file"));
        QCOMPARE(actions[0]->data().metaType(), QMetaType::fromType<int>());
        QCOMPARE(actions[1]->data().toInt(), 6);
        QVERIFY(!actions[0]->isCheckable());
        QVERIFY(actions[0]->icon().isNull());
    }

    void disabled_data()
    {
        QTest::addColumn<MenuDescription>("description");
        QTest::addColumn<QList<int>>("disabled");
        QTest::addColumn<QString>("layout");

        const MenuDescription three = Describe({{1, "A"}, {2, "B"}, {3, "C"}});
        QTest::newRow("empty: all enabled") << three << QList<int>{} << "A=1 | B=2 | C=3";
        QTest::newRow("all zeros: all enabled") << three << QList<int>{0, 0, 0} << "A=1 | B=2 | C=3";
        QTest::newRow("1 disables, 2 does not") << three << QList<int>{0, 1, 2} << "A=1 | B=2! | C=3";
        QTest::newRow("-1 does not disable") << three << QList<int>{-1, 0, 1} << "A=1 | B=2 | C=3!";
        QTest::newRow("shorter than the texts: the rest enabled") << three << QList<int>{1} << "A=1! | B=2 | C=3";
        QTest::newRow("a sub-menu's flag is not read")
            << Describe({{MENU_ID_SUBMENU, "More"}, {5, "A"}, {MENU_ID_SUBMENU_END, ""}}) << QList<int>{1, 0, 0}
            << "More>(A=5)";
    }

    void disabled()
    {
        QFETCH(MenuDescription, description);
        QFETCH(QList<int>, disabled);
        QFETCH(QString, layout);
        description.disabled.assign(disabled.begin(), disabled.end());
        Build(description);
        QCOMPARE(Layout(m_menu.data()), layout);
        if (QMenu *subMenu = m_menu->findChild<QMenu *>())
            QVERIFY(subMenu->menuAction()->isEnabled());
    }

    // The host may give tips, ids, icons and disabled shorter than texts: what is missing is read as empty, as
    // an entry left out and as enabled, and nothing past an array's end is read (exact-size vectors, so that
    // AddressSanitizer sees a read past the end).
    void arraysShorterThanTextsAreNotReadPastTheirEnd_data()
    {
        QTest::addColumn<MenuDescription>("description");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("statusTips");

        const auto shortened = [](MenuDescription d, size_t tips, size_t ids, size_t icons, size_t disabled) {
            d.tips.resize(tips);
            d.ids.resize(ids);
            d.icons.resize(icons);
            d.disabled.resize(disabled);
            d.tips.shrink_to_fit();
            d.ids.shrink_to_fit();
            d.icons.shrink_to_fit();
            d.disabled.shrink_to_fit();
            return d;
        };
        const MenuDescription three = Describe({{1, "A", "tip A", "ITEM_CHECKED_THICK"}, {2, "B", "tip B"}, {3, "C"}});
        QTest::newRow("missing tips are empty: the status tip is the text")
            << shortened(three, 1, 3, 3, 0) << "A=1[x] | B=2 | C=3" << QStringList{"tip A", "B", "C"};
        QTest::newRow("missing icons are none")
            << shortened(three, 3, 3, 0, 0) << "A=1 | B=2 | C=3" << QStringList{"tip A", "tip B", "C"};
        QTest::newRow("an entry without an identifier is left out")
            << shortened(three, 3, 2, 3, 0) << "A=1[x] | B=2" << QStringList{"tip A", "tip B"};
        QTest::newRow("missing disabled flags are enabled")
            << shortened(Describe({{1, "A"}, {2, "B"}}), 2, 2, 2, 1) << "A=1 | B=2" << QStringList{"A", "B"};
        QTest::newRow("only texts") << shortened(three, 0, 0, 0, 0) << "" << QStringList{};
        QTest::newRow("separator before an entry without an identifier stays")
            << shortened(Describe({{1, "A"}, {0, ""}, {3, "C"}}), 3, 2, 3, 0) << "A=1 | -" << QStringList{"A"};
        QTest::newRow("sub-menu whose entries lack identifiers stays open at the end")
            << shortened(Describe({{MENU_ID_SUBMENU, "More"}, {5, "A"}, {6, "B"}, {MENU_ID_SUBMENU_END, ""}}),
                         0,
                         2,
                         0,
                         0)
            << "More>(A=5)" << QStringList{"", "A"};
    }

    void arraysShorterThanTextsAreNotReadPastTheirEnd()
    {
        QFETCH(MenuDescription, description);
        QFETCH(QString, layout);
        QFETCH(QStringList, statusTips);
        Build(description);
        QCOMPARE(Layout(m_menu.data()), layout);
        QStringList tips;
        QList<QMenu *> menus = m_menu->findChildren<QMenu *>();
        menus << m_menu.data();
        for (const QMenu *menu : menus) {
            for (const QAction *action : menu->actions()) {
                if (!action->isSeparator())
                    tips << action->statusTip();
                QVERIFY(action->icon().isNull());
            }
        }
        tips.sort();
        statusTips.sort();
        QCOMPARE(tips, statusTips);
    }

    void iconKeywords_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("picture"); // -1: no icon, 0/2: that check box, 1: the file of that name

        QTest::newRow("ITEM_CHECKED_THICK: checkable, checked") << "ITEM_CHECKED_THICK" << true << true << -1;
        QTest::newRow("ITEM_UNCHECKED_THICK: checkable, unchecked") << "ITEM_UNCHECKED_THICK" << true << false << -1;
        QTest::newRow("ITEM_CHECKED: picture of a checked box") << "ITEM_CHECKED" << false << false << int(Qt::Checked);
        QTest::newRow("ITEM_UNCHECKED: picture of an empty box")
            << "ITEM_UNCHECKED" << false << false << int(Qt::Unchecked);
        QTest::newRow("a keyword in lower case is a file") << "item_checked" << false << false << 1;
        QTest::newRow("a keyword with a trailing space is a file") << "ITEM_CHECKED_THICK " << false << false << 1;
    }

    void iconKeywords()
    {
        QFETCH(QString, icon);
        QFETCH(bool, checkable);
        QFETCH(bool, checked);
        QFETCH(int, picture);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        CurrentDir inDir(dir.path());
        // Files named like the keywords: only where a keyword is not one does the builder read them.
        for (const char *name : {"item_checked", "ITEM_CHECKED_THICK ", "ITEM_CHECKED", "ITEM_CHECKED_THICK"})
            WriteImage(QDir(dir.path()), QLatin1String(name), QSize(12, 12), Qt::blue);

        Build(Describe({{5, "A", "", icon.toStdString()}}));
        const QAction *action = m_menu->actions().value(0);
        QVERIFY(action);
        QCOMPARE(action->isCheckable(), checkable);
        QCOMPARE(action->isChecked(), checked);
        if (picture < 0) {
            QVERIFY(action->icon().isNull());
        } else if (picture == 1) {
            QCOMPARE(ImageOf(action->icon()).pixelColor(6, 6), QColor(Qt::blue));
        } else {
            QCOMPARE(ImageOf(action->icon()), Plain(CheckBoxPixmap(Qt::CheckState(picture))));
            const Qt::CheckState other = picture == Qt::Checked ? Qt::Unchecked : Qt::Checked;
            QVERIFY(ImageOf(action->icon()) != Plain(CheckBoxPixmap(other)));
        }
    }

    void subMenuIconIsAlwaysAFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        CurrentDir inDir(dir.path());
        WriteImage(QDir(dir.path()), QStringLiteral("ITEM_CHECKED"), QSize(12, 12), Qt::blue);
        Build(Describe({{MENU_ID_SUBMENU, "File", "", "ITEM_CHECKED"},
                        {5, "A"},
                        {MENU_ID_SUBMENU_END, ""},
                        {MENU_ID_SUBMENU, "Thick", "", "ITEM_CHECKED_THICK"},
                        {6, "B"},
                        {MENU_ID_SUBMENU_END, ""}}));
        const QList<QAction *> actions = m_menu->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(ImageOf(actions[0]->icon()).pixelColor(6, 6), QColor(Qt::blue));
        QCOMPARE(actions[0]->menu()->icon().availableSizes(), QList<QSize>{QSize(12, 12)});
        // No file of that name: no icon, and a sub-menu never becomes checkable.
        QVERIFY(actions[1]->icon().isNull());
        QVERIFY(!actions[1]->isCheckable());
    }

    void checkOverlayOnImageFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("overlay"); // -1: none

        QTest::newRow("16 x 16 ending in unchecked: empty box at (3, 3)")
            << "tool_unchecked.png" << QSize(16, 16) << int(Qt::Unchecked);
        QTest::newRow("UNCHECKED in capitals") << "toolUNCHECKED.png" << QSize(16, 16) << int(Qt::Unchecked);
        QTest::newRow("ending in Checked: checked box") << "toolChecked.png" << QSize(16, 16) << int(Qt::Checked);
        QTest::newRow("13 x 13: box at (0, 0)") << "tool_checked.png" << QSize(13, 13) << int(Qt::Checked);
        QTest::newRow("wider, not taller, than 12") << "tool_checked.png" << QSize(20, 12) << -1;
        QTest::newRow("12 x 12: never an overlay") << "tool_unchecked.png" << QSize(12, 12) << -1;
        QTest::newRow("base name ends before the first dot") << "tool.checked.png" << QSize(16, 16) << -1;
        QTest::newRow("dot after the keyword still counts")
            << "tool_unchecked.v2.png" << QSize(16, 16) << int(Qt::Unchecked);
        QTest::newRow("keyword not at the end") << "checkedTool.png" << QSize(16, 16) << -1;
        QTest::newRow("file that does not exist: no icon") << "missing_checked.png" << QSize() << -1;
    }

    void checkOverlayOnImageFiles()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(int, overlay);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = size.isValid() ? WriteImage(QDir(dir.path()), name, size) : dir.filePath(name);

        Build(Describe({{5, "A", "", path.toStdString()}}));
        const QIcon icon = m_menu->actions().value(0)->icon();
        if (!size.isValid()) {
            QVERIFY(icon.isNull());
            return;
        }
        QCOMPARE(icon.availableSizes(), QList<QSize>{size});
        QImage plain(size, QImage::Format_ARGB32);
        plain.fill(Qt::red);
        if (overlay < 0) {
            QCOMPARE(ImageOf(icon), plain);
            return;
        }
        const QPoint corner(size.width() - 13, size.height() - 13);
        const QImage checked = WithBox(plain, Qt::Checked, corner.x(), corner.y());
        const QImage unchecked = WithBox(plain, Qt::Unchecked, corner.x(), corner.y());
        QVERIFY(checked != unchecked && checked != plain);
        QCOMPARE(ImageOf(icon), overlay == Qt::Checked ? checked : unchecked);
    }

    void largeIconsAddAScaledCopy_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("large");
        QTest::addColumn<QList<QSize>>("sizes");

        QTest::newRow("small icons: the file's size only") << QSize(16, 16) << false << QList<QSize>{{16, 16}};
        QTest::newRow("16 x 16 gains 40 x 40") << QSize(16, 16) << true << QList<QSize>{{16, 16}, {40, 40}};
        QTest::newRow("80 x 20 keeps its aspect: 40 x 10") << QSize(80, 20) << true << QList<QSize>{{80, 20}, {40, 10}};
        QTest::newRow("40 x 40 stays one picture") << QSize(40, 40) << true << QList<QSize>{{40, 40}};
    }

    void largeIconsAddAScaledCopy()
    {
        QFETCH(QSize, size);
        QFETCH(bool, large);
        QFETCH(QList<QSize>, sizes);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string path = WriteImage(QDir(dir.path()), QStringLiteral("tool.png"), size).toStdString();
        MenuDescription description =
            Describe({{5, "A", "", path}, {MENU_ID_SUBMENU, "More", "", path}, {6, "B"}, {MENU_ID_SUBMENU_END, ""}});
        description.largeIcons = large;
        Build(description);
        QCOMPARE(m_menu->actions().size(), 2);
        for (const QAction *action : m_menu->actions())
            QCOMPARE(action->icon().availableSizes(QIcon::Normal, QIcon::Off), sizes);
    }

    // 100,000 entries naming one file or one check box each held a picture of their own (500 MB for check
    // boxes), and the file was read again for every entry.
    void entriesNamingOnePictureShareIt()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string path = WriteImage(QDir(dir.path()), QStringLiteral("tool.png"), QSize(16, 16)).toStdString();
        MenuDescription description = Describe({{5, "A", "", path},
                                                {6, "B", "", "ITEM_CHECKED"},
                                                {MENU_ID_SUBMENU, "More", "", path},
                                                {7, "C", "", path},
                                                {8, "D", "", "ITEM_CHECKED"},
                                                {9, "E", "", "ITEM_UNCHECKED"},
                                                {MENU_ID_SUBMENU_END, ""}});
        description.largeIcons = true;
        Build(description);
        const QList<QAction *> top = m_menu->actions();
        const QList<QAction *> sub = top.at(2)->menu()->actions();
        const qint64 file = top.at(0)->icon().cacheKey();
        QCOMPARE(top.at(2)->icon().cacheKey(), file);
        QCOMPARE(sub.at(0)->icon().cacheKey(), file);
        QCOMPARE(sub.at(1)->icon().cacheKey(), top.at(1)->icon().cacheKey());
        QVERIFY(sub.at(2)->icon().cacheKey() != top.at(1)->icon().cacheKey());
        // Shared, the pictures are still what each entry asks for.
        QCOMPARE(sub.at(0)->icon().availableSizes(), (QList<QSize>{{16, 16}, {40, 40}}));
        QCOMPARE(ImageOf(sub.at(1)->icon()), Plain(CheckBoxPixmap(Qt::Checked)));
        QCOMPARE(ImageOf(sub.at(2)->icon()), Plain(CheckBoxPixmap(Qt::Unchecked)));
    }

    void missingIconFileIsReadAgainByTheNextBuild_data()
    {
        QTest::addColumn<bool>("large");

        QTest::newRow("small icons") << false;
        // Scaling the missing picture printed a Qt warning for every entry.
        QTest::newRow("large icons, quietly") << true;
    }

    void missingIconFileIsReadAgainByTheNextBuild()
    {
        QFETCH(bool, large);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("later.png"));
        MenuDescription description = Describe({{5, "A", "", path.toStdString()},
                                                {MENU_ID_SUBMENU, "More", "", path.toStdString()},
                                                {6, "B", "", path.toStdString()},
                                                {MENU_ID_SUBMENU_END, ""}});
        description.largeIcons = large;
        Build(description);
        QVERIFY(m_menu->actions().at(0)->icon().isNull());
        QVERIFY(m_menu->actions().at(1)->icon().isNull());
        QCOMPARE(TrelvoTest::TakeWarnings(), QList<QByteArray>());

        // The host writes the file before its next menu.
        WriteImage(QDir(dir.path()), QStringLiteral("later.png"), QSize(16, 16));
        m_menu.reset(new CTrelvoWidget_Menu);
        Build(description);
        const QList<QSize> sizes = large ? QList<QSize>{{16, 16}, {40, 40}} : QList<QSize>{{16, 16}};
        QCOMPARE(m_menu->actions().at(0)->icon().availableSizes(), sizes);
        QCOMPARE(m_menu->actions().at(1)->menu()->actions().at(0)->icon().availableSizes(), sizes);
    }

    void iconKeysShownWhenSwitchedOn()
    {
        g_showMenuIconKeys = true;
        Build(Describe({{5, "A", "", "ITEM_CHECKED_THICK"},
                        {0, ""},
                        {6, "B"},
                        {MENU_ID_SUBMENU, "More", "", "none.png"},
                        {7, "C", "tip C"},
                        {MENU_ID_SUBMENU_END, ""}}));
        QCOMPARE(Layout(m_menu.data()), QString("A [ITEM_CHECKED_THICK]=5[x] | - | B []=6 | More [none.png]>(C []=7)"));
        // The status tip is the entry's own text.
        QCOMPARE(m_menu->actions().at(2)->statusTip(), QString("B"));
    }
};

QTEST_MAIN(TestMenuBuilder)
#include "tst_menubuilder.moc"
