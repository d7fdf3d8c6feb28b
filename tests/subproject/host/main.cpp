// SPDX-License-Identifier: BSD-3-Clause
// subproject_host <class,class,...>
//
// A host that built the library inside its own project: it creates every widget through the public headers,
// evaluates a typed expression, and loads the plugin file it built as Designer would, expecting exactly the
// given widget classes in the collection.
#include "CalcEval.h"
#include "TrelvoWidget_Color.h"
#include "TrelvoWidget_GeometryValue.h"
#include "TrelvoWidget_InterpSpinBox.h"
#include "TrelvoWidget_ListControl.h"
#include "TrelvoWidget_ListPicking.h"
#include "TrelvoWidget_ListPickingProfile.h"
#include "TrelvoWidget_OpenGL.h"

#include <QApplication>
#include <QPluginLoader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <cstdio>
#include <memory>
#include <string>

static int Fail(const QString &message)
{
    std::fprintf(stderr, "subproject_host: %s\n", qPrintable(message));
    return 1;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2)
        return Fail(QStringLiteral("usage: subproject_host CLASSES"));
    const QStringList expected = QString::fromLatin1(argv[1]).split(QLatin1Char(','), Qt::SkipEmptyParts);

    std::string text = "2*(3+4)";
    double value = 0;
    if (CalcEvaluate(text, value) != 0 || value != 14)
        return Fail(QStringLiteral("2*(3+4) gave %1").arg(value));

    std::unique_ptr<QWidget> widgets[] = {
        std::make_unique<CTrelvoWidget_InterpSpinBox>(),
        std::make_unique<CTrelvoWidget_ColorButton>(),
        std::make_unique<CTrelvoWidget_GeometryValue>(),
        std::make_unique<CTrelvoWidget_ListPicking>(),
        std::make_unique<CTrelvoWidget_ListPickingProfile>(),
        std::make_unique<CTrelvoWidget_ListControl>(),
        std::make_unique<CTrelvoWidget_OpenGL>(),
    };
    QStringList created;
    for (const auto &widget : widgets)
        created.append(QString::fromLatin1(widget->metaObject()->className()));
    widgets[0]->show();
    app.processEvents();

    QPluginLoader loader(QStringLiteral(TRELVO_PLUGIN_FILE));
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    if (!collection)
        return Fail(QStringLiteral("the built plugin does not load: %1").arg(loader.errorString()));
    QStringList offered;
    for (QDesignerCustomWidgetInterface *widget : collection->customWidgets())
        offered.append(widget->name());
    // The collection's order is Designer's; the build lists the classes by folder.
    offered.sort();
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    if (offered != sortedExpected)
        return Fail(QStringLiteral("the plugin offers %1, expected %2").arg(offered.join(','), expected.join(',')));
    for (const QString &name : expected) {
        if (!created.contains(name))
            return Fail(QStringLiteral("%1 is offered but was not created here").arg(name));
    }
    std::printf("subproject_host: %lld widgets created and offered\n", static_cast<long long>(created.size()));
    return 0;
}
