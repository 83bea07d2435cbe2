// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvel_fixture.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// Triggers toolbar actions in a complete main window and checks what follows in the settings, the
// panels, the mouse pointer and the help requests. A test writes its settings text first and then
// builds the window with Make or MakeOn. From there it works on the actions themselves, not
// through mouse clicks on the buttons.
class ToolbarCommandsTest : public KorvelTest {};

TEST_F(ToolbarCommandsTest, ModeButtonsSwitchTheListAndTheLevelButtons) {
    WriteSettings(smallTimed + "Level=6\n");
    store = std::make_unique<SettingsStore>();
    {
        FakePrompts quiet;
        HighScoreList list(*store, quiet);
        // The flag picks the list: false is the strategy one, true the timed one, so 77 and 555
        // tell later which list the panel shows.
        list.LoadHighScores(false);
        list.InsertHighScore(77, QStringLiteral("Ida"));
        list.LoadHighScores(true);
        list.InsertHighScore(555, QStringLiteral("Jo"));
    }
    MakeOn(*store);
    EXPECT_EQ(Panel("hs"), "High score : 555");

    Button("think")->trigger();
    EXPECT_FALSE(game().settings().timedGame);
    EXPECT_EQ(Panel("hs"), "High score : 77");
    // One entry was inserted, so the tenth place is still empty and counts 0.
    EXPECT_EQ(korvel->highScores().tenthScore(), 0);
    for (std::int16_t level = 0; level <= Levels::topLevel; ++level) {
        EXPECT_FALSE(c().tbView->Button(Levels::LevelKey(level))->isVisible()) << level;
    }
    const float strategyFactor = game().scoreFactor();
    EXPECT_EQ(strategyFactor, ComputeScoreFactor(game().settings()));
    EXPECT_EQ(Panel("sf"), "Score factor : " + QString::number(strategyFactor, 'f', 2));

    Button("timed")->trigger();
    EXPECT_TRUE(game().settings().timedGame);
    EXPECT_EQ(Panel("hs"), "High score : 555");
    EXPECT_TRUE(Button("l6")->isVisible());
    // Level=6 has outlasted the strategy game, during which the level buttons were hidden.
    EXPECT_TRUE(Button("l6")->isChecked());
    EXPECT_NE(game().scoreFactor(), strategyFactor);
}

TEST_F(ToolbarCommandsTest, SoundAndTurnButtonsSetTheirSettings) {
    WriteSettings(smallTimed);
    Make();
    Button("sound")->trigger();
    EXPECT_TRUE(game().settings().soundOn);
    Button("sound")->trigger();
    EXPECT_FALSE(game().settings().soundOn) << "twice leaves it as it was";

    c().mnuGStart->trigger();
    // The pointer over the selected group's right column is a turning one.
    QTest::mouseMove(c().picKorvel, Pixel(*c().picKorvel, 2, 1));
    // Without a turning pointer first, the Default pointer below would prove nothing. It has to
    // change on the button alone, with no further mouse move.
    ASSERT_EQ(c().picKorvel->mousePointer(), DrawingSurface::Pointer::Custom);
    Button("singleturn")->trigger();
    EXPECT_TRUE(game().settings().singleTurns);
    EXPECT_EQ(c().picKorvel->mousePointer(), DrawingSurface::Pointer::Default);
    Button("doubleturn")->trigger();
    EXPECT_FALSE(game().settings().singleTurns);
}

TEST_F(ToolbarCommandsTest, HelpButtonOpensTopic90InEveryState) {
    WriteSettings(smallTimed);
    Make();
    Button("help")->trigger();
    c().mnuGStart->trigger();
    ASSERT_FALSE(c().mnuHelp->isEnabled()) << "the Help menu is away while a timed game runs";
    Button("help")->trigger();
    c().mnuGPause->trigger();
    Button("help")->trigger();
    // One request before the game, one while it runs and one while it is paused.
    EXPECT_EQ(help.topics, (std::vector<int>{90, 90, 90}));
}

} // namespace
} // namespace korvel
