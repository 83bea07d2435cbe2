// SPDX-License-Identifier: GPL-3.0-or-later
// Times a program from its exec to the moment the X server maps its window of
// a given title, then optionally waits, runs a command against the window,
// reads the program's resident set and measures the processor time it uses
// over the following seconds. Then ends the program.
//
// Usage: korvel-bench-startup [--wait SECONDS] [--then COMMAND] [--rss] [--cpu SECONDS]
//                             TITLE PROGRAM [ARGUMENTS...]
// Prints "mapped_ms=<ms>" and "size=<width>x<height>" of the window; with
// --rss, "rss_kb=<VmRSS>" after the wait and the command; with --cpu,
// "cpu_percent=<percent of one core>"; with --then, last, "changed=<0|1>"
// (the window's picture differs from before the command) and
// "opened=<titles>" (windows mapped since the command and still shown,
// separated by "|"). The command runs through the shell with
// KORVEL_BENCH_WINDOW holding the window's id.
#include "x_display.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Nanoseconds the threads of the process have run, from the scheduler's own count.
long long CpuNanoseconds(pid_t pid) {
    const std::string folder = "/proc/" + std::to_string(pid) + "/task";
    long long total = 0;
    DIR* tasks = opendir(folder.c_str());
    if (tasks == nullptr) {
        return -1;
    }
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') {
            continue;
        }
        std::ifstream stat(folder + "/" + task->d_name + "/schedstat");
        long long running = 0;
        if (stat >> running) {
            total += running;
        }
    }
    closedir(tasks);
    return total;
}

// The resident set in kB, as the kernel reports it in the process's status.
long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string field;
    while (status >> field) {
        if (field == "VmRSS:") {
            long kilobytes = -1;
            status >> kilobytes;
            return kilobytes;
        }
    }
    return -1;
}

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace

int main(int argc, char** argv) {
    double waitSeconds = 0;
    double cpuSeconds = 0;
    const char* then = nullptr;
    bool rss = false;
    int next = 1;
    for (; next < argc; ++next) {
        const std::string option = argv[next];
        if (option == "--rss") {
            rss = true;
        } else if ((option == "--wait" || option == "--cpu" || option == "--then") &&
                   next + 1 < argc) {
            const char* value = argv[++next];
            if (option == "--wait") {
                waitSeconds = std::atof(value);
            } else if (option == "--cpu") {
                cpuSeconds = std::atof(value);
            } else {
                then = value;
            }
        } else {
            break;
        }
    }
    if (argc - next < 2) {
        std::fprintf(stderr,
                     "usage: %s [--wait SECONDS] [--then COMMAND] [--rss] [--cpu SECONDS] "
                     "TITLE PROGRAM [ARGUMENTS...]\n",
                     argv[0]);
        return 2;
    }
    const std::string wanted = argv[next];
    char** command = argv + next + 1;

    korvel::XDisplay display;
    if (!display.Connected()) {
        return 1;
    }
    display.WatchMappings();

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        _exit(127);
    }
    const std::optional<korvel::XDisplay::Mapped> mapped = display.AwaitMapped(wanted);
    if (!mapped) {
        std::fprintf(stderr, "the display closed before a window titled %s was mapped\n",
                     wanted.c_str());
        kill(child, SIGKILL);
        return 1;
    }
    const xcb_window_t window = mapped->window;
    const std::optional<korvel::XDisplay::Size> size = display.WindowSize(window);
    std::printf("mapped_ms=%.1f\n",
                std::chrono::duration<double, std::milli>(mapped->at - start).count());
    if (size) {
        std::printf("size=%dx%d\n", size->width, size->height);
    }
    std::fflush(stdout);

    Sleep(waitSeconds);
    std::vector<std::uint8_t> before;
    if (then != nullptr && size) {
        before = display.Picture(window, *size);
        display.NewlyMapped();
        setenv("KORVEL_BENCH_WINDOW", std::to_string(window).c_str(), 1);
        if (std::system(then) != 0) {
            std::fprintf(stderr, "the command failed: %s\n", then);
        }
    }
    if (rss) {
        std::printf("rss_kb=%ld\n", ResidentKilobytes(child));
    }
    if (cpuSeconds > 0) {
        const long long used = CpuNanoseconds(child);
        const Clock::time_point from = Clock::now();
        Sleep(cpuSeconds);
        const double seconds = static_cast<double>(CpuNanoseconds(child) - used) / 1e9;
        const double wall = std::chrono::duration<double>(Clock::now() - from).count();
        std::printf("cpu_percent=%.2f\n", 100.0 * seconds / wall);
    }
    // Looked at last, so that what the command began has had time to show.
    if (then != nullptr && size) {
        const bool changed = display.Picture(window, *size) != before;
        std::string opened;
        for (const xcb_window_t shown : display.NewlyMapped()) {
            if (display.Shown(shown)) {
                opened += (opened.empty() ? "" : "|") + display.Title(shown);
            }
        }
        std::printf("changed=%d\nopened=%s\n", changed ? 1 : 0, opened.c_str());
    }
    std::fflush(stdout);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return 0;
}
