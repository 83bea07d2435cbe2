// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_benchmark_main.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace korvel {

// The platform is settled before QApplication is built, since its constructor reads the variable.
// QApplication and Initialize each take their own flags out of argv, so leftovers end the run with
// 1.
int RunQtBenchmarks(int argc, char** argv, void (*release)()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    release();
    return 0;
}

} // namespace korvel
