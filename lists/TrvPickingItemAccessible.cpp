// SPDX-License-Identifier: BSD-3-Clause
#include "TrvPickingItemAccessible_p.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QWindow>

namespace {

// What a plain left click does to the selection in each selection mode.
QItemSelectionModel::SelectionFlags ClickCommand(QAbstractItemView::SelectionMode mode)
{
    // SingleSelection, ExtendedSelection and ContiguousSelection share the default, since a plain
    // click in each leaves just the clicked item selected. NoUpdate still lets the current item
    // move.
    switch (mode) {
    case QAbstractItemView::NoSelection:
        return QItemSelectionModel::NoUpdate;
    case QAbstractItemView::MultiSelection:
        return QItemSelectionModel::Toggle;
    default:
        return QItemSelectionModel::ClearAndSelect;
    }
}

} // namespace

// Neither the list nor the item is owned, and either may go before this object does. markedCurrent
// must not be null: text() calls it unchecked.
CTrvPickingItemAccessible::CTrvPickingItemAccessible(QListWidget *list,
                                                     const QModelIndex &index,
                                                     TrvPickingMarkedCurrent markedCurrent)
    : m_list(list)
    , m_index(index)
    , m_markedCurrent(markedCurrent)
{
}

QString CTrvPickingItemAccessible::SelectAction()
{
    // actionNames() lists this string and doAction() compares against it, so both must keep taking
    // it from here.
    return QStringLiteral("Select");
}

int CTrvPickingItemAccessible::Row() const
{
    return isValid() ? m_index.row() : -1;
}

// m_list turns null when the list is destroyed, so it has to be tested before the model comparison
// dereferences it. Methods that read the item or the list call this first.
bool CTrvPickingItemAccessible::isValid() const
{
    // The list's model lives as long as the list; an item removed leaves its persistent index invalid.
    return m_list && m_index.isValid() && m_index.model() == m_list->model();
}

QObject *CTrvPickingItemAccessible::object() const
{
    return nullptr;
}

QWindow *CTrvPickingItemAccessible::window() const
{
    QAccessibleInterface *list = parent();
    return list ? list->window() : nullptr;
}

QAccessibleInterface *CTrvPickingItemAccessible::childAt(int, int) const
{
    return nullptr;
}

// Qt keeps one interface per object, so this is the same pointer each time;
// CTrvPickingListAccessible::indexOfChild() relies on that to recognise its own items.
QAccessibleInterface *CTrvPickingItemAccessible::parent() const
{
    return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
}

QAccessibleInterface *CTrvPickingItemAccessible::child(int) const
{
    return nullptr;
}

int CTrvPickingItemAccessible::childCount() const
{
    return 0;
}

int CTrvPickingItemAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString CTrvPickingItemAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    switch (t) {
    case QAccessible::Name: {
        const QString name = m_index.data(Qt::AccessibleTextRole).toString();
        return name.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : name;
    }
    case QAccessible::Description: {
        const QString own = m_index.data(Qt::AccessibleDescriptionRole).toString();
        // For a marked list, an item described as "two members" reads "current, two members", and
        // one without a description reads just "current".
        if (!m_markedCurrent(m_list))
            return own;
        // The pale yellow that marks the current list is all a sighted user gets: say it first.
        const QString current = QCoreApplication::translate("CTrelvoWidget_ListPicking", "current");
        return own.isEmpty() ? current : current + QLatin1String(", ") + own;
    }
    default:
        return QString();
    }
}

void CTrvPickingItemAccessible::setText(QAccessible::Text t, const QString &text)
{
    // Without a role setData() writes Qt::EditRole, which a QListWidgetItem stores as its display
    // text.
    if (t == QAccessible::Name && isValid() && (m_index.flags() & Qt::ItemIsEditable))
        m_list->model()->setData(m_index, text);
}

QRect CTrvPickingItemAccessible::rect() const
{
    if (!isValid())
        return QRect();
    // visualRect() answers in viewport coordinates, so only the corner is mapped to the screen and
    // the size is kept. A null rectangle is returned as null rather than given a screen position.
    const QRect area = m_list->visualRect(m_index);
    if (area.isNull())
        return QRect();
    return QRect(m_list->viewport()->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::Role CTrvPickingItemAccessible::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State CTrvPickingItemAccessible::state() const
{
    QAccessible::State state;
    // Everything below dereferences the list or reads the index, so an item that is gone reports
    // nothing but invalid.
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const QWidget *viewport = m_list->viewport();
    const QRect shown(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    // A row scrolled out of view counts as invisible, one partly shown does not: with a viewport
    // covering y 100 to 199 on the screen, an item at 190 to 209 is visible and one starting at
    // 200 is not. A null rect() intersects nothing and so is invisible too.
    state.invisible = !m_list->isVisible() || m_list->isRowHidden(m_index.row()) || !shown.intersects(rect());
    const Qt::ItemFlags flags = m_index.flags();
    state.disabled = !(flags & Qt::ItemIsEnabled);
    state.selectable = flags & Qt::ItemIsSelectable;
    state.focusable = state.selectable;
    state.selected = m_list->selectionModel()->isSelected(m_index);
    // The current item has the focus only while the list itself has it; focusChild() of the list's
    // interface applies the same two conditions.
    state.focused = m_list->hasFocus() && m_list->currentIndex() == m_index;
    if (flags & Qt::ItemIsUserCheckable) {
        state.checkable = true;
        // A partially checked item reports checkable but not checked.
        state.checked = m_index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    return state;
}

void *CTrvPickingItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    switch (type) {
    case QAccessible::TableCellInterface:
        // The cast moves the pointer to the right base subobject before it becomes void *;
        // returning plain this would hand the caller a wrong address.
        return static_cast<QAccessibleTableCellInterface *>(this);
    case QAccessible::ActionInterface:
        return static_cast<QAccessibleActionInterface *>(this);
    default:
        return nullptr;
    }
}

bool CTrvPickingItemAccessible::isSelected() const
{
    return isValid() && m_list->selectionModel()->isSelected(m_index);
}

QList<QAccessibleInterface *> CTrvPickingItemAccessible::columnHeaderCells() const
{
    return {};
}

QList<QAccessibleInterface *> CTrvPickingItemAccessible::rowHeaderCells() const
{
    return {};
}

int CTrvPickingItemAccessible::columnIndex() const
{
    return isValid() ? 0 : -1;
}

int CTrvPickingItemAccessible::rowIndex() const
{
    return Row();
}

int CTrvPickingItemAccessible::columnExtent() const
{
    return 1;
}

int CTrvPickingItemAccessible::rowExtent() const
{
    return 1;
}

QAccessibleInterface *CTrvPickingItemAccessible::table() const
{
    return parent();
}

QStringList CTrvPickingItemAccessible::actionNames() const
{
    // A disabled item offers no action at all; an enabled one that cannot be selected can still be
    // pressed.
    if (!isValid() || !(m_index.flags() & Qt::ItemIsEnabled))
        return {};
    QStringList names{pressAction()};
    if (m_index.flags() & Qt::ItemIsSelectable)
        names << SelectAction();
    return names;
}

void CTrvPickingItemAccessible::doAction(const QString &actionName)
{
    // The item may have changed since the caller read the names, so the request is checked against
    // the actions of this moment. This also guarantees that the code below has a live list and
    // item.
    if (!actionNames().contains(actionName))
        return;
    if (actionName == pressAction()) {
        Press();
    } else if (QAccessibleInterface *list = parent(); list && list->tableInterface()) {
        // Unlike Press(), this leaves the current item where it is, and in MultiSelection it adds
        // the row instead of toggling it.
        list->tableInterface()->selectRow(m_index.row());
    }
}

QStringList CTrvPickingItemAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}

// Needs a valid item, which doAction() has checked. In MultiSelection a second press takes the
// selection back.
void CTrvPickingItemAccessible::Press()
{
    // The click's selection and current item, but not its itemClicked: that reports the mouse and the
    // keys of a user who sees the list, and the host answers it with the pick.
    m_list->setCurrentItem(m_list->item(m_index.row()), ClickCommand(m_list->selectionMode()));
}
