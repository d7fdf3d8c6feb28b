// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Shared by the menu tests: descriptions written as rows of entries and a menu's structure written as text.
// The user's hand inside a menu is TrelvoMenuDriver.h's.

#include "TrelvoMenuDriver.h"
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_Menu.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <string>

namespace MenuTest {

struct Entry
{
    int32_t id;
    std::string text;
    std::string tip = {};
    std::string icon = {};
};

// A description with every array as long as texts; disabled stays empty.
inline MenuDescription Describe(std::initializer_list<Entry> entries)
{
    MenuDescription description;
    for (const Entry &entry : entries) {
        description.ids.push_back(entry.id);
        description.texts.push_back(entry.text);
        description.tips.push_back(entry.tip);
        description.icons.push_back(entry.icon);
    }
    return description;
}

// The menu as the user sees its entries: "A=5 | - | More>(B=6)". A disabled entry is marked "!", a checkable
// one "[x]" or "[ ]".
inline QString Layout(const QMenu *menu)
{
    QStringList parts;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            parts << QStringLiteral("-");
        } else if (action->menu()) {
            parts << action->text() + QLatin1String(">(") + Layout(action->menu()) + QLatin1Char(')');
        } else {
            QString part = action->text() + QLatin1Char('=') + action->data().toString();
            if (!action->isEnabled())
                part += QLatin1Char('!');
            if (action->isCheckable())
                part += action->isChecked() ? QLatin1String("[x]") : QLatin1String("[ ]");
            parts << part;
        }
    }
    return parts.join(QLatin1String(" | "));
}

// Writes a PNG of the given size, one colour, into dir and returns its path.
inline QString WriteImage(const QDir &dir, const QString &name, const QSize &size, const QColor &color = Qt::red)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG"))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

// For cleanup(): the common check, and the icon-key switch off.
inline void CheckNothingLeft()
{
    g_showMenuIconKeys = false;
    TrelvoTest::CheckNothingLeftBehind();
}

} // namespace MenuTest
