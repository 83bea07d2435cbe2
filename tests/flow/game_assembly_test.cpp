// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvel_fixture.h"
#include "options_dialog.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>

namespace korvel {
namespace {

// Runs the assembled game on a settings file and checks what reaches the window, the file and the
// recorded prompts. Tests write the file first, then build the game with Make or MakeOn, then work
// its menus or end it by a close, a signal or a log-out. The helpers here cover the two ends of
// that path: one seeds a high score list before the game is built, the other reads back what was
// saved.
class GameAssemblyTest : public KorvelTest {
protected:
    // Puts entries into a list of the store before the window reads it.
    void StoreEntry(bool timed, std::int32_t score, const char* name) {
        // Prompts of its own, so that nothing the list might say here turns up in the prompts a
        // test inspects.
        FakePrompts quiet;
        HighScoreList list(*store, quiet);
        // Choosing the timed or the strategy list comes first, since the insertion itself does not
        // say which one it is for.
        list.LoadHighScores(timed);
        list.InsertHighScore(score, QString::fromLatin1(name));
    }

    // The [General] lines of the file as written.
    static QList<QByteArray> GeneralLines() {
        const QByteArray file = ReadFile();
        const qsizetype start = file.indexOf("[General]\n");
        const qsizetype end = file.indexOf("\n[", start + 1);
        // A section that is last in the file has no following "\n[", and the length -1 then takes
        // everything to the end. Trimming drops the blank line before the next section, which
        // would otherwise count as an entry, and mid(1) drops the heading:
        // "[General]\nLevel=2\nLives=5\n\n" gives two lines.
        return file.mid(start, end < 0 ? -1 : end - start).trimmed().split('\n').mid(1);
    }
};

TEST_F(GameAssemblyTest, LoadBringsTheStoredSettingsAndListInTheIdleState) {
    WriteSettings("Board size=6\nLives=5\nRenewed life=-2\nProbability of white piece=0.1\n"
                  "Maximum zaps=4\nLevel=4\nSound=False\nSingle turns in korvel=True\n"
                  "Strategy version=True\nSwap korvel and dump=True\nForm height=6000\n");
    // The store is made by hand because the entries must be in it before MakeOn builds the game.
    store = std::make_unique<SettingsStore>();
    // The two lists get different best scores, so the panel's 321 proves that the strategy list
    // was loaded; 999 would be the timed one.
    StoreEntry(false, 321, "Kim");
    StoreEntry(true, 999, "Lou");
    MakeOn(*store);

    const Settings& settings = game().settings();
    EXPECT_EQ(settings.boardSize, 6);
    EXPECT_EQ(settings.lives, 5);
    EXPECT_EQ(settings.renewedLife, -2);
    EXPECT_FLOAT_EQ(settings.whiteChance, 0.1f);
    EXPECT_EQ(settings.maxZaps, 4);
    EXPECT_TRUE(settings.swapBoards);
    EXPECT_EQ(window().OuterHeightTwips(), 6000);
    EXPECT_FALSE(window().gameActive());

    // The stored level is kept as the checked button even while the level buttons are hidden.
    EXPECT_TRUE(Button("l4")->isChecked());
    EXPECT_FALSE(Button("l4")->isVisible()) << "no levels in the strategy game";
    EXPECT_TRUE(Button("think")->isChecked());
    EXPECT_TRUE(Button("singleturn")->isChecked());
    EXPECT_FALSE(Button("sound")->isChecked());
    EXPECT_TRUE(c().mnuGStart->isVisible());
    EXPECT_FALSE(c().mnuGStop->isVisible());
    // isHidden() asks about the frame itself, whereas isVisible() would also be false because of a
    // hidden parent.
    EXPECT_TRUE(c().frmIndicate->isHidden());
    EXPECT_EQ(Panel("hs"), "High score : 321") << "the strategy game's list";
    EXPECT_EQ(game().scoreFactor(), ComputeScoreFactor(settings));
    EXPECT_EQ(Panel("sf"), "Score factor : " + QString::number(game().scoreFactor(), 'f', 2));
    // The dump is one smaller than the board on each side: size 6 gives 5 x 5 = 25 free places.
    EXPECT_EQ(Panel("fc"), "Free space in Dump : 25");
}

struct UnloadCase {
    bool playing;
    // How far the tenth best score lies below the game's score.
    int below;
    // Whether the close is expected to enter the game's score in the list under "Interrupted".
    bool interrupted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UnloadCase.
void PrintTo(const UnloadCase& test, std::ostream* out) {
    *out << (test.playing ? "playing" : "idle") << (test.interrupted ? ", interrupted" : "");
}

// The fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class UnloadTest : public GameAssemblyTest, public testing::WithParamInterface<UnloadCase> {};

TEST_P(UnloadTest, ClosingWritesTheSettingsOnceAndAnInterruptedGamesScore) {
    const UnloadCase& test = GetParam();
    WriteSettings(smallTimed + "Level=2\nForm height=5500\n");
    Make();
    if (test.playing) {
        StartScoringGame();
        Moves(206);
        // The level must differ from the stored 2, or the check of the saved level below could not
        // tell the starting level from the current one.
        ASSERT_EQ(korvel->levels().level(), 3) << "risen during the game";
        FillList(game().score() - test.below);
    }
    // Differs from the 5500 in the file, so a saved 6300 can only come from the close.
    window().SetOuterHeightTwips(6300);

    window().close();
    EXPECT_TRUE(prompts.shown.empty()) << "the unload asks nothing";
    EXPECT_FALSE(c().tmr->isActive()) << "no tick after the settings are written";
    EXPECT_EQ(help.quits, 1);
    const QList<QByteArray> general = GeneralLines();
    EXPECT_EQ(general.size(), 11);
    EXPECT_TRUE(general.contains("Level=2")) << "the level the game started at";
    EXPECT_TRUE(general.contains("Form height=6300"));
    EXPECT_TRUE(general.contains("Board size=3"));
    const QByteArray interrupted = "Interrupted         ";
    EXPECT_EQ(ReadFile().count(interrupted), test.interrupted ? 1 : 0);

    // A log-out or the program's end after the close writes nothing more.
    const QByteArray written = ReadFile();
    // Changes a setting after the close, so that a second write would show as a difference in the
    // file.
    Button("sound")->trigger();
    korvel->Unload();
    EXPECT_EQ(ReadFile(), written);
    EXPECT_EQ(help.quits, 1);
}

// Idle, then a score that only ties the tenth best and is not entered, then one that beats it by 1
// and is.
INSTANTIATE_TEST_SUITE_P(IdleAndPlaying, UnloadTest,
                         testing::Values(UnloadCase{false, 0, false}, UnloadCase{true, 0, false},
                                         UnloadCase{true, 1, true}));

TEST_F(GameAssemblyTest, ALogOutWritesTheSettingsAndTheGameGoesOn) {
    WriteSettings(smallTimed + "Level=2\n");
    Make();
    StartScoringGame();
    Moves(206);
    ASSERT_EQ(korvel->levels().level(), 3);

    // Unlike a close, this saves the settings but must leave the game, its timer and its risen
    // level as they were.
    korvel->CommitData();
    EXPECT_TRUE(GeneralLines().contains("Level=2")) << "the level the game started at";
    EXPECT_FALSE(ReadFile().contains("Interrupted")) << "the log-out may still be cancelled";
    EXPECT_TRUE(window().gameActive());
    EXPECT_TRUE(c().tmr->isActive());
    EXPECT_EQ(korvel->levels().level(), 3);
    EXPECT_EQ(help.quits, 0);
}

TEST_F(GameAssemblyTest, ExitUnloadsAsTheCloseBoxDoes) {
    WriteSettings(smallTimed);
    Make();
    c().mnuGExit->trigger();
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(GeneralLines().size(), 11);
    EXPECT_EQ(help.quits, 1);
}

TEST_F(GameAssemblyTest, SettingsThatCannotBeSavedAreToldAtTheClose) {
    WriteSettings(smallTimed);
    Make();
    Button("l4")->trigger();
    // A folder where the file should be: no write succeeds, even as root.
    ASSERT_TRUE(QFile::remove(FilePath()));
    ASSERT_TRUE(QDir().mkpath(FilePath()));
    window().close();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, FakePrompts::Kind::Critical);
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("Korvel 2.0"));
    // The lines of the message are parted by carriage returns, not line feeds.
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Your settings could not be saved in the file\r") + FilePath() +
                  QStringLiteral("\rit is a folder."));
}

// A log-out sends the signal and waits: no box may hold the program up then;
// the next start tells, once.
TEST_F(GameAssemblyTest, SettingsThatCannotBeSavedAtASignalAreToldAtTheNextStart) {
    WriteSettings(smallTimed);
    Make();
    ASSERT_TRUE(QFile::remove(FilePath()));
    ASSERT_TRUE(QDir().mkpath(FilePath()));
    // Captures only what the signal's close prints; each capture has to be ended before another
    // may begin.
    testing::internal::CaptureStderr();
    korvel->CloseForSignal();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_NE(said.find("cannot write the settings file " + FilePath().toStdString()),
              std::string::npos)
        << said;

    // Clears the way for the following starts, which find an ordinary path again.
    ASSERT_TRUE(QDir().rmdir(FilePath()));
    // The second start finds no note left.
    for (const std::size_t told : {1u, 1u}) {
        Make();
        korvel->TellUnsavedAtLastEnd();
        ASSERT_EQ(prompts.shown.size(), told);
        EXPECT_EQ(prompts.shown[0].kind, FakePrompts::Kind::Critical);
        EXPECT_EQ(prompts.shown[0].text,
                  QStringLiteral("When the game was last ended by the system, your settings could "
                                 "not be saved in the file\r") +
                      FilePath() + QStringLiteral("\rit is a folder."));
    }
}

class OptionsCommandTest : public GameAssemblyTest, public testing::WithParamInterface<bool> {};

TEST_P(OptionsCommandTest, StartsTheWindowOverHoweverTheDialogCloses) {
    const bool apply = GetParam();
    WriteSettings(smallTimed);
    Make();
    StartScoringGame();
    // Queued before the stop, so that the answer is ready when the end of the game asks for a
    // name.
    prompts.texts.push_back(QStringLiteral("Max"));
    c().mnuGStop->trigger();
    // Stands for a title left over from a game, so that the return to "Korvel" can be seen.
    c().frmKorvel->setTitle(QStringLiteral("Block age : 2"));
    int shown = 0;
    // This function takes the place of showing the dialog, so the test works its controls without
    // a modal loop.
    korvel->SetDialogs({[&](OptionsDialog& dialog) {
                            ++shown;
                            EXPECT_EQ(dialog.controls().sldrSize->value(), 3) << "values read";
                            // The slider moves in both runs; only "yes" may carry the 4 into the
                            // settings, while "close" must leave 3.
                            dialog.controls().sldrSize->setValue(4);
                            dialog.ButtonClick(apply ? QStringLiteral("yes")
                                                     : QStringLiteral("close"));
                        },
                        {}});

    c().mnuGOptions->trigger();
    // Without this, the run that applies nothing could pass although no dialog ever came up.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(game().settings().boardSize, apply ? 4 : 3);
    // Size 4 gives 3 x 3 = 9 places, size 3 gives 2 x 2 = 4.
    EXPECT_EQ(Panel("fc"), "Free space in Dump : " + QString::number(apply ? 9 : 4));
    EXPECT_EQ(game().score(), 0);
    EXPECT_EQ(game().piecesPlaced(), 0);
    EXPECT_EQ(c().frmKorvel->title(), "Korvel");
    EXPECT_EQ(game().scoreFactor(), ComputeScoreFactor(game().settings()));
    EXPECT_EQ(Panel("sf"), "Score factor : " + QString::number(game().scoreFactor(), 'f', 2));
}

INSTANTIATE_TEST_SUITE_P(AppliedOrNot, OptionsCommandTest, testing::Bool());

TEST_F(GameAssemblyTest, HelpMenuAsksTheHelpAndOpensTheAboutBox) {
    WriteSettings(smallTimed);
    Make();
    QWidget* aboutOwner = nullptr;
    // The options entry stays empty as this test never opens that dialog; the other records its
    // owner instead of showing a box.
    korvel->SetDialogs({{}, [&](QWidget* owner) { aboutOwner = owner; }});
    c().mnuHContents->trigger();
    c().mnuHHT->trigger();
    c().mnuHAbout->trigger();
    EXPECT_EQ(help.contents, 1);
    EXPECT_EQ(help.topics, std::vector<int>{100});
    EXPECT_EQ(aboutOwner, &window());
}

TEST_F(GameAssemblyTest, HighScoreCommandsShowAndClearTheList) {
    WriteSettings(smallTimed);
    Make();
    c().mnuGHS->trigger();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].title, "High scores");
    EXPECT_EQ(prompts.shown[0].text, "There are no high scores to show.");

    FillList(40);
    // Answers are used in order: No to the first clearing, which keeps the 40, then Yes to the
    // second.
    prompts.answers = {false, true};
    c().mnuGCHS->trigger();
    EXPECT_EQ(Panel("hs"), "High score : 40") << "refreshed after No as well";
    c().mnuGCHS->trigger();
    EXPECT_EQ(Panel("hs"), "High score : 0");
    EXPECT_EQ(korvel->highScores().tenthScore(), 0);
}

} // namespace
} // namespace korvel
