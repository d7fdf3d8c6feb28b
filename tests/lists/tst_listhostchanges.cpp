// SPDX-License-Identifier: BSD-3-Clause
// A host that changes its list from inside a callback: rows removed, inserted above, re-sorted, the list
// cleared or deleted, at each action the list posts. Nothing may crash, no editor may stay on a cell that
// is gone, and an accepted value lands in the row it was proposed for and nowhere else.
#include "ListCells.h"
#include "ListTestHost.h"
#include "PersistentIndexProbe.h"
#include "TrelvoMenuDriver.h"
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_ListControl.h"
#include "TrvListAction.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <climits>
#include <functional>
#include <map>
#include <vector>

namespace {

// Row r is created with the identifier 100 + r on every cell; the host gives inserted rows 900 and up.
constexpr int32_t kFirstRowId = 100;
constexpr int32_t kColumnIdBase = 10;
// Columns: 0 a text ("row <id>", which the re-sort orders by), 1 an integer, 2 a real, 3 a cycling choice.
enum Column {
    TextColumn,
    IntColumn,
    RealColumn,
    CyclingColumn,
    ColumnCount
};

enum class Change {
    None,
    RemoveAsked, // the row the record is about
    RemoveAbove, // the first row, above the asked one
    InsertAbove, // a new first row
    Clear,
    Resort, // the rows in reverse order
    DeleteLater, // the list, as Qt allows inside its own handlers
    Delete, // the list, at once
};

const std::vector<std::string> kCycleItems = {"a", "b", "c"};

// What the host does to its rows, once, when a record with the trigger's code arrives.
struct Changes
{
    int32_t trigger = -1;
    Change change = Change::None;
    bool changed = false; // the change is made once
    int32_t nextRowId = 900;
    QPointer<CTrelvoWidget_ListControl> list;
};
Changes s_changes;
TrelvoTest::ListTestHost &s_host = TrelvoTest::ListTestHost::Get();

// The value of cell (row id, column) as the row is created.
CTrvListDataField NewRowCell(int32_t id, int column)
{
    const CTrvListDataField cells[ColumnCount] = {TrelvoTest::TextCell("row " + std::to_string(id)),
                                                  TrelvoTest::IntCell(id),
                                                  TrelvoTest::RealCell(id + 0.5, 1),
                                                  TrelvoTest::IntCell(1, LS_TYPE_CYCLING, kCycleItems)};
    return cells[column];
}

QTreeWidgetItem *NewRow(int32_t id)
{
    auto *item = new QTreeWidgetItem;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    for (int c = 0; c < ColumnCount; ++c)
        TrelvoTest::PutCell(item, c, NewRowCell(id, c), id, kColumnIdBase + c);
    item->setText(TextColumn, QStringLiteral("row %1").arg(id));
    item->setText(IntColumn, QString::number(id));
    item->setText(RealColumn, QString::number(id + 0.5));
    item->setText(CyclingColumn, QStringLiteral("a"));
    return item;
}

int RowOf(const CTrelvoWidget_ListControl *list, int32_t id)
{
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (list->topLevelItem(r)->data(0, LS_ROLE_ROW_ID).toInt() == id)
            return r;
    return -1;
}

void MakeChange(const LS_ACTION_DATA &record)
{
    CTrelvoWidget_ListControl *list = s_changes.list;
    switch (s_changes.change) {
    case Change::None:
        break;
    case Change::RemoveAsked: {
        const int row = RowOf(list, record.rowId);
        if (row >= 0)
            delete list->takeTopLevelItem(row);
        break;
    }
    case Change::RemoveAbove:
        delete list->takeTopLevelItem(0);
        break;
    case Change::InsertAbove:
        list->insertTopLevelItem(0, NewRow(s_changes.nextRowId++));
        break;
    case Change::Clear:
        list->clear();
        break;
    case Change::Resort:
        list->sortItems(TextColumn, Qt::DescendingOrder);
        break;
    case Change::DeleteLater:
        list->deleteLater();
        break;
    case Change::Delete:
        delete list;
        break;
    }
}

void ChangeOnTrigger(const LS_ACTION_DATA &record)
{
    if (record.action == s_changes.trigger && !s_changes.changed) {
        s_changes.changed = true;
        MakeChange(record);
    }
}

// Yes to every edit and every value, and a one-entry menu for every request.
int32_t AnswerYes(LS_ACTION_DATA &record)
{
    switch (record.action) {
    case LS_ACT_CAN_EDIT:
    case LS_ACT_SET_VALUE:
        record.action = LS_ACT_OK;
        break;
    case LS_ACT_MENU_CELL:
    case LS_ACT_MENU_EMPTY:
    case LS_ACT_MENU_HEADER:
        record.action = LS_ACT_OK;
        record.menu.texts = {"Entry"};
        record.menu.tips = {""};
        record.menu.ids = {5};
        record.menu.icons = {""};
        break;
    default:
        break;
    }
    return 0;
}

// A host that has changed nothing yet and answers nothing.
void ResetHost()
{
    TrelvoTest::ListTestHost::Reset();
    s_changes = Changes();
    s_host.onPost = &ChangeOnTrigger;
}

struct Form
{
    QWidget window;
    QPointer<CTrelvoWidget_ListControl> list = new CTrelvoWidget_ListControl(&window);

    explicit Form(int rows = 5)
    {
        (new QVBoxLayout(&window))->addWidget(list);
        list->setRootIsDecorated(false);
        list->setColumnCount(ColumnCount);
        for (int c = 0; c < ColumnCount; ++c) {
            CTrvListDataCol column;
            column.m_sortable = c != TextColumn;
            list->headerItem()->setData(c, LS_ROLE_VALUE, QVariant::fromValue(column));
        }
        for (int r = 0; r < rows; ++r)
            list->addTopLevelItem(NewRow(kFirstRowId + r));
        TrelvoTest::ListTestHost::Serve(list);
        s_changes.list = list;
        window.resize(520, 320);
        window.show();
        window.activateWindow();
    }

    bool Ready()
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        list->setFocus();
        return list->hasFocus();
    }

    QModelIndex Index(int row, int column) const { return list->model()->index(row, column); }
    QPoint InWindow(int row, int column) const
    {
        return list->viewport()->mapTo(&window, list->visualRect(Index(row, column)).center());
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }
    void Click(int row, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(window.windowHandle(), button, {}, InWindow(row, column));
    }

    // The open editors: the viewport's widgets that the view has filed under a cell.
    QList<QWidget *> Editors() const { return TrelvoTest::ShownEditors(list); }

    // Every open editor sits on an existing cell whose identifiers it was opened for, and every row holds
    // what it was created with or what the host accepted for its own identifier, and shows it.
    void CheckRows() const
    {
        if (!list)
            return;
        for (QWidget *editor : Editors()) {
            const auto cell = editor->property("cell").value<QPersistentModelIndex>();
            QVERIFY2(cell.isValid(), "an editor is left on a removed cell");
            QCOMPARE(list->indexWidget(cell), editor);
            QCOMPARE(editor->property("row").isValid(), true);
        }
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            const QTreeWidgetItem *item = list->topLevelItem(r);
            const int32_t id = item->data(0, LS_ROLE_ROW_ID).toInt();
            for (int c : {IntColumn, RealColumn, CyclingColumn}) {
                const auto stored = TrelvoTest::CellOf(item, c);
                QCOMPARE(item->data(c, LS_ROLE_ROW_ID).toInt(), id);
                CTrvListDataField expected = NewRowCell(id, c);
                const auto accepted = s_host.accepted.find({id, kColumnIdBase + c});
                if (accepted != s_host.accepted.end())
                    expected = accepted->second;
                QCOMPARE(stored, expected);
                QString shown = QString::number(c == RealColumn ? expected.GetReal() : double(expected.GetInt()));
                if (c == CyclingColumn)
                    shown = QString::fromStdString(kCycleItems[size_t(expected.GetInt() - 1)]);
                QCOMPARE(item->text(c), shown);
            }
        }
    }
};

// Replaces the text of a spin box editor as the user does and confirms with Enter.
void TypeAndConfirm(QWidget *editor, const QString &text)
{
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestListHostChanges : public QObject
{
    Q_OBJECT

    static void AddChanges(const char *editor,
                           const char *action,
                           int32_t trigger,
                           std::initializer_list<Change> changes,
                           int column = IntColumn)
    {
        static const std::map<Change, const char *> names = {
            {Change::RemoveAsked, "the asked row removed"},
            {Change::RemoveAbove, "a row above removed"},
            {Change::InsertAbove, "a row inserted above"},
            {Change::Clear, "the list cleared"},
            {Change::Resort, "the rows re-sorted"},
            {Change::DeleteLater, "the list deleted later"},
            {Change::Delete, "the list deleted at once"},
        };
        for (Change change : changes)
            QTest::addRow("%s, %s, %s", editor, action, names.at(change)) << trigger << change << column;
    }

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }

    void init() { ResetHost(); }

    void cleanup()
    {
        ResetHost();
        HostListAction = nullptr;
        TrelvoTest::CheckNothingLeftBehind();
    }

    // An integer or real editor opened on row 1, a value typed and confirmed, while the host changes the
    // rows when it is asked whether the cell may be edited, or told of the value changing, or asked to
    // take it. (Row 1 of five, so that the reversing re-sort moves it too.)
    void editingWhileTheHostChangesRows_data()
    {
        QTest::addColumn<int32_t>("trigger");
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("column");
        const auto all = {Change::RemoveAsked,
                          Change::RemoveAbove,
                          Change::InsertAbove,
                          Change::Clear,
                          Change::Resort,
                          Change::DeleteLater};
        for (int column : {IntColumn, RealColumn}) {
            const char *editor = column == IntColumn ? "integer" : "real";
            AddChanges(editor, "asked to edit", LS_ACT_CAN_EDIT, all, column);
            AddChanges(editor, "told of a change", LS_ACT_VALUE_CHANGING, all, column);
            AddChanges(editor, "asked to take the value", LS_ACT_SET_VALUE, all, column);
        }
    }

    void editingWhileTheHostChangesRows()
    {
        QFETCH(int32_t, trigger);
        QFETCH(Change, change);
        QFETCH(int, column);
        s_changes.trigger = trigger;
        s_changes.change = change;
        s_host.answer = &AnswerYes;
        Form form;
        form.list->SetOptions(LS_OPT_ENTER_ACTIVATES); // Enter commits and stays
        QVERIFY(form.Ready());
        const int32_t editedId = kFirstRowId + 1;
        form.list->setCurrentIndex(form.Index(1, column));
        s_host.posted.clear();

        form.Key(Qt::Key_F2);
        // Filling the editor as it opens is nobody's typing: the host hears nothing of it.
        QCOMPARE(s_host.Count(LS_ACT_VALUE_CHANGING), 0);
        QCoreApplication::processEvents(); // an editor whose cell moved opens on its new place
        QVERIFY(!form.list || form.Editors().size() <= 1);
        form.CheckRows();
        if (form.list && !form.Editors().isEmpty()) {
            QWidget *editor = form.Editors().first();
            const auto cell = editor->property("cell").value<QPersistentModelIndex>();
            QCOMPARE(cell.data(LS_ROLE_ROW_ID).toInt(), editedId);
            TypeAndConfirm(editor, QStringLiteral("77"));
            form.CheckRows();
        }
        QTRY_VERIFY(!form.list || form.Editors().isEmpty());
        form.CheckRows();

        if (change == Change::DeleteLater) {
            QTRY_VERIFY(!form.list);
            return;
        }
        QVERIFY(s_changes.changed);
        // Where the cell outlived the change, the typed value reached the host and is stored in its row.
        const int row = RowOf(form.list, editedId);
        if (row >= 0 && trigger != LS_ACT_SET_VALUE && change != Change::RemoveAsked && change != Change::Clear) {
            QVERIFY(s_host.accepted.count({editedId, kColumnIdBase + column}));
            QCOMPARE(form.list->topLevelItem(row)->text(column), QStringLiteral("77"));
        }
        QCOMPARE(s_host.accepted.size(), s_host.accepted.count({editedId, kColumnIdBase + column}));

        // And the list goes on: another cell opens its editor.
        if (form.list->topLevelItemCount() > 0) {
            form.list->setCurrentIndex(form.Index(0, TextColumn));
            form.Key(Qt::Key_F2);
            QVERIFY(qobject_cast<QLineEdit *>(form.list->indexWidget(form.Index(0, TextColumn))));
            QTest::keyClick(form.list->indexWidget(form.Index(0, TextColumn)), Qt::Key_Escape);
        }
    }

    // Enter searches down the column for the next cell the host lets the user edit; a host that deletes
    // the list while it is asked ends the search, with the list gone at once or at the next pass of the
    // event loop.
    void enterSearchWhileTheHostDeletesTheList_data()
    {
        QTest::addColumn<int32_t>("trigger");
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("column");
        AddChanges("Enter",
                   "asked on the way down",
                   LS_ACT_CAN_EDIT,
                   {Change::Delete, Change::DeleteLater, Change::Clear});
    }

    void enterSearchWhileTheHostDeletesTheList()
    {
        QFETCH(int32_t, trigger);
        QFETCH(Change, change);
        QFETCH(int, column);
        s_changes.trigger = trigger;
        s_changes.change = change;
        Form form;
        QVERIFY(form.Ready());
        form.list->setCurrentIndex(form.Index(0, column));
        form.Key(Qt::Key_Return);
        QTRY_VERIFY(!form.list || form.list->topLevelItemCount() == 0);
        // A list deleted later finishes its search (rows 1 to 4, then row 0); the others end it there.
        QCOMPARE(s_host.Count(LS_ACT_CAN_EDIT), change == Change::DeleteLater ? 5 : 1);
    }

    // The view makes a cell current as the user types the start of its text, or as Tab or Enter in an open
    // editor moves on, and the host removes that row on hearing of the new selection: no persistent index
    // may be left naming the freed item (the next removal of a row reads it), and Qt has nothing to warn of.
    void selectedCellRemovedByTheHost_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("typed text") << "type r";
        QTest::newRow("Tab in an editor") << "Tab";
        QTest::newRow("Backtab in an editor") << "Backtab";
        QTest::newRow("Enter in an editor") << "Enter";
        QTest::newRow("Shift+Enter in an editor") << "Shift+Enter";
    }

    void selectedCellRemovedByTheHost()
    {
        QFETCH(QString, gesture);
        s_changes.trigger = LS_ACT_SELECT;
        s_changes.change = Change::RemoveAsked;
        s_host.answer = &AnswerYes;
        Form form;
        form.list->setSelectionBehavior(QAbstractItemView::SelectItems); // Tab changes the selection too
        QVERIFY(form.Ready());
        const int column = gesture.startsWith(QLatin1String("Tab")) ? TextColumn
            : gesture == QLatin1String("Backtab")                   ? RealColumn
                                                                    : IntColumn;
        form.list->setCurrentIndex(form.Index(2, gesture == QLatin1String("type r") ? TextColumn : column));
        s_changes.changed = false; // the selection of the start is not the host's cue
        if (gesture == QLatin1String("type r")) {
            QTest::keyClicks(form.list, QStringLiteral("r"));
        } else {
            form.Key(Qt::Key_F2);
            QWidget *editor = form.list->indexWidget(form.Index(2, column));
            QVERIFY(editor);
            const Qt::Key key = gesture == QLatin1String("Tab") ? Qt::Key_Tab
                : gesture == QLatin1String("Backtab")           ? Qt::Key_Backtab
                                                                : Qt::Key_Return;
            QTest::keyClick(editor,
                            key,
                            gesture.startsWith(QLatin1String("Shift")) ? Qt::ShiftModifier : Qt::NoModifier);
        }
        QTRY_VERIFY(s_changes.changed);
        QCOMPARE(TrelvoTest::StalePersistentIndexes(form.list), 0);
        form.CheckRows();
        delete form.list->takeTopLevelItem(0); // the next removal reads every persistent index
        QCOMPARE(TrelvoTest::StalePersistentIndexes(form.list), 0);
        for (QWidget *editor : form.Editors())
            QTest::keyClick(editor, Qt::Key_Escape);
    }

    // Every action the list posts, answered by deleting the list with deleteLater(): the list finishes
    // what it was doing and goes at the next pass of the event loop. The actions the list posts straight
    // from its own key handling, where it returns to the event loop, survive a plain delete too.
    void deletedFromEveryAction_data()
    {
        QTest::addColumn<int>("trigger");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("plainDeleteSafe");
        QTest::newRow("select by click") << int(LS_ACT_SELECT) << "click" << false;
        QTest::newRow("unselect") << int(LS_ACT_UNSELECT) << "click below" << false;
        QTest::newRow("cell menu") << int(LS_ACT_MENU_CELL) << "right click" << false;
        QTest::newRow("empty-area menu") << int(LS_ACT_MENU_EMPTY) << "right click below" << false;
        QTest::newRow("header menu") << int(LS_ACT_MENU_HEADER) << "right click header" << false;
        QTest::newRow("menu command") << int(LS_ACT_MENU_COMMAND) << "right click, choose" << false;
        QTest::newRow("header click") << int(LS_ACT_HEADER_CLICK) << "click header" << false;
        QTest::newRow("may edit") << int(LS_ACT_CAN_EDIT) << "F2" << false;
        QTest::newRow("may edit, Enter") << int(LS_ACT_CAN_EDIT) << "Enter" << true;
        QTest::newRow("value changing") << int(LS_ACT_VALUE_CHANGING) << "F2, type" << false;
        QTest::newRow("set value") << int(LS_ACT_SET_VALUE) << "F2, type, Enter" << false;
        QTest::newRow("edit cancelled") << int(LS_ACT_EDIT_CANCELLED) << "F2, Escape" << false;
        QTest::newRow("activate by double click") << int(LS_ACT_ACTIVATE) << "double click" << false;
        QTest::newRow("activate by Enter") << int(LS_ACT_ACTIVATE) << "Enter, activating" << true;
        QTest::newRow("delete key") << int(LS_ACT_DELETE) << "Delete" << true;
        QTest::newRow("select all") << int(LS_ACT_SELECT_ALL) << "Ctrl+A" << true;
    }

    void deletedFromEveryAction()
    {
        QFETCH(int, trigger);
        QFETCH(QString, gesture);
        QFETCH(bool, plainDeleteSafe);
        for (Change change : {Change::DeleteLater, Change::Delete}) {
            if (change == Change::Delete && !plainDeleteSafe)
                continue;
            ResetHost();
            s_changes.trigger = trigger;
            s_changes.change = change;
            s_host.answer = &AnswerYes;
            Form form;
            QVERIFY(form.Ready());
            form.list->setSelectionMode(QAbstractItemView::ExtendedSelection);
            form.list->setSortingEnabled(true); // a click on an unsortable column's header is posted
            if (gesture == QLatin1String("Enter, activating"))
                form.list->SetOptions(LS_OPT_ENTER_ACTIVATES);
            if (gesture == QLatin1String("right click, choose"))
                form.list->SetOptions(LS_OPT_MENU_VIA_CALLBACK);
            if (gesture == QLatin1String("click below"))
                form.Click(1, TextColumn);
            form.list->setCurrentIndex(form.Index(1, IntColumn));

            const QPoint below(20, form.list->viewport()->height() - 4);
            const QPoint header = form.list->header()->viewport()->mapTo(&form.window, QPoint(20, 5));
            QWindow *window = form.window.windowHandle();
            const auto act = [&] {
                if (gesture == QLatin1String("click"))
                    form.Click(2, TextColumn);
                else if (gesture == QLatin1String("click below"))
                    QTest::mouseClick(window, Qt::LeftButton, {}, form.list->viewport()->mapTo(&form.window, below));
                else if (gesture.startsWith(QLatin1String("right click header")))
                    QTest::mouseClick(window, Qt::RightButton, {}, header);
                else if (gesture.startsWith(QLatin1String("right click below")))
                    QTest::mouseClick(window, Qt::RightButton, {}, form.list->viewport()->mapTo(&form.window, below));
                else if (gesture.startsWith(QLatin1String("right click")))
                    form.Click(2, TextColumn, Qt::RightButton);
                else if (gesture == QLatin1String("click header"))
                    QTest::mouseClick(window, Qt::LeftButton, {}, header);
                else if (gesture == QLatin1String("double click"))
                    QTest::mouseDClick(window, Qt::LeftButton, {}, form.InWindow(2, TextColumn));
                else if (gesture.startsWith(QLatin1String("Enter")))
                    form.Key(Qt::Key_Return);
                else if (gesture == QLatin1String("Delete"))
                    form.Key(Qt::Key_Delete);
                else if (gesture == QLatin1String("Ctrl+A"))
                    form.Key(Qt::Key_A, Qt::ControlModifier);
                else if (gesture.startsWith(QLatin1String("F2")))
                    form.Key(Qt::Key_F2);
            };
            const bool choose = gesture == QLatin1String("right click, choose");
            TrelvoTest::WithMenu(act, [choose](QMenu *menu) {
                if (choose)
                    TrelvoTest::ClickEntry(menu, menu->actions().first());
                else
                    QTest::keyClick(menu, Qt::Key_Escape);
            });
            if (form.list && !form.Editors().isEmpty()) {
                QWidget *editor = form.Editors().first();
                if (gesture.endsWith(QLatin1String("Escape")))
                    QTest::keyClick(editor, Qt::Key_Escape);
                else if (gesture.contains(QLatin1String("type")))
                    QTest::keyClicks(editor, QStringLiteral("9"));
                if (form.list && gesture.endsWith(QLatin1String("Enter")))
                    QTest::keyClick(editor, Qt::Key_Return);
            }
            QTRY_VERIFY2(s_changes.changed, qPrintable(gesture)); // Enter in an editor commits from the event loop
            QTRY_VERIFY(!form.list);
        }
    }

    // A choice editor opens its popup once the pending events are handled, and a host may have posted
    // one of its own while it was asked: a change of rows made there, while the view has not yet filed
    // the editor, must neither leave the editor on a stale position nor open its popup.
    void comboOpeningWhileAPostedChangeRuns_data()
    {
        QTest::addColumn<int32_t>("trigger");
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("column");
        AddChanges("choice",
                   "asked to edit",
                   LS_ACT_CAN_EDIT,
                   {Change::RemoveAsked, Change::RemoveAbove, Change::InsertAbove, Change::Clear, Change::Resort},
                   CyclingColumn);
    }

    void comboOpeningWhileAPostedChangeRuns()
    {
        QFETCH(Change, change);
        QFETCH(int, column);
        s_changes.change = change;
        s_host.answer = [](LS_ACTION_DATA &record) {
            if (record.action == LS_ACT_CAN_EDIT && !s_changes.changed) {
                s_changes.changed = true;
                const LS_ACTION_DATA asked = record;
                QMetaObject::invokeMethod(
                    qApp,
                    [asked] {
                        if (s_changes.list)
                            MakeChange(asked);
                    },
                    Qt::QueuedConnection);
            }
            return AnswerYes(record);
        };
        Form form;
        for (int r = 0; r < form.list->topLevelItemCount(); ++r) // choices of type 7, not cycling cells
            form.list->topLevelItem(r)->setData(
                column,
                LS_ROLE_VALUE,
                QVariant::fromValue(TrelvoTest::IntCell(1, LS_TYPE_CHOICE, kCycleItems)));
        QVERIFY(form.Ready());
        form.list->setCurrentIndex(form.Index(1, column));
        form.Key(Qt::Key_F2);
        QVERIFY(s_changes.changed);
        // The editor the view filed under the stale position closes; one opens on the cell's new place.
        QTRY_VERIFY(form.Editors().size() <= 1);
        for (QWidget *editor : form.Editors()) {
            const auto cell = editor->property("cell").value<QPersistentModelIndex>();
            QVERIFY(cell.isValid());
            QCOMPARE(form.list->indexWidget(cell), editor);
            QCOMPARE(cell.data(LS_ROLE_ROW_ID).toInt(), kFirstRowId + 1);
            QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : editor,
                            Qt::Key_Escape);
        }
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        form.list->viewport()->resize(form.list->viewport()->size() + QSize(1, 1)); // lays the editors out
        QCoreApplication::processEvents();
    }

    // Choice and cycling cells at the ends of the integers: the arithmetic on the item numbers must not
    // overflow (the sanitizer build stops at the first signed overflow).
    void choiceValuesAtTheIntegerLimits_data()
    {
        QTest::addColumn<int32_t>("type");
        QTest::addColumn<int32_t>("held");
        QTest::addColumn<int32_t>("answered");
        QTest::addColumn<QString>("shown");
        for (int32_t type : {LS_TYPE_CHOICE, LS_TYPE_CHOICE_OTHER}) {
            const QByteArray name = "type " + QByteArray::number(type);
            QTest::newRow(name + ", INT_MIN held and answered") << type << INT_MIN << INT_MIN << QString();
            QTest::newRow(name + ", INT_MAX answered") << type << 1 << INT_MAX << QString();
            QTest::newRow(name + ", 2 answered") << type << INT_MIN << 2 << QStringLiteral("b");
        }
        QTest::newRow("cycling, INT_MIN held")
            << int32_t(LS_TYPE_CYCLING) << INT_MIN << INT_MIN + 1 << QStringLiteral("a");
        QTest::newRow("cycling, INT_MAX held") << int32_t(LS_TYPE_CYCLING) << INT_MAX << INT_MAX << QStringLiteral("a");
    }

    void choiceValuesAtTheIntegerLimits()
    {
        QFETCH(int32_t, type);
        QFETCH(int32_t, held);
        QFETCH(int32_t, answered);
        QFETCH(QString, shown);
        s_host.answer = [answered](LS_ACTION_DATA &record) {
            if (record.action == LS_ACT_SET_VALUE)
                record.cell.SetInt(answered);
            return AnswerYes(record); // a click's LS_ACT_SELECT keeps the held value
        };
        Form form(2);
        QTreeWidgetItem *item = form.list->topLevelItem(1);
        item->setData(CyclingColumn, LS_ROLE_VALUE, QVariant::fromValue(TrelvoTest::IntCell(held, type, kCycleItems)));
        item->setText(CyclingColumn, QStringLiteral("a"));
        QVERIFY(form.Ready());

        if (type == LS_TYPE_CYCLING) {
            form.Click(1, CyclingColumn);
            QCOMPARE(s_host.posted.back().action, LS_ACT_SET_VALUE);
            QCOMPARE(s_host.posted.back().cell.GetInt(), held == INT_MAX ? 1 : held + 1);
            QCOMPARE(item->text(CyclingColumn), shown); // no item of that number: the text stays
            return;
        }
        form.list->setCurrentIndex(form.Index(1, CyclingColumn));
        form.Key(Qt::Key_F2);
        auto *combo = qobject_cast<QComboBox *>(form.list->indexWidget(form.Index(1, CyclingColumn)));
        QVERIFY(combo);
        QCOMPARE(combo->currentIndex(), held >= 1 ? held - 1 : -1);
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Home);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTest::keyClick(combo, Qt::Key_Return);
        QTRY_VERIFY(form.Editors().isEmpty());
        QCOMPARE(TrelvoTest::CellOf(item, CyclingColumn).GetInt(), answered);
        QCOMPARE(item->text(CyclingColumn), shown);
    }
};

QTEST_MAIN(TestListHostChanges)
#include "tst_listhostchanges.moc"
