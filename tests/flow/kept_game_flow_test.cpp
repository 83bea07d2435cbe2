// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvel_fixture.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// Appended straight to a mode's settings, before any section header. It ends its line, so that
// PlayAndClose can add another.
const QByteArray keeping = "Keep unfinished game=True\n";

// What a game consists of, to compare a game before the close with the one
// taken up at the next start.
struct Snapshot {
    KorvelQuads korvel;
    DumpQuads dump;
    Ages korvelAge;
    Ages dumpAge;
    int pickX;
    int pickY;
    int freeSpace;
    int liveBlocks;
    int zaps;
    std::int32_t score;
    std::int32_t pieces;
    std::int16_t level;
    std::int16_t startLevel;
    // Compares member by member, so a new field is covered at once. It has to be added to Take()
    // at the same place too: a last field left out there would be zero in both snapshots and
    // always match.
    bool operator==(const Snapshot&) const = default;
};

class KeptGameFlowTest : public KorvelTest {
protected:
    // The values follow the order of the fields in Snapshot. They are held by value, so a snapshot
    // outlives the game it was taken from.
    Snapshot Take() {
        const Game& g = game();
        return {g.korvelQuad(),
                g.dumpQuad(),
                g.korvelAge(),
                g.dumpAge(),
                g.pickX(),
                g.pickY(),
                g.freeSpace(),
                g.liveBlocks(),
                g.zaps(),
                g.score(),
                g.piecesPlaced(),
                korvel->levels().level(),
                korvel->levels().startLevel()};
    }

    // The next start, on the file the close left.
    void Restart() {
        // The game goes before the store, and Reopen() then reads the file afresh. Prompts of the
        // earlier run are cleared, so the tests can count those of the new start alone.
        korvel.reset();
        store.reset();
        Reopen();
        prompts.shown.clear();
        Make();
    }

    // Plays a game part way, with scores in the list that its score beats,
    // and closes the window.
    Snapshot PlayAndClose(const QByteArray& settings) {
        WriteSettings(settings + "Level=2\n");
        Make();
        StartScoringGame();
        Moves(7);
        FillList(1);
        // Taken before the close, while the game still exists.
        const Snapshot played = Take();
        window().close();
        return played;
    }
};

TEST_F(KeptGameFlowTest, GameClosedWithTheOptionIsTakenUpAtTheNextStart) {
    // Both modes run through the same steps; they differ in the pause after the game is taken up
    // and in the undo.
    for (const bool timed : {true, false}) {
        SCOPED_TRACE(timed ? "timed" : "strategy");
        const Snapshot played = PlayAndClose((timed ? smallTimed : smallStrategy) + keeping);
        EXPECT_TRUE(prompts.shown.empty()) << "the close asks nothing";
        EXPECT_FALSE(ReadFile().contains("Interrupted")) << "kept, not ended";
        EXPECT_TRUE(ReadFile().contains("[Kept game]"));
        EXPECT_TRUE(ReadFile().contains("\nLevel=2\n")) << "the level the game started at";

        Restart();
        // Starting the program does not bring the game back by itself; OfferKeptGame() asks first,
        // and the answer has to be queued before that call.
        EXPECT_FALSE(window().gameActive());
        prompts.answers = {true};
        korvel->OfferKeptGame();
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].kind, FakePrompts::Kind::Question);
        EXPECT_TRUE(prompts.shown[0].text.contains(QString::number(played.score)));
        EXPECT_EQ(prompts.shown[0].byDefault, Prompts::Answer::Yes)
            << "Enter keeps the game rather than throwing it away";
        ASSERT_TRUE(window().gameActive());
        EXPECT_FALSE(ReadFile().contains("Kept game")) << "taken up, it leaves the file";
        EXPECT_TRUE(Take() == played) << "the same boards, counts and levels";
        EXPECT_EQ(korvel->playStates().paused(), timed) << "a timed game waits for the player";
        EXPECT_EQ(c().lblScore->text(), QString::number(played.score));
        EXPECT_EQ(c().lblPieces->text(), QString::number(played.pieces));
        EXPECT_EQ(c().mnuGResume->isVisible(), timed);
        EXPECT_TRUE(c().mnuGStop->isVisible());
        // The strategy game is running at this point, while the timed one is paused and would
        // first have to be resumed.
        if (!timed) {
            Move();
            EXPECT_EQ(game().piecesPlaced(), played.pieces + 1) << "play goes on";
            ASSERT_TRUE(c().mnuGUndo->isEnabled()) << "a move of the game taken up can be undone";
            // One move was made since the start, so one undo reaches the state taken up. Moves
            // from before the close cannot be undone.
            c().mnuGUndo->trigger();
            EXPECT_TRUE(Take() == played) << "back to the game as it was taken up";
            EXPECT_FALSE(c().mnuGUndo->isEnabled()) << "no further than that";
        }

        // Taken up once: the next start offers nothing.
        prompts.texts = {QStringLiteral("Ann")};
        korvel->playStates().Stop();
        window().close();
        Restart();
        korvel->OfferKeptGame();
        EXPECT_TRUE(prompts.shown.empty());
    }
}

TEST_F(KeptGameFlowTest, DeclinedGameIsEnteredAsInterrupted) {
    // Kept from a strategy game; the next start is in the timed game.
    PlayAndClose(smallStrategy + keeping);
    // The lambda reads the old file before WriteSettings replaces it, since arguments are
    // evaluated first. The header with its line end is 12 characters long, so only the lines below
    // it are carried over.
    WriteSettings(smallTimed + "[Kept game]\n" + [] {
        QByteArray section = ReadFile();
        return section.mid(section.indexOf("[Kept game]\n") + 12);
    }());
    Restart();
    // Declining ends the game for good: its score goes into the list and the kept section leaves
    // the file.
    prompts.answers = {false};
    korvel->OfferKeptGame();
    EXPECT_FALSE(window().gameActive());
    EXPECT_TRUE(game().settings().timedGame) << "the current mode stays";
    // The keys with "HST" are those of the strategy list, which is filled although the timed mode
    // is current.
    EXPECT_EQ(ReadFile().count("HST"), 10) << "entered in the list of the game's own mode";
    EXPECT_EQ(ReadFile().count("Interrupted         "), 1);
    EXPECT_FALSE(ReadFile().contains("Kept game"));
}

TEST_F(KeptGameFlowTest, WithTheOptionOffTheCloseEntersTheGameAsBefore) {
    PlayAndClose(smallTimed);
    EXPECT_EQ(ReadFile().count("Interrupted         "), 1);
    EXPECT_FALSE(ReadFile().contains("Kept game"));
    Restart();
    korvel->OfferKeptGame();
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(KeptGameFlowTest, AlteredGameIsRefusedWithAMessage) {
    PlayAndClose(smallTimed + keeping);
    QByteArray file = ReadFile();
    // The search text has 6 characters, so this is the first character of the value. Inserting a
    // digit there changes the value but leaves its key readable.
    const qsizetype game = file.indexOf("\nGame=") + 6;
    file.insert(game, "1");
    WriteFile(file);
    Restart();
    korvel->OfferKeptGame();
    // The one prompt is a message and not a question, so no answer is queued for it.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, FakePrompts::Kind::Information);
    EXPECT_TRUE(prompts.shown[0].text.contains("altered"));
    EXPECT_FALSE(window().gameActive());
    EXPECT_FALSE(ReadFile().contains("Interrupted")) << "an altered score is not entered";
    EXPECT_FALSE(ReadFile().contains("Kept game"));
}

// A log-out keeps the game, since the session may end the program without a
// close; a game that then ends before the close is no longer kept.
TEST_F(KeptGameFlowTest, ALogOutKeepsTheGameUntilItEnds) {
    WriteSettings(smallTimed + keeping);
    Make();
    StartScoringGame();
    // Writes the kept game while play goes on, so the section in the file can fall behind the
    // game.
    korvel->CommitData();
    EXPECT_TRUE(ReadFile().contains("Version=1"));
    EXPECT_TRUE(window().gameActive());

    // Puts the scores in the list above that of the game, so the stop enters nothing and needs no
    // name.
    FillList(game().score() + 1);
    c().mnuGStop->trigger();
    window().close();
    // The section written at the log-out has to be gone, or the next start would offer a game that
    // has already ended.
    EXPECT_FALSE(ReadFile().contains("Kept game"));
    Restart();
    korvel->OfferKeptGame();
    EXPECT_TRUE(prompts.shown.empty());
}

} // namespace
} // namespace korvel
