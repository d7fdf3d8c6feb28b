// SPDX-License-Identifier: BSD-3-Clause
// The demo host's window as a user without a mouse meets it: Tab reaches every widget in reading order,
// each widget's value changes by keys alone, and a screen reader hears a name for everything it lands on,
// each colour of the palette, each list item and each new value. Accessibility events come only once Qt
// has reached an AT-SPI bus, so the program runs under its own session bus and Xvfb.
#include "AccessibleTree.h"
#include "CompositeParts.h"
#include "DemoHost.h"
#include "FreshDemoHost.h"
#include "TrelvoMenuDriver.h"
#include "TrelvoTestSupport.h"
#include "ui_demo.h"

#include "TrelvoWidget_Color.h"
#include "TrelvoWidget_GeometryValue.h"
#include "TrelvoWidget_InterpSpinBox.h"
#include "TrelvoWidget_ListControl.h"
#include "TrelvoWidget_ListPicking.h"
#include "TrelvoWidget_ListPickingProfile.h"
#include "TrelvoWidget_OpenGL.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

namespace {

// What a screen reader was told: the event, the object it concerns and the name of the interface (the
// child's, for an event about a child such as a list item or a swatch).
struct Heard
{
    QAccessible::Event type;
    QString object;
    QString name;
    QString description;
};

std::vector<Heard> &Events()
{
    static std::vector<Heard> events;
    return events;
}

void Record(QAccessibleEvent *event)
{
    const QObject *object = event->object();
    QAccessibleInterface *face = event->accessibleInterface();
    Events().push_back({event->type(),
                        object ? object->objectName() : QString(),
                        face ? face->text(QAccessible::Name) : QString(),
                        face ? face->text(QAccessible::Description) : QString()});
}

// The names heard for focus events about the object, in order.
QStringList FocusNames(const QString &object)
{
    QStringList names;
    for (const Heard &event : Events()) {
        if (event.type == QAccessible::Focus && event.object == object)
            names << event.name;
    }
    return names;
}

} // namespace

class TestDemoHostA11y : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<CDemoHost> m_host;

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_host.get(), key, modifiers);
    }
    void Type(const QString &text)
    {
        Key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // Presses the key in the menu it opens and returns once the menu has closed.
    void InPalette(Qt::Key opener, const QList<Qt::Key> &keys)
    {
        QVERIFY(TrelvoTest::WithMenu(
            [&] {
                Key(opener);
            },
            [&](QMenu *) {
                for (Qt::Key key : keys)
                    QTest::keyClick(TrelvoTest::KeyboardReceiver(), key);
            }));
    }
    QString FocusName() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TrelvoTest::InstallWarningTrap();
        QStandardPaths::setTestModeEnabled(true);
        QAccessible::installUpdateHandler(&Record);
    }

    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    void init()
    {
        TrelvoTest::ShowFreshDemoHost(m_host);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY2(QAccessible::isActive(), "accessibility never became active: no AT-SPI bus?");
        m_host->Form().depthMm->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(FocusName(), QStringLiteral("depthMm"));
        Events().clear();
    }

    void cleanup()
    {
        m_host.reset();
        TrelvoTest::CheckNothingLeftBehind();
    }

    // Everything a screen reader lands on has a name, the spin boxes say their units, and the palette's
    // swatches are children of their own with the colours' names.
    void everyFieldHasAName()
    {
        QStringList named;
        const QStringList problems = TrelvoTest::AccessibleTreeProblems(
            QAccessible::queryAccessibleInterface(m_host.get()),
            [&named](QAccessibleInterface *face) {
                if (face->object())
                    named << face->object()->objectName() + QLatin1Char('=') + face->text(QAccessible::Name);
            });
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        for (const char *expected : {"depthMm=Depth (mm):",
                                     "widthInch=Width (inch):",
                                     "cornerRadius=Corner radius",
                                     "m_value=Radius:",
                                     "colourButton=Toolpath colour:",
                                     "pickedContours=Picked contours",
                                     "m_listProfile=Profiles",
                                     "operations=Operations",
                                     "partView=Part view",
                                     "m_lock=Lock",
                                     "m_radiusDiameter=Radius or diameter"})
            QVERIFY2(named.contains(QLatin1String(expected)), qPrintable(named.join(QLatin1Char(' '))));

        m_host->Form().colourButton->setFocus(Qt::TabFocusReason);
        QStringList swatches;
        QStringList paletteProblems;
        QVERIFY(TrelvoTest::WithMenu(
            [&] {
                Key(Qt::Key_F4);
            },
            [&](QMenu *menu) {
                paletteProblems = TrelvoTest::AccessibleTreeProblems(QAccessible::queryAccessibleInterface(menu));
                // The menu lists its entries; the palette's own tree hangs off
                // the panel the entry shows.
                auto *palette = qobject_cast<CTrelvoWidget_Color_Action *>(menu->actions().value(0));
                QVERIFY(palette && palette->m_palette);
                paletteProblems << TrelvoTest::AccessibleTreeProblems(
                    QAccessible::queryAccessibleInterface(palette->m_palette),
                    [&swatches](QAccessibleInterface *face) {
                        if (!face->object() && face->tableCellInterface())
                            swatches << face->text(QAccessible::Name);
                    });
            }));
        QVERIFY2(paletteProblems.isEmpty(), qPrintable(paletteProblems.join(QLatin1Char('\n'))));
        QVERIFY2(swatches.size() >= 60, qPrintable(swatches.join(QLatin1Char(' '))));
        QVERIFY(swatches.contains(QStringLiteral("Red, #FF0000")));
    }

    // Tab goes through the window in reading order, left column first, and comes back round.
    void tabVisitsEveryWidget()
    {
        QStringList visited{FocusName()};
        for (int i = 0; i < 8; ++i) {
            Key(Qt::Key_Tab);
            visited << FocusName();
        }
        QCOMPARE(visited,
                 (QStringList{"depthMm",
                              "widthInch",
                              "m_value",
                              "colourButton",
                              "pickedContours",
                              "m_listProfile",
                              "operations",
                              "partView",
                              "depthMm"}));
        // Each stop is announced with a name.
        for (const Heard &event : Events()) {
            if (event.type == QAccessible::Focus)
                QVERIFY2(!event.name.isEmpty(), qPrintable(event.object));
        }
    }

    // Every widget's value by keys alone, each change said by the status bar and heard by a screen reader.
    void everyValueByKeysAlone()
    {
        const auto &form = m_host->Form();
        Type(QStringLiteral("2*3"));
        Key(Qt::Key_Tab);
        QCOMPARE(form.depthMm->value(), 6.0);
        Type(QStringLiteral("1 1/2\""));
        Key(Qt::Key_Tab);
        QCOMPARE(form.widthInch->value(), 1.5);
        QCOMPARE(FocusName(), QStringLiteral("m_value"));
        bool depthHeard = false;
        for (const Heard &event : Events())
            depthHeard = depthHeard || (event.type == QAccessible::ValueChanged && event.object == "depthMm");
        QVERIFY(depthHeard);

        // The corner radius: a value, the diameter shown, the lock.
        Type(QStringLiteral("4"));
        Key(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(form.cornerRadius->label(), QStringLiteral("Diameter:"));
        QCOMPARE(m_host->StatusText(), QStringLiteral("Corner radius: 4 mm"));
        Key(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(m_host->StatusText(), QStringLiteral("Corner radius locked"));
        Key(Qt::Key_Tab);

        // The form's colour is in no cell of the palette: the keyboard starts on the first swatch.
        QCOMPARE(FocusName(), QStringLiteral("colourButton"));
        InPalette(Qt::Key_Return, {Qt::Key_Right, Qt::Key_Return});
        QCOMPARE(form.colourButton->GetColor(), QColor(Qt::red));
        QCOMPARE(m_host->StatusText(), QStringLiteral("Toolpath colour: #ff0000"));
        InPalette(Qt::Key_F4, {Qt::Key_Down, Qt::Key_Return});
        QCOMPARE(form.colourButton->GetColor(), QColor(0xFF, 0xF0, 0xF0));
        const QStringList colours = FocusNames(QStringLiteral("m_swatches"));
        QVERIFY2(colours.contains(QStringLiteral("Grey, #808080")) && colours.contains(QStringLiteral("Red, #FF0000"))
                     && colours.contains(QStringLiteral("Very pale red, #FFF0F0")),
                 qPrintable(colours.join(QLatin1String(" | "))));
        QCOMPARE(FocusName(), QStringLiteral("colourButton"));

        // The current picking list: Tab makes its first contour current, Down picks the next, Delete
        // deletes it.
        Key(Qt::Key_Tab);
        QCOMPARE(form.pickedContours->currentRow(), 0);
        Key(Qt::Key_Down);
        QCOMPARE(m_host->StatusText(), QStringLiteral("Picked: Contour 2"));
        Key(Qt::Key_Delete);
        QCOMPARE(m_host->StatusText(), QStringLiteral("Deleted from the picked contours: Contour 2"));
        QCOMPARE(form.pickedContours->count(), 3);
        bool itemHeard = false;
        for (const Heard &event : Events()) {
            itemHeard = itemHeard
                || (event.type == QAccessible::Focus && event.object == "pickedContours" && event.name == "Contour 2"
                    && event.description.contains(QLatin1String("current")));
        }
        QVERIFY(itemHeard);

        // The profiles: Insert adds one, Delete deletes the selected one.
        Key(Qt::Key_Tab);
        auto *profiles = TrelvoTest::Part<CTrelvoWidget_ListPicking>(form.profiles, "m_listProfile");
        QCOMPARE(QApplication::focusWidget(), profiles);
        Key(Qt::Key_Insert);
        QCOMPARE(m_host->StatusText(), QStringLiteral("Profile Island 2 added"));
        QCOMPARE(profiles->count(), 3);
        Key(Qt::Key_Down);
        Key(Qt::Key_Delete);
        QCOMPARE(m_host->StatusText(), QStringLiteral("Deleted from the profiles: Island 1"));
        QCOMPARE(profiles->count(), 2);

        // The operations list: Tab lands on the first editable cell; Space turns a check.
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.operations);
        QTreeWidgetItem *first = form.operations->topLevelItem(0);
        QVERIFY(first && form.operations->currentItem() == first);
        constexpr int kCoolant = 6;
        while (form.operations->currentIndex().column() < kCoolant)
            Key(Qt::Key_Right);
        const QString coolant = first->text(kCoolant);
        Key(Qt::Key_Space);
        QVERIFY2(first->text(kCoolant) != coolant, qPrintable(coolant));
        Key(Qt::Key_Tab);

        // The part view: arrows turn it, + zooms it.
        QCOMPARE(FocusName(), QStringLiteral("partView"));
        QSignalSpy turned(form.partView, &CTrelvoWidget_OpenGL::yRotationChanged);
        const QImage before = form.partView->grabFramebuffer();
        Key(Qt::Key_Left);
        QCOMPARE(turned.size(), 1);
        Key(Qt::Key_Plus);
        QVERIFY(form.partView->grabFramebuffer() != before);
    }
};

QTEST_MAIN(TestDemoHostA11y)
#include "tst_demohost_a11y.moc"
