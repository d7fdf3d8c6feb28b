// SPDX-License-Identifier: BSD-3-Clause
// The delegate of the list control: grid lines, the choice and cycling looks, and one editor per cell
// chosen from its value kind and data type code, each step approved by the host through the list's
// callback.
#pragma once

#include "TrelvoWidget_Export.h"
#include "TrvListCodes.h" // LS_EDITOR_, the kinds of m_editorKind

#include <QAbstractItemDelegate>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSize>
#include <QStyledItemDelegate>

#include <cstdint>
#include <functional>

class QComboBox;
struct CTrvListActionSource;
struct CTrvListDataField;

/// Draws the items of a combo box's popup with a light grey grid line under each.
class TRELVO_EXPORT CGridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    ~CGridDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class TRELVO_EXPORT CTrelvoWidget_ListControlDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CTrelvoWidget_ListControlDelegate(QObject *parent = nullptr);
    ~CTrelvoWidget_ListControlDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    /// An editor for the cell when it is editable by kind and type and the list's host answers
    /// LS_ACT_CAN_EDIT with LS_ACT_OK; none in a view that is no CTrvListActionSource or has no callback.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    /// Posts LS_ACT_EDIT_CANCELLED when the editor was closed with a cancel.
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    /// Proposes the editor's value to the host (LS_ACT_SET_VALUE) and stores what it answers.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void
    updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    /// A combo box of the cell's item texts (with the images of m_icons when withIcons) whose current item
    /// is the cell's 1-based item number; null when the cell has no items or a number beyond them.
    QComboBox *CreateComboEditor(QWidget *parent, const CTrvListDataField &cell, bool withIcons) const;
    /// Sizes the popup of an icon combo box: the first item icon's actual size within largest, and a popup
    /// at least as wide as the combo box's minimum size hint plus the difference in icon width. Returns the
    /// icon size, (-1, -1) for a null combo box or one without icons.
    static QSize FitComboPopup(QComboBox *combo, const QSize &largest);
    /// Whether the view has let go of editor (it closed, or its cell went) while it waits for deletion.
    static bool IsReleased(const QWidget *editor);
    /// The decimals of a shown number (12.500 mm: 3; 3,5: 1; 7: 2; 2e-05: 5) and its unit text as suffix.
    static int DecimalsFromText(const QString &text, QString &suffix);
    /// How view opens the editor of a cell as an edit trigger would, without a warning when none opens
    /// (QAbstractItemView::edit with every trigger, which only the view itself can call); the list control
    /// sets it for itself. In a view without one, a cell the host moved while approving its editor gets no
    /// editor in its new place.
    void SetEditorOpener(QWidget *view, std::function<bool(const QModelIndex &cell)> open);

    mutable int32_t m_editorKind = LS_EDITOR_NONE; ///< the kind of the editor made last (createEditor is const)
    mutable bool m_editAccepted = true; ///< false when the current editor was closed with RevertModelCache

protected:
    /// Enter on a number whose typed text does not evaluate stays with the editor, which keeps it open.
    bool eventFilter(QObject *object, QEvent *event) override;

protected slots:
    virtual void EditorClosed(QWidget *editor, QAbstractItemDelegate::EndEditHint hint);
    void EditorClosed(QWidget *editor);

private:
    /// Asks the host whether the cell at index may be edited (unless it approved cell already) and finds
    /// cell again afterwards; false when it refuses, or its changes took the list or the cell away or moved
    /// the cell, whose editor then opens later in its new place.
    bool HostApproves(const CTrvListActionSource &list,
                      QWidget *parent,
                      const QModelIndex &index,
                      const QPersistentModelIndex &cell,
                      const CTrvListDataField &f) const;
    /// The editor of cell f by its value kind and type code, with m_editorKind set; null for none, with a
    /// warning where the kind and type have none (the host approved the cell).
    QWidget *MakeEditor(QWidget *parent, const QPersistentModelIndex &cell, const CTrvListDataField &f) const;
    /// Opens the popup of a combo box editor once, when the events still pending leave its cell where the
    /// view holds it; otherwise the editor closes and opens again on the cell's new place.
    void PopUp(QComboBox *combo, const QModelIndex &index) const;
    /// Opens the editor of cell from the event loop, without asking the host again: it approved the
    /// cell before the host's own changes moved it. viewport: the list's, where its editors open.
    void ReopenLater(QWidget *viewport, const QPersistentModelIndex &cell) const;
    /// Closes editor from the event loop, without a value and without a cancel.
    void CloseLater(QWidget *editor) const;

    mutable QPersistentModelIndex m_approvedCell; ///< the cell ReopenLater is opening, already approved
    QPointer<QWidget> m_openerView; ///< the view m_openEditor opens editors in
    std::function<bool(const QModelIndex &)> m_openEditor; ///< empty: none
};
