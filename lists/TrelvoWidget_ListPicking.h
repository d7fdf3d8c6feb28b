// SPDX-License-Identifier: BSD-3-Clause
// The picking list: a list widget that reports the item the user picks, and offers the host's deletion of
// the selected items.
#pragma once

#include "TrelvoWidget_Export.h"

#include <QColor>
#include <QIcon>
#include <QListWidget>
#include <QPointer>
#include <QString>

#include <cstdint>

/// Bits of CTrelvoWidget_ListPicking::m_pickFlags.
enum : uint32_t {
    PICK_CURRENT = 1, ///< the host has marked the list as the current one: pale yellow, no report of presses or focus
};

/// A QListWidget for picking. Unless the host has marked it current (PICK_CURRENT), every mouse press and
/// every keyboard focus gained by Tab or Backtab emits itemClicked with the item current at that moment
/// (possibly null); Up and Down emit it with the item they are about to move to, current or not. The Delete
/// key and a one-entry context menu run the host's delete callback; Shift+F10 opens that menu as the Menu
/// key does.
///
/// Focus that comes by Tab, Backtab or a buddy's mnemonic makes the first item current when none is (after
/// the report above, which still names no item), the selection unchanged. Screen readers hear the items
/// with "current" in their description while the list is marked current.
///
/// The host may set the public members directly or through the setters; none of them is needed. A delete
/// callback may remove items, the side widget or the list itself: the list touches nothing of it afterwards.
class TRELVO_EXPORT CTrelvoWidget_ListPicking : public QListWidget
{
    Q_OBJECT
public:
    /// The host's deletion of the selected items: a plain function, no arguments, no result.
    using DeleteCallback = void (*)();

    explicit CTrelvoWidget_ListPicking(QWidget *parent = nullptr);
    ~CTrelvoWidget_ListPicking() override;

    /// The pick flags (PICK_CURRENT); 0 at construction. A change shows at once.
    void SetPickFlags(uint32_t flags);
    /// Sets or clears PICK_CURRENT alone.
    void SetCurrent(bool current);
    bool IsCurrent() const;
    /// The deletion run by the Delete key and the context menu; null at construction: no menu is shown.
    void SetDeleteCallback(DeleteCallback callback);
    /// The text of the context menu's entry; empty (the default) shows the translation of "Delete".
    void SetDeleteText(const QString &text);
    /// The icon of the context menu's entry; null at construction.
    void SetDeleteIcon(const QIcon &icon);
    /// A widget kept along the right edge: at every resize it gets the viewport's height and moves to
    /// x = width - 16, its y unchanged. The list does not own it; one destroyed first is simply forgotten.
    /// Setting it places it at once.
    void SetSideWidget(QWidget *widget);

    uint32_t m_pickFlags = 0; ///< PICK_CURRENT or 0
    DeleteCallback m_deleteCallback = nullptr; ///< null: Delete does nothing and no menu is shown
    QString m_deleteText; ///< empty: the translated "Delete"
    QIcon m_deleteIcon;
    QColor m_baseColor; ///< the background when not current: the viewport's Base colour at construction
    QPointer<QWidget> m_sideWidget; ///< not owned

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void PlaceSideWidget();
    /// Makes the first item shown and enabled current, selection unchanged; false when the list did not
    /// survive it.
    bool MakeFirstItemCurrent();
    /// Sends the accessibility Focus event of the current item while the list has the focus.
    void AnnounceCurrentItem();
    /// Shift+F10: the context menu request the Menu key makes.
    void OpenContextMenuFromKeyboard(Qt::KeyboardModifiers modifiers);
    /// Runs the host's deletion; false when the list did not survive it.
    bool RunDeleteCallback();
};
