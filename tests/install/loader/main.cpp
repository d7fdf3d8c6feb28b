// SPDX-License-Identifier: BSD-3-Clause
// installed_loader <designer folder> <library file> <form> <class,class,...>
//
// Loads the form through QUiLoader with the installed designer folder as its only plugin path, checks that
// every widget class of the library is offered and created, and that the library this program links is that
// same installed file, one copy shared with the plugin.
#include "TrelvoWidget_Color.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QUiLoader>
#include <QWidget>

#include <cstdio>
#include <dlfcn.h>

static int Fail(const QString &message)
{
    std::fprintf(stderr, "installed_loader: %s\n", qPrintable(message));
    return 1;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 5)
        return Fail(QStringLiteral("usage: installed_loader DESIGNER_DIR LIBRARY FORM CLASSES"));
    const QString designerDir = QString::fromLocal8Bit(argv[1]);
    const QString library = QFileInfo(QString::fromLocal8Bit(argv[2])).canonicalFilePath();
    const QStringList classes = QString::fromLatin1(argv[4]).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (classes.isEmpty())
        return Fail(QStringLiteral("no widget classes given"));

    // The linked library must come from the prefix, found through this program's own search path.
    Dl_info info{};
    if (!dladdr(&CTrelvoWidget_ColorButton::staticMetaObject, &info) || !info.dli_fname)
        return Fail(QStringLiteral("dladdr found no library for the colour button"));
    const QString linked = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
    if (linked != library)
        return Fail(QStringLiteral("linked %1, expected %2").arg(linked, library));

    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(designerDir);
    const QStringList offered = loader.availableWidgets();
    for (const QString &name : classes) {
        if (!offered.contains(name))
            return Fail(QStringLiteral("%1 not offered by the plugins in %2").arg(name, designerDir));
    }

    QFile form(QString::fromLocal8Bit(argv[3]));
    if (!form.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot open %1").arg(form.fileName()));
    QScopedPointer<QWidget> window(loader.load(&form));
    if (!window)
        return Fail(QStringLiteral("form not loaded: %1").arg(loader.errorString()));
    for (const QString &name : classes) {
        bool found = false;
        for (const QWidget *w : window->findChildren<QWidget *>())
            found = found || QLatin1String(w->metaObject()->className()) == name;
        if (!found)
            return Fail(QStringLiteral("no %1 in the form").arg(name));
    }
    // A second copy of the library would give the plugin's widgets a meta-object of their own.
    if (!qobject_cast<CTrelvoWidget_ColorButton *>(window->findChild<QWidget *>(QStringLiteral("colorButton"))))
        return Fail(QStringLiteral("the form's colour button is not the linked library's class"));

    std::printf("installed_loader: %lld widget classes loaded from %s\n",
                static_cast<long long>(classes.size()),
                qPrintable(designerDir));
    return 0;
}
