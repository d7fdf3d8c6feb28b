// SPDX-License-Identifier: BSD-3-Clause
// The picking lists driven as the user drives them: presses on items, keys to the list, Tab from a
// neighbour, the context menu opened by a right click and answered in its popup.
#include "CompositeParts.h"
#include "TrelvoMenuDriver.h"
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_ListPicking.h"
#include "TrelvoWidget_ListPickingProfile.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>

namespace {

using TrelvoTest::Part;

const QColor kCurrentColor(0xEF, 0xE4, 0xB0);

// The host's deletion is a plain function: it counts its calls and runs what a test gives it besides.
int s_deleteCalls = 0;
std::function<void()> s_alsoOnDelete;

void HostDelete()
{
    ++s_deleteCalls;
    if (s_alsoOnDelete)
        s_alsoOnDelete();
}

// A form as a host lays one out: a field before the list, the list inside a frame (its parent), and a side
// widget on the list. The form is the window; the frame may die without it.
struct PickingForm
{
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    QPointer<QFrame> frame = new QFrame(&window);
    QPointer<CTrelvoWidget_ListPicking> list = new CTrelvoWidget_ListPicking(frame);

    explicit PickingForm(int rows = 3)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(frame);
        (new QVBoxLayout(frame))->addWidget(list);
        for (int row = 0; row < rows; ++row)
            list->addItem(QStringLiteral("Profile %1").arg(row + 1));
    }

    bool Show()
    {
        window.resize(240, 260);
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    QPoint ItemCentre(int row) const { return list->visualItemRect(list->item(row)).center(); }
    // In the window's coordinates, for events that go the whole way through the window as the user's do.
    QPoint InWindow(QPoint viewportPoint) const { return list->viewport()->mapTo(&window, viewportPoint); }
    QPoint BelowTheItems() const { return QPoint(10, list->viewport()->height() - 4); }
};

QList<QListWidgetItem *> Items(const QSignalSpy &spy)
{
    QList<QListWidgetItem *> items;
    for (const QList<QVariant> &call : spy)
        items.append(call.at(0).value<QListWidgetItem *>());
    return items;
}

QColor BackgroundColor(CTrelvoWidget_ListPicking *list)
{
    const QImage image = list->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint corner = list->viewport()->geometry().bottomRight() - QPoint(3, 3);
    return image.pixelColor(corner);
}

// Right-clicks the window at `at` as the user does, and runs `inMenu` with the menu that opens (if one
// does) inside its event loop. Returns whether a menu opened.
bool RightClick(QWindow *window, QPoint at, const std::function<void(QMenu *)> &inMenu)
{
    const bool opened = TrelvoTest::WithMenu(
        [&] {
            QTest::mousePress(window, Qt::RightButton, {}, at);
        },
        inMenu);
    if (window)
        QTest::mouseRelease(window, Qt::RightButton, {}, at);
    return opened;
}

enum class Route {
    DeleteKey,
    ContextMenu,
    KeyboardMenu, // Shift+F10
};

// The keyboard's ways to ask for the context menu: Shift+F10, and the Menu key, for which the platform
// sends the window a context menu request that Qt hands to the focus widget (the offscreen platform
// has no Menu key of its own: the request is sent as the platform would).
enum class MenuKey {
    ShiftF10,
    Menu,
};

void PressMenuKey(QWindow *window, MenuKey key)
{
    if (key == MenuKey::ShiftF10) {
        QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
        return;
    }
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint(), Qt::NoModifier);
    QApplication::sendEvent(window, &request);
}

// Opens the context menu with `key` and runs `inMenu` inside it; returns whether a menu opened.
bool OpenByKey(QWindow *window, MenuKey key, const std::function<void(QMenu *)> &inMenu)
{
    return TrelvoTest::WithMenu(
        [&] {
            PressMenuKey(window, key);
        },
        inMenu);
}

// The rows painted with the focus frame, as the style is asked to draw them.
class FocusFrameWatch : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    mutable QList<int> framed;
    mutable int paints = 0;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ++paints;
        if (option.state & QStyle::State_HasFocus)
            framed.append(index.row());
        QStyledItemDelegate::paint(painter, option, index);
    }
};

} // namespace

Q_DECLARE_METATYPE(Route)
Q_DECLARE_METATYPE(MenuKey)
Q_DECLARE_METATYPE(QListWidgetItem *)

// ------------------------------------------------------------------------------------------------------------

class TestListPicking : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }

    void init()
    {
        QLocale::setDefault(QLocale::c());
        s_deleteCalls = 0;
        s_alsoOnDelete = nullptr;
    }

    void cleanup()
    {
        s_alsoOnDelete = nullptr;
        TrelvoTest::CheckNothingLeftBehind();
    }

    void freshList()
    {
        CTrelvoWidget_ListPicking list;
        QCOMPARE(list.m_pickFlags, 0u);
        QVERIFY(!list.IsCurrent());
        QVERIFY(!list.m_deleteCallback);
        QVERIFY(list.m_deleteText.isEmpty());
        QVERIFY(list.m_deleteIcon.isNull());
        QCOMPARE(list.m_baseColor, list.viewport()->palette().color(QPalette::Base));
        QVERIFY(!list.m_sideWidget);
        QVERIFY(list.viewport()->hasMouseTracking());
        QCOMPARE(list.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(PICK_CURRENT, 1u);
    }

    // A press reports the item that was current before it; the click the view reports on release follows.
    void pressReportsTheItemCurrentBeforeIt_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<QList<int>>("onPress");
        QTest::newRow("another row current") << false << 0 << QList<int>{0};
        QTest::newRow("the pressed row current") << false << 2 << QList<int>{2};
        QTest::newRow("no item current") << false << -1 << QList<int>{-1};
        QTest::newRow("current list") << true << 0 << QList<int>{};
    }

    void pressReportsTheItemCurrentBeforeIt()
    {
        QFETCH(bool, current);
        QFETCH(int, currentRow);
        QFETCH(QList<int>, onPress);
        PickingForm form;
        QVERIFY(form.Show());
        form.list->SetCurrent(current);
        form.list->setCurrentRow(currentRow);
        QSignalSpy clicked(form.list.data(), &QListWidget::itemClicked);

        QTest::mousePress(form.list->viewport(), Qt::LeftButton, {}, form.ItemCentre(2));
        QList<QListWidgetItem *> expected;
        for (int row : onPress)
            expected.append(form.list->item(row));
        QCOMPARE(Items(clicked), expected);

        QTest::mouseRelease(form.list->viewport(), Qt::LeftButton, {}, form.ItemCentre(2));
        expected.append(form.list->item(2));
        QCOMPARE(Items(clicked), expected);
        QCOMPARE(form.list->currentRow(), 2);
    }

    // Up and Down report the item they move to, before it becomes current; nothing beyond the ends.
    void arrowKeysReportTheNextItem_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QList<int>>("reported");
        QTest::addColumn<int>("endRow");

        QTestEventList down;
        down.addKeyClick(Qt::Key_Down);
        QTestEventList up;
        up.addKeyClick(Qt::Key_Up);
        QTestEventList twoDowns = down;
        twoDowns.addKeyClick(Qt::Key_Down);
        QTest::newRow("down in the middle") << false << 1 << down << QList<int>{2} << 2;
        QTest::newRow("up in the middle") << false << 1 << up << QList<int>{0} << 0;
        QTest::newRow("down on the last row") << false << 2 << down << QList<int>{} << 2;
        QTest::newRow("up on the first row") << false << 0 << up << QList<int>{} << 0;
        QTest::newRow("down to the end and beyond") << false << 1 << twoDowns << QList<int>{2} << 2;
        QTest::newRow("down with no item current") << false << -1 << down << QList<int>{0} << 0;
        QTest::newRow("up with no item current") << false << -1 << up << QList<int>{} << 0;
        // Only presses and focus are silent in the current list: its arrow moves are still picks.
        QTest::newRow("down in the current list") << true << 0 << down << QList<int>{1} << 1;
    }

    void arrowKeysReportTheNextItem()
    {
        QFETCH(bool, current);
        QFETCH(int, startRow);
        QFETCH(QTestEventList, keys);
        QFETCH(QList<int>, reported);
        QFETCH(int, endRow);
        PickingForm form;
        QVERIFY(form.Show());
        form.list->SetCurrent(current);
        form.list->setCurrentRow(startRow);
        form.list->setFocus();
        QTRY_VERIFY(form.list->hasFocus());

        QList<int> rows;
        QList<int> currentAtReport;
        connect(form.list.data(), &QListWidget::itemClicked, this, [&](QListWidgetItem *item) {
            rows.append(form.list->row(item));
            currentAtReport.append(form.list->currentRow());
        });
        keys.simulate(form.list);
        QCOMPARE(rows, reported);
        // Reported while the row before the move was still current.
        QCOMPARE(currentAtReport, QList<int>(reported.size(), startRow));
        QCOMPARE(form.list->currentRow(), endRow);
    }

    // Focus that comes by Tab or Backtab reports the current item, possibly none; other focus does not.
    // Without a current item the first one becomes current only after the report, the selection unchanged.
    void keyboardFocusReportsTheCurrentItem_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<bool>("reports");
        QTest::addColumn<int>("endRow");

        QTestEventList tab;
        tab.addKeyClick(Qt::Key_Tab);
        // The field before is first in the chain: Backtab from it wraps round to the list.
        QTestEventList backtab;
        backtab.addKeyClick(Qt::Key_Backtab);
        QTest::newRow("tab") << false << 1 << tab << true << 1;
        QTest::newRow("backtab") << false << 1 << backtab << true << 1;
        QTest::newRow("tab, no item current") << false << -1 << tab << true << 0;
        QTest::newRow("backtab, no item current") << false << -1 << backtab << true << 0;
        QTest::newRow("tab into the current list") << true << 1 << tab << false << 1;
        QTest::newRow("backtab into the current list") << true << 1 << backtab << false << 1;
        QTest::newRow("tab into the current list, no item current") << true << -1 << tab << false << 0;
    }

    void keyboardFocusReportsTheCurrentItem()
    {
        QFETCH(bool, current);
        QFETCH(int, currentRow);
        QFETCH(QTestEventList, keys);
        QFETCH(bool, reports);
        QFETCH(int, endRow);
        PickingForm form;
        QVERIFY(form.Show());
        form.list->SetCurrent(current);
        form.list->setCurrentRow(currentRow, QItemSelectionModel::NoUpdate);
        form.list->item(2)->setSelected(true);
        form.before->setFocus();
        QTRY_VERIFY(form.before->hasFocus());
        QSignalSpy clicked(form.list.data(), &QListWidget::itemClicked);
        QSignalSpy selectionChanged(form.list.data(), &QListWidget::itemSelectionChanged);
        QList<int> currentAtReport;
        connect(form.list.data(), &QListWidget::itemClicked, this, [&] {
            currentAtReport.append(form.list->currentRow());
        });

        keys.simulate(form.before);
        QTRY_VERIFY(form.list->hasFocus());
        QList<QListWidgetItem *> expected;
        if (reports)
            expected.append(form.list->item(currentRow));
        QCOMPARE(Items(clicked), expected);
        // The report names the item current on arrival, none included: the first item is made current after.
        QCOMPARE(currentAtReport, QList<int>(expected.size(), currentRow));
        QCOMPARE(form.list->currentRow(), endRow);
        QCOMPARE(form.list->selectedItems(), QList<QListWidgetItem *>{form.list->item(2)});
        QCOMPARE(selectionChanged.size(), 0);
    }

    void otherFocusReportsNothing()
    {
        PickingForm form;
        QVERIFY(form.Show());
        form.list->setCurrentRow(0);
        form.before->setFocus();
        QTRY_VERIFY(form.before->hasFocus());
        QSignalSpy clicked(form.list.data(), &QListWidget::itemClicked);

        form.list->setFocus(Qt::OtherFocusReason);
        QVERIFY(form.list->hasFocus());
        QVERIFY(clicked.isEmpty());

        // A click that gives the focus reports only the press and the view's click.
        form.before->setFocus();
        QTest::mouseClick(form.list->viewport(), Qt::LeftButton, {}, form.ItemCentre(1));
        QVERIFY(form.list->hasFocus());
        QCOMPARE(Items(clicked), (QList<QListWidgetItem *>{form.list->item(0), form.list->item(1)}));
    }

    // Only the keyboard's arrival makes the first item current: a click makes its own item current, or none
    // below the items, and focus given by the program changes nothing.
    void otherFocusMakesNoItemCurrent()
    {
        PickingForm form;
        QVERIFY(form.Show());
        form.before->setFocus();
        QTRY_VERIFY(form.before->hasFocus());
        QSignalSpy clicked(form.list.data(), &QListWidget::itemClicked);

        form.list->setFocus(Qt::OtherFocusReason);
        QVERIFY(form.list->hasFocus());
        QCOMPARE(form.list->currentRow(), -1);

        form.before->setFocus();
        QTest::mouseClick(form.list->viewport(), Qt::LeftButton, {}, form.BelowTheItems());
        QVERIFY(form.list->hasFocus());
        QCOMPARE(form.list->currentRow(), -1);
        QCOMPARE(Items(clicked), QList<QListWidgetItem *>{nullptr});
    }

    // A buddy label's mnemonic is the keyboard too; it reports nothing, as before.
    void mnemonicMakesTheFirstItemCurrent()
    {
        PickingForm form;
        auto *label = new QLabel(QStringLiteral("&Profiles"), &form.window);
        label->setBuddy(form.list);
        form.window.layout()->addWidget(label);
        QVERIFY(form.Show());
        form.before->setFocus();
        QTRY_VERIFY(form.before->hasFocus());
        QSignalSpy clicked(form.list.data(), &QListWidget::itemClicked);

        QTest::keyClick(form.window.windowHandle(), Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(form.list->hasFocus());
        QCOMPARE(form.list->currentRow(), 0);
        QVERIFY(form.list->selectedItems().isEmpty());
        QVERIFY(clicked.isEmpty());
    }

    // The first item the keyboard can be on: not one the host has hidden or disabled.
    void tabSkipsItemsTheKeyboardCannotBeOn_data()
    {
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<QList<int>>("disabled");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("endRow");
        QTest::newRow("first hidden") << QList<int>{0} << QList<int>{} << 3 << 1;
        QTest::newRow("first disabled") << QList<int>{} << QList<int>{0} << 3 << 1;
        QTest::newRow("first hidden, second disabled") << QList<int>{0} << QList<int>{1} << 3 << 2;
        QTest::newRow("all disabled") << QList<int>{} << QList<int>{0, 1, 2} << 3 << -1;
        QTest::newRow("no items") << QList<int>{} << QList<int>{} << 0 << -1;
    }

    void tabSkipsItemsTheKeyboardCannotBeOn()
    {
        QFETCH(QList<int>, hidden);
        QFETCH(QList<int>, disabled);
        QFETCH(int, rows);
        QFETCH(int, endRow);
        PickingForm form(rows);
        for (int row : hidden)
            form.list->setRowHidden(row, true);
        for (int row : disabled)
            form.list->item(row)->setFlags(form.list->item(row)->flags() & ~Qt::ItemIsEnabled);
        QVERIFY(form.Show());
        form.before->setFocus();
        QTRY_VERIFY(form.before->hasFocus());

        QTest::keyClick(form.window.windowHandle(), Qt::Key_Tab);
        QTRY_VERIFY(form.list->hasFocus());
        QCOMPARE(form.list->currentRow(), endRow);
    }

    // The item made current on arrival shows the focus frame, which leaves with the focus.
    void focusFrameComesAndGoesWithTheKeyboard()
    {
        PickingForm form;
        auto *watch = new FocusFrameWatch(form.list);
        form.list->setItemDelegate(watch);
        QVERIFY(form.Show());
        form.before->setFocus();
        QTRY_VERIFY(form.before->hasFocus());
        QTRY_VERIFY(watch->paints > 0);
        QVERIFY(watch->framed.isEmpty());

        QTest::keyClick(form.window.windowHandle(), Qt::Key_Tab);
        QTRY_VERIFY(watch->framed.contains(0));
        QCOMPARE(watch->framed.count(0), watch->framed.size()); // on no other row

        watch->framed.clear();
        watch->paints = 0;
        QTest::keyClick(form.window.windowHandle(), Qt::Key_Tab);
        QTRY_VERIFY(form.before->hasFocus());
        QTRY_VERIFY(watch->paints > 0);
        QVERIFY(watch->framed.isEmpty());
    }

    // The keyboard's menu is the right click's: on the current item, or in the middle without one in
    // sight, and its entry runs the host's deletion.
    void keyboardOpensTheContextMenu_data()
    {
        QTest::addColumn<MenuKey>("key");
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<bool>("choose");
        for (MenuKey key : {MenuKey::ShiftF10, MenuKey::Menu}) {
            const char *name = key == MenuKey::ShiftF10 ? "Shift+F10" : "Menu key";
            QTest::addRow("%s, entry chosen", name) << key << 1 << true;
            QTest::addRow("%s, menu dismissed", name) << key << 1 << false;
            QTest::addRow("%s, no current item", name) << key << -1 << true;
        }
    }

    void keyboardOpensTheContextMenu()
    {
        QFETCH(MenuKey, key);
        QFETCH(int, currentRow);
        QFETCH(bool, choose);
        PickingForm form;
        form.list->SetDeleteCallback(&HostDelete);
        QVERIFY(form.Show());
        form.list->setCurrentRow(currentRow, QItemSelectionModel::NoUpdate);
        form.list->item(2)->setSelected(true);
        form.list->setFocus();
        QTRY_VERIFY(form.list->hasFocus());
        const QWidget *viewport = form.list->viewport();
        const QRect near = currentRow >= 0
            ? QRect(viewport->mapToGlobal(form.list->visualItemRect(form.list->item(currentRow)).topLeft()),
                    form.list->visualItemRect(form.list->item(currentRow)).size())
            : QRect(viewport->mapToGlobal(viewport->rect().center()) - QPoint(8, 8), QSize(17, 17));

        QStringList entries;
        QPoint at;
        const bool opened = OpenByKey(form.window.windowHandle(), key, [&](QMenu *menu) {
            entries = TrelvoTest::EntryTexts(menu);
            at = menu->pos();
            if (choose)
                TrelvoTest::ClickEntry(menu, menu->actions().value(0));
            else
                QTest::keyClick(menu, Qt::Key_Escape);
        });
        QVERIFY(opened);
        QCOMPARE(entries, QStringList{QStringLiteral("Delete")});
        QVERIFY2(near.contains(at), qPrintable(QStringLiteral("menu at %1, %2").arg(at.x()).arg(at.y())));
        QCOMPARE(s_deleteCalls, choose ? 1 : 0);
    }

    // Where the list offers no menu, the request goes on to its parents, as the Menu key's does.
    void keyboardMenuRequestGoesOnWithoutAMenu_data()
    {
        QTest::addColumn<MenuKey>("key");
        QTest::addColumn<bool>("callback");
        QTest::newRow("Shift+F10, no callback") << MenuKey::ShiftF10 << false;
        QTest::newRow("Shift+F10, nothing selected") << MenuKey::ShiftF10 << true;
        QTest::newRow("Menu key, no callback") << MenuKey::Menu << false;
        QTest::newRow("Menu key, nothing selected") << MenuKey::Menu << true;
    }

    void keyboardMenuRequestGoesOnWithoutAMenu()
    {
        QFETCH(MenuKey, key);
        QFETCH(bool, callback);
        PickingForm form;
        if (callback)
            form.list->SetDeleteCallback(&HostDelete);
        form.frame->setContextMenuPolicy(Qt::CustomContextMenu);
        QVERIFY(form.Show());
        if (!callback)
            form.list->setCurrentRow(1);
        form.list->setFocus();
        QTRY_VERIFY(form.list->hasFocus());
        QSignalSpy requested(form.frame.data(), &QWidget::customContextMenuRequested);

        QVERIFY(!OpenByKey(form.window.windowHandle(), key, {}));
        QCOMPARE(requested.size(), 1);
        QCOMPARE(s_deleteCalls, 0);
    }

    void currentListIsPaleYellow()
    {
        PickingForm form;
        QVERIFY(form.Show());
        const QColor base = form.list->m_baseColor;
        QVERIFY(base != kCurrentColor);
        QCOMPARE(BackgroundColor(form.list), base);

        // Set directly, as the host may: the very next paint shows it.
        form.list->m_pickFlags = PICK_CURRENT;
        QCOMPARE(BackgroundColor(form.list), kCurrentColor);
        QCOMPARE(form.list->viewport()->palette().color(QPalette::Base), kCurrentColor);

        form.list->SetCurrent(false);
        QCOMPARE(BackgroundColor(form.list), base);
        // Bits other than PICK_CURRENT mean nothing.
        form.list->SetPickFlags(2);
        QVERIFY(!form.list->IsCurrent());
        QCOMPARE(BackgroundColor(form.list), base);
    }

    void deleteKeyRunsTheCallback_data()
    {
        QTest::addColumn<bool>("callback");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<int>("calls");
        QTest::newRow("with a selection") << true << true << 1;
        QTest::newRow("without a selection") << true << false << 1;
        QTest::newRow("without a callback") << false << true << 0;
    }

    void deleteKeyRunsTheCallback()
    {
        QFETCH(bool, callback);
        QFETCH(bool, selection);
        QFETCH(int, calls);
        PickingForm form;
        QVERIFY(form.Show());
        if (callback)
            form.list->SetDeleteCallback(&HostDelete);
        form.list->setCurrentRow(1, selection ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Clear);
        form.list->setFocus();
        QTRY_VERIFY(form.list->hasFocus());

        QTest::keyClick(form.list->window()->windowHandle(), Qt::Key_Delete);
        QCOMPARE(s_deleteCalls, calls);
        QCOMPARE(form.list->count(), 3); // the host deletes, the list does not
    }

    // The right click selects what it hits; the menu shows only with a callback and a selection.
    void contextMenuOffersTheDeletion_data()
    {
        QTest::addColumn<bool>("callback");
        QTest::addColumn<bool>("onItem");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("calls");
        QTest::newRow("entry chosen") << true << true << true << true << 1;
        QTest::newRow("menu dismissed") << true << true << false << true << 0;
        QTest::newRow("nothing selected") << true << false << true << false << 0;
        QTest::newRow("no callback") << false << true << true << false << 0;
    }

    void contextMenuOffersTheDeletion()
    {
        QFETCH(bool, callback);
        QFETCH(bool, onItem);
        QFETCH(bool, choose);
        QFETCH(bool, opens);
        QFETCH(int, calls);
        PickingForm form;
        QVERIFY(form.Show());
        if (callback)
            form.list->SetDeleteCallback(&HostDelete);
        const QPoint at = onItem ? form.ItemCentre(1) : form.BelowTheItems();

        QStringList entries;
        const bool opened = RightClick(form.window.windowHandle(), form.InWindow(at), [&](QMenu *menu) {
            for (QAction *entry : menu->actions())
                entries.append(entry->text());
            QCOMPARE(s_deleteCalls, 0);
            if (choose)
                TrelvoTest::ClickEntry(menu, menu->actions().value(0));
            else
                QTest::keyClick(menu, Qt::Key_Escape);
        });
        QCOMPARE(opened, opens);
        if (opens)
            QCOMPARE(entries, QStringList{QStringLiteral("Delete")});
        QCOMPARE(s_deleteCalls, calls);
        QCOMPARE(form.list->count(), 3);
    }

    void contextMenuEntryTextAndIcon_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("default") << QString() << QStringLiteral("Delete");
        QTest::newRow("host's text") << QStringLiteral("Remove profile") << QStringLiteral("Remove profile");
    }

    void contextMenuEntryTextAndIcon()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        PickingForm form;
        QVERIFY(form.Show());
        QPixmap image(16, 16);
        image.fill(Qt::red);
        const QIcon icon(image);
        form.list->m_deleteCallback = &HostDelete;
        form.list->m_deleteText = text;
        form.list->m_deleteIcon = icon;
        form.list->setCurrentRow(0);

        QString entryText;
        qint64 entryIcon = 0;
        QVERIFY(RightClick(form.window.windowHandle(), form.InWindow(form.ItemCentre(0)), [&](QMenu *menu) {
            QCOMPARE(menu->actions().size(), 1);
            entryText = menu->actions().at(0)->text();
            entryIcon = menu->actions().at(0)->icon().cacheKey();
            TrelvoTest::ClickEntry(menu, menu->actions().value(0));
        }));
        QCOMPARE(entryText, shown);
        QCOMPARE(entryIcon, icon.cacheKey());
        QCOMPARE(s_deleteCalls, 1);
    }

    // The viewport's resize events reach the same handler with the width inside the list's frame: taken
    // from the event, a list 200 wide put the side widget at 182.
    void sideWidgetFollowsTheRightEdge()
    {
        CTrelvoWidget_ListPicking list;
        auto *side = new QToolButton(&list);
        side->move(0, 5);
        list.SetSideWidget(side);
        list.resize(200, 120);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(side->geometry(), QRect(184, 5, side->width(), list.viewport()->height()));

        list.resize(300, 80);
        QCOMPARE(side->pos(), QPoint(284, 5));
        QCOMPARE(side->height(), list.viewport()->height());
    }

    // The list held a plain pointer to the side widget, which it does not own: resizing the list after
    // the side widget was destroyed wrote to freed memory.
    void sideWidgetDestroyedFirstIsForgotten()
    {
        CTrelvoWidget_ListPicking list;
        QWidget outside;
        auto *side = new QWidget(&outside);
        list.m_sideWidget = side;
        list.show();
        delete side;
        QVERIFY(!list.m_sideWidget);
        list.resize(200, 120);
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.resize(260, 100);
        QCOMPARE(list.width(), 260);
    }

    // What the host's deletion may destroy while the list is inside its key or menu handler: the list
    // went on touching itself, its items or its side widget afterwards.
    void deletionThatDestroysWhatTheListHolds_data()
    {
        QTest::addColumn<Route>("route");
        QTest::addColumn<QString>("destroys");
        for (Route route : {Route::DeleteKey, Route::ContextMenu, Route::KeyboardMenu}) {
            const char *by = route == Route::DeleteKey ? "Delete key"
                : route == Route::ContextMenu          ? "context menu"
                                                       : "Shift+F10 menu";
            for (const char *what : {"items", "side widget", "list", "parent"})
                QTest::addRow("%s, %s", by, what) << route << QString::fromLatin1(what);
        }
    }

    void deletionThatDestroysWhatTheListHolds()
    {
        QFETCH(Route, route);
        QFETCH(QString, destroys);
        PickingForm form;
        QPointer<QWidget> side = new QWidget(form.list);
        form.list->SetSideWidget(side);
        form.list->SetDeleteCallback(&HostDelete);
        QVERIFY(form.Show());
        form.list->setCurrentRow(1);
        form.list->setFocus();
        QTRY_VERIFY(form.list->hasFocus());
        s_alsoOnDelete = [&] {
            if (destroys == QLatin1String("items"))
                form.list->clear();
            else if (destroys == QLatin1String("side widget"))
                delete side.data();
            else if (destroys == QLatin1String("list"))
                delete form.list.data();
            else
                delete form.frame.data();
        };
        if (route == Route::DeleteKey) {
            QTest::keyClick(form.window.windowHandle(), Qt::Key_Delete);
        } else if (route == Route::KeyboardMenu) {
            QVERIFY(OpenByKey(form.window.windowHandle(), MenuKey::ShiftF10, [](QMenu *menu) {
                TrelvoTest::ClickEntry(menu, menu->actions().value(0));
            }));
        } else {
            QVERIFY(RightClick(form.window.windowHandle(), form.InWindow(form.ItemCentre(1)), [](QMenu *menu) {
                TrelvoTest::ClickEntry(menu, menu->actions().value(0));
            }));
        }
        QCOMPARE(s_deleteCalls, 1);
        s_alsoOnDelete = nullptr;

        // Whatever survived still works.
        if (form.list) {
            form.list->resize(form.list->width() + 10, form.list->height());
            QTest::keyClick(form.window.windowHandle(), Qt::Key_Down);
            QVERIFY(!form.list->grab().isNull());
        }
        QCOMPARE(form.list.isNull(), destroys == QLatin1String("list") || destroys == QLatin1String("parent"));
        QCOMPARE(side.isNull(), destroys != QLatin1String("items"));
        QVERIFY(form.window.isVisible());
    }

    // A receiver of itemClicked may clear or delete the list from inside the press, key or focus handler.
    void reportThatDestroysTheList_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("deleteList");
        for (const char *how : {"press", "down key", "tab"})
            QTest::addRow("%s, list cleared", how) << QString::fromLatin1(how) << false;
        // Not from the focus handler: Qt itself goes on with a widget deleted in its focus-in.
        for (const char *how : {"press", "down key"})
            QTest::addRow("%s, list deleted", how) << QString::fromLatin1(how) << true;
    }

    void reportThatDestroysTheList()
    {
        QFETCH(QString, how);
        QFETCH(bool, deleteList);
        PickingForm form;
        QVERIFY(form.Show());
        form.list->setCurrentRow(0);
        int reports = 0;
        connect(form.list.data(), &QListWidget::itemClicked, this, [&] {
            ++reports;
            if (deleteList)
                delete form.list.data();
            else
                form.list->clear();
        });
        QWindow *window = form.window.windowHandle();
        if (how == QLatin1String("press")) {
            QTest::mouseClick(window, Qt::LeftButton, {}, form.InWindow(form.ItemCentre(1)));
        } else if (how == QLatin1String("down key")) {
            form.list->setFocus();
            QTRY_VERIFY(form.list->hasFocus());
            QTest::keyClick(window, Qt::Key_Down);
        } else {
            form.before->setFocus();
            QTRY_VERIFY(form.before->hasFocus());
            QTest::keyClick(window, Qt::Key_Tab);
        }
        QCOMPARE(reports, 1);
        QCOMPARE(form.list.isNull(), deleteList);
        if (form.list)
            QCOMPARE(form.list->count(), 0);
    }

    void setters()
    {
        CTrelvoWidget_ListPicking list;
        list.SetCurrent(true);
        QCOMPARE(list.m_pickFlags, uint32_t(PICK_CURRENT));
        list.SetPickFlags(PICK_CURRENT | 4);
        list.SetCurrent(false);
        QCOMPARE(list.m_pickFlags, 4u);
        list.SetDeleteCallback(&HostDelete);
        QVERIFY(list.m_deleteCallback == &HostDelete);
        list.SetDeleteText(QStringLiteral("Remove"));
        QCOMPARE(list.m_deleteText, QStringLiteral("Remove"));
        QPixmap image(8, 8);
        image.fill(Qt::blue);
        const QIcon icon(image);
        list.SetDeleteIcon(icon);
        QCOMPARE(list.m_deleteIcon.cacheKey(), icon.cacheKey());
        list.resize(200, 100);
        auto *side = new QWidget(&list);
        list.SetSideWidget(side);
        QCOMPARE(static_cast<QWidget *>(list.m_sideWidget), side);
        QCOMPARE(side->x(), 184); // placed at once, not only at the next resize
        list.SetSideWidget(nullptr);
        QVERIFY(!list.m_sideWidget);
    }
};

// ------------------------------------------------------------------------------------------------------------

class TestListPickingProfile : public QObject
{
    Q_OBJECT
private:
    using Name = CTrelvoWidget_ListPickingProfile::PartName;
    QScopedPointer<CTrelvoWidget_ListPickingProfile> m_profile;

    CTrelvoWidget_ListPicking *List() { return Part<CTrelvoWidget_ListPicking>(m_profile.data(), Name::List); }
    QToolButton *DeleteButton() { return Part<QToolButton>(m_profile.data(), Name::Delete); }
    QToolButton *AddButton() { return Part<QToolButton>(m_profile.data(), Name::Add); }
    bool FocusTheList()
    {
        m_profile->activateWindow();
        if (!QTest::qWaitForWindowActive(m_profile.data()))
            return false;
        List()->setFocus();
        return QTest::qWaitFor([this] {
            return List()->hasFocus();
        });
    }
    void Click(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(List()->viewport(),
                          Qt::LeftButton,
                          modifiers,
                          List()->visualItemRect(List()->item(row)).center());
    }

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }

    void init()
    {
        QLocale::setDefault(QLocale::c());
        s_deleteCalls = 0;
        s_alsoOnDelete = nullptr;
        m_profile.reset(new CTrelvoWidget_ListPickingProfile);
        for (const char *text : {"Outer contour", "Pocket", "Island"})
            List()->addItem(QString::fromLatin1(text));
        m_profile->resize(220, 160);
        m_profile->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_profile.data()));
    }

    void cleanup()
    {
        m_profile.reset();
        TrelvoTest::CheckNothingLeftBehind();
    }

    // Forms and hosts saved before any rename find the parts by these very texts.
    void partNamesKeepTheirTexts()
    {
        QCOMPARE(QLatin1String(Name::List), QLatin1String("m_listProfile"));
        QCOMPARE(QLatin1String(Name::Add), QLatin1String("m_addProfile"));
        QCOMPARE(QLatin1String(Name::Delete), QLatin1String("m_deleteProfile"));
        QVERIFY(List());
        QVERIFY(Part<QToolButton>(m_profile.data(), Name::Add));
        QVERIFY(DeleteButton());
    }

    void freshComposite()
    {
        QCOMPARE(List()->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(m_profile->focusPolicy(), Qt::TabFocus);
        QCOMPARE(m_profile->focusProxy(), List());
        for (const char *name : {Name::Add, Name::Delete}) {
            auto *button = Part<QToolButton>(m_profile.data(), name);
            QCOMPARE(button->size(), QSize(20, 20));
            QCOMPARE(button->iconSize(), QSize(18, 18));
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
        QVERIFY(Part<QToolButton>(m_profile.data(), Name::Add)->isEnabled());
        QVERIFY(!DeleteButton()->isEnabled());
        QVERIFY(m_profile->add_visible());
        QVERIFY(m_profile->delete_visible());
        QVERIFY(m_profile->add_icon().isNull());
        QVERIFY(m_profile->delete_icon().isNull());
    }

    // The list fills the left from the top to the bottom; add above delete on the right, both at the top.
    void partsAreLaidOutBesideTheList()
    {
        const QRect list = List()->geometry();
        const QRect add = Part<QWidget>(m_profile.data(), Name::Add)->geometry();
        const QRect remove = DeleteButton()->geometry();
        QCOMPARE(list.topLeft(), QPoint(0, 0));
        QCOMPARE(list.height(), m_profile->height());
        QCOMPARE(add.left(), list.right() + 2); // spacing 1
        QCOMPARE(add.right(), m_profile->width() - 1);
        QCOMPARE(add.top(), 0);
        QCOMPARE(remove.left(), add.left());
        QCOMPARE(remove.top(), add.bottom() + 2);
    }

    void deleteButtonFollowsTheSelection()
    {
        Click(1);
        QVERIFY(DeleteButton()->isEnabled());
        Click(2, Qt::ControlModifier);
        QCOMPARE(List()->selectedItems().size(), 2);
        QVERIFY(DeleteButton()->isEnabled());
        Click(1, Qt::ControlModifier);
        Click(2, Qt::ControlModifier);
        QVERIFY(List()->selectedItems().isEmpty());
        QVERIFY(!DeleteButton()->isEnabled());

        // The host deletes the selected item: nothing is selected any more.
        Click(0);
        QVERIFY(DeleteButton()->isEnabled());
        delete List()->item(0);
        QVERIFY(!DeleteButton()->isEnabled());
        Click(0);
        QVERIFY(DeleteButton()->isEnabled());
        List()->clear();
        QVERIFY(!DeleteButton()->isEnabled());
    }

    void deleteButtonMissing()
    {
        delete DeleteButton();
        Click(1);
        QVERIFY(List()->item(1)->isSelected());
        QVERIFY(!m_profile->delete_visible());
        QVERIFY(m_profile->delete_icon().isNull());
    }

    void properties_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QByteArray>("part");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("withoutPart");
        QPixmap image(18, 18);
        image.fill(Qt::green);
        const QVariant icon = QVariant::fromValue(QIcon(image));
        const QVariant noIcon = QVariant::fromValue(QIcon());
        QTest::newRow("add_visible") << QByteArray("add_visible") << QByteArray(Name::Add) << QVariant(false)
                                     << QVariant(false);
        QTest::newRow("add_icon") << QByteArray("add_icon") << QByteArray(Name::Add) << icon << noIcon;
        QTest::newRow("delete_icon") << QByteArray("delete_icon") << QByteArray(Name::Delete) << icon << noIcon;
        QTest::newRow("delete_visible") << QByteArray("delete_visible") << QByteArray(Name::Delete) << QVariant(false)
                                        << QVariant(false);
    }

    void properties()
    {
        QFETCH(QByteArray, property);
        QFETCH(QByteArray, part);
        QFETCH(QVariant, value);
        QFETCH(QVariant, withoutPart);
        const QMetaObject *meta = m_profile->metaObject();
        const QMetaProperty described = meta->property(meta->indexOfProperty(property.constData()));
        QVERIFY(described.isReadable() && described.isWritable() && described.isDesignable() && described.isScriptable()
                && described.isStored());

        const auto same = [](const QVariant &a, const QVariant &b) {
            if (a.metaType().id() == QMetaType::QIcon)
                return a.value<QIcon>().cacheKey() == b.value<QIcon>().cacheKey();
            return a == b;
        };
        QVERIFY(m_profile->setProperty(property.constData(), value));
        QVERIFY(same(m_profile->property(property.constData()), value));
        if (value.metaType().id() == QMetaType::Bool)
            QVERIFY(Part<QWidget>(m_profile.data(), part.constData())->isHidden());

        delete Part<QWidget>(m_profile.data(), part.constData());
        QVERIFY(same(m_profile->property(property.constData()), withoutPart));
        QVERIFY(m_profile->setProperty(property.constData(), value)); // ignored
        QVERIFY(same(m_profile->property(property.constData()), withoutPart));
    }

    void propertyOrder()
    {
        const QMetaObject *meta = m_profile->metaObject();
        QStringList own;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            own.append(QString::fromLatin1(meta->property(i).name()));
        QCOMPARE(own, (QStringList{"add_visible", "add_icon", "delete_icon", "delete_visible"}));
    }

    void visibilityReadsFalseWhileHidden()
    {
        m_profile->hide();
        QVERIFY(!m_profile->add_visible());
        QVERIFY(!m_profile->delete_visible());
        m_profile->setAdd_visible(false);
        m_profile->show();
        QVERIFY(!m_profile->add_visible());
        QVERIFY(m_profile->delete_visible());
        m_profile->setAdd_visible(true);
        QVERIFY(m_profile->add_visible());
    }

    // Insert and Delete in the list are clicks on the buttons, which the host has connected; only on a
    // button the user could click, and Delete stays the list's own where it has a delete callback.
    void keysClickTheButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("callback");
        QTest::addColumn<int>("addClicks");
        QTest::addColumn<int>("deleteClicks");
        QTest::addColumn<int>("callbackCalls");
        const Qt::KeyboardModifiers none;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << none << "shown" << false << 1 << 0 << 0;
        QTest::newRow("Insert, keypad") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "shown"
                                        << false << 1 << 0 << 0;
        QTest::newRow("Insert, add hidden") << int(Qt::Key_Insert) << none << "hidden" << false << 0 << 0 << 0;
        QTest::newRow("Insert, add disabled") << int(Qt::Key_Insert) << none << "disabled" << false << 0 << 0 << 0;
        QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "shown"
                                      << false << 0 << 0 << 0;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "shown" << false << 0 << 1 << 0;
        QTest::newRow("Delete, delete hidden") << int(Qt::Key_Delete) << none << "hidden" << false << 0 << 0 << 0;
        // The composite disables it while nothing is selected.
        QTest::newRow("Delete, nothing selected") << int(Qt::Key_Delete) << none << "disabled" << false << 0 << 0 << 0;
        QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::ControlModifier) << "shown"
                                     << false << 0 << 0 << 0;
        // The host would otherwise delete twice: once in its callback, once in its button's slot.
        QTest::newRow("Delete with a callback") << int(Qt::Key_Delete) << none << "shown" << true << 0 << 0 << 1;
        QTest::newRow("Insert with a callback") << int(Qt::Key_Insert) << none << "shown" << true << 1 << 0 << 0;
    }

    void keysClickTheButtons()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, button);
        QFETCH(bool, callback);
        QFETCH(int, addClicks);
        QFETCH(int, deleteClicks);
        QFETCH(int, callbackCalls);
        if (callback)
            List()->SetDeleteCallback(&HostDelete);
        const bool isAdd = key == Qt::Key_Insert;
        QToolButton *target = isAdd ? AddButton() : DeleteButton();
        if (button == QLatin1String("disabled")) {
            if (isAdd)
                target->setEnabled(false);
        } else {
            Click(1);
            if (button == QLatin1String("hidden"))
                isAdd ? m_profile->setAdd_visible(false) : m_profile->setDelete_visible(false);
        }
        QCOMPARE(target->isEnabled() && target->isVisible(), button == QLatin1String("shown"));
        QVERIFY(FocusTheList());
        QSignalSpy added(AddButton(), &QAbstractButton::clicked);
        QSignalSpy deleted(DeleteButton(), &QAbstractButton::clicked);

        QTest::keyClick(m_profile->windowHandle(), Qt::Key(key), modifiers);
        QCOMPARE(added.size(), addClicks);
        QCOMPARE(deleted.size(), deleteClicks);
        QCOMPARE(s_deleteCalls, callbackCalls);
        QCOMPARE(List()->count(), 3);
    }

    // A held key repeats; a held mouse button clicks once.
    void heldInsertClicksOnce()
    {
        QVERIFY(FocusTheList());
        QSignalSpy added(AddButton(), &QAbstractButton::clicked);
        for (bool repeat : {false, true, true, true}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier, QString(), repeat);
            QApplication::sendEvent(List(), &press);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Insert, Qt::NoModifier);
        QApplication::sendEvent(List(), &release);
        QCOMPARE(added.size(), 1);
    }

    // The host's slot may delete the composite or its list from inside the key.
    void hostDeletesInItsClickedSlot_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("wholeComposite");
        for (int key : {int(Qt::Key_Insert), int(Qt::Key_Delete)}) {
            const char *name = key == Qt::Key_Insert ? "Insert" : "Delete";
            QTest::addRow("%s, composite deleted", name) << key << true;
            QTest::addRow("%s, list deleted", name) << key << false;
        }
    }

    void hostDeletesInItsClickedSlot()
    {
        QFETCH(int, key);
        QFETCH(bool, wholeComposite);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QLineEdit(&window);
        QPointer<CTrelvoWidget_ListPickingProfile> profile = new CTrelvoWidget_ListPickingProfile(&window);
        layout->addWidget(before);
        layout->addWidget(profile);
        QPointer<CTrelvoWidget_ListPicking> list = Part<CTrelvoWidget_ListPicking>(profile, Name::List);
        list->addItems({QStringLiteral("A"), QStringLiteral("B")});
        int clicks = 0;
        for (const char *name : {Name::Add, Name::Delete}) {
            connect(Part<QToolButton>(profile, name), &QAbstractButton::clicked, this, [&] {
                ++clicks;
                if (wholeComposite)
                    delete profile.data();
                else
                    delete list.data();
            });
        }
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        list->setCurrentRow(1);
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());

        QTest::keyClick(window.windowHandle(), Qt::Key(key));
        QCOMPARE(clicks, 1);
        QVERIFY(list.isNull());
        QCOMPARE(profile.isNull(), wholeComposite);
        // The window goes on taking keys.
        before->setFocus();
        QTest::keyClicks(before, QStringLiteral("ok"));
        QCOMPARE(before->text(), QStringLiteral("ok"));
    }

    // Icon-only buttons are heard by the library's names; a name or text the host gives is heard instead.
    void buttonsAreNamedForScreenReaders_data()
    {
        QTest::addColumn<QByteArray>("part");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("heard");
        QTest::newRow("add") << QByteArray(Name::Add) << QString() << QString() << QStringLiteral("Add profile");
        QTest::newRow("delete") << QByteArray(Name::Delete) << QString() << QString()
                                << QStringLiteral("Delete profile");
        QTest::newRow("add, host's text")
            << QByteArray(Name::Add) << QStringLiteral("&New") << QString() << QStringLiteral("New");
        QTest::newRow("delete, host's name")
            << QByteArray(Name::Delete) << QString() << QStringLiteral("Remove the profile")
            << QStringLiteral("Remove the profile");
    }

    void buttonsAreNamedForScreenReaders()
    {
        QFETCH(QByteArray, part);
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, heard);
        auto *button = Part<QToolButton>(m_profile.data(), part.constData());
        button->setText(text);
        button->setAccessibleName(name);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::PushButton);
        QCOMPARE(face->text(QAccessible::Name), heard);
    }

    // Tab from the field before the composite lands in its list, which reports its current item.
    void tabReachesTheList()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *before = new QLineEdit(&form);
        auto *profile = new CTrelvoWidget_ListPickingProfile(&form);
        layout->addWidget(before);
        layout->addWidget(profile);
        auto *list = Part<CTrelvoWidget_ListPicking>(profile, Name::List);
        list->addItems({QStringLiteral("A"), QStringLiteral("B")});
        list->setCurrentRow(1);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        before->setFocus();
        QTRY_VERIFY(before->hasFocus());
        QSignalSpy clicked(list, &QListWidget::itemClicked);

        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QCOMPARE(Items(clicked), QList<QListWidgetItem *>{list->item(1)});
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestListPicking picking;
    TestListPickingProfile profile;
    int failed = QTest::qExec(&picking, argc, argv);
    failed += QTest::qExec(&profile, argc, argv);
    return failed;
}

#include "tst_listpicking.moc"
