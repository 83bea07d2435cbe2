// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing_surface.h"
#include "game.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

namespace korvel {

// What an assistive technology reads of a board view: a table of one cell
// per block of the board, each named by its colour, age and death. The view
// itself stays one picture; the cells come from the game.
class BoardAccessible : public QAccessibleWidget {
public:
    BoardAccessible(DrawingSurface& view, const Game& game, Board board);
    ~BoardAccessible() override;
    BoardAccessible(const BoardAccessible&) = delete;
    BoardAccessible& operator=(const BoardAccessible&) = delete;

    // From now on the tree shows view as that board of the game.
    static void Install(DrawingSurface& view, const Game& game, Board board);
    // Tells a listening assistive technology that cell (column, row) of the
    // view changed. Costs nothing while none listens.
    static void CellChanged(DrawingSurface& view, std::int16_t column, std::int16_t row);
    // The cell a keyboard cursor stands on becomes the focused child; none
    // while no cursor shows.
    static void SetFocusedCell(DrawingSurface& view, std::optional<QPoint> cell);

    QAccessible::Role role() const override { return QAccessible::Table; }
    // A board that takes no input while busy or paused shows as unavailable.
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The name of cell (column, row): "Empty", "Dead" or its colour and age.
    QString CellName(std::int16_t column, std::int16_t row) const;
    // Where cell (column, row) is on the screen.
    QRect CellRect(std::int16_t column, std::int16_t row) const;
    bool IsCell(std::int16_t column, std::int16_t row) const;
    std::optional<QPoint> focusedCell() const;

private:
    struct Source {
        const Game* game;
        Board board;
        std::optional<QPoint> focusedCell;
    };
    static QHash<const QObject*, Source>& Sources();
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    // The cell's interface, made on first asking and kept for the view's life.
    QAccessibleInterface* Cell(std::int16_t column, std::int16_t row) const;
    std::int16_t side() const { return game_.settings().boardSize; }

    DrawingSurface& view_;
    const Game& game_;
    Board board_;
    mutable QHash<int, QAccessible::Id> cells_;
};

} // namespace korvel
