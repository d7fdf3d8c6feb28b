// SPDX-License-Identifier: BSD-3-Clause
// The main() of the Qt benchmark programs: a QApplication on the given platform unless the environment names
// one, then Google Benchmark as usual.
#pragma once

#include <QApplication>
#include <QtGlobal>

#include <benchmark/benchmark.h>

inline int RunQtBenchmarks(int argc, char **argv, const char *defaultPlatform)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", defaultPlatform);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
