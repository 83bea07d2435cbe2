// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_accessible.h"

#include "board_cell_accessible.h"

#include <QAccessibleEvent>
#include <QCoreApplication>
#include <QMetaObject>
#include <cmath>
#include <utility>

namespace korvel {

namespace {

// Room for every vertex of the largest board, so a cell's key never collides.
constexpr int keyStride = 64;

// Answers an assistive technology's questions about a board view from the game's current state,
// and tells it when cells, cursor, selection or board size change. Install must come first: it
// enters the view in a static table that Create, the telling functions and the focus and selection
// queries look up. Each telling function does nothing for a view without an entry or while no
// technology listens, though SetFocusedCell still stores the cell. Cells count from 1 inside,
// while the toolkit's table calls count from 0, so the overrides convert between them.
int CellKey(int column, int row) {
    return row * keyStride + column;
}

// Dead has no case here and would come back empty like a cell without a block, so CellName tests
// for it first.
QString ColourName(char letter) {
    switch (letter) {
    case White:
        return QCoreApplication::translate("korvel::BoardAccessible", "White");
    case Red:
        return QCoreApplication::translate("korvel::BoardAccessible", "Red");
    case Blue:
        return QCoreApplication::translate("korvel::BoardAccessible", "Blue");
    case Purple:
        return QCoreApplication::translate("korvel::BoardAccessible", "Purple");
    default:
        return {};
    }
}

} // namespace

BoardAccessible::BoardAccessible(DrawingSurface& view, const Game& game, Board board)
    : QAccessibleWidget(&view, QAccessible::Table), view_(view), game_(game), board_(board) {}

BoardAccessible::~BoardAccessible() {
    // Cell registered these interfaces with the toolkit, and each holds a reference to this board,
    // so they must not outlive it.
    for (const QAccessible::Id id : std::as_const(cells_)) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

// Built on first use and shared by all views; the static functions find a view's entry here by its
// address.
QHash<const QObject*, BoardAccessible::Source>& BoardAccessible::Sources() {
    static QHash<const QObject*, Source> sources;
    return sources;
}

QAccessibleInterface* BoardAccessible::Create(const QString& /*className*/, QObject* object) {
    const auto found = Sources().constFind(object);
    if (found == Sources().cend()) {
        // Null leaves the object to other factories. Only Install adds keys, and those are
        // DrawingSurface addresses, which is what the cast below relies on.
        return nullptr;
    }
    return new BoardAccessible(*static_cast<DrawingSurface*>(object), *found->game, found->board);
}

void BoardAccessible::Install(DrawingSurface& view, const Game& game, Board board) {
    // A static local runs its initialiser once, so installing a second view does not register the
    // factory again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&BoardAccessible::Create);
        return true;
    }();
    static_cast<void>(factoryInstalled);
    // The entry keeps a pointer to the game, which must outlive the view. The told side starts at
    // 0, so the first Rebuilt with a listener finds a real board size changed and reports it.
    Sources().insert(&view, {&game, board, std::nullopt, std::nullopt, 0, false});
    // Another object may later get the same address; a leftover entry would make Create take it
    // for this board.
    QObject::connect(&view, &QObject::destroyed, [key = &view] { Sources().remove(key); });
    // The toolkit tells of the board's focus only once the view has taken
    // it, after the cursor's cell told of its own: the cell tells again
    // then, so that a reader ends on the cell, not on the whole board.
    QObject::connect(&view, &DrawingSurface::focusEntered, &view, [view = &view] {
        const auto found = Sources().find(view);
        if (!QAccessible::isActive() || found == Sources().end()) {
            return;
        }
        // While this is set, SetFocusedCell stores a new cell without telling it; the queued call
        // then tells whichever cell is current.
        found->focusArriving = true;
        QMetaObject::invokeMethod(
            view,
            [view] {
                // The entry is looked up afresh because the table may have changed before the
                // queued call runs. With the view as context, the call is dropped if the view is
                // destroyed first.
                const auto arrived = Sources().find(view);
                if (arrived != Sources().end()) {
                    arrived->focusArriving = false;
                    TellFocus(*view);
                }
            },
            Qt::QueuedConnection);
    });
}

BoardAccessible* BoardAccessible::Of(DrawingSurface& view) {
    // The query creates the interface through Create if there is none yet; the cast gives null
    // when the view has no interface of this class.
    return dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&view));
}

void BoardAccessible::CellChanged(DrawingSurface& view, int column, int row) {
    if (!QAccessible::isActive()) {
        return;
    }
    BoardAccessible* board = Of(view);
    if (board == nullptr || !board->IsCell(column, row)) {
        return;
    }
    // A cell has no QObject, so the event is built from its interface. The name is what changed,
    // as it carries colour and age.
    QAccessibleEvent event(board->Cell(column, row), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void BoardAccessible::SetFocusedCell(DrawingSurface& view, std::optional<QPoint> cell) {
    const auto found = Sources().find(&view);
    if (found == Sources().end() || found->focusedCell == cell) {
        return;
    }
    // Stored even while nobody listens, so that focusedCell answers rightly once a reader starts.
    found->focusedCell = cell;
    if (!found->focusArriving) {
        TellFocus(view);
    }
}

void BoardAccessible::TellFocus(DrawingSurface& view) {
    const auto found = Sources().constFind(&view);
    if (found == Sources().cend() || !found->focusedCell || !QAccessible::isActive()) {
        return;
    }
    BoardAccessible* board = Of(view);
    const auto column = found->focusedCell->x();
    const auto row = found->focusedCell->y();
    // A cell stored while the board is hidden, or one outside the current board, is not told.
    if (board != nullptr && board->Showing() && board->IsCell(column, row)) {
        QAccessibleEvent event(board->Cell(column, row), QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

std::optional<QPoint> BoardAccessible::Selection(const Game& game, Board board) {
    if (board != Board::Korvel || game.pickX() < 1 || game.currentPiece() == BlankQuad) {
        return std::nullopt;
    }
    return QPoint(game.pickX(), game.pickY());
}

void BoardAccessible::SelectionChanged(DrawingSurface& view) {
    if (!QAccessible::isActive()) {
        return;
    }
    const auto found = Sources().find(&view);
    if (found == Sources().end()) {
        return;
    }
    const std::optional<QPoint> selection = Selection(*found->game, found->board);
    // Takes the old group and records the new one in one step, since both are needed below: one
    // was let go, the other chosen.
    const std::optional<QPoint> told = std::exchange(found->toldSelection, selection);
    BoardAccessible* board = Of(view);
    if (told == selection || board == nullptr) {
        return;
    }
    const auto tell = [board](std::optional<QPoint> group) {
        if (!group) {
            return;
        }
        // The vertex names the group's top left cell: (3, 4) stands for (3, 4), (4, 4), (3, 5) and
        // (4, 5).
        for (const QPoint offset : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
            const QPoint cell = *group + offset;
            QAccessible::State changed;
            // This marks which state changed, not its new value; the reader asks the cell's state
            // for that, so the same event serves both groups.
            changed.selected = true;
            QAccessibleStateChangeEvent event(board->Cell(cell.x(), cell.y()), changed);
            QAccessible::updateAccessibility(&event);
        }
    };
    tell(told);
    tell(selection);
    QAccessibleEvent event(board, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&event);
}

void BoardAccessible::Rebuilt(DrawingSurface& view) {
    if (!QAccessible::isActive()) {
        return;
    }
    const auto found = Sources().find(&view);
    if (found == Sources().end()) {
        return;
    }
    const int side = found->game->settings().boardSize;
    // A rebuild at the side last told sends nothing, which spares the reader a reset of a table
    // whose shape is unchanged.
    if (std::exchange(found->toldSide, side) == side) {
        return;
    }
    QAccessibleTableModelChangeEvent event(&view, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

std::optional<QPoint> BoardAccessible::focusedCell() const {
    const auto found = Sources().constFind(&view_);
    return found != Sources().cend() ? found->focusedCell : std::nullopt;
}

QAccessible::State BoardAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.disabled = state.disabled || view_.inputLocked();
    return state;
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        // The class has two bases, so the table part may lie at another address than this; the
        // cast must come before the type is lost in void*.
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

int BoardAccessible::childCount() const {
    return Showing() ? side() * side() : 0;
}

QAccessibleInterface* BoardAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    // Children run row by row. With side 10, index 23 is column 4, row 3, and indexOfChild gives
    // (3 - 1) * 10 + 4 - 1 = 23 back. A hidden board has no children, so it never gets here.
    return Cell(index % side() + 1, index / side() + 1);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const BoardCellAccessible*>(child);
    // A cell of another board view could have the same column and row, so the parent is compared
    // too.
    if (cell == nullptr || cell->parent() != this || !Showing() ||
        !IsCell(cell->column(), cell->row())) {
        return -1;
    }
    return (cell->row() - 1) * side() + cell->column() - 1;
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    if (!Showing()) {
        return nullptr;
    }
    const QPointF user =
        view_.ToUser(view_.mapFromGlobal(QPoint(x, y)) - QPointF(view_.contentsRect().topLeft()));
    // One cell is one user unit. Rounding down matters left of the board: -0.5 gives column 0,
    // while cutting it to 0 before adding 1 would give column 1.
    const auto column = static_cast<int>(std::floor(user.x()) + 1);
    const auto row = static_cast<int>(std::floor(user.y()) + 1);
    return IsCell(column, row) ? Cell(column, row) : nullptr;
}

QAccessibleInterface* BoardAccessible::focusChild() const {
    const std::optional<QPoint> cell = focusedCell();
    if (!cell) {
        return nullptr;
    }
    return cellAt(cell->y() - 1, cell->x() - 1);
}

QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const {
    // The toolkit passes the row first and counts from 0; cellAt(0, 2) is column 3, row 1.
    const auto c = column + 1;
    const auto r = row + 1;
    return Showing() && IsCell(c, r) ? Cell(c, r) : nullptr;
}

int BoardAccessible::selectedCellCount() const {
    // Counted from the list itself, so the two answers agree, also when the board is hidden.
    return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface*> BoardAccessible::selectedCells() const {
    const std::optional<QPoint> group = Selection(game_, board_);
    if (!group || !Showing()) {
        return {};
    }
    return {Cell(group->x(), group->y()), Cell(group->x() + 1, group->y()),
            Cell(group->x(), group->y() + 1), Cell(group->x() + 1, group->y() + 1)};
}

QString BoardAccessible::columnDescription(int column) const {
    return QCoreApplication::translate("korvel::BoardAccessible", "column %1").arg(column + 1);
}

QString BoardAccessible::rowDescription(int row) const {
    return QCoreApplication::translate("korvel::BoardAccessible", "row %1").arg(row + 1);
}

int BoardAccessible::columnCount() const {
    return Showing() ? side() : 0;
}

int BoardAccessible::rowCount() const {
    return Showing() ? side() : 0;
}

bool BoardAccessible::IsSelected(int column, int row) const {
    const std::optional<QPoint> group = Selection(game_, board_);
    // Does not look at whether the board shows; the cells check that before asking.
    return group && (column == group->x() || column == group->x() + 1) &&
           (row == group->y() || row == group->y() + 1);
}

QString BoardAccessible::CellPosition(int column, int row) const {
    return QCoreApplication::translate("korvel::BoardAccessible", "column %1, row %2")
        .arg(column)
        .arg(row);
}

QString BoardAccessible::CellName(int column, int row) const {
    const char letter = game_.Letter(board_, column, row);
    if (letter == Dead) {
        return QCoreApplication::translate("korvel::BoardAccessible", "Dead");
    }
    const QString colour = ColourName(letter);
    if (colour.isEmpty()) {
        return QCoreApplication::translate("korvel::BoardAccessible", "Empty");
    }
    // A red block of age 2 in a game with 5 lives reads "Red, age 2 of 5".
    return QCoreApplication::translate("korvel::BoardAccessible", "%1, age %2 of %3")
        .arg(colour)
        .arg(game_.Age(board_, column, row))
        .arg(game_.settings().lives);
}

QRect BoardAccessible::CellRect(int column, int row) const {
    const QPointF origin = view_.contentsRect().topLeft();
    // The reverse of childAt: cell (1, 1) spans user units (0, 0) to (1, 1). Each corner is
    // rounded by itself, so neighbours agree on the edge they share.
    const QPointF topLeft = origin + view_.ToPixels(QPointF(column - 1, row - 1));
    const QPointF bottomRight = origin + view_.ToPixels(QPointF(column, row));
    return QRect(view_.mapToGlobal(topLeft.toPoint()), view_.mapToGlobal(bottomRight.toPoint()));
}

bool BoardAccessible::IsCell(int column, int row) const {
    return game_.IsCell(column, row);
}

QAccessibleInterface* BoardAccessible::Cell(int column, int row) const {
    // Cell (3, 2) gets key 2 * 64 + 3 = 131. The range is not checked here; callers must pass a
    // cell of the board.
    const int key = CellKey(column, row);
    auto found = cells_.constFind(key);
    if (found == cells_.cend()) {
        // The toolkit owns the registered interface and only its id is kept, so repeated questions
        // about a cell get the same object.
        found = cells_.insert(key, QAccessible::registerAccessibleInterface(
                                       new BoardCellAccessible(*this, column, row)));
    }
    return QAccessible::accessibleInterface(*found);
}

} // namespace korvel
