// SPDX-License-Identifier: BSD-3-Clause
// CalcEvaluate side by side with fparser and muparser on the same texts. Every call parses a new
// text, as a keystroke in the spin box does: the peers keep their parser object but are handed the
// expression again (muparser's SetExpr drops its bytecode, fparser's Parse rebuilds it).
#include "CalcEval.h"

#include <benchmark/benchmark.h>
#include <fparser.hh>
#include <muParser.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

struct BenchText
{
    const char *id; // benchmark name part: calc/<engine>/<id>
    const char *ours; // upper-case names, SQT for the square root
    const char *peer; // fparser and muparser syntax; nullptr for forms only ours has
};

// Benchmarks are named calc/<engine>/<id>; bench_main.cpp compares the ids that have peers.
const BenchText kBenchTexts[] = {
    {"priority", "8-2*3+1", "8-2*3+1"},
    {"functions", "SIN(30)+SQT(3)", "sin(30)+sqrt(3)"},
    {"sexagesimal_sum", "30+15/60+36/3600", "30+15/60+36/3600"},
    {"parentheses", "2*(3+4)*(5-1)/7", "2*(3+4)*(5-1)/7"},
    {"decimals", "1.5+2.25*4-0.125/0.5", "1.5+2.25*4-0.125/0.5"},
    {"power_abs", "SQT(2)^2+ABS(-3.5)", "sqrt(2)^2+abs(-3.5)"},
    {"trig_exp", "COS(0.5)*SIN(0.5)+EXP(1)/3", "cos(0.5)*sin(0.5)+exp(1)/3"},
    {"sign_power", "-(3-5)*(2+1)+2^10", "-(3-5)*(2+1)+2^10"},
    {"nested_long", "((((1+2)*3-4)/5+6)*7-8)/9+10*11-12/13+14*15", "((((1+2)*3-4)/5+6)*7-8)/9+10*11-12/13+14*15"},
    {"fractions", "1/3+1/7+1/11+1/13+1/17+1/19+1/23", "1/3+1/7+1/11+1/13+1/17+1/19+1/23"},
    {"own_dms",
     "30\xC2\xB0"
     "15'36\"",
     nullptr},
    {"own_iif", "2*IIF(1>2?5?7)+1", nullptr},
    {"own_memory", "M1=5", nullptr},
};

[[noreturn]] void Refused(const char *engine, const char *text)
{
    std::cerr << engine << " refused " << text << '\n';
    std::exit(1);
}

void Ours(benchmark::State &state, const BenchText &t)
{
    const std::string source = t.ours;
    std::string text;
    double value = 0;
    if (text = source; CalcEvaluate(text, value) != 0)
        Refused("CalcEvaluate", t.ours);
    for (auto _ : state) {
        text = source; // IIF rewrites the text: every call gets it afresh
        benchmark::DoNotOptimize(CalcEvaluate(text, value));
        benchmark::DoNotOptimize(value);
    }
}

void FParser(benchmark::State &state, const BenchText &t)
{
    FunctionParser parser;
    const std::string text = t.peer;
    if (parser.Parse(text, "") >= 0)
        Refused("fparser", t.peer);
    for (auto _ : state) {
        benchmark::DoNotOptimize(parser.Parse(text, ""));
        benchmark::DoNotOptimize(parser.Eval(nullptr));
    }
}

void MuParser(benchmark::State &state, const BenchText &t)
{
    mu::Parser parser;
    const std::string text = t.peer;
    try {
        parser.SetExpr(text);
        parser.Eval();
    } catch (const mu::Parser::exception_type &) {
        Refused("muparser", t.peer);
    }
    for (auto _ : state) {
        parser.SetExpr(text);
        benchmark::DoNotOptimize(parser.Eval());
    }
}

const bool kRegistered = [] {
    for (const BenchText &t : kBenchTexts) {
        const std::string id = t.id;
        benchmark::RegisterBenchmark(("calc/ours/" + id).c_str(), Ours, t);
        if (!t.peer)
            continue;
        benchmark::RegisterBenchmark(("calc/fparser/" + id).c_str(), FParser, t);
        benchmark::RegisterBenchmark(("calc/muparser/" + id).c_str(), MuParser, t);
    }
    return true;
}();

} // namespace
