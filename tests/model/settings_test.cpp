// SPDX-License-Identifier: GPL-3.0-or-later
#include "game.h"
#include "recording_view.h"
#include "scripted_random.h"
#include "settings.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace korvel {
namespace {

// Checks the rules that keep Settings valid: the default texts in settingsTable agree with the
// struct, ClampSettings leaves the defaults alone, moves values outside their range to the nearest
// end and derives redChance from whiteChance. The last test passes bad values to a real Game and
// reads the results back, so the clamping is also shown to happen inside SetSettings. A changed
// default has to be changed in both the table and the struct, or the first test fails.
TEST(SettingsTest, TableDefaultsAreTheStructDefaults) {
    const Settings d;
    const auto text = [](SettingIndex i) { return std::string(settingsTable[i].defaultText); };
    EXPECT_EQ(text(BoardSizeSetting), std::to_string(d.boardSize));
    EXPECT_EQ(text(LivesSetting), std::to_string(d.lives));
    EXPECT_EQ(text(RenewedLifeSetting), std::to_string(d.renewedLife));
    // Compared as a number, since to_string would write a float with six decimals, such as
    // 0.200000.
    EXPECT_EQ(std::stof(text(WhiteChanceSetting)), d.whiteChance);
    EXPECT_EQ(text(MaxZapsSetting), std::to_string(d.maxZaps));
    EXPECT_EQ(text(LevelSetting), std::to_string(d.level));
    EXPECT_EQ(text(SoundSetting), d.soundOn ? "True" : "False");
    EXPECT_EQ(text(SingleTurnsSetting), d.singleTurns ? "True" : "False");
    // The table stores the opposite of the struct's flag: a timed game is "False" here.
    EXPECT_EQ(text(StrategyVersionSetting), d.timedGame ? "False" : "True");
    EXPECT_EQ(text(SwapBoardsSetting), d.swapBoards ? "True" : "False");
    // Red and blue share what white leaves: with 0.2 for white, red gets 0.4.
    EXPECT_EQ(d.redChance, (1 - d.whiteChance) / 2);
}

TEST(SettingsTest, DefaultsPassUnchanged) {
    const Settings d;
    const Settings c = ClampSettings(d);
    EXPECT_EQ(c.boardSize, d.boardSize);
    EXPECT_EQ(c.lives, d.lives);
    EXPECT_EQ(c.renewedLife, d.renewedLife);
    EXPECT_EQ(c.whiteChance, d.whiteChance);
    EXPECT_EQ(c.redChance, d.redChance);
    EXPECT_EQ(c.maxZaps, d.maxZaps);
    EXPECT_EQ(c.level, d.level);
}

TEST(SettingsTest, ValuesOutOfRangeTakeTheNearestEnd) {
    struct Case {
        Settings in;
        Settings out;
    };
    // Changes fields of a default Settings, so a case names just what it is about and the other
    // fields must come back as defaults.
    const auto with = [](auto change) {
        Settings s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {with([](Settings& s) { s.boardSize = 2; }), with([](Settings& s) { s.boardSize = 3; })},
        {with([](Settings& s) { s.boardSize = 20; }), with([](Settings& s) { s.boardSize = 8; })},
        {with([](Settings& s) { s.boardSize = -4; }), with([](Settings& s) { s.boardSize = 3; })},
        {with([](Settings& s) { s.lives = 0; }), with([](Settings& s) { s.lives = 3; })},
        {with([](Settings& s) { s.lives = 9; }), with([](Settings& s) { s.lives = 8; })},
        {with([](Settings& s) { s.renewedLife = 2; }),
         with([](Settings& s) { s.renewedLife = 0; })},
        {with([](Settings& s) {
             // The lower end of renewedLife depends on lives: it is 1 - lives, so 3 lives hold -7
             // at -2. The next case keeps the default 8 lives, where -8 is held at -7.
             s.lives = 3;
             s.renewedLife = -7;
         }),
         with([](Settings& s) {
             s.lives = 3;
             s.renewedLife = -2;
         })},
        {with([](Settings& s) { s.renewedLife = -8; }),
         with([](Settings& s) { s.renewedLife = -7; })},
        {with([](Settings& s) { s.maxZaps = 6; }), with([](Settings& s) { s.maxZaps = 5; })},
        {with([](Settings& s) { s.maxZaps = -1; }), with([](Settings& s) { s.maxZaps = 0; })},
        {with([](Settings& s) { s.level = 10; }), with([](Settings& s) { s.level = 9; })},
        {with([](Settings& s) { s.level = -1; }), with([](Settings& s) { s.level = 0; })},
    };
    for (const Case& c : cases) {
        const Settings got = ClampSettings(c.in);
        // All five fields are compared in every case, so a clamp that disturbs a neighbouring
        // field fails too.
        EXPECT_EQ(got.boardSize, c.out.boardSize);
        EXPECT_EQ(got.lives, c.out.lives);
        EXPECT_EQ(got.renewedLife, c.out.renewedLife);
        EXPECT_EQ(got.maxZaps, c.out.maxZaps);
        EXPECT_EQ(got.level, c.out.level);
    }
}

// NaN has no nearest end and takes the default 0.2, while infinity is held at 0.3 like any other
// large value. NaN compares false with both ends, so a plain range check would let it through.
TEST(SettingsTest, WhiteChanceIsHeldAndRedChanceDerived) {
    struct Case {
        float in;
        float white;
        float red;
    };
    for (const Case& c : {Case{0.5f, 0.3f, 0.35f}, Case{-0.1f, 0.0f, 0.5f}, Case{0.1f, 0.1f, 0.45f},
                          Case{NAN, 0.2f, 0.4f}, Case{INFINITY, 0.3f, 0.35f}}) {
        Settings s;
        s.whiteChance = c.in;
        // A value that fits none of the white chances, so the expected red can only come from
        // being derived again.
        s.redChance = 0.9f;
        const Settings got = ClampSettings(s);
        EXPECT_EQ(got.whiteChance, c.white) << c.in;
        EXPECT_EQ(got.redChance, c.red) << c.in;
    }
}

TEST(SettingsTest, TheGameTakesOnlyHeldSettings) {
    RecordingView view;
    ScriptedRandom random;
    Game game(view, random);
    Settings s;
    s.boardSize = 12;
    s.lives = 2;
    game.SetSettings(s);
    EXPECT_EQ(game.settings().boardSize, 8);
    EXPECT_EQ(game.settings().lives, 3);

    game.ResetBoardData();
    game.FillKorvel();
    // A board of 8 has 7 x 7 = 49 positions for a two by two group and 64 cells, and filling the
    // Korvel takes one random draw for each cell. A size of 12 that slipped through would give
    // other numbers.
    EXPECT_EQ(game.freeSpace(), 49);
    EXPECT_EQ(game.liveBlocks(), 64);
    EXPECT_EQ(random.draws(), 64u);
}

} // namespace
} // namespace korvel
