// SPDX-License-Identifier: BSD-3-Clause
// Creates Qt Designer's own form editor in this process and checks the library the way Designer sees it:
// its plugin manager loads the library, its widget database lists the widgets, its widget factory creates
// them and its property sheet reads every property the property editor would show.
#include "DescriptorTable.h"
#include "TrelvoTestSupport.h"

#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerWidgetDataBaseInterface>
#include <QtDesigner/QDesignerWidgetFactoryInterface>
#include <QtDesigner/QExtensionManager>
#include <QtDesigner/private/pluginmanager_p.h>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaProperty>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

// Every warning fails, Designer's own start-up included: it creates each of our widgets while it loads the
// library, to learn their default property values, and a complaint from there names nobody. The editor
// starts without one in an empty home, so no filter is needed.
QStringList g_failures;

void CountWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    fprintf(stderr, "%s\n", qPrintable(message));
    if (type != QtWarningMsg && type != QtCriticalMsg && type != QtFatalMsg)
        return;
    // The offscreen platform cannot give an OpenGL widget a context; the view is created, never shown.
    if (message == QLatin1String("QOpenGLWidget is not supported on this platform."))
        return;
    g_failures.append(message);
}

QStringList TakeFailures()
{
    QStringList taken;
    taken.swap(g_failures);
    return taken;
}

// The widgets of the folders that are built, in the collection's order.
QStringList BuiltWidgets()
{
    const QStringList built = QStringLiteral(TRELVO_BUILT_WIDGETS).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList ordered;
    for (const auto &row : kExpectedDescriptors) {
        if (built.contains(QLatin1String(row.name)))
            ordered.append(QLatin1String(row.name));
    }
    return ordered;
}

} // namespace

class TestDesignerFormEditor : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QDesignerFormEditorInterface *m_core = nullptr;
    QPointer<QDesignerFormWindowInterface> m_form;
    QDesignerIntegration *m_integration = nullptr;

    // Reads every property of the widget the way the property editor fills itself: the widget's own
    // meta-object first, then Designer's property sheet, which adds its fake properties and reads
    // designable ones through its own code paths.
    void ReadAllProperties(QWidget *widget)
    {
        const QMetaObject *meta = widget->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.isReadable())
                property.read(widget);
        }

        auto *sheet = qt_extension<QDesignerPropertySheetExtension *>(m_core->extensionManager(), widget);
        QVERIFY2(sheet, "Designer has no property sheet for the widget");
        QVERIFY(sheet->count() >= meta->propertyCount() - 1);
        for (int i = 0; i < sheet->count(); ++i) {
            const QString name = sheet->propertyName(i);
            QVERIFY2(!name.isEmpty(), qPrintable(QString::number(i)));
            sheet->property(i);
            sheet->isVisible(i);
            sheet->isChanged(i);
            sheet->hasReset(i);
            sheet->propertyGroup(i);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        qInstallMessageHandler(&CountWarnings);

        // Designer reads its plugin paths and settings from the user's home: an empty one keeps a stored
        // plugin path of the machine out, and the library paths leave only the build's plugin folder, so
        // that no installed Designer plugin is loaded beside ours.
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
        QCoreApplication::setLibraryPaths({QFileInfo(QStringLiteral(TRELVO_PLUGIN_DIR)).path()});

        QDesignerComponents::initializeResources();
        m_core = QDesignerComponents::createFormEditor(this);
        QVERIFY(m_core);
        QDesignerPluginManager *plugins = m_core->pluginManager();
        QVERIFY(plugins);
        plugins->setPluginPaths({QStringLiteral(TRELVO_PLUGIN_DIR)});
        QDesignerComponents::initializePlugins(m_core);
        // Form windows ask the integration which features the host offers; the integration follows the
        // property editor, as in Designer's own window.
        m_core->setPropertyEditor(QDesignerComponents::createPropertyEditor(m_core, nullptr));
        m_integration = new QDesignerIntegration(m_core, nullptr);

        m_form = m_core->formWindowManager()->createFormWindow(nullptr);
        QVERIFY(m_form);
        auto *container = new QWidget;
        container->setObjectName(QStringLiteral("Form"));
        m_form->setMainContainer(container);
        // Designer's own windows stay from one test to the next.
        TrelvoTest::RememberApplicationState();
        QCOMPARE(TakeFailures(), QStringList());
    }

    void cleanupTestCase()
    {
        // The reverse of the order Designer's window builds them in: the integration watches the others.
        delete m_form;
        delete m_integration;
        delete m_core->propertyEditor();
        delete m_core;
        m_core = nullptr;
        QCOMPARE(TakeFailures(), QStringList());
    }

    void cleanup()
    {
        const QStringList failures = TakeFailures();
        TrelvoTest::CheckNothingLeftBehind();
        QCOMPARE(failures, QStringList());
    }

    void pluginLoadsAlone()
    {
        QDesignerPluginManager *plugins = m_core->pluginManager();
        QStringList failures;
        for (const QString &failed : plugins->failedPlugins())
            failures.append(failed + QLatin1String(": ") + plugins->failureReason(failed));
        QCOMPARE(failures, QStringList());

        const QString ours = QFileInfo(QStringLiteral(TRELVO_PLUGIN_FILE)).canonicalFilePath();
        QStringList registered;
        for (const QString &file : plugins->registeredPlugins())
            registered.append(QFileInfo(file).canonicalFilePath());
        QCOMPARE(registered, QStringList{ours});

        const QObjectList instances = plugins->instances();
        QCOMPARE(instances.size(), 1);
        auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(instances.first());
        QVERIFY(collection);
        QStringList names;
        for (QDesignerCustomWidgetInterface *widget : collection->customWidgets())
            names.append(widget->name());
        QCOMPARE(names, BuiltWidgets());

        QStringList custom;
        for (QDesignerCustomWidgetInterface *widget : plugins->registeredCustomWidgets()) {
            custom.append(widget->name());
            QVERIFY2(widget->isInitialized(), qPrintable(widget->name()));
        }
        QCOMPARE(custom, BuiltWidgets());
    }

    void widgetDataBaseRows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("includeFile");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("whatsThis");
        const QStringList built = BuiltWidgets();
        for (const auto &row : kExpectedDescriptors) {
            if (built.contains(QLatin1String(row.name)))
                QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.includeFile)
                                        << QString::fromLatin1(row.toolTip) << QString::fromLatin1(row.whatsThis);
        }
    }

    void widgetDataBaseRows()
    {
        QFETCH(QString, name);
        QFETCH(QString, includeFile);
        QFETCH(QString, toolTip);
        QFETCH(QString, whatsThis);

        QDesignerWidgetDataBaseInterface *db = m_core->widgetDataBase();
        const int index = db->indexOfClassName(name);
        QVERIFY(index >= 0);
        QDesignerWidgetDataBaseItemInterface *item = db->item(index);
        QCOMPARE(item->name(), name);
        QCOMPARE(item->group(), QStringLiteral("Trelvo Widgets"));
        QVERIFY(!item->icon().isNull());
        QVERIFY(!item->icon().pixmap(22, 22).isNull());
        QCOMPARE(item->includeFile(), includeFile);
        QCOMPARE(item->toolTip(), toolTip);
        QCOMPARE(item->whatsThis(), whatsThis);
        QVERIFY(item->isCustom());
        QVERIFY(!item->isContainer());
        QVERIFY(!item->isPromoted());
        QCOMPARE(QFileInfo(item->pluginPath()).canonicalFilePath(),
                 QFileInfo(QStringLiteral(TRELVO_PLUGIN_FILE)).canonicalFilePath());
    }

    void factoryCreatesAndPropertiesRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("baseClass");
        QTest::addColumn<bool>("inForm");
        const QStringList built = BuiltWidgets();
        for (const auto &row : kExpectedDescriptors) {
            if (!built.contains(QLatin1String(row.name)))
                continue;
            for (const bool inForm : {false, true}) {
                QTest::addRow("%s %s", row.name, inForm ? "in form" : "no parent")
                    << QString::fromLatin1(row.name) << QString::fromLatin1(row.baseClass) << inForm;
            }
        }
    }

    void factoryCreatesAndPropertiesRead()
    {
        QFETCH(QString, name);
        QFETCH(QString, baseClass);
        QFETCH(bool, inForm);

        QWidget *parent = inForm ? m_form->mainContainer() : nullptr;
        std::unique_ptr<QWidget> widget(m_core->widgetFactory()->createWidget(name, parent));
        QVERIFY(widget);
        QCOMPARE(widget->metaObject()->className(), qPrintable(name));
        QVERIFY(widget->inherits(qPrintable(baseClass)));
        QCOMPARE(widget->parentWidget(), parent);
        ReadAllProperties(widget.get());
    }
};

QTEST_MAIN(TestDesignerFormEditor)
#include "tst_designer.moc"
