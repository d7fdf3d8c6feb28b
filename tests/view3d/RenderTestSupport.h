// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Shared by the tests that draw the view in real contexts: their start and end checks, the two contexts they
// draw in, and the picture the view draws with a red top and a blue bottom colour, checked at points away from
// the edges of the mark, so that it holds with and without multisampling.
#include "TrelvoTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QOpenGLWidget>
#include <QString>
#include <QSurfaceFormat>
#include <QTest>

namespace {

// For initTestCase(): any Qt warning fails the test that caused it, and the platform must be xcb.
void StartRenderTests()
{
    TrelvoTest::InstallWarningTrap();
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "the rendering tests need xcb (Xvfb)");
}

// The two contexts every picture is checked in: a compatibility one (the default) and a 3.2 core profile.
inline QSurfaceFormat CoreFormat()
{
    QSurfaceFormat f;
    f.setVersion(3, 2);
    f.setProfile(QSurfaceFormat::CoreProfile);
    f.setDepthBufferSize(24);
    return f;
}

inline void AddFormatRows()
{
    QTest::addColumn<bool>("core");
    QTest::newRow("compatibility") << false;
    QTest::newRow("core profile 3.2") << true;
}

// Asks for the core profile on a view that keeps the rest of its own format (samples, debug context).
inline void UseCoreProfile(QOpenGLWidget *view, bool core)
{
    if (!core)
        return;
    const QSurfaceFormat coreFormat = CoreFormat();
    QSurfaceFormat f = view->format();
    f.setVersion(coreFormat.majorVersion(), coreFormat.minorVersion());
    f.setProfile(coreFormat.profile());
    view->setFormat(f);
}

constexpr int kRed = 0x0000FF; // packed: red in bits 0 to 7
constexpr int kBlue = 0xFF0000; // blue in bits 16 to 23

bool Near(QRgb pixel, int r, int g, int b, int tolerance = 6)
{
    return qAbs(qRed(pixel) - r) <= tolerance && qAbs(qGreen(pixel) - g) <= tolerance
        && qAbs(qBlue(pixel) - b) <= tolerance;
}

QString Describe(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

void CheckTwoColourPicture(const QImage &image)
{
    QVERIFY(!image.isNull());
    const int w = image.width(), h = image.height();
    QVERIFY(w >= 40 && h >= 40);
    // The top and bottom rows carry the two colours (away from the mark, which keeps to the middle).
    for (int x = 0; x < w; x += 7) {
        QVERIFY2(Near(image.pixel(x, 0), 255, 0, 0), qPrintable(Describe(image.pixel(x, 0))));
        QVERIFY2(Near(image.pixel(x, h - 1), 0, 0, 255), qPrintable(Describe(image.pixel(x, h - 1))));
    }
    // Halfway up the left edge the colours are mixed evenly.
    const QRgb middle = image.pixel(1, h / 2);
    QVERIFY2(Near(middle, 128, 0, 128, 12), qPrintable(Describe(middle)));
    // The mark is black over the background: its centre bar and the ring at radius 0.25 above it.
    const QPoint marks[] = {{w / 2, h / 2}, {w / 2, h / 4}, {w / 2, 3 * h / 4}, {w / 4, h / 2}};
    for (const QPoint &p : marks)
        QVERIFY2(Near(image.pixel(p), 0, 0, 0, 8),
                 qPrintable(QStringLiteral("at %1,%2: ").arg(p.x()).arg(p.y()) + Describe(image.pixel(p))));
    // Inside the ring, beside the bars (model point (-0.1, -0.1)), the background shows through.
    const QPoint hole(w / 2 - w / 10, h / 2 + h / 10);
    QVERIFY2(!Near(image.pixel(hole), 0, 0, 0, 30), qPrintable(Describe(image.pixel(hole))));
}

} // namespace
