// SPDX-License-Identifier: BSD-3-Clause
// The list control driven by the keyboard alone: the cell cursor and its frame, Tab into the list, the
// column keys in the header's order, Space as a click, the choice popup, the menu keys, Enter at the end of
// the rows, type-ahead in the current column, and the warning for a yes that opens no editor.
#include "ListCells.h"
#include "ListTestHost.h"
#include "PersistentIndexProbe.h"
#include "TrelvoMenuDriver.h"
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_ListControl.h"
#include "TrvListAction.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using TrelvoTest::CheckCell;
using TrelvoTest::ChoiceCell;
using TrelvoTest::IconCell;
using TrelvoTest::IntCell;
using TrelvoTest::RealCell;
using TrelvoTest::TextCell;

using TrelvoTest::AllowEditing;
using TrelvoTest::ColumnIdOf;
using TrelvoTest::HeaderIdOf;
using TrelvoTest::kRefused;
using TrelvoTest::RowIdOf;

TrelvoTest::ListTestHost &s_host = TrelvoTest::ListTestHost::Get();

// Lets every cell be edited and every value be set; a click on a check box is answered with the box
// turned over, one on an icon with icon 2; menus come with two entries.
int32_t LiberalHost(LS_ACTION_DATA &record)
{
    switch (record.action) {
    case LS_ACT_CAN_EDIT:
        return AllowEditing(record);
    case LS_ACT_SET_VALUE:
        record.action = LS_ACT_OK;
        break;
    case LS_ACT_SELECT:
        if (record.cell.m_kind == LS_KIND_CHECK)
            record.cell.m_value = !record.cell.GetCheck();
        else if (record.cell.m_kind == LS_KIND_ICON)
            record.cell.m_value = CTrvIconNumber{2};
        break;
    case LS_ACT_MENU_CELL:
    case LS_ACT_MENU_EMPTY:
    case LS_ACT_MENU_HEADER:
        record.action = LS_ACT_OK;
        record.menu.texts = {"Cut", "Copy"};
        record.menu.ids = {701, 702};
        break;
    default:
        break;
    }
    return 0;
}

// The columns of the walk: one cell of every kind.
enum WalkColumn {
    Text,
    Int,
    Real,
    Choice,
    Cycling,
    Check,
    Icon,
    ReadOnly,
    kWalkColumns
};

CTrvListDataField WalkCell(int column)
{
    switch (column) {
    case Text:
        return TextCell("old");
    case Int:
        return IntCell(7);
    case Real:
        return RealCell(1.5, 1);
    case Choice:
        return IntCell(1, LS_TYPE_CHOICE, {"Red", "Green", "Blue"});
    case Cycling:
        return IntCell(1, LS_TYPE_CYCLING, {"Low", "Mid", "High"});
    case Check:
        return CheckCell(false);
    case Icon:
        return IconCell(1);
    default:
        return TrelvoTest::ReadOnly(TextCell("fixed"));
    }
}

// A window with a line edit above the list (to Tab from) and one below (to Backtab from). Cell (r, c)
// holds the row id RowIdOf(r) and the column id ColumnIdOf(c), section c the column id HeaderIdOf(c);
// every cell is an editable text until a test sets it.
struct KeysForm
{
    QWidget window;
    QLineEdit *above = new QLineEdit(&window);
    QPointer<CTrelvoWidget_ListControl> list = new CTrelvoWidget_ListControl(&window);
    QLineEdit *below = new QLineEdit(&window);

    explicit KeysForm(int rows = 4, int columns = 4)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(above);
        layout->addWidget(list);
        layout->addWidget(below);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        TrelvoTest::FillGrid(list, rows, columns);
        TrelvoTest::ListTestHost::Serve(list);
    }

    void SetCell(int row, int column, const CTrvListDataField &f) { TrelvoTest::SetGridCell(list, row, column, f); }

    // Shows the window, active, with the focus in the line edit above the list.
    bool Show(QSize size = QSize(420, 300))
    {
        window.resize(size);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        above->setFocus();
        return above->hasFocus();
    }

    // Tab from the line edit above: the list gets the focus as the user gives it.
    bool TabIn()
    {
        Key(Qt::Key_Tab);
        return list->hasFocus();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }

    // Text typed where the keyboard is (the list, an editor, a popup).
    static void Type(const QString &text) { QTest::keyClicks(TrelvoTest::KeyboardReceiver(), text); }

    QModelIndex Index(int row, int column) const { return list->model()->index(row, column); }
    QPoint InWindow(QPoint viewportPoint) const { return list->viewport()->mapTo(&window, viewportPoint); }
    CTrvListDataField Cell(int row, int column) const { return TrelvoTest::CellOf(list->topLevelItem(row), column); }

    QList<QWidget *> Editors() const { return TrelvoTest::ShownEditors(list); }

    // Replaces the text of the open editor with text and ends it with Return.
    void Edit(const QString &text)
    {
        Key(Qt::Key_A, Qt::ControlModifier);
        Type(text);
        Key(Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

QIcon ColouredIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// A record as the host received it, comparable and readable in a failure message.
QString Said(const LS_ACTION_DATA &record)
{
    const CTrvListDataField &f = record.cell;
    QString value;
    if (f.m_kind == LS_KIND_INT)
        value = QString::number(f.GetInt());
    else if (f.m_kind == LS_KIND_CHECK)
        value = f.GetCheck() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    else if (f.m_kind == LS_KIND_ICON)
        value = QStringLiteral("icon %1").arg(f.GetIcon());
    else
        value = QString::fromStdString(f.GetText());
    return QStringLiteral("action %1 row %2 column %3 at (%4, %5): kind %6 type %7 %8")
        .arg(record.action)
        .arg(record.rowId)
        .arg(record.columnId)
        .arg(record.point.x())
        .arg(record.point.y())
        .arg(f.m_kind)
        .arg(f.m_type)
        .arg(value);
}

QStringList Posted()
{
    QStringList said;
    for (const LS_ACTION_DATA &record : s_host.posted)
        said.append(Said(record));
    return said;
}

// What a cell shows and holds.
QString CellState(const KeysForm &form, int row, int column)
{
    const QTreeWidgetItem *item = form.list->topLevelItem(row);
    LS_ACTION_DATA asRecord(0, 0, 0, form.Cell(row, column));
    return Said(asRecord)
        + QStringLiteral(" shows \"%1\" check %2 icon %3")
              .arg(item->text(column))
              .arg(item->data(column, Qt::CheckStateRole).toInt())
              .arg(item->icon(column).cacheKey() == CellIcon(2).cacheKey());
}

// A gesture on cell (1, column) of a walk form whose row 1 is selected and current, by mouse or by keys.
enum class By {
    Mouse,
    Keys
};

// What the host does to the list when it hears the first record of the given code.
enum class HostMove {
    RemoveRow, // deletes the record's row
    Clear, // every row goes
    DeleteList, // deletes the list later
};

// A key pressed on a two-row walk form whose cell (1, column) is current; column -1: no cell is current.
struct KeyGesture
{
    int column;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

} // namespace

Q_DECLARE_METATYPE(By)
Q_DECLARE_METATYPE(HostMove)
Q_DECLARE_METATYPE(KeyGesture)

class TestListKeyboard : public QObject
{
    Q_OBJECT
private:
    // Fills row r of a walk form with one cell of every kind.
    static void FillWalkRow(KeysForm &form, int row)
    {
        for (int c = 0; c < kWalkColumns; ++c)
            form.SetCell(row, c, WalkCell(c));
    }

    // The records and the cell after a click on cell (1, column), or Space on it, from the same start: row 1
    // selected and the cell current.
    // interval: the double-click interval right after it.
    static void ClickOrSpace(By by, int column, bool menuOnClick, QStringList &records, QString &state, int &interval)
    {
        KeysForm form(3, kWalkColumns);
        for (int r = 0; r < 3; ++r)
            FillWalkRow(form, r);
        if (menuOnClick) {
            CTrvListDataField f = form.Cell(1, column);
            f.m_menuOnClick = 1;
            form.SetCell(1, column, f);
        }
        QVERIFY(form.Show(QSize(900, 300)));
        form.list->setFocus();
        form.list->setCurrentIndex(form.Index(1, column));
        // The mouse rests where it clicks; for Space, away from the cell.
        const QPoint centre = form.list->visualRect(form.Index(1, column)).center();
        QCursor::setPos(by == By::Mouse ? form.list->viewport()->mapToGlobal(centre)
                                        : form.window.mapToGlobal(QPoint(2, 2)));
        QCoreApplication::processEvents();
        s_host.posted.clear();
        const bool menu = TrelvoTest::WithMenu([&] {
            if (by == By::Mouse)
                QTest::mouseClick(form.window.windowHandle(), Qt::LeftButton, {}, form.InWindow(centre));
            else
                form.Key(Qt::Key_Space);
        });
        QCOMPARE(menu, menuOnClick);
        records = Posted();
        state = CellState(form, 1, column);
        interval = QApplication::doubleClickInterval();
        QCOMPARE(form.list->currentIndex(), form.Index(1, column));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TrelvoTest::InstallWarningTrap();
        QVERIFY(QApplication::doubleClickInterval() > 0);
    }

    void init()
    {
        TrelvoTest::ListTestHost::Reset();
        s_host.answer = &LiberalHost;
        RegisterCellIcon(1, ColouredIcon(Qt::red));
        RegisterCellIcon(2, ColouredIcon(Qt::blue));
    }

    void cleanup()
    {
        TrelvoTest::ListTestHost::Reset();
        ClearCellIcons();
        TrelvoTest::CheckNothingLeftBehind();
    }

    // ---- the cell cursor ---------------------------------------------------------------------------------

    // Only the current cell is framed, while the list has the focus, on a plain and on a selected row.
    void currentCellIsFramedWhileTheListHasTheFocus_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("row not selected") << false;
        QTest::newRow("row selected") << true;
    }

    void currentCellIsFramedWhileTheListHasTheFocus()
    {
        QFETCH(bool, selected);
        KeysForm form;
        QVERIFY(form.Show());
        QVERIFY(form.TabIn());
        if (selected)
            form.Key(Qt::Key_Down); // selects row 1
        form.Key(Qt::Key_Right);
        const int row = selected ? 1 : 0;
        QCOMPARE(form.list->currentIndex(), form.Index(row, 1));
        QCOMPARE(form.list->selectionModel()->isRowSelected(row, QModelIndex()), selected);

        const QColor frame =
            form.list->palette().color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Highlight);
        // A point of the frame's top edge and of its left edge, just inside the cell's grid lines.
        const auto framed = [&form, &frame](int column) {
            const QImage image = form.list->viewport()->grab().toImage();
            const QRect cell = form.list->visualRect(form.Index(form.list->currentIndex().row(), column));
            return image.pixelColor(cell.center().x(), cell.top() + 1) == frame
                && image.pixelColor(cell.left() + 1, cell.center().y()) == frame;
        };
        QVERIFY(framed(1));
        QVERIFY(!framed(0));
        QVERIFY(!framed(2));

        form.below->setFocus();
        QVERIFY(!form.list->hasFocus());
        QVERIFY(!framed(1));
    }

    // Focus by Tab or Backtab makes the first editable cell of the first row current, selecting nothing.
    void tabIntoTheListMakesTheFirstEditableCellCurrent_data()
    {
        QTest::addColumn<QByteArray>("firstRow"); // e editable, r read-only, c check box, h refused by the host
        QTest::addColumn<bool>("backtab");
        QTest::addColumn<int>("column");
        QTest::newRow("first cell editable") << QByteArray("eeee") << false << 0;
        QTest::newRow("past read-only and check box") << QByteArray("rcee") << false << 2;
        QTest::newRow("past the host's no") << QByteArray("heee") << false << 1;
        QTest::newRow("none editable: column 0") << QByteArray("rchr") << false << 0;
        QTest::newRow("Backtab") << QByteArray("reee") << true << 1;
    }

    void tabIntoTheListMakesTheFirstEditableCellCurrent()
    {
        QFETCH(QByteArray, firstRow);
        QFETCH(bool, backtab);
        KeysForm form;
        for (int c = 0; c < firstRow.size(); ++c) {
            CTrvListDataField f = TextCell("x");
            if (firstRow.at(c) == 'r')
                f = TrelvoTest::ReadOnly(f);
            else if (firstRow.at(c) == 'c')
                f = CheckCell(false);
            else if (firstRow.at(c) == 'h')
                f.m_hostInt = kRefused;
            form.SetCell(0, c, f);
        }
        QVERIFY(form.Show());
        if (backtab) {
            form.below->setFocus();
            form.Key(Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            form.Key(Qt::Key_Tab);
        }
        QVERIFY(form.list->hasFocus());
        QTEST(form.list->currentIndex().column(), "column");
        QCOMPARE(form.list->currentIndex().row(), 0);
        QVERIFY(form.list->selectionModel()->selectedIndexes().isEmpty());
        QCOMPARE(s_host.Count(LS_ACT_SELECT) + s_host.Count(LS_ACT_UNSELECT), 0);

        // Focus that comes back keeps the cell the user left.
        form.Key(Qt::Key_Right);
        const QModelIndex left = form.list->currentIndex();
        form.above->setFocus();
        form.Key(Qt::Key_Tab);
        QCOMPARE(form.list->currentIndex(), left);
    }

    // Left, Right, Home and End follow the header's visual order past hidden columns, keep the row and its
    // selection, post nothing and bring the cell into view.
    void columnKeysFollowTheHeader_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("to");
        // Visual order 4 0 1 (2 hidden) 3 5.
        QTest::newRow("Right past the hidden column") << 1 << Qt::Key_Right << 3;
        QTest::newRow("Left past the hidden column") << 3 << Qt::Key_Left << 1;
        QTest::newRow("Left to the moved column") << 0 << Qt::Key_Left << 4;
        QTest::newRow("Right from the moved column") << 4 << Qt::Key_Right << 0;
        QTest::newRow("Left at the first column stays") << 4 << Qt::Key_Left << 4;
        QTest::newRow("Right at the last column stays") << 5 << Qt::Key_Right << 5;
        QTest::newRow("Home") << 3 << Qt::Key_Home << 4;
        QTest::newRow("End scrolls to the last column") << 4 << Qt::Key_End << 5;
    }

    void columnKeysFollowTheHeader()
    {
        QFETCH(int, from);
        QFETCH(Qt::Key, key);
        KeysForm form(4, 6);
        form.list->header()->moveSection(4, 0);
        form.list->setColumnHidden(2, true);
        for (int c = 0; c < 6; ++c)
            form.list->setColumnWidth(c, 120);
        QVERIFY(form.Show(QSize(300, 300)));
        form.list->setFocus();
        form.list->setCurrentIndex(form.Index(2, from));
        form.list->scrollTo(form.Index(2, from));
        s_host.posted.clear();

        form.Key(key);
        const QModelIndex current = form.list->currentIndex();
        QCOMPARE(current.row(), 2);
        QTEST(current.column(), "to");
        QCOMPARE(Posted(), QStringList());
        QCOMPARE(form.list->selectionModel()->selectedRows(), QModelIndexList{form.Index(2, 0)});
        QVERIFY(form.list->viewport()->rect().contains(form.list->visualRect(current)));
    }

    // Up, Down, PageDown and Ctrl+Home/Ctrl+End change the row as the view does (the host hears of the
    // selection) and keep the column; F2 then edits the current cell.
    void rowKeysKeepTheColumn()
    {
        KeysForm form(30, 5);
        QVERIFY(form.Show());
        QVERIFY(form.TabIn());
        form.Key(Qt::Key_End);
        form.Key(Qt::Key_Left);
        QCOMPARE(form.list->currentIndex(), form.Index(0, 3));
        const struct
        {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            bool toLastRow;
        } steps[] = {{Qt::Key_Down, {}, false},
                     {Qt::Key_PageDown, {}, false},
                     {Qt::Key_Up, {}, false},
                     {Qt::Key_End, Qt::ControlModifier, true},
                     {Qt::Key_Home, Qt::ControlModifier, false}};
        int row = 0;
        for (const auto &step : steps) {
            s_host.posted.clear();
            form.Key(step.key, step.modifiers);
            const QModelIndex current = form.list->currentIndex();
            QCOMPARE(current.column(), 3);
            QVERIFY(current.row() != row);
            if (step.toLastRow)
                QCOMPARE(current.row(), 29);
            row = current.row();
            if (!(step.modifiers & Qt::ControlModifier))
                QCOMPARE(s_host.Records({LS_ACT_SELECT}), (QList<QList<int>>{{LS_ACT_SELECT, RowIdOf(row), 0}}));
        }
        QCOMPARE(row, 0);

        s_host.posted.clear();
        form.Key(Qt::Key_F2);
        QVERIFY(form.list->indexWidget(form.Index(0, 3)));
        QCOMPARE(s_host.Records({LS_ACT_CAN_EDIT}), (QList<QList<int>>{{LS_ACT_CAN_EDIT, RowIdOf(0), ColumnIdOf(3)}}));
    }

    // ---- every cell by keys --------------------------------------------------------------------------------

    // From the line edit above to the last column of a row with one cell of every kind, each changed by
    // keys alone: typing into editors, the choice's popup, Space on the cells that act on a click.
    void keyboardWalkChangesEveryCell()
    {
        KeysForm form(1, kWalkColumns);
        FillWalkRow(form, 0);
        QVERIFY(form.Show(QSize(900, 300)));
        QVERIFY(form.TabIn());
        QCOMPARE(form.list->currentIndex(), form.Index(0, Text));

        form.Key(Qt::Key_F2);
        form.Edit(QStringLiteral("new"));
        form.Key(Qt::Key_Right);
        form.Key(Qt::Key_F2);
        form.Edit(QStringLiteral("42"));
        form.Key(Qt::Key_Right);
        form.Key(Qt::Key_F2);
        form.Edit(QStringLiteral("2.5"));
        form.Key(Qt::Key_Right);
        form.Key(Qt::Key_Down, Qt::AltModifier);
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup && qobject_cast<QComboBox *>(popup->parentWidget()));
        TrelvoTest::Type({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
        QVERIFY(!QApplication::activePopupWidget());
        form.Key(Qt::Key_Return);
        QCoreApplication::processEvents();
        for (int c = Cycling; c <= ReadOnly; ++c) {
            form.Key(Qt::Key_Right);
            form.Key(c == ReadOnly ? Qt::Key_F2 : Qt::Key_Space);
        }
        QCOMPARE(form.list->currentIndex(), form.Index(0, ReadOnly));
        QVERIFY(form.Editors().isEmpty());

        QCOMPARE(form.Cell(0, Text).GetText(), std::string("new"));
        QCOMPARE(form.Cell(0, Int).GetInt(), 42);
        QCOMPARE(form.Cell(0, Real).GetReal(), 2.5);
        QCOMPARE(form.Cell(0, Choice).GetInt(), 3);
        QCOMPARE(form.list->topLevelItem(0)->text(Choice), QStringLiteral("Blue"));
        QCOMPARE(form.Cell(0, Cycling).GetInt(), 2);
        QCOMPARE(form.list->topLevelItem(0)->text(Cycling), QStringLiteral("Mid"));
        QCOMPARE(form.list->topLevelItem(0)->checkState(Check), Qt::Checked);
        QCOMPARE(form.Cell(0, Icon).GetIcon(), 2);
        QCOMPARE(form.Cell(0, ReadOnly), WalkCell(ReadOnly));
        // The read-only cell was never offered to the host.
        for (const LS_ACTION_DATA &record : s_host.PostsOf(LS_ACT_CAN_EDIT))
            QVERIFY(record.columnId != ColumnIdOf(ReadOnly));
    }

    // Space on a cell that acts on a click tells the host what the click does, in the same order, and
    // leaves the cell as the click does; the choice's double-click switch comes with it.
    void spaceDoesWhatAClickDoes_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("menuOnClick");
        QTest::newRow("check box") << int(Check) << false;
        QTest::newRow("cycling") << int(Cycling) << false;
        QTest::newRow("choice") << int(Choice) << false;
        QTest::newRow("icon") << int(Icon) << false;
        QTest::newRow("check box with a menu on click") << int(Check) << true;
    }

    void spaceDoesWhatAClickDoes()
    {
        QFETCH(int, column);
        QFETCH(bool, menuOnClick);
        const int interval = QApplication::doubleClickInterval();
        QStringList byMouse;
        QString mouseState;
        int afterClick = 0;
        ClickOrSpace(By::Mouse, column, menuOnClick, byMouse, mouseState, afterClick);
        QStringList byKeys;
        QString keysState;
        int afterSpace = 0;
        ClickOrSpace(By::Keys, column, menuOnClick, byKeys, keysState, afterSpace);
        QVERIFY(!byMouse.isEmpty());
        QCOMPARE(byKeys, byMouse);
        QCOMPARE(keysState, mouseState);
        // A choice switches the double click off, by either way; the list gives it back as it goes.
        QCOMPARE(afterClick == 0, column == Choice && !menuOnClick);
        QCOMPARE(afterSpace, afterClick);
        QCOMPARE(QApplication::doubleClickInterval(), interval);
    }

    // Space on a cell that is edited keeps the view's meaning: the row is selected, no cell is clicked.
    void spaceOnAnEditedCellSelectsTheRow()
    {
        KeysForm form;
        QVERIFY(form.Show());
        QVERIFY(form.TabIn());
        form.Key(Qt::Key_Space);
        QCOMPARE(s_host.Records({LS_ACT_SELECT}), (QList<QList<int>>{{LS_ACT_SELECT, RowIdOf(0), 0}}));
        QVERIFY(form.Editors().isEmpty());
    }

    // Alt+Down and F4 open a choice's editor with its popup, once the host allows it.
    void choiceKeysOpenThePopup_data()
    {
        QTest::addColumn<CTrvListDataField>("cell");
        QTest::addColumn<bool>("f4");
        QTest::addColumn<bool>("opens");
        const CTrvListDataField numbered = IntCell(2, LS_TYPE_CHOICE_OTHER, {"A", "B", "C"});
        CTrvListDataField refused = ChoiceCell({"A", "B"});
        refused.m_hostInt = kRefused;
        QTest::newRow("choice, Alt+Down") << ChoiceCell({"A", "B"}) << false << true;
        QTest::newRow("type 38, F4") << numbered << true << true;
        QTest::newRow("refused by the host") << refused << false << false;
    }

    void choiceKeysOpenThePopup()
    {
        QFETCH(CTrvListDataField, cell);
        QFETCH(bool, f4);
        QFETCH(bool, opens);
        KeysForm form;
        form.SetCell(1, 2, cell);
        QVERIFY(form.Show());
        QVERIFY(form.TabIn());
        form.Key(Qt::Key_Down);
        form.Key(Qt::Key_Right);
        form.Key(Qt::Key_Right);
        s_host.posted.clear();
        if (f4)
            form.Key(Qt::Key_F4);
        else
            form.Key(Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(s_host.Records({LS_ACT_CAN_EDIT}), (QList<QList<int>>{{LS_ACT_CAN_EDIT, RowIdOf(1), ColumnIdOf(2)}}));
        QCOMPARE(form.list->currentIndex(), form.Index(1, 2));
        auto *combo = qobject_cast<QComboBox *>(form.list->indexWidget(form.Index(1, 2)));
        QCOMPARE(combo != nullptr, opens);
        QCOMPARE(QApplication::activePopupWidget() != nullptr, opens);
        if (opens)
            QVERIFY(combo->view()->isVisible());
        TrelvoTest::ClosePopups();
    }

    // ---- menus by keyboard -----------------------------------------------------------------------------------

    // Shift+F10, the Menu key and a desktop's keyboard context menu event ask for the current cell's menu
    // at the cell, whatever the mouse does; the header's when the header has the focus.
    void menuKeysAskForTheCurrentCellsMenu_data()
    {
        QTest::addColumn<int>("way"); // 0 Shift+F10, 1 Menu, 2 context menu event of reason Keyboard
        QTest::addColumn<bool>("inHeader");
        for (int way = 0; way < 3; ++way) {
            static const char *const names[] = {"Shift+F10", "Menu", "keyboard context menu event"};
            QTest::addRow("%s on the cell", names[way]) << way << false;
            QTest::addRow("%s on the header", names[way]) << way << true;
        }
    }

    void menuKeysAskForTheCurrentCellsMenu()
    {
        QFETCH(int, way);
        QFETCH(bool, inHeader);
        KeysForm form(4, 6);
        QVERIFY(form.Show(QSize(300, 300)));
        QVERIFY(form.TabIn());
        form.Key(Qt::Key_Down);
        form.Key(Qt::Key_Down);
        for (int i = 0; i < 4; ++i)
            form.Key(Qt::Key_Right);
        QCOMPARE(form.list->currentIndex(), form.Index(2, 4));
        QHeaderView *header = form.list->header();
        if (inHeader) {
            header->setFocusPolicy(Qt::StrongFocus);
            header->setFocus();
        }
        QWidget *target = inHeader ? static_cast<QWidget *>(header) : form.list.data();
        QCursor::setPos(form.window.mapToGlobal(QPoint(2, 2)));
        s_host.posted.clear();
        const bool opened = TrelvoTest::WithMenu([&] {
            if (way == 0) {
                form.Key(Qt::Key_F10, Qt::ShiftModifier);
            } else if (way == 1) {
                form.Key(Qt::Key_Menu);
            } else {
                QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), target->mapToGlobal(QPoint(1, 1)));
                QApplication::sendEvent(target, &event);
            }
        });
        QVERIFY(opened);
        const std::vector<LS_ACTION_DATA> asked = s_host.PostsOf(inHeader ? LS_ACT_MENU_HEADER : LS_ACT_MENU_CELL);
        QCOMPARE(s_host.posted.size(), size_t(1));
        QCOMPARE(asked.size(), size_t(1));
        if (inHeader) {
            QCOMPARE(asked[0].columnId, HeaderIdOf(4));
            const QRect section(header->sectionViewportPosition(4), 0, header->sectionSize(4), header->height());
            QVERIFY(section.contains(asked[0].point));
            QVERIFY(header->viewport()->rect().contains(asked[0].point));
        } else {
            QCOMPARE(asked[0].rowId, RowIdOf(2));
            QCOMPARE(asked[0].columnId, ColumnIdOf(4));
            QVERIFY(form.list->visualRect(form.Index(2, 4)).contains(asked[0].point));
            QVERIFY(form.list->viewport()->rect().contains(asked[0].point));
        }
    }

    // A desktop sends the Menu key as a context menu event and then as the key itself: the host is asked
    // once for the pair (here it shows no menu, so the key reaches the list), and again for the next key.
    void menuKeyAfterItsContextMenuEventAsksOnce_data()
    {
        QTest::addColumn<bool>("inHeader");
        QTest::newRow("list") << false;
        QTest::newRow("header") << true;
    }

    void menuKeyAfterItsContextMenuEventAsksOnce()
    {
        QFETCH(bool, inHeader);
        s_host.answer = &AllowEditing;
        KeysForm form;
        QVERIFY(form.Show());
        QVERIFY(form.TabIn());
        QWidget *target = form.list;
        if (inHeader) {
            form.list->header()->setFocusPolicy(Qt::StrongFocus);
            form.list->header()->setFocus();
            target = form.list->header();
        }
        s_host.posted.clear();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), target->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(target, &event);
        form.Key(Qt::Key_Menu);
        QCOMPARE(s_host.posted.size(), size_t(1));
        form.Key(Qt::Key_Menu);
        QCOMPARE(s_host.posted.size(), size_t(2));
        QCOMPARE(s_host.Count(inHeader ? LS_ACT_MENU_HEADER : LS_ACT_MENU_CELL), 2);
    }

    // Without a current cell the first editable one becomes current for the menu; a list without rows asks
    // for the menu of its empty area.
    void menuKeyWithoutACurrentCell_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("rows, none current") << 3;
        QTest::newRow("no rows") << 0;
    }

    void menuKeyWithoutACurrentCell()
    {
        QFETCH(int, rows);
        KeysForm form(rows, 4);
        if (rows > 0)
            form.SetCell(0, 0, CheckCell(true));
        QVERIFY(form.Show());
        form.list->setFocus(); // by the mouse's way: no cell is made current
        QVERIFY(!form.list->currentIndex().isValid());
        QVERIFY(TrelvoTest::WithMenu([&] {
            form.Key(Qt::Key_Menu);
        }));
        QCOMPARE(s_host.Count(LS_ACT_SELECT) + s_host.Count(LS_ACT_UNSELECT), 0);
        if (rows == 0) {
            QCOMPARE(s_host.Records({LS_ACT_MENU_EMPTY, LS_ACT_MENU_CELL}),
                     (QList<QList<int>>{{LS_ACT_MENU_EMPTY, 0, 0}}));
            QVERIFY(form.list->viewport()->rect().contains(s_host.PostsOf(LS_ACT_MENU_EMPTY)[0].point));
            return;
        }
        QCOMPARE(form.list->currentIndex(), form.Index(0, 1));
        QCOMPARE(s_host.Records({LS_ACT_MENU_CELL}),
                 (QList<QList<int>>{{LS_ACT_MENU_CELL, RowIdOf(0), ColumnIdOf(1)}}));
        QVERIFY(form.list->visualRect(form.Index(0, 1)).contains(s_host.PostsOf(LS_ACT_MENU_CELL)[0].point));
    }

    // ---- Enter at the end of the rows ------------------------------------------------------------------------

    // Enter in an editor whose move finds no other cell commits it and leaves editing on the same cell: in
    // a list of one row (the move comes back to the edited cell) and on the last row when row 0 cannot be
    // edited (the move finds nothing).
    void enterWithNowhereToGoEndsEditing_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("up");
        QTest::newRow("one row, Enter") << 1 << false;
        QTest::newRow("one row, Shift+Enter") << 1 << true;
        QTest::newRow("last row, row 0 read-only") << 3 << false;
    }

    void enterWithNowhereToGoEndsEditing()
    {
        QFETCH(int, rows);
        QFETCH(bool, up);
        KeysForm form(rows, 3);
        if (rows > 1)
            form.SetCell(0, 1, TrelvoTest::ReadOnly(TextCell("fixed")));
        const int row = rows - 1;
        QVERIFY(form.Show());
        QVERIFY(form.TabIn());
        form.list->setCurrentIndex(form.Index(row, 1));
        form.Key(Qt::Key_F2);
        QVERIFY(form.list->indexWidget(form.Index(row, 1)));
        s_host.posted.clear();
        form.Key(Qt::Key_A, Qt::ControlModifier);
        form.Type(QStringLiteral("typed"));
        form.Key(Qt::Key_Return, up ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        QCOMPARE(form.Cell(row, 1).GetText(), std::string("typed"));
        QCOMPARE(s_host.Count(LS_ACT_SET_VALUE), 1);
        QVERIFY(form.Editors().isEmpty());
        QCOMPARE(form.list->currentIndex(), form.Index(row, 1));
        QVERIFY(form.list->hasFocus());
    }

    // ---- type-ahead --------------------------------------------------------------------------------------

    // Letters go to the next row whose cell in the current column starts with them; the column stays.
    void typeAheadSearchesTheCurrentColumn_data()
    {
        QTest::addColumn<QStringList>("typed"); // the groups typed further apart than the input interval
        QTest::addColumn<int>("row");
        QTest::newRow("next row, not the one of column 0") << QStringList{"p"} << 2;
        QTest::newRow("letters typed together") << QStringList{"apr"} << 3;
        QTest::newRow("a pause starts a new search") << QStringList{"a", "p"} << 2;
        QTest::newRow("no match stays") << QStringList{"x"} << 0;
    }

    void typeAheadSearchesTheCurrentColumn()
    {
        QFETCH(QStringList, typed);
        KeysForm form(4, 4);
        const char *const texts[] = {"rose", "apple", "plum", "apricot"};
        for (int r = 0; r < 4; ++r) {
            form.SetCell(r, 2, TextCell(texts[r]));
            form.SetCell(r, 0, TextCell(r == 1 ? "pear" : "zz"));
        }
        QVERIFY(form.Show());
        QVERIFY(form.TabIn());
        form.Key(Qt::Key_Right);
        form.Key(Qt::Key_Right);
        QCOMPARE(form.list->currentIndex(), form.Index(0, 2));
        for (qsizetype i = 0; i < typed.size(); ++i) {
            if (i > 0)
                QTest::qWait(QApplication::keyboardInputInterval() + 100);
            QTest::keyClicks(form.list, typed.at(i));
        }
        QCOMPARE(form.list->currentIndex().column(), 2);
        QTEST(form.list->currentIndex().row(), "row");
        QVERIFY(form.Editors().isEmpty());
    }

    // ---- hosts that change the rows ------------------------------------------------------------------------

    // The host removes the row, clears the list or deletes it while it hears of a keyboard gesture: the list
    // carries on with what is left, or goes, and keeps no stale index.
    void hostChangesTheRowsDuringTheKeys_data()
    {
        QTest::addColumn<KeyGesture>("gesture");
        QTest::addColumn<int32_t>("code"); // the record the host acts on
        QTest::addColumn<HostMove>("move");
        const struct
        {
            const char *name;
            KeyGesture gesture;
            int32_t code;
        } gestures[] = {
            {"Tab in", {-1, Qt::Key_Tab, {}}, LS_ACT_CAN_EDIT},
            {"Space on a check box", {Check, Qt::Key_Space, {}}, LS_ACT_SELECT},
            {"Space on a cycling cell", {Cycling, Qt::Key_Space, {}}, LS_ACT_SET_VALUE},
            {"Alt+Down on a choice", {Choice, Qt::Key_Down, Qt::AltModifier}, LS_ACT_CAN_EDIT},
            {"Shift+F10 on a cell", {Int, Qt::Key_F10, Qt::ShiftModifier}, LS_ACT_MENU_CELL},
            {"Menu without a current cell", {-1, Qt::Key_Menu, {}}, LS_ACT_CAN_EDIT},
        };
        const struct
        {
            const char *name;
            HostMove move;
        } moves[] = {{"removes the row", HostMove::RemoveRow},
                     {"clears the list", HostMove::Clear},
                     {"deletes the list", HostMove::DeleteList}};
        for (const auto &g : gestures)
            for (const auto &m : moves)
                QTest::addRow("%s, host %s", g.name, m.name) << g.gesture << g.code << m.move;
    }

    void hostChangesTheRowsDuringTheKeys()
    {
        QFETCH(KeyGesture, gesture);
        QFETCH(int32_t, code);
        QFETCH(HostMove, move);
        KeysForm form(2, kWalkColumns);
        FillWalkRow(form, 0);
        FillWalkRow(form, 1);
        QVERIFY(form.Show(QSize(900, 300)));
        if (gesture.key != Qt::Key_Tab)
            form.list->setFocus();
        if (gesture.column >= 0)
            form.list->setCurrentIndex(form.Index(1, gesture.column));
        const QPointer<CTrelvoWidget_ListControl> list = form.list;
        bool acted = false;
        s_host.onPost = [&](const LS_ACTION_DATA &record) {
            if (record.action != code || acted || !list)
                return;
            acted = true;
            if (move == HostMove::DeleteList) {
                list->deleteLater();
            } else if (move == HostMove::Clear) {
                list->clear();
            } else {
                for (int r = list->topLevelItemCount() - 1; r >= 0; --r)
                    if (list->topLevelItem(r)->data(0, LS_ROLE_ROW_ID).toInt() == record.rowId)
                        delete list->takeTopLevelItem(r);
            }
        };
        // A menu the host answered for opens even when its cell went meanwhile; it is closed unused.
        TrelvoTest::WithMenu([&] {
            form.Key(gesture.key, gesture.modifiers);
        });
        TrelvoTest::ClosePopups();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(acted);
        QCOMPARE(list.isNull(), move == HostMove::DeleteList);
        if (!list)
            return;
        QCOMPARE(TrelvoTest::StalePersistentIndexes(list), 0);
        for (QWidget *editor : form.Editors())
            QVERIFY(editor->property("cell").value<QPersistentModelIndex>().isValid());
    }

    // ---- a yes without an editor -------------------------------------------------------------------------

    // A cell the host lets be edited but whose kind and type have no editor is warned of once for each kind
    // and type, naming the cell; a cell the host refuses is not.
    void yesWithoutEditorIsWarnedOfOncePerKindAndType()
    {
        KeysForm form(4, 4);
        form.SetCell(1, 2, TextCell("five", 5));
        form.SetCell(2, 2, TextCell("five too", 5));
        form.SetCell(1, 3, IntCell(4, 12));
        CTrvListDataField refused = TextCell("minus one", -1);
        refused.m_hostInt = kRefused;
        form.SetCell(3, 2, refused);
        QVERIFY(form.Show());
        QVERIFY(form.TabIn());
        s_host.posted.clear();
        const auto expect = [](int row, int column, int kind, int type) {
            TrelvoTest::ExpectWarning(QRegularExpression(
                QLatin1Char('^')
                + QRegularExpression::escape(QStringLiteral("row %1 column %2 (row id %3, column id %4): the host "
                                                            "lets the cell be edited, but cells of kind %5 and "
                                                            "type %6 have no editor")
                                                 .arg(row)
                                                 .arg(column)
                                                 .arg(RowIdOf(row))
                                                 .arg(ColumnIdOf(column))
                                                 .arg(kind)
                                                 .arg(type))
                + QLatin1Char('$')));
        };
        const auto f2On = [&form](int row, int column) {
            form.list->setCurrentIndex(form.Index(row, column));
            form.Key(Qt::Key_F2);
            QVERIFY(form.Editors().isEmpty());
        };
        expect(1, 2, LS_KIND_TEXT, 5);
        f2On(1, 2);
        f2On(1, 2);
        f2On(2, 2);
        f2On(3, 2);
        QVERIFY(TrelvoTest::ExpectedWarnings().isEmpty());
        QVERIFY(TrelvoTest::TakeWarnings().isEmpty());
        expect(1, 3, LS_KIND_INT, 12);
        f2On(1, 3);
        QVERIFY(TrelvoTest::ExpectedWarnings().isEmpty());
        QCOMPARE(s_host.Count(LS_ACT_CAN_EDIT), 5);
    }
};

QTEST_MAIN(TestListKeyboard)
#include "tst_listkeyboard.moc"
