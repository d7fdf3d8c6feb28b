// SPDX-License-Identifier: BSD-3-Clause
// Loads forms through QUiLoader with the build's plugin folder as its only plugin path. QUiLoader never
// calls initialize(), and Designer creates every widget with a null parent and reads all its properties.
#include "AccessibleTree.h"
#include "CompositeParts.h"
#include "DescriptorTable.h"
#include "TrelvoTestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QListWidget>
#include <QMetaProperty>
#include <QTest>
#include <QToolButton>
#include <QUiLoader>
#include <QWidget>

class TestUiLoader : public QObject
{
    Q_OBJECT
private:
    static void UseOnlyBuildPlugins(QUiLoader &loader)
    {
        loader.clearPluginPaths();
        loader.addPluginPath(QStringLiteral(TRELVO_PLUGIN_DIR));
    }

    // The gallery form, or null (the loader says why).
    static QWidget *LoadGallery(QUiLoader &loader)
    {
        UseOnlyBuildPlugins(loader);
        QFile file(QStringLiteral(TRELVO_GALLERY_FORM));
        return file.open(QIODevice::ReadOnly) ? loader.load(&file) : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }
    void cleanup() { TrelvoTest::CheckNothingLeftBehind(); }

    void galleryFormLoads()
    {
        QUiLoader loader;
        QScopedPointer<QWidget> form(LoadGallery(loader));
        QVERIFY2(form, qPrintable(loader.errorString()));

        auto *button = form->findChild<QWidget *>(QStringLiteral("colorButton"));
        QVERIFY(button);
        QCOMPARE(button->metaObject()->className(), "CTrelvoWidget_ColorButton");
        QCOMPARE(button->property("m_color").value<QColor>(), QColor(255, 255, 0));

        // The form's items land in the picking list; the profile list comes with both buttons, delete disabled.
        auto *picking = form->findChild<QListWidget *>(QStringLiteral("listPicking"));
        QVERIFY(picking);
        QCOMPARE(picking->metaObject()->className(), "CTrelvoWidget_ListPicking");
        QCOMPARE(picking->count(), 3);
        QCOMPARE(picking->item(0)->text(), QStringLiteral("Contour 1"));
        QCOMPARE(picking->item(2)->text(), QStringLiteral("Pocket"));
        auto *profile = form->findChild<QWidget *>(QStringLiteral("listPickingProfile"));
        QVERIFY(profile);
        QCOMPARE(profile->metaObject()->className(), "CTrelvoWidget_ListPickingProfile");
        auto *profiles = TrelvoTest::Part<QListWidget>(profile, "m_listProfile");
        QVERIFY(profiles && profiles->inherits("CTrelvoWidget_ListPicking"));
        auto *addProfile = TrelvoTest::Part<QToolButton>(profile, "m_addProfile");
        auto *deleteProfile = TrelvoTest::Part<QToolButton>(profile, "m_deleteProfile");
        QVERIFY(addProfile && !addProfile->isHidden());
        QVERIFY(deleteProfile && !deleteProfile->isHidden() && !deleteProfile->isEnabled());
        profiles->addItem(QStringLiteral("Outer contour"));
        profiles->item(0)->setSelected(true);
        QVERIFY(deleteProfile->isEnabled());

        // The 3D view is in the form but not shown: the offscreen platform cannot give it a context.
        auto *view = form->findChild<QWidget *>(QStringLiteral("openGLView"));
        QVERIFY(view);
        QCOMPARE(view->metaObject()->className(), "CTrelvoWidget_OpenGL");
        QVERIFY(view->inherits("QOpenGLWidget"));
        QCOMPARE(view->minimumSize(), QSize(160, 160));

        // Every widget the library offers appears in the gallery, so Designer shows all of them.
        const QStringList offered = loader.availableWidgets();
        for (const auto &row : kExpectedDescriptors) {
            if (!offered.contains(QLatin1String(row.name)))
                continue;
            bool found = false;
            for (QWidget *w : form->findChildren<QWidget *>())
                found = found || QByteArray(w->metaObject()->className()) == row.name;
            QVERIFY2(found, row.name);
        }
    }

    // A screen reader finds a name for every field of the gallery and hears the spin boxes' units.
    void galleryIsNamedForScreenReaders()
    {
        QUiLoader loader;
        QScopedPointer<QWidget> form(LoadGallery(loader));
        QVERIFY2(form, qPrintable(loader.errorString()));

        QStringList named;
        const QStringList problems = TrelvoTest::AccessibleTreeProblems(
            QAccessible::queryAccessibleInterface(form.data()),
            [&named](QAccessibleInterface *face) {
                if (face->object() && TrelvoTest::IsLibraryObject(face->object()))
                    named << face->object()->objectName() + QLatin1Char('=') + face->text(QAccessible::Name);
            });
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        // The fields are named by their labels, the caption names the editor's own field.
        for (const char *expected : {"colorButton=Colour button",
                                     "interpSpinBox=Expression spin box",
                                     "m_value=Radius:",
                                     "listPicking=Picking list",
                                     "openGLView=3D view",
                                     "listControl=List control",
                                     "m_lock=Lock"})
            QVERIFY2(named.contains(QLatin1String(expected)), qPrintable(named.join(QLatin1Char(' '))));
    }

    void everyWidgetSurvivesDesignerHandling_data()
    {
        QTest::addColumn<QString>("className");
        QUiLoader loader;
        UseOnlyBuildPlugins(loader);
        const QStringList offered = loader.availableWidgets();
        for (const auto &row : kExpectedDescriptors) {
            if (offered.contains(QLatin1String(row.name)))
                QTest::newRow(row.name) << QString::fromLatin1(row.name);
        }
    }

    void everyWidgetSurvivesDesignerHandling()
    {
        QFETCH(QString, className);
        QUiLoader loader;
        UseOnlyBuildPlugins(loader);
        QScopedPointer<QWidget> widget(loader.createWidget(className, nullptr, className.toLower()));
        QVERIFY(widget);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);

        // Designer reads every property and writes back what it stores in a form.
        const QMetaObject *meta = widget->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QVariant value = property.read(widget.data());
            if (property.isWritable() && property.isStored() && property.isDesignable() && value.isValid()
                && property.name() != QByteArrayLiteral("windowModality"))
                property.write(widget.data(), value);
        }
        widget->resize(widget->sizeHint().expandedTo(QSize(40, 20)));
        // A shown QOpenGLWidget crashes inside Qt 6.4 on the offscreen platform; the view's drawing is tested
        // under Xvfb (tests/view3d).
        if (widget->inherits("QOpenGLWidget"))
            return;
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.data()));
        QVERIFY(!widget->grab().isNull());
    }
};

QTEST_MAIN(TestUiLoader)
#include "tst_uiloader.moc"
