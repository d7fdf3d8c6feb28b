// SPDX-License-Identifier: BSD-3-Clause
// The swatch grid of the colour palette panel; not part of the public interface.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

/// The palette's grid of swatches: the main row, five shade rows and a row of recent custom colours, ten
/// a row, with the keyboard's current swatch. It lays them out, draws them and moves between them; what
/// each place holds, which colour is the panel's and what a pick does, it asks of the panel. A screen reader
/// sees it as a table of swatches (SwatchGridAccessible_p.h), told of each move of the keyboard.
class CColorSwatchGrid : public QWidget
{
    Q_OBJECT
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
    /// Makes the swatch of the panel's colour the current one; the first swatch if no place shows it.
    void SyncCurrentToPanel();

    /// The colour of a place; none for an empty recent place or a place off the grid.
    std::optional<QRgb> ColorAt(int row, int column) const;
    /// Whether the place shows the panel's colour: drawn highlighted, the selected swatch.
    bool ShowsPanelColor(int row, int column) const;
    /// Picks the colour of a place, as a click on it does; nothing for a place without one.
    void PickAt(int row, int column);
    /// The place under pos (grid coordinates), swatch or not.
    bool CellAt(const QPoint &pos, int &row, int &column) const;

    /// The places that hold a colour, numbered row by row: the 60 fixed swatches, then the recent ones.
    int SwatchCount() const;
    /// The number of the swatch at a place; -1 for a place without a colour.
    int SwatchIndex(int row, int column) const;
    /// The place of swatch number index; false for no such swatch.
    bool SwatchPlace(int index, int &row, int &column) const;

    /// Tells a screen reader which swatch shows the panel's colour now (after a pick).
    void AnnounceSelection();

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
    /// Tells a screen reader that the keyboard's current swatch has the focus.
    void AnnounceCurrent();
    /// Moves the current cell; refuses to leave the grid or to land on an empty recent place.
    bool Move(int dRow, int dColumn);

    Panel m_panel;
    /// The swatch count the grid was last shown with: a screen reader is told when the recent row changed.
    int m_shownSwatches = -1;
};
