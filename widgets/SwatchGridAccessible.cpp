// SPDX-License-Identifier: BSD-3-Clause
#include "SwatchGridAccessible_p.h"

#include "ColorNames_p.h"
#include "ColorSwatchGrid_p.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <map>

namespace {

// Presents the painted swatch grid to assistive technology as a table of cells. The table makes a
// cell's interface when it is first asked for, registers it with QAccessible and keeps its id
// under the swatch number; a changed swatch count discards them all. A cell stores just its place
// and a guarded pointer to the grid, and reads colour, selection and focus from the grid at each
// query. This helper leads a cell back to its table, and gives null once the grid is gone.
QAccessibleInterface *GridInterface(CColorSwatchGrid *grid)
{
    return grid ? QAccessible::queryAccessibleInterface(grid) : nullptr;
}

// One swatch. It has no object of its own: the grid paints it, and the table owns its interface.
class CSwatchAccessible : public QAccessibleInterface,
                          public QAccessibleTableCellInterface,
                          public QAccessibleActionInterface
{
public:
    CSwatchAccessible(CColorSwatchGrid *grid, int row, int column)
        : m_grid(grid)
        , m_row(row)
        , m_column(column)
    {
    }

    // A place can lose its colour while the grid lives, so both are tested.
    bool isValid() const override { return m_grid && m_grid->ColorAt(m_row, m_column).has_value(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        // Without an object of its own the cell cannot find its window, so it asks the table.
        QAccessibleInterface *table = GridInterface(m_grid);
        return table ? table->window() : nullptr;
    }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return GridInterface(m_grid); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        const auto rgb = m_grid ? m_grid->ColorAt(m_row, m_column) : std::nullopt;
        if (t != QAccessible::Name || !rgb)
            return QString();
        return CTrvColorNames::Spoken(*rgb);
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!m_grid)
            return QRect();
        const QRect cell = CColorSwatchGrid::CellRect(m_row, m_column);
        // CellRect() is in the grid's coordinates while accessibility clients expect screen
        // coordinates; only the corner needs mapping.
        return QRect(m_grid->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::Role role() const override { return QAccessible::Cell; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_grid) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.selected = isSelected();
        state.focusable = true;
        // The grid widget holds the keyboard focus for all swatches; its current row and column
        // tell which cell has it.
        state.focused = m_grid->hasFocus() && m_grid->m_row == m_row && m_grid->m_column == m_column;
        state.invisible = !m_grid->isVisible();
        state.disabled = !m_grid->isEnabled();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The casts matter: the bases lie at different addresses within the object, and a void
        // pointer to the wrong one would be used as the wrong interface.
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    bool isSelected() const override { return m_grid && m_grid->ShowsPanelColor(m_row, m_column); }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return GridInterface(m_grid); }

    QStringList actionNames() const override
    {
        return isValid() && m_grid->isEnabled() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString &actionName) override
    {
        // Tested again although actionNames() offers nothing on a disabled grid: the state may
        // have changed since the client read the names.
        if (actionName == pressAction() && isValid() && m_grid->isEnabled())
            m_grid->PickAt(m_row, m_column); // may delete the grid and this interface with it
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<CColorSwatchGrid> m_grid;
    const int m_row;
    const int m_column;
};

// The grid as a table. Cell interfaces are made on demand and kept, so that a screen reader that asks
// twice gets the same one (its identity is what it tracks across events), as Qt's own item views do.
class CSwatchGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit CSwatchGridAccessible(CColorSwatchGrid *grid)
        : QAccessibleWidget(grid, QAccessible::Table)
    {
    }

    // The cells are registered with QAccessible, which would keep them after the table is gone.
    ~CSwatchGridAccessible() override { Forget(); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget wins; this is only the fallback.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return CColorSwatchGrid::tr("Colour palette");
        return QAccessibleWidget::text(t);
    }

    // The children are the swatches that hold a colour, not child widgets, so child() takes a
    // swatch number and not row times columns plus column.
    int childCount() const override { return Grid()->SwatchCount(); }
    QAccessibleInterface *child(int index) const override
    {
        int row = 0;
        int column = 0;
        return Grid()->SwatchPlace(index, row, column) ? Cell(row, column) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // May delete the very interface passed in, so the loop only compares the pointer and never
        // follows it. An interface not kept here gives -1.
        Sync();
        for (const auto &[index, id] : m_cells) {
            if (QAccessible::accessibleInterface(id) == child)
                return index;
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        int row = 0;
        int column = 0;
        if (!Grid()->CellAt(Grid()->mapFromGlobal(QPoint(x, y)), row, column))
            return nullptr;
        return Cell(row, column);
    }
    QAccessibleInterface *focusChild() const override
    {
        // The grid has the focus itself, so the base class would find no focused child widget.
        if (Grid()->hasFocus())
            return Cell(Grid()->m_row, Grid()->m_column);
        return QAccessibleWidget::focusChild();
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override { return Cell(row, column); }
    // Builds the whole list, and so may also create interfaces for the selected swatches.
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (int r = 0; r < CColorSwatchGrid::kRows; ++r) {
            for (int c = 0; c < CColorSwatchGrid::kColumns; ++c) {
                if (Grid()->ShowsPanelColor(r, c))
                    cells.append(Cell(r, c));
            }
        }
        return cells;
    }
    QString columnDescription(int) const override { return QString(); }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return CColorSwatchGrid::kColumns; }
    int rowCount() const override
    {
        int rows = 0;
        // The first column stands for its row, because recent colours fill theirs from the left.
        // Without custom colours the main row and five shade rows give 6; the first custom colour
        // adds the recent row.
        for (int r = 0; r < CColorSwatchGrid::kRows; ++r)
            rows += Grid()->ColorAt(r, 0) ? 1 : 0;
        return rows;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // One colour is chosen at a time, by pressing its swatch: rows and columns are never selected.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // The next request makes the cells anew.
    void modelChange(QAccessibleTableModelChangeEvent *) override { Forget(); }

private:
    CColorSwatchGrid *Grid() const { return static_cast<CColorSwatchGrid *>(widget()); }

    // The interface of the swatch at a place, made once; null for a place without a colour.
    QAccessibleInterface *Cell(int row, int column) const
    {
        // Has to come before the lookup, or a number from the old count could find the interface
        // of another place. A reordering that keeps the count, such as choosing a recent colour
        // again in the dialog, discards nothing: the cell reads its colour afresh.
        Sync();
        const int index = Grid()->SwatchIndex(row, column);
        if (index < 0)
            return nullptr;
        if (const auto kept = m_cells.find(index); kept != m_cells.end())
            return QAccessible::accessibleInterface(kept->second);
        auto *cell = new CSwatchAccessible(Grid(), row, column);
        // Registering hands the interface to QAccessible, so from here on it is deleted through
        // its id and never directly.
        m_cells.emplace(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    // A recent colour added or gone renumbers the swatches: the kept interfaces no longer fit.
    void Sync() const
    {
        const int swatches = Grid()->SwatchCount();
        // The initial -1 matches no count, so the first call always records the real one.
        if (swatches != m_cellsFor) {
            Forget();
            m_cellsFor = swatches;
        }
    }

    void Forget() const
    {
        // Removes the registration and deletes the interface; pointers handed out by Cell()
        // earlier are dead afterwards.
        for (const auto &[index, id] : m_cells)
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }

    // Mutable because the const queries of the interface fill and empty it.
    mutable std::map<int, QAccessible::Id> m_cells; // swatch number -> its registered interface
    mutable int m_cellsFor = -1; // the swatch count m_cells was made for
};

} // namespace

// Makes a new table at each call and keeps no record of it; the receiver owns it. The grid must
// not be null, since the table's methods use it untested.
QAccessibleInterface *NewSwatchGridAccessible(CColorSwatchGrid *grid)
{
    return new CSwatchGridAccessible(grid);
}
