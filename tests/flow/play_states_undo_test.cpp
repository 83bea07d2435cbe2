// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing_surface.h"
#include "game_state.h"
#include "korvel_fixture.h"

#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// A 5 x 5 board with lives enough for every test's moves.
const QByteArray strategy = "Board size=5\nLives=10\nSound=False\nStrategy version=True\n";

// What the player sees of a game: the drawn boards and piece, the figures of
// the Statistics frame, the captions and the status bar, and the game itself.
struct Seen {
    QImage dump;
    QImage korvel;
    QImage piece;
    QStringList figures;
    GameState state;

    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
    *out << seen.figures.join(" | ").toStdString();
}

class PlayStatesUndoTest : public KorvelTest {
protected:
    void StartStrategyGame() {
        WriteSettings(strategy);
        random.Script(ScriptedRandom::Dealing("RBBRB", false));
        Make();
        QApplication::setActiveWindow(&window());
        c().mnuGStart->trigger();
        ASSERT_TRUE(window().gameActive());
    }

    Seen Look() {
        return {c().picBoard->buffer(),
                c().picKorvel->buffer(),
                c().picPiece->buffer(),
                {c().lblScore->text(), c().lblPieces->text(), c().frmBoard->title(),
                 c().frmKorvel->title(), Panel("fc"), Panel("fkorvel")},
                game().State()};
    }

    // Lays the piece on the first Dump vertex that takes it.
    void LayAnywhere() {
        const int n = game().settings().boardSize;
        for (int y = 1; y < n; ++y) {
            for (int x = 1; x < n; ++x) {
                if (game().DropResult(x, y)) {
                    Move(x, y);
                    return;
                }
            }
        }
        FAIL() << "no vertex takes the piece";
    }

    // A right click on the selected group's top right block turns it.
    void Turn() {
        QTest::mouseClick(c().picKorvel, Qt::RightButton, {},
                          Pixel(*c().picKorvel, game().pickX() + 1, game().pickY()));
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(&window(), key, modifiers);
    }
    void Undo() { Press(Qt::Key_Z, Qt::ControlModifier); }

    QString MenuTexts() const {
        QStringList list;
        for (const QAction* action : controls.mnuGame->actions()) {
            list.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return list.join('|');
    }
};

const QString partsMenu = "&Start|&Pause|&Resume|S&top|-|&High scores...|"
                          "&Clear high scores|-|&Options...|-|E&xit";

TEST_F(PlayStatesUndoTest, ThreeUndosAndTwoRedosBringBackWhatWasShown) {
    StartStrategyGame();
    std::vector<Seen> seen{Look()};
    LayAnywhere();
    seen.push_back(Look());
    // A lay after a turn, then one elsewhere from another group.
    Turn();
    seen.push_back(Look());
    ASSERT_NE(seen[2].state.korvelQuad, seen[1].state.korvelQuad) << "the turn moved no block";
    LayAnywhere();
    // A selection is no move of its own: the next lay's undo comes back to it.
    QTest::mouseClick(c().picKorvel, Qt::LeftButton, {}, Pixel(*c().picKorvel, 3, 3));
    ASSERT_EQ(game().pickX(), 3);
    seen.push_back(Look());
    LayAnywhere();
    seen.push_back(Look());
    ASSERT_EQ(game().piecesPlaced(), 3);

    for (int back = 1; back <= 3; ++back) {
        Undo();
        EXPECT_EQ(Look(), seen[seen.size() - 1 - back]) << back << " back";
    }
    EXPECT_EQ(game().piecesPlaced(), 1);
    EXPECT_TRUE(c().mnuGRedo->isEnabled());
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Look(), seen[2]);
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Look(), seen[3]);

    // A new move drops the redo that was left.
    ASSERT_TRUE(c().mnuGRedo->isEnabled());
    LayAnywhere();
    EXPECT_FALSE(c().mnuGRedo->isEnabled());
    EXPECT_TRUE(c().mnuGUndo->isEnabled());
}

TEST_F(PlayStatesUndoTest, UndoAndRedoEndTheGameMenuOnlyWhileAStrategyGameRuns) {
    StartStrategyGame();
    EXPECT_EQ(MenuTexts(), partsMenu + "|-|&Undo|Re&do");
    EXPECT_FALSE(c().mnuGUndo->isEnabled()) << "nothing to undo at the deal";
    EXPECT_FALSE(c().mnuGRedo->isEnabled());
    LayAnywhere();
    EXPECT_TRUE(c().mnuGUndo->isEnabled());
    EXPECT_FALSE(c().mnuGRedo->isEnabled());
    c().mnuGUndo->trigger();
    EXPECT_FALSE(c().mnuGUndo->isEnabled());
    EXPECT_TRUE(c().mnuGRedo->isEnabled());
    EXPECT_EQ(game().piecesPlaced(), 0);

    // Minimised, the game pauses behind its cover, and the boards are not to be rewritten.
    korvel->playStates().Pause();
    EXPECT_EQ(MenuTexts(), partsMenu);
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(game().piecesPlaced(), 0);
    c().mnuGResume->trigger();
    EXPECT_EQ(MenuTexts(), partsMenu + "|-|&Undo|Re&do");
    EXPECT_TRUE(c().mnuGRedo->isEnabled()) << "the pause kept the history";

    prompts.texts.push_back(QStringLiteral("Dee"));
    c().mnuGStop->trigger();
    EXPECT_EQ(MenuTexts(), partsMenu);
    EXPECT_FALSE(c().mnuGUndo->isEnabled());
    EXPECT_FALSE(c().mnuGRedo->isEnabled());

    // No undo in the timed game, by menu or by key.
    c().tbView->Button(QStringLiteral("timed"))->trigger();
    ASSERT_TRUE(game().settings().timedGame);
    c().mnuGStart->trigger();
    EXPECT_EQ(MenuTexts(), partsMenu);
    Move();
    Undo();
    EXPECT_EQ(game().piecesPlaced(), 1);
}

TEST_F(PlayStatesUndoTest, TheRecordMarkGoesWithTheRecordTakenBack) {
    StartStrategyGame();
    const auto marked = [&] { return !c().fStatB->recordMark()->pixmap().isNull(); };
    LayAnywhere();
    ASSERT_TRUE(marked()) << "an empty list is passed by the first move";
    Undo();
    EXPECT_FALSE(marked()) << "the score is back at 0";
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(marked());
}

TEST_F(PlayStatesUndoTest, TheLayThatEndsTheGameIsNotTakenBack) {
    StartStrategyGame();
    prompts.texts.push_back(QStringLiteral("Dee"));
    std::int32_t scoreAtPrompt = -1;
    prompts.onShow = [&] {
        // Behind the prompt's back, should a key get through.
        Undo();
        scoreAtPrompt = game().score();
    };
    std::int32_t scoreBefore = 0;
    for (int moves = 0; window().gameActive() && moves < 40; ++moves) {
        scoreBefore = game().score();
        LayAnywhere();
        if (moves == 3) {
            // An undone and remade move on the way scores as it did.
            const std::int32_t score = game().score();
            Undo();
            ASSERT_EQ(game().score(), scoreBefore);
            Press(Qt::Key_Y, Qt::ControlModifier);
            ASSERT_EQ(game().score(), score);
        }
    }
    ASSERT_FALSE(window().gameActive());
    ASSERT_GT(game().piecesPlaced(), 4) << "the game ended before the undo on the way";
    ASSERT_EQ(prompts.shown.size(), 1U);
    EXPECT_GT(scoreAtPrompt, scoreBefore) << "the final lay was taken back";
    EXPECT_EQ(korvel->highScores().highScoreValues()[0], scoreAtPrompt)
        << "a score reached with undo enters the list";
    EXPECT_EQ(MenuTexts(), partsMenu);
    Undo();
    EXPECT_EQ(game().Letter(Board::Korvel, 1, 1), Blank) << "the boards stay empty";
}

} // namespace
} // namespace korvel
