// SPDX-License-Identifier: BSD-3-Clause
// The view moved between shown top-level windows, resized down to nothing, hidden, shown, grabbed and painted
// (xcb under Xvfb, Mesa). Each move replaces the context; Qt 6.4 crashed composing a window that the view had
// entered with a frame of the old context not composed, at width or height 0. Afterwards it draws as a new view.
#include "OpenGLProbe.h"
#include "RenderTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <array>
#include <functional>
#include <iterator>
#include <memory>
#include <random>

namespace {

constexpr int kSize = 40; // while moving; the picture is checked at the size the render tests use
constexpr int kPictureSize = 120;

// Shown top-level windows and a view in the first, with the two-colour background.
struct Windows
{
    std::array<std::unique_ptr<QWidget>, 3> windows;
    OpenGLProbe *view = nullptr;

    Windows()
    {
        for (auto &w : windows) {
            w = std::make_unique<QWidget>();
            w->resize(kSize, kSize);
            w->show();
        }
        view = new OpenGLProbe(windows[0].get());
        view->m_backgroundTopColor = kRed;
        view->m_backgroundBottomColor = kBlue;
        view->resize(kSize, kSize);
        view->show();
    }

    bool Exposed() const
    {
        for (const auto &w : windows) {
            if (!QTest::qWaitForWindowExposed(w.get()))
                return false;
        }
        return true;
    }

    // Back in the first window, made large enough to check, painted, and read both ways a host can read it.
    void CheckPictures()
    {
        windows[0]->resize(kPictureSize, kPictureSize);
        view->setParent(windows[0].get());
        view->resize(kPictureSize, kPictureSize);
        view->show();
        QTest::qWait(20);
        CheckTwoColourPicture(view->grabFramebuffer());
        CheckTwoColourPicture(view->grab().toImage());
    }
};

using Moves = std::function<void(QOpenGLWidget *view, QWidget *other)>;

} // namespace

Q_DECLARE_METATYPE(Moves)

class TestOpenGLReparent : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartRenderTests(); }
    void cleanup() { TrelvoTest::CheckNothingLeftBehind(); }

    // Each row leaves the old context with its frame not yet composed, then shows the view, moved, at an
    // empty size; the window is composed before the view is made larger again.
    void viewShownEmptyInAnotherWindowCrashedQt_data()
    {
        QTest::addColumn<Moves>("moves");
        QTest::newRow("painted while hidden") << Moves([](QOpenGLWidget *view, QWidget *other) {
            view->hide();
            view->grabFramebuffer();
            view->resize(0, 0);
            view->setParent(other);
            view->show();
        });
        QTest::newRow("grabbed, then moved at once") << Moves([](QOpenGLWidget *view, QWidget *other) {
            view->grabFramebuffer();
            view->setParent(other);
            view->resize(0, 5);
            view->show();
        });
        QTest::newRow("resized, then moved at once") << Moves([](QOpenGLWidget *view, QWidget *other) {
            view->resize(kSize - 10, kSize - 10);
            view->setParent(other);
            view->resize(5, 0);
            view->show();
        });
    }
    void viewShownEmptyInAnotherWindowCrashedQt()
    {
        QFETCH(Moves, moves);
        Windows rig;
        QVERIFY(rig.Exposed());
        QTest::qWait(20);
        moves(rig.view, rig.windows[1].get());
        rig.windows[1]->update();
        QTest::qWait(20);
        rig.CheckPictures();
    }

    void randomMovesResizesAndGrabsCrashedQt_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (const unsigned seed : {4u, 7u, 9u, 12u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void randomMovesResizesAndGrabsCrashedQt()
    {
        QFETCH(unsigned, seed);
        constexpr int kRounds = 500;
        Windows rig;
        QVERIFY(rig.Exposed());
        std::mt19937 random(seed);
        const auto pick = [&random](int n) {
            return static_cast<int>(random() % unsigned(n));
        };
        const auto window = [&rig, &pick] {
            return rig.windows[size_t(pick(int(rig.windows.size())))].get();
        };
        OpenGLProbe *view = rig.view;
        const std::function<void()> steps[] = {
            [&] {
                view->setParent(window()); // which leaves it hidden
            },
            [&] {
                view->setParent(window());
                view->show();
            },
            [&] {
                const int sizes[] = {0, 1, 2, 5, kSize};
                view->resize(sizes[pick(5)], sizes[pick(5)]);
            },
            [&] {
                view->hide();
            },
            [&] {
                view->show();
            },
            [&] {
                view->grabFramebuffer();
            },
            [&] {
                view->grab();
            },
            [&] {
                view->window()->update(); // the window composes the view again
            },
        };
        // One to three steps between two turns of the event loop, so that some frames are never composed.
        for (int round = 0; round < kRounds; ++round) {
            for (int n = 1 + pick(3); n > 0; --n)
                steps[pick(int(std::size(steps)))]();
            QCoreApplication::processEvents();
        }
        rig.CheckPictures();
    }
};

QTEST_MAIN(TestOpenGLReparent)
#include "tst_opengl_reparent.moc"
