// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvel_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <tuple>

namespace korvel {
namespace {

// The keys of the whole window: the focus between the boards and the
// toolbar's keys.
class KeyboardPlayTest : public KorvelTest {
protected:
    // The settings go to the file before Make, which loads them. The window is then made the
    // active one, because QApplication::focusWidget() returns null while the application has no
    // active window.
    void MakeActive(const QByteArray& general) {
        WriteSettings(general);
        Make();
        QApplication::setActiveWindow(&window());
    }
    // The key goes to the widget named here, whatever has the focus, so the tests compare Focus()
    // separately. Toolbar and pause keys are sent to the window itself.
    void Press(QWidget* on, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(on, key, modifiers);
    }
    QWidget* Focus() { return QApplication::focusWidget(); }
};

TEST_F(KeyboardPlayTest, TabTakesTheCursorFromOneBoardToTheOtherAndAPauseKeepsIt) {
    MakeActive(smallTimed);
    EXPECT_EQ(Focus(), c().picKorvel) << "the Korvel has the keys from the start";
    c().mnuGStart->trigger();
    Press(c().picKorvel, Qt::Key_Tab);
    EXPECT_EQ(Focus(), c().picBoard);
    EXPECT_TRUE(c().picBoard->keyboardCursor());
    EXPECT_FALSE(c().picKorvel->keyboardCursor());
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, so both are given.
    Press(c().picBoard, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), c().picKorvel);
    Press(c().picKorvel, Qt::Key_Tab);
    ASSERT_EQ(Focus(), c().picBoard);

    // P works as a toggle: the first press pauses and the second resumes. The assertion between
    // them proves that there was a pause for the focus to survive.
    Press(&window(), Qt::Key_P);
    ASSERT_TRUE(korvel->playStates().paused());
    Press(&window(), Qt::Key_P);
    EXPECT_EQ(Focus(), c().picBoard);
    EXPECT_TRUE(c().picBoard->keyboardCursor());

    // A move by the keys alone: select on the Korvel, lay on the Dump.
    Press(c().picBoard, Qt::Key_Backtab, Qt::ShiftModifier);
    Press(c().picKorvel, Qt::Key_Space);
    Press(c().picKorvel, Qt::Key_Tab);
    Press(c().picBoard, Qt::Key_Return);
    EXPECT_EQ(game().piecesPlaced(), 1);
    // The end of the game leaves the cursor where it was.
    prompts.texts.push_back(QStringLiteral("Bea"));
    // The move scored, so the name queued above is there to answer the prompt at the end of the
    // game.
    c().mnuGStop->trigger();
    EXPECT_TRUE(c().picBoard->keyboardCursor());
}

// In the whole window: a lay by the keys leaves its result in view, and a
// strategy game's Dump, aged by the move, shows it with its new ages.
TEST_F(KeyboardPlayTest, ALayByTheKeysShowsItsResultUntilTheCursorMoves) {
    MakeActive(smallStrategy);
    c().mnuGStart->trigger();
    Press(c().picKorvel, Qt::Key_Tab);
    ASSERT_EQ(Focus(), c().picBoard);
    BoardInput& input = korvel->boardInput();
    ASSERT_EQ(input.hotX(), 1) << "the cursor previews the piece";
    // Taken before the lay, while (1, 1) is still free for the current piece. Asked afterwards,
    // DropResult would answer for the next piece on a changed Dump.
    const std::optional<Quad> result = game().DropResult(1, 1);
    ASSERT_TRUE(result);

    Press(c().picBoard, Qt::Key_Space);
    ASSERT_EQ(game().piecesPlaced(), 1);
    EXPECT_EQ(game().QuadAt(Board::Dump, 1, 1), *result);
    EXPECT_EQ(input.hotX(), -1) << "no preview over the move's result";
    EXPECT_EQ(c().picBoard->keyboardCursorLook(), DrawingSurface::CursorLook::Plain);
    const QImage shown = c().picBoard->buffer();
    // Cells count from 1, so column 1 has its middle at 0.5. The image is addressed in device
    // pixels, hence the factor: at a ratio of 2, a middle at 10 is read at 20.
    const auto middle = [&](int column, int row) {
        return shown.pixelColor(
            (c().picBoard->ToPixels(QPointF(column - 0.5, row - 0.5)) * shown.devicePixelRatio())
                .toPoint());
    };
    // The result's four letters run row by row: [0] and [1] are the top cells (1, 1) and (2, 1),
    // [2] and [3] the ones below. The first entry names std::tuple so that the list's element type
    // can be deduced.
    for (const auto& [column, row, letter] : {std::tuple{1, 1, (*result)[0]},
                                              {2, 1, (*result)[1]},
                                              {1, 2, (*result)[2]},
                                              {2, 2, (*result)[3]}}) {
        // The age is read after the move, so a surface still painted with the old ages would show
        // another colour wherever the age changes it.
        const std::optional<QColor> drawn =
            BoardPainter::BoardColour(letter, game().Age(Board::Dump, column, row));
        ASSERT_TRUE(drawn);
        EXPECT_EQ(middle(column, row), *drawn) << column << ", " << row;
    }

    // One step away and back ends on (1, 1) again, but as a cursor move, which brings the preview
    // back for the next piece.
    Press(c().picBoard, Qt::Key_Right);
    Press(c().picBoard, Qt::Key_Left);
    // Whether the next piece fits here depends on the deal, so the expectation is worked out from
    // DropResult: 1 and a plain cursor if it fits, -1 and a refused one if not.
    EXPECT_EQ(input.hotX(), game().DropResult(1, 1) ? 1 : -1);
    EXPECT_EQ(c().picBoard->keyboardCursorLook(), game().DropResult(1, 1)
                                                      ? DrawingSurface::CursorLook::Plain
                                                      : DrawingSurface::CursorLook::Refused);
}

struct ButtonKey {
    const char* button;
    Qt::Key key;
    const char* tooltip;
};

TEST_F(KeyboardPlayTest, ToolbarKeysPressTheirButtonsWhileTheButtonsMayBePressed) {
    MakeActive(smallTimed);
    // The order counts. "timed" follows "think" and "doubleturn" follows "singleturn", so the
    // table ends in a timed game with multiple turns, as checked after the loop. Digits are one
    // ahead of the button names: 3 presses "l2", and 0 stands for the tenth, "l9".
    const ButtonKey keys[] = {
        {"think", Qt::Key_S, "Strategy game, no timing (S)"},
        {"timed", Qt::Key_T, "Normal game, play against time (T)"},
        {"l2", Qt::Key_3, "Level 3 (12 seconds) (3)"},
        {"l9", Qt::Key_0, "Level 10 (1.5 seconds) (0)"},
        {"l0", Qt::Key_1, "Level 1 (15 seconds) (1)"},
        {"singleturn", Qt::Key_A, "Single anti-clockwise turn in korvel (A)"},
        {"doubleturn", Qt::Key_D, "Multiple turns in korvel (D)"},
    };
    for (const ButtonKey& key : keys) {
        Press(&window(), key.key);
        EXPECT_TRUE(Button(key.button)->isChecked()) << key.button;
    }
    EXPECT_TRUE(game().settings().timedGame);
    EXPECT_FALSE(game().settings().singleTurns);
    Press(&window(), Qt::Key_M);
    EXPECT_TRUE(game().settings().soundOn) << "the settings had the sound off";

    // In a game the mode and the lower levels are locked, the keys with them.
    Press(&window(), Qt::Key_3);
    // The game starts at level index 2. S and 1 must then change nothing, while 5 still works
    // because it asks for the higher index 4.
    c().mnuGStart->trigger();
    Press(&window(), Qt::Key_S);
    Press(&window(), Qt::Key_1);
    EXPECT_TRUE(game().settings().timedGame);
    EXPECT_TRUE(Button("l2")->isChecked());
    Press(&window(), Qt::Key_5);
    EXPECT_TRUE(Button("l4")->isChecked());

    // The tooltips read as ever until the keyboard cursor first shows.
    EXPECT_EQ(Button("sound")->toolTip(), "Sound");
    // An arrow key on the Korvel brings up the keyboard cursor, and from then on the tooltips name
    // their keys. Help has no key added.
    Press(c().picKorvel, Qt::Key_Down);
    EXPECT_EQ(Button("sound")->toolTip(), "Sound (M)");
    for (const ButtonKey& key : keys) {
        EXPECT_EQ(Button(key.button)->toolTip(), key.tooltip);
    }
    EXPECT_EQ(Button("help")->toolTip(), "Help");
}

} // namespace
} // namespace korvel
