// SPDX-License-Identifier: BSD-3-Clause
// The demo host application: the whole library as a host application uses it.
//
//   trelvo_demo [--screenshot FILE [--menu]]
//
// --screenshot saves a picture of the window (with --menu: with the menu of an operation open) after it
// has settled, and exits.
#include "DemoHost.h"
#include "ui_demo.h"

#include "TrelvoWidget_ListControl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

// The window and any popup over it, as the screen shows them.
bool SaveScreen(const QWidget &window, const QString &file)
{
    QRect area = window.frameGeometry();
    if (const QWidget *popup = QApplication::activePopupWidget())
        area = area.united(popup->frameGeometry());
    QScreen *screen = window.screen();
    return screen && screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(file);
}

// A right click on the second operation's tool cell, as the user makes it.
void OpenOperationMenu(CDemoHost &host)
{
    CTrelvoWidget_ListControl *list = host.Form().operations;
    const QRect cell = list->visualItemRect(list->topLevelItem(1));
    const QPoint point(list->header()->sectionViewportPosition(1) + 20, cell.center().y());
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, list->viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(list->viewport(), &event);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trelvo demo host"));
    const QStringList arguments = QApplication::arguments();
    const qsizetype shot = arguments.indexOf(QStringLiteral("--screenshot"));
    const QString file = shot >= 0 && shot + 1 < arguments.size() ? arguments.at(shot + 1) : QString();
    if (shot >= 0 && file.isEmpty()) {
        std::fprintf(stderr, "usage: trelvo_demo [--screenshot FILE [--menu]]\n");
        return 2;
    }

    CDemoHost host;
    host.move(20, 20);
    host.show();
    if (file.isEmpty())
        return app.exec();

    int result = 1;
    QTimer::singleShot(1500, &host, [&] {
        const auto save = [&] {
            result = SaveScreen(host, file) ? 0 : 1;
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            QApplication::quit();
        };
        if (!arguments.contains(QStringLiteral("--menu"))) {
            save();
            return;
        }
        // The menu runs its own event loop: the picture is taken from inside it.
        QTimer::singleShot(700, &host, save);
        OpenOperationMenu(host);
    });
    app.exec();
    if (result == 0)
        std::printf("Saved %s\n", qPrintable(file));
    return result;
}
