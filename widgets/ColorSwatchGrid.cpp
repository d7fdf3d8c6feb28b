// SPDX-License-Identifier: BSD-3-Clause
#include "ColorSwatchGrid_p.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <utility>

namespace {
constexpr int kCell = 16;
constexpr int kSpacing = 3;
constexpr int kGroupGap = 6; // separates the main row, the shades and the recent colours
constexpr int kMargin = 2;
} // namespace

CColorSwatchGrid::CColorSwatchGrid(QWidget *parent, Panel panel)
    : QWidget(parent)
    , m_panel(std::move(panel))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

QSize CColorSwatchGrid::sizeHint() const
{
    const QRect last = CellRect(kRows - 1, kColumns - 1);
    return {last.right() + 1 + kMargin, last.bottom() + 1 + kMargin};
}

QRect CColorSwatchGrid::CellRect(int row, int column)
{
    int y = kMargin + row * (kCell + kSpacing);
    if (row >= 1)
        y += kGroupGap;
    if (row >= kRecentRow)
        y += kGroupGap;
    return {kMargin + column * (kCell + kSpacing), y, kCell, kCell};
}

// Each time the palette opens the keyboard starts on the panel's colour; within one opening the current
// cell stays where the user left it (Up from the buttons comes back to the row it left). A colour that no
// place shows (a custom colour gone from the recent row) starts it on the first swatch, not wherever the
// last opening left it.
void CColorSwatchGrid::SyncCurrentToPanel()
{
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (ShowsPanelColor(r, c)) {
                m_row = r;
                m_column = c;
                return;
            }
        }
    }
    m_row = 0;
    m_column = 0;
}

std::optional<QRgb> CColorSwatchGrid::ColorAt(int row, int column) const
{
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return std::nullopt;
    return m_panel.colorAt(row, column);
}

bool CColorSwatchGrid::ShowsPanelColor(int row, int column) const
{
    const auto rgb = ColorAt(row, column);
    return rgb && (*rgb | 0xFF000000) == (m_panel.color() | 0xFF000000);
}

void CColorSwatchGrid::PickAt(int row, int column)
{
    if (const auto rgb = ColorAt(row, column))
        m_panel.pick(*rgb); // may close the menu and delete the grid: nothing may follow
}

int CColorSwatchGrid::SwatchCount() const
{
    int count = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c)
            count += ColorAt(r, c) ? 1 : 0;
    }
    return count;
}

int CColorSwatchGrid::SwatchIndex(int row, int column) const
{
    if (!ColorAt(row, column))
        return -1;
    int index = 0;
    for (int r = 0; r < row; ++r) {
        for (int c = 0; c < kColumns; ++c)
            index += ColorAt(r, c) ? 1 : 0;
    }
    for (int c = 0; c < column; ++c)
        index += ColorAt(row, c) ? 1 : 0;
    return index;
}

bool CColorSwatchGrid::SwatchPlace(int index, int &row, int &column) const
{
    if (index < 0)
        return false;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (!ColorAt(r, c))
                continue;
            if (index-- == 0) {
                row = r;
                column = c;
                return true;
            }
        }
    }
    return false;
}

void CColorSwatchGrid::AnnounceCurrent()
{
    const int index = SwatchIndex(m_row, m_column);
    if (!QAccessible::isActive() || !hasFocus() || index < 0)
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

void CColorSwatchGrid::AnnounceSelection()
{
    if (!QAccessible::isActive())
        return;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (!ShowsPanelColor(r, c))
                continue;
            QAccessibleEvent event(this, QAccessible::Selection);
            event.setChild(SwatchIndex(r, c));
            QAccessible::updateAccessibility(&event);
            return;
        }
    }
}

void CColorSwatchGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRgb current = m_panel.color() | 0xFF000000;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QRect rect = CellRect(r, c);
            const auto rgb = m_panel.colorAt(r, c);
            if (!rgb) {
                // An empty place for a recent colour still to come.
                p.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                p.drawRect(rect.adjusted(0, 0, -1, -1));
                continue;
            }
            p.fillRect(rect, QColor(*rgb));
            p.setPen(palette().color(QPalette::Dark));
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect.adjusted(0, 0, -1, -1));
            if ((*rgb | 0xFF000000) == current) {
                p.setPen(QPen(palette().color(QPalette::WindowText), 2));
                p.drawRect(rect.adjusted(-1, -1, 0, 0));
            }
            if (hasFocus() && r == m_row && c == m_column) {
                p.setPen(QPen(palette().color(QPalette::Highlight), 2));
                p.drawRect(rect.adjusted(-2, -2, 1, 1));
            }
        }
    }
}

void CColorSwatchGrid::showEvent(QShowEvent *event)
{
    SyncCurrentToPanel();
    QWidget::showEvent(event);
    // A custom colour chosen since the last opening added a swatch: the swatches a screen reader knows
    // are renumbered.
    const int swatches = SwatchCount();
    if (swatches != m_shownSwatches && m_shownSwatches >= 0 && QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    }
    m_shownSwatches = swatches;
}

void CColorSwatchGrid::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
    // Qt tells a screen reader of the grid's focus only after this handler: the swatch goes after it, so
    // that the colour is what is said last.
    QTimer::singleShot(0, this, &CColorSwatchGrid::AnnounceCurrent);
}

void CColorSwatchGrid::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void CColorSwatchGrid::mouseMoveEvent(QMouseEvent *event)
{
    int row = 0;
    int column = 0;
    if (CellAt(event->position().toPoint(), row, column)) {
        m_row = row;
        m_column = column;
        update();
    }
}

void CColorSwatchGrid::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void CColorSwatchGrid::mouseReleaseEvent(QMouseEvent *event)
{
    int row = 0;
    int column = 0;
    event->accept();
    if (event->button() == Qt::LeftButton && CellAt(event->position().toPoint(), row, column))
        PickAt(row, column);
}

void CColorSwatchGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        Move(0, -1);
        break;
    case Qt::Key_Right:
        Move(0, 1);
        break;
    case Qt::Key_Up:
        Move(-1, 0);
        break;
    case Qt::Key_Down:
        if (!Move(1, 0))
            m_panel.leaveBelow();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        PickAt(m_row, m_column);
        return;
    case Qt::Key_Escape: {
        // The panel's menu, which is the grid's window too.
        auto *menu = qobject_cast<QMenu *>(window());
        if (!menu) {
            event->ignore();
            return;
        }
        menu->hide();
        break;
    }
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool CColorSwatchGrid::CellAt(const QPoint &pos, int &row, int &column) const
{
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (CellRect(r, c).adjusted(-1, -1, 1, 1).contains(pos)) {
                row = r;
                column = c;
                return true;
            }
        }
    }
    return false;
}

bool CColorSwatchGrid::Move(int dRow, int dColumn)
{
    const int row = m_row + dRow;
    const int column = m_column + dColumn;
    if (!ColorAt(row, column))
        return false;
    m_row = row;
    m_column = column;
    update();
    AnnounceCurrent();
    return true;
}
