// SPDX-License-Identifier: BSD-3-Clause
// Loads the built library the way Designer does and checks what it tells Designer.
#include "DescriptorTable.h"
#include "TrelvoTestSupport.h"

#include <QDesignerCustomWidgetCollectionInterface>
#include <QDesignerCustomWidgetInterface>
#include <QIcon>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <cstring>

class TestPluginLoader : public QObject
{
    Q_OBJECT
private:
    QPluginLoader m_loader{QStringLiteral(TRELVO_PLUGIN_FILE)};
    QList<QDesignerCustomWidgetInterface *> m_widgets;

    static const ExpectedDescriptor *Expected(const QString &name)
    {
        for (const auto &row : kExpectedDescriptors) {
            if (name == QLatin1String(row.name))
                return &row;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TrelvoTest::InstallWarningTrap();
        QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
        auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(m_loader.instance());
        QVERIFY(collection);
        m_widgets = collection->customWidgets();
        QVERIFY(!m_widgets.isEmpty());
    }

    void cleanup() { TrelvoTest::CheckNothingLeftBehind(); }

    void metadata()
    {
        const QJsonObject meta = m_loader.metaData();
        QCOMPARE(meta.value(QStringLiteral("IID")).toString(),
                 QStringLiteral("org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface"));
        QCOMPARE(meta.value(QStringLiteral("className")).toString(), QStringLiteral("TrelvoWidget_Plugin"));
        QVERIFY(meta.value(QStringLiteral("MetaData")).toObject().isEmpty());
    }

    void collectionIdentity()
    {
        QObject *instance = m_loader.instance();
        QCOMPARE(instance->metaObject()->className(), "TrelvoWidget_Plugin");
        QVERIFY(instance->qt_metacast("QDesignerCustomWidgetCollectionInterface"));
        QVERIFY(instance->qt_metacast("org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface"));

        // The entry point keeps one collection for the life of the library.
        QLibrary library(QStringLiteral(TRELVO_PLUGIN_FILE));
        using InstanceFn = QObject *(*)();
        auto entry = reinterpret_cast<InstanceFn>(library.resolve("qt_plugin_instance"));
        QVERIFY(entry);
        QCOMPARE(entry(), instance);
        QCOMPARE(entry(), instance);

        auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(instance);
        QCOMPARE(collection->customWidgets(), m_widgets);
    }

    // Exactly the widgets of the folders that are built, in the order of the full table: a folder that
    // registers a widget its descriptor row forgets, or a row in the wrong place, fails here.
    void descriptorsAreTheBuiltWidgetsInTableOrder()
    {
        const QStringList built = QStringLiteral(TRELVO_BUILT_WIDGETS).split(QLatin1Char(','), Qt::SkipEmptyParts);
        QStringList expected;
        for (const auto &row : kExpectedDescriptors) {
            if (built.contains(QLatin1String(row.name)))
                expected << QLatin1String(row.name);
        }
        QCOMPARE(expected.size(), built.size()); // every registered class has a row in the full table
        QStringList names;
        for (auto *widget : m_widgets)
            names << widget->name();
        QCOMPARE(names, expected);
    }

    void descriptor_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < m_widgets.size(); ++i)
            QTest::newRow(qPrintable(m_widgets.at(i)->name())) << i;
    }

    void descriptor()
    {
        QFETCH(int, index);
        QDesignerCustomWidgetInterface *d = m_widgets.at(index);
        const ExpectedDescriptor *row = Expected(d->name());
        QVERIFY(row);
        QCOMPARE(d->group(), QStringLiteral("Trelvo Widgets"));
        QCOMPARE(d->toolTip(), QString::fromLatin1(row->toolTip));
        QCOMPARE(d->whatsThis(), QString::fromLatin1(row->whatsThis));
        QCOMPARE(d->includeFile(), QString::fromLatin1(row->includeFile));
        QVERIFY(!d->icon().isNull());
        QVERIFY(!d->icon().pixmap(16, 16).isNull());
        QVERIFY(!d->isContainer());
        QCOMPARE(d->codeTemplate(), QString());
        QCOMPARE(d->domXml(),
                 QStringLiteral("<widget class=\"%1\" name=\"%2\"/>")
                     .arg(QLatin1String(row->name), QString::fromLatin1(row->name).toLower()));

        auto *object = dynamic_cast<QObject *>(d);
        QVERIFY(object);
        const QByteArray shell = QByteArray("CustomWidget_TrelvoWidget_") + QByteArray(row->name).mid(14);
        QCOMPARE(object->metaObject()->className(), shell.constData());
        QVERIFY(object->qt_metacast("QDesignerCustomWidgetInterface"));
        QVERIFY(object->qt_metacast("org.qt-project.QDesignerCustomWidgetInterface"));

        // initialize() is idempotent; the form editor argument is not used.
        QVERIFY(!d->isInitialized());
        d->initialize(nullptr);
        QVERIFY(d->isInitialized());
        d->initialize(nullptr);
        QVERIFY(d->isInitialized());

        QScopedPointer<QWidget> topLevel(d->createWidget(nullptr));
        QVERIFY(topLevel);
        QCOMPARE(topLevel->metaObject()->className(), row->name);
        QVERIFY(topLevel->inherits(row->baseClass));
        QVERIFY(topLevel->isWindow());
        QVERIFY(!topLevel->parentWidget());

        QWidget form;
        QPointer<QWidget> child = d->createWidget(&form);
        QVERIFY(child);
        QCOMPARE(child->parentWidget(), &form);
        QCOMPARE(child->metaObject()->className(), row->name);
    }
};

QTEST_MAIN(TestPluginLoader)
#include "tst_pluginloader.moc"
