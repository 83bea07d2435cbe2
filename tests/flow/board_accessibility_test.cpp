// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_accessible.h"
#include "korvel_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPixmap>
#include <gtest/gtest.h>

namespace korvel {
namespace {

class BoardAccessibilityTest : public KorvelTest {
protected:
    QAccessibleInterface* Tree(QObject* object) {
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(object);
        EXPECT_NE(tree, nullptr);
        return tree;
    }
    // The name of cell (column, row) as the tree of the board view tells it.
    QString CellName(DrawingSurface* view, int column, int row) {
        QAccessibleInterface* board = Tree(view);
        const int side = game().settings().boardSize;
        EXPECT_EQ(board->childCount(), side * side);
        QAccessibleInterface* cell = board->child((row - 1) * side + (column - 1));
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
    EXPECT_EQ(CellName(c().picBoard, 4, 4), "White, age 0 of 3");
}

TEST_F(BoardAccessibilityTest, FiguresSayWhatTheyAre) {
    Make();
    c().mnuGStart->trigger();
    Move();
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
    int zapsShown = 0;
    for (QLabel* zap : c().picZap) {
        QAccessibleInterface* tree = Tree(zap);
        EXPECT_EQ(tree->text(QAccessible::Name), "Zap left");
        zapsShown += tree->state().invisible ? 0 : 1;
    }
    EXPECT_EQ(zapsShown, game().zaps());
}

TEST_F(BoardAccessibilityTest, TheFocusedCellIsTheFocusedChild) {
    WriteSettings("Board size=4\n");
    Make();
    QAccessibleInterface* korvel = Tree(c().picKorvel);
    EXPECT_EQ(korvel->focusChild(), nullptr);
    BoardAccessible::SetFocusedCell(*c().picKorvel, QPoint(2, 3));
    ASSERT_NE(korvel->focusChild(), nullptr);
    EXPECT_EQ(korvel->indexOfChild(korvel->focusChild()), 2 * 4 + 1);
    EXPECT_TRUE(korvel->focusChild()->state().focused);
    EXPECT_FALSE(korvel->child(0)->state().focused);
    BoardAccessible::SetFocusedCell(*c().picKorvel, std::nullopt);
    EXPECT_EQ(korvel->focusChild(), nullptr);
}

TEST(StatusBarAccessibility, TheRecordMarkSaysWhatItMeans) {
    StatusBar bar;
    QPixmap mark(8, 8);
    mark.fill(Qt::red);
    bar.SetRecordMark(mark);
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(bar.recordMark());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->text(QAccessible::Name), "New high score");
}

} // namespace
} // namespace korvel
