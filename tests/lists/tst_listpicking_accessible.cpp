// SPDX-License-Identifier: BSD-3-Clause
// What a screen reader finds in the picking list: the list as a one-column table of list items, their
// names, descriptions (the host's current mark first), states and actions, and the same item interfaces
// while rows come and go. Read through the interfaces Qt gives an assistive tool, without one running.
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_ListPicking.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A form as a host lays one out: a label that is the list's buddy, a field before the list, the list.
struct Form
{
    QWidget window;
    QLabel *label = new QLabel(QStringLiteral("&Profiles:"), &window);
    QLineEdit *before = new QLineEdit(&window);
    QPointer<CTrelvoWidget_ListPicking> list = new CTrelvoWidget_ListPicking(&window);

    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(label);
        layout->addWidget(before);
        layout->addWidget(list);
        label->setBuddy(list);
        list->addItems({QStringLiteral("Outer contour"), QStringLiteral("Pocket"), QStringLiteral("Island")});
    }

    bool Show()
    {
        window.resize(240, 300);
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    QAccessibleInterface *Face() const { return QAccessible::queryAccessibleInterface(list.data()); }
    QAccessibleInterface *Item(int row) const { return Face()->child(row); }
    QAccessibleTableInterface *Table() const { return Face()->tableInterface(); }
};

// The names of all the list's accessible children, in child order.
QStringList Names(QAccessibleInterface *face)
{
    QStringList names;
    for (int i = 0; i < face->childCount(); ++i)
        names.append(face->child(i)->text(QAccessible::Name));
    return names;
}

QStringList Texts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// Every child is the item of its row, and knows its row, as Qt's events count them.
void CheckChildrenMatchTheRows(const Form &form)
{
    QAccessibleInterface *face = form.Face();
    QCOMPARE(face->childCount(), form.list->count());
    QCOMPARE(form.Table()->rowCount(), form.list->count());
    QCOMPARE(Names(face), Texts(form.list));
    for (int row = 0; row < form.list->count(); ++row) {
        QAccessibleInterface *item = face->child(row);
        QVERIFY(item->isValid());
        QCOMPARE(face->indexOfChild(item), row);
        QCOMPARE(item->tableCellInterface()->rowIndex(), row);
        QCOMPARE(form.Table()->cellAt(row, 0), item);
    }
}

QList<int> Rows(const QList<QAccessibleInterface *> &cells)
{
    QList<int> rows;
    for (QAccessibleInterface *cell : cells)
        rows.append(cell->tableCellInterface()->rowIndex());
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(QAbstractItemView::SelectionMode)

class TestListPickingAccessible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }

    void init() { QLocale::setDefault(QLocale::c()); }

    void cleanup() { TrelvoTest::CheckNothingLeftBehind(); }

    void listIsATableOfItems()
    {
        Form form;
        form.list->item(1)->setData(Qt::AccessibleTextRole, QStringLiteral("Pocket, 4 mm deep"));
        QVERIFY(form.Show());
        QAccessibleInterface *face = form.Face();
        QVERIFY(face && face->isValid());
        QCOMPARE(face->role(), QAccessible::List);
        QVERIFY(form.Table());
        QCOMPARE(form.Table()->rowCount(), 3);
        QCOMPARE(form.Table()->columnCount(), 1);
        QCOMPARE(face->childCount(), 3);
        // The item's accessible text wins over what it shows.
        QCOMPARE(Names(face),
                 (QStringList{QStringLiteral("Outer contour"),
                              QStringLiteral("Pocket, 4 mm deep"),
                              QStringLiteral("Island")}));
        for (int row = 0; row < 3; ++row) {
            QAccessibleInterface *item = face->child(row);
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(item->parent(), face);
            QCOMPARE(item->childCount(), 0);
            QVERIFY(item->tableCellInterface());
            QCOMPARE(item->tableCellInterface()->table(), face);
            QCOMPARE(item->tableCellInterface()->columnIndex(), 0);
            QCOMPARE(item->window(), form.window.windowHandle());
            // Where the item is drawn, on the screen.
            const QRect drawn = form.list->visualItemRect(form.list->item(row));
            QCOMPARE(item->rect(), QRect(form.list->viewport()->mapToGlobal(drawn.topLeft()), drawn.size()));
            QCOMPARE(face->childAt(item->rect().center().x(), item->rect().center().y()), item);
        }
        QVERIFY(!face->child(-1));
        QVERIFY(!face->child(3));
        QVERIFY(!form.Table()->cellAt(0, 1));
    }

    // The same interface each time an item is asked for, as an assistive tool keeps its ids.
    void sameItemInterfaceEachTime()
    {
        Form form;
        QAccessibleInterface *first = form.Item(1);
        const QAccessible::Id id = QAccessible::uniqueId(first);
        QCOMPARE(form.Item(1), first);
        QCOMPARE(form.Table()->cellAt(1, 0), first);
        QCOMPARE(QAccessible::uniqueId(form.Item(1)), id);
        QCOMPARE(QAccessible::accessibleInterface(id), first);
        QVERIFY(form.Item(0) != first);
    }

    void listNamedByItsNameOrBuddy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("buddy");
        QTest::addColumn<QString>("heard");
        QTest::newRow("buddy label") << QString() << true << QStringLiteral("Profiles:");
        QTest::newRow("accessible name") << QStringLiteral("Profiles of the part") << true
                                         << QStringLiteral("Profiles of the part");
        QTest::newRow("neither") << QString() << false << QString();
    }

    void listNamedByItsNameOrBuddy()
    {
        QFETCH(QString, name);
        QFETCH(bool, buddy);
        QFETCH(QString, heard);
        Form form;
        form.list->setAccessibleName(name);
        if (!buddy)
            form.label->setBuddy(nullptr);
        QCOMPARE(form.Face()->text(QAccessible::Name), heard);
    }

    // The host's current mark, which a sighted user sees as the pale yellow, comes first in every item's
    // description; the item's own description follows.
    void descriptionSaysCurrent_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("heard");
        QTest::newRow("not current") << false << QString() << QString();
        QTest::newRow("not current, own description")
            << false << QStringLiteral("Closed contour") << QStringLiteral("Closed contour");
        QTest::newRow("current") << true << QString() << QStringLiteral("current");
        QTest::newRow("current, own description")
            << true << QStringLiteral("Closed contour") << QStringLiteral("current, Closed contour");
    }

    void descriptionSaysCurrent()
    {
        QFETCH(bool, current);
        QFETCH(QString, own);
        QFETCH(QString, heard);
        Form form;
        for (int row = 0; row < form.list->count(); ++row)
            form.list->item(row)->setData(Qt::AccessibleDescriptionRole, own);
        form.list->SetCurrent(current);
        for (int row = 0; row < form.list->count(); ++row)
            QCOMPARE(form.Item(row)->text(QAccessible::Description), heard);

        // The mark set directly, as the host may: read at once, by the interfaces already made.
        form.list->m_pickFlags = current ? 0u : uint32_t(PICK_CURRENT);
        QCOMPARE(form.Item(1)->text(QAccessible::Description).startsWith(QLatin1String("current")), !current);
    }

    // Selected and focused as the view shows them: the focus only on the current item of a focused list.
    void itemStates()
    {
        Form form;
        form.list->item(2)->setFlags(Qt::ItemIsEnabled);
        QVERIFY(form.Show());
        form.list->setCurrentRow(1);
        form.before->setFocus();
        QTRY_VERIFY(form.before->hasFocus());

        QAccessible::State pocket = form.Item(1)->state();
        QVERIFY(pocket.selectable && pocket.focusable && pocket.selected);
        QVERIFY(!pocket.focused && !pocket.invisible && !pocket.disabled);
        QVERIFY(!form.Item(0)->state().selected);
        QVERIFY(!form.Face()->focusChild() || form.Face()->focusChild() == form.Face());

        QTest::keyClick(form.window.windowHandle(), Qt::Key_Tab);
        QTRY_VERIFY(form.list->hasFocus());
        QVERIFY(form.Item(1)->state().focused);
        QVERIFY(!form.Item(0)->state().focused);
        QCOMPARE(form.Face()->focusChild(), form.Item(1));
        QVERIFY(form.Face()->state().focused);

        const QAccessible::State island = form.Item(2)->state();
        QVERIFY(!island.selectable && !island.focusable);
        QVERIFY(form.Item(2)->actionInterface()->actionNames()
                == QStringList{QAccessibleActionInterface::pressAction()});

        form.list->setRowHidden(0, true);
        QVERIFY(form.Item(0)->state().invisible);
    }

    void listIsMultiSelectable_data()
    {
        QTest::addColumn<QAbstractItemView::SelectionMode>("mode");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<bool>("extended");
        QTest::newRow("single") << QAbstractItemView::SingleSelection << false << false;
        QTest::newRow("multi") << QAbstractItemView::MultiSelection << true << false;
        QTest::newRow("extended") << QAbstractItemView::ExtendedSelection << true << true;
        QTest::newRow("contiguous") << QAbstractItemView::ContiguousSelection << true << true;
        QTest::newRow("none") << QAbstractItemView::NoSelection << false << false;
    }

    void listIsMultiSelectable()
    {
        QFETCH(QAbstractItemView::SelectionMode, mode);
        QFETCH(bool, multi);
        QFETCH(bool, extended);
        Form form;
        form.list->setSelectionMode(mode);
        const QAccessible::State state = form.Face()->state();
        QCOMPARE(bool(state.multiSelectable), multi);
        QCOMPARE(bool(state.extSelectable), extended);
    }

    // A screen reader's selecting follows the selection mode as the mouse does.
    void selectRowsThroughTheTable_data()
    {
        QTest::addColumn<QAbstractItemView::SelectionMode>("mode");
        QTest::addColumn<QList<int>>("afterSelect"); // row 0 selected, then row 2 selected
        QTest::addColumn<bool>("unselects"); // then row 2 unselected
        QTest::addColumn<QList<int>>("afterUnselect");
        QTest::newRow("single") << QAbstractItemView::SingleSelection << QList<int>{2} << false << QList<int>{2};
        QTest::newRow("multi") << QAbstractItemView::MultiSelection << QList<int>{0, 2} << true << QList<int>{0};
        QTest::newRow("extended") << QAbstractItemView::ExtendedSelection << QList<int>{0, 2} << true << QList<int>{0};
        // Not adjacent to the run: a new run.
        QTest::newRow("contiguous") << QAbstractItemView::ContiguousSelection << QList<int>{2} << false
                                    << QList<int>{2};
        QTest::newRow("none") << QAbstractItemView::NoSelection << QList<int>{} << false << QList<int>{};
    }

    void selectRowsThroughTheTable()
    {
        QFETCH(QAbstractItemView::SelectionMode, mode);
        QFETCH(QList<int>, afterSelect);
        QFETCH(bool, unselects);
        QFETCH(QList<int>, afterUnselect);
        Form form;
        form.list->setSelectionMode(mode);
        QSignalSpy clicked(form.list.data(), &QListWidget::itemClicked);
        QAccessibleTableInterface *table = form.Table();

        QCOMPARE(table->selectRow(0), mode != QAbstractItemView::NoSelection);
        QCOMPARE(table->selectRow(2), mode != QAbstractItemView::NoSelection);
        QCOMPARE(table->selectedRows(), afterSelect);
        QCOMPARE(table->selectedRowCount(), afterSelect.size());
        QCOMPARE(table->selectedCellCount(), afterSelect.size());
        QCOMPARE(Rows(table->selectedCells()), afterSelect);
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(table->isRowSelected(row), afterSelect.contains(row));
            QCOMPARE(form.Item(row)->tableCellInterface()->isSelected(), afterSelect.contains(row));
        }
        QCOMPARE(table->unselectRow(2), unselects);
        QCOMPARE(table->selectedRows(), afterUnselect);
        QVERIFY(!table->selectColumn(0));
        QVERIFY(!table->selectRow(3));
        QVERIFY(clicked.isEmpty());
    }

    // Press is the click without its report; Select adds the item as selectRow does.
    void itemActions_data()
    {
        QTest::addColumn<QAbstractItemView::SelectionMode>("mode");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("endRow");
        QTest::addColumn<QList<int>>("selected"); // row 0 selected before
        const QString press = QAccessibleActionInterface::pressAction();
        const QString select = QStringLiteral("Select");
        QTest::newRow("press, extended") << QAbstractItemView::ExtendedSelection << press << 2 << QList<int>{2};
        QTest::newRow("press, single") << QAbstractItemView::SingleSelection << press << 2 << QList<int>{2};
        QTest::newRow("press, multi") << QAbstractItemView::MultiSelection << press << 2 << QList<int>{0, 2};
        QTest::newRow("press, none") << QAbstractItemView::NoSelection << press << 2 << QList<int>{};
        QTest::newRow("select, extended") << QAbstractItemView::ExtendedSelection << select << 0 << QList<int>{0, 2};
        QTest::newRow("select, single") << QAbstractItemView::SingleSelection << select << 0 << QList<int>{2};
    }

    void itemActions()
    {
        QFETCH(QAbstractItemView::SelectionMode, mode);
        QFETCH(QString, action);
        QFETCH(int, endRow);
        QFETCH(QList<int>, selected);
        Form form;
        form.list->setSelectionMode(mode);
        form.list->setCurrentRow(0,
                                 mode == QAbstractItemView::NoSelection ? QItemSelectionModel::NoUpdate
                                                                        : QItemSelectionModel::ClearAndSelect);
        QSignalSpy clicked(form.list.data(), &QListWidget::itemClicked);
        QSignalSpy currentChanged(form.list.data(), &QListWidget::currentItemChanged);
        QAccessibleActionInterface *actions = form.Item(2)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(action));

        actions->doAction(action);
        QCOMPARE(form.list->currentRow(), endRow);
        QCOMPARE(form.Table()->selectedRows(), selected);
        QCOMPARE(currentChanged.size(), endRow == 0 ? 0 : 1);
        QVERIFY(clicked.isEmpty());
    }

    // An assistive tool may act on an item it still holds after the host removed the item: nothing happens.
    void itemRemovedUnderTheTool()
    {
        Form form;
        form.list->setCurrentRow(0);
        QAccessibleInterface *held = form.Item(1);
        delete form.list->takeItem(1);
        QVERIFY(!held->isValid());
        QVERIFY(held->state().invalid);
        QVERIFY(held->text(QAccessible::Name).isEmpty());
        QVERIFY(held->actionInterface()->actionNames().isEmpty());
        held->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(form.list->currentRow(), 0);
        QCOMPARE(form.Face()->indexOfChild(held), -1);
    }

    // Rows come and go under the items already made, with no screen reader listening (Qt then sends no
    // model change event): no child answers for the row its item used to have, none is left dangling.
    void childrenFollowTheRows_data()
    {
        QTest::addColumn<QString>("change");
        for (const char *change : {"insert first",
                                   "insert in the middle",
                                   "append",
                                   "remove first",
                                   "remove the middle",
                                   "remove the last",
                                   "sort",
                                   "move",
                                   "clear and refill"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }

    void childrenFollowTheRows()
    {
        QFETCH(QString, change);
        Form form;
        QList<QAccessible::Id> ids;
        QHash<QAccessible::Id, QString> names;
        // Not the first: a tool asks for some items only, and an item made under its new row would be a
        // second interface for an item that already has one.
        for (int row = 1; row < form.list->count(); ++row) {
            QAccessibleInterface *item = form.Item(row);
            ids.append(QAccessible::uniqueId(item));
            names.insert(ids.last(), item->text(QAccessible::Name));
        }

        if (change == QLatin1String("insert first"))
            form.list->insertItem(0, QStringLiteral("Slot"));
        else if (change == QLatin1String("insert in the middle"))
            form.list->insertItem(1, QStringLiteral("Slot"));
        else if (change == QLatin1String("append"))
            form.list->addItem(QStringLiteral("Slot"));
        else if (change == QLatin1String("remove first"))
            delete form.list->takeItem(0);
        else if (change == QLatin1String("remove the middle"))
            delete form.list->takeItem(1);
        else if (change == QLatin1String("remove the last"))
            delete form.list->takeItem(2);
        else if (change == QLatin1String("sort"))
            form.list->sortItems(Qt::DescendingOrder);
        else if (change == QLatin1String("move"))
            form.list->model()->moveRow(QModelIndex(), 0, QModelIndex(), 3);
        else {
            form.list->clear();
            form.list->addItems({QStringLiteral("Drill"), QStringLiteral("Chamfer")});
        }

        CheckChildrenMatchTheRows(form);
        // An item that is still there keeps its interface; one that is gone has none any more.
        for (QAccessible::Id id : ids) {
            const int row = Texts(form.list).indexOf(names.value(id));
            QAccessibleInterface *kept = QAccessible::accessibleInterface(id);
            if (row >= 0 && change != QLatin1String("clear and refill"))
                QCOMPARE(kept, form.Item(row));
            else
                QVERIFY(!kept || !kept->isValid());
        }
    }

    // The items' interfaces go with the list, whichever is asked for last.
    void itemsGoWithTheList()
    {
        auto *form = new Form;
        const QAccessible::Id id = QAccessible::uniqueId(form->Item(2));
        QVERIFY(QAccessible::accessibleInterface(id));
        delete form;
        QVERIFY(!QAccessible::accessibleInterface(id));
    }
};

QTEST_MAIN(TestListPickingAccessible)
#include "tst_listpicking_accessible.moc"
