// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_accessible.h"
#include "korvel_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QPixmap>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <gtest/gtest.h>
#include <vector>

namespace korvel {
namespace {

// Reads the widgets through their accessibility interfaces, as a screen reader would. Querying
// them works without a listener, so these tests leave accessibility inactive.
class BoardAccessibilityTest : public KorvelTest {
protected:
    // Qt caches and owns the interface, so callers must not delete it. ASSERT cannot be used in a
    // function that returns a value, so a null is recorded as a failure and still returned.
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
        // Children run row by row from 0 while cells count from 1: on a board of side 4, column 3
        // of row 2 is child 1 * 4 + 2 = 6.
        QAccessibleInterface* cell = board->child((row - 1) * side + (column - 1));
        if (cell == nullptr) {
            ADD_FAILURE() << "no cell " << column << ", " << row;
            return {};
        }
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->parent(), board);
        // The way back from cell to index must agree with the way there, or a reader would lose
        // its place.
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
        // Children are 0 to 15 on a board of side 4, so 16 is the first index past the end and
        // gives null rather than a stray cell.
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
    // The laid group covers columns and rows 1 to 2. Cell (3, 3) touches its corner and ages,
    // while (4, 4) lies one further out and does not.
    EXPECT_EQ(CellName(c().picBoard, 4, 4), "White, age 0 of 3");
}

TEST_F(BoardAccessibilityTest, FiguresSayWhatTheyAre) {
    Make();
    c().mnuGStart->trigger();
    Move();
    // The table is filled after the move, so the score in it is the current one.
    const struct {
        QLabel* label;
        const char* name;
        QString value;
    } figures[] = {
        {c().lblScore, "Score", QString::number(game().score())},
        {c().lblPieces, "Pieces", QStringLiteral("1")},
        {c().lblZapInd, "Zaps", QStringLiteral("0")},
    };
    for (const auto& figure : figures) {
        SCOPED_TRACE(figure.name);
        QAccessibleInterface* tree = Tree(figure.label);
        EXPECT_EQ(tree->text(QAccessible::Name), figure.name);
        // The value is offered twice, as text and through the value interface, and both must agree
        // with the figure.
        EXPECT_EQ(tree->text(QAccessible::Value), figure.value);
        ASSERT_NE(tree->valueInterface(), nullptr);
        EXPECT_EQ(tree->valueInterface()->currentValue().toString(), figure.value);
    }
    // A red piece on the red group clears it: a zap earned.
    Move();
    EXPECT_EQ(game().zaps(), 1);
    // The interfaces are asked again after the second move, so a value remembered from the first
    // would fail here.
    EXPECT_EQ(Tree(c().lblZapInd)->valueInterface()->currentValue(), 1);
    EXPECT_EQ(Tree(c().lblPieces)->valueInterface()->currentValue(), 2);
    EXPECT_EQ(Tree(c().lblScore)->valueInterface()->currentValue(), game().score());
    // A name prompt would open during the trigger, so its answer has to be queued first.
    prompts.texts.push_back(QStringLiteral("Bea"));
    c().mnuGStop->trigger();
    // With no game the value is an invalid variant and the text is empty, so a reader does not
    // take a missing score for a score of 0.
    EXPECT_FALSE(Tree(c().lblScore)->valueInterface()->currentValue().isValid());
    EXPECT_EQ(Tree(c().lblScore)->text(QAccessible::Value), QString());

    // The captions keep their spaces on screen only.
    for (QLabel* caption : {c().Label4, c().Label5, c().lblZapInd}) {
        EXPECT_TRUE(caption->text().startsWith(' ')) << caption->text().toStdString();
        EXPECT_EQ(Tree(caption)->text(QAccessible::Name), caption->text().trimmed());
    }
    // Every zap label has the same name whether shown or not. The invisible state tells them
    // apart, and the count of those visible must match the zaps in hand.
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
    // A running game is not enough for a focused cell: until a key shows the cursor, neither board
    // has one.
    EXPECT_EQ(dump->focusChild(), nullptr);
    EXPECT_EQ(Tree(c().picKorvel)->focusChild(), nullptr);
    // The first Space shows the cursor at the top left and the second selects there. Right and
    // Down then bring it to column 2, row 2, which is child 1 * 4 + 1 = 5.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Space, Qt::Key_Right, Qt::Key_Down}) {
        QTest::keyClick(c().picKorvel, key);
    }
    ASSERT_NE(Tree(c().picKorvel)->focusChild(), nullptr);
    EXPECT_EQ(Tree(c().picKorvel)->indexOfChild(Tree(c().picKorvel)->focusChild()), 4 + 1);

    // The cursor to the Dump, a lay there, and the cell under it reads what was laid.
    QTest::keyClick(c().picKorvel, Qt::Key_Tab);
    // The Dump's cursor starts at its own top left and not where the Korvel's stood, so one Down
    // gives row 2, column 1, which is child 4.
    QTest::keyClick(c().picBoard, Qt::Key_Down);
    EXPECT_EQ(Tree(c().picKorvel)->focusChild(), nullptr);
    QAccessibleInterface* cell = dump->focusChild();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(dump->indexOfChild(cell), 4);
    EXPECT_TRUE(cell->state().focused);
    EXPECT_FALSE(dump->child(0)->state().focused);
    EXPECT_EQ(cell->text(QAccessible::Name), "White, age 0 of 3");
    QTest::keyClick(c().picBoard, Qt::Key_Space);
    ASSERT_EQ(game().piecesPlaced(), 1);
    // The focused cell is asked for again after the lay; the cursor has stayed and the name
    // follows the block now under it.
    EXPECT_EQ(dump->focusChild()->text(QAccessible::Name), "Red, age 0 of 3");

    // The board that takes no input says so.
    EXPECT_FALSE(dump->state().disabled);
    c().mnuGPause->trigger();
    EXPECT_TRUE(dump->state().disabled);
}

// Rows and columns as the table tells them, from 0; cells as the board
// counts them, from 1.
TEST_F(BoardAccessibilityTest, BoardsAreTablesOfRowsAndColumns) {
    // Side 3 is the smallest that holds all the cells sampled below, and a second size shows that
    // indexes follow the side: row 1, column 2 is child 5 on side 3 but child 10 on side 8.
    for (const int side : {3, 8}) {
        SCOPED_TRACE(side);
        WriteSettings("Board size=" + QByteArray::number(side) + "\nLives=3\n");
        Make();
        c().mnuGStart->trigger();
        for (DrawingSurface* view : {c().picBoard, c().picKorvel}) {
            QAccessibleTableInterface* table = Tree(view)->tableInterface();
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->rowCount(), side);
            EXPECT_EQ(table->columnCount(), side);
            // One past the last row, one past the last column and a negative row all give null. An
            // unchecked column of side would land on the first cell of the next row.
            EXPECT_EQ(table->cellAt(side, 0), nullptr);
            EXPECT_EQ(table->cellAt(0, side), nullptr);
            EXPECT_EQ(table->cellAt(-1, 0), nullptr);
            // Indexes count from 0 but the spoken descriptions from 1, so index 1 is "row 2".
            EXPECT_EQ(table->rowDescription(1), "row 2");
            EXPECT_EQ(table->columnDescription(2), "column 3");
            for (const auto& [row, column] : {std::pair{0, 0}, std::pair{1, 2},
                                              std::pair{side - 1, side - 1}, std::pair{2, 0}}) {
                QAccessibleInterface* cell = table->cellAt(row, column);
                ASSERT_NE(cell, nullptr);
                ASSERT_NE(cell->tableCellInterface(), nullptr);
                EXPECT_EQ(cell->tableCellInterface()->rowIndex(), row);
                EXPECT_EQ(cell->tableCellInterface()->columnIndex(), column);
                EXPECT_EQ(cell->tableCellInterface()->table(), Tree(view));
                EXPECT_EQ(Tree(view)->indexOfChild(cell), row * side + column);
                // The pairs here are row first and from 0, while CellName takes column first and
                // from 1: the pair (1, 2) becomes CellName(view, 3, 2) and is described as "column
                // 3, row 2".
                EXPECT_EQ(cell->text(QAccessible::Name), CellName(view, column + 1, row + 1));
                EXPECT_EQ(cell->text(QAccessible::Description),
                          QStringLiteral("column %1, row %2").arg(column + 1).arg(row + 1));
            }
        }
    }
}

// What the game tells assistive technologies, while one listens or none.
class AccessibilityEventsTest : public BoardAccessibilityTest {
protected:
    // A plain copy of what the tests compare, taken while the event is being delivered, since the
    // event need not outlive the handler call.
    struct Told {
        QAccessible::Event type;
        // The object told of, or the board of the cell told of.
        QObject* object;
        QAccessible::Role role;
        // The cell's row and column from 0, -1 for no cell.
        int row;
        int column;
        // Tells that the selected state changed, not which way: letting go and taking a cell look
        // alike here.
        bool selectedChanged;
    };

    // The list is emptied before the handler goes in, so each test starts with nothing told.
    // Listening stays off until a test calls Listen(true).
    void SetUp() override {
        BoardAccessibilityTest::SetUp();
        told().clear();
        QAccessible::installUpdateHandler(&Record);
    }
    // The handler goes first, so nothing from the teardown is recorded. Listening is switched off
    // here and not in the tests, so one that stops at a failed assertion does not leave it on for
    // the next.
    void TearDown() override {
        QAccessible::installUpdateHandler(nullptr);
        Listen(false);
        BoardAccessibilityTest::TearDown();
    }

    // As when a screen reader comes or goes.
    static void Listen(bool on) {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
    }
    // The handler is a bare function pointer with no fixture instance, so the list is static. It
    // survives from test to test and SetUp must clear it.
    static std::vector<Told>& told() {
        static std::vector<Told> events;
        return events;
    }
    static void Record(QAccessibleEvent* event) {
        QAccessibleInterface* tree = event->accessibleInterface();
        QAccessibleTableCellInterface* cell =
            tree != nullptr ? tree->tableCellInterface() : nullptr;
        QObject* object = event->object();
        // For a cell the table's object is recorded instead, so that tests can compare it with the
        // board view; row and column then tell which cell it was.
        if (cell != nullptr) {
            object = cell->table()->object();
        }
        // The values follow the order of Told's fields. The cast to a state change event is valid
        // because the type is tested first and && stops there for other events.
        told().push_back(
            {event->type(), object, tree != nullptr ? tree->role() : QAccessible::NoRole,
             cell != nullptr ? cell->rowIndex() : -1, cell != nullptr ? cell->columnIndex() : -1,
             event->type() == QAccessible::StateChanged &&
                 static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().selected});
    }
    // The cells, as (row, column), whose selected state the game said changed.
    static std::vector<std::pair<int, int>> SelectionTold() {
        // Order and repeats are kept as told, so comparing with a list checks the sequence and
        // catches a cell reported twice.
        std::vector<std::pair<int, int>> cells;
        for (const Told& event : told()) {
            if (event.selectedChanged) {
                cells.emplace_back(event.row, event.column);
            }
        }
        return cells;
    }
    // The (row, column) of cells, from 0, that the Korvel table says are selected.
    std::vector<std::pair<int, int>> Selected() {
        std::vector<std::pair<int, int>> cells;
        for (QAccessibleInterface* cell : Tree(c().picKorvel)->tableInterface()->selectedCells()) {
            // The table's list and the cell's own state are separate answers, and they must not
            // contradict each other.
            EXPECT_TRUE(cell->state().selected);
            cells.emplace_back(cell->tableCellInterface()->rowIndex(),
                               cell->tableCellInterface()->columnIndex());
        }
        return cells;
    }
};

TEST_F(AccessibilityEventsTest, TheSelectedCellsFollowTheSelectedGroup) {
    WriteSettings("Board size=4\nLives=3\n");
    Make();
    // Listening starts before the game does, so the selection made at the start is among the
    // events recorded.
    Listen(true);
    ASSERT_TRUE(QAccessible::isActive());
    EXPECT_TRUE(Selected().empty()) << "no game, no group";
    c().mnuGStart->trigger();
    using Cells = std::vector<std::pair<int, int>>;
    const Cells first{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    EXPECT_EQ(Selected(), first);
    EXPECT_EQ(SelectionTold(), first);
    EXPECT_FALSE(Tree(c().picKorvel)->tableInterface()->cellAt(2, 2)->state().selected);
    EXPECT_TRUE(Tree(c().picBoard)->tableInterface()->selectedCells().empty());
    // Groups are picked on the Korvel alone, so the Dump's cells do not even claim to be
    // selectable.
    EXPECT_FALSE(Tree(c().picBoard)->tableInterface()->cellAt(0, 0)->state().selectable);

    told().clear();
    // Pixel takes column 3, row 2 from 1. The cell clicked becomes the group's top left, so from 0
    // the group is rows 1 to 2 and columns 2 to 3.
    QTest::mouseClick(c().picKorvel, Qt::LeftButton, {}, Pixel(*c().picKorvel, 3, 2));
    const Cells moved{{1, 2}, {1, 3}, {2, 2}, {2, 3}};
    EXPECT_EQ(Selected(), moved);
    // The old group let go, then the new one taken.
    Cells both = first;
    // The two groups share no cell, so the move must give eight changes, the four old cells before
    // the four new.
    both.insert(both.end(), moved.begin(), moved.end());
    EXPECT_EQ(SelectionTold(), both);

    told().clear();
    QTest::mouseClick(c().picKorvel, Qt::LeftButton, {}, Pixel(*c().picKorvel, 3, 2));
    EXPECT_TRUE(SelectionTold().empty()) << "the same group again changes nothing";

    c().mnuGStop->trigger();
    EXPECT_TRUE(Selected().empty());
    // The repeated click left no selection events, so without another clear the list holds just
    // the four cells let go by the stop.
    EXPECT_EQ(SelectionTold(), moved);
}

TEST_F(AccessibilityEventsTest, ThePieceReadsAsItsBlocksAndTellsOfATurn) {
    WriteSettings("Board size=4\nLives=3\n");
    // Dealt column by column, top to bottom: rows 1 and 3 red, rows 2 and 4 blue.
    random = ScriptedRandom(ScriptedRandom::Dealing("RB", true));
    // The scripted deal has to be in place before the window is made.
    Make();
    Listen(true);
    EXPECT_EQ(Tree(c().picPiece)->text(QAccessible::Name), "Piece");
    c().mnuGStart->trigger();
    EXPECT_EQ(Tree(c().picPiece)->text(QAccessible::Name),
              "Piece: top left red, top right red, bottom left blue, bottom right blue");
    // Starting the game also renames the piece. Without this clear, that event could satisfy the
    // check for the turn.
    told().clear();
    // A right click on the group's left column turns it a quarter anticlockwise.
    QTest::mouseClick(c().picKorvel, Qt::RightButton, {}, Pixel(*c().picKorvel, 1, 1));
    // Red over blue turned anticlockwise: the top right red moves to the top left, the bottom
    // right blue to the top right, the top left red to the bottom left and the bottom left blue to
    // the bottom right.
    EXPECT_EQ(Tree(c().picPiece)->text(QAccessible::Name),
              "Piece: top left red, top right blue, bottom left red, bottom right blue");
    EXPECT_TRUE(std::any_of(told().begin(), told().end(), [this](const Told& event) {
        return event.object == c().picPiece && event.type == QAccessible::NameChanged;
    }));
}

TEST_F(AccessibilityEventsTest, PausedBoardsAreHiddenFromTheTree) {
    WriteSettings("Board size=4\nLives=3\n");
    Make();
    c().mnuGStart->trigger();
    // Taken before the pause and used through it and after, as a reader that keeps hold of a cell
    // would. The pointer must therefore stay valid while the board reports no children.
    QAccessibleInterface* held = Tree(c().picKorvel)->tableInterface()->cellAt(0, 0);
    ASSERT_FALSE(held->text(QAccessible::Name).isEmpty());
    c().mnuGPause->trigger();
    for (DrawingSurface* view : {c().picBoard, c().picKorvel}) {
        QAccessibleInterface* board = Tree(view);
        EXPECT_TRUE(board->state().invisible);
        // Hiding covers every way in: the child list, the table and the selection are all empty,
        // so a pause cannot be used to study the board by ear.
        EXPECT_EQ(board->childCount(), 0);
        EXPECT_EQ(board->child(0), nullptr);
        EXPECT_EQ(board->tableInterface()->rowCount(), 0);
        EXPECT_EQ(board->tableInterface()->cellAt(0, 0), nullptr);
        EXPECT_TRUE(board->tableInterface()->selectedCells().empty());
    }
    // A cell a reader kept from before tells nothing of the hidden board.
    EXPECT_TRUE(held->state().invisible);
    EXPECT_FALSE(held->state().selected);
    EXPECT_EQ(held->text(QAccessible::Name), QString());
    c().mnuGResume->trigger();
    EXPECT_EQ(Tree(c().picKorvel)->childCount(), 16);
    EXPECT_FALSE(held->state().invisible);
    // The same interface speaks again after the resume, and the block has not aged meanwhile.
    EXPECT_EQ(held->text(QAccessible::Name), "Red, age 0 of 3");
}

TEST_F(AccessibilityEventsTest, TabEndsOnTheCursorCell) {
    WriteSettings("Board size=4\nLives=3\n");
    Make();
    Listen(true);
    c().mnuGStart->trigger();
    QTest::keyClick(c().picKorvel, Qt::Key_Down);
    // Cleared between the two keys, so the focus events below come from the Tab alone.
    told().clear();
    QTest::keyClick(c().picKorvel, Qt::Key_Tab);
    ASSERT_TRUE(c().picBoard->hasFocus());
    // Lets queued events run before the list is read, so a focus event posted for later is counted
    // as well.
    QApplication::processEvents();
    std::vector<Told> focus;
    std::copy_if(told().begin(), told().end(), std::back_inserter(focus),
                 [](const Told& event) { return event.type == QAccessible::Focus; });
    ASSERT_FALSE(focus.empty());
    // The view itself may be told of first. A reader stays where the last focus event puts it, so
    // that one must be the cell; the assertion above makes back() valid.
    EXPECT_EQ(focus.back().role, QAccessible::Cell);
    EXPECT_EQ(focus.back().object, c().picBoard);
    EXPECT_EQ(focus.back().row, 0);
    EXPECT_EQ(focus.back().column, 0);
}

TEST_F(AccessibilityEventsTest, NothingIsToldWhileNoneListens) {
    WriteSettings("Board size=4\nLives=3\n");
    Make();
    // The handler is installed though nobody listens, so anything the game sends regardless would
    // be recorded. The actions below cover start, select, turn, lay, focus change, cursor move and
    // stop.
    ASSERT_FALSE(QAccessible::isActive());
    c().mnuGStart->trigger();
    QTest::mouseClick(c().picKorvel, Qt::LeftButton, {}, Pixel(*c().picKorvel, 2, 2));
    QTest::mouseClick(c().picKorvel, Qt::RightButton, {}, Pixel(*c().picKorvel, 2, 2));
    Move();
    QTest::keyClick(c().picKorvel, Qt::Key_Tab);
    QTest::keyClick(c().picBoard, Qt::Key_Right);
    // Events posted rather than sent would otherwise arrive after the check and go unnoticed.
    QApplication::processEvents();
    prompts.texts.push_back(QStringLiteral("Bea"));
    c().mnuGStop->trigger();
    // An empty list passes. Each stray event becomes a failure of its own, with its type and role
    // to show where it came from.
    for (const Told& event : told()) {
        ADD_FAILURE() << "told " << event.type << " of a " << event.role;
    }
}

TEST(StatusBarAccessibility, TheRecordMarkSaysWhatItMeans) {
    StatusBar bar;
    QPixmap mark(8, 8);
    // A new pixmap's contents are undefined until filled. The colour does not matter here, as the
    // name must come from the label and not from the picture.
    mark.fill(Qt::red);
    bar.SetRecordMark(mark);
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(bar.recordMark());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->text(QAccessible::Name), "New high score");
}

} // namespace
} // namespace korvel
