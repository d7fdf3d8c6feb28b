// SPDX-License-Identifier: BSD-3-Clause
// The swatch grid of the colour palette panel; not part of the public interface.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

/// The palette's grid of swatches: the main row, five shade rows and a row of recent custom colours, ten
/// a row, with the keyboard's current swatch. It lays them out, draws them and moves between them; what
/// each place holds, which colour is the panel's and what a pick does, it asks of the panel.
class CColorSwatchGrid : public QWidget
{
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 7; ///< main row, five shade rows, recent custom colours
    static constexpr int kRecentRow = 6;

    /// What the grid asks of the panel it sits in.
    struct Panel
    {
        /// The colour of a place; none for a place without one (a recent colour still to come).
        std::function<std::optional<QRgb>(int row, int column)> colorAt;
        /// The panel's colour, whose swatch is drawn highlighted.
        std::function<QRgb()> color;
        /// Takes a swatch the user picked.
        std::function<void(QRgb)> pick;
        /// Down from the last row: the panel's buttons take the keyboard.
        std::function<void()> leaveBelow;
    };

    CColorSwatchGrid(QWidget *parent, Panel panel);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    /// The place of row and column on the grid.
    static QRect CellRect(int row, int column);
    /// Makes the swatch of the panel's colour the current one.
    void SyncCurrentToPanel();

    int m_row = 0;
    int m_column = 0;

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool CellAt(const QPoint &pos, int &row, int &column) const;
    /// Moves the current cell; refuses to leave the grid or to land on an empty recent place.
    bool Move(int dRow, int dColumn);

    Panel m_panel;
};
