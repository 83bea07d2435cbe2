// SPDX-License-Identifier: GPL-3.0-or-later
// Input latency of the real program on an X display, from the mouse event to
// the repainted pixels: the X server's test extension sends the event and its
// damage extension reports when the program has put the new picture in its
// window. Nothing in the program is told it is being measured.
//
// The game runs twice, with its settings written beforehand for an 8 x 8
// game in a window 2160 pixels high, timed and then strategy; the places of
// its Dump's cells come from a copy of its main window laid out off screen at
// the same size. A game is started with Game > Start (xdotool). Then the bare
// Qt window of the same size is measured the same way on its own 8 x 8 grid,
// and twice more with two grids, whose left clicks change the cells a timed
// move changes, and then both grids whole, as a strategy move does.
//
// With --default-window the game keeps the window size its settings give by
// default, with 8 x 8 boards. With --idle S the game runs once more in each
// mode, and the bare window once more, and each of their first clicks comes
// after S seconds of nothing: the click a player makes after a pause, when the
// program's memory has gone cold.
// The programs run in a shuffled order, so that no one of them always meets
// the machine warmed, or worn, by another.
//
// Usage: korvel-bench-latency [--samples N] [--default-window] [--idle S] KORVEL BARE_WINDOW
//        korvel-bench-latency [--default-window] --settings-only
// --settings-only writes the settings of the timed game and prints the
// window's size, for other measurements of the same window.
// Needs XDG_CONFIG_HOME and XDG_RUNTIME_DIR pointing at folders of its own.
// Prints, for "korvel_timed", "korvel_strategy" and "bare", lines
// "<who>_<preview|click>=<first> <done> <worst first> <samples>", and
// "window=<width>x<height>", and "bare_move_click=", "bare_whole_click=",
// "korvel_timed_idle_click=", "korvel_strategy_idle_click=" and
// "bare_idle_click=" alike. The
// figures are medians in milliseconds of the event to the first repainted
// pixels and to the last ones of the same redraw, and the slowest first.
#include "large_offscreen_screen.h"
#include "main_window.h"
#include "settings_store.h"
#include "stored_settings.h"
#include "x_display.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

using Clock = std::chrono::steady_clock;
using korvel::XReply;

constexpr int boardCells = 8;
constexpr int windowHeight = 2160;
// A redraw is over when no pixels have changed for this long.
constexpr auto quietTime = std::chrono::milliseconds(40);
constexpr auto responseTimeout = std::chrono::milliseconds(500);
// Clicks after a pause: few, as each costs the whole pause.
constexpr int idleClicks = 4;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Where, in the window's pixels, the pointer goes for a vertex.
using VertexPlace = std::function<QPoint(int x, int y)>;

struct Timing {
    double first = 0;
    double done = 0;
};

class Server {
public:
    bool Open() {
        if (!display_.Connected()) {
            return false;
        }
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
        if (damage == nullptr || !damage->present || test == nullptr || !test->present) {
            std::fprintf(stderr, "the display lacks the DAMAGE or XTEST extension\n");
            return false;
        }
        damageNotify_ = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
        std::free(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        display_.WatchMappings();
        return true;
    }

    // The first window of the title that is mapped from now on.
    std::optional<xcb_window_t> AwaitWindow(const std::string& title) {
        const std::optional<korvel::XDisplay::Mapped> mapped = display_.AwaitMapped(title);
        return mapped ? std::optional(mapped->window) : std::nullopt;
    }

    QSize Size(xcb_window_t window) {
        const std::optional<korvel::XDisplay::Size> size = display_.WindowSize(window);
        return size ? QSize(size->width, size->height) : QSize();
    }

    QPoint OnScreen(xcb_window_t window) {
        const XReply<xcb_translate_coordinates_reply_t> at(
            xcb_translate_coordinates_reply(
                connection_, xcb_translate_coordinates(connection_, window, display_.root(), 0, 0),
                nullptr),
            &std::free);
        return at != nullptr ? QPoint(at->dst_x, at->dst_y) : QPoint();
    }

    void Watch(xcb_window_t window) {
        if (damage_ != 0) {
            xcb_damage_destroy(connection_, damage_);
        }
        damage_ = xcb_generate_id(connection_);
        xcb_damage_create(connection_, damage_, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection_);
    }

    void Move(QPoint at) { Fake(XCB_MOTION_NOTIFY, 0, at); }
    void Press(std::uint8_t button) { Fake(XCB_BUTTON_PRESS, button, {}); }
    void Release(std::uint8_t button) { Fake(XCB_BUTTON_RELEASE, button, {}); }

    // Waits until the window has not changed for the quiet time.
    void Settle() {
        const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(3);
        while (NextDamage(Clock::now() + quietTime) && Clock::now() < giveUp) {
        }
    }

    // The time from the requests of send to the first change of the window's
    // pixels, and to the last change before the window stays quiet; none when
    // nothing changes.
    std::optional<Timing> Time(const std::function<void()>& send) {
        Settle();
        const Clock::time_point start = Clock::now();
        send();
        xcb_flush(connection_);
        if (!NextDamage(start + responseTimeout)) {
            return std::nullopt;
        }
        Timing timing;
        timing.first = Milliseconds(Clock::now() - start);
        timing.done = timing.first;
        while (NextDamage(Clock::now() + quietTime)) {
            timing.done = Milliseconds(Clock::now() - start);
        }
        return timing;
    }

    QRect lastDamage() const { return lastDamage_; }

private:
    void Fake(std::uint8_t type, std::uint8_t detail, QPoint at) {
        xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, display_.root(),
                            static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()),
                            0);
        xcb_flush(connection_);
    }

    // Every rectangle of the window that changes is reported as it changes.
    bool NextDamage(Clock::time_point until) {
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const XReply<xcb_generic_event_t> owned(event, &std::free);
                if ((event->response_type & 0x7f) == damageNotify_) {
                    const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                    lastDamage_ = QRect(notify->area.x, notify->area.y, notify->area.width,
                                        notify->area.height);
                    return true;
                }
            }
            const auto left = until - Clock::now();
            if (left <= Clock::duration::zero()) {
                return false;
            }
            pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
            const auto milliseconds =
                std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1;
            poll(&wait, 1, static_cast<int>(milliseconds));
        }
    }

    korvel::XDisplay display_;
    xcb_connection_t* connection_ = display_.connection();
    xcb_damage_damage_t damage_ = 0;
    std::uint8_t damageNotify_ = 0;
    QRect lastDamage_;
};

struct Figures {
    std::vector<Timing> preview;
    std::vector<Timing> click;
};

// How one program is measured: preview moves, then left clicks, at most
// clicks of them, each after idleSeconds of nothing once the pointer is there.
struct Plan {
    int samples = 2;
    int clicks = 12;
    double idleSeconds = 0;
};

// A right-button drag between two vertices, then left clicks on vertices of
// cells not yet covered, each timed from its event; clicks that change
// nothing are left out.
std::optional<Figures> Measure(Server& display, xcb_window_t window, const VertexPlace& place,
                               const QRect& board, const Plan& plan) {
    const QPoint origin = display.OnScreen(window);
    const auto at = [&](int x, int y) { return origin + place(x, y); };
    display.Watch(window);
    Figures figures;

    display.Move(at(2, 2));
    display.Settle();
    display.Press(3);
    display.Settle();
    for (int i = 0; i < plan.samples; ++i) {
        const QPoint to = i % 2 == 0 ? at(6, 5) : at(2, 2);
        const std::optional<Timing> timing = display.Time([&] { display.Move(to); });
        if (!timing) {
            std::fprintf(stderr, "a right-button move changed nothing\n");
            return std::nullopt;
        }
        if (i == 0 && !board.intersects(display.lastDamage())) {
            std::fprintf(stderr, "the preview was drawn outside the board\n");
            return std::nullopt;
        }
        figures.preview.push_back(*timing);
    }
    display.Release(3);
    display.Settle();

    // Twelve places side by side leave the Dump a row short of full. A piece
    // the game refuses there, one with a dead block, changes nothing.
    int clicked = 0;
    for (int y = 1; y <= 5 && clicked < plan.clicks; y += 2) {
        for (int x = 1; x <= 7 && clicked < plan.clicks; x += 2, ++clicked) {
            display.Move(at(x, y));
            if (plan.idleSeconds > 0) {
                display.Settle();
                Sleep(plan.idleSeconds);
            }
            const std::optional<Timing> timing = display.Time([&] {
                display.Press(1);
                display.Release(1);
            });
            if (timing) {
                figures.click.push_back(*timing);
            }
        }
    }
    if (figures.click.size() < static_cast<std::size_t>(std::min(clicked, 4))) {
        std::fprintf(stderr, "only %zu of %d left clicks changed the window\n",
                     figures.click.size(), clicked);
        return std::nullopt;
    }
    return figures;
}

void Print(const char* who, const char* what, std::vector<Timing> timings) {
    const auto median = [&](double Timing::*field) {
        std::sort(timings.begin(), timings.end(),
                  [&](const Timing& a, const Timing& b) { return a.*field < b.*field; });
        const std::size_t n = timings.size();
        return n % 2 != 0 ? timings[n / 2].*field
                          : (timings[n / 2 - 1].*field + timings[n / 2].*field) / 2;
    };
    const double first = median(&Timing::first);
    const double done = median(&Timing::done);
    const double worst =
        std::max_element(timings.begin(), timings.end(), [](const Timing& a, const Timing& b) {
            return a.first < b.first;
        })->first;
    std::printf("%s_%s=%.3f %.3f %.3f %zu\n", who, what, first, done, worst, timings.size());
}

pid_t Launch(char* program, std::vector<std::string> arguments, int* output = nullptr) {
    int pipeEnds[2] = {-1, -1};
    if (output != nullptr && pipe(pipeEnds) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        if (output != nullptr) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
        }
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        std::vector<char*> argv{program};
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execvp(program, argv.data());
        _exit(127);
    }
    if (output != nullptr) {
        close(pipeEnds[1]);
        *output = pipeEnds[0];
    }
    return child;
}

void End(pid_t child) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// The game's main window laid out off screen as the game lays it out at
// windowHeight pixels.
struct Copy {
    explicit Copy(bool large) {
        korvel::Game& game = window.game();
        korvel::Settings settings = game.settings();
        settings.boardSize = boardCells;
        game.SetSettings(settings);
        window.show();
        if (large) {
            window.resize(window.width(), windowHeight);
        }
        QApplication::processEvents();
        window.LayOutWindow();
    }

    // The settings that give the game this window, in one mode or the other.
    void WriteSettings(bool timed) {
        korvel::Settings settings = window.game().settings();
        settings.timedGame = timed;
        settings.soundOn = false;
        korvel::SettingsStore store;
        korvel::SaveSettings(store, settings, window);
    }

    QPoint Place(int x, int y) const {
        const korvel::DrawingSurface& dump = window.BoardView(korvel::Board::Dump);
        const QPointF inside = dump.ToPixels(QPointF(x - 0.5, y - 0.5));
        return dump.mapTo(&window, dump.contentsRect().topLeft() + inside.toPoint());
    }

    QRect Board() const {
        const korvel::DrawingSurface& dump = window.BoardView(korvel::Board::Dump);
        return {dump.mapTo(&window, dump.contentsRect().topLeft()), dump.contentsRect().size()};
    }

    korvel::MainWindow window;
};

// The game in one mode: started with its settings, a game begun, measured and ended.
std::optional<Figures> MeasureGame(Server& display, Copy& copy, char* game, bool timed,
                                   const Plan& plan) {
    copy.WriteSettings(timed);
    const pid_t korvel = Launch(game, {});
    const std::optional<xcb_window_t> window = display.AwaitWindow("Korvel");
    if (!window) {
        End(korvel);
        return std::nullopt;
    }
    const QSize size = display.Size(*window);
    if (size != copy.window.size()) {
        std::fprintf(stderr, "the game's window is %dx%d, its copy %dx%d\n", size.width(),
                     size.height(), copy.window.width(), copy.window.height());
        End(korvel);
        return std::nullopt;
    }
    // The splash goes, then a game starts.
    Sleep(4);
    const std::string start =
        "xdotool windowfocus --sync " + std::to_string(*window) + " key --delay 30 alt+g s";
    if (std::system(start.c_str()) != 0) {
        End(korvel);
        return std::nullopt;
    }
    Sleep(0.5);
    std::optional<Figures> figures = Measure(
        display, *window, [&](int x, int y) { return copy.Place(x, y); }, copy.Board(), plan);
    End(korvel);
    return figures;
}

// The bare window of the game's size, measured as the game is; a kind of
// click, "move" or "whole", gives it two grids and the pixels of a move.
std::optional<Figures> MeasureBare(Server& display, char* bare, QSize size, const char* click,
                                   const Plan& plan) {
    std::vector<std::string> arguments{std::to_string(size.width()) + "x" +
                                       std::to_string(size.height())};
    if (click != nullptr) {
        arguments.emplace_back(click);
    }
    int output = -1;
    const pid_t plain = Launch(bare, arguments, &output);
    const std::optional<xcb_window_t> bareWindow = display.AwaitWindow("Bare Qt window");
    char line[128] = {};
    FILE* said = fdopen(output, "r");
    int left = 0;
    int top = 0;
    int side = 0;
    if (!bareWindow || said == nullptr || std::fgets(line, sizeof line, said) == nullptr ||
        std::sscanf(line, "board=%d,%d,%d", &left, &top, &side) != 3) {
        std::fprintf(stderr, "the bare window did not say where its grid is\n");
        End(plain);
        return std::nullopt;
    }
    Sleep(1);
    std::optional<Figures> figures = Measure(
        display, *bareWindow,
        [&](int x, int y) {
            return QPoint(left + (2 * x - 1) * side / (2 * boardCells),
                          top + (2 * y - 1) * side / (2 * boardCells));
        },
        QRect(left, top, side, side), plan);
    End(plain);
    std::fclose(said);
    return figures;
}

// One program measured and what it prints: a name and which of its figures.
struct Job {
    std::string who;
    bool previews = false;
    std::function<std::optional<Figures>()> measure;
};

} // namespace

int main(int argc, char** argv) {
    int samples = 100;
    double idleSeconds = 0;
    bool large = true;
    bool settingsOnly = false;
    int next = 1;
    for (; next < argc && std::strncmp(argv[next], "--", 2) == 0; ++next) {
        if (std::strcmp(argv[next], "--samples") == 0 && next + 1 < argc) {
            samples = std::max(2, std::atoi(argv[++next]));
        } else if (std::strcmp(argv[next], "--idle") == 0 && next + 1 < argc) {
            idleSeconds = std::max(0.0, std::atof(argv[++next]));
        } else if (std::strcmp(argv[next], "--default-window") == 0) {
            large = false;
        } else if (std::strcmp(argv[next], "--settings-only") == 0) {
            settingsOnly = true;
        } else {
            break;
        }
    }
    if (settingsOnly ? argc != next : argc - next != 2) {
        std::fprintf(stderr,
                     "usage: %s [--samples N] [--default-window] [--idle S] KORVEL BARE_WINDOW\n"
                     "       %s [--default-window] --settings-only\n",
                     argv[0], argv[0]);
        return 2;
    }

    // The copy stays off the display, on a screen as large as the display's;
    // the programs measured get the display.
    qunsetenv("QT_QPA_PLATFORM");
    const QTemporaryDir folder;
    korvel::UseLargeOffscreenScreen(folder);
    QApplication app(argc, argv);
    if (settingsOnly) {
        Copy copy(large);
        copy.WriteSettings(true);
        std::printf("window=%dx%d\n", copy.window.width(), copy.window.height());
        return 0;
    }
    char* game = argv[next];
    char* bare = argv[next + 1];
    Server display;
    if (!display.Open()) {
        return 1;
    }
    Copy copy(large);
    const QSize size = copy.window.size();
    const Plan full{samples};
    // The bare window's two grids: only their clicks count, the fewest preview moves.
    const Plan clicksOnly{};
    const Plan afterIdle{2, idleClicks, idleSeconds};

    std::vector<Job> jobs;
    for (const bool timed : {true, false}) {
        const std::string who = timed ? "korvel_timed" : "korvel_strategy";
        jobs.push_back(
            {who, true, [&, timed] { return MeasureGame(display, copy, game, timed, full); }});
        if (idleSeconds > 0) {
            jobs.push_back({who + "_idle", false, [&, timed] {
                                return MeasureGame(display, copy, game, timed, afterIdle);
                            }});
        }
    }
    jobs.push_back({"bare", true, [&] { return MeasureBare(display, bare, size, nullptr, full); }});
    if (idleSeconds > 0) {
        jobs.push_back({"bare_idle", false,
                        [&] { return MeasureBare(display, bare, size, nullptr, afterIdle); }});
    }
    for (const char* click : {"move", "whole"}) {
        jobs.push_back({std::string("bare_") + click, false, [&, click] {
                            return MeasureBare(display, bare, size, click, clicksOnly);
                        }});
    }
    std::shuffle(jobs.begin(), jobs.end(), std::mt19937(std::random_device()()));

    std::printf("window=%dx%d\n", size.width(), size.height());
    for (const Job& job : jobs) {
        std::fprintf(stderr, "measuring %s\n", job.who.c_str());
        const std::optional<Figures> figures = job.measure();
        if (!figures) {
            return 1;
        }
        if (job.previews) {
            Print(job.who.c_str(), "preview", figures->preview);
        }
        Print(job.who.c_str(), "click", figures->click);
    }
    return 0;
}
