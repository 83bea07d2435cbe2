// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game_state.h"
#include "game_view.h"
#include "quad.h"
#include "random_source.h"
#include "settings.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace korvel {

class GameHistory;

// The score factor of a set of settings: harder settings weigh a move's points more.
float ComputeScoreFactor(const Settings& settings);

// The state of one game and the rules that change it: the Korvel from which
// pieces are taken and the Dump on which they are laid.
class Game {
public:
    // A game as it stands between two moves, all that is needed to go on
    // with it: the free space, the live blocks and the piece follow from it.
    struct Position {
        using Cells = Grid<char, maxBoardSize>;
        using CellAges = Grid<std::int16_t, maxBoardSize>;
        // Letters and ages of the cells, [row - 1][column - 1].
        Cells korvel{};
        CellAges korvelAge{};
        Cells dump{};
        CellAges dumpAge{};
        int pickX = 1;
        int pickY = 1;
        int zaps = 0;
        std::int32_t score = 0;
        std::int32_t piecesPlaced = 0;
    };

    // Starts with the default settings and the boards of the reset.
    Game(GameView& view, RandomSource& random);

    const Settings& settings() const { return settings_; }
    // Takes new settings, held to their ranges by ClampSettings.
    void SetSettings(const Settings& settings);

    // The board data reset: the Korvel blank, the Dump all white, all ages 0.
    void ResetBoardData();
    // Writes P into every quad that holds cell (AtX, AtY); a cell off the board
    // is ignored.
    void InsertPiece(int AtX, int AtY, char P, Board InBoard);
    void UpdateBoardFreeCells();

    // Deals the whole Korvel afresh and selects the top left group.
    void FillKorvel();

    // The four letters the Dump group at vertex (X, Y) would become under
    // currentPiece, or nothing when the piece is refused there.
    std::optional<Quad> DropResult(int X, int Y) const;
    // The move: lays result, which DropResult gave for vertex (x, y). Ignored
    // off the board, before the deal and with a dead block in the piece.
    void PlacePiece(int x, int y, const Quad& result);

    // Ages every Korvel block, first letting the window's events run until the
    // Korvel is unlocked. While they run, other handlers may end the game the
    // ageing was for; once stillWanted says so, the Korvel is left as it is.
    // True when aged.
    bool AgeKorvel(const std::function<bool()>& stillWanted = [] { return true; });
    // Ages every Dump block: the strategy game's ageing, once per move.
    void AgeDump();
    bool CheckGameOver() const;

    // Turns the selected group NumTurn quarter turns anticlockwise; NumTurn is
    // replaced by its remainder modulo 4. S is the group's quad before the turn.
    void TurnPieceN(int AtX, int AtY, int& NumTurn, const Quad& S);
    // Spends a zap to turn live Korvel cell (x, y) into a new white block.
    void ZapBlock(int x, int y);
    // Earns a zap when told to (timed game, below maxZaps) and shows the indicators.
    enum class ZapEarning { ShowOnly, Earn };
    void ShowZaps(ZapEarning earning = ZapEarning::ShowOnly);
    // Every block of both boards, column by column, told to the view.
    void DrawBoards() const;

    // Makes the group at Korvel vertex (x, y) the selected one; the caller moves
    // the marker. A vertex that is not a group's is ignored.
    void SelectGroup(int x, int y);
    // currentPiece <- the Korvel quad of the selected group; ShowPiece.
    void RefreshPiece();

    void ResetCounters();
    // The cells of the current board size and the game's counters.
    Position CurrentPosition() const;
    // Puts the game where position left it, on a board of the current size:
    // the reset first, so the storage past the board holds what a game
    // played there would have. Draws nothing.
    void RestorePosition(const Position& position);
    void SetScoreFactor(float factor) { scoreFactor_ = factor; }

    // Every move (a lay, a turn, a zap) is recorded in history before it
    // changes anything, until null is given; a game that ends forgets it all.
    void SetHistory(GameHistory* history) { history_ = history; }
    const GameState& State() const { return state_; }
    // Takes state and shows it: both boards, the marker, the piece, the
    // panels, the zaps and the score.
    void Restore(const GameState& state);

    int pickX() const { return state_.pickX; }
    int pickY() const { return state_.pickY; }
    const Quad& currentPiece() const { return state_.currentPiece; }
    int freeSpace() const { return state_.freeSpace; }
    int liveBlocks() const { return state_.liveBlocks; }
    int zaps() const { return state_.zaps; }
    std::int32_t score() const { return state_.score; }
    std::int32_t piecesPlaced() const { return state_.piecesPlaced; }
    float scoreFactor() const { return scoreFactor_; }

    const KorvelQuads& korvelQuad() const { return state_.korvelQuad; }
    const DumpQuads& dumpQuad() const { return state_.dumpQuad; }
    const Ages& korvelAge() const { return state_.korvelAge; }
    const Ages& dumpAge() const { return state_.dumpAge; }
    // The letter and age of cell (column, row): position 1 of the quad at the
    // same coordinates. Outside the storage, blank and 0.
    char Letter(Board board, int column, int row) const { return QuadAt(board, column, row)[0]; }
    std::int16_t Age(Board board, int column, int row) const {
        if (column < 0 || row < 0 || column > maxBoardSize + 1 || row > maxBoardSize + 1) {
            return 0;
        }
        return board == Board::Dump ? state_.dumpAge[row][column] : state_.korvelAge[row][column];
    }
    // The quad of vertex (x, y); blank outside the storage.
    const Quad& QuadAt(Board board, int x, int y) const {
        const int last = board == Board::Dump ? maxBoardSize + 1 : maxBoardSize;
        if (x < 0 || y < 0 || x > last || y > last) {
            return BlankQuad;
        }
        return board == Board::Dump ? state_.dumpQuad[y][x] : state_.korvelQuad[y][x];
    }
    // Cell (column, row) is on a board of the current size.
    bool IsCell(int column, int row) const {
        return column >= 1 && row >= 1 && column <= settings_.boardSize &&
               row <= settings_.boardSize;
    }
    // Vertex (x, y) has a group of four cells on the board: columns x and
    // x + 1 of rows y and y + 1.
    bool IsGroupVertex(int x, int y) const {
        return x >= 1 && y >= 1 && x < settings_.boardSize && y < settings_.boardSize;
    }

private:
    // Deals the used group afresh and gives the age sum of its old blocks.
    std::int16_t RefillUsedGroup();
    // AgeKorvel without its first pass of events: waits for events while the
    // Korvel's lock is taken, then ages it.
    bool AgeKorvelWhenFree(const std::function<bool()>& stillWanted);
    // The ageing of AgeKorvel once nothing holds the Korvel's lock.
    void AgeUnlockedKorvel();
    // The colour rule of the mode, drawing one fraction. The chances are
    // compared in the precision they are given in: single from the settings,
    // double for the late-game white chance.
    char DealtLetter(float white, float red);
    char DealtLetter(double white, double red);
    // The age a block of age `age` gets when a move renews it.
    std::int16_t RenewedAge(std::int16_t age) const;
    void RecordMove();

    GameView& view_;
    RandomSource& random_;
    Settings settings_;

    // The boards and the counters, as one block an undo can copy.
    GameState state_;
    float scoreFactor_ = 0;
    GameHistory* history_ = nullptr;
};

} // namespace korvel
