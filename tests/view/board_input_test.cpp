// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_input_fixture.h"

namespace korvel {
namespace {

// Sends mouse and key events to the two boards and checks the game's state, the drawn pixels, the
// pointer and the captions. Tests that play begin with Deal(), which leaves the group at (1, 1) of
// the Korvel, R B over W R, as the current piece. Gestures on the Korvel select, turn or zap and
// so change that piece, while gestures on the Dump preview or lay it. Game and drawing are
// separate state, so many tests look at both. The keyboard tests reach the same actions through a
// cursor, which a mouse click takes off.
constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

// Dereferences the painter's result unchecked, so the letter must be one that has a colour on the
// piece view, such as R, B or W.
QColor PieceColour(char letter) {
    return *BoardPainter::PieceColour(letter);
}

TEST_F(BoardInputTest, LeftClickOnTheKorvelSelectsTheGroupUnderThePointer) {
    Deal();
    ASSERT_TRUE(Marked(picKorvel, 1, 1));
    // The last pixel of cell (3, 2): the cell under the pointer counts, not the nearest vertex.
    QTest::mouseClick(&picKorvel, Qt::LeftButton, {},
                      Pixel(picKorvel, QPointF(3, 2)) - QPoint(1, 1));
    EXPECT_EQ(game.pickX(), 3);
    EXPECT_EQ(game.pickY(), 2);
    // A quad lists its letters in reading order: R W is the upper row of the group at (3, 2), R B
    // the lower one.
    EXPECT_EQ(game.currentPiece(), QuadOf("RWRB"));
    EXPECT_TRUE(Marked(picKorvel, 3, 2));
    EXPECT_FALSE(Marked(picKorvel, 1, 1));
    // The piece view has its own 2 by 2 cells, so group cell (3, 2) shows there at (1, 1) and (4,
    // 3) at (2, 2).
    EXPECT_EQ(PieceAt(1, 1), Red());
    EXPECT_EQ(PieceAt(2, 1), White());
    EXPECT_EQ(PieceAt(2, 2), Blue());

    // The selected vertex again, and cells that are no group's above left.
    Click(picKorvel, Qt::LeftButton, 3, 2);
    Click(picKorvel, Qt::LeftButton, 5, 2);
    Click(picKorvel, Qt::LeftButton, 2, 5);
    EXPECT_EQ(game.pickX(), 3);
    EXPECT_EQ(game.pickY(), 2);
    EXPECT_TRUE(Marked(picKorvel, 3, 2));
}

struct TurnCase {
    int column;
    int row;
    // The expected name of the pointer over the cell, before any click.
    const char* pointer;
    // The expected group at (1, 1) after one turn, in reading order.
    const char* turned;
};

// Each TEST_P of this suite runs once for every TurnCase, here four times. It does not derive from
// BoardKeysTest, so a keyboard test in it must set up the boards' focus itself.
class TurnByCell : public BoardInputTest, public testing::WithParamInterface<TurnCase> {};

// The group at (1, 1) is R B over W R.
INSTANTIATE_TEST_SUITE_P(
    BoardInput, TurnByCell,
    testing::Values(TurnCase{1, 1, "turn_acw", "BRRW"}, TurnCase{1, 2, "turn_acw", "BRRW"},
                    TurnCase{2, 1, "turn_cw", "WRRB"}, TurnCase{2, 2, "flip", "RWBR"}),
    [](const testing::TestParamInfo<TurnCase>& info) {
        // Test names must be unique and hold only letters, digits and underscores: column 1, row 2
        // gives Cell12.
        return "Cell" + std::to_string(info.param.column) + std::to_string(info.param.row);
    });

TEST_P(TurnByCell, PointerShowsTheTurnThatTheRightClickMakes) {
    const TurnCase& turn = GetParam();
    Deal();
    Move(picKorvel, turn.column, turn.row, Qt::NoButton);
    EXPECT_EQ(PointerOf(picKorvel), turn.pointer);
    Click(picKorvel, Qt::RightButton, turn.column, turn.row);
    // A quarter anticlockwise brings the upper right letter to the upper left: R B over W R
    // becomes B R over R W. Clockwise gives W R over R B, and a flip reverses the text to RWBR.
    EXPECT_EQ(ToText(game.QuadAt(Board::Korvel, 1, 1)), turn.turned);
    EXPECT_EQ(game.currentPiece(), game.QuadAt(Board::Korvel, 1, 1));
    // Index 0 is the upper left letter and index 3 the lower right one, so these two lines check
    // opposite corners of the piece view.
    EXPECT_EQ(PieceAt(1, 1), PieceColour(turn.turned[0]));
    EXPECT_EQ(PieceAt(2, 2), PieceColour(turn.turned[3]));
    // The marker is drawn by XOR and a second drawing erases it, so after the turn has redrawn the
    // cells it must be on them exactly once.
    EXPECT_TRUE(Marked(picKorvel, 1, 1));
}

TEST_F(BoardInputTest, OutsideTheGroupOrWithAButtonHeldNothingTurns) {
    Deal();
    Move(picKorvel, 1, 1, Qt::NoButton);
    ASSERT_EQ(PointerOf(picKorvel), "turn_acw");
    Move(picKorvel, 3, 1, Qt::NoButton);
    EXPECT_EQ(PointerOf(picKorvel), "default");
    // Cell (2, 2) would offer a flip to a free pointer; the held button alone takes the offer
    // away.
    Move(picKorvel, 2, 2, Qt::RightButton);
    EXPECT_EQ(PointerOf(picKorvel), "default");
    Click(picKorvel, Qt::RightButton, 3, 1);
    Click(picKorvel, Qt::MiddleButton, 1, 1);
    EXPECT_EQ(game.QuadAt(Board::Korvel, 1, 1), QuadOf("RBWR"));
}

TEST_F(BoardInputTest, SingleTurnsTurnAQuarterByEveryCellAndShowNoPointer) {
    Deal();
    Move(picKorvel, 2, 1, Qt::NoButton);
    ASSERT_EQ(PointerOf(picKorvel), "turn_cw");
    // No mouse move follows the change of setting, so the pointer over the Korvel is reset by an
    // explicit call. Otherwise the old turn_cw would have no event to replace it.
    ChangeSettings([](Settings& s) { s.singleTurns = true; });
    input.ResetKorvelPointer();
    EXPECT_EQ(PointerOf(picKorvel), "default");

    game.ShowZaps(Game::ZapEarning::Earn);
    Move(picKorvel, 2, 2, Qt::NoButton);
    // With single turns on, a Ctrl move over the Korvel shows neither the zap pointer, although a
    // zap is in hand, nor the age of the block.
    Move(picKorvel, 2, 2, Qt::NoButton, ctrl);
    EXPECT_EQ(PointerOf(picKorvel), "default");
    EXPECT_TRUE(captions.empty());

    // Cell (2, 2) would flip the group under the default setting; here it gives a quarter
    // anticlockwise, RBWR to BRRW.
    Click(picKorvel, Qt::RightButton, 2, 2);
    EXPECT_EQ(game.QuadAt(Board::Korvel, 1, 1), QuadOf("BRRW"));
    // Three more quarters by the other three cells go BRRW, RWBR, WRRB and back to RBWR. A cell
    // that turned by another amount would miss the start.
    Click(picKorvel, Qt::RightButton, 2, 1);
    Click(picKorvel, Qt::RightButton, 1, 2);
    Click(picKorvel, Qt::RightButton, 1, 1);
    EXPECT_EQ(game.QuadAt(Board::Korvel, 1, 1), QuadOf("RBWR"));

    // Ctrl with the right button still zaps.
    Click(picKorvel, Qt::RightButton, 1, 1, ctrl);
    EXPECT_EQ(game.QuadAt(Board::Korvel, 1, 1), QuadOf("WBWR"));
    EXPECT_EQ(game.zaps(), 0);
}

TEST_F(BoardInputTest, CtrlRightClickZapsAndShowsTheNewPiece) {
    Deal();
    // This call puts one zap in hand, which the click below spends.
    game.ShowZaps(Game::ZapEarning::Earn);
    Move(picKorvel, 1, 1, Qt::NoButton, ctrl);
    EXPECT_EQ(PointerOf(picKorvel), "zap_cursor");
    Click(picKorvel, Qt::RightButton, 1, 1, ctrl);
    EXPECT_EQ(game.Letter(Board::Korvel, 1, 1), 'W');
    EXPECT_EQ(game.zaps(), 0);
    // The zapped cell belongs to the selected group, so the current piece must change along with
    // the board: RBWR becomes WBWR.
    EXPECT_EQ(game.currentPiece(), QuadOf("WBWR"));
    EXPECT_EQ(PieceAt(1, 1), White());
    EXPECT_EQ(Middle(picKorvel, 1, 1), White());
    EXPECT_TRUE(Marked(picKorvel, 1, 1));
    // None left: the pointer no longer offers one.
    Move(picKorvel, 2, 1, Qt::NoButton, ctrl);
    EXPECT_EQ(PointerOf(picKorvel), "default");
}

TEST_F(BoardInputTest, RefusedZapChangesNothingButRedrawsThePiece) {
    Deal();
    // Paints the whole piece view green. The right colours can then come back only through a
    // redraw, since a refused zap leaves the letters as they were.
    const auto blotPiece = [this] {
        picPiece.Line({0, 0}, {2, 2}, Qt::green, DrawingSurface::Shape::FilledBox);
    };

    // No zap in hand.
    blotPiece();
    Click(picKorvel, Qt::RightButton, 2, 1, ctrl);
    EXPECT_EQ(game.Letter(Board::Korvel, 2, 1), 'B');
    EXPECT_EQ(PieceAt(1, 1), Red());
    EXPECT_EQ(PieceAt(2, 1), Blue());
    EXPECT_TRUE(Marked(picKorvel, 1, 1));

    // A dead block, with a zap in hand.
    game.InsertPiece(2, 1, Dead, Board::Korvel);
    boards.DrawBlock(2, 1, Dead, Board::Korvel);
    game.RefreshPiece();
    game.ShowZaps(Game::ZapEarning::Earn);
    Move(picKorvel, 2, 1, Qt::NoButton, ctrl);
    EXPECT_EQ(PointerOf(picKorvel), "default");
    // A zap is not bound to the selected group: cell (3, 1) lies outside it and is offered one,
    // while the dead block inside the group is not.
    Move(picKorvel, 3, 1, Qt::NoButton, ctrl);
    EXPECT_EQ(PointerOf(picKorvel), "zap_cursor");
    blotPiece();
    Click(picKorvel, Qt::RightButton, 2, 1, ctrl);
    EXPECT_EQ(game.Letter(Board::Korvel, 2, 1), Dead);
    // A refused zap is not spent.
    EXPECT_EQ(game.zaps(), 1);
    EXPECT_EQ(PieceAt(1, 1), Red());
    EXPECT_EQ(PieceAt(2, 1), QColor(Qt::black));
    EXPECT_TRUE(Marked(picKorvel, 1, 1));
}

TEST_F(BoardInputTest, CtrlCountsOnlyAlone) {
    Deal();
    game.ShowZaps(Game::ZapEarning::Earn);
    // Ctrl with Shift is treated as no Ctrl at all, so this is a plain right click on cell (2, 1):
    // a clockwise turn to WRRB with the zap kept.
    Click(picKorvel, Qt::RightButton, 2, 1, ctrl | Qt::ShiftModifier);
    EXPECT_EQ(game.QuadAt(Board::Korvel, 1, 1), QuadOf("WRRB"));
    EXPECT_EQ(game.zaps(), 1);
    Move(picKorvel, 1, 1, Qt::NoButton, ctrl | Qt::AltModifier);
    EXPECT_EQ(PointerOf(picKorvel), "turn_acw");
    Move(picBoard, 1, 1, Qt::NoButton, ctrl | Qt::ShiftModifier);
    EXPECT_TRUE(captions.empty());
}

TEST_F(BoardInputTest, RightDragPreviewsAndReleaseOffTheBoardPutsTheDumpBack) {
    Deal();
    // Ageing the empty Dump turns its white cells grey. A white block of the piece, drawn in full
    // colour, can then be told from the cell beneath it.
    game.AgeDump();
    game.InsertPiece(4, 4, Dead, Board::Dump);
    boards.DrawBlock(4, 4, Dead, Board::Dump, 1);
    // White loses 16 in each channel per step of age, so age 1 gives 255 - 16 = 239.
    const QColor aged(239, 239, 239);

    // Refused under the piece: no preview.
    Click(picBoard, Qt::RightButton, 3, 3);
    EXPECT_EQ(input.hotX(), -1);
    EXPECT_FALSE(Marked(picBoard, 3, 3));

    // The piece R B over W R, in full colour over aged cells.
    QTest::mousePress(&picBoard, Qt::RightButton, {}, Pixel(picBoard, 1, 1));
    EXPECT_EQ(input.hotX(), 1);
    EXPECT_EQ(input.hotY(), 1);
    EXPECT_TRUE(Marked(picBoard, 1, 1));
    EXPECT_EQ(Middle(picBoard, 1, 1), Red());
    EXPECT_EQ(Middle(picBoard, 2, 1), Blue());
    EXPECT_EQ(Middle(picBoard, 1, 2), White());

    Move(picBoard, 2, 1, Qt::RightButton);
    EXPECT_EQ(PointerOf(picBoard), "drop");
    EXPECT_EQ(input.hotX(), 2);
    EXPECT_EQ(input.hotY(), 1);
    EXPECT_FALSE(Marked(picBoard, 1, 1));
    EXPECT_TRUE(Marked(picBoard, 2, 1));
    // Cells (1, 1) and (1, 2) belong only to the old preview and must be put back with their age.
    // Cell (2, 1) lies in both groups and goes from blue to red.
    EXPECT_EQ(Middle(picBoard, 1, 1), aged);
    EXPECT_EQ(Middle(picBoard, 1, 2), aged);
    EXPECT_EQ(Middle(picBoard, 2, 1), Red());
    EXPECT_EQ(Middle(picBoard, 3, 1), Blue());

    // Over a refused vertex, the last column and far off the board the preview stays.
    Move(picBoard, 3, 3, Qt::RightButton);
    EXPECT_EQ(PointerOf(picBoard), "no-drop");
    Move(picBoard, 5, 2, Qt::RightButton);
    Move(picBoard, QPoint(-300, 900), Qt::RightButton);
    EXPECT_EQ(input.hotX(), 2);
    EXPECT_EQ(input.hotY(), 1);
    EXPECT_TRUE(Marked(picBoard, 2, 1));
    EXPECT_EQ(Middle(picBoard, 2, 1), Red());

    QTest::mouseRelease(&picBoard, Qt::RightButton, {}, QPoint(-300, 900));
    EXPECT_EQ(input.hotX(), -1);
    EXPECT_EQ(input.hotY(), -1);
    EXPECT_FALSE(Marked(picBoard, 2, 1));
    // These are the four cells of the group at (2, 1), the last one previewed.
    for (const auto& [column, row] : {std::pair{2, 1}, {3, 1}, {2, 2}, {3, 2}}) {
        EXPECT_EQ(Middle(picBoard, column, row), aged) << column << ", " << row;
    }
    EXPECT_EQ(PointerOf(picBoard), "default");
    // The preview is only drawn: the game's own Dump still holds white in these cells.
    EXPECT_EQ(game.QuadAt(Board::Dump, 2, 1), WhiteQuad);
}

TEST_F(BoardInputTest, PointerOverTheDumpTellsWhereThePieceFits) {
    Deal();
    game.InsertPiece(4, 4, Dead, Board::Dump);
    Move(picBoard, 1, 1, Qt::NoButton);
    EXPECT_EQ(PointerOf(picBoard), "drop");
    // The group at (3, 4) covers rows 4 and 5, with the dead block at its upper right.
    Move(picBoard, 3, 4, Qt::NoButton);
    EXPECT_EQ(PointerOf(picBoard), "no-drop");
    // No group has a cell of the last column above left; the left button held is no gesture.
    Move(picBoard, 5, 1, Qt::NoButton);
    Move(picBoard, 1, 1, Qt::LeftButton);
    EXPECT_EQ(PointerOf(picBoard), "no-drop");

    // A piece holding a dead block fits nowhere.
    game.InsertPiece(2, 2, Dead, Board::Korvel);
    game.RefreshPiece();
    for (int x = 1; x <= 4; ++x) {
        // The loop visits (1, 4), (2, 3), (3, 2) and (4, 1). None of these groups covers the dead
        // block at (4, 4) of the Dump, so each refusal is due to the piece alone.
        Move(picBoard, x, 5 - x, Qt::NoButton);
        EXPECT_EQ(PointerOf(picBoard), "no-drop") << x;
    }
}

TEST_F(BoardInputTest, LeftClickOnTheDumpLaysThePiece) {
    Deal();
    game.InsertPiece(4, 4, Dead, Board::Dump);
    // The result must be asked for before the click: laying the piece changes the Dump, and a
    // later call would answer for the next move.
    const std::optional<Quad> result = game.DropResult(2, 2);
    ASSERT_TRUE(result);
    Click(picBoard, Qt::LeftButton, 2, 2);
    EXPECT_EQ(game.QuadAt(Board::Dump, 2, 2), *result);
    EXPECT_EQ(game.piecesPlaced(), 1);
    // Four new blocks at the default score factor.
    EXPECT_EQ(game.score(), 8);
    EXPECT_EQ(Middle(picBoard, 2, 2), Red());
    EXPECT_EQ(Middle(picBoard, 3, 2), Blue());
    // After the move the current piece is again what the Korvel holds at the selected vertex, so
    // the two may not drift apart.
    EXPECT_EQ(game.currentPiece(), game.QuadAt(Board::Korvel, 1, 1));

    // The last column and row, and a refused vertex.
    Click(picBoard, Qt::LeftButton, 5, 2);
    Click(picBoard, Qt::LeftButton, 2, 5);
    Click(picBoard, Qt::LeftButton, 3, 3);
    EXPECT_EQ(game.piecesPlaced(), 1);
}

TEST_F(BoardInputTest, CtrlShowsTheBlockAgeAndItsReleaseRestoresTheLastFrame) {
    Deal();
    // No age has been shown yet, so there is no caption to restore and none may be written.
    input.KeyReleased(Qt::Key_Control);
    EXPECT_TRUE(captions.empty());

    // The ring around the move at (3, 3) ages, the laid cells start anew.
    Click(picBoard, Qt::LeftButton, 3, 3);
    game.AgeKorvel();
    // As a filter on the application object, input sees the events of every widget. This is how a
    // Ctrl release sent to the Korvel can restore the caption of the Dump.
    QApplication::instance()->installEventFilter(&input);

    Move(picBoard, 5, 2, Qt::NoButton, ctrl);
    EXPECT_EQ(captions[Board::Dump], "Block age : 1");
    EXPECT_EQ(input.blockInfoFrame(), 1);
    // Cell (3, 3) was just laid and has age 0, whereas (5, 2) lies outside the laid cells 3 to 4
    // and has age 1. A held left button does not stop the age from showing.
    Move(picBoard, 3, 3, Qt::LeftButton, ctrl);
    EXPECT_EQ(captions[Board::Dump], "Block age : 0");
    QTest::keyRelease(&picKorvel, Qt::Key_Control);
    EXPECT_EQ(captions[Board::Dump], "Dump : 8");

    Move(picBoard, 2, 2, Qt::NoButton, ctrl);
    Move(picKorvel, 3, 3, Qt::NoButton, ctrl);
    EXPECT_EQ(captions[Board::Korvel], "Block age : 1");
    EXPECT_EQ(input.blockInfoFrame(), 2);
    // Keys of another window, and other keys, restore nothing.
    QWidget other;
    QTest::keyRelease(&other, Qt::Key_Control);
    QTest::keyRelease(&picBoard, Qt::Key_Shift);
    EXPECT_EQ(captions[Board::Korvel], "Block age : 1");
    QTest::keyRelease(&picBoard, Qt::Key_Control);
    EXPECT_EQ(captions[Board::Korvel], "Korvel : 1");
    // Only the frame that showed an age last is restored; the move to the Korvel left the Dump's
    // caption standing.
    EXPECT_EQ(captions[Board::Dump], "Block age : 1");
}

// The keys, on the same boards: the cursor's cell stands for the pointer's.
class BoardKeysTest : public BoardInputTest {
protected:
    BoardKeysTest() {
        for (DrawingSurface* board : {&picBoard, &picKorvel}) {
            board->setFocusPolicy(Qt::StrongFocus);
        }
        // Counts the signal itself, so that a test can tell one use of the keyboard from one
        // signal per key.
        QObject::connect(&input, &BoardInput::keyboardUsed, [this] { ++keyboardUses; });
    }
    static void Key(DrawingSurface& surface, int key, Qt::KeyboardModifiers keys = {}) {
        QTest::keyClick(&surface, static_cast<Qt::Key>(key), keys);
    }
    // Shows the cursor on surface's board and walks it to cell (column, row).
    void CursorTo(DrawingSurface& surface, int column, int row) {
        // Compares addresses, so surface must be one of the fixture's two boards; whatever is not
        // picBoard is taken for the Korvel.
        const Board board = &surface == &picBoard ? Board::Dump : Board::Korvel;
        if (input.cursorBoard() != board) {
            // The first key on a board only shows the cursor and does not move it, so the choice
            // of Up does not matter.
            Key(surface, Qt::Key_Up);
        }
        // Walks the columns first, then the rows, one key per cell. The target must lie on the
        // board and the board must take keys, or the loop would not end.
        while (input.cursorCell(board) != QPoint(column, row)) {
            const QPoint at = input.cursorCell(board);
            Key(surface, at.x() < column   ? Qt::Key_Right
                         : at.x() > column ? Qt::Key_Left
                         : at.y() < row    ? Qt::Key_Down
                                           : Qt::Key_Up);
        }
    }
    // Cells count from 1 but the surface's scale from 0: cell (5, 2) is the unit square whose
    // upper left corner is (4, 1).
    static QRectF CellArea(int column, int row) { return {column - 1.0, row - 1.0, 1, 1}; }

    int keyboardUses = 0;
};

TEST_F(BoardKeysTest, FirstKeyShowsTheCursorWhichArrowsMoveWithinTheBoard) {
    Deal();
    // Ctrl alone is the mouse's until a key has shown the cursor.
    Key(picKorvel, Qt::Key_Control);
    EXPECT_FALSE(input.cursorBoard());
    Key(picKorvel, Qt::Key_Space);
    EXPECT_EQ(input.cursorBoard(), Board::Korvel);
    EXPECT_EQ(picKorvel.keyboardCursor(), CellArea(1, 1));
    EXPECT_EQ(game.pickX(), 1) << "the first key only shows the cursor";
    EXPECT_EQ(keyboardUses, 1);

    // Seven steps are more than the five columns allow, so the cursor must stop at column 5
    // instead of leaving the board or wrapping round.
    for (int i = 0; i < 7; ++i) {
        Key(picKorvel, Qt::Key_Right);
    }
    Key(picKorvel, Qt::Key_Down);
    EXPECT_EQ(input.cursorCell(Board::Korvel), QPoint(5, 2));
    EXPECT_EQ(picKorvel.keyboardCursor(), CellArea(5, 2));
    for (int i = 0; i < 7; ++i) {
        Key(picKorvel, Qt::Key_Up);
        Key(picKorvel, Qt::Key_Left);
    }
    EXPECT_EQ(input.cursorCell(Board::Korvel), QPoint(1, 1));
    EXPECT_FALSE(picBoard.keyboardCursor());
    // Showing the cursor gave the one signal; the 22 arrow keys since then added none.
    EXPECT_EQ(keyboardUses, 1);
}

TEST_F(BoardKeysTest, SpaceOrReturnOnTheKorvelSelectsTheGroupAsTheLeftClick) {
    Deal();
    CursorTo(picKorvel, 3, 2);
    Key(picKorvel, Qt::Key_Return);
    EXPECT_EQ(game.pickX(), 3);
    EXPECT_EQ(game.pickY(), 2);
    EXPECT_TRUE(Marked(picKorvel, 3, 2));
    EXPECT_FALSE(Marked(picKorvel, 1, 1));
    // No group has a cell of the last column above left.
    CursorTo(picKorvel, 5, 1);
    Key(picKorvel, Qt::Key_Space);
    EXPECT_EQ(game.pickX(), 3);
    CursorTo(picKorvel, 1, 1);
    Key(picKorvel, Qt::Key_Space);
    EXPECT_EQ(game.currentPiece(), QuadOf("RBWR"));
    EXPECT_TRUE(Marked(picKorvel, 1, 1));
}

TEST_P(TurnByCell, TheTurnKeyOnTheCellTurnsAsTheRightClick) {
    const TurnCase& turn = GetParam();
    Deal();
    picKorvel.setFocusPolicy(Qt::StrongFocus);
    // Shows the cursor at (1, 1). As it starts in the corner, the loop below needs only Right and
    // Down to reach any of the four cells.
    QTest::keyClick(&picKorvel, Qt::Key_Down);
    while (input.cursorCell(Board::Korvel) != QPoint(turn.column, turn.row)) {
        QTest::keyClick(&picKorvel, input.cursorCell(Board::Korvel).x() < turn.column
                                        ? Qt::Key_Right
                                        : Qt::Key_Down);
    }
    QTest::keyClick(&picKorvel, Qt::Key_R);
    EXPECT_EQ(ToText(game.QuadAt(Board::Korvel, 1, 1)), turn.turned);
    EXPECT_EQ(PieceAt(2, 2), PieceColour(turn.turned[3]));
    // The menu key is the other right button; a held key turns once.
    QTest::keyClick(&picKorvel, Qt::Key_Menu);
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&picKorvel, &repeated);
    QTest::keyClick(&picKorvel, Qt::Key_R);
    QTest::keyClick(&picKorvel, Qt::Key_R);
    EXPECT_EQ(game.QuadAt(Board::Korvel, 1, 1), QuadOf("RBWR")) << "four turns are none";
}

TEST_F(BoardKeysTest, CtrlWithTheTurnKeyZapsAndCtrlShowsTheAgeUnderTheCursor) {
    Deal();
    game.ShowZaps(Game::ZapEarning::Earn);
    CursorTo(picKorvel, 2, 1);
    Key(picKorvel, Qt::Key_Control, ctrl);
    EXPECT_EQ(captions[Board::Korvel], "Block age : 0");
    Key(picKorvel, Qt::Key_R, ctrl);
    EXPECT_EQ(game.Letter(Board::Korvel, 2, 1), 'W');
    EXPECT_EQ(game.zaps(), 0);
    // The zap hits the cell under the cursor, (2, 1), which is the second letter: RBWR becomes
    // RWWR.
    EXPECT_EQ(game.currentPiece(), QuadOf("RWWR"));
    EXPECT_TRUE(Marked(picKorvel, 1, 1));

    // With Ctrl held the arrows show the age of every cell they pass.
    Click(picBoard, Qt::LeftButton, 3, 3);
    game.AgeKorvel();
    CursorTo(picBoard, 4, 2);
    Key(picBoard, Qt::Key_Right, ctrl);
    EXPECT_EQ(captions[Board::Dump], "Block age : 1");
    Key(picBoard, Qt::Key_Left, ctrl | Qt::ShiftModifier);
    EXPECT_EQ(captions[Board::Dump], "Block age : 1") << "Ctrl counts only alone";
}

TEST_F(BoardKeysTest, OnTheDumpTheCursorPreviewsThePieceWhichSpaceLays) {
    Deal();
    game.InsertPiece(4, 4, Dead, Board::Dump);
    boards.DrawBlock(4, 4, Dead, Board::Dump, 1);
    Key(picBoard, Qt::Key_Down);
    EXPECT_EQ(input.hotX(), 1);
    EXPECT_EQ(input.hotY(), 1);
    EXPECT_TRUE(Marked(picBoard, 1, 1));
    EXPECT_EQ(Middle(picBoard, 2, 1), Blue());
    EXPECT_EQ(picBoard.keyboardCursorLook(), DrawingSurface::CursorLook::Plain);

    // Where the piece may not go, or no group starts, the cursor is crossed
    // out and no preview shows.
    for (const QPoint cell : {QPoint(3, 3), QPoint(5, 3)}) {
        CursorTo(picBoard, cell.x(), cell.y());
        EXPECT_EQ(input.hotX(), -1) << cell.x();
        EXPECT_FALSE(Marked(picBoard, 3, 3));
        EXPECT_EQ(picBoard.keyboardCursorLook(), DrawingSurface::CursorLook::Refused);
        Key(picBoard, Qt::Key_Space);
        EXPECT_EQ(game.piecesPlaced(), 0);
    }

    CursorTo(picBoard, 2, 2);
    const std::optional<Quad> result = game.DropResult(2, 2);
    ASSERT_TRUE(result);
    Key(picBoard, Qt::Key_Space);
    EXPECT_EQ(game.piecesPlaced(), 1);
    EXPECT_EQ(game.QuadAt(Board::Dump, 2, 2), *result);
    // The Dump shows what the move made, under a plain cursor, until the
    // cursor moves: only then is the next piece previewed.
    EXPECT_EQ(input.hotX(), -1);
    EXPECT_FALSE(Marked(picBoard, 2, 2));
    EXPECT_EQ(picBoard.keyboardCursor(), CellArea(2, 2));
    EXPECT_EQ(picBoard.keyboardCursorLook(), DrawingSurface::CursorLook::Plain);
    // The order is that of a quad, upper row first, so that cells[i] matches letter i of the
    // result.
    const std::array<QPoint, 4> cells{QPoint(2, 2), QPoint(3, 2), QPoint(2, 3), QPoint(3, 3)};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // PieceColour gives the full colour, while an older block is drawn darker; the comparison
        // holds only at age 0.
        ASSERT_EQ(game.Age(Board::Dump, cells[i].x(), cells[i].y()), 0);
        EXPECT_EQ(Middle(picBoard, cells[i].x(), cells[i].y()), PieceColour((*result)[i])) << i;
    }
    Key(picBoard, Qt::Key_Control, ctrl);
    EXPECT_EQ(input.hotX(), -1) << "Ctrl only tells the age";
    // One step away and one back: the cursor ends on the same cell, but it has moved, and that
    // brings the preview.
    Key(picBoard, Qt::Key_Right);
    Key(picBoard, Qt::Key_Left);
    const std::optional<Quad> next = game.DropResult(2, 2);
    ASSERT_TRUE(next);
    EXPECT_EQ(input.hotX(), 2);
    EXPECT_TRUE(Marked(picBoard, 2, 2));
    EXPECT_EQ(Middle(picBoard, 2, 2), PieceColour((*next)[0]));

    // Laid again, then the cursor taken to the Korvel and back: the preview is back too.
    Key(picBoard, Qt::Key_Space);
    ASSERT_EQ(game.piecesPlaced(), 2);
    EXPECT_EQ(input.hotX(), -1);
    Key(picKorvel, Qt::Key_Down);
    ASSERT_EQ(input.cursorBoard(), Board::Korvel);
    // The first key back only shows the cursor where it was.
    Key(picBoard, Qt::Key_Down);
    ASSERT_EQ(input.cursorCell(Board::Dump), QPoint(2, 2));
    ASSERT_TRUE(game.DropResult(2, 2));
    EXPECT_EQ(input.hotX(), 2);
}

// With the cursor on one board and the pointer on the other, Ctrl tells of
// the one that moved last.
TEST_F(BoardKeysTest, CtrlShowsTheBlockOfTheDeviceUsedLast) {
    Deal();
    window.show();
    // The test needs a real window on the screen, because underMouse() depends on the toolkit's
    // own tracking of the pointer.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The laid cells start anew, the Korvel's around them have aged.
    Click(picBoard, Qt::LeftButton, 3, 3);
    game.AgeKorvel();
    // The same cell has age 0 on one board and 1 on the other, so the number in a caption also
    // tells which block was read.
    ASSERT_EQ(game.Age(Board::Dump, 3, 3), 0);
    ASSERT_EQ(game.Age(Board::Korvel, 3, 3), 1);

    CursorTo(picBoard, 3, 3);
    const QPoint pointer = Pixel(picKorvel, 3, 3);
    QTest::mouseMove(&picKorvel, pointer);
    ASSERT_TRUE(picKorvel.underMouse());
    Key(picBoard, Qt::Key_Control, ctrl);
    EXPECT_EQ(captions[Board::Korvel], "Block age : 1") << "the pointer moved last";
    // count() looks without adding an entry, which reading captions[Board::Dump] could do.
    EXPECT_FALSE(captions.count(Board::Dump));

    // The cursor returns to (3, 3), so only the order of use has changed, not the cell.
    Key(picBoard, Qt::Key_Left);
    Key(picBoard, Qt::Key_Right);
    Key(picBoard, Qt::Key_Control, ctrl);
    EXPECT_EQ(captions[Board::Dump], "Block age : 0") << "the cursor moved last";
    // A move the toolkit makes up where the pointer already is leaves it so.
    captions.clear();
    // Uses the very pixel the pointer is already on. Such a move must not pass for use of the
    // mouse, or it would take Ctrl away from the cursor.
    Move(picKorvel, pointer, Qt::NoButton, ctrl);
    EXPECT_TRUE(captions.empty());
    Key(picBoard, Qt::Key_Control, ctrl);
    EXPECT_EQ(captions[Board::Dump], "Block age : 0");

    // A real move is the mouse's again, and so is the next Ctrl.
    Move(picKorvel, 1, 3, Qt::NoButton, ctrl);
    EXPECT_EQ(captions[Board::Korvel], "Block age : 1");
    captions.clear();
    Key(picBoard, Qt::Key_Control, ctrl);
    EXPECT_EQ(captions[Board::Korvel], "Block age : 1");
    EXPECT_FALSE(captions.count(Board::Dump));
}

TEST_F(BoardInputTest, TheRefusedCursorBearsANoEntrySignOverEveryBlock) {
    ExpectNoEntryOverEveryBlock();
}

TEST_F(BoardKeysTest, TheMouseTakesTheCursorAndItsPreviewOff) {
    Deal();
    CursorTo(picBoard, 2, 1);
    ASSERT_TRUE(Marked(picBoard, 2, 1));
    // The click lands on the other board, yet it must remove both the cursor and the preview from
    // the Dump.
    Click(picKorvel, Qt::LeftButton, 3, 2);
    EXPECT_FALSE(input.cursorBoard());
    EXPECT_FALSE(picBoard.keyboardCursor());
    EXPECT_EQ(input.hotX(), -1);
    EXPECT_FALSE(Marked(picBoard, 2, 1));
    EXPECT_EQ(Middle(picBoard, 2, 1), White());
    // The next key shows it where it was.
    Key(picBoard, Qt::Key_Left);
    EXPECT_EQ(picBoard.keyboardCursor(), CellArea(2, 1));
}

TEST_F(BoardKeysTest, LockedBoardTakesNoKeysAndKeepsItsCursor) {
    Deal();
    CursorTo(picKorvel, 3, 2);
    view.SetBoardEnabled(Board::Korvel, false);
    Key(picKorvel, Qt::Key_Right);
    Key(picKorvel, Qt::Key_Space);
    EXPECT_EQ(input.cursorCell(Board::Korvel), QPoint(3, 2));
    EXPECT_EQ(game.pickX(), 1);
    view.SetBoardEnabled(Board::Korvel, true);
    // The cursor was never hidden, so this first Space after unlocking acts at once and selects
    // column 3.
    Key(picKorvel, Qt::Key_Space);
    EXPECT_EQ(game.pickX(), 3);
}

TEST_F(BoardKeysTest, CursorLiesOverTheDrawingThroughEveryRedraw) {
    Deal();
    CursorTo(picKorvel, 3, 3);
    // In the surface's scale, cell (3, 3) runs from (2, 2) to (3, 3).
    const QRect cell(Pixel(picKorvel, QPointF(2, 2)), Pixel(picKorvel, QPointF(3, 3)));
    // The outline runs 1 to 3 pixels inside the cell's edge.
    const QPoint onOutline = cell.topLeft() + QPoint(2, cell.height() / 2);
    // grab() renders the widget with the cursor laid over it, whereas Middle and At read the
    // drawing alone. The point is in widget coordinates, which match the image's pixels only at a
    // pixel ratio of 1.
    const auto shown = [&] { return picKorvel.grab().toImage().pixelColor(onOutline); };
    const QColor block = Middle(picKorvel, 3, 3);
    const auto isCursor = [&](const QColor& colour) {
        return colour == Qt::black || colour == Qt::white;
    };
    // The outline is black or white, so a white block beneath it would make isCursor true without
    // any cursor.
    ASSERT_NE(block, Qt::white);
    EXPECT_TRUE(isCursor(shown()));
    // The drawing starts at the upper left of the contents rectangle, so that offset is taken off
    // the widget coordinates.
    EXPECT_EQ(At(picKorvel, QPointF(onOutline - picKorvel.contentsRect().topLeft())), block)
        << "the drawing itself holds no cursor";

    boards.DrawBlock(3, 3, game.Letter(Board::Korvel, 3, 3), Board::Korvel);
    EXPECT_TRUE(isCursor(shown()));
    picKorvel.Clear();
    EXPECT_TRUE(isCursor(shown()));
    picKorvel.resize(picKorvel.size() + QSize(50, 50));
    // The cursor is kept in cells, not pixels, so a resize does not shift it.
    EXPECT_EQ(picKorvel.keyboardCursor(), CellArea(3, 3));

    // A smaller board keeps the cursor on it.
    CursorTo(picKorvel, 5, 4);
    ChangeSettings([](Settings& settings) { settings.boardSize = 4; });
    boards.RebuildViews();
    // Each coordinate is held to the new size by itself: (5, 4) becomes (4, 4) on four cells, then
    // (3, 3) on three.
    EXPECT_EQ(picKorvel.keyboardCursor(), CellArea(4, 4));
    ChangeSettings([](Settings& settings) { settings.boardSize = 3; });
    boards.RebuildViews();
    EXPECT_EQ(picKorvel.keyboardCursor(), CellArea(3, 3));
}

} // namespace
} // namespace korvel
