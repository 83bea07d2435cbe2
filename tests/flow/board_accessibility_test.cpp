// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_accessible.h"
#include "korvel_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPixmap>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// Checks what Qt's accessibility layer tells about the game's widgets: the role, name, state and
// focus of boards, cells, figures and the record mark. Tree fetches the interface of a widget, and
// CellName builds on it to read one cell of a board while checking that cell and board agree on
// its place. The board tests write settings before Make, so that the window starts with them, then
// start a game from the menu, act by moves or key presses and read the same widgets again. The
// last test needs no window and builds a status bar of its own.
class BoardAccessibilityTest : public KorvelTest {
protected:
    QAccessibleInterface* Tree(QObject* object) {
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(object);
        // ASSERT_NE cannot stand in a function that returns a value, so a null is recorded as a
        // failure and still handed back.
        EXPECT_NE(tree, nullptr);
        return tree;
    }
    // The name of cell (column, row) as the tree of the board view tells it.
    QString CellName(DrawingSurface* view, int column, int row) {
        QAccessibleInterface* board = Tree(view);
        const int side = game().settings().boardSize;
        EXPECT_EQ(board->childCount(), side * side);
        // Cells are children row by row counted from 0, while column and row count from 1: on a
        // board of side 4, cell (3, 3) is child 2 * 4 + 2 = 10.
        QAccessibleInterface* cell = board->child((row - 1) * side + (column - 1));
        // The failure does not leave the function by itself; the return keeps the lines below from
        // using the null cell.
        if (cell == nullptr) {
            ADD_FAILURE() << "no cell " << column << ", " << row;
            return {};
        }
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->parent(), board);
        EXPECT_EQ(board->indexOfChild(cell), (row - 1) * side + (column - 1));
        return cell->text(QAccessible::Name);
    }
};

TEST_F(BoardAccessibilityTest, BoardsAreTablesOfNamedCells) {
    WriteSettings("Board size=4\nLives=3\n");
    Make();
    for (DrawingSurface* view : {c().picBoard, c().picKorvel}) {
        EXPECT_EQ(Tree(view)->role(), QAccessible::Table);
        EXPECT_EQ(Tree(view)->childCount(), 16);
        // A board of 4 has children 0 to 15, so 16 is the first index past the end and must give
        // null.
        EXPECT_EQ(Tree(view)->child(16), nullptr);
    }
    EXPECT_EQ(Tree(c().picBoard)->text(QAccessible::Name), "Dump");
    EXPECT_EQ(Tree(c().picKorvel)->text(QAccessible::Name), "Korvel");
    c().mnuGStart->trigger();
    EXPECT_EQ(CellName(c().picKorvel, 1, 1), "Red, age 0 of 3");
    EXPECT_EQ(CellName(c().picBoard, 4, 4), "White, age 0 of 3");
}

TEST_F(BoardAccessibilityTest, ACellTellsWhatAMoveLaidOnIt) {
    WriteSettings("Board size=4\nLives=3\n");
    Make();
    c().mnuGStart->trigger();
    EXPECT_EQ(CellName(c().picBoard, 1, 1), "White, age 0 of 3");
    Move();
    EXPECT_EQ(CellName(c().picBoard, 1, 1), "Red, age 0 of 3");
    // Blocks around a move age in the timed mode.
    EXPECT_EQ(CellName(c().picBoard, 3, 3), "White, age 1 of 3");
    // The same move leaves this cell at age 0, so ageing reaches (3, 3) but not the whole board.
    EXPECT_EQ(CellName(c().picBoard, 4, 4), "White, age 0 of 3");
}

TEST_F(BoardAccessibilityTest, FiguresSayWhatTheyAre) {
    Make();
    c().mnuGStart->trigger();
    Move();
    // Built after the move, because the expected score is copied into the table at this point.
    const struct {
        QLabel* label;
        const char* name;
        QString value;
    } figures[] = {
        {c().lblScore, "Score", QString::number(game().score())},
        {c().lblPieces, "Pieces", QStringLiteral("1")},
    };
    for (const auto& figure : figures) {
        SCOPED_TRACE(figure.name);
        QAccessibleInterface* tree = Tree(figure.label);
        EXPECT_EQ(tree->text(QAccessible::Name), figure.name);
        EXPECT_EQ(tree->text(QAccessible::Value), figure.value);
    }
    // Each zap label has the same name whether it is shown or not, so only the invisible state
    // tells how many zaps are left.
    int zapsShown = 0;
    for (QLabel* zap : c().picZap) {
        QAccessibleInterface* tree = Tree(zap);
        EXPECT_EQ(tree->text(QAccessible::Name), "Zap left");
        zapsShown += tree->state().invisible ? 0 : 1;
    }
    EXPECT_EQ(zapsShown, game().zaps());
}

TEST_F(BoardAccessibilityTest, TheKeyboardCursorIsTheFocusedCell) {
    WriteSettings("Board size=4\nLives=3\n");
    Make();
    c().mnuGStart->trigger();
    QAccessibleInterface* dump = Tree(c().picBoard);
    EXPECT_EQ(dump->focusChild(), nullptr);
    EXPECT_EQ(Tree(c().picKorvel)->focusChild(), nullptr);
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Space, Qt::Key_Right, Qt::Key_Down}) {
        QTest::keyClick(c().picKorvel, key);
    }
    ASSERT_NE(Tree(c().picKorvel)->focusChild(), nullptr);
    // Right and Down have brought the cursor to column 2, row 2: one full row of 4 and one cell
    // more, child 5.
    EXPECT_EQ(Tree(c().picKorvel)->indexOfChild(Tree(c().picKorvel)->focusChild()), 4 + 1);

    // The cursor to the Dump, a lay there, and the cell under it reads what was laid.
    QTest::keyClick(c().picKorvel, Qt::Key_Tab);
    QTest::keyClick(c().picBoard, Qt::Key_Down);
    // Only one board at a time has a focused cell; moving to the Dump takes it from the other.
    EXPECT_EQ(Tree(c().picKorvel)->focusChild(), nullptr);
    QAccessibleInterface* cell = dump->focusChild();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(dump->indexOfChild(cell), 4);
    EXPECT_TRUE(cell->state().focused);
    EXPECT_FALSE(dump->child(0)->state().focused);
    EXPECT_EQ(cell->text(QAccessible::Name), "White, age 0 of 3");
    QTest::keyClick(c().picBoard, Qt::Key_Space);
    // Without a piece laid, the name below would be unchanged for another reason, so the test
    // stops here.
    ASSERT_EQ(game().piecesPlaced(), 1);
    EXPECT_EQ(dump->focusChild()->text(QAccessible::Name), "Red, age 0 of 3");

    // The board that takes no input says so.
    EXPECT_FALSE(dump->state().disabled);
    c().mnuGPause->trigger();
    EXPECT_TRUE(dump->state().disabled);
}

TEST(StatusBarAccessibility, TheRecordMarkSaysWhatItMeans) {
    StatusBar bar;
    // A plain red square has no text to offer, so the name has to come from the label itself.
    QPixmap mark(8, 8);
    mark.fill(Qt::red);
    bar.SetRecordMark(mark);
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(bar.recordMark());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->text(QAccessible::Name), "New high score");
}

} // namespace
} // namespace korvel
