// SPDX-License-Identifier: BSD-3-Clause
#include "TrelvoWidget_ListControl.h"

#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_ListControlDelegate.h"
#include "TrvListClipboard_p.h"
#include "TrvListCodes.h"
#include "TrvListColumnState_p.h"
#include "TrvListKeys_p.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QPointer>

#include <utility>

namespace {

CTrvListDataField CellOf(const QTreeWidgetItem *item, int column)
{
    return CTrvListDataField::FromVariant(item->data(column, LS_ROLE_VALUE));
}

// Types whose cells the keyboard never moves into: the cycling and choice looks and the never-edited codes.
bool IsSkippedType(int32_t type)
{
    return type == LS_TYPE_CYCLING || TrvHasChoiceLook(type) || TrvIsNeverEditedType(type);
}

} // namespace

QMap<int32_t, QIcon> s_cellIcons;

void RegisterCellIcon(int32_t number, const QIcon &icon)
{
    s_cellIcons[number] = icon;
}

QIcon CellIcon(int32_t number)
{
    return s_cellIcons[number];
}

void ClearCellIcons()
{
    s_cellIcons.clear();
}

CTrelvoWidget_ListControl::CTrelvoWidget_ListControl(QWidget *parent)
    : QTreeWidget(parent)
{
    auto *delegate = new CTrelvoWidget_ListControlDelegate(this);
    delegate->SetEditorOpener(this, [this](const QModelIndex &cell) {
        return edit(cell, AllEditTriggers, nullptr);
    });
    setItemDelegate(delegate);
    connect(this,
            SIGNAL(itemDoubleClicked(QTreeWidgetItem *, int)),
            this,
            SLOT(ItemDoubleClick(QTreeWidgetItem *, int)));
    connect(this, SIGNAL(itemClicked(QTreeWidgetItem *, int)), this, SLOT(ItemClick(QTreeWidgetItem *, int)));
    connect(this, SIGNAL(customContextMenuRequested(const QPoint &)), this, SLOT(ItemRightClick(const QPoint &)));
    connect(this, SIGNAL(itemSelectionChanged()), this, SLOT(SelectionChanged()));
    connect(header(),
            SIGNAL(sortIndicatorChanged(int, Qt::SortOrder)),
            this,
            SLOT(SectionSortClick(int, Qt::SortOrder)));
    connect(header(), SIGNAL(sectionClicked(int)), this, SLOT(SectionClick(int)));
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header(), SIGNAL(customContextMenuRequested(const QPoint &)), this, SLOT(HeaderRightClick(const QPoint &)));
    setContextMenuPolicy(Qt::CustomContextMenu);
    CTrvListKeyCalls calls;
    calls.isEditable = [this](const QModelIndex &cell) {
        return IsCellEditable(cell);
    };
    calls.click = [this](const QModelIndex &cell) {
        ClickCell(itemFromIndex(cell), cell.column(), true);
    };
    calls.edit = [this](const QModelIndex &cell) {
        edit(cell, AllEditTriggers, nullptr); // the host may refuse: no warning
    };
    calls.requestMenu = [this](int32_t code, const QPoint &point, int32_t rowId, int32_t columnId) {
        RequestMenu(code, point, rowId, columnId);
    };
    calls.headerMenu = [this](const QPoint &point) {
        HeaderRightClick(point);
    };
    m_keys = new CTrvListKeys(this, std::move(calls));
}

CTrelvoWidget_ListControl::~CTrelvoWidget_ListControl()
{
    RestoreDoubleClick();
}

void CTrelvoWidget_ListControl::SetActionCallback(LS_ACTION_CALLBACK callback, uint64_t callbackData)
{
    m_actionCallback = callback;
    m_callbackData = callbackData;
}

void CTrelvoWidget_ListControl::SetOptions(uint32_t options)
{
    const uint32_t hostBits = LS_OPT_MENU_VIA_CALLBACK | LS_OPT_ENTER_ACTIVATES;
    m_options = (m_options & ~hostBits) | (options & hostBits);
}

void CTrelvoWidget_ListControl::SwitchDoubleClickOff()
{
    const int interval = QApplication::doubleClickInterval();
    if (interval != 0) {
        m_savedDoubleClickInterval = interval;
        QApplication::setDoubleClickInterval(0);
    }
}

void CTrelvoWidget_ListControl::RestoreDoubleClick()
{
    if (m_savedDoubleClickInterval != 0) {
        QApplication::setDoubleClickInterval(m_savedDoubleClickInterval);
        m_savedDoubleClickInterval = 0;
    }
}

LS_ACTION_DATA CTrelvoWidget_ListControl::CellRecord(int32_t code, const QTreeWidgetItem *item, int column) const
{
    return LS_ACTION_DATA(code,
                          item->data(column, LS_ROLE_ROW_ID).toInt(),
                          item->data(column, LS_ROLE_COLUMN_ID).toInt(),
                          CellOf(item, column));
}

CTrvListDataCol CTrelvoWidget_ListControl::Column(int section) const
{
    return CTrvListDataCol::FromVariant(model()->headerData(section, Qt::Horizontal, LS_ROLE_VALUE));
}

bool CTrelvoWidget_ListControl::IsCellEditable(const QModelIndex &index)
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !index.model())
        return false;
    // A cell of this list by its item: topLevelItem first carries out a sort the list still owes, after
    // which the row number names another row.
    const QTreeWidgetItem *item = index.model() == model() ? itemFromIndex(index) : topLevelItem(index.row());
    if (!item)
        return false;
    LS_ACTION_DATA record = CellRecord(LS_ACT_CAN_EDIT, item, index.column());
    const CTrvListDataField &f = record.cell;
    if (f.m_readOnly != 0 || f.m_kind == LS_KIND_CHECK || IsSkippedType(f.m_type))
        return false;
    if (!m_actionCallback)
        return true;
    AskAction(*this, record);
    return record.action == LS_ACT_OK;
}

bool CTrelvoWidget_ListControl::event(QEvent *event)
{
    // A desktop turns the Menu key into a context menu event for the focus widget, at a point of the list
    // that the view's signal would pass on as one of the viewport (a row off, by the header): the menu
    // opens at the current cell instead. The mouse's context menu events come to the viewport, which asks
    // for its menu as before.
    if (event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        event->accept();
        m_keys->MenuEvent();
        return true;
    }
    return QTreeWidget::event(event);
}

void CTrelvoWidget_ListControl::focusInEvent(QFocusEvent *event)
{
    const QPointer<CTrelvoWidget_ListControl> alive(this);
    m_keys->FocusIn(event->reason());
    if (alive)
        QTreeWidget::focusInEvent(event);
}

void CTrelvoWidget_ListControl::keyPressEvent(QKeyEvent *event)
{
    // Before the view's own handler, which copies the current cell alone.
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteText(QGuiApplication::clipboard()->text());
        return;
    }
    QPointer<CTrelvoWidget_ListControl> alive(this);
    if (m_keys->KeyPress(event))
        return;
    QTreeView::keyPressEvent(event);
    if (!alive)
        return;
    switch (event->key()) {
    case Qt::Key_A:
        if (selectionMode() != QAbstractItemView::SingleSelection && (event->modifiers() & Qt::ControlModifier)) {
            selectAll();
            if (!alive)
                return; // the host deleted the list on hearing of the new selection
            LS_ACTION_DATA record(LS_ACT_SELECT_ALL);
            PostAction(*this, record);
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EnterPressed(event->modifiers());
        break;
    case Qt::Key_Delete: {
        LS_ACTION_DATA record(LS_ACT_DELETE);
        PostAction(*this, record);
        break;
    }
    default:
        break;
    }
}

void CTrelvoWidget_ListControl::EnterPressed(Qt::KeyboardModifiers modifiers)
{
    // Enter in an open editor comes here after the editor ignored it, with the delegate's queued commit
    // and close of that editor still to come: the host would hear of the next cell, or of the activation,
    // before the value, and a move made now would hand the view the old editor again after it had closed
    // it. The list acts after that call instead. (Not told by the view's editing state, which a host that
    // removes a row while the editor reports its value resets.)
    QWidget *focus = QApplication::focusWidget();
    const bool fromEditor = focus && focus != this && viewport()->isAncestorOf(focus);
    // The editor's own cell (it follows rows moved around it); the current cell for any other editor.
    QPersistentModelIndex edited;
    if (fromEditor) {
        QWidget *editor = focus;
        while (editor->parentWidget() != viewport())
            editor = editor->parentWidget();
        const QVariant opened = editor->property("cell");
        edited = opened.metaType() == QMetaType::fromType<QPersistentModelIndex>()
            ? opened.value<QPersistentModelIndex>()
            : QPersistentModelIndex(currentIndex());
    }
    std::function<void()> step;
    if (m_options & LS_OPT_ENTER_ACTIVATES) {
        step = [this, current = QPersistentModelIndex(currentIndex())] {
            if (current.isValid()) {
                LS_ACTION_DATA record(LS_ACT_ACTIVATE, current.row(), current.column());
                PostAction(*this, record);
            }
        };
    } else {
        const CursorAction direction = (modifiers & Qt::ShiftModifier) ? MoveUp : MoveDown;
        step = [this, direction, edited] {
            MoveAndEdit(direction, edited);
        };
    }
    if (fromEditor)
        QMetaObject::invokeMethod(this, step, Qt::QueuedConnection);
    else
        step();
}

void CTrelvoWidget_ListControl::MoveAndEdit(CursorAction direction, const QPersistentModelIndex &edited)
{
    QPointer<CTrelvoWidget_ListControl> alive(this);
    m_options |= LS_OPT_ENTER_MOVING;
    // Making the cell current tells the host of the new selection, which may move the cell.
    const QPersistentModelIndex next = moveCursor(direction, Qt::NoModifier);
    if (!alive)
        return;
    if (next.isValid() && next != edited) {
        HoldSelectionPosts([this, &next] {
            setCurrentIndex(next);
        });
        if (alive && next.isValid())
            edit(next, AllEditTriggers, nullptr); // the host may refuse now: no warning
    }
    if (alive)
        m_options &= ~uint32_t(LS_OPT_ENTER_MOVING);
}

QModelIndex CTrelvoWidget_ListControl::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const bool moving = m_options & LS_OPT_ENTER_MOVING;
    const bool ours = cursorAction == MoveNext || cursorAction == MovePrevious
        || ((cursorAction == MoveDown || cursorAction == MoveUp) && moving);
    if (!ours)
        return QTreeView::moveCursor(cursorAction, modifiers);

    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return QModelIndex();
    const int r = current.row();
    const int c = current.column();
    const int lastColumn = columnCount() - 1;
    const int lastRow = topLevelItemCount() - 1;
    // Each cell asked is held across the host's answer, which may move or remove it, or delete the list:
    // the answer is the approved cell wherever it went, and the search stops once the list is gone.
    const QPointer<CTrelvoWidget_ListControl> alive(this);
    const auto editable = [this, &alive](int row, int column) -> QModelIndex {
        const QPersistentModelIndex cell(model()->index(row, column));
        const bool yes = cell.isValid() && IsCellEditable(cell);
        return alive && yes && cell.isValid() ? QModelIndex(cell) : QModelIndex();
    };
    // The first editable cell along the row or column, else the one cell at the far end (no cells between).
    const auto search = [&](int from, int to, int step, bool alongRow, int farEnd) -> QModelIndex {
        const auto at = [&](int i) {
            return alongRow ? editable(r, i) : editable(i, c);
        };
        for (int i = from; step > 0 ? i <= to : i >= to; i += step) {
            const QModelIndex found = at(i);
            if (found.isValid() || !alive)
                return found;
        }
        return at(farEnd);
    };
    switch (cursorAction) {
    case MoveNext:
        return search(c + 1, lastColumn, 1, true, 0);
    case MovePrevious:
        return search(c - 1, 0, -1, true, lastColumn);
    case MoveDown:
        return search(r + 1, lastRow, 1, false, 0);
    default: // MoveUp
        return search(r - 1, 0, -1, false, lastRow);
    }
}

// A host that removes the cell (or clears the list) while it is asked to take an editor's value, or told
// of its change, makes the view let go of the editor at once; the commit and close that the delegate has
// queued for it then find the view with nothing left to do, and Qt 6.4 says so with a warning each.
void CTrelvoWidget_ListControl::commitData(QWidget *editor)
{
    if (!CTrelvoWidget_ListControlDelegate::IsReleased(editor))
        QTreeWidget::commitData(editor);
}

void CTrelvoWidget_ListControl::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (CTrelvoWidget_ListControlDelegate::IsReleased(editor))
        return;
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if (!next && hint != QAbstractItemDelegate::EditPreviousItem) {
        QTreeWidget::closeEditor(editor, hint);
        return;
    }
    // The view's own move keeps the cell it found as a plain index while making it current, which tells the
    // host of the new selection; a host that removes that row there would have the view read the freed item.
    const QPointer<CTrelvoWidget_ListControl> alive(this);
    QTreeWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (!alive)
        return;
    const QPersistentModelIndex cell = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
    if (!alive || !cell.isValid())
        return;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::NoUpdate;
    if (selectionMode() != NoSelection) {
        flags = QItemSelectionModel::ClearAndSelect;
        if (selectionBehavior() == SelectRows)
            flags |= QItemSelectionModel::Rows;
        else if (selectionBehavior() == SelectColumns)
            flags |= QItemSelectionModel::Columns;
    }
    selectionModel()->setCurrentIndex(cell, flags);
    // With CurrentChanged among the edit triggers, making the cell current has opened its editor already.
    if (alive && cell.isValid() && (cell.flags() & Qt::ItemIsEditable) && !(editTriggers() & CurrentChanged))
        edit(cell, AllEditTriggers, nullptr); // the host may refuse: no warning
}

void CTrelvoWidget_ListControl::ItemDoubleClick(QTreeWidgetItem *item, int column)
{
    if (!item || QGuiApplication::mouseButtons() != Qt::LeftButton)
        return;
    LS_ACTION_DATA record = CellRecord(LS_ACT_ACTIVATE, item, column);
    record.cell = CTrvListDataField();
    PostAction(*this, record);
}

void CTrelvoWidget_ListControl::ItemClick(QTreeWidgetItem *item, int column)
{
    ClickCell(item, column, false);
}

void CTrelvoWidget_ListControl::ClickCell(QTreeWidgetItem *item, int column, bool byKey)
{
    RestoreDoubleClick();
    if (!item)
        return;
    CTrvListDataField f = CellOf(item, column);
    if (f.m_menuOnClick == 1) {
        ItemRightClick(byKey ? visualRect(indexFromItem(item, column)).center()
                             : viewport()->mapFromGlobal(QCursor::pos()));
        return;
    }

    // The host may insert, remove or re-sort rows while it is told, or delete the list with deleteLater():
    // the cell is found again afterwards. (A plain delete here would leave Qt's click handling, which
    // emitted the signal, working on a freed view.)
    QPointer<CTrelvoWidget_ListControl> alive(this);
    const QPersistentModelIndex cell = indexFromItem(item, column);
    const auto itemStillThere = [&]() -> QTreeWidgetItem * {
        return alive && cell.isValid() ? itemFromIndex(cell) : nullptr;
    };

    LS_ACTION_DATA answer = CellRecord(LS_ACT_SELECT, item, column);
    PostAction(*this, answer);
    if (!(item = itemStillThere()))
        return;
    f = CellOf(item, column);

    switch (f.m_kind) {
    case LS_KIND_INT: {
        const int32_t v = answer.cell.m_kind == LS_KIND_INT ? answer.cell.GetInt() : 0;
        f.SetInt(v);
        if (f.m_type == LS_TYPE_CYCLING) {
            if (!CycleToNextItem(cell, f))
                return;
        } else if (TrvHasChoiceLook(f.m_type)) {
            SwitchDoubleClickOff();
        }
        break;
    }
    case LS_KIND_CHECK: {
        const bool b = answer.cell.m_kind == LS_KIND_CHECK && answer.cell.GetCheck();
        f.m_value = b;
        item->setCheckState(column, b ? Qt::Checked : Qt::Unchecked);
        break;
    }
    case LS_KIND_CHOICE:
        SwitchDoubleClickOff();
        break;
    case LS_KIND_ICON: {
        const int32_t k = answer.cell.m_kind == LS_KIND_ICON ? answer.cell.GetIcon() : -1;
        f.m_value = CTrvIconNumber{k};
        item->setIcon(column, k == -1 ? QIcon() : CellIcon(k));
        break;
    }
    default:
        break;
    }
    // Setting the check state or icon may have reached the host through the model's signals.
    if ((item = itemStillThere()))
        item->setData(column, LS_ROLE_VALUE, QVariant::fromValue(f));
}

bool CTrelvoWidget_ListControl::CycleToNextItem(const QPersistentModelIndex &cell, CTrvListDataField &f)
{
    const QPointer<CTrelvoWidget_ListControl> alive(this);
    QTreeWidgetItem *item = itemFromIndex(cell);
    const int column = cell.column();
    const int32_t v = f.GetInt();
    const int64_t n = int64_t(f.m_items.size());
    const int32_t next = int64_t(v) + 1 <= n ? v + 1 : 1;
    LS_ACTION_DATA proposal = CellRecord(LS_ACT_SET_VALUE, item, column);
    proposal.cell = f;
    proposal.cell.SetInt(next);
    PostAction(*this, proposal);
    if (!alive || !cell.isValid() || !(item = itemFromIndex(cell)))
        return false;
    if (proposal.action == LS_ACT_OK) {
        const int32_t w = proposal.cell.m_kind == LS_KIND_INT ? proposal.cell.GetInt() : 0;
        f.SetInt(w);
        // Only an item number of the list has a text to show; any other keeps the cell's text.
        if (w >= 1 && int64_t(w) <= n)
            item->setText(column, QString::fromStdString(f.m_items[size_t(w - 1)]));
    }
    return true;
}

void CTrelvoWidget_ListControl::ItemRightClick(const QPoint &pt)
{
    const QModelIndex index = indexAt(pt);
    if (index.isValid())
        RequestMenu(LS_ACT_MENU_CELL, pt, index.data(LS_ROLE_ROW_ID).toInt(), index.data(LS_ROLE_COLUMN_ID).toInt());
    else
        RequestMenu(LS_ACT_MENU_CELL, pt, -1, -1);
}

// QAbstractItemView::setCurrentIndex and QTreeView::keyboardSearch keep the new current cell as a plain
// index while the selection changes, and file it as a persistent one afterwards: a host that removed that
// row on hearing of the selection would leave the model a persistent index of the freed item, which the
// next removal of a row reads. Told once the call has returned, the host may remove what it likes.
void CTrelvoWidget_ListControl::HoldSelectionPosts(const std::function<void()> &call)
{
    if (m_holdingSelection) {
        call();
        return;
    }
    const QPointer<CTrelvoWidget_ListControl> alive(this);
    m_holdingSelection = true;
    call();
    if (!alive)
        return;
    m_holdingSelection = false;
    if (std::exchange(m_selectionChangedMeanwhile, false))
        SelectionChanged();
}

void CTrelvoWidget_ListControl::keyboardSearch(const QString &search)
{
    HoldSelectionPosts([this, &search] {
        QTreeWidget::keyboardSearch(search);
    });
}

void CTrelvoWidget_ListControl::SelectionChanged()
{
    if (m_holdingSelection) {
        m_selectionChangedMeanwhile = true;
        return;
    }
    const QList<QTreeWidgetItem *> selected = selectedItems();
    LS_ACTION_DATA record(selected.isEmpty() ? LS_ACT_UNSELECT : LS_ACT_SELECT);
    if (!selected.isEmpty())
        record.rowId = selected.first()->data(0, LS_ROLE_ROW_ID).toInt();
    PostAction(*this, record);
}

void CTrelvoWidget_ListControl::HeaderRightClick(const QPoint &pt)
{
    const int section = header()->logicalIndexAt(pt);
    if (section == -1) {
        RequestMenu(LS_ACT_MENU_HEADER, pt, -1, -1);
        return;
    }
    const CTrvListDataCol col = CTrvListDataCol::FromVariant(headerItem()->data(section, LS_ROLE_VALUE));
    RequestMenu(LS_ACT_MENU_HEADER, pt, -1, col.m_id);
}

void CTrelvoWidget_ListControl::RequestMenu(int32_t code, const QPoint &point, int32_t rowId, int32_t columnId)
{
    LS_ACTION_DATA record;
    const bool headerMenu = code == LS_ACT_MENU_HEADER;
    if (headerMenu) {
        record.action = LS_ACT_MENU_HEADER;
        record.columnId = columnId;
    } else if (rowId == -1) {
        record.action = LS_ACT_MENU_EMPTY;
    } else {
        record.action = LS_ACT_MENU_CELL;
        record.rowId = rowId;
        record.columnId = columnId;
    }
    record.point = point;
    QPointer<CTrelvoWidget_ListControl> alive(this);
    PostAction(*this, record);
    if (!alive || record.action != LS_ACT_OK)
        return;
    // The point is in the header's or the viewport's coordinates: the menu opens where the click was.
    const QWidget *origin = headerMenu ? static_cast<QWidget *>(header()) : viewport();
    const int32_t chosen = ExecDescribedMenu(this, record.menu, origin->mapToGlobal(point));
    if (!alive || chosen == 0)
        return;
    QAbstractItemView::closePersistentEditor(currentIndex());
    if (m_options & LS_OPT_MENU_VIA_CALLBACK) {
        // The column of the request as the list named it: -1 outside any cell and outside the sections.
        LS_ACTION_DATA command(LS_ACT_MENU_COMMAND, chosen, columnId);
        PostAction(*this, command);
    } else {
        RunHostCommand(chosen);
    }
}

void CTrelvoWidget_ListControl::SectionSortClick(int logicalIndex, Qt::SortOrder order)
{
    if ((m_options & LS_OPT_RESTORING_SORT) || logicalIndex == -1)
        return;
    const CTrvListDataCol col = Column(logicalIndex);
    if (col.m_sortable) {
        m_sortColumn = logicalIndex;
        m_sortOrder = order;
        return;
    }
    if (m_sortColumn != -1) {
        const Qt::SortOrder shown = header()->sortIndicatorOrder();
        RestoreSortIndicator(Qt::SortOrder(m_sortOrder));
        if (logicalIndex == m_sortColumn && shown != Qt::SortOrder(m_sortOrder))
            RestoreSortIndicator(shown);
        // The view's own slot, connected after this one, would still sort by the section of this signal.
        // Its sorting connected anew misses the signal in flight and sorts by the restored indicator.
        if (isSortingEnabled()) {
            setSortingEnabled(false);
            setSortingEnabled(true);
        }
    }
    LS_ACTION_DATA record(LS_ACT_HEADER_CLICK, 0, col.m_id);
    PostAction(*this, record);
}

void CTrelvoWidget_ListControl::SectionClick(int logicalIndex)
{
    const CTrvListDataCol col = Column(logicalIndex);
    if (!col.m_sortable && m_sortColumn != -1 && logicalIndex == m_sortColumn)
        RestoreSortIndicator(Qt::SortOrder(m_sortOrder));
}

void CTrelvoWidget_ListControl::RestoreSortIndicator(Qt::SortOrder order)
{
    m_options |= LS_OPT_RESTORING_SORT;
    header()->setSortIndicator(m_sortColumn, order);
    m_options &= ~uint32_t(LS_OPT_RESTORING_SORT);
}

bool CTrelvoWidget_ListControl::EditorCell(const QWidget *editor, QTreeWidgetItem *&item, int &column) const
{
    if (!editor)
        return false;
    // The delegate's editors keep the cell they were opened on, which follows rows inserted, removed or
    // re-sorted around it; "row" and "col" alone would then name another row's cell. By its item, not its
    // row number: topLevelItem first carries out a sort the list still owes, which moves it.
    const QVariant opened = editor->property("cell");
    if (opened.metaType() == QMetaType::fromType<QPersistentModelIndex>()) {
        const auto cell = opened.value<QPersistentModelIndex>();
        item = cell.isValid() ? itemFromIndex(cell) : nullptr;
        column = cell.column();
        return item != nullptr;
    }
    bool rowOk = false;
    bool columnOk = false;
    const int row = editor->property("row").toInt(&rowOk);
    column = editor->property("col").toInt(&columnOk);
    item = rowOk && columnOk && column >= 0 && column < columnCount() ? topLevelItem(row) : nullptr;
    return item != nullptr;
}

void CTrelvoWidget_ListControl::PostEditorValue(const CTrvListDataField &value,
                                                const QTreeWidgetItem *item,
                                                int column) const
{
    LS_ACTION_DATA record = CellRecord(LS_ACT_VALUE_CHANGING, item, column);
    record.cell = value;
    PostAction(*this, record);
}

void CTrelvoWidget_ListControl::Editor_SpinBox_SetValue(int value)
{
    QTreeWidgetItem *item = nullptr;
    int column = 0;
    if (!m_actionCallback || !EditorCell(qobject_cast<const QWidget *>(sender()), item, column))
        return;
    CTrvListDataField f = CellOf(item, column);
    f.SetInt(value);
    PostEditorValue(f, item, column);
}

void CTrelvoWidget_ListControl::Editor_SpinBox_Dimension_SetValue(double value)
{
    QTreeWidgetItem *item = nullptr;
    int column = 0;
    if (!m_actionCallback || !EditorCell(qobject_cast<const QWidget *>(sender()), item, column))
        return;
    CTrvListDataField f = CellOf(item, column);
    f.SetReal(HostConvertUnitValue ? HostConvertUnitValue(value, uint32_t(f.m_type), false) : value);
    PostEditorValue(f, item, column);
}

void CTrelvoWidget_ListControl::CopySelection()
{
    if (QMimeData *data = TrvSelectedRowsMimeData(*this))
        QGuiApplication::clipboard()->setMimeData(data);
}

void CTrelvoWidget_ListControl::PasteText(const QString &text)
{
    const QPointer<CTrelvoWidget_ListControl> alive(this);
    const CTrvPasteCounts counts = TrvPasteIntoList(*this, *this, text, [this] {
        scheduleDelayedItemsLayout();
    });
    if (alive)
        Q_EMIT PasteFinished(counts.pasted, counts.refused);
}

QByteArray CTrelvoWidget_ListControl::SaveColumnState() const
{
    return TrvSaveColumnState(*header());
}

bool CTrelvoWidget_ListControl::RestoreColumnState(const QByteArray &state)
{
    return TrvRestoreColumnState(*header(), state);
}
