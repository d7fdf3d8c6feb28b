// SPDX-License-Identifier: BSD-3-Clause
// The list control driven as the user drives it: clicks, double clicks and keys on its window, editors
// opened with F2, context menus answered in their popup, header clicks, and a test host whose callback
// records every record it is handed and answers each test's way.
#include "ListCells.h"
#include "ListTestHost.h"
#include "TrelvoMenuDriver.h"
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_ListControl.h"
#include "TrvListAction.h"

#include <QApplication>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using TrelvoTest::CheckCell;
using TrelvoTest::ChoiceCell;
using TrelvoTest::ChooseEntry;
using TrelvoTest::EntryTexts;
using TrelvoTest::IconCell;
using TrelvoTest::IntCell;
using TrelvoTest::RealCell;
using TrelvoTest::TextCell;
using TrelvoTest::WithMenu;

using TrelvoTest::AllowEditing;
using TrelvoTest::ColumnIdOf;
using TrelvoTest::HeaderIdOf;
using TrelvoTest::kRefused;
using TrelvoTest::RowIdOf;

TrelvoTest::ListTestHost &s_host = TrelvoTest::ListTestHost::Get();

CTrvListDataField MenuOnClickCell()
{
    CTrvListDataField f = TextCell("menu");
    f.m_menuOnClick = 1;
    return f;
}

// A cell of a keyboard-move pattern: e editable text, r read-only, c check box, h refused by the host.
CTrvListDataField PatternCell(char code)
{
    switch (code) {
    case 'r':
        return TrelvoTest::ReadOnly(TextCell("read-only"));
    case 'c':
        return CheckCell(false);
    case 'h': {
        CTrvListDataField f = TextCell("refused");
        f.m_hostInt = kRefused;
        return f;
    }
    default:
        return TextCell("editable");
    }
}

// What a cell shows and holds, to see that nothing was written into it.
struct CellState
{
    CTrvListDataField value;
    QVariant rowId;
    QString text;
    QVariant check;
    qint64 icon;

    friend bool operator==(const CellState &a, const CellState &b)
    {
        return a.value == b.value && a.rowId == b.rowId && a.text == b.text && a.check == b.check && a.icon == b.icon;
    }
};

// A window with the list control as its only child. Cell (r, c) holds the row id RowIdOf(r) and the column
// id ColumnIdOf(c); section c holds a column whose m_id is HeaderIdOf(c). Every cell is an editable text of
// type 0 until a test sets it, and every item carries Qt::ItemIsEditable, so the view may open editors.
struct ListForm
{
    QWidget window;
    QPointer<CTrelvoWidget_ListControl> list = new CTrelvoWidget_ListControl(&window);

    explicit ListForm(int rows = 4, int columns = 4, bool withHost = true)
    {
        (new QVBoxLayout(&window))->addWidget(list);
        TrelvoTest::FillGrid(list, rows, columns);
        if (withHost)
            TrelvoTest::ListTestHost::Serve(list, 7);
    }

    void SetColumn(int section, const CTrvListDataCol &column)
    {
        list->headerItem()->setData(section, LS_ROLE_VALUE, QVariant::fromValue(column));
    }

    void SetCell(int row, int column, const CTrvListDataField &f) { TrelvoTest::SetGridCell(list, row, column, f); }

    // The rows of a pattern (see PatternCell) down one column or along one row.
    void SetColumnPattern(int column, const QByteArray &pattern)
    {
        for (int r = 0; r < pattern.size(); ++r)
            SetCell(r, column, PatternCell(pattern.at(r)));
    }

    void SetRowPattern(int row, const QByteArray &pattern)
    {
        for (int c = 0; c < pattern.size(); ++c)
            SetCell(row, c, PatternCell(pattern.at(c)));
    }

    CTrvListDataField Cell(int row, int column) const { return TrelvoTest::CellOf(list->topLevelItem(row), column); }

    QList<CellState> Snapshot() const
    {
        QList<CellState> cells;
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            const QTreeWidgetItem *item = list->topLevelItem(r);
            for (int c = 0; c < list->columnCount(); ++c)
                cells.append({Cell(r, c),
                              item->data(c, LS_ROLE_ROW_ID),
                              item->text(c),
                              item->data(c, Qt::CheckStateRole),
                              item->icon(c).cacheKey()});
        }
        return cells;
    }

    // The host throws the rows away and fills the list anew, each cell the text "fresh".
    void Rebuild()
    {
        const int rows = list->topLevelItemCount();
        list->clear();
        for (int r = 0; r < rows; ++r) {
            auto *item = new QTreeWidgetItem(list);
            for (int c = 0; c < list->columnCount(); ++c) {
                item->setData(c, LS_ROLE_VALUE, QVariant::fromValue(TextCell("fresh")));
                item->setText(c, QStringLiteral("fresh"));
            }
        }
    }

    bool Show()
    {
        window.resize(420, 300);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        list->setFocus();
        return list->hasFocus();
    }

    QModelIndex Index(int row, int column) const { return list->model()->index(row, column); }
    QPoint CellCentre(int row, int column) const { return list->visualRect(Index(row, column)).center(); }
    QPoint BelowTheRows() const { return QPoint(20, list->viewport()->height() - 5); }
    QPoint InWindow(QPoint viewportPoint) const { return list->viewport()->mapTo(&window, viewportPoint); }
    // In the header's viewport, whose coordinates its context menu requests carry.
    QPoint HeaderCentre(int section) const
    {
        const QHeaderView *header = list->header();
        return QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                      header->height() / 2);
    }
    QPoint HeaderInWindow(int section) const
    {
        return list->header()->viewport()->mapTo(&window, HeaderCentre(section));
    }

    // The centre of the check box that the view's delegate draws in a check cell.
    QPoint CheckBoxCentre(int row, int column) const
    {
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = list->visualRect(Index(row, column));
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
    }

    // Mouse and keys go through the window, as the user's do: the events reach the widget under the mouse or
    // with the focus, QGuiApplication keeps the buttons held, and a right press brings the context menu.
    void ClickAt(QPoint viewportPoint, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(window.windowHandle(), button, modifiers, InWindow(viewportPoint));
    }
    void Click(int row, int column, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        ClickAt(CellCentre(row, column), button, modifiers);
    }
    void DoubleClick(int row, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseDClick(window.windowHandle(), button, {}, InWindow(CellCentre(row, column)));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }

    // Makes (row, column) current and opens its editor with F2; the editor, or null when none opened.
    QWidget *OpenEditor(int row, int column)
    {
        list->setCurrentIndex(Index(row, column));
        Key(Qt::Key_F2);
        return list->indexWidget(Index(row, column));
    }

    // Every open editor: the editors are the viewport's only children.
    QList<QWidget *> Editors() const
    {
        return list->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    }
};

QIcon ColouredIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Where a context menu is asked for.
enum class Spot {
    Cell, // right click on cell (1, 2)
    Empty, // right click below the rows
    NoRowCell, // right click on cell (1, 2), whose row id is -1
    Header, // right click on section 2
    MenuOnClick, // left click on cell (1, 2), a cell with m_menuOnClick 1
};

// How a removal reaches the clicked row from inside the host's callback.
enum class Removal {
    Row, // the clicked row is deleted
    Clear, // every row goes
    Rebuild, // every row goes and new ones take their places
    EarlierRow, // a row above the clicked one is deleted: the clicked cell moves up
};

// The user's gestures for the list without a callback.
enum class Gesture {
    ClickText,
    ClickCheckBox,
    ClickCycling,
    ClickIcon,
    ClickChoice,
    ClickMenuOnClick,
    DoubleClick,
    RightClickCell,
    RightClickEmpty,
    RightClickHeader,
    CtrlA,
    Delete,
    Enter,
    F2,
};

} // namespace

Q_DECLARE_METATYPE(Spot)
Q_DECLARE_METATYPE(Removal)
Q_DECLARE_METATYPE(Gesture)

class TestListControl : public QObject
{
    Q_OBJECT
private:
    int m_doubleClickInterval = 0;

    // Answers every menu request with Cut (701) and Copy (702), or with the given entries.
    static void AnswerMenus(bool ok = true, const std::vector<std::string> &texts = {"Cut", "Copy"})
    {
        s_host.answer = [ok, texts](LS_ACTION_DATA &record) {
            AllowEditing(record);
            if (record.action == LS_ACT_MENU_CELL || record.action == LS_ACT_MENU_EMPTY
                || record.action == LS_ACT_MENU_HEADER) {
                if (ok)
                    record.action = LS_ACT_OK;
                record.menu.texts = texts;
                record.menu.ids = {701, 702};
            }
            return 0;
        };
    }

    // Moves the cursor to where the click goes: a cell with m_menuOnClick 1 asks for its menu at the cursor,
    // and the offscreen platform moves its cursor only when told.
    static void PlaceCursor(ListForm &form, QPoint viewportPoint)
    {
        QCursor::setPos(form.list->viewport()->mapToGlobal(viewportPoint));
        QCoreApplication::processEvents();
    }

    // Sets up cell (1, 2) for a menu at the spot; returns the act that asks for the menu there.
    static std::function<void()> MenuGesture(ListForm &form, Spot spot)
    {
        switch (spot) {
        case Spot::NoRowCell:
            form.list->topLevelItem(1)->setData(2, LS_ROLE_ROW_ID, -1);
            [[fallthrough]];
        case Spot::Cell:
            return [&form] {
                form.Click(1, 2, Qt::RightButton);
            };
        case Spot::Empty:
            return [&form] {
                form.ClickAt(form.BelowTheRows(), Qt::RightButton);
            };
        case Spot::Header:
            return [&form] {
                QTest::mouseClick(form.window.windowHandle(), Qt::RightButton, {}, form.HeaderInWindow(2));
            };
        case Spot::MenuOnClick:
            form.SetCell(1, 2, MenuOnClickCell());
            return [&form] {
                PlaceCursor(form, form.CellCentre(1, 2));
                form.Click(1, 2);
            };
        }
        return {};
    }

    // The rows' identifiers (column 0) from the top.
    static QList<int> RowOrder(const ListForm &form)
    {
        QList<int> ids;
        for (int r = 0; r < form.list->topLevelItemCount(); ++r)
            ids.append(form.list->topLevelItem(r)->data(0, LS_ROLE_ROW_ID).toInt());
        return ids;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TrelvoTest::InstallWarningTrap();
        m_doubleClickInterval = QApplication::doubleClickInterval();
        QVERIFY(m_doubleClickInterval > 0);
    }

    void init()
    {
        TrelvoTest::ListTestHost::Reset();
        s_host.answer = &AllowEditing;
        TrelvoTest::ListTestHost::RecordCommands();
    }

    void cleanup()
    {
        HostListAction = nullptr;
        HostConvertUnitValue = nullptr;
        TrelvoTest::ListTestHost::Reset();
        ClearCellIcons();
        TrelvoTest::CheckNothingLeftBehind();
    }

    // ---- keys ----------------------------------------------------------------------------------------------

    void ctrlASelectsAll_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("selectsAll");
        QTest::newRow("extended selection") << int(QAbstractItemView::ExtendedSelection) << true;
        QTest::newRow("multi selection") << int(QAbstractItemView::MultiSelection) << true;
        QTest::newRow("single selection") << int(QAbstractItemView::SingleSelection) << false;
    }

    void ctrlASelectsAll()
    {
        QFETCH(int, mode);
        QFETCH(bool, selectsAll);
        ListForm form;
        form.list->setSelectionMode(QAbstractItemView::SelectionMode(mode));
        QVERIFY(form.Show());
        form.list->setCurrentIndex(form.Index(1, 0));
        s_host.posted.clear();

        form.Key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(s_host.Records({LS_ACT_SELECT_ALL}),
                 (selectsAll ? QList<QList<int>>{{LS_ACT_SELECT_ALL, 0, 0}} : QList<QList<int>>{}));
        QCOMPARE(form.list->selectedItems().size(), selectsAll ? 4 : 1);
        QVERIFY(s_host.commands.isEmpty());
    }

    void deleteKeyIsPosted_data()
    {
        QTest::addColumn<int>("command"); // what the callback returns for LS_ACT_DELETE
        QTest::addColumn<bool>("inEditor");
        QTest::addColumn<int>("posts");
        QTest::addColumn<QList<int>>("commands");
        QTest::newRow("command carried out once") << 5 << false << 1 << QList<int>{5};
        QTest::newRow("no command") << 0 << false << 1 << QList<int>{};
        // The key deletes text there, not rows.
        QTest::newRow("inside an open editor") << 5 << true << 0 << QList<int>{};
    }

    void deleteKeyIsPosted()
    {
        QFETCH(int, command);
        QFETCH(bool, inEditor);
        QFETCH(int, posts);
        QFETCH(QList<int>, commands);
        ListForm form;
        s_host.answer = [command](LS_ACTION_DATA &record) {
            AllowEditing(record);
            return record.action == LS_ACT_DELETE ? command : 0;
        };
        QVERIFY(form.Show());
        form.list->setCurrentIndex(form.Index(1, 1));
        if (inEditor)
            QVERIFY(qobject_cast<QLineEdit *>(form.OpenEditor(1, 1)));
        s_host.posted.clear();

        form.Key(Qt::Key_Delete);
        QCOMPARE(s_host.Records({LS_ACT_DELETE}), QList<QList<int>>(posts, {LS_ACT_DELETE, 0, 0}));
        QCOMPARE(s_host.commands, commands);
        QCOMPARE(form.list->topLevelItemCount(), 4); // the host deletes rows, the list does not
    }

    // Column 1 of five rows holds a pattern of cells (see PatternCell); Enter goes from row `from` to the
    // first editable cell below (Shift+Enter: above), else to the one cell at the far end, and edits it.
    void enterMovesToTheNextEditableCell_data()
    {
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("to"); // -1: nothing moves, no editor opens
        QTest::newRow("down to the next row") << QByteArray("eeeee") << 1 << false << 2;
        QTest::newRow("down past read-only, check and refused cells") << QByteArray("erche") << 0 << false << 4;
        QTest::newRow("down from the last row wraps to row 0") << QByteArray("erree") << 4 << false << 0;
        QTest::newRow("wrap to row 0, not to a row above") << QByteArray("eeehr") << 2 << false << 0;
        QTest::newRow("wrap looks at row 0 only") << QByteArray("reerr") << 2 << false << -1;
        QTest::newRow("up past a read-only cell") << QByteArray("erehe") << 2 << true << 0;
        QTest::newRow("up from row 0 wraps to the last row") << QByteArray("erree") << 0 << true << 4;
        QTest::newRow("up wrap looks at the last row only") << QByteArray("reeer") << 1 << true << -1;
    }

    void enterMovesToTheNextEditableCell()
    {
        QFETCH(QByteArray, pattern);
        QFETCH(int, from);
        QFETCH(bool, up);
        QFETCH(int, to);
        ListForm form(5, 3);
        form.SetColumnPattern(1, pattern);
        QVERIFY(form.Show());
        form.list->setCurrentIndex(form.Index(from, 1));

        form.Key(Qt::Key_Return, up ? Qt::ShiftModifier : Qt::NoModifier);
        if (to == -1) {
            QCOMPARE(form.list->currentIndex(), form.Index(from, 1));
            QCOMPARE(form.Editors(), QList<QWidget *>());
        } else {
            QCOMPARE(form.list->currentIndex(), form.Index(to, 1));
            auto *editor = qobject_cast<QLineEdit *>(form.list->indexWidget(form.Index(to, 1)));
            QVERIFY(editor);
            QCOMPARE(form.Editors(), QList<QWidget *>{editor});
            QVERIFY(editor->hasFocus());
        }
        QVERIFY(s_host.PostsOf(LS_ACT_ACTIVATE).empty());
    }

    // Enter in an open editor: its value goes to the host, then the cell below (above) is edited.
    void enterInAnOpenEditorCommitsAndMovesOn_data()
    {
        QTest::addColumn<bool>("up");
        QTest::newRow("Enter") << false;
        QTest::newRow("Shift+Enter") << true;
    }

    void enterInAnOpenEditorCommitsAndMovesOn()
    {
        QFETCH(bool, up);
        ListForm form;
        s_host.answer = [](LS_ACTION_DATA &record) {
            AllowEditing(record);
            if (record.action == LS_ACT_SET_VALUE)
                record.action = LS_ACT_OK;
            return 0;
        };
        QVERIFY(form.Show());
        auto *editor = qobject_cast<QLineEdit *>(form.OpenEditor(1, 1));
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("typed"));
        s_host.posted.clear();

        form.Key(Qt::Key_Return, up ? Qt::ShiftModifier : Qt::NoModifier);
        const int next = up ? 0 : 2;
        QTRY_VERIFY(qobject_cast<QLineEdit *>(form.list->indexWidget(form.Index(next, 1))));
        QCOMPARE(form.list->currentIndex(), form.Index(next, 1));
        QTRY_COMPARE(form.Editors().size(), 1);
        const std::vector<LS_ACTION_DATA> proposals = s_host.PostsOf(LS_ACT_SET_VALUE);
        QCOMPARE(proposals.size(), size_t(1));
        QCOMPARE(proposals[0].rowId, RowIdOf(1));
        QCOMPARE(proposals[0].columnId, ColumnIdOf(1));
        QCOMPARE(proposals[0].cell.GetText(), std::string("typed"));
        QCOMPARE(form.list->topLevelItem(1)->text(1), QStringLiteral("typed"));
    }

    // The types whose cells the keyboard never moves into, each kind as the host fills it, between the start
    // and the target of Enter; Shift+Enter comes back over them.
    void enterPassesOverCellsNeverEdited()
    {
        const std::vector<std::string> items = {"One", "Two"};
        const std::vector<CTrvListDataField> passed = {IntCell(1, LS_TYPE_CYCLING, items),
                                                       IntCell(1, LS_TYPE_CHOICE, items),
                                                       IntCell(1, LS_TYPE_CHOICE_ICONS, items),
                                                       TextCell("22", 22),
                                                       TextCell("23", 23),
                                                       TextCell("29", 29),
                                                       TextCell("33", 33),
                                                       TextCell("37", 37),
                                                       IntCell(1, LS_TYPE_CHOICE_OTHER, items),
                                                       TextCell("43", 43)};
        const int last = int(passed.size()) + 1;
        ListForm form(last + 1, 2);
        for (size_t i = 0; i < passed.size(); ++i)
            form.SetCell(int(i) + 1, 1, passed[i]);
        form.window.resize(420, 500);
        QVERIFY(form.Show());
        form.list->setCurrentIndex(form.Index(0, 1));

        form.Key(Qt::Key_Return);
        QCOMPARE(form.list->currentIndex(), form.Index(last, 1));
        QVERIFY(qobject_cast<QLineEdit *>(form.list->indexWidget(form.Index(last, 1))));
        form.Key(Qt::Key_Escape);
        QCOMPARE(form.Editors(), QList<QWidget *>());

        form.Key(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(form.list->currentIndex(), form.Index(0, 1));
        QVERIFY(qobject_cast<QLineEdit *>(form.list->indexWidget(form.Index(0, 1))));
        // Not one of them was even put to the host.
        for (const LS_ACTION_DATA &p : s_host.PostsOf(LS_ACT_CAN_EDIT))
            QVERIFY2(p.rowId == RowIdOf(0) || p.rowId == RowIdOf(last), qPrintable(QString::number(p.rowId)));
    }

    // With the option, Enter reports the current cell by its row and column numbers and moves nowhere.
    void enterActivatesWithTheOption_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void enterActivatesWithTheOption()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ListForm form;
        form.list->SetOptions(LS_OPT_ENTER_ACTIVATES | LS_OPT_MENU_VIA_CALLBACK);
        QCOMPARE(form.list->Options(), uint32_t(LS_OPT_ENTER_ACTIVATES | LS_OPT_MENU_VIA_CALLBACK));
        QVERIFY(form.Show());
        form.list->setCurrentIndex(form.Index(2, 1));
        s_host.posted.clear();

        form.Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(s_host.Records({LS_ACT_ACTIVATE}), (QList<QList<int>>{{LS_ACT_ACTIVATE, 2, 1}}));
        QCOMPARE(form.list->currentIndex(), form.Index(2, 1));
        QCOMPARE(form.Editors(), QList<QWidget *>());
        QVERIFY(s_host.PostsOf(LS_ACT_CAN_EDIT).empty());
    }

    // Row 1 of five columns holds a pattern; Tab (Backtab) in the editor of column `from` moves to the next
    // (previous) editable cell of the row, else to the one cell at the far end, and edits it.
    void tabMovesAlongTheRow_data()
    {
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("back");
        QTest::addColumn<int>("to"); // -1: the editor closes and no other opens
        QTest::newRow("tab to the next column") << QByteArray("eeeee") << 1 << false << 2;
        QTest::newRow("tab past read-only, check and refused cells") << QByteArray("erche") << 0 << false << 4;
        QTest::newRow("tab from the last editable column wraps to column 0") << QByteArray("eereh") << 3 << false << 0;
        QTest::newRow("tab does not wrap when column 0 is not editable") << QByteArray("reeer") << 3 << false << -1;
        QTest::newRow("backtab past check, read-only and refused cells") << QByteArray("ehrce") << 4 << true << 0;
        QTest::newRow("backtab from the first editable column wraps to the last")
            << QByteArray("reree") << 1 << true << 4;
        QTest::newRow("backtab wrap looks at the last column only") << QByteArray("reeer") << 1 << true << -1;
    }

    void tabMovesAlongTheRow()
    {
        QFETCH(QByteArray, pattern);
        QFETCH(int, from);
        QFETCH(bool, back);
        QFETCH(int, to);
        ListForm form(3, 5);
        form.window.resize(520, 300);
        form.SetRowPattern(1, pattern);
        QVERIFY(form.Show());
        QVERIFY(qobject_cast<QLineEdit *>(form.OpenEditor(1, from)));

        form.Key(back ? Qt::Key_Backtab : Qt::Key_Tab);
        if (to == -1) {
            QCOMPARE(form.list->currentIndex(), form.Index(1, from));
            QCOMPARE(form.Editors(), QList<QWidget *>());
        } else {
            QCOMPARE(form.list->currentIndex(), form.Index(1, to));
            auto *editor = qobject_cast<QLineEdit *>(form.list->indexWidget(form.Index(1, to)));
            QVERIFY(editor);
            QCOMPARE(form.Editors(), QList<QWidget *>{editor});
        }
    }

    // ---- mouse ---------------------------------------------------------------------------------------------

    // The view reports a double click of any button; the list reads the button from
    // QGuiApplication::mouseButtons(). QApplication takes those buttons from QTest's widget events too (they
    // come as spontaneous), but QTest's widget double click is one lone event, without the press on the same
    // cell that the view wants before it. Sent to the window, the double click is the platform's press,
    // release, press and release, of which Qt makes the double click as for the user's mouse, within
    // QApplication::doubleClickInterval() (which the choice cells switch off).
    void doubleClickActivates_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QList<QList<int>>>("activated");
        QTest::newRow("left button") << Qt::LeftButton
                                     << QList<QList<int>>{{LS_ACT_ACTIVATE, RowIdOf(2), ColumnIdOf(1)}};
        QTest::newRow("right button") << Qt::RightButton << QList<QList<int>>{};
        QTest::newRow("middle button") << Qt::MiddleButton << QList<QList<int>>{};
    }

    void doubleClickActivates()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QList<QList<int>>, activated);
        ListForm form;
        form.list->topLevelItem(2)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QVERIFY(form.Show());

        form.DoubleClick(2, 1, button);
        QCOMPARE(s_host.Records({LS_ACT_ACTIVATE}), activated);
        if (!activated.isEmpty())
            QCOMPARE(s_host.PostsOf(LS_ACT_ACTIVATE).front().cell, CTrvListDataField());
    }

    // The click on the box toggles it in the view; what stays is what the host answers to LS_ACT_SELECT.
    void checkCellTakesTheHostsAnswer_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QVariant>("answer"); // bool: the value the host answers; invalid: record left as it came
        QTest::addColumn<bool>("checked");
        QTest::newRow("host checks") << false << QVariant(true) << true;
        QTest::newRow("host unchecks") << true << QVariant(false) << false;
        QTest::newRow("unanswered, unchecked stays") << false << QVariant() << false;
        QTest::newRow("unanswered, checked stays") << true << QVariant() << true;
    }

    void checkCellTakesTheHostsAnswer()
    {
        QFETCH(bool, own);
        QFETCH(QVariant, answer);
        QFETCH(bool, checked);
        ListForm form;
        form.SetCell(1, 2, CheckCell(own));
        QTreeWidgetItem *item = form.list->topLevelItem(1);
        Qt::CheckState whenAsked = own ? Qt::Checked : Qt::Unchecked;
        s_host.answer = [&](LS_ACTION_DATA &record) {
            if (record.action == LS_ACT_SELECT && record.columnId == ColumnIdOf(2)) {
                whenAsked = item->checkState(2);
                if (answer.isValid())
                    record.cell.m_value = answer.toBool();
            }
            return 0;
        };
        QVERIFY(form.Show());

        form.ClickAt(form.CheckBoxCentre(1, 2));
        QCOMPARE(whenAsked, own ? Qt::Unchecked : Qt::Checked); // the click hit the box
        const std::vector<LS_ACTION_DATA> asked = s_host.PostsOf(LS_ACT_SELECT);
        QCOMPARE(asked.back().rowId, RowIdOf(1));
        QCOMPARE(asked.back().columnId, ColumnIdOf(2));
        QCOMPARE(asked.back().cell, CheckCell(own));
        QCOMPARE(item->checkState(2), checked ? Qt::Checked : Qt::Unchecked);
        QCOMPARE(form.Cell(1, 2), CheckCell(checked));
    }

    // A cycling cell (type 6) proposes the item after its own, or the first after the last; the host's
    // acceptance sets value and text, but only an item number of the cell has a text to show.
    void cyclingCellProposesTheNextItem_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("value");
        QTest::addColumn<QVariant>("selectAnswer"); // int: the value answered to LS_ACT_SELECT
        QTest::addColumn<bool>("accepts");
        QTest::addColumn<QVariant>("acceptedValue"); // int: the value answered with LS_ACT_OK; else the proposal
        QTest::addColumn<int>("proposed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        const QStringList abc = {"A", "B", "C"};
        const QVariant none;
        QTest::newRow("1 of 3 goes on to 2") << abc << 1 << none << true << none << 2 << "B" << 2;
        QTest::newRow("3 of 3 goes round to 1") << abc << 3 << none << true << none << 1 << "A" << 1;
        QTest::newRow("nothing chosen yet goes to 1") << abc << 0 << none << true << none << 1 << "A" << 1;
        QTest::newRow("the value answered to the click is cycled")
            << abc << 1 << QVariant(2) << true << none << 3 << "C" << 3;
        QTest::newRow("host refuses: text and value stay") << abc << 1 << none << false << none << 2 << "A" << 1;
        QTest::newRow("host accepts another item") << abc << 1 << none << true << QVariant(3) << 2 << "C" << 3;
        QTest::newRow("accepted 7 of 3 keeps the text") << abc << 1 << none << true << QVariant(7) << 2 << "A" << 7;
        QTest::newRow("accepted 0 keeps the text") << abc << 2 << none << true << QVariant(0) << 3 << "B" << 0;
        QTest::newRow("no item texts keep the text")
            << QStringList() << 0 << none << true << none << 1 << "(none)" << 1;
        QTest::newRow("INT32_MAX goes round to 1") << abc << int(INT32_MAX) << none << true << none << 1 << "A" << 1;
    }

    void cyclingCellProposesTheNextItem()
    {
        QFETCH(QStringList, items);
        QFETCH(int, value);
        QFETCH(QVariant, selectAnswer);
        QFETCH(bool, accepts);
        QFETCH(QVariant, acceptedValue);
        QFETCH(int, proposed);
        QFETCH(QString, text);
        QFETCH(int, stored);
        std::vector<std::string> itemTexts;
        for (const QString &item : items)
            itemTexts.push_back(item.toStdString());
        ListForm form;
        const CTrvListDataField cell = IntCell(value, LS_TYPE_CYCLING, itemTexts);
        form.SetCell(1, 2, cell);
        if (value == INT32_MAX)
            form.list->topLevelItem(1)->setText(2, QStringLiteral("C"));
        s_host.answer = [&](LS_ACTION_DATA &record) {
            if (record.action == LS_ACT_SELECT && record.columnId == ColumnIdOf(2) && selectAnswer.isValid())
                record.cell.SetInt(selectAnswer.toInt());
            if (record.action == LS_ACT_SET_VALUE && accepts) {
                record.action = LS_ACT_OK;
                if (acceptedValue.isValid())
                    record.cell.SetInt(acceptedValue.toInt());
            }
            return 0;
        };
        QVERIFY(form.Show());

        form.Click(1, 2);
        const std::vector<LS_ACTION_DATA> proposals = s_host.PostsOf(LS_ACT_SET_VALUE);
        QCOMPARE(proposals.size(), size_t(1));
        QCOMPARE(proposals[0].rowId, RowIdOf(1));
        QCOMPARE(proposals[0].columnId, ColumnIdOf(2));
        QCOMPARE(proposals[0].cell, IntCell(proposed, LS_TYPE_CYCLING, itemTexts));
        QCOMPARE(form.list->topLevelItem(1)->text(2), text);
        QCOMPARE(form.Cell(1, 2), IntCell(stored, LS_TYPE_CYCLING, itemTexts));
    }

    // An icon cell shows the icon registered for the number the host answers.
    void iconCellShowsTheAnsweredIcon_data()
    {
        QTest::addColumn<int>("own");
        QTest::addColumn<QVariant>("answer"); // int: the host's icon number; invalid: record left as it came
        QTest::addColumn<int>("shown");
        QTest::newRow("another icon") << 1 << QVariant(2) << 2;
        QTest::newRow("no icon") << 1 << QVariant(-1) << -1;
        QTest::newRow("unanswered keeps its own") << 2 << QVariant() << 2;
        QTest::newRow("a number without an icon") << 1 << QVariant(9) << 9;
        QTest::newRow("an icon for a cell without one") << -1 << QVariant(1) << 1;
    }

    void iconCellShowsTheAnsweredIcon()
    {
        QFETCH(int, own);
        QFETCH(QVariant, answer);
        QFETCH(int, shown);
        RegisterCellIcon(1, ColouredIcon(Qt::red));
        RegisterCellIcon(2, ColouredIcon(Qt::blue));
        const QIcon expected = shown == 1 || shown == 2 ? CellIcon(shown) : QIcon();
        ListForm form;
        form.SetCell(1, 2, IconCell(own));
        s_host.answer = [&](LS_ACTION_DATA &record) {
            if (record.action == LS_ACT_SELECT && record.columnId == ColumnIdOf(2) && answer.isValid())
                record.cell.m_value = CTrvIconNumber{answer.toInt()};
            return 0;
        };
        QVERIFY(form.Show());

        form.Click(1, 2);
        const QIcon icon = form.list->topLevelItem(1)->icon(2);
        QCOMPARE(icon.isNull(), expected.isNull());
        if (!expected.isNull())
            QCOMPARE(icon.cacheKey(), expected.cacheKey());
        QCOMPARE(form.Cell(1, 2), IconCell(shown));
    }

    // A click on a choice cell switches the application's double click off, so that the next click on it is
    // a click of its own; the next click on a cell gives the interval back.
    void choiceCellSwitchesDoubleClickOff_data()
    {
        QTest::addColumn<CTrvListDataField>("cell");
        QTest::addColumn<bool>("off");
        QTest::newRow("choice") << ChoiceCell({"Left", "Right"}) << true;
        QTest::newRow("integer of type 7") << IntCell(1, LS_TYPE_CHOICE, {"A", "B"}) << true;
        QTest::newRow("integer of type 8") << IntCell(2, LS_TYPE_CHOICE_ICONS, {"A", "B"}) << true;
        QTest::newRow("integer of type 38") << IntCell(1, LS_TYPE_CHOICE_OTHER, {"A", "B"}) << true;
        QTest::newRow("integer of type 0") << IntCell(1, LS_TYPE_PLAIN) << false;
        QTest::newRow("cycling integer") << IntCell(1, LS_TYPE_CYCLING, {"A", "B"}) << false;
        QTest::newRow("text of type 7") << TextCell("A", LS_TYPE_CHOICE) << false;
    }

    void choiceCellSwitchesDoubleClickOff()
    {
        QFETCH(CTrvListDataField, cell);
        QFETCH(bool, off);
        ListForm form;
        form.SetCell(1, 2, cell);
        QVERIFY(form.Show());

        form.Click(1, 2);
        QCOMPARE(QApplication::doubleClickInterval(), off ? 0 : m_doubleClickInterval);
        // Clicked again, the cell switches it off again without losing the interval to give back.
        s_host.posted.clear();
        // The double click asks for an editor, which a text drawn as a choice does not have.
        if (cell.m_kind == LS_KIND_TEXT)
            TrelvoTest::ExpectNoEditorWarning(cell.m_kind, cell.m_type);
        form.DoubleClick(1, 2);
        QCOMPARE(s_host.Records({LS_ACT_ACTIVATE}).size(), off ? 0 : 1);
        QCOMPARE(QApplication::doubleClickInterval(), off ? 0 : m_doubleClickInterval);

        form.Click(2, 0);
        QCOMPARE(QApplication::doubleClickInterval(), m_doubleClickInterval);
    }

    void destroyedListGivesTheDoubleClickBack()
    {
        ListForm form;
        form.SetCell(1, 2, ChoiceCell({"Left", "Right"}));
        QVERIFY(form.Show());
        form.Click(1, 2);
        QCOMPARE(QApplication::doubleClickInterval(), 0);

        delete form.list.data();
        QCOMPARE(QApplication::doubleClickInterval(), m_doubleClickInterval);
    }

    // The host may delete rows from inside the click's LS_ACT_SELECT or the cycling cell's LS_ACT_SET_VALUE:
    // the list must not write into an item that is gone, nor into the one that took its place.
    void hostRemovesRowsDuringTheClick_data()
    {
        QTest::addColumn<CTrvListDataField>("cell");
        QTest::addColumn<int>("during");
        QTest::addColumn<Removal>("removal");
        const struct
        {
            const char *name;
            CTrvListDataField cell;
        } cells[] = {{"cycling", IntCell(1, LS_TYPE_CYCLING, {"A", "B", "C"})},
                     {"check", CheckCell(false)},
                     {"icon", IconCell(1)},
                     {"choice", ChoiceCell({"Left", "Right"})}};
        const struct
        {
            const char *name;
            Removal removal;
        } removals[] = {{"row deleted", Removal::Row},
                        {"list cleared", Removal::Clear},
                        {"list rebuilt", Removal::Rebuild},
                        {"row above deleted", Removal::EarlierRow}};
        for (const auto &c : cells) {
            for (const auto &r : removals)
                QTest::addRow("%s, select, %s", c.name, r.name) << c.cell << int(LS_ACT_SELECT) << r.removal;
        }
        for (const auto &r : removals)
            QTest::addRow("cycling, set value, %s", r.name) << cells[0].cell << int(LS_ACT_SET_VALUE) << r.removal;
    }

    void hostRemovesRowsDuringTheClick()
    {
        QFETCH(CTrvListDataField, cell);
        QFETCH(int, during);
        QFETCH(Removal, removal);
        RegisterCellIcon(1, ColouredIcon(Qt::red));
        RegisterCellIcon(2, ColouredIcon(Qt::blue));
        ListForm form;
        form.SetCell(1, 2, cell);
        // The host's answers, had the row stayed: the next item, a tick, the other icon.
        CTrvListDataField answered = cell;
        if (cell.m_kind == LS_KIND_CHECK)
            answered.m_value = true;
        else if (cell.m_kind == LS_KIND_ICON)
            answered.m_value = CTrvIconNumber{2};
        else if (cell.m_type == LS_TYPE_CYCLING)
            answered.SetInt(2);
        int removals = 0;
        s_host.answer = [&](LS_ACTION_DATA &record) {
            if (record.columnId != ColumnIdOf(2))
                return 0;
            if (record.action == LS_ACT_SELECT && cell.m_type != LS_TYPE_CYCLING)
                record.cell = answered;
            if (record.action == LS_ACT_SET_VALUE)
                record.action = LS_ACT_OK;
            if (record.action == during || (during == LS_ACT_SET_VALUE && record.action == LS_ACT_OK)) {
                ++removals;
                switch (removal) {
                case Removal::Row:
                    delete form.list->topLevelItem(1);
                    break;
                case Removal::Clear:
                    form.list->clear();
                    break;
                case Removal::Rebuild:
                    form.Rebuild();
                    break;
                case Removal::EarlierRow:
                    delete form.list->topLevelItem(0);
                    break;
                }
            }
            return 0;
        };
        QVERIFY(form.Show());
        const QList<CellState> before = form.Snapshot();

        form.Click(1, 2);
        QCOMPARE(removals, 1);
        s_host.answer = nullptr;
        const QList<CellState> after = form.Snapshot();
        switch (removal) {
        case Removal::Row: // rows 0, 2 and 3 as they were
            QVERIFY(after == before.mid(0, 4) + before.mid(8));
            break;
        case Removal::Clear:
            QCOMPARE(form.list->topLevelItemCount(), 0);
            break;
        case Removal::Rebuild:
            for (const CellState &state : after) {
                QCOMPARE(state.value, TextCell("fresh"));
                QCOMPARE(state.text, QStringLiteral("fresh"));
                QVERIFY(!state.check.isValid());
                QCOMPARE(state.icon, QIcon().cacheKey());
            }
            break;
        case Removal::EarlierRow: // the clicked cell, now in row 0, took the answer
            QCOMPARE(form.list->topLevelItemCount(), 3);
            QCOMPARE(form.Cell(0, 2), answered);
            if (cell.m_type == LS_TYPE_CYCLING)
                QCOMPARE(form.list->topLevelItem(0)->text(2), QStringLiteral("B"));
            if (cell.m_kind == LS_KIND_CHECK)
                QCOMPARE(form.list->topLevelItem(0)->checkState(2), Qt::Checked);
            break;
        }
    }

    // ---- editors -------------------------------------------------------------------------------------------

    // While the user changes an open editor's value, the host hears each value; the cell keeps its own.
    void openEditorReportsItsValue_data()
    {
        QTest::addColumn<CTrvListDataField>("cell");
        QTest::addColumn<double>("typed");
        QTest::addColumn<bool>("hostUnit"); // HostConvertUnitValue set: the shown unit is a tenth of the stored one
        QTest::addColumn<CTrvListDataField>("reported");
        CTrvListDataField seven = IntCell(4, LS_TYPE_PLAIN);
        seven.SetInt(7);
        QTest::newRow("integer") << IntCell(4, LS_TYPE_PLAIN) << 7.0 << false << seven;
        QTest::newRow("real") << RealCell(2.5, 1) << 3.25 << false << RealCell(3.25, 1);
        QTest::newRow("real in the host's unit") << RealCell(2.5, 1) << 3.25 << true << RealCell(0.325, 1);
    }

    void openEditorReportsItsValue()
    {
        QFETCH(CTrvListDataField, cell);
        QFETCH(double, typed);
        QFETCH(bool, hostUnit);
        QFETCH(CTrvListDataField, reported);
        if (hostUnit)
            HostConvertUnitValue = [](double value, uint32_t unitKind, bool toShown) {
                return unitKind == 1 && !toShown ? value / 10 : value;
            };
        ListForm form(3, 3);
        form.SetCell(2, 1, cell);
        QVERIFY(form.Show());
        QWidget *editor = form.OpenEditor(2, 1);
        QVERIFY(editor);
        s_host.posted.clear();

        if (auto *spin = qobject_cast<QSpinBox *>(editor))
            spin->setValue(int(typed));
        else if (auto *real = qobject_cast<QDoubleSpinBox *>(editor))
            real->setValue(typed);
        else
            QFAIL("no spin box");
        const std::vector<LS_ACTION_DATA> changes = s_host.PostsOf(LS_ACT_VALUE_CHANGING);
        QCOMPARE(changes.size(), size_t(1));
        QCOMPARE(changes[0].rowId, RowIdOf(2));
        QCOMPARE(changes[0].columnId, ColumnIdOf(1));
        if (reported.m_kind == LS_KIND_REAL)
            QCOMPARE(changes[0].cell.GetReal(), reported.GetReal());
        QCOMPARE(changes[0].cell, reported);
        QCOMPARE(form.Cell(2, 1), cell);

        // Rows above come and go while the editor stays open: it keeps reporting its own cell, now in
        // another row.
        const auto typeAgain = [&](double value) {
            s_host.posted.clear();
            if (auto *spin = qobject_cast<QSpinBox *>(editor))
                spin->setValue(int(value));
            else
                static_cast<QDoubleSpinBox *>(editor)->setValue(value);
            return s_host.PostsOf(LS_ACT_VALUE_CHANGING);
        };
        delete form.list->topLevelItem(0);
        QCOMPARE(form.list->indexWidget(form.Index(1, 1)), editor);
        std::vector<LS_ACTION_DATA> moved = typeAgain(typed + 1);
        QCOMPARE(moved.size(), size_t(1));
        QCOMPARE(moved[0].rowId, RowIdOf(2));
        form.list->insertTopLevelItem(0, new QTreeWidgetItem(QStringList{QStringLiteral("new")}));
        form.list->insertTopLevelItem(0, new QTreeWidgetItem(QStringList{QStringLiteral("newer")}));
        moved = typeAgain(typed + 2);
        QCOMPARE(moved.size(), size_t(1));
        QCOMPARE(moved[0].rowId, RowIdOf(2));
        QCOMPARE(moved[0].columnId, ColumnIdOf(1));

        // Its own row goes: nothing is reported of a cell that is no more.
        delete form.list->topLevelItem(3);
        QVERIFY(typeAgain(typed + 3).empty());
    }

    // A host or form may connect editors of its own to these slots by name, as the delegate does.
    void editorSlotsKeepTheirNamesAndOrder()
    {
        const QMetaObject *meta = &CTrelvoWidget_ListControl::staticMetaObject;
        QStringList names;
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Protected)
                names.append(QString::fromLatin1(method.methodSignature()));
        }
        QCOMPARE(names,
                 QStringList({"ItemDoubleClick(QTreeWidgetItem*,int)",
                              "ItemClick(QTreeWidgetItem*,int)",
                              "ItemRightClick(QPoint)",
                              "SelectionChanged()",
                              "SectionSortClick(int,Qt::SortOrder)",
                              "SectionClick(int)",
                              "HeaderRightClick(QPoint)",
                              "Editor_SpinBox_Dimension_SetValue(double)",
                              "Editor_SpinBox_SetValue(int)"}));

        // disconnect() is true only for a connection that was there.
        {
            ListForm form(1, 1);
            form.SetCell(0, 0, IntCell(4, LS_TYPE_PLAIN));
            QVERIFY(form.Show());
            QWidget *integer = form.OpenEditor(0, 0);
            QVERIFY(qobject_cast<QSpinBox *>(integer));
            QVERIFY(
                QObject::disconnect(integer, SIGNAL(valueChanged(int)), form.list, SLOT(Editor_SpinBox_SetValue(int))));
        }
        ListForm form(1, 1);
        form.SetCell(0, 0, RealCell(2.5, 1));
        QVERIFY(form.Show());
        QWidget *real = form.OpenEditor(0, 0);
        QVERIFY(qobject_cast<QDoubleSpinBox *>(real));
        QVERIFY(QObject::disconnect(real,
                                    SIGNAL(valueChanged(double)),
                                    form.list,
                                    SLOT(Editor_SpinBox_Dimension_SetValue(double))));
    }

    // ---- menus ---------------------------------------------------------------------------------------------

    void menuRequestSaysWhere_data()
    {
        QTest::addColumn<Spot>("spot");
        QTest::addColumn<QList<int>>("request"); // action, rowId, columnId
        QTest::newRow("cell") << Spot::Cell << QList<int>{LS_ACT_MENU_CELL, RowIdOf(1), ColumnIdOf(2)};
        QTest::newRow("empty area") << Spot::Empty << QList<int>{LS_ACT_MENU_EMPTY, 0, 0};
        QTest::newRow("cell of row id -1") << Spot::NoRowCell << QList<int>{LS_ACT_MENU_EMPTY, 0, 0};
        QTest::newRow("header") << Spot::Header << QList<int>{LS_ACT_MENU_HEADER, 0, HeaderIdOf(2)};
        QTest::newRow("left click, menu on click")
            << Spot::MenuOnClick << QList<int>{LS_ACT_MENU_CELL, RowIdOf(1), ColumnIdOf(2)};
    }

    void menuRequestSaysWhere()
    {
        QFETCH(Spot, spot);
        QFETCH(QList<int>, request);
        ListForm form;
        const std::function<void()> gesture = MenuGesture(form, spot);
        QVERIFY(form.Show());
        s_host.posted.clear();

        QVERIFY(!WithMenu(gesture)); // the host answered no menu
        const QList<QList<int>> requests = s_host.Records({LS_ACT_MENU_CELL, LS_ACT_MENU_EMPTY, LS_ACT_MENU_HEADER});
        QCOMPARE(requests, QList<QList<int>>{request});
        const QPoint point = s_host.PostsOf(request[0]).front().point;
        switch (spot) {
        case Spot::Header:
            QCOMPARE(point, form.HeaderCentre(2));
            break;
        case Spot::Empty:
            QCOMPARE(point, form.BelowTheRows());
            break;
        default:
            QCOMPARE(point, form.CellCentre(1, 2));
            break;
        }
        // The menu-on-click cell asks for its menu instead of LS_ACT_SELECT (the selection still reports).
        for (const LS_ACTION_DATA &p : s_host.PostsOf(LS_ACT_SELECT))
            QCOMPARE(p.columnId, 0);
        QVERIFY(s_host.commands.isEmpty());
    }

    void menuEntryGoesToTheHost_data()
    {
        QTest::addColumn<Spot>("spot");
        QTest::addColumn<bool>("viaCallback");
        QTest::addColumn<QString>("choose"); // an entry's text, or "" for Escape
        QTest::addColumn<QList<int>>("commands");
        QTest::addColumn<QList<QList<int>>>("posted"); // LS_ACT_MENU_COMMAND records
        const QList<QList<int>> none;
        QTest::newRow("cell entry to HostListAction") << Spot::Cell << false << "Copy" << QList<int>{702} << none;
        QTest::newRow("header entry to HostListAction") << Spot::Header << false << "Cut" << QList<int>{701} << none;
        QTest::newRow("menu-on-click entry to HostListAction")
            << Spot::MenuOnClick << false << "Copy" << QList<int>{702} << none;
        QTest::newRow("cell entry via the callback") << Spot::Cell << true << "Copy" << QList<int>{}
                                                     << QList<QList<int>>{{LS_ACT_MENU_COMMAND, 702, ColumnIdOf(2)}};
        QTest::newRow("header entry via the callback") << Spot::Header << true << "Copy" << QList<int>{}
                                                       << QList<QList<int>>{{LS_ACT_MENU_COMMAND, 702, HeaderIdOf(2)}};
        QTest::newRow("empty area entry via the callback")
            << Spot::Empty << true << "Cut" << QList<int>{} << QList<QList<int>>{{LS_ACT_MENU_COMMAND, 701, -1}};
        QTest::newRow("entry of a row id -1 cell via the callback")
            << Spot::NoRowCell << true << "Cut" << QList<int>{}
            << QList<QList<int>>{{LS_ACT_MENU_COMMAND, 701, ColumnIdOf(2)}};
        QTest::newRow("Escape") << Spot::Cell << false << "" << QList<int>{} << none;
        QTest::newRow("Escape, via the callback") << Spot::Header << true << "" << QList<int>{} << none;
    }

    void menuEntryGoesToTheHost()
    {
        QFETCH(Spot, spot);
        QFETCH(bool, viaCallback);
        QFETCH(QString, choose);
        QFETCH(QList<int>, commands);
        QFETCH(QList<QList<int>>, posted);
        ListForm form;
        if (viaCallback)
            form.list->SetOptions(LS_OPT_MENU_VIA_CALLBACK);
        AnswerMenus();
        const std::function<void()> gesture = MenuGesture(form, spot);
        QVERIFY(form.Show());

        QStringList entries;
        QVERIFY(WithMenu(gesture, [&](QMenu *menu) {
            entries = EntryTexts(menu);
            if (choose.isEmpty())
                QTest::keyClick(menu, Qt::Key_Escape);
            else
                ChooseEntry(menu, choose);
        }));
        QCOMPARE(entries, (QStringList{"Cut", "Copy"}));
        QCOMPARE(s_host.commands, commands);
        QCOMPARE(s_host.Records({LS_ACT_MENU_COMMAND}), posted);
    }

    // Only LS_ACT_OK with at least one entry shows a menu.
    void menuAnswerWithoutMenuShowsNothing_data()
    {
        QTest::addColumn<Spot>("spot");
        QTest::addColumn<bool>("ok");
        QTest::newRow("cell, no entries") << Spot::Cell << true;
        QTest::newRow("header, no entries") << Spot::Header << true;
        QTest::newRow("empty area, entries without LS_ACT_OK") << Spot::Empty << false;
    }

    void menuAnswerWithoutMenuShowsNothing()
    {
        QFETCH(Spot, spot);
        QFETCH(bool, ok);
        ListForm form;
        AnswerMenus(ok, ok ? std::vector<std::string>{} : std::vector<std::string>{"Cut", "Copy"});
        const std::function<void()> gesture = MenuGesture(form, spot);
        QVERIFY(form.Show());

        QVERIFY(!WithMenu(gesture));
        QVERIFY(s_host.commands.isEmpty());
        QVERIFY(s_host.PostsOf(LS_ACT_MENU_COMMAND).empty());
    }

    // ---- header and selection ------------------------------------------------------------------------------

    // Sorted by column 2 descending with header clicks, the list keeps that order and indicator when the
    // user clicks a column that is not sortable (or the indicator is put on one), and tells the host which.
    void unsortableColumnKeepsTheSort_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("byClick"); // else the indicator is set on the section
        QTest::newRow("click on column 1") << 1 << true;
        QTest::newRow("click on column 3") << 3 << true;
        QTest::newRow("indicator on column 1") << 1 << false;
        QTest::newRow("indicator on column 3") << 3 << false;
        // The host made the sorted column unsortable: its click turns the indicator, which goes back.
        QTest::newRow("click on column 2, no longer sortable") << 2 << true;
    }

    void unsortableColumnKeepsTheSort()
    {
        QFETCH(int, section);
        QFETCH(bool, byClick);
        ListForm form;
        for (int c : {1, 3}) {
            CTrvListDataCol column;
            column.m_id = HeaderIdOf(c);
            column.m_sortable = false;
            form.SetColumn(c, column);
        }
        // Neither column 1 nor column 3 has column 2's descending order either way up.
        const char *column1[] = {"a", "b", "c", "d"};
        const char *column2[] = {"3", "1", "4", "2"};
        const char *column3[] = {"y", "x", "w", "z"};
        for (int r = 0; r < 4; ++r) {
            form.SetCell(r, 1, TextCell(column1[r]));
            form.SetCell(r, 2, TextCell(column2[r]));
            form.SetCell(r, 3, TextCell(column3[r]));
        }
        form.list->setSortingEnabled(true);
        QVERIFY(form.Show());
        const auto clickSection = [&](int s) {
            QTest::mouseClick(form.window.windowHandle(), Qt::LeftButton, {}, form.HeaderInWindow(s));
        };
        s_host.posted.clear();
        const auto sortedDown = [&] {
            return form.list->header()->sortIndicatorSection() == 2
                && form.list->header()->sortIndicatorOrder() == Qt::DescendingOrder;
        };
        // The first click's order is the style's; the second turns it.
        for (int i = 0; i < 2 && !sortedDown(); ++i)
            clickSection(2);
        QCOMPARE(form.list->header()->sortIndicatorSection(), 2);
        QCOMPARE(form.list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(form.list->m_sortColumn, 2);
        QCOMPARE(form.list->m_sortOrder, int(Qt::DescendingOrder));
        const QList<int> sorted = {RowIdOf(2), RowIdOf(0), RowIdOf(3), RowIdOf(1)};
        QCOMPARE(RowOrder(form), sorted);
        QVERIFY(s_host.PostsOf(LS_ACT_HEADER_CLICK).empty()); // a sortable column's click is the view's

        if (section == 2) {
            CTrvListDataCol column;
            column.m_id = HeaderIdOf(2);
            column.m_sortable = false;
            form.SetColumn(2, column);
        }
        s_host.posted.clear();
        if (byClick)
            clickSection(section);
        else
            form.list->header()->setSortIndicator(section, Qt::AscendingOrder);
        QCOMPARE(form.list->header()->sortIndicatorSection(), 2);
        QCOMPARE(form.list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(form.list->m_sortColumn, 2);
        QCOMPARE(form.list->m_sortOrder, int(Qt::DescendingOrder));
        // One report: the indicator's way back is no click of the user's.
        QCOMPARE(s_host.posted.size(), size_t(1));
        QCOMPARE(s_host.Records({LS_ACT_HEADER_CLICK}),
                 (QList<QList<int>>{{LS_ACT_HEADER_CLICK, 0, HeaderIdOf(section)}}));
        QCOMPARE(RowOrder(form), sorted);
    }

    void selectionChangesAreReported()
    {
        ListForm form;
        form.list->topLevelItem(1)->setData(2, LS_ROLE_ROW_ID, 901); // column 0 names the row
        QVERIFY(form.Show());
        s_host.posted.clear();

        form.Click(1, 2);
        QCOMPARE(s_host.Records({LS_ACT_SELECT, LS_ACT_UNSELECT}),
                 (QList<QList<int>>{{LS_ACT_SELECT, RowIdOf(1), 0}, {LS_ACT_SELECT, 901, ColumnIdOf(2)}}));

        s_host.posted.clear();
        form.Key(Qt::Key_Down);
        QCOMPARE(s_host.Records({LS_ACT_SELECT, LS_ACT_UNSELECT}), (QList<QList<int>>{{LS_ACT_SELECT, RowIdOf(2), 0}}));

        s_host.posted.clear();
        form.Click(2, 1, Qt::LeftButton, Qt::ControlModifier);
        QVERIFY(form.list->selectedItems().isEmpty());
        QCOMPARE(s_host.Records({LS_ACT_SELECT, LS_ACT_UNSELECT}).first(), (QList<int>{LS_ACT_UNSELECT, 0, 0}));
    }

    // ---- without a host ------------------------------------------------------------------------------------

    // As in Designer: no callback. Nothing reaches HostListAction, no menu shows, no editor opens, no cell
    // changes.
    void withoutCallbackNothingHappens_data()
    {
        QTest::addColumn<Gesture>("gesture");
        QTest::newRow("click on a text") << Gesture::ClickText;
        QTest::newRow("click on a check box") << Gesture::ClickCheckBox;
        QTest::newRow("click on a cycling cell") << Gesture::ClickCycling;
        QTest::newRow("click on an icon") << Gesture::ClickIcon;
        QTest::newRow("click on a choice") << Gesture::ClickChoice;
        QTest::newRow("click on a menu-on-click cell") << Gesture::ClickMenuOnClick;
        QTest::newRow("double click") << Gesture::DoubleClick;
        QTest::newRow("right click on a cell") << Gesture::RightClickCell;
        QTest::newRow("right click below the rows") << Gesture::RightClickEmpty;
        QTest::newRow("right click on the header") << Gesture::RightClickHeader;
        QTest::newRow("Ctrl+A") << Gesture::CtrlA;
        QTest::newRow("Delete") << Gesture::Delete;
        QTest::newRow("Enter") << Gesture::Enter;
        QTest::newRow("F2") << Gesture::F2;
    }

    void withoutCallbackNothingHappens()
    {
        QFETCH(Gesture, gesture);
        RegisterCellIcon(1, ColouredIcon(Qt::red));
        ListForm form(4, 4, false);
        form.SetCell(1, 1, CheckCell(false));
        form.SetCell(1, 2, IntCell(1, LS_TYPE_CYCLING, {"A", "B"}));
        form.SetCell(1, 3, IconCell(1));
        form.SetCell(2, 1, ChoiceCell({"Left", "Right"}));
        form.SetCell(2, 2, MenuOnClickCell());
        QVERIFY(form.Show());
        form.list->setCurrentIndex(form.Index(0, 0));
        const QList<CellState> before = form.Snapshot();

        const bool opened = WithMenu([&] {
            switch (gesture) {
            case Gesture::ClickText:
                form.Click(0, 1);
                break;
            case Gesture::ClickCheckBox:
                form.ClickAt(form.CheckBoxCentre(1, 1));
                break;
            case Gesture::ClickCycling:
                form.Click(1, 2);
                break;
            case Gesture::ClickIcon:
                form.Click(1, 3);
                break;
            case Gesture::ClickChoice:
                form.Click(2, 1);
                break;
            case Gesture::ClickMenuOnClick:
                PlaceCursor(form, form.CellCentre(2, 2));
                form.Click(2, 2);
                break;
            case Gesture::DoubleClick:
                form.DoubleClick(0, 1);
                break;
            case Gesture::RightClickCell:
                form.Click(0, 1, Qt::RightButton);
                break;
            case Gesture::RightClickEmpty:
                form.ClickAt(form.BelowTheRows(), Qt::RightButton);
                break;
            case Gesture::RightClickHeader:
                QTest::mouseClick(form.window.windowHandle(), Qt::RightButton, {}, form.HeaderInWindow(1));
                break;
            case Gesture::CtrlA:
                form.Key(Qt::Key_A, Qt::ControlModifier);
                break;
            case Gesture::Delete:
                form.Key(Qt::Key_Delete);
                break;
            case Gesture::Enter:
                form.Key(Qt::Key_Return);
                break;
            case Gesture::F2:
                form.Key(Qt::Key_F2);
                break;
            }
        });
        QVERIFY(!opened);
        QCOMPARE(form.Editors(), QList<QWidget *>());
        QVERIFY(s_host.commands.isEmpty());
        QVERIFY(form.Snapshot() == before);
    }
};

QTEST_MAIN(TestListControl)
#include "tst_listcontrol.moc"
