// SPDX-License-Identifier: BSD-3-Clause
// The view in a shown window beside a button (xcb under Xvfb, Mesa): Tab and a click give it the focus, the
// focus frame is drawn in the palette's highlight colour over an otherwise unchanged picture and goes again,
// the view's keys win over the window's shortcuts, and Home brings back the first picture.
#include "OpenGLProbe.h"
#include "RenderTestSupport.h"

#include <QAccessible>
#include <QOpenGLContext>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

constexpr int kSize = 120;
constexpr int kFrame = 2; // pixels of the focus frame
const QColor kHighlight(0, 200, 0); // apart from the red, blue and black of the picture

// A button above the view, first in the tab order, and the two-colour picture in the view.
struct FocusWindow
{
    QWidget window;
    QPushButton *button = new QPushButton(QStringLiteral("Other"), &window);
    OpenGLProbe *view = new OpenGLProbe(&window);

    explicit FocusWindow(bool core = false)
    {
        UseCoreProfile(view, core);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Highlight, kHighlight);
        window.setPalette(palette);
        view->m_backgroundTopColor = kRed;
        view->m_backgroundBottomColor = kBlue;
        view->setFixedSize(kSize, kSize);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(view);
    }

    bool ShowActive()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window) && QTest::qWaitForWindowExposed(&window);
    }

    // As the user types it: through the window system, with the shortcut map and the focus widget.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }
};

// Pixels of a and b inside area that differ by more than tolerance in any channel.
int DifferingPixels(const QImage &a, const QImage &b, const QRect &area, int tolerance = 2)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = b.pixel(x, y);
            count += Near(a.pixel(x, y), qRed(p), qGreen(p), qBlue(p), tolerance) ? 0 : 1;
        }
    }
    return count;
}

bool OnFrame(const QImage &image, int x, int y)
{
    return x < kFrame || y < kFrame || x >= image.width() - kFrame || y >= image.height() - kFrame;
}

} // namespace

class TestOpenGLFocus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartRenderTests(); }
    void cleanup() { TrelvoTest::CheckNothingLeftBehind(); }

    // The frame covers the outer two pixels and nothing else; frames drawn after it, with the focus and
    // without, are what they would have been without it: the frame leaves no GL state behind.
    void focusFrameShowsWhileTheViewHasTheFocus_data() { AddFormatRows(); }
    void focusFrameShowsWhileTheViewHasTheFocus()
    {
        QFETCH(bool, core);
        FocusWindow f(core);
        QVERIFY(f.ShowActive());
        QVERIFY(f.button->hasFocus());
        const QImage without = f.view->grabFramebuffer();
        CheckTwoColourPicture(without);
        QCOMPARE(f.view->context()->format().profile() == QSurfaceFormat::CoreProfile, core);

        f.Key(Qt::Key_Tab);
        QTRY_VERIFY(f.view->hasFocus());
        const QImage with = f.view->grabFramebuffer();
        QCOMPARE(with.size(), without.size());
        const int w = with.width(), h = with.height();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const QRgb p = with.pixel(x, y);
                const QRgb expected = OnFrame(with, x, y) ? kHighlight.rgb() : without.pixel(x, y);
                if (!Near(p, qRed(expected), qGreen(expected), qBlue(expected), 2))
                    QFAIL(qPrintable(QStringLiteral("at %1,%2: %3, expected %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(Describe(p), Describe(expected))));
            }
        }
        QCOMPARE(DifferingPixels(f.view->grabFramebuffer(), with, with.rect()), 0);

        f.Key(Qt::Key_Backtab);
        QTRY_VERIFY(f.button->hasFocus());
        QCOMPARE(DifferingPixels(f.view->grabFramebuffer(), without, without.rect()), 0);
    }

    // Nothing but the focus changes, yet the view paints anew each time, so the frame comes and goes.
    void focusInAndOutRepaint()
    {
        FocusWindow f;
        QVERIFY(f.ShowActive());
        QTRY_VERIFY(f.view->paints > 0);
        QTest::qWait(50); // let the first frames settle
        int before = f.view->paints;
        QTest::mouseClick(f.view, Qt::LeftButton, Qt::NoModifier, QPoint(kSize / 2, kSize / 2));
        QVERIFY(f.view->hasFocus());
        QTRY_VERIFY(f.view->paints > before);
        before = f.view->paints;
        QTest::mouseClick(f.button, Qt::LeftButton);
        QVERIFY(f.button->hasFocus());
        QTRY_VERIFY(f.view->paints > before);
    }

    void tabAndClickGiveTheFocus()
    {
        FocusWindow f;
        QVERIFY(f.ShowActive());
        QVERIFY(f.button->hasFocus());
        f.Key(Qt::Key_Tab);
        QTRY_VERIFY(f.view->hasFocus());
        // Tab is not one of the view's keys: it goes on to the button.
        f.Key(Qt::Key_Tab);
        QTRY_VERIFY(f.button->hasFocus());
        f.Key(Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_VERIFY(f.view->hasFocus());
        f.button->setFocus();

        // A click focuses without turning: a press alone moves nothing.
        QSignalSpy xSpy(f.view, &CTrelvoWidget_OpenGL::xRotationChanged);
        QSignalSpy ySpy(f.view, &CTrelvoWidget_OpenGL::yRotationChanged);
        QTest::mouseClick(f.view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(f.view->hasFocus());
        QCOMPARE(xSpy.count() + ySpy.count(), 0);
        QVERIFY(QAccessible::queryAccessibleInterface(f.view)->state().focused);
    }

    // With the focus in the view, its keys are its own even where the window has a shortcut on them; other
    // shortcuts work as before, and elsewhere in the window the same keys reach the shortcuts.
    void viewKeysWinOverTheWindowsShortcuts()
    {
        FocusWindow f;
        QVERIFY(f.ShowActive());
        auto *home = new QShortcut(QKeySequence(Qt::Key_Home), &f.window);
        auto *plus = new QShortcut(QKeySequence(Qt::Key_Plus), &f.window);
        auto *refresh = new QShortcut(QKeySequence(Qt::Key_F5), &f.window);
        QSignalSpy homeSpy(home, &QShortcut::activated);
        QSignalSpy plusSpy(plus, &QShortcut::activated);
        QSignalSpy refreshSpy(refresh, &QShortcut::activated);

        f.view->setFocus();
        QVERIFY(f.view->hasFocus());
        f.Key(Qt::Key_Plus);
        QCOMPARE(f.view->m_zoomFactor, 1.1f);
        f.Key(Qt::Key_Home);
        QCOMPARE(f.view->m_zoomFactor, 1.0f);
        f.Key(Qt::Key_F5);
        QCOMPARE(homeSpy.count(), 0);
        QCOMPARE(plusSpy.count(), 0);
        QCOMPARE(refreshSpy.count(), 1);

        f.button->setFocus();
        f.Key(Qt::Key_Home);
        f.Key(Qt::Key_Plus);
        QCOMPARE(homeSpy.count(), 1);
        QCOMPARE(plusSpy.count(), 1);
        QCOMPARE(f.view->m_zoomFactor, 1.0f);
    }

    // Turned, moved and zoomed by keys, each step drawn; Home gives back the first picture and camera.
    void homeGivesBackTheStartPicture_data() { AddFormatRows(); }
    void homeGivesBackTheStartPicture()
    {
        QFETCH(bool, core);
        FocusWindow f(core);
        QVERIFY(f.ShowActive());
        f.Key(Qt::Key_Tab);
        QTRY_VERIFY(f.view->hasFocus());
        const QImage start = f.view->grabFramebuffer();
        CheckTwoColourPicture(start.copy(start.rect().adjusted(kFrame, kFrame, -kFrame, -kFrame)));

        const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_Right, Qt::NoModifier},
            {Qt::Key_Up, Qt::NoModifier},
            {Qt::Key_Down, Qt::ShiftModifier},
            {Qt::Key_Left, Qt::ControlModifier},
            {Qt::Key_Down, Qt::ControlModifier},
            {Qt::Key_Plus, Qt::NoModifier},
            {Qt::Key_Minus, Qt::NoModifier},
            {Qt::Key_Minus, Qt::NoModifier},
        };
        for (const auto &[key, modifiers] : keys) {
            f.Key(key, modifiers);
            f.view->grabFramebuffer(); // draws the step
        }
        QVERIFY(f.view->m_model != QMatrix4x4());
        const QImage moved = f.view->grabFramebuffer();
        QVERIFY(DifferingPixels(moved, start, start.rect()) > 100);

        f.Key(Qt::Key_Home);
        const QImage restored = f.view->grabFramebuffer();
        QCOMPARE(DifferingPixels(restored, start, start.rect()), 0);
        QCOMPARE(f.view->m_model, QMatrix4x4());
        QCOMPARE(f.view->m_zoomFactor, 1.0f);
    }
};

QTEST_MAIN(TestOpenGLFocus)
#include "tst_opengl_focus.moc"
