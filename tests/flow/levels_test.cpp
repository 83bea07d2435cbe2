// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvel_fixture.h"

#include <QGroupBox>
#include <QMenuBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

namespace korvel {
namespace {

// Plays games in a real window to check how the level steers the timer, the toolbar's level
// buttons and the flashing of the title strip, and how the record mark and captions follow the
// score. Tests write their settings before Make, which loads them, then start and stop games
// through the menu and advance them with Move. Waits during a flash go to a hook of the fixture,
// which records them and lets a test look at the strip at that moment. Tests that stop a scoring
// game queue a name for the prompt first.
class LevelsTest : public KorvelTest {
protected:
    Levels& levels() { return korvel->levels(); }

    // Pressed, enabled and visible, one letter each per level button: "P", "e" or "-" and "v" or
    // "h".
    std::string LevelButtons() {
        std::string buttons;
        for (std::int16_t level = 0; level <= Levels::topLevel; ++level) {
            const QAction* button = c().tbView->Button(Levels::LevelKey(level));
            // A dot stands for a button that is not pressed, so an entry has three characters:
            // "P-v" is pressed, locked and visible. The space after the last entry is cut off
            // below.
            buttons += button->isChecked() ? 'P' : '.';
            buttons += button->isEnabled() ? 'e' : '-';
            buttons += button->isVisible() ? 'v' : 'h';
            buttons += ' ';
        }
        buttons.pop_back();
        return buttons;
    }

    // Judged by the label's picture, not its visibility: clearing the mark leaves the label with a
    // null pixmap.
    bool RecordMarkShown() { return !c().fStatB->recordMark()->pixmap().isNull(); }
};

TEST_F(LevelsTest, TickPeriodFallsWithTheLevelAndTheStrategyGameKeepsItsTimer) {
    WriteSettings(smallTimed);
    Make();
    for (const auto& [level, period] :
         std::map<std::int16_t, int>{{0, 15000}, {4, 9000}, {9, 1500}}) {
        levels().SetLevel(level);
        // No game has been started, so the timer's state here comes from ArmTimer alone. Called
        // without an argument it starts the timer with the level's period, 15000 ms at level 0
        // down to 1500 ms at level 9.
        levels().ArmTimer();
        EXPECT_TRUE(c().tmr->isActive());
        EXPECT_EQ(c().tmr->interval(), period) << "level " << level;
    }
    levels().ArmTimer(Levels::Arming::Stop);
    EXPECT_FALSE(c().tmr->isActive());

    Button("think")->trigger();
    levels().ArmTimer();
    EXPECT_FALSE(c().tmr->isActive()) << "not started in the strategy game";
    // Started by hand with a period of no level, so that there is a running timer for Stop to
    // leave alone. The test must then stop it itself.
    c().tmr->start(1234);
    levels().ArmTimer(Levels::Arming::Stop);
    EXPECT_TRUE(c().tmr->isActive()) << "nor stopped";
    c().tmr->stop();
}

struct RiseCase {
    std::int16_t startLevel;
    // The level after each of these pieces, and the last piece to place.
    std::map<std::int32_t, std::int16_t> levelAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RiseCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RiseCase& test, std::ostream* out) {
    *out << "from level " << test.startLevel;
}

// The fixture already derives from testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LevelRiseTest : public LevelsTest, public testing::WithParamInterface<RiseCase> {};

TEST_P(LevelRiseTest, LevelRisesAtTheTablesPieceCounts) {
    const RiseCase& test = GetParam();
    WriteSettings(smallTimed + "Level=" + QByteArray::number(test.startLevel) + "\n");
    Make();
    // What the strip under the title shows during each wait of a flash.
    QMenuBar& strip = *window().menuBar();
    const QColor normal = strip.palette().color(QPalette::Window);
    std::string flashes;
    // Runs at each wait of a flash and notes whether the strip has its usual colour, "n", or
    // another, "i". The usual colour had to be read before the game starts.
    onFlashWait = [&] { flashes += strip.palette().color(QPalette::Window) == normal ? 'n' : 'i'; };

    c().mnuGStart->trigger();
    std::int16_t expected = test.startLevel;
    int rises = 0;
    // The map is sorted by piece count, so its last key is the number of moves to make.
    const std::int32_t last = test.levelAfter.rbegin()->first;
    for (std::int32_t piece = 1; piece <= last; ++piece) {
        Move();
        // Listed pieces set the expected level, and the others must leave it as it was, so a rise
        // at an unlisted piece fails. From level 0, pieces 74 and 143 confirm the old level, while
        // 75, 144 and 207 bring three rises.
        if (test.levelAfter.count(piece) != 0) {
            const std::int16_t level = test.levelAfter.at(piece);
            ASSERT_EQ(levels().level(), level) << "after piece " << piece;
            rises += level > expected ? 1 : 0;
            expected = level;
        } else {
            ASSERT_EQ(levels().level(), expected) << "after piece " << piece;
        }
    }
    EXPECT_EQ(c().tmr->interval(), Levels::TickPeriod(expected));
    // Three waits of 400 ms for each rise: three rises give nine waits and the record "iniiniini".
    EXPECT_EQ(flashWaits, std::vector<std::uint32_t>(3 * static_cast<std::size_t>(rises), 400));
    std::string eachFlash;
    for (int i = 0; i < rises; ++i) {
        eachFlash += "ini";
    }
    EXPECT_EQ(flashes, eachFlash) << "inverted, back, inverted, then as before";
    EXPECT_EQ(strip.palette().color(QPalette::Window), normal);
    // A palette left set on the strip would keep its colours fixed when the theme changes, even if
    // they equal the usual ones now.
    EXPECT_FALSE(strip.testAttribute(Qt::WA_SetPalette)) << "the strip follows the theme again";
    EXPECT_EQ(korvel->levels().startLevel(), test.startLevel) << "a rise leaves the start level";
}

// Thresholds are tried from both sides, such as 263 and 264. Starting at level 3, pieces 75, 144
// and 207 must pass without a rise. The last case plays on to piece 480 to show that level 9, the
// top, holds.
INSTANTIATE_TEST_SUITE_P(FromLevels, LevelRiseTest,
                         testing::Values(RiseCase{0,
                                                  {{74, 0}, {75, 1}, {143, 1}, {144, 2}, {207, 3}}},
                                         RiseCase{3, {{263, 3}, {264, 4}}},
                                         RiseCase{8, {{458, 8}, {459, 9}, {480, 9}}}));

TEST_F(LevelsTest, StrategyGameNeverRises) {
    WriteSettings(smallStrategy);
    random.Script(ScriptedRandom::Dealing("R", false));
    Make();
    c().mnuGStart->trigger();
    // Eighty moves go past piece 75, where a timed game from level 0 would have risen.
    Moves(80);
    EXPECT_EQ(levels().level(), 0);
    EXPECT_TRUE(flashWaits.empty());
}

TEST_F(LevelsTest, LevelButtonsFollowTheGame) {
    WriteSettings(smallTimed + "Level=2\n");
    Make();
    EXPECT_EQ(LevelButtons(), ".ev .ev Pev .ev .ev .ev .ev .ev .ev .ev");
    c().mnuGStart->trigger();
    EXPECT_EQ(LevelButtons(), ".-v .-v P-v .ev .ev .ev .ev .ev .ev .ev");
    // Piece 207 lifts the game from level 2 to 3, and the button just left is locked with the
    // lower ones. Choosing level 5 by hand then locks 3 and 4 and gives the timer its new period
    // at once.
    Moves(207);
    EXPECT_EQ(LevelButtons(), ".-v .-v .-v P-v .ev .ev .ev .ev .ev .ev");
    Button("l5")->trigger();
    EXPECT_EQ(LevelButtons(), ".-v .-v .-v .-v .-v P-v .ev .ev .ev .ev");
    EXPECT_EQ(c().tmr->interval(), Levels::TickPeriod(5));
    prompts.texts.push_back(QStringLiteral("Flo"));
    c().mnuGStop->trigger();
    EXPECT_EQ(levels().level(), 5) << "a level chosen by hand stays after the game";
    EXPECT_EQ(LevelButtons(), ".ev .ev .ev .ev .ev Pev .ev .ev .ev .ev");

    Button("l1")->trigger();
    EXPECT_EQ(levels().level(), 1);
    Settings settings = game().settings();
    EXPECT_EQ(Panel("sf"),
              "Score factor : " + QString::number(ComputeScoreFactor(settings), 'f', 2));
    EXPECT_FALSE(c().tmr->isActive()) << "choosing a level between games arms nothing";
}

TEST_F(LevelsTest, RecordMarkFollowsTheBestScore) {
    WriteSettings(smallTimed);
    Make();
    const std::int32_t score = StartScoringGame();
    ASSERT_GT(score, 0);
    EXPECT_TRUE(RecordMarkShown()) << "an empty list is passed by the first move";

    // A list whose best score is the one given, or an empty one for 0.
    const auto setBest = [&](std::int32_t best) {
        prompts.answers.push_back(true);
        korvel->highScores().ClearHighScores();
        if (best > 0) {
            korvel->highScores().InsertHighScore(best, QStringLiteral("Ida"));
        }
        ASSERT_EQ(korvel->highScores().bestScore(), best);
    };
    // The game's score stays the same while the best score is moved around it, so UpdateScore
    // meets it from above, level and below.
    const auto scoreAgainst = [&](std::int32_t best) {
        setBest(best);
        levels().UpdateScore();
    };
    // Takes the picture away but leaves the game marked. A score still above the best must not
    // draw it again, since drawing belongs to the moment of passing. Falling below clears the
    // marked state, drawing level leaves it cleared, and passing once more brings the picture
    // back.
    c().fStatB->SetRecordMark({});
    scoreAgainst(score - 1);
    EXPECT_FALSE(RecordMarkShown()) << "set once per stretch above the best";
    scoreAgainst(score);
    EXPECT_TRUE(levels().recordMarked()) << "an equal score neither sets nor clears";
    scoreAgainst(score + 1);
    EXPECT_FALSE(levels().recordMarked());
    scoreAgainst(score);
    EXPECT_FALSE(RecordMarkShown());
    scoreAgainst(score - 1);
    EXPECT_TRUE(RecordMarkShown());
    EXPECT_EQ(c().fStatB->recordMark()->pixmap().deviceIndependentSize(), QSizeF(16, 16));

    prompts.texts.push_back(QStringLiteral("Gus"));
    c().mnuGStop->trigger();
    EXPECT_FALSE(RecordMarkShown()) << "no game, no mark";

    // The last game ended marked; the next one, against a best of 0 as after
    // the list was cleared, shows the mark at its first move all the same.
    c().mnuGStart->trigger();
    EXPECT_FALSE(levels().recordMarked());
    // The game just stopped may have entered its score in the list, so the list is emptied to let
    // the first move pass a best of 0.
    setBest(0);
    Move();
    EXPECT_TRUE(RecordMarkShown());
}

TEST_F(LevelsTest, CaptionsClearBetweenGames) {
    WriteSettings(smallTimed);
    Make();
    StartScoringGame();
    EXPECT_EQ(c().frmKorvel->title(), "Korvel : 1");
    prompts.texts.push_back(QStringLiteral("Hal"));
    c().mnuGStop->trigger();
    EXPECT_EQ(c().frmBoard->title(), "Dump");
    EXPECT_EQ(c().frmKorvel->title(), "Korvel");
    EXPECT_TRUE(c().lblScore->text().isEmpty());
    EXPECT_TRUE(c().lblPieces->text().isEmpty());
}

} // namespace
} // namespace korvel
