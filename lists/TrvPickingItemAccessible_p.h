// SPDX-License-Identifier: BSD-3-Clause
// What a screen reader is told of one item of a picking list. Internal to the picking lists.
#pragma once

#include <QAccessible>
#include <QPersistentModelIndex>
#include <QPointer>

class QListWidget;

/// Whether the host has marked a picking list current; the list's own unit answers it.
using TrvPickingMarkedCurrent = bool (*)(const QListWidget *list);

/// One item of a picking list as a list item of the list's table: named by the item's accessible text or
/// its display text, described as "current" first while the host has marked the list current, and pressed
/// or selected as the mouse would. It follows its item when rows are inserted, removed or sorted; once the
/// item is gone it is invalid.
class CTrvPickingItemAccessible : public QAccessibleInterface,
                                  public QAccessibleTableCellInterface,
                                  public QAccessibleActionInterface
{
public:
    CTrvPickingItemAccessible(QListWidget *list, const QModelIndex &index, TrvPickingMarkedCurrent markedCurrent);

    /// The name of the action that selects the item as the list's selection mode lets a click do it.
    static QString SelectAction();

    /// The item's row now; -1 once the item or the list is gone.
    int Row() const;

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface *table() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    void Press();

    QPointer<QListWidget> m_list;
    QPersistentModelIndex m_index;
    TrvPickingMarkedCurrent m_markedCurrent;
};
