// SPDX-License-Identifier: BSD-3-Clause
// What a screen reader is told of a picking list: Qt's own list interface builds the items from the model,
// which cannot say that the host has marked the list current; this one makes its items itself. Internal to
// the picking lists.
#pragma once

#include "TrvPickingItemAccessible_p.h"

#include <QAccessibleWidget>
#include <QHash>

#include <memory>

class QListWidget;

/// A picking list as a one-column table of list items (CTrvPickingItemAccessible), child i being row i, as
/// the Focus and Selection events of Qt's list view count them. Named by its accessibleName or a buddy
/// label; multi-selectable while its selection mode lets several items be selected. markedCurrent tells the
/// items whether to say "current".
class CTrvPickingListAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    CTrvPickingListAccessible(QListWidget *list, TrvPickingMarkedCurrent markedCurrent);
    ~CTrvPickingListAccessible() override;

    QAccessible::State state() const override;
    /// The name, when neither the form nor a buddy gives one, of the composite that holds the list as its
    /// focus proxy (the profile list's own name).
    QString text(QAccessible::Text t) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *child(int index) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    QListWidget *List() const;
    CTrvPickingItemAccessible *Cached(int row) const;
    /// Keys the items made so far by the rows their items have now, and drops those whose item is gone.
    void Rekey() const;
    void DropItems() const;

    // Row -> id of the item's registered interface, so that child(i) is the same interface each time.
    mutable QHash<int, QAccessible::Id> m_itemIds;
    // Set when rows were inserted, removed, moved or sorted: the keys are re-read before the next look-up.
    // Qt tells modelChange() of such changes only while a screen reader listens.
    mutable bool m_rowsMoved = false;
    std::unique_ptr<QObject> m_modelWatch; // holds the connections to the list's model
    TrvPickingMarkedCurrent m_markedCurrent;
};
