// SPDX-License-Identifier: BSD-3-Clause
#include "TrvSystemColor.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace {

uint32_t Pack(const QColor &c)
{
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

// A QCoreApplication alone has no palette: asking QGuiApplication for one then builds a palette from a
// platform theme that does not exist.
uint32_t PaletteColor(QPalette::ColorRole role, uint32_t withoutApplication)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return withoutApplication;
    return Pack(QGuiApplication::palette().color(QPalette::Active, role));
}

} // namespace

uint32_t SystemWindowColor()
{
    return PaletteColor(QPalette::Base, 0x00FFFFFF);
}

uint32_t SystemWindowTextColor()
{
    return PaletteColor(QPalette::Text, 0x00000000);
}
