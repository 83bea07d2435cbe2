// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_accessible.h"

#include "board_cell_accessible.h"

#include <QAccessibleEvent>
#include <QCoreApplication>
#include <cmath>
#include <utility>

namespace korvel {

namespace {

// Room for every vertex of the largest board, so a cell's key never collides.
constexpr int keyStride = 64;

// Row 2, column 3 gives 2 * 64 + 3 = 131. Keys stay distinct while columns are below the stride.
int CellKey(std::int16_t column, std::int16_t row) {
    return row * keyStride + column;
}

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
    // The empty name tells CellName that the letter is no colour.
    default:
        return {};
    }
}

} // namespace

BoardAccessible::BoardAccessible(DrawingSurface& view, const Game& game, Board board)
    : QAccessibleWidget(&view, QAccessible::Table), view_(view), game_(game), board_(board) {}

BoardAccessible::~BoardAccessible() {
    // The cells were registered with QAccessible, which owns them, and each was made with a
    // reference to this board, so they are deleted with it.
    for (const QAccessible::Id id : std::as_const(cells_)) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

// Shared by the static methods and the interfaces: what was installed for each view, and its
// focused cell. Kept apart from the interface, since Qt creates that only when it is asked for.
QHash<const QObject*, BoardAccessible::Source>& BoardAccessible::Sources() {
    static QHash<const QObject*, Source> sources;
    return sources;
}

QAccessibleInterface* BoardAccessible::Create(const QString& /*className*/, QObject* object) {
    const auto found = Sources().constFind(object);
    // Qt asks the factory about other objects too; null leaves them to the other factories. Only
    // Install adds entries, and with a DrawingSurface, which is what the cast below relies on.
    if (found == Sources().cend()) {
        return nullptr;
    }
    return new BoardAccessible(*static_cast<DrawingSurface*>(object), *found->game, found->board);
}

// The game is kept by address, so it must live as long as the view's entry. Installing again for a
// view replaces the entry and forgets its focused cell.
void BoardAccessible::Install(DrawingSurface& view, const Game& game, Board board) {
    // One factory serves all views, so it is installed at the first call only.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&BoardAccessible::Create);
        return true;
    }();
    static_cast<void>(factoryInstalled);
    Sources().insert(&view, {&game, board, std::nullopt});
    // Without this a later object at the same address would be taken for the view. The key is only
    // compared here, never followed.
    QObject::connect(&view, &QObject::destroyed, [key = &view] { Sources().remove(key); });
}

void BoardAccessible::CellChanged(DrawingSurface& view, std::int16_t column, std::int16_t row) {
    // Querying the interface may create it, which is needless work when no assistive tool is
    // listening.
    if (!QAccessible::isActive()) {
        return;
    }
    auto* board = dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&view));
    if (board == nullptr || !board->IsCell(column, row)) {
        return;
    }
    QAccessibleEvent event(board->Cell(column, row), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void BoardAccessible::SetFocusedCell(DrawingSurface& view, std::optional<QPoint> cell) {
    const auto found = Sources().find(&view);
    if (found == Sources().end() || found->focusedCell == cell) {
        return;
    }
    // Stored before the check for listeners, so a tool that starts later still learns the focused
    // cell from focusChild.
    found->focusedCell = cell;
    if (!cell || !QAccessible::isActive()) {
        return;
    }
    auto* board = dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&view));
    const auto column = static_cast<std::int16_t>(cell->x());
    const auto row = static_cast<std::int16_t>(cell->y());
    if (board != nullptr && board->IsCell(column, row)) {
        QAccessibleEvent event(board->Cell(column, row), QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

std::optional<QPoint> BoardAccessible::focusedCell() const {
    const auto found = Sources().constFind(&view_);
    return found != Sources().cend() ? found->focusedCell : std::nullopt;
}

QAccessible::State BoardAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // While input is locked the board is reported as disabled, even if the widget itself is
    // enabled.
    state.disabled = state.disabled || view_.inputLocked();
    return state;
}

int BoardAccessible::childCount() const {
    return side() * side();
}

QAccessibleInterface* BoardAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    // Children run row by row, with columns and rows counted from 1: on a side of 5, index 7 is
    // column 3, row 2. indexOfChild reverses this: (2 - 1) * 5 + 3 - 1 = 7.
    return Cell(static_cast<std::int16_t>(index % side() + 1),
                static_cast<std::int16_t>(index / side() + 1));
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const BoardCellAccessible*>(child);
    // A cell of another board would have a plausible index here, so the parent is compared too.
    if (cell == nullptr || cell->parent() != this || !IsCell(cell->column(), cell->row())) {
        return -1;
    }
    return (cell->row() - 1) * side() + cell->column() - 1;
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    // Screen position to widget, then to the contents area, then to user units, in which a cell is
    // one unit wide. CellRect goes the opposite way, and the two must stay in step.
    const QPointF user =
        view_.ToUser(view_.mapFromGlobal(QPoint(x, y)) - QPointF(view_.contentsRect().topLeft()));
    // Floor rather than a plain cast: 2.3 is in column 3, and -0.4 gives column 0, where cutting
    // off would give column 1.
    const auto column = static_cast<std::int16_t>(std::floor(user.x()) + 1);
    const auto row = static_cast<std::int16_t>(std::floor(user.y()) + 1);
    return IsCell(column, row) ? Cell(column, row) : nullptr;
}

QAccessibleInterface* BoardAccessible::focusChild() const {
    const std::optional<QPoint> cell = focusedCell();
    // SetFocusedCell stores the cell without checking it against the board, so it is checked here.
    if (!cell ||
        !IsCell(static_cast<std::int16_t>(cell->x()), static_cast<std::int16_t>(cell->y()))) {
        return nullptr;
    }
    return Cell(static_cast<std::int16_t>(cell->x()), static_cast<std::int16_t>(cell->y()));
}

QString BoardAccessible::CellName(std::int16_t column, std::int16_t row) const {
    const char letter = game_.Letter(board_, column, row);
    // Comes before the colour lookup, which has no name for a dead cell and would let it be read
    // as "Empty".
    if (letter == Dead) {
        return QCoreApplication::translate("korvel::BoardAccessible", "Dead");
    }
    const QString colour = ColourName(letter);
    if (colour.isEmpty()) {
        return QCoreApplication::translate("korvel::BoardAccessible", "Empty");
    }
    // Reads, for example, "Red, age 2 of 3", where the last number is the lives setting.
    return QCoreApplication::translate("korvel::BoardAccessible", "%1, age %2 of %3")
        .arg(colour)
        .arg(game_.Age(board_, column, row))
        .arg(game_.settings().lives);
}

QRect BoardAccessible::CellRect(std::int16_t column, std::int16_t row) const {
    const QPointF origin = view_.contentsRect().topLeft();
    // Cell (1, 1) covers 0 to 1 in both directions, hence the minus one for its near corner.
    const QPointF topLeft = origin + view_.ToPixels(QPointF(column - 1, row - 1));
    const QPointF bottomRight = origin + view_.ToPixels(QPointF(column, row));
    return QRect(view_.mapToGlobal(topLeft.toPoint()), view_.mapToGlobal(bottomRight.toPoint()));
}

bool BoardAccessible::IsCell(std::int16_t column, std::int16_t row) const {
    return game_.IsCell(column, row);
}

QAccessibleInterface* BoardAccessible::Cell(std::int16_t column, std::int16_t row) const {
    const int key = CellKey(column, row);
    auto found = cells_.constFind(key);
    // Cells are made on first use and then kept, so a tool gets the same interface for a cell at
    // every call. The cell looks its text up through the board by position.
    if (found == cells_.cend()) {
        found = cells_.insert(key, QAccessible::registerAccessibleInterface(
                                       new BoardCellAccessible(*this, column, row)));
    }
    return QAccessible::accessibleInterface(*found);
}

} // namespace korvel
