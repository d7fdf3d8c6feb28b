// SPDX-License-Identifier: BSD-3-Clause
#include "TrvPickingListAccessible_p.h"

#include <QItemSelectionModel>
#include <QListWidget>

#include <algorithm>
#include <utility>

// Presents a list widget to accessibility clients as a table of one column, whose cells are item
// interfaces made on demand. Look-ups by row, point, focus or selection all end in child(), which
// finds a row's interface in a cache of registered ids or makes and registers one. The cache is
// keyed by row, so the model's signals raise a flag and the next child() re-keys it before
// looking; modelChange() re-keys at once, or empties the cache on a reset. Selection changes go
// straight to the list's selection model, within what the selection mode allows.
CTrvPickingListAccessible::CTrvPickingListAccessible(QListWidget *list, TrvPickingMarkedCurrent markedCurrent)
    : QAccessibleWidget(list, QAccessible::List)
    , m_modelWatch(std::make_unique<QObject>())
    , m_markedCurrent(markedCurrent)
{
    const QAbstractItemModel *model = list->model();
    // Only a flag is set, so a thousand insertions in a row cost one re-keying at the next
    // look-up, not a thousand.
    const auto moved = [this] {
        m_rowsMoved = true;
    };
    // The watch object is the context of these connections because this interface is no QObject;
    // when it is destroyed they end, and the captured this is not used any more.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, m_modelWatch.get(), moved);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, m_modelWatch.get(), moved);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, m_modelWatch.get(), moved);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, m_modelWatch.get(), moved);
    QObject::connect(model, &QAbstractItemModel::modelReset, m_modelWatch.get(), moved);
}

// The items are registered with QAccessible and would stay there after the list's interface is
// gone.
CTrvPickingListAccessible::~CTrvPickingListAccessible()
{
    DropItems();
}

QListWidget *CTrvPickingListAccessible::List() const
{
    // The cast holds because the constructor takes nothing but a QListWidget.
    return static_cast<QListWidget *>(widget());
}

// Null when the row has no key, or when its id no longer leads to an interface. The item found may
// meanwhile stand in another row, so child() compares its Row() as well.
CTrvPickingItemAccessible *CTrvPickingListAccessible::Cached(int row) const
{
    const auto found = m_itemIds.constFind(row);
    if (found == m_itemIds.constEnd())
        return nullptr;
    return static_cast<CTrvPickingItemAccessible *>(QAccessible::accessibleInterface(found.value()));
}

void CTrvPickingListAccessible::Rekey() const
{
    // A new table is filled because old and new keys overlap. With rows 0, 1 and 2 cached and row
    // 0 removed, the first item answers -1 and is deleted, while the others move to keys 0 and 1.
    // Should two items answer the same row, one is kept.
    QHash<int, QAccessible::Id> rekeyed;
    for (const QAccessible::Id id : std::as_const(m_itemIds)) {
        auto *item = static_cast<CTrvPickingItemAccessible *>(QAccessible::accessibleInterface(id));
        if (!item)
            continue; // deleted by someone else
        const int row = item->Row();
        if (row >= 0 && !rekeyed.contains(row))
            rekeyed.insert(row, id);
        else
            QAccessible::deleteAccessibleInterface(id);
    }
    m_itemIds.swap(rekeyed);
}

void CTrvPickingListAccessible::DropItems() const
{
    // The member is emptied before the first deletion, so a look-up made meanwhile cannot find an
    // id that is about to go.
    const QHash<int, QAccessible::Id> ids = std::exchange(m_itemIds, {});
    for (const QAccessible::Id id : ids)
        QAccessible::deleteAccessibleInterface(id);
}

QString CTrvPickingListAccessible::text(QAccessible::Text t) const
{
    QString text = QAccessibleWidget::text(t);
    const QWidget *holder = widget()->parentWidget();
    // A parent that merely contains the list is not asked: its focus proxy must be this very list.
    if (t == QAccessible::Name && text.isEmpty() && holder && holder->focusProxy() == widget()) {
        if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(holder)))
            text = face->text(QAccessible::Name);
    }
    return text;
}

QAccessible::State CTrvPickingListAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const QAbstractItemView::SelectionMode mode = List()->selectionMode();
    // MultiSelection sets only the first of the two flags, ExtendedSelection and
    // ContiguousSelection set both, and the remaining modes set neither.
    state.multiSelectable = mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection
        || mode == QAbstractItemView::ContiguousSelection;
    state.extSelectable =
        mode == QAbstractItemView::ExtendedSelection || mode == QAbstractItemView::ContiguousSelection;
    return state;
}

QAccessibleInterface *CTrvPickingListAccessible::childAt(int x, int y) const
{
    const QListWidget *list = List();
    // The point comes in screen coordinates, while indexAt() expects those of the viewport. A
    // point below the last item gives no child.
    const QModelIndex index = list->indexAt(list->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *CTrvPickingListAccessible::focusChild() const
{
    const QListWidget *list = List();
    if (list->hasFocus() && list->currentIndex().isValid())
        return child(list->currentRow());
    return QAccessibleWidget::focusChild();
}

int CTrvPickingListAccessible::childCount() const
{
    return List()->count();
}

int CTrvPickingListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // The cast turns null and foreign interfaces into -1. The row is asked of the item, not looked
    // up in the cache, so it is right even while the keys are stale.
    const auto *item = dynamic_cast<const CTrvPickingItemAccessible *>(child);
    if (!item || item->parent() != this)
        return -1;
    return item->Row();
}

QAccessibleInterface *CTrvPickingListAccessible::child(int index) const
{
    QListWidget *list = List();
    if (index < 0 || index >= list->count())
        return nullptr;
    // An item keyed by the row it had before rows moved would answer for another row's item.
    if (std::exchange(m_rowsMoved, false))
        Rekey();
    // The item's own row is compared too, because another slot on the same model signal may run
    // first and ask for a child before the flag is set.
    if (CTrvPickingItemAccessible *item = Cached(index); item && item->Row() == index)
        return item;
    // The key is taken by an item that moved or was deleted. Inserting over it would lose that id
    // and leave its interface registered, so the keys are put right first, which may also bring
    // the wanted item to this row.
    if (m_itemIds.contains(index)) {
        Rekey();
        if (CTrvPickingItemAccessible *item = Cached(index))
            return item;
    }
    auto *item = new CTrvPickingItemAccessible(list, list->model()->index(index, 0), m_markedCurrent);
    // From here on QAccessible owns the item: it is removed by its id, not with delete.
    m_itemIds.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

void *CTrvPickingListAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *CTrvPickingListAccessible::caption() const
{
    return nullptr;
}

QAccessibleInterface *CTrvPickingListAccessible::summary() const
{
    return nullptr;
}

QAccessibleInterface *CTrvPickingListAccessible::cellAt(int row, int column) const
{
    return column == 0 ? child(row) : nullptr;
}

int CTrvPickingListAccessible::selectedCellCount() const
{
    return int(List()->selectionModel()->selectedIndexes().size());
}

QList<QAccessibleInterface *> CTrvPickingListAccessible::selectedCells() const
{
    // The cells come in the selection model's order, unlike selectedRows(), which sorts. Each
    // selected row gets an interface if it had none.
    QList<QAccessibleInterface *> cells;
    for (const QModelIndex &index : List()->selectionModel()->selectedIndexes()) {
        if (QAccessibleInterface *cell = child(index.row()))
            cells.append(cell);
    }
    return cells;
}

QString CTrvPickingListAccessible::columnDescription(int) const
{
    return QString();
}

QString CTrvPickingListAccessible::rowDescription(int) const
{
    return QString();
}

int CTrvPickingListAccessible::selectedColumnCount() const
{
    return int(selectedColumns().size());
}

int CTrvPickingListAccessible::selectedRowCount() const
{
    return int(selectedRows().size());
}

int CTrvPickingListAccessible::columnCount() const
{
    return 1;
}

int CTrvPickingListAccessible::rowCount() const
{
    return List()->count();
}

QList<int> CTrvPickingListAccessible::selectedColumns() const
{
    return isColumnSelected(0) ? QList<int>{0} : QList<int>{};
}

QList<int> CTrvPickingListAccessible::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : List()->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model promises no row order: rows selected as 5, then 2 may arrive that way,
    // and leave as 2, 5.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool CTrvPickingListAccessible::isColumnSelected(int column) const
{
    const QListWidget *list = List();
    return column == 0 && list->count() > 0 && list->selectionModel()->isColumnSelected(0, list->rootIndex());
}

bool CTrvPickingListAccessible::isRowSelected(int row) const
{
    const QListWidget *list = List();
    // The range check lets selectRow() and unselectRow() ask about the neighbours of the first and
    // last row: row -1 is simply not selected.
    return row >= 0 && row < list->count() && list->selectionModel()->isRowSelected(row, list->rootIndex());
}

// Changes the selection but not the current item. A row out of range gives an invalid index and so
// false.
bool CTrvPickingListAccessible::selectRow(int row)
{
    QListWidget *list = List();
    QItemSelectionModel *selection = list->selectionModel();
    const QModelIndex index = list->model()->index(row, 0);
    if (!index.isValid() || !(index.flags() & Qt::ItemIsSelectable))
        return false;
    switch (list->selectionMode()) {
    case QAbstractItemView::NoSelection:
        return false;
    case QAbstractItemView::SingleSelection:
        selection->select(index, QItemSelectionModel::ClearAndSelect);
        return true;
    case QAbstractItemView::ContiguousSelection:
        // A second run of rows cannot be made: a row away from the selected ones starts a new one.
        if (!isRowSelected(row - 1) && !isRowSelected(row + 1)) {
            // With rows 2 to 4 selected, row 5 extends the run below, while row 7 comes here and
            // ends up as the only one selected.
            selection->select(index, QItemSelectionModel::ClearAndSelect);
            return true;
        }
        break;
    default:
        break;
    }
    // Select adds to what is there, and a row already selected stays so.
    selection->select(index, QItemSelectionModel::Select);
    return true;
}

bool CTrvPickingListAccessible::selectColumn(int)
{
    return false; // a list selects items, not its one column
}

bool CTrvPickingListAccessible::unselectRow(int row)
{
    QListWidget *list = List();
    const QModelIndex index = list->model()->index(row, 0);
    if (!index.isValid() || !isRowSelected(row))
        return false;
    QItemSelection dropped(index, index);
    switch (list->selectionMode()) {
    case QAbstractItemView::NoSelection:
        return false;
    case QAbstractItemView::SingleSelection:
        // The mouse cannot take the one selected item back either.
        return false;
    case QAbstractItemView::ContiguousSelection:
        // The last selected row stays, as in SingleSelection.
        if (selectedRowCount() == 1)
            return false;
        // A row inside the run cannot leave a hole: the run ends before it.
        if (isRowSelected(row - 1) && isRowSelected(row + 1))
            dropped = QItemSelection(index, list->model()->index(list->count() - 1, 0));
        break;
    default:
        break;
    }
    // With rows 2 to 6 selected, dropping row 4 deselects from 4 to the list's end and leaves 2
    // and 3; the unselected rows in that range are unaffected. Dropping row 2, an end of the run,
    // takes only that row.
    list->selectionModel()->select(dropped, QItemSelectionModel::Deselect);
    return true;
}

bool CTrvPickingListAccessible::unselectColumn(int)
{
    return false;
}

void CTrvPickingListAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    switch (event->modelChangeType()) {
    case QAccessibleTableModelChangeEvent::ModelReset:
        // A reset invalidates every persistent index, so no item could be given a new key.
        DropItems();
        break;
    case QAccessibleTableModelChangeEvent::DataChanged:
        // Rows keep their places, and the items read their data from the model when asked.
        break;
    default:
        Rekey();
        // The keys are fresh now, which spares the next child() a second pass.
        m_rowsMoved = false;
        break;
    }
}
