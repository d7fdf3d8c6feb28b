// SPDX-License-Identifier: BSD-3-Clause
#include "TrvListKeys_p.h"

#include "TrvListAction.h"
#include "TrvListCodes.h"
#include "TrvListColumnState_p.h"
#include "TrvListData.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>

#include <utility>

namespace {

// Calls a copy of the list's function: the list may delete itself, and these keys and their calls with
// it, while the call runs.
template <typename Function, typename... Arguments>
auto Call(const Function &function, Arguments &&...arguments)
{
    const Function copy = function;
    return copy(std::forward<Arguments>(arguments)...);
}

CTrvListDataField CellOf(const QModelIndex &index)
{
    return CTrvListDataField::FromVariant(index.data(LS_ROLE_VALUE));
}

// Shift+F10 and the Menu key, as the user's desktop opens a context menu from the keyboard.
bool IsMenuKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

bool IsChoice(const CTrvListDataField &f)
{
    return f.m_kind == LS_KIND_CHOICE || (f.m_kind == LS_KIND_INT && TrvHasChoiceLook(f.m_type));
}

// The cells that act on a click of their own rather than through an editor.
bool ActsOnClick(const CTrvListDataField &f)
{
    return f.m_menuOnClick == 1 || f.m_kind == LS_KIND_CHECK || f.m_kind == LS_KIND_ICON || IsChoice(f)
        || (f.m_kind == LS_KIND_INT && f.m_type == LS_TYPE_CYCLING);
}

} // namespace

CTrvListKeys::CTrvListKeys(QTreeView *list, CTrvListKeyCalls calls)
    : QObject(list)
    , m_list(list)
    , m_header(list->header())
    , m_calls(std::move(calls))
{
    list->header()->installEventFilter(this);
}

CTrvListKeys::~CTrvListKeys() = default;

bool CTrvListKeys::KeyPress(QKeyEvent *event)
{
    if (FollowsMenuEvent(event)) {
        event->accept();
        return true;
    }
    if (IsMenuKey(event)) {
        event->accept();
        CellMenu();
        return true;
    }
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid())
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const CTrvListDataField f = CellOf(current);
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        // Ctrl+Home and Ctrl+End go to the first and last row, as the view has them.
        if (modifiers != Qt::NoModifier)
            return false;
        break;
    case Qt::Key_Space:
        // With Ctrl, Space toggles the row's selection as the view has it; other cells keep the view's Space.
        if (modifiers != Qt::NoModifier || !ActsOnClick(f) || !(current.flags() & Qt::ItemIsEnabled))
            return false;
        event->accept();
        Call(m_calls.click, current);
        return true;
    case Qt::Key_F4:
    case Qt::Key_Down:
        if (!IsChoice(f) || modifiers != (key == Qt::Key_F4 ? Qt::NoModifier : Qt::AltModifier))
            return false;
        event->accept();
        // The host is asked as for any editor, and the combo box opens its popup as it fills.
        Call(m_calls.edit, current);
        return true;
    default:
        return false;
    }
    const QModelIndex target = ColumnMove(key);
    if (target.isValid())
        MakeCurrent(target);
    event->accept();
    return true;
}

QModelIndex CTrvListKeys::ColumnMove(int key) const
{
    const QModelIndex current = m_list->currentIndex();
    const QList<int> shown = TrvShownColumns(*m_list->header());
    if (shown.isEmpty())
        return QModelIndex();
    if (key == Qt::Key_Home)
        return current.siblingAtColumn(shown.first());
    if (key == Qt::Key_End)
        return current.siblingAtColumn(shown.last());
    // Right to left, the column on the left is the next one.
    const bool forward = (key == Qt::Key_Right) != m_list->isRightToLeft();
    const QHeaderView *header = m_list->header();
    const int from = header->visualIndex(current.column());
    for (int column : shown) {
        const int visual = header->visualIndex(column);
        if (forward && visual > from)
            return current.siblingAtColumn(column);
    }
    for (qsizetype i = shown.size() - 1; i >= 0 && !forward; --i) {
        if (header->visualIndex(shown.at(i)) < from)
            return current.siblingAtColumn(shown.at(i));
    }
    return QModelIndex();
}

void CTrvListKeys::MakeCurrent(const QModelIndex &cell)
{
    // A cell of the same row: the row's selection stays as it is, and the host hears of nothing.
    const QPersistentModelIndex held(cell);
    m_list->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    if (held.isValid())
        m_list->scrollTo(held);
}

void CTrvListKeys::FocusIn(Qt::FocusReason reason)
{
    const bool byKeyboard =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    if (byKeyboard && !m_list->currentIndex().isValid() && m_list->model()->rowCount() > 0)
        MakeFirstCellCurrent();
}

bool CTrvListKeys::MakeFirstCellCurrent()
{
    // Each cell asked is held across the host's answer, which may move it or take the list away.
    const QPointer<QTreeView> alive(m_list);
    const QList<int> shown = TrvShownColumns(*m_list->header());
    QPersistentModelIndex chosen;
    for (int column : shown) {
        const QPersistentModelIndex cell(m_list->model()->index(0, column));
        const bool editable = cell.isValid() && Call(m_calls.isEditable, cell);
        if (!alive)
            return false;
        if (editable && cell.isValid()) {
            chosen = cell;
            break;
        }
    }
    if (!chosen.isValid())
        chosen = m_list->model()->index(0, shown.isEmpty() ? 0 : shown.first());
    // The host may have made a cell current while it answered: that one stays.
    if (chosen.isValid() && !m_list->currentIndex().isValid())
        m_list->selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::NoUpdate);
    return alive;
}

QPoint CTrvListKeys::CellPoint(const QModelIndex &cell)
{
    const QPersistentModelIndex held(cell);
    m_list->scrollTo(held);
    const QRect rect = m_list->visualRect(held);
    const QRect shown = rect & m_list->viewport()->rect();
    return shown.isEmpty() ? rect.center() : shown.center();
}

void CTrvListKeys::CellMenu()
{
    if (m_list->model()->rowCount() > 0 && !m_list->currentIndex().isValid() && !MakeFirstCellCurrent())
        return; // the host deleted the list while it was asked
    const QModelIndex cell = m_list->currentIndex();
    if (!cell.isValid()) {
        // No rows, or none left once the host was asked: the menu of the empty area.
        Call(m_calls.requestMenu, LS_ACT_MENU_CELL, m_list->viewport()->rect().center(), -1, -1);
        return;
    }
    const QPoint at = CellPoint(cell);
    Call(m_calls.requestMenu,
         LS_ACT_MENU_CELL,
         at,
         cell.data(LS_ROLE_ROW_ID).toInt(),
         cell.data(LS_ROLE_COLUMN_ID).toInt());
}

// On a desktop (xcb) the Menu key comes twice: as a context menu event of reason Keyboard, then as the key
// itself, which goes to the menu when one opened and else to the list: the host would be asked twice.
void CTrvListKeys::MenuEvent()
{
    m_menuEventSeen = true;
    CellMenu();
}

bool CTrvListKeys::FollowsMenuEvent(const QKeyEvent *event)
{
    const bool follows = m_menuEventSeen && event->key() == Qt::Key_Menu;
    m_menuEventSeen = false;
    return follows;
}

void CTrvListKeys::HeaderMenu()
{
    const QHeaderView *header = m_list->header();
    const QModelIndex current = m_list->currentIndex();
    int section = current.isValid() && !header->isSectionHidden(current.column()) ? current.column() : -1;
    if (section == -1) {
        const QList<int> shown = TrvShownColumns(*m_list->header());
        section = shown.isEmpty() ? -1 : shown.first();
    }
    // Right of the last section when there is none to name: the menu of the header's empty part.
    QPoint at(header->length() + 8, header->height() / 2);
    if (section != -1) {
        if (current.isValid())
            m_list->scrollTo(current);
        const QRect rect(header->sectionViewportPosition(section), 0, header->sectionSize(section), header->height());
        const QRect shown = rect & header->viewport()->rect();
        at = shown.isEmpty() ? rect.center() : shown.center();
    }
    Call(m_calls.headerMenu, at);
}

bool CTrvListKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header) {
        // A keyboard context menu event comes at a place of the platform's choosing; the menu goes to the
        // current column's section instead.
        const auto *key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event) : nullptr;
        const bool keyboardMenu = event->type() == QEvent::ContextMenu
            && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard;
        if (key && FollowsMenuEvent(key)) {
            event->accept();
            return true;
        }
        if (keyboardMenu || (key && IsMenuKey(key))) {
            event->accept();
            m_menuEventSeen = keyboardMenu;
            HeaderMenu();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
