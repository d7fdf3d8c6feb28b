// SPDX-License-Identifier: BSD-3-Clause
#include "ColorSwatchGrid_p.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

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
// cell stays where the user left it (Up from the buttons comes back to the row it left).
void CColorSwatchGrid::SyncCurrentToPanel()
{
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const auto rgb = m_panel.colorAt(r, c);
            if (rgb && (*rgb | 0xFF000000) == (m_panel.color() | 0xFF000000)) {
                m_row = r;
                m_column = c;
                return;
            }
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
}

void CColorSwatchGrid::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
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
    if (event->button() == Qt::LeftButton && CellAt(event->position().toPoint(), row, column)) {
        if (const auto rgb = m_panel.colorAt(row, column))
            m_panel.pick(*rgb);
    }
    event->accept();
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
        if (const auto rgb = m_panel.colorAt(m_row, m_column))
            m_panel.pick(*rgb);
        break;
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
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns || !m_panel.colorAt(row, column))
        return false;
    m_row = row;
    m_column = column;
    update();
    return true;
}
