// SPDX-License-Identifier: BSD-3-Clause
// A fit designation is tried on every keystroke before the text is evaluated as an expression, so it
// should cost well under one evaluation of a short expression: compare with 8-2*3+1.
#include <string>

#include <benchmark/benchmark.h>

#include "CalcEval.h"
#include "CalcState.h"
#include "IsoFits.h"

namespace {

void BM_FitDesignation(benchmark::State &state, const char *designation)
{
    for (auto _ : state) {
        std::string text = designation;
        benchmark::DoNotOptimize(CalcEvaluateFit(text));
        benchmark::DoNotOptimize(Calc().x);
    }
}

// The same text the spin box would evaluate when no fit matches.
void BM_FitBaselineExpression(benchmark::State &state)
{
    for (auto _ : state) {
        std::string text = "8-2*3+1";
        double value = 0;
        benchmark::DoNotOptimize(CalcEvaluate(text, value));
        benchmark::DoNotOptimize(value);
    }
}

// Most typed texts are not fits: the refusal must be cheap too.
void BM_FitRefusesExpression(benchmark::State &state)
{
    for (auto _ : state) {
        std::string text = "8-2*3+1";
        benchmark::DoNotOptimize(CalcEvaluateFit(text));
    }
}

} // namespace

BENCHMARK(BM_FitBaselineExpression);
BENCHMARK(BM_FitRefusesExpression);
BENCHMARK_CAPTURE(BM_FitDesignation, hole_H7, "25H7");
BENCHMARK_CAPTURE(BM_FitDesignation, shaft_g6_max, "40g6+");
BENCHMARK_CAPTURE(BM_FitDesignation, hole_js_comma, "12,5js6");
BENCHMARK_CAPTURE(BM_FitDesignation, hole_M6_delta, "300M6-");
BENCHMARK_CAPTURE(BM_FitDesignation, shaft_u_last_rows, "2800u9");
BENCHMARK_CAPTURE(BM_FitDesignation, explicit_tolerance, "25IT(-0.1;0.2)");
