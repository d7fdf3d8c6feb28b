// SPDX-License-Identifier: BSD-3-Clause
// One keystroke in the expression spin box beside one in a plain QDoubleSpinBox with keyboard tracking.
// Run under QT_QPA_PLATFORM=offscreen (set when the environment names no platform).
//
// Each iteration types a whole text key by key into a shown spin box; the keystroke counter is the time
// of one key. "12345.678": every prefix is a number that becomes the value in both spin boxes, the same
// work. "12.5*SIN(30)+SQR(3)-2^3/(4+1)": only ours takes it; the plain spin box refuses the letters.
#include "QtBenchMain.h"

#include "TrelvoWidget_InterpSpinBox.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const char *const kNumber = "12345.678";
const char *const kExpression = "12.5*SIN(30)+SQR(3)-2^3/(4+1)";

Qt::Key KeyOf(char c)
{
    if (c >= '0' && c <= '9')
        return Qt::Key(Qt::Key_0 + (c - '0'));
    if (c >= 'A' && c <= 'Z')
        return Qt::Key(Qt::Key_A + (c - 'A'));
    return Qt::Key(c); // Qt's keys for ASCII punctuation are their codes
}

void Press(QWidget *widget, char c)
{
    const QString text(QLatin1Char{c});
    const Qt::KeyboardModifiers modifiers = (c >= 'A' && c <= 'Z') ? Qt::ShiftModifier : Qt::NoModifier;
    QKeyEvent press(QEvent::KeyPress, KeyOf(c), modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, KeyOf(c), modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

template <typename SpinBox>
std::unique_ptr<SpinBox> ShownSpinBox()
{
    auto spin = std::make_unique<SpinBox>();
    spin->setDecimals(3);
    spin->setRange(-1e6, 1e6);
    spin->setKeyboardTracking(true);
    spin->show();
    spin->activateWindow();
    spin->setFocus();
    QCoreApplication::processEvents();
    return spin;
}

template <typename SpinBox>
void TypeText(benchmark::State &state, const char *text)
{
    auto spin = ShownSpinBox<SpinBox>();
    const std::string keys(text);
    for (auto _ : state) {
        for (char c : keys)
            Press(spin.get(), c);
        state.PauseTiming();
        spin->template findChild<QLineEdit *>()->clear();
        QCoreApplication::processEvents(); // paints what the keys asked for, outside the timing
        state.ResumeTiming();
    }
    state.counters["keystroke"] =
        benchmark::Counter(double(keys.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Keystroke_Plain_Number(benchmark::State &state)
{
    TypeText<QDoubleSpinBox>(state, kNumber);
}
void BM_Keystroke_Ours_Number(benchmark::State &state)
{
    TypeText<CTrelvoWidget_InterpSpinBox>(state, kNumber);
}
void BM_Keystroke_Ours_Expression(benchmark::State &state)
{
    TypeText<CTrelvoWidget_InterpSpinBox>(state, kExpression);
}
BENCHMARK(BM_Keystroke_Plain_Number)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke_Ours_Number)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke_Ours_Expression)->Unit(benchmark::kMicrosecond);

// The ways to make valueChanged carry 1/3 from a spin box with 3 decimals, on a plain QDoubleSpinBox:
// the plain (rounding) setValue, through the fewest decimals that write 1/3 exactly, through 323.
void SetValueThrough(benchmark::State &state, int decimalsForSet)
{
    QDoubleSpinBox spin;
    spin.setDecimals(3);
    spin.setRange(-1e6, 1e6);
    double v = 1.0 / 3;
    for (auto _ : state) {
        v = -v; // a new value each time, so that each set emits
        if (decimalsForSet > 0)
            spin.setDecimals(decimalsForSet);
        spin.setValue(v);
        const bool blocked = spin.blockSignals(true);
        spin.setDecimals(3);
        spin.blockSignals(blocked);
        benchmark::DoNotOptimize(spin.value());
    }
}
void BM_SetValue_Plain(benchmark::State &state)
{
    SetValueThrough(state, 0);
}
void BM_SetValue_FewestDecimals(benchmark::State &state)
{
    SetValueThrough(state, 16);
}
void BM_SetValue_323Decimals(benchmark::State &state)
{
    SetValueThrough(state, 323);
}
BENCHMARK(BM_SetValue_Plain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetValue_FewestDecimals)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetValue_323Decimals)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunQtBenchmarks(argc, argv, "offscreen");
}
