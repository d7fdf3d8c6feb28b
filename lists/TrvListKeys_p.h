// SPDX-License-Identifier: BSD-3-Clause
// The list control by keyboard alone: a cell cursor that Left, Right, Home and End move along the row,
// Space as a click on the cells that act on clicks, Alt+Down and F4 for a choice's popup, and the context
// menus of the current cell and of its header section by Shift+F10 and the Menu key.
#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPoint>

#include <cstdint>
#include <functional>

class QHeaderView;
class QKeyEvent;
class QTreeView;

/// What only the list itself can do for its keys.
struct CTrvListKeyCalls
{
    std::function<bool(const QModelIndex &cell)> isEditable; ///< the list's IsCellEditable
    std::function<void(const QModelIndex &cell)> click; ///< a click on the cell, made by a key
    std::function<void(const QModelIndex &cell)> edit; ///< opens the cell's editor as an edit trigger would
    /// The list's RequestMenu.
    std::function<void(int32_t code, const QPoint &point, int32_t rowId, int32_t columnId)> requestMenu;
    std::function<void(const QPoint &point)> headerMenu; ///< the header's menu at a point of its viewport
};

class CTrvListKeys : public QObject
{
public:
    /// Watches the list's header for the menu keys; a child of list, which it asks through calls.
    CTrvListKeys(QTreeView *list, CTrvListKeyCalls calls);
    ~CTrvListKeys() override;

    /// Carries out the keys of the cell cursor; false for a key the view handles as it always has. The list
    /// may be gone when it returns true.
    bool KeyPress(QKeyEvent *event);
    /// Focus that comes by keyboard (Tab, Backtab, a shortcut) to a list without a current cell makes the
    /// first editable cell of the first row current (column 0 when none is), selecting nothing.
    void FocusIn(Qt::FocusReason reason);
    /// The cell menu of the current cell at its place (a current cell is made first when there is none);
    /// the menu of the empty area in a list without rows.
    void CellMenu();
    /// The header menu of the current column's section at its place.
    void HeaderMenu();
    /// A context menu event of reason Keyboard for the list: CellMenu, and the Menu key that follows the
    /// event on a desktop opens nothing more.
    void MenuEvent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The cell of the current row that the key moves to: the column on show before or after the current
    /// one, or the first or last one; invalid where there is none.
    QModelIndex ColumnMove(int key) const;
    /// Makes cell current without touching the selection and scrolls it into view.
    void MakeCurrent(const QModelIndex &cell);
    /// See FocusIn; false when the list went while the host was asked.
    bool MakeFirstCellCurrent();
    /// Whether event is the Menu key that a desktop sends after the context menu event it made of it; false
    /// for any other key, which ends the wait for it.
    bool FollowsMenuEvent(const QKeyEvent *event);
    /// The centre of the part of cell on show, in viewport coordinates, once it is scrolled into view.
    QPoint CellPoint(const QModelIndex &cell);

    QTreeView *m_list;
    // Compared with, never called: the header's events come also while the list is being destroyed.
    const QHeaderView *m_header;
    CTrvListKeyCalls m_calls;
    bool m_menuEventSeen = false; ///< a keyboard context menu event came, the Menu key may follow
};
