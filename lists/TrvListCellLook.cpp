// SPDX-License-Identifier: BSD-3-Clause
#include "TrvListCellLook_p.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Where a one-pixel pen stroking the edge of outline (in the painter's coordinates) sets the same pixels
// as filling the four one-pixel rectangles along it: a raster painter that maps whole pixels to whole
// pixels, draws an opaque colour over what is there and has no brush to fill the inside with, and an
// outline wholly on the device. The raster engine's stroker clips a line that leaves the device and then
// leaves out a different corner pixel, so an outline crossing the device's edge is stroked as before.
bool EdgesFillLikeStroke(const QPainter *painter, const QRect &outline, const QColor &color)
{
    const QPaintEngine *engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() || color.alpha() != 255)
        return false;
    if (painter->testRenderHint(QPainter::Antialiasing) || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || painter->brush().style() != Qt::NoBrush)
        return false;
    const QTransform transform = painter->deviceTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx())
        || transform.dy() != std::floor(transform.dy()))
        return false;
    // The stroked rectangle covers one pixel more than outline each way.
    const QRect covered =
        QRect(outline.topLeft(), outline.size() + QSize(1, 1)).translated(int(transform.dx()), int(transform.dy()));
    const QPaintDevice *device = engine->paintDevice();
    const int rasterLimit = 32767; // the raster engine's coordinate limit
    return QRect(0, 0, std::min(device->width(), rasterLimit), std::min(device->height(), rasterLimit))
        .contains(covered);
}

QStyleOptionComboBox ComboLook(const QStyleOptionViewItem &option, bool greyed)
{
    QStyleOptionComboBox combo;
    combo.state = option.state;
    if (greyed)
        combo.state &= ~QStyle::State_Enabled;
    combo.subControls = QStyle::SC_ComboBoxArrow;
    combo.rect = option.rect;
    combo.palette = option.palette;
    return combo;
}

// The pair of arrows of a cycling cell: the combo-box arrow painted into a pixmap of the arrow's size and
// turned a quarter each way. The arrow alone, as the style draws a combo box's arrow: styles that fill the
// whole control with an opaque button (Fusion) would otherwise cover the first arrow with the second.
// Made once per style, size, state and palette, then taken from the pixmap cache: every visible cycling
// cell of every list shares them.
void CyclingArrows(QStyle *style, const QStyleOptionComboBox &look, const QSize &size, QPixmap &right, QPixmap &left)
{
    const QString key = QStringLiteral("trv-cycling-%1-%2x%3-%4-%5")
                            .arg(quintptr(style))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(uint(look.state))
                            .arg(look.palette.cacheKey());
    const QString leftKey = key + QLatin1String("-l");
    if (QPixmapCache::find(key, &right) && QPixmapCache::find(leftKey, &left))
        return;
    QPixmap arrow(size);
    arrow.fill(Qt::transparent);
    {
        QPainter painter(&arrow);
        QStyleOption glyph(look);
        glyph.rect = arrow.rect();
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &glyph, &painter);
    }
    right = arrow.transformed(QTransform().rotate(-90));
    left = arrow.transformed(QTransform().rotate(90));
    QPixmapCache::insert(key, right);
    QPixmapCache::insert(leftKey, left);
}

} // namespace

// Where it sets the same pixels, the four edges are filled instead of stroked: no stroker and no saving of
// the painter's state, which cost more than the rest of the cell's extras together.
void DrawGridLine(QPainter *painter, const QRect &rect, const QColor &color)
{
    const QRect outline = rect.translated(-1, 0);
    if (outline.width() > 0 && outline.height() > 0 && EdgesFillLikeStroke(painter, outline, color)) {
        const int x = outline.x();
        const int y = outline.y();
        const int w = outline.width();
        const int h = outline.height();
        painter->fillRect(QRect(x, y, w + 1, 1), color);
        painter->fillRect(QRect(x, y + h, w + 1, 1), color);
        painter->fillRect(QRect(x, y + 1, 1, h - 1), color);
        painter->fillRect(QRect(x + w, y + 1, 1, h - 1), color);
        return;
    }
    painter->save();
    painter->setPen(color);
    painter->drawRect(outline);
    painter->restore();
}

void DrawChoiceArrow(QPainter *painter, const QStyleOptionViewItem &option, bool greyed)
{
    QStyle *style = QApplication::style();
    const QStyleOptionComboBox look = ComboLook(option, greyed);
    // Only the arrow's part of the control: styles that fill the whole control (Fusion) would paint over
    // the cell's text.
    painter->save();
    painter->setClipRect(style->subControlRect(QStyle::CC_ComboBox, &look, QStyle::SC_ComboBoxArrow),
                         Qt::IntersectClip);
    style->drawComplexControl(QStyle::CC_ComboBox, &look, painter);
    painter->restore();
}

void DrawCyclingArrows(QPainter *painter, const QStyleOptionViewItem &option, bool greyed)
{
    QStyle *style = QApplication::style();
    const QStyleOptionComboBox look = ComboLook(option, greyed);
    QRect arrowRect = style->subControlRect(QStyle::CC_ComboBox, &look, QStyle::SC_ComboBoxArrow);
    if (arrowRect.isEmpty())
        return;
    QPixmap right;
    QPixmap left;
    CyclingArrows(style, look, arrowRect.size(), right, left);
    painter->drawPixmap(arrowRect, right);
    arrowRect.translate(-static_cast<int>(arrowRect.width() * 0.3), 0);
    painter->drawPixmap(arrowRect, left);
}
