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
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_atom_t netName = XCB_ATOM_NONE;
    xcb_atom_t utf8 = XCB_ATOM_NONE;

    std::string Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, window, property, type, 0, 256),
                                   nullptr),
            &std::free);
        if (reply == nullptr) {
            return {};
        }
        return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
    }

    std::string Title(xcb_window_t window) const {
        std::string title = Property(window, netName, utf8);
        return title.empty() ? Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : title;
    }

    bool Shown(xcb_window_t window) const {
        const Reply<xcb_get_window_attributes_reply_t> reply(
            xcb_get_window_attributes_reply(connection,
                                            xcb_get_window_attributes(connection, window), nullptr),
            &std::free);
        return reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    std::vector<std::uint8_t> Picture(xcb_window_t window, std::uint16_t width,
                                      std::uint16_t height) const {
        const Reply<xcb_get_image_reply_t> reply(
            xcb_get_image_reply(connection,
                                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                              width, height, ~0U),
                                nullptr),
            &std::free);
        if (reply == nullptr) {
            return {};
        }
        const std::uint8_t* data = xcb_get_image_data(reply.get());
        return {data, data + xcb_get_image_data_length(reply.get())};
    }

    // Windows mapped since the last call, as they are reported.
    std::vector<xcb_window_t> NewlyMapped() const {
        std::vector<xcb_window_t> mapped;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                mapped.push_back(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
            }
            std::free(event);
        }
        return mapped;
    }
};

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

    Display display;
    display.connection = xcb_connect(nullptr, nullptr);
    xcb_connection_t* connection = display.connection;
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    display.netName = Atom(connection, "_NET_WM_NAME");
    display.utf8 = Atom(connection, "UTF8_STRING");
    xcb_flush(connection);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        _exit(127);
    }
    double mappedMs = -1;
    xcb_window_t window = XCB_WINDOW_NONE;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const Reply<xcb_generic_event_t> owned(event, &std::free);
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
            continue;
        }
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        const Clock::time_point at = Clock::now();
        if (display.Title(map->window) == wanted) {
            mappedMs = std::chrono::duration<double, std::milli>(at - start).count();
            window = map->window;
            break;
        }
    }
    if (mappedMs < 0) {
        std::fprintf(stderr, "the display closed before a window titled %s was mapped\n",
                     wanted.c_str());
        kill(child, SIGKILL);
        return 1;
    }
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    std::printf("mapped_ms=%.1f\n", mappedMs);
    if (geometry != nullptr) {
        std::printf("size=%dx%d\n", geometry->width, geometry->height);
    }
    std::fflush(stdout);

    Sleep(waitSeconds);
    std::vector<std::uint8_t> before;
    if (then != nullptr && geometry != nullptr) {
        before = display.Picture(window, geometry->width, geometry->height);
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
    if (then != nullptr && geometry != nullptr) {
        const bool changed = display.Picture(window, geometry->width, geometry->height) != before;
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
    xcb_disconnect(connection);
    return 0;
}
