// SPDX-License-Identifier: BSD-3-Clause
#include "TrvColorDialog.h"

#include <QScreen>

#include <algorithm>

CTrvColorDialog::CTrvColorDialog(const QColor &initial, QWidget *parent)
    : QColorDialog(initial, parent)
{
    setOption(QColorDialog::DontUseNativeDialog, true);
}

void CTrvColorDialog::showEvent(QShowEvent *event)
{
    QColorDialog::showEvent(event);
    const QScreen *screen = window()->screen();
    if (!screen)
        return;
    const QRect geometry = screen->geometry();
    const QRect available = screen->availableGeometry();
    const QPoint pos = this->pos();
    const QSize frame = frameSize();

    int x = pos.x();
    int y = pos.y();
    const int overRight = pos.x() + frame.width() - (geometry.x() + available.width());
    const int overBottom = pos.y() + frame.height() - (geometry.y() + available.height());
    // A dialog larger than the screen keeps its title bar reachable: never past the left or top edge,
    // and never moved right or down by this correction.
    if (overRight > 0)
        x = std::max(pos.x() - overRight - 10, std::min(pos.x(), available.left()));
    if (overBottom > 0)
        y = std::max(pos.y() - overBottom - 10, std::min(pos.y(), available.top()));
    if (x != pos.x() || y != pos.y())
        move(x, y);
}
