// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace korvel {

// Red's chance beside a white chance: red and blue share what white leaves.
template <typename Chance> constexpr Chance RedChanceFor(Chance whiteChance) {
    return (1 - whiteChance) / 2;
}

// The settings the game reads. Loaded from the store when the main window
// opens, changed by the Options dialog and the toolbar, saved when it closes.
struct Settings {
    std::int16_t boardSize = 5;
    std::int16_t lives = 8;
    // 0 gives a renewed block age 0 ("Brand new"); -k makes it k steps younger.
    std::int16_t renewedLife = 0;
    float whiteChance = 0.2f;
    // Always RedChanceFor(whiteChance); blue takes the same share.
    float redChance = RedChanceFor(whiteChance);
    std::int16_t maxZaps = 3;
    std::int16_t level = 0;
    bool soundOn = true;
    bool singleTurns = false;
    // True: the timed game. Stored inverted, as "Strategy version".
    bool timedGame = true;
    // True puts the Korvel on the left.
    bool swapBoards = false;
    // True draws a symbol of its own on each colour, for players who do not
    // tell the colours apart.
    bool shapesOnBlocks = false;
    // True pauses a running timed game whenever the player turns to another
    // program's window, wherever the platform would tell only of a minimise.
    bool pauseWhenInactive = false;
    // True keeps a game still running when the program ends, to be offered
    // at the next start, rather than ending it there.
    bool keepUnfinishedGame = false;
};

enum class SettingKind { Integer, Fraction, Truth };

// One stored setting: its key in the store, its default text and the range a
// value is held to. Truth values have no range.
struct SettingEntry {
    std::string_view key;
    SettingKind kind;
    std::string_view defaultText;
    double minimum;
    double maximum;
    // A key added after the first eleven: while it has its default it is
    // written only to a file that already holds it, so such a file stays as
    // it was.
    bool writtenOnlyWhenSet = false;
};

// The stored settings, in the order they are read and written. The
// store, the clamp, the Options dialog and the boards' storage take keys,
// defaults and ranges from here, and from nowhere else. The renewed life is
// further held to the lives, see YoungestRenewedLife.
inline constexpr std::array<SettingEntry, 14> settingsTable{{
    {"Board size", SettingKind::Integer, "5", 3, 8},
    {"Lives", SettingKind::Integer, "8", 3, 8},
    {"Renewed life", SettingKind::Integer, "0", -7, 0},
    {"Probability of white piece", SettingKind::Fraction, "0.2", 0, 0.30},
    {"Maximum zaps", SettingKind::Integer, "3", 0, 5},
    {"Level", SettingKind::Integer, "0", 0, 9},
    {"Sound", SettingKind::Truth, "True", 0, 0},
    {"Single turns in korvel", SettingKind::Truth, "False", 0, 0},
    {"Strategy version", SettingKind::Truth, "False", 0, 0},
    {"Swap korvel and dump", SettingKind::Truth, "False", 0, 0},
    {"Form height", SettingKind::Fraction, "4875", 4875, std::numeric_limits<float>::max()},
    {"Shapes on blocks", SettingKind::Truth, "False", 0, 0, true},
    {"Pause when inactive", SettingKind::Truth, "False", 0, 0, true},
    {"Keep unfinished game", SettingKind::Truth, "False", 0, 0, true},
}};

enum SettingIndex : std::size_t {
    BoardSizeSetting,
    LivesSetting,
    RenewedLifeSetting,
    WhiteChanceSetting,
    MaxZapsSetting,
    LevelSetting,
    SoundSetting,
    SingleTurnsSetting,
    StrategyVersionSetting,
    SwapBoardsSetting,
    FormHeightSetting,
    ShapesOnBlocksSetting,
    PauseWhenInactiveSetting,
    KeepUnfinishedGameSetting,
};

// The youngest a renewed block may be made with this many lives: lives - 1
// steps younger than a new one.
constexpr std::int16_t YoungestRenewedLife(int lives) {
    return static_cast<std::int16_t>(1 - lives);
}
static_assert(settingsTable[RenewedLifeSetting].minimum ==
                  YoungestRenewedLife(static_cast<int>(settingsTable[LivesSetting].maximum)),
              "the renewed life's range ends where the most lives allow");

// Holds every value to its range from the table (a value that is not a number
// takes the default), keeps the renewed life within the lives and derives
// redChance. The boards' storage is sized for the table's largest board, so a
// board size beyond the table must never reach the game.
Settings ClampSettings(Settings settings);

} // namespace korvel
