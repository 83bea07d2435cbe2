// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_cell_accessible.h"

#include "board_accessible.h"

namespace korvel {

// Answers for one cell by passing its fixed column and row to the board's interface, so it keeps
// no copy of the block and reads the current game each time. The board must outlive it, as it
// holds only a reference.
BoardCellAccessible::BoardCellAccessible(const BoardAccessible& board, int column, int row)
    : board_(board), column_(column), row_(row) {}

bool BoardCellAccessible::isValid() const {
    // The position is checked each time because the board size can change under a kept cell.
    return board_.isValid() && board_.IsCell(column_, row_);
}

QAccessibleInterface* BoardCellAccessible::parent() const {
    // The toolkit wants a non-const parent, while the cell itself only reads the board.
    return const_cast<BoardAccessible*>(&board_);
}

QString BoardCellAccessible::text(QAccessible::Text t) const {
    if (!board_.Showing()) {
        return {};
    }
    switch (t) {
    case QAccessible::Name:
        return board_.CellName(column_, row_);
    case QAccessible::Description:
        return board_.CellPosition(column_, row_);
    default:
        return {};
    }
}

QRect BoardCellAccessible::rect() const {
    return board_.Showing() ? board_.CellRect(column_, row_) : QRect();
}

QAccessible::State BoardCellAccessible::state() const {
    QAccessible::State state;
    const bool showing = isValid() && board_.Showing();
    state.invisible = !showing;
    state.offscreen = !showing;
    state.focusable = showing;
    // With no cursor the optional is empty and equals no point, so no cell is focused.
    state.focused = showing && board_.focusedCell() == QPoint(column_, row_);
    state.selectable = showing && board_.Selectable();
    state.selected = showing && board_.IsSelected(column_, row_);
    return state;
}

void* BoardCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface) {
        // Cast to the second base first, since its address may differ from this.
        return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
}

bool BoardCellAccessible::isSelected() const {
    return board_.Showing() && board_.IsSelected(column_, row_);
}

} // namespace korvel
