// SPDX-License-Identifier: BSD-3-Clause
// The view driven without a context: construction, rotation steps and their signals, mouse drags and wheel
// steps on the camera. Nothing here shows the widget (a shown QOpenGLWidget needs the xcb platform).
#include "OpenGLProbe.h"
#include "TrelvoTestSupport.h"

#include <QApplication>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

class TestOpenGL : public QObject
{
    Q_OBJECT
private:
    static void Wheel(QWidget *w, int delta)
    {
        const QPointF at(20, 20);
        QWheelEvent event(at,
                          w->mapToGlobal(at),
                          QPoint(),
                          QPoint(0, delta),
                          Qt::NoButton,
                          Qt::NoModifier,
                          Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(w, &event);
        QVERIFY(event.isAccepted());
    }

    // A press at from and a move to to with the button held; global positions equal to local ones, so that
    // positions far off any screen reach the view as given.
    static void Drag(QWidget *w, Qt::MouseButton button, QPointF from, QPointF to)
    {
        QMouseEvent press(QEvent::MouseButtonPress, from, from, button, button, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent move(QEvent::MouseMove, to, to, Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QVERIFY(move.isAccepted());
    }

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }
    void init() { QLocale::setDefault(QLocale::c()); }
    void cleanup() { TrelvoTest::CheckNothingLeftBehind(); }

    void newWidgetHasTheDescribedStateAndFormat()
    {
        OpenGLProbe w;
        QCOMPARE(w.metaObject()->className(), "CTrelvoWidget_OpenGL");
        QVERIFY(w.inherits("QOpenGLWidget"));
        QVERIFY(w.qt_metacast("QOpenGLFunctions") == static_cast<QOpenGLFunctions *>(&w));
        QCOMPARE(w.parentWidget(), nullptr);
        QCOMPARE(w.windowFlags(), QOpenGLWidget().windowFlags());
        QCOMPARE(w.format().samples(), 16);
        QVERIFY(w.format().testOption(QSurfaceFormat::DebugContext));
        QCOMPARE(w.m_coreProfile, QSurfaceFormat::defaultFormat().profile() == QSurfaceFormat::CoreProfile);
        QCOMPARE(w.m_zoomFactor, 1.0f);
        QCOMPARE(w.m_halfExtent, 0.5f);
        QCOMPARE(w.m_backgroundTopColor, 0);
        QCOMPARE(w.m_backgroundBottomColor, 0);
        QCOMPARE(w.m_markMesh.count, 2466);
        QCOMPARE(w.m_model, QMatrix4x4());
        QCOMPARE(w.m_pendingRotX, 0);
        QCOMPARE(w.m_pendingRotY, 0);
    }

    // Designer reads every property of a widget made with a null parent, and deletes it unshown.
    void designerReadsEveryPropertyOfAnUnshownWidget()
    {
        auto *w = new CTrelvoWidget_OpenGL(nullptr);
        const QMetaObject *meta = w->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i)
            meta->property(i).read(w);
        delete w;
    }

    void rotationIsNormalisedIntoOneTurn_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("emitted");
        QTest::newRow("-1 wraps to 5759") << -1 << 5759 << true;
        QTest::newRow("5761 wraps to 1") << 5761 << 1 << true;
        QTest::newRow("5760 stays: not turned into 0") << 5760 << 5760 << true;
        QTest::newRow("11520 comes down to 5760, not 0") << 11520 << 5760 << true;
        QTest::newRow("-5760 gives 0, the cleared step: no signal") << -5760 << 0 << false;
        QTest::newRow("0 is the cleared step: no signal") << 0 << 0 << false;
        QTest::newRow("many turns below zero") << -5760 * 3 - 16 << 5744 << true;
    }

    void rotationIsNormalisedIntoOneTurn()
    {
        QFETCH(int, angle);
        QFETCH(int, stored);
        QFETCH(bool, emitted);
        for (const bool aboutX : {true, false}) {
            OpenGLProbe w;
            QSignalSpy xSpy(&w, &CTrelvoWidget_OpenGL::xRotationChanged);
            QSignalSpy ySpy(&w, &CTrelvoWidget_OpenGL::yRotationChanged);
            if (aboutX)
                w.setXRotation(angle);
            else
                w.setYRotation(angle);
            QCOMPARE(aboutX ? w.m_pendingRotX : w.m_pendingRotY, stored);
            QCOMPARE(aboutX ? w.m_pendingRotY : w.m_pendingRotX, 0);
            QSignalSpy &spy = aboutX ? xSpy : ySpy;
            QCOMPARE(spy.count(), emitted ? 1 : 0);
            if (emitted)
                QCOMPARE(spy.first().first().toInt(), stored);
            QCOMPARE((aboutX ? ySpy : xSpy).count(), 0);
        }
    }

    void sameRotationTwiceEmitsOnce()
    {
        OpenGLProbe w;
        QSignalSpy spy(&w, &CTrelvoWidget_OpenGL::xRotationChanged);
        w.setXRotation(100);
        w.setXRotation(100);
        w.setXRotation(100 + 5760); // the same step once normalised
        QCOMPARE(spy.count(), 1);
    }

    // The slots are reachable by name, as a host's string-based connect reaches them.
    void slotsAndSignalsAreInTheMetaObject()
    {
        OpenGLProbe w;
        QSignalSpy spy(&w, SIGNAL(yRotationChanged(int)));
        QVERIFY(QMetaObject::invokeMethod(&w, "setYRotation", Q_ARG(int, 32)));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(w.m_pendingRotY, 32);
    }

    void leftDragTurnsOneDegreePerPixel()
    {
        OpenGLProbe w;
        w.resize(200, 200);
        QSignalSpy xSpy(&w, &CTrelvoWidget_OpenGL::xRotationChanged);
        QSignalSpy ySpy(&w, &CTrelvoWidget_OpenGL::yRotationChanged);
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        QTest::mouseMove(&w, QPoint(98, 103)); // 3 down, 2 left
        QCOMPARE(w.m_pendingRotX, 48);
        QCOMPARE(w.m_pendingRotY, 5728); // -32 wrapped: 358 degrees, the same as -2
        QCOMPARE(xSpy.count(), 1);
        QCOMPARE(xSpy.first().first().toInt(), 48);
        QCOMPARE(ySpy.count(), 1);
        QCOMPARE(ySpy.first().first().toInt(), 5728);
        // The next move replaces the step that was not drawn yet: from the last position, 1 down.
        QTest::mouseMove(&w, QPoint(98, 104));
        QCOMPARE(w.m_pendingRotX, 16);
        QCOMPARE(w.m_pendingRotY, 0);
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(98, 104));
        QCOMPARE(w.m_pendingPanX, 0.0f);
        QCOMPARE(w.m_pendingPanY, 0.0f);
    }

    void rightDragStoresThePanStep()
    {
        OpenGLProbe w;
        w.resize(200, 200);
        QSignalSpy xSpy(&w, &CTrelvoWidget_OpenGL::xRotationChanged);
        QTest::mousePress(&w, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
        QTest::mouseMove(&w, QPoint(60, 45));
        QCOMPARE(w.m_pendingPanX, 10.0f);
        QCOMPARE(w.m_pendingPanY, -5.0f);
        QTest::mouseMove(&w, QPoint(61, 45));
        QCOMPARE(w.m_pendingPanX, 1.0f); // replaced, not added up
        QCOMPARE(w.m_pendingPanY, 0.0f);
        QCOMPARE(w.m_pendingRotX, 0);
        QCOMPARE(xSpy.count(), 0);
        QTest::mouseRelease(&w, Qt::RightButton, Qt::NoModifier, QPoint(61, 45));
    }

    void bothButtonsOnlyTurn()
    {
        OpenGLProbe w;
        w.resize(200, 200);
        QMouseEvent press(QEvent::MouseButtonPress,
                          QPointF(50, 50),
                          w.mapToGlobal(QPointF(50, 50)),
                          Qt::LeftButton,
                          Qt::LeftButton | Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&w, &press);
        QMouseEvent move(QEvent::MouseMove,
                         QPointF(55, 50),
                         w.mapToGlobal(QPointF(55, 50)),
                         Qt::NoButton,
                         Qt::LeftButton | Qt::RightButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
        QVERIFY(move.isAccepted());
        QCOMPARE(w.m_pendingRotY, 80);
        QCOMPARE(w.m_pendingPanX, 0.0f);
    }

    // Positions between pixels are rounded, halves away from zero, also left of the widget while dragging.
    void dragPositionsAreRoundedHalvesAwayFromZero()
    {
        OpenGLProbe w;
        w.resize(200, 200);
        auto move = [&w](QPointF to) {
            QMouseEvent event(QEvent::MouseMove, to, w.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&w, &event);
        };
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        move(QPointF(-0.5, 2.5)); // (-1, 3): three left, one down
        QCOMPARE(w.m_pendingRotY, 5760 - 48);
        QCOMPARE(w.m_pendingRotX, 16);
        move(QPointF(1.4, 4.5)); // (1, 5): two right, two down
        QCOMPARE(w.m_pendingRotY, 32);
        QCOMPARE(w.m_pendingRotX, 32);
        move(QPointF(1.0, 5.0)); // no change: a zero step replaces the undrawn one
        QCOMPARE(w.m_pendingRotY, 0);
        QCOMPARE(w.m_pendingRotX, 0);
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(1, 5));
    }

    // 16 * dx overflowed for a drag of a billion pixels (a synthesised event, a pointer warped across a wall of
    // screens), and dx itself for positions near INT_MIN and INT_MAX. One turn is 360 pixels: a drag turns as
    // far as the same drag less whole turns, and a pan goes no further than the widest widget Qt allows.
    void hugeDragOverflowedTheStep_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<int>("rotX");
        QTest::addColumn<int>("rotY");
        QTest::addColumn<float>("panX");
        QTest::addColumn<float>("panY");
        const QPointF origin(0, 0);
        const QPointF low(INT_MIN, INT_MIN), high(INT_MAX, INT_MAX);
        const float widest = QWIDGETSIZE_MAX;
        // 10^9 pixels are 2777777 turns and 280 pixels: 280 * 16 = 4480.
        QTest::newRow("a billion pixels right")
            << Qt::LeftButton << origin << QPointF(1e9, 0) << 0 << 4480 << 0.f << 0.f;
        QTest::newRow("a billion pixels up")
            << Qt::LeftButton << origin << QPointF(0, -1e9) << 5760 - 4480 << 0 << 0.f << 0.f;
        // 2^32 - 1 pixels are 11930464 turns and 255 pixels: 255 * 16 = 4080.
        QTest::newRow("INT_MIN to INT_MAX") << Qt::LeftButton << low << high << 4080 << 4080 << 0.f << 0.f;
        QTest::newRow("INT_MAX to INT_MIN")
            << Qt::LeftButton << high << low << 5760 - 4080 << 5760 - 4080 << 0.f << 0.f;
        QTest::newRow("a million turns right: one turn, as 360 pixels give")
            << Qt::LeftButton << origin << QPointF(360e6, 0) << 0 << 5760 << 0.f << 0.f;
        QTest::newRow("a million turns left: none, as -360 pixels give")
            << Qt::LeftButton << origin << QPointF(-360e6, 0) << 0 << 0 << 0.f << 0.f;
        // Rounding 10^12 to int is undefined: it is taken at INT_MAX, 5965232 turns and 127 pixels, and at
        // INT_MIN, as many turns and 128 pixels the other way.
        QTest::newRow("beyond int range")
            << Qt::LeftButton << origin << QPointF(1e12, -1e12) << 5760 - 128 * 16 << 127 * 16 << 0.f << 0.f;
        QTest::newRow("pan INT_MIN to INT_MAX") << Qt::RightButton << low << high << 0 << 0 << widest << widest;
        QTest::newRow("pan a billion pixels left")
            << Qt::RightButton << origin << QPointF(-1e9, 0) << 0 << 0 << -widest << 0.f;
        QTest::newRow("pan across the widest widget")
            << Qt::RightButton << origin << QPointF(0, widest) << 0 << 0 << 0.f << widest;
    }
    void hugeDragOverflowedTheStep()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        OpenGLProbe w;
        Drag(&w, button, from, to);
        QTEST(int(w.m_pendingRotX), "rotX");
        QTEST(int(w.m_pendingRotY), "rotY");
        QTEST(w.m_pendingPanX, "panX");
        QTEST(w.m_pendingPanY, "panY");
    }

    // Every ordinary drag turns by the step the slots give for 16 sixteenths a pixel, through the edges of
    // whole turns (360 pixels are 5760, -360 are 0), and pans by its pixels.
    void ordinaryDragsKeepTheirSteps()
    {
        OpenGLProbe w, reference;
        const QPointF from(500, 500);
        for (int d = -1100; d <= 1100; ++d) {
            Drag(&w, Qt::LeftButton, from, from + QPointF(d, -d));
            reference.setYRotation(16 * d);
            reference.setXRotation(-16 * d);
            QCOMPARE(w.m_pendingRotY, reference.m_pendingRotY);
            QCOMPARE(w.m_pendingRotX, reference.m_pendingRotX);
            Drag(&w, Qt::RightButton, from, from + QPointF(d, -d));
            QCOMPARE(w.m_pendingPanX, float(d));
            QCOMPARE(w.m_pendingPanY, float(-d));
        }
    }

    void wheelNotchesZoomByATenth()
    {
        OpenGLProbe w;
        Wheel(&w, 120);
        QCOMPARE(w.m_zoomFactor, 1.1f);
        QCOMPARE(w.m_projection, ExpectedProjection(0.5f * 1.1f));
        Wheel(&w, -120);
        QCOMPARE(w.m_zoomFactor, 1.1f * 0.9f); // 0.99, not back to 1
        QVERIFY(qAbs(w.m_zoomFactor - 0.99f) < 1e-6f);
        // A larger factor widens the view: the mark is drawn smaller.
        QVERIFY(w.m_projection(0, 0) > ExpectedProjection(0.5f)(0, 0));
        Wheel(&w, 60); // half a notch
        QCOMPARE(w.m_zoomFactor, 1.1f * 0.9f * 1.05f);
    }

    void resizeKeepsTheZoom()
    {
        OpenGLProbe w;
        Wheel(&w, 240);
        const float zoom = w.m_zoomFactor;
        w.resizeGL(300, 100);
        QCOMPARE(w.m_zoomFactor, zoom);
        QCOMPARE(w.m_projection, ExpectedProjection(0.5f * zoom));
        QCOMPARE(ExpectedProjection(0.5f).map(QVector3D(0, 0, -2.5f)).z(), 1.0f); // far plane at 2.5
    }

    // No limit on the zoom: many notches back go towards zero without a floor.
    void wheelHasNoLimit()
    {
        OpenGLProbe w;
        for (int i = 0; i < 50; ++i)
            Wheel(&w, -120);
        QVERIFY(w.m_zoomFactor < 0.01f && w.m_zoomFactor > 0);
        Wheel(&w, -1200); // a full ten notches at once: factor 0
        QCOMPARE(w.m_zoomFactor, 0.0f);
    }
};

QTEST_MAIN(TestOpenGL)
#include "tst_opengl.moc"
