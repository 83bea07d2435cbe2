// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing_surface.h"
#include "game.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

namespace korvel {

// What an assistive technology reads of a board view: a table of one cell
// per block of the board, each named by its colour, age and death, with the
// keyboard cursor's cell as its focused cell and the Korvel's selected group
// as its selected cells. The view itself stays one picture; the cells come
// from the game.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    BoardAccessible(DrawingSurface& view, const Game& game, Board board);
    ~BoardAccessible() override;
    BoardAccessible(const BoardAccessible&) = delete;
    BoardAccessible& operator=(const BoardAccessible&) = delete;

    // From now on the tree shows view as that board of the game.
    static void Install(DrawingSurface& view, const Game& game, Board board);
    // Tells a listening assistive technology that cell (column, row) of the
    // view changed. Costs nothing while none listens.
    static void CellChanged(DrawingSurface& view, int column, int row);
    // The cell a keyboard cursor stands on becomes the focused child; none
    // while no cursor shows.
    static void SetFocusedCell(DrawingSurface& view, std::optional<QPoint> cell);
    // The Korvel's selected group may have moved, come or gone: its cells
    // tell a listener they were selected or let go.
    static void SelectionChanged(DrawingSurface& view);
    // The view was built afresh, perhaps at another board size.
    static void Rebuilt(DrawingSurface& view);

    QAccessible::Role role() const override { return QAccessible::Table; }
    // A board that takes no input while busy or paused shows as unavailable.
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    // A hidden board offers no cells: the paused game is not read out.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Rows and columns count from 0 here, as the toolkit's tables do.
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The group is chosen by the game's own moves, never row by row.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The cells are read from the game when asked: nothing is kept to update.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The name of cell (column, row): "Empty", "Dead" or its colour and age.
    QString CellName(int column, int row) const;
    // Where cell (column, row) lies, as a reader says it.
    QString CellPosition(int column, int row) const;
    // Where cell (column, row) is on the screen.
    QRect CellRect(int column, int row) const;
    bool IsCell(int column, int row) const;
    bool IsSelected(int column, int row) const;
    // Whether the board is on the screen; the pause hides it.
    bool Showing() const { return view_.isVisible(); }
    bool Selectable() const { return board_ == Board::Korvel; }
    std::optional<QPoint> focusedCell() const;

private:
    struct Source {
        const Game* game;
        Board board;
        std::optional<QPoint> focusedCell;
        // What a listener was last told: the selected group's vertex and the
        // board's side.
        std::optional<QPoint> toldSelection;
        int toldSide;
        // Between the view taking the focus and the toolkit telling of it.
        bool focusArriving;
    };
    static QHash<const QObject*, Source>& Sources();
    static QAccessibleInterface* Create(const QString& className, QObject* object);
    static BoardAccessible* Of(DrawingSurface& view);
    // The vertex of the selected group, none outside a game and on the Dump.
    static std::optional<QPoint> Selection(const Game& game, Board board);
    static void TellFocus(DrawingSurface& view);

    // The cell's interface, made on first asking and kept for the view's life.
    QAccessibleInterface* Cell(int column, int row) const;
    int side() const { return game_.settings().boardSize; }

    DrawingSurface& view_;
    const Game& game_;
    Board board_;
    mutable QHash<int, QAccessible::Id> cells_;
};

} // namespace korvel
