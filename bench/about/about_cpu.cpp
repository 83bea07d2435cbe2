// SPDX-License-Identifier: GPL-3.0-or-later
// What the About box's animation costs the processor: the box is opened over
// a window as the Help menu opens it, left to animate for five seconds and
// then asked to close. Prints the share of one core used meanwhile and fails
// when it reaches the goal of 5 %. Needs a display; bench/about/measure.sh
// runs it under Xvfb.
#include "about_box.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

constexpr int measuredMilliseconds = 5000;
constexpr double goalPercent = 5.0;

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget owner;
    owner.resize(640, 480);
    owner.show();

    double processorStart = 0;
    double wallStart = 0;
    double processor = 0;
    double wall = 0;
    // Both fire inside the box's modal loop: the first as it starts, the
    // second while the animation lets events run.
    QTimer::singleShot(0, [&] {
        processorStart = ProcessorSeconds();
        wallStart = WallSeconds();
        QTimer::singleShot(measuredMilliseconds, [&] {
            processor = ProcessorSeconds() - processorStart;
            wall = WallSeconds() - wallStart;
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->close();
            }
        });
    });
    korvel::AboutBox::Open(&owner);

    const double percent = wall > 0 ? 100.0 * processor / wall : 0.0;
    std::printf("About box: %.2f %% of one core (%.3f s of processor in %.2f s), goal < %.0f %%\n",
                percent, processor, wall, goalPercent);
    return wall > 0 && percent < goalPercent ? 0 : 1;
}
