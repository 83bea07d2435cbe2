// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_cell_accessible.h"

#include "board_accessible.h"

namespace korvel {

// Answers for one cell of a board by passing its column and row to the board's interface, which
// holds the data and must outlive the cell, as only a reference to it is kept.
BoardCellAccessible::BoardCellAccessible(const BoardAccessible& board, std::int16_t column,
                                         std::int16_t row)
    : board_(board), column_(column), row_(row) {}

bool BoardCellAccessible::isValid() const {
    return board_.isValid() && board_.IsCell(column_, row_);
}

QAccessibleInterface* BoardCellAccessible::parent() const {
    return const_cast<BoardAccessible*>(&board_);
}

QString BoardCellAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? board_.CellName(column_, row_) : QString();
}

QRect BoardCellAccessible::rect() const {
    return board_.CellRect(column_, row_);
}

QAccessible::State BoardCellAccessible::state() const {
    QAccessible::State state;
    state.focusable = true;
    // An empty optional equals no point, so without a cursor no cell is focused.
    state.focused = board_.focusedCell() == QPoint(column_, row_);
    state.invisible = !isValid();
    return state;
}

} // namespace korvel
