// SPDX-License-Identifier: BSD-3-Clause
// The view drawn in real contexts (xcb under Xvfb, Mesa): the picture read back from the framebuffer in a
// compatibility and a core-profile context, the pan and rotation applied by a paint, and a move into another
// top-level window, which replaces the context.
#include "OpenGLProbe.h"
#include "RenderTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kSize = 120;

// A window holding the view, shown and exposed, as a form holds it.
struct ViewWindow
{
    QWidget window;
    OpenGLProbe *view = new OpenGLProbe(&window);

    explicit ViewWindow(bool core = false, int top = 0, int bottom = 0)
    {
        UseCoreProfile(view, core);
        view->m_backgroundTopColor = top;
        view->m_backgroundBottomColor = bottom;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        window.resize(kSize, kSize);
    }

    bool Show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

} // namespace

class TestOpenGLRender : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartRenderTests(); }
    void cleanup() { TrelvoTest::CheckNothingLeftBehind(); }

    // The default colours are black: the background quad covers the cyan clear colour everywhere.
    void newViewIsBlackAndCoversTheClearColour_data() { AddFormatRows(); }
    void newViewIsBlackAndCoversTheClearColour()
    {
        QFETCH(bool, core);
        ViewWindow v(core);
        QVERIFY(v.Show());
        const QImage image = v.view->grabFramebuffer();
        QVERIFY(!image.isNull());
        QCOMPARE(v.view->context()->format().profile() == QSurfaceFormat::CoreProfile, core);
        QCOMPARE(v.view->m_coreProfile, core);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!Near(image.pixel(x, y), 0, 0, 0, 2))
                    QFAIL(
                        qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(Describe(image.pixel(x, y)))));
            }
        }
    }

    void backgroundRunsFromTopColourToBottomColourUnderABlackMark_data() { AddFormatRows(); }
    void backgroundRunsFromTopColourToBottomColourUnderABlackMark()
    {
        QFETCH(bool, core);
        ViewWindow v(core, kRed, kBlue);
        QVERIFY(v.Show());
        CheckTwoColourPicture(v.view->grabFramebuffer());
        // The picture stretches with the widget: the projection is square whatever the shape.
        v.window.resize(2 * kSize, kSize);
        QTRY_COMPARE(v.view->width(), 2 * kSize);
        CheckTwoColourPicture(v.view->grabFramebuffer());
    }

    // The view is moved into another top-level window: Qt gives it a new context, in which it builds its
    // program and buffers again, releasing the old ones with the old context.
    void viewStillDrawsAfterMovingToAnotherWindow()
    {
        ViewWindow v(false, kRed, kBlue);
        QVERIFY(v.Show());
        CheckTwoColourPicture(v.view->grabFramebuffer());
        QCOMPARE(v.view->initializations, 1);
        QPointer<QOpenGLContext> first = v.view->context();

        QWidget other;
        other.resize(kSize, kSize);
        v.view->setParent(&other);
        v.view->resize(kSize, kSize);
        v.view->show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        const QImage image = v.view->grabFramebuffer();
        QVERIFY(v.view->initializations >= 2);
        QVERIFY(first.isNull() || first != v.view->context());
        CheckTwoColourPicture(image);
        // Only the program of the live context is left: the old one went with its context.
        QCOMPARE(v.view->findChildren<QOpenGLShaderProgram *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

        // And back again.
        v.view->setParent(&v.window);
        v.window.layout()->addWidget(v.view);
        v.view->show();
        QTRY_VERIFY(v.view->isVisible());
        CheckTwoColourPicture(v.view->grabFramebuffer());
        QCOMPARE(v.view->findChildren<QOpenGLShaderProgram *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    }

    // A paint applies the pending steps and clears them; the same step given again is new again.
    void paintAppliesAndClearsThePendingSteps()
    {
        ViewWindow v;
        QVERIFY(v.Show());
        v.view->grabFramebuffer();
        QSignalSpy spy(v.view, &CTrelvoWidget_OpenGL::xRotationChanged);
        v.view->setXRotation(1440); // a quarter turn about the screen's horizontal axis
        v.view->setXRotation(1440);
        QCOMPARE(spy.count(), 1);
        v.view->grabFramebuffer();
        QCOMPARE(v.view->m_pendingRotX, 0);
        QMatrix4x4 quarter;
        quarter.rotate(90, 1, 0, 0);
        QVERIFY(qFuzzyCompare(v.view->m_model, quarter));
        v.view->setXRotation(1440);
        QCOMPARE(spy.count(), 2);
    }

    // A right drag of 10 pixels to the right at zoom 1 moves the mark 0.05 to the right on screen; the
    // picture shows it moved by 0.05 of the 1.0-wide view.
    void rightDragMovesTheMarkWithThePointer()
    {
        ViewWindow v(false, kRed, kBlue);
        QVERIFY(v.Show());
        const QImage before = v.view->grabFramebuffer();
        QTest::mousePress(v.view, Qt::RightButton, Qt::NoModifier, QPoint(60, 60));
        QTest::mouseMove(v.view, QPoint(70, 60));
        QTest::mouseRelease(v.view, Qt::RightButton, Qt::NoModifier, QPoint(70, 60));
        const QImage after = v.view->grabFramebuffer();
        QCOMPARE(v.view->m_pendingPanX, 0.0f);
        const QVector4D moved = v.view->m_model.column(3);
        QVERIFY(qAbs(moved.x() - 0.05f) < 1e-6f && qAbs(moved.y()) < 1e-6f && qAbs(moved.z()) < 1e-6f);
        // The ring's outer left edge (radius 0.3) moves right by 0.05 of the width.
        const int w = after.width(), h = after.height();
        const int edgeBefore = int(w * 0.2) - 2, edgeAfter = int(w * 0.25) - 2;
        QVERIFY2(Near(before.pixel(edgeBefore + 4, h / 2), 0, 0, 0, 8),
                 qPrintable(Describe(before.pixel(edgeBefore + 4, h / 2))));
        QVERIFY2(!Near(after.pixel(edgeBefore + 4, h / 2), 0, 0, 0, 30),
                 qPrintable(Describe(after.pixel(edgeBefore + 4, h / 2))));
        QVERIFY2(Near(after.pixel(edgeAfter + 4, h / 2), 0, 0, 0, 8),
                 qPrintable(Describe(after.pixel(edgeAfter + 4, h / 2))));
    }

    // One notch back shrinks the view's content: the wheel zooms the picture.
    void wheelNotchZoomsThePicture()
    {
        ViewWindow v(false, kRed, kBlue);
        QVERIFY(v.Show());
        const int w = v.view->width(), h = v.view->height();
        // At radius 0.29 (just inside the ring's outer edge) the mark is black before zooming out.
        const QPoint nearEdge(w / 2 - int(0.29 * w), h / 2);
        QVERIFY(Near(v.view->grabFramebuffer().pixel(nearEdge), 0, 0, 0, 8));
        for (int i = 0; i < 3; ++i) {
            QWheelEvent event(QPointF(60, 60),
                              v.view->mapToGlobal(QPointF(60, 60)),
                              QPoint(),
                              QPoint(0, 120),
                              Qt::NoButton,
                              Qt::NoModifier,
                              Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(v.view, &event);
        }
        const QImage zoomed = v.view->grabFramebuffer();
        QVERIFY2(!Near(zoomed.pixel(nearEdge), 0, 0, 0, 30), qPrintable(Describe(zoomed.pixel(nearEdge))));
    }
};

QTEST_MAIN(TestOpenGLRender)
#include "tst_opengl_render.moc"
