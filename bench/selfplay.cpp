// SPDX-License-Identifier: GPL-3.0-or-later
// Plays games with the bot and reports how fast and how well it went. The
// games are played twice from the same seed: once unchecked, timed, and
// once with the invariants checked after every operation.

#include "bot.h"
#include "invariant_checker.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Turns the command line into one set of options, lets two bots built from them play the same
// number of games, and compares the results game by game. Parsing ends the process with status 2
// at the first bad argument, so the runs start only from a complete set of options. The first run
// fills a list of results that the second walks by index, which is why both must play in the same
// order. The speed, move and score figures come from the first run, the violations and unfinished
// games from the second.
struct Options {
    long games = 10;
    std::uint32_t seed = 1;
    int movesPerTick = 3;
    korvel::Settings settings;
};

// Does not return, so callers need no error path, and the temporary strings they pass through
// c_str() live long enough to be printed.
[[noreturn]] void Usage(const char* problem) {
    std::fprintf(stderr,
                 "korvel-selfplay: %s\n"
                 "usage: korvel-selfplay [--games N] [--mode timed|strategy] [--seed N]\n"
                 "                       [--size 3..8] [--lives 3..8] [--renewed 0..-7]\n"
                 "                       [--white 0..0.3] [--zaps 0..5] [--level 0..9]\n"
                 "                       [--moves-per-tick N]\n",
                 problem);
    std::exit(2);
}

long Number(const char* text, const char* option) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The first test catches text with no digits, such as "abc" or an empty argument, the second
    // anything left over, as in "12x". A sign is accepted, so "-7" gives -7.
    if (end == text || *end != '\0') {
        Usage((std::string("not a whole number for ") + option).c_str());
    }
    return value;
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Every option takes a value, so this comes before the name is looked at: a lone last
        // argument is reported as missing its value even when the option is unknown.
        if (i + 1 >= argc) {
            Usage((std::string("missing value for ") + argv[i]).c_str());
        }
        // Steps i onto the value, so from here on argv[i - 1] is the option's name. A repeated
        // option overwrites the earlier value.
        const char* value = argv[++i];
        if (option == "--games") {
            o.games = Number(value, argv[i - 1]);
            if (o.games < 1) {
                Usage("--games must be at least 1");
            }
        } else if (option == "--mode") {
            const std::string_view mode = value;
            if (mode != "timed" && mode != "strategy") {
                Usage("--mode is timed or strategy");
            }
            o.settings.timedGame = mode == "timed";
        } else if (option == "--seed") {
            o.seed = static_cast<std::uint32_t>(Number(value, argv[i - 1]));
        } else if (option == "--size") {
            o.settings.boardSize = static_cast<std::int16_t>(Number(value, argv[i - 1]));
        } else if (option == "--lives") {
            o.settings.lives = static_cast<std::int16_t>(Number(value, argv[i - 1]));
        } else if (option == "--renewed") {
            o.settings.renewedLife = static_cast<std::int16_t>(Number(value, argv[i - 1]));
        } else if (option == "--white") {
            o.settings.whiteChance = std::strtof(value, nullptr);
        } else if (option == "--zaps") {
            o.settings.maxZaps = static_cast<std::int16_t>(Number(value, argv[i - 1]));
        } else if (option == "--level") {
            o.settings.level = static_cast<std::int16_t>(Number(value, argv[i - 1]));
        } else if (option == "--moves-per-tick") {
            o.movesPerTick = static_cast<int>(Number(value, argv[i - 1]));
            if (o.movesPerTick < 0) {
                Usage("--moves-per-tick must not be negative");
            }
        } else {
            Usage((std::string("unknown option ") + argv[i - 1]).c_str());
        }
    }
    // Done once after the last option, so the order of the options does not matter and both runs
    // get the same adjusted settings.
    o.settings = korvel::ClampSettings(o.settings);
    return o;
}

} // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);

    std::vector<korvel::BotGame> played;
    // Room for every result is made before the clock starts, so the list does not grow inside the
    // timed stretch.
    played.reserve(static_cast<std::size_t>(o.games));
    const auto begin = std::chrono::steady_clock::now();
    korvel::Bot bot(o.seed);
    bot.SetMovesPerTick(o.movesPerTick);
    for (long g = 0; g < o.games; ++g) {
        played.push_back(bot.PlayGame(o.settings));
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    korvel::InvariantChecker checker;
    long unfinished = 0;
    long replayDiffers = 0;
    std::int64_t moves = 0;
    double scores = 0;
    // A new bot with the same seed and pace, since the first has already played its games. One
    // checker serves all the games, so its count covers the whole run.
    korvel::Bot replay(o.seed);
    replay.SetMovesPerTick(o.movesPerTick);
    for (long g = 0; g < o.games; ++g) {
        const korvel::BotGame checked = replay.PlayGame(o.settings, &checker);
        const korvel::BotGame& timed = played[static_cast<std::size_t>(g)];
        unfinished += !checked.ended;
        // Adds one for a game at most, even when both the moves and the score differ.
        replayDiffers += checked.moves != timed.moves || checked.score != timed.score;
        // Totals the timed run's moves, because they are divided by that run's seconds: 6000 moves
        // in 1.5 seconds print as 4000.
        moves += timed.moves;
        scores += timed.score;
    }

    std::printf("mode                  %s\n", o.settings.timedGame ? "timed" : "strategy");
    std::printf("games                 %ld\n", o.games);
    std::printf("moves                 %lld\n", static_cast<long long>(moves));
    std::printf("moves per second      %.0f\n",
                seconds > 0 ? static_cast<double>(moves) / seconds : 0.0);
    std::printf("mean score            %.1f\n", scores / static_cast<double>(o.games));
    std::printf("invariant violations  %d\n", checker.violations());
    if (checker.violations() > 0) {
        std::printf("first violation       %s\n", checker.firstViolation().c_str());
    }
    std::printf("unfinished games      %ld\n", unfinished);
    std::printf("replays that differed %ld\n", replayDiffers);
    // A violation, an unfinished game or a differing replay each gives status 1, so a script can
    // tell a failed run from a bad command line.
    return checker.violations() == 0 && unfinished == 0 && replayDiffers == 0 ? 0 : 1;
}
