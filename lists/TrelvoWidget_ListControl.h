// SPDX-License-Identifier: BSD-3-Clause
// The list control: the host's table of typed, editable cells. A flat QTreeWidget (top-level items only)
// whose cells carry CTrvListDataField values under LS_ROLE_VALUE and the host's row and column identifiers
// under LS_ROLE_ROW_ID and LS_ROLE_COLUMN_ID; header sections carry CTrvListDataCol values. Every click,
// key, menu and edit is reported through the host's LS_ACTION_CALLBACK; without one (as in Designer) the
// list shows its rows and edits nothing.
#pragma once

#include "TrelvoWidget_Export.h"
#include "TrvListAction.h"

#include <QIcon>
#include <QMap>
#include <QTreeWidget>

#include <cstdint>
#include <functional>

class CTrvListKeys;

/// Bits of CTrelvoWidget_ListControl::m_options that the list sets and clears itself within one handler
/// (the host's options are LS_OPT_MENU_VIA_CALLBACK and LS_OPT_ENTER_ACTIVATES).
enum : uint32_t {
    LS_OPT_ENTER_MOVING = 2, ///< Enter is moving to the next or previous row
    LS_OPT_RESTORING_SORT = 4, ///< the list is putting the header's sort indicator back
};

/// The icons of LS_KIND_ICON cells by number, shared by all lists; empty when the library loads. Looking
/// a number up with operator[] inserts an empty icon for it, which a cell then shows as no icon.
TRELVO_EXPORT extern QMap<int32_t, QIcon> s_cellIcons;
/// Registers the icon of LS_KIND_ICON cells numbered number (replacing any earlier one).
TRELVO_EXPORT void RegisterCellIcon(int32_t number, const QIcon &icon);
/// The registered icon of number; looking up a number that has none registers an empty icon for it.
TRELVO_EXPORT QIcon CellIcon(int32_t number);
/// Forgets every registered icon (a host that unloads its images calls it before QApplication goes).
TRELVO_EXPORT void ClearCellIcons();

class TRELVO_EXPORT CTrelvoWidget_ListControl : public QTreeWidget, public CTrvListActionSource
{
    Q_OBJECT
public:
    explicit CTrelvoWidget_ListControl(QWidget *parent = nullptr);
    /// Gives the application back the double-click interval that a click on a choice cell switched off.
    ~CTrelvoWidget_ListControl() override;

    /// The host's callback and the value passed with every call; null (the default) posts nothing.
    void SetActionCallback(LS_ACTION_CALLBACK callback, uint64_t callbackData = 0);
    /// The host's options, LS_OPT_MENU_VIA_CALLBACK and LS_OPT_ENTER_ACTIVATES; the list's own bits stay.
    void SetOptions(uint32_t options);
    uint32_t Options() const { return m_options & (LS_OPT_MENU_VIA_CALLBACK | LS_OPT_ENTER_ACTIVATES); }

    /// May the keyboard move to the cell at index: a valid cell that is not read-only, no check box, of a
    /// type that is ever edited, and one the host answers LS_ACT_CAN_EDIT with LS_ACT_OK (every such cell
    /// without a callback). The command the host returns is not carried out.
    bool IsCellEditable(const QModelIndex &index);
    /// The view's search by typed text; the host hears of the selection it makes once the search is done.
    void keyboardSearch(const QString &search) override;
    /// Posts the menu request code (LS_ACT_MENU_CELL, or LS_ACT_MENU_HEADER) for point (viewport or
    /// header coordinates) and shows the menu the host describes. A cell request with rowId -1 becomes
    /// LS_ACT_MENU_EMPTY with both identifiers 0.
    void RequestMenu(int32_t code, const QPoint &point, int32_t rowId, int32_t columnId);

    /// Puts the selected rows on the clipboard in the order shown, as the display texts of the visible
    /// columns in the header's visual order: tab-separated, each row ended by "\n", a field holding a tab,
    /// a line break or a double quote written in double quotes with inner quotes doubled; and the same as
    /// an HTML table. Nothing selected leaves the clipboard alone. Ctrl+C (QKeySequence::Copy) does it.
    void CopySelection();
    /// Pastes tab-separated text (as CopySelection writes it; "\r\n" line ends too, a final line end
    /// ignored) from the current cell rightwards over the visible columns in visual order and downwards over
    /// the rows shown. Each target cell is refused without asking when read-only, of a never-edited type or
    /// of a kind without a value to read (labels, icons, texts of other types); otherwise the host is asked
    /// LS_ACT_CAN_EDIT as for an editor, the field read for the cell's kind (a text as is; an integer as a
    /// whole number within the cell's bounds; a real number typed into the cell's real-number editor; a
    /// choice or cycling item by its text, ignoring case; a check from 1/0, true/false, on/off) and
    /// proposed with LS_ACT_SET_VALUE, and what the host answers stored as an editor's commit (or, for a
    /// check or cycling cell, a click) stores it. Rows are never added; fields beyond the last column are
    /// ignored. Without a callback nothing is pasted. Emits PasteFinished once, unless the host deleted the
    /// list meanwhile. Ctrl+V (QKeySequence::Paste) pastes the clipboard's text.
    void PasteText(const QString &text);
    /// The columns' widths, visual order, hidden columns and the sort indicator, for RestoreColumnState.
    QByteArray SaveColumnState() const;
    /// Puts a state of SaveColumnState back for the columns the list and the state have in common; the
    /// sort indicator is set as a click on the header sets it. False, with nothing changed, for a state
    /// that is corrupt, truncated or empty.
    bool RestoreColumnState(const QByteArray &state);

Q_SIGNALS:
    /// A paste has ended: pasted cells stored the host's value, refused ones were left alone.
    void PasteFinished(int pasted, int refused);

public:
    uint32_t m_options = 0; ///< LS_OPT_ bits
    int32_t m_savedDoubleClickInterval = 0; ///< the interval to give back; 0 = none kept
    int32_t m_sortColumn = -1; ///< the column of the last sort by a header click; -1 = none
    int32_t m_sortOrder = Qt::AscendingOrder; ///< the order of that sort

protected slots:
    void ItemDoubleClick(QTreeWidgetItem *item, int column);
    void ItemClick(QTreeWidgetItem *item, int column);
    void ItemRightClick(const QPoint &pt);
    void SelectionChanged();
    void SectionSortClick(int logicalIndex, Qt::SortOrder order);
    void SectionClick(int logicalIndex);
    void HeaderRightClick(const QPoint &pt);
    /// The sending real-number editor holds value (in the shown unit): posts LS_ACT_VALUE_CHANGING for its
    /// cell, when it still has one, with the value in the stored unit.
    void Editor_SpinBox_Dimension_SetValue(double value);
    /// The sending integer editor holds value: posts LS_ACT_VALUE_CHANGING for its cell.
    void Editor_SpinBox_SetValue(int value);

protected:
    /// A context menu asked for from the keyboard opens for the current cell (see CellMenu of the keys).
    bool event(QEvent *event) override;
    /// Keyboard focus gives a list without a current cell its first editable cell, selecting nothing.
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    /// Tab and Backtab in an open editor: the move to the next editable cell that the view makes, with the
    /// cell held across the host's answers to the selection change it causes.
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    /// Commits an open editor; one the view has already let go of (its cell went while the host was
    /// asked) commits nothing.
    void commitData(QWidget *editor) override;

private:
    /// Runs call, a call into the view that keeps a cell as a plain index across the selection change it
    /// makes, and tells the host of the selection once call has returned.
    void HoldSelectionPosts(const std::function<void()> &call);
    /// Enter, with an editor open or not: activates the current cell (LS_OPT_ENTER_ACTIVATES) or moves
    /// down, or up with Shift, to the next editable cell and edits it.
    void EnterPressed(Qt::KeyboardModifiers modifiers);
    /// Moves to the next editable cell in direction, tells the host of the new selection and edits the cell.
    /// When the move finds the cell edited (the one whose editor Enter closed), that cell stays current
    /// without a new editor: in a list of one row, Enter would otherwise edit the same cell for ever.
    void MoveAndEdit(CursorAction direction, const QPersistentModelIndex &edited = QPersistentModelIndex());
    /// A click on the cell, by the mouse or by Space (byKey): what ItemClick does; a cell with a menu on
    /// click opens it under the mouse, or by key at the cell.
    void ClickCell(QTreeWidgetItem *item, int column, bool byKey);
    /// A click on a cycling cell f: proposes its next item (after the last, the first) to the host and
    /// shows the one it answers; false when the host's changes took the list or the cell away.
    bool CycleToNextItem(const QPersistentModelIndex &cell, CTrvListDataField &f);
    void SwitchDoubleClickOff();
    void RestoreDoubleClick();
    /// The identifiers of a cell (roles LS_ROLE_ROW_ID and LS_ROLE_COLUMN_ID) and its value.
    LS_ACTION_DATA CellRecord(int32_t code, const QTreeWidgetItem *item, int column) const;
    /// The cell editor was opened on, or for an editor without one the cell its "row" and "col" properties
    /// name; false when that cell is gone.
    bool EditorCell(const QWidget *editor, QTreeWidgetItem *&item, int &column) const;
    void PostEditorValue(const CTrvListDataField &value, const QTreeWidgetItem *item, int column) const;
    /// Puts the header's sort indicator back on the last sorted column.
    void RestoreSortIndicator(Qt::SortOrder order);
    /// The header value of section (the default one when none is set).
    CTrvListDataCol Column(int section) const;

    CTrvListKeys *m_keys = nullptr; ///< the keys of the cell cursor and the menus by keyboard

    bool m_holdingSelection = false; ///< HoldSelectionPosts is running
    bool m_selectionChangedMeanwhile = false; ///< and the selection changed during it
};
