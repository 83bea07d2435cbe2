// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace korvel {

// Runs the benchmarks named on the command line inside an application, offscreen
// unless QT_QPA_PLATFORM says otherwise. `release` frees what the benchmarks
// keep between runs while the application still exists, as widgets must be.
int RunQtBenchmarks(int argc, char** argv, void (*release)());

} // namespace korvel
