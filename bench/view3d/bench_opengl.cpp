// SPDX-License-Identifier: BSD-3-Clause
// The time of one frame of the 3D view beside one of an empty QOpenGLWidget of the same size and surface
// format (16 samples, debug context). Run under Xvfb with the xcb platform (set when the environment names no
// platform): xvfb-run -a -s "-screen 0 1280x1024x24" bench_opengl
//
// Each iteration asks the shown widget for a frame (update), runs the event loop until its paintGL has run and
// the window has been composed, and waits for the GL work to finish, so that the time is the frame's and not
// only the time to queue it.
#include "QtBenchMain.h"

#include "TrelvoWidget_OpenGL.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kSide = 400;

// Counts the frames it draws, so that an iteration waits for its own frame.
template <typename Base>
class Counted : public Base
{
public:
    int frames = 0;

protected:
    void paintGL() override
    {
        Base::paintGL();
        ++frames;
    }
};

// The peer draws nothing; it asks for the format the view asks for.
class EmptyView : public QOpenGLWidget
{
public:
    EmptyView()
    {
        QSurfaceFormat f = format();
        f.setSamples(16);
        f.setOption(QSurfaceFormat::DebugContext);
        setFormat(f);
    }
};

template <typename View>
void Frame(benchmark::State &state)
{
    Counted<View> w;
    w.resize(kSide, kSide);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(w.frames > 0, 5000);
    if (w.frames == 0) {
        state.SkipWithError("no frame was drawn");
        return;
    }
    // The samples the widget's framebuffer really has: the driver may grant fewer than the 16 asked for.
    w.makeCurrent();
    GLint samples = 0;
    w.context()->functions()->glGetIntegerv(GL_SAMPLES, &samples);
    w.doneCurrent();
    for (auto _ : state) {
        const int before = w.frames;
        w.update();
        while (w.frames == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        w.makeCurrent();
        w.context()->functions()->glFinish();
        w.doneCurrent();
    }
    state.counters["samples"] = samples;
}

void BM_EmptyQOpenGLWidgetFrame(benchmark::State &state)
{
    Frame<EmptyView>(state);
}

void BM_TrelvoViewFrame(benchmark::State &state)
{
    Frame<CTrelvoWidget_OpenGL>(state);
}

} // namespace

// llvmpipe draws on threads of its own: wall time is the frame's time.
BENCHMARK(BM_EmptyQOpenGLWidgetFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrelvoViewFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return RunQtBenchmarks(argc, argv, "xcb");
}
