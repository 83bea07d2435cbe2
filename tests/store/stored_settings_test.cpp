// SPDX-License-Identifier: GPL-3.0-or-later
#include "stored_settings.h"
#include "temp_config.h"

#include <QByteArray>
#include <QMap>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// Checks how settings pass between the text file of the store and the Settings struct, with the
// window's height beside it. Texts go in through WriteFile, as raw bytes, or WriteGeneral, through
// a store; Load brings them back through LoadSettings, and SaveSettings goes the other way. The
// one window_ serves both directions: a save takes the height from it and a load overwrites it, so
// a test sets the height before saving and reads it after loading. Stores are short-lived, and
// Reopen between them makes the next one start from what reached the file.
class FakeWindow : public WindowHeight {
public:
    float Height() const override { return height; }
    void SetHeight(float twips) override { height = twips; }

    // No test expects -1, so a first load that fails to set the height shows up.
    float height = -1;
};

class StoredSettingsTest : public TempConfigTest {
protected:
    // Loads from a fresh store, as at start-up.
    Settings Load() {
        // Has to come before the store is made, because it changes the folder the store's path is
        // found in.
        Reopen();
        SettingsStore store;
        // Gives back two results: the settings as the return value and the height in window_.
        return LoadSettings(store, window_);
    }

    // Adds to the file of the current folder and leaves its other keys alone, which lets a test
    // put one text into a file saved earlier.
    void WriteGeneral(const QMap<QString, QString>& entries) {
        SettingsStore store;
        for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
            store.WriteSetting(korvelApplication, generalSection, entry.key(), entry.value());
        }
        // A failure here ends only this helper, not the test that called it.
        ASSERT_TRUE(store.Sync());
    }

    FakeWindow window_;
};

TEST_F(StoredSettingsTest, EmptyStoreGivesTheDefaults) {
    const Settings settings = Load();
    EXPECT_EQ(settings.boardSize, 5);
    EXPECT_EQ(settings.lives, 8);
    EXPECT_EQ(settings.renewedLife, 0);
    // The f matters in an exact comparison: 0.2 as a double is not the number that 0.2f holds.
    EXPECT_EQ(settings.whiteChance, 0.2f);
    EXPECT_EQ(settings.redChance, 0.4f);
    EXPECT_EQ(settings.maxZaps, 3);
    EXPECT_EQ(settings.level, 0);
    EXPECT_TRUE(settings.soundOn);
    EXPECT_FALSE(settings.singleTurns);
    EXPECT_TRUE(settings.timedGame);
    EXPECT_FALSE(settings.swapBoards);
    EXPECT_FALSE(settings.shapesOnBlocks);
    EXPECT_FALSE(settings.pauseWhenInactive);
    EXPECT_FALSE(settings.keepUnfinishedGame);
    EXPECT_EQ(window_.height, 4875.0f);
}

// Settings has no height, so the two are put together for one kind of accessor to reach either.
struct Loaded {
    Settings settings;
    float height;
};

// Each row stores its texts, loads everything and compares one field. The board size rows show the
// number rules: halves go to the even neighbour (6.5 gives 6, 7.5 gives 8), text after the number
// is ignored, and the result is held within 3 to 8. A text without a number counts as 0, so "abc"
// ends at 3, while "nan" and the overflowing "1e999" give the default 5.
TEST_F(StoredSettingsTest, ReadsEachTextForm) {
    using Field = double (*)(const Loaded&);
    // Lambdas without captures turn into plain function pointers, and a double holds these ints,
    // floats and bools exactly, so one table can compare them all.
    const Field boardSize = [](const Loaded& l) { return double(l.settings.boardSize); };
    const Field lives = [](const Loaded& l) { return double(l.settings.lives); };
    // The lower bound follows the lives and is 1 minus their number: with the default 8 lives "-9"
    // becomes -7, with 3 lives "-5" becomes -2.
    const Field renewedLife = [](const Loaded& l) { return double(l.settings.renewedLife); };
    const Field white = [](const Loaded& l) { return double(l.settings.whiteChance); };
    // Follows from the white chance, half of what that leaves: 0.2 gives 0.4, and 0 gives 0.5.
    const Field red = [](const Loaded& l) { return double(l.settings.redChance); };
    const Field zaps = [](const Loaded& l) { return double(l.settings.maxZaps); };
    const Field level = [](const Loaded& l) { return double(l.settings.level); };
    // On only for the exact text "True"; "true" and an empty text both mean off.
    const Field sound = [](const Loaded& l) { return double(l.settings.soundOn); };
    const Field singleTurns = [](const Loaded& l) { return double(l.settings.singleTurns); };
    // The stored text has the opposite sense: "True" turns the timed game off, and the other texts
    // tried leave it on.
    const Field timed = [](const Loaded& l) { return double(l.settings.timedGame); };
    // Off only for the exact text "False"; "no", "false" and an empty text all mean on.
    const Field swap = [](const Loaded& l) { return double(l.settings.swapBoards); };
    const Field shapes = [](const Loaded& l) { return double(l.settings.shapesOnBlocks); };
    const Field pause = [](const Loaded& l) { return double(l.settings.pauseWhenInactive); };
    const Field keep = [](const Loaded& l) { return double(l.settings.keepUnfinishedGame); };
    // Heights under 4875 are raised to it. "1e300" does not fit a float and becomes the largest
    // one, but "inf" falls back to 4875.
    const Field height = [](const Loaded& l) { return double(l.height); };
    const struct {
        QMap<QString, QString> stored;
        Field field;
        // For fractions this is the widened float, such as double(0.07f), since the field is
        // compared without tolerance.
        double expected;
    } cases[] = {
        {{{"Board size", "6"}}, boardSize, 6},
        {{{"Board size", "6.5"}}, boardSize, 6},
        {{{"Board size", "7.5"}}, boardSize, 8},
        {{{"Board size", "4.5"}}, boardSize, 4},
        {{{"Board size", " 5.5 blocks"}}, boardSize, 6},
        {{{"Board size", "99"}}, boardSize, 8},
        {{{"Board size", "70000"}}, boardSize, 8},
        {{{"Board size", "-3"}}, boardSize, 3},
        {{{"Board size", "abc"}}, boardSize, 3},
        {{{"Board size", ""}}, boardSize, 3},
        {{{"Board size", "nan"}}, boardSize, 5},
        {{{"Board size", "1e999"}}, boardSize, 5},
        {{{"Lives", "3"}}, lives, 3},
        {{{"Renewed life", "-2"}}, renewedLife, -2},
        {{{"Renewed life", "-9"}}, renewedLife, -7},
        {{{"Renewed life", "2"}}, renewedLife, 0},
        {{{"Renewed life", "-5"}, {"Lives", "3"}}, renewedLife, -2},
        {{{"Probability of white piece", "abc"}}, white, 0},
        {{{"Probability of white piece", "abc"}}, red, 0.5},
        {{{"Probability of white piece", "0.07"}}, white, double(0.07f)},
        {{{"Probability of white piece", "0.5"}}, white, double(0.3f)},
        {{{"Probability of white piece", "-1"}}, white, 0},
        {{{"Probability of white piece", "-nan"}}, white, double(0.2f)},
        {{{"Maximum zaps", "6"}}, zaps, 5},
        {{{"Maximum zaps", "0"}}, zaps, 0},
        {{{"Level", "9.5"}}, level, 9},
        {{{"Level", "-0.5"}}, level, 0},
        {{{"Level", "3"}}, level, 3},
        {{{"Sound", "True"}}, sound, 1},
        {{{"Sound", "true"}}, sound, 0},
        {{{"Sound", ""}}, sound, 0},
        {{{"Single turns in korvel", "True"}}, singleTurns, 1},
        {{{"Single turns in korvel", "TRUE"}}, singleTurns, 0},
        {{{"Strategy version", "True"}}, timed, 0},
        {{{"Strategy version", "true"}}, timed, 1},
        {{{"Strategy version", "Yes"}}, timed, 1},
        {{{"Swap korvel and dump", "False"}}, swap, 0},
        {{{"Swap korvel and dump", "no"}}, swap, 1},
        {{{"Swap korvel and dump", "false"}}, swap, 1},
        {{{"Swap korvel and dump", ""}}, swap, 1},
        {{{"Shapes on blocks", "True"}}, shapes, 1},
        {{{"Shapes on blocks", "true"}}, shapes, 0},
        {{{"Shapes on blocks", "False"}}, shapes, 0},
        {{{"Pause when inactive", "True"}}, pause, 1},
        {{{"Pause when inactive", "true"}}, pause, 0},
        {{{"Pause when inactive", "False"}}, pause, 0},
        {{{"Keep unfinished game", "True"}}, keep, 1},
        {{{"Keep unfinished game", "true"}}, keep, 0},
        {{{"Form height", "9000.5"}}, height, 9000.5},
        {{{"Form height", "3000"}}, height, 4875},
        {{{"Form height", "abc"}}, height, 4875},
        {{{"Form height", "inf"}}, height, 4875},
        {{{"Form height", "1e300"}}, height, double(std::numeric_limits<float>::max())},
    };
    for (const auto& test : cases) {
        // Starts each row from an empty file. Otherwise the row with 3 lives would still be in
        // force for "-9", which would then give -2 instead of -7.
        WriteFile({});
        WriteGeneral(test.stored);
        // Must run before window_.height is read below, as it fills that too.
        const Settings settings = Load();
        EXPECT_EQ(test.field({settings, window_.height}), test.expected)
            << test.stored.firstKey().toStdString() << " = " << test.stored.first().toStdString();
    }
}

// Lives and zaps are left at their defaults and still get a line, while the three keys written
// only when set stay out.
TEST_F(StoredSettingsTest, WritesEachTextForm) {
    Settings settings;
    settings.boardSize = 6;
    settings.renewedLife = -2;
    settings.whiteChance = 0.07f;
    settings.level = 9;
    settings.soundOn = false;
    settings.singleTurns = true;
    settings.timedGame = false;
    settings.swapBoards = true;
    window_.height = 6000.5f;
    {
        SettingsStore store;
        SaveSettings(store, settings, window_);
    }
    // Comparing the whole file also fixes the order of the keys, the short form 0.07 for the
    // float, and the reversed text of the timed game.
    EXPECT_EQ(ReadFile(), QByteArray("[General]\n"
                                     "Board size=6\n"
                                     "Form height=6000.5\n"
                                     "Level=9\n"
                                     "Lives=8\n"
                                     "Maximum zaps=3\n"
                                     "Probability of white piece=0.07\n"
                                     "Renewed life=-2\n"
                                     "Single turns in korvel=True\n"
                                     "Sound=False\n"
                                     "Strategy version=True\n"
                                     "Swap korvel and dump=True\n"));

    // Wiped so that the 6000.5 expected at the end can only come from the file.
    window_.height = 0;
    const Settings loaded = Load();
    EXPECT_EQ(loaded.boardSize, 6);
    EXPECT_EQ(loaded.renewedLife, -2);
    EXPECT_EQ(loaded.whiteChance, 0.07f);
    EXPECT_EQ(loaded.level, 9);
    EXPECT_FALSE(loaded.soundOn);
    EXPECT_TRUE(loaded.singleTurns);
    EXPECT_FALSE(loaded.timedGame);
    EXPECT_TRUE(loaded.swapBoards);
    EXPECT_EQ(window_.height, 6000.5f);
}

TEST_F(StoredSettingsTest, DefaultsWrittenAsTheirDefaultTexts) {
    // Settings{} brings no height, so the window has to hold the default itself.
    window_.height = 4875;
    {
        SettingsStore store;
        SaveSettings(store, Settings{}, window_);
    }
    Reopen();
    SettingsStore store;
    // Runs over the table itself, so an entry added there is tested without a change here.
    for (const SettingEntry& setting : settingsTable) {
        const QString key = QString::fromUtf8(setting.key.data(), qsizetype(setting.key.size()));
        // A key that was not written reads back as the empty fallback passed to ReadSetting.
        const QString expected = setting.writtenOnlyWhenSet
                                     ? QString()
                                     : QString::fromUtf8(setting.defaultText.data(),
                                                         qsizetype(setting.defaultText.size()));
        EXPECT_EQ(store.ReadSetting(korvelApplication, generalSection, key, {}), expected)
            << setting.key;
    }
}

// A key added later is written once it is True, and from then on follows the
// setting, but a file that never held it gets none while the setting is off.
TEST_F(StoredSettingsTest, KeysAddedLaterAreWrittenOnceSetOrHeld) {
    const struct {
        QString key;
        // A pointer to the member lets one loop set whichever field belongs to the key.
        bool Settings::*field;
    } keys[] = {
        {"Shapes on blocks", &Settings::shapesOnBlocks},
        {"Pause when inactive", &Settings::pauseWhenInactive},
        {"Keep unfinished game", &Settings::keepUnfinishedGame},
    };
    // An empty held means the key is not in the file beforehand, an empty written that it must not
    // be there afterwards. Off therefore gives "False" over a held "True", but no line where
    // nothing was held.
    const struct {
        QString held;
        bool on;
        QString written;
    } cases[] = {
        {{}, false, {}},           {{}, true, "True"},      {"True", false, "False"},
        {"False", false, "False"}, {"False", true, "True"},
    };
    for (const auto& key : keys) {
        for (const auto& test : cases) {
            // A new folder for each pair, or a key written by one case would count as held in the
            // next.
            WriteFile({});
            {
                // The file as an earlier run left it.
                SettingsStore store;
                ASSERT_TRUE(SaveSettings(store, Settings{}, window_));
            }
            // Storing an empty text would create the key, so the case without it skips the write.
            if (!test.held.isEmpty()) {
                WriteGeneral({{key.key, test.held}});
            }
            Reopen();
            Settings settings;
            settings.*key.field = test.on;
            {
                SettingsStore store;
                ASSERT_TRUE(SaveSettings(store, settings, window_));
            }
            Reopen();
            SettingsStore store;
            EXPECT_EQ(store.ReadSetting(korvelApplication, generalSection, key.key, {}),
                      test.written)
                << key.key << " " << test.held << " " << test.on;
            // An absent key and an empty text read the same through the store, so the bytes are
            // searched for the name as well.
            EXPECT_EQ(ReadFile().contains(key.key.toUtf8()), !test.written.isEmpty());
        }
    }
}

// A file of an earlier version, with lines of its own, read and saved
// unchanged comes back byte for byte.
TEST_F(StoredSettingsTest, AFileWithoutTheKeysAddedLaterIsWrittenBackAsItWas) {
    // The keys are out of alphabetical order, with a comment, a blank line and another section
    // around them, so a save that sorted or rebuilt the file would be noticed.
    const QByteArray earlier("; kept by hand\n"
                             "[General]\n"
                             "Board size=6\n"
                             "Lives=5\n"
                             "Renewed life=-2\n"
                             "Probability of white piece=0.07\n"
                             "Maximum zaps=2\n"
                             "Level=3\n"
                             "Sound=False\n"
                             "Single turns in korvel=True\n"
                             "Strategy version=False\n"
                             "Swap korvel and dump=True\n"
                             "Form height=6000.5\n"
                             "\n"
                             "[High scores]\n"
                             "HS1=Ann\n");
    WriteFile(earlier);
    // Also puts 6000.5 into window_, without which the save would change the height line.
    const Settings settings = Load();
    {
        SettingsStore store;
        ASSERT_TRUE(SaveSettings(store, settings, window_));
    }
    EXPECT_EQ(ReadFile(), earlier);
}

} // namespace
} // namespace korvel
