// Times a program from its exec to the moment the X server maps its window of
// a given title, and optionally measures the processor time the program uses
// over the following seconds. Then ends the program.
//
// Usage: korvel-bench-startup [--cpu SECONDS] TITLE PROGRAM [ARGUMENTS...]
// Prints "mapped_ms=<ms>" and, with --cpu, "cpu_percent=<percent of one core>".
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

std::string Title(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                  xcb_atom_t type) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, type, 0, 256), nullptr),
        &std::free);
    if (reply == nullptr) {
        return {};
    }
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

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

} // namespace

int main(int argc, char** argv) {
    int next = 1;
    double cpuSeconds = 0;
    if (argc > 2 && std::strcmp(argv[1], "--cpu") == 0) {
        cpuSeconds = std::atof(argv[2]);
        next = 3;
    }
    if (argc - next < 2) {
        std::fprintf(stderr, "usage: %s [--cpu SECONDS] TITLE PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const std::string wanted = argv[next];
    char** command = argv + next + 1;

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netName = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    xcb_flush(connection);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        _exit(127);
    }
    double mappedMs = -1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const Reply<xcb_generic_event_t> owned(event, &std::free);
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
            continue;
        }
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        const Clock::time_point at = Clock::now();
        if (Title(connection, map->window, netName, utf8) == wanted ||
            Title(connection, map->window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) == wanted) {
            mappedMs = std::chrono::duration<double, std::milli>(at - start).count();
            break;
        }
    }
    if (mappedMs < 0) {
        std::fprintf(stderr, "the display closed before a window titled %s was mapped\n",
                     wanted.c_str());
        kill(child, SIGKILL);
        return 1;
    }
    std::printf("mapped_ms=%.1f\n", mappedMs);
    if (cpuSeconds > 0) {
        const long long before = CpuNanoseconds(child);
        const Clock::time_point from = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(cpuSeconds));
        const long long after = CpuNanoseconds(child);
        const double wall = std::chrono::duration<double>(Clock::now() - from).count();
        std::printf("cpu_percent=%.2f\n", 100.0 * static_cast<double>(after - before) / 1e9 / wall);
    }
    std::fflush(stdout);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    return 0;
}
