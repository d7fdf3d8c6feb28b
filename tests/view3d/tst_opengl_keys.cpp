// SPDX-License-Identifier: BSD-3-Clause
// The view driven by keys without a context: each key gives the step, signal and zoom its mouse path gives,
// presses add up until a paint, Home restores the start camera, and keys that are not the view's reach its
// parent. Nothing here shows the widget (a shown QOpenGLWidget needs the xcb platform).
#include "OpenGLProbe.h"
#include "TrelvoTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// The parent a key that the view leaves reaches. The modifier keys' own presses, which keyClick sends first,
// are nobody's.
class KeyRecorder : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
            keys.append(key);
    }
};

// A press at from and a move by the given pixels with the button held, as tst_opengl drags.
void Drag(QWidget *w, Qt::MouseButton button, QPoint by)
{
    const QPointF from(100, 100), to = from + QPointF(by);
    QMouseEvent press(QEvent::MouseButtonPress, from, from, button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent move(QEvent::MouseMove, to, to, Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void Wheel(QWidget *w, int delta)
{
    const QPointF at(20, 20);
    QWheelEvent event(at, at, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

} // namespace

class TestOpenGLKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }
    void init() { QLocale::setDefault(QLocale::c()); }
    void cleanup() { TrelvoTest::CheckNothingLeftBehind(); }

    void keyDoesWhatItsMousePathDoes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // The mouse path the key stands for: a drag by these pixels with this button, or a wheel turn.
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<int>("wheel");
        // What the key gives: the signal's value (-1: none), the pan step, the zoom factor.
        QTest::addColumn<int>("xSignal");
        QTest::addColumn<int>("ySignal");
        QTest::addColumn<QPointF>("pan");
        QTest::addColumn<float>("zoom");
        const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
        const Qt::MouseButton left = Qt::LeftButton, right = Qt::RightButton, wheel = Qt::NoButton;
        QTest::newRow("Up: a drag 5 pixels upwards, -80 wrapped")
            << int(Qt::Key_Up) << none << left << QPoint(0, -5) << 0 << 5760 - 80 << -1 << QPointF() << 1.f;
        QTest::newRow("Down") << int(Qt::Key_Down) << none << left << QPoint(0, 5) << 0 << 80 << -1 << QPointF() << 1.f;
        QTest::newRow("Left: about the vertical axis, -80 wrapped")
            << int(Qt::Key_Left) << none << left << QPoint(-5, 0) << 0 << -1 << 5760 - 80 << QPointF() << 1.f;
        QTest::newRow("Right") << int(Qt::Key_Right) << none << left << QPoint(5, 0) << 0 << -1 << 80 << QPointF()
                               << 1.f;
        QTest::newRow("Shift+Up: one degree")
            << int(Qt::Key_Up) << shift << left << QPoint(0, -1) << 0 << 5760 - 16 << -1 << QPointF() << 1.f;
        QTest::newRow("Shift+Right: one degree")
            << int(Qt::Key_Right) << shift << left << QPoint(1, 0) << 0 << -1 << 16 << QPointF() << 1.f;
        QTest::newRow("keypad Down is Down")
            << int(Qt::Key_Down) << keypad << left << QPoint(0, 5) << 0 << 80 << -1 << QPointF() << 1.f;
        QTest::newRow("Ctrl+Left: a right drag 10 pixels left")
            << int(Qt::Key_Left) << ctrl << right << QPoint(-10, 0) << 0 << -1 << -1 << QPointF(-10, 0) << 1.f;
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << ctrl << right << QPoint(10, 0) << 0 << -1 << -1
                                    << QPointF(10, 0) << 1.f;
        QTest::newRow("Ctrl+Up: upwards is negative")
            << int(Qt::Key_Up) << ctrl << right << QPoint(0, -10) << 0 << -1 << -1 << QPointF(0, -10) << 1.f;
        QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << ctrl << right << QPoint(0, 10) << 0 << -1 << -1
                                   << QPointF(0, 10) << 1.f;
        QTest::newRow("+: a notch forward")
            << int(Qt::Key_Plus) << none << wheel << QPoint() << 120 << -1 << -1 << QPointF() << 1.1f;
        QTest::newRow("Shift+= types + on many layouts")
            << int(Qt::Key_Plus) << shift << wheel << QPoint() << 120 << -1 << -1 << QPointF() << 1.1f;
        QTest::newRow("keypad +") << int(Qt::Key_Plus) << keypad << wheel << QPoint() << 120 << -1 << -1 << QPointF()
                                  << 1.1f;
        QTest::newRow("= unshifted +") << int(Qt::Key_Equal) << none << wheel << QPoint() << 120 << -1 << -1
                                       << QPointF() << 1.1f;
        QTest::newRow("-: a notch back") << int(Qt::Key_Minus) << none << wheel << QPoint() << -120 << -1 << -1
                                         << QPointF() << 0.9f;
        QTest::newRow("keypad -") << int(Qt::Key_Minus) << keypad << wheel << QPoint() << -120 << -1 << -1 << QPointF()
                                  << 0.9f;
    }

    // The reference widget takes the mouse path; the keyed one must end in the same step, signal and projection.
    void keyDoesWhatItsMousePathDoes()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, drag);
        QFETCH(int, wheel);
        QFETCH(int, xSignal);
        QFETCH(int, ySignal);
        QFETCH(QPointF, pan);
        QFETCH(float, zoom);
        KeyRecorder parent;
        auto *keyed = new OpenGLProbe(&parent);
        OpenGLProbe reference;
        QSignalSpy xSpy(keyed, &CTrelvoWidget_OpenGL::xRotationChanged);
        QSignalSpy ySpy(keyed, &CTrelvoWidget_OpenGL::yRotationChanged);
        QTest::keyClick(keyed, Qt::Key(key), modifiers);
        if (button != Qt::NoButton)
            Drag(&reference, button, drag);
        else
            Wheel(&reference, wheel);

        QCOMPARE(parent.keys, QList<int>()); // the view's own key goes no further
        QCOMPARE(xSpy.count(), xSignal < 0 ? 0 : 1);
        if (xSignal >= 0)
            QCOMPARE(xSpy.first().first().toInt(), xSignal);
        QCOMPARE(ySpy.count(), ySignal < 0 ? 0 : 1);
        if (ySignal >= 0)
            QCOMPARE(ySpy.first().first().toInt(), ySignal);
        QCOMPARE(keyed->m_pendingPanX, float(pan.x()));
        QCOMPARE(keyed->m_pendingPanY, float(pan.y()));
        QCOMPARE(keyed->m_zoomFactor, zoom);
        QCOMPARE(keyed->m_pendingRotX, reference.m_pendingRotX);
        QCOMPARE(keyed->m_pendingRotY, reference.m_pendingRotY);
        QCOMPARE(keyed->m_pendingPanX, reference.m_pendingPanX);
        QCOMPARE(keyed->m_pendingPanY, reference.m_pendingPanY);
        QCOMPARE(keyed->m_zoomFactor, reference.m_zoomFactor);
        QCOMPARE(keyed->m_projection, reference.m_projection);
    }

    void keysThatAreNotTheViewsReachTheParent_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Alt+Left: the host's back") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Ctrl+Shift+Right") << int(Qt::Key_Right) << (Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl++: the host's zoom") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Shift+Home") << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("End") << int(Qt::Key_End) << Qt::KeyboardModifiers();
        QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers();
    }

    void keysThatAreNotTheViewsReachTheParent()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        KeyRecorder parent;
        auto *view = new OpenGLProbe(&parent);
        view->setXRotation(32);
        QSignalSpy xSpy(view, &CTrelvoWidget_OpenGL::xRotationChanged);
        QSignalSpy ySpy(view, &CTrelvoWidget_OpenGL::yRotationChanged);
        QTest::keyClick(view, Qt::Key(key), modifiers);
        QCOMPARE(parent.keys, QList<int>{key});
        QCOMPARE(xSpy.count() + ySpy.count(), 0);
        QCOMPARE(view->m_pendingRotX, 32);
        QCOMPARE(view->m_pendingRotY, 0);
        QCOMPARE(view->m_pendingPanX, 0.0f);
        QCOMPARE(view->m_pendingPanY, 0.0f);
        QCOMPARE(view->m_zoomFactor, 1.0f);
    }

    // A drag replaces the step not drawn yet; keys add up, or a held key repeating faster than the view
    // paints would lose every press but one.
    void pressesBeforeAPaintAddUp()
    {
        OpenGLProbe w;
        QSignalSpy ySpy(&w, &CTrelvoWidget_OpenGL::yRotationChanged);
        QTest::keyClick(&w, Qt::Key_Right);
        QTest::keyClick(&w, Qt::Key_Right);
        QTest::keyClick(&w, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(w.m_pendingRotY, 176);
        QCOMPARE(ySpy.count(), 3);
        QCOMPARE(ySpy.last().first().toInt(), 176);
        // Back through zero: Left three times from 176 is -64, wrapped into the turn.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&w, Qt::Key_Left);
        QCOMPARE(w.m_pendingRotY, 5760 - 64);
        QTest::keyClick(&w, Qt::Key_Down);
        QTest::keyClick(&w, Qt::Key_Down);
        QCOMPARE(w.m_pendingRotX, 160);
        QTest::keyClick(&w, Qt::Key_Up, Qt::ControlModifier);
        QTest::keyClick(&w, Qt::Key_Up, Qt::ControlModifier);
        QTest::keyClick(&w, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(w.m_pendingPanX, 10.0f);
        QCOMPARE(w.m_pendingPanY, -20.0f);
        QTest::keyClick(&w, Qt::Key_Plus);
        QTest::keyClick(&w, Qt::Key_Plus);
        QCOMPARE(w.m_zoomFactor, 1.1f * 1.1f);
    }

    void homeRestoresTheStartCamera_data()
    {
        QTest::addColumn<int>("wheel");
        QTest::newRow("after zooming in") << 360;
        QTest::newRow("after zooming out") << -240;
        QTest::newRow("after a wheel turn that left the factor at 0") << -1200;
    }

    void homeRestoresTheStartCamera()
    {
        QFETCH(int, wheel);
        OpenGLProbe w;
        const OpenGLProbe fresh;
        // What earlier paints left: a turned and moved mark.
        w.m_model.rotate(30, 1, 1, 0);
        w.m_model.translate(0.1f, -0.2f, 0);
        Wheel(&w, wheel);
        QTest::keyClick(&w, Qt::Key_Up);
        QTest::keyClick(&w, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(&w, Qt::Key_Down, Qt::ControlModifier);
        QVERIFY(w.m_pendingRotX != 0 && w.m_pendingRotY != 0 && w.m_pendingPanY != 0);
        QSignalSpy xSpy(&w, &CTrelvoWidget_OpenGL::xRotationChanged);
        QSignalSpy ySpy(&w, &CTrelvoWidget_OpenGL::yRotationChanged);

        QTest::keyClick(&w, Qt::Key_Home);
        QCOMPARE(w.m_model, fresh.m_model);
        QCOMPARE(w.m_model, QMatrix4x4());
        QCOMPARE(w.m_zoomFactor, 1.0f);
        QCOMPARE(w.m_projection, ExpectedProjection(0.5f));
        QCOMPARE(w.m_pendingRotX, 0);
        QCOMPARE(w.m_pendingRotY, 0);
        QCOMPARE(w.m_pendingPanX, 0.0f);
        QCOMPARE(w.m_pendingPanY, 0.0f);
        // Cleared as a paint clears them, without a signal.
        QCOMPARE(xSpy.count() + ySpy.count(), 0);
        // And the view goes on from there as a new one does.
        QTest::keyClick(&w, Qt::Key_Down);
        QCOMPARE(xSpy.count(), 1);
        QCOMPARE(w.m_pendingRotX, 80);
    }

    // The setters repainted the view after the signal, so a slot that deleted the view (a host closing the
    // form) left them, and the drag's second setter, working on freed memory.
    void slotDeletingTheViewOnATurnLeftItFreed_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("aboutX");
        QTest::newRow("Up") << int(Qt::Key_Up) << true;
        QTest::newRow("Left") << int(Qt::Key_Left) << false;
    }

    void slotDeletingTheViewOnATurnLeftItFreed()
    {
        QFETCH(int, key);
        QFETCH(bool, aboutX);
        auto deleteOnTurn = [](CTrelvoWidget_OpenGL *view, bool x) {
            auto signal = x ? &CTrelvoWidget_OpenGL::xRotationChanged : &CTrelvoWidget_OpenGL::yRotationChanged;
            QObject::connect(view, signal, view, [view] {
                delete view;
            });
        };
        auto parent = std::make_unique<QWidget>();
        QPointer<CTrelvoWidget_OpenGL> view = new OpenGLProbe(parent.get());
        deleteOnTurn(view, aboutX);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QVERIFY(view.isNull());

        // A left drag down and to the right calls both setters; the first signal deletes the view.
        view = new OpenGLProbe(parent.get());
        deleteOnTurn(view, aboutX);
        const QPointF from(10, 10), to(13, 14);
        QMouseEvent down(QEvent::MouseButtonPress, from, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &down);
        QMouseEvent move(QEvent::MouseMove, to, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QVERIFY(view.isNull());
    }
};

QTEST_MAIN(TestOpenGLKeys)
#include "tst_opengl_keys.moc"
