// SPDX-License-Identifier: GPL-3.0-or-later
#include "game.h"

#include "game_history.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace korvel {

namespace {

// Base values by lives, from 3 lives up to 10.
constexpr std::array<float, 8> livesBase{20, 18, 16, 10, 9, 8, 7, 6};
// Bonus by degrees younger, from 1 up to 8.
constexpr std::array<float, 8> renewalBonus{18, 16, 12, 10, 8, 5, 3, 1};

// Letters of the combination rule as indices; anything else is refused.
enum RuleLetter : unsigned char { RuleWhite, RuleRed, RuleBlue, RulePurple, RuleOther };

constexpr std::array<unsigned char, 256> MakeRuleIndex() {
    std::array<unsigned char, 256> index{};
    index.fill(RuleOther);
    index[static_cast<unsigned char>(White)] = RuleWhite;
    index[static_cast<unsigned char>(Red)] = RuleRed;
    index[static_cast<unsigned char>(Blue)] = RuleBlue;
    index[static_cast<unsigned char>(Purple)] = RulePurple;
    return index;
}

constexpr std::array<unsigned char, 256> ruleIndex = MakeRuleIndex();

constexpr char Refused = '\0';

// What a Dump cell (row) becomes under a piece block (column). Purple is never
// part of a piece, and a letter outside the rule refuses either way.
constexpr char combination[5][5] = {
    {White, Red, Blue, Refused, Refused},          {White, White, Purple, Refused, Refused},
    {White, Purple, White, Refused, Refused},      {White, Refused, Refused, Refused, Refused},
    {Refused, Refused, Refused, Refused, Refused},
};

char Combine(char dump, char piece) {
    return combination[ruleIndex[static_cast<unsigned char>(dump)]]
                      [ruleIndex[static_cast<unsigned char>(piece)]];
}

// Ties go to the even neighbour, the way the score has always been rounded.
std::int32_t RoundHalfEven(double value) {
    double rounded = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5) {
        rounded = 2.0 * std::round(value / 2.0);
    }
    constexpr double top = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::min(rounded, top));
}

// Quad positions of a turn by k quarter turns anticlockwise: position i takes
// the letter and the age of position turnSource[k][i].
constexpr std::size_t turnSource[4][4] = {
    {0, 1, 2, 3},
    {1, 3, 0, 2},
    {3, 2, 1, 0},
    {2, 0, 3, 1},
};

// The number of bits set in each byte: the processor's own count is not
// among the instructions every x86-64 has.
constexpr std::array<unsigned char, 256> MakeBitCount() {
    std::array<unsigned char, 256> count{};
    for (std::size_t i = 1; i < count.size(); ++i) {
        count[i] = static_cast<unsigned char>(count[i / 2] + i % 2);
    }
    return count;
}

constexpr std::array<unsigned char, 256> bitCount = MakeBitCount();

// Writes the letter of cell (x, y) into the four quads that hold it. The
// caller has checked that the cell lies on the board.
template <typename Quads> void WriteCell(Quads& quads, int x, int y, char letter) {
    quads[y][x][0] = letter;
    quads[y - 1][x][2] = letter;
    quads[y - 1][x - 1][3] = letter;
    quads[y][x - 1][1] = letter;
}

// Ages every block of a board by one, kills those that reach their lives and
// draws each cell as it ends up, all in one pass over the board: a cell's
// letter is the first of its own quad, which only its own death rewrites.
// Gives the number of blocks that died.
template <typename Quads>
int AgeAndDrawBoard(GameView& view, Board board, Quads& quads, Ages& ages, int n,
                    std::int16_t lives) {
    int deaths = 0;
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            // A block dies when it is one short of its lives; the age itself
            // goes up without a branch, since live and dead blocks lie
            // scattered and only a death, once in a block's life, branches.
            const std::int16_t age = ages[y][x];
            const bool dies = age == lives - 1;
            ages[y][x] = static_cast<std::int16_t>(age + (age < lives));
            if (dies) {
                WriteCell(quads, x, y, Dead);
                ++deaths;
            }
            view.DrawBlock(x, y, quads[y][x][0], board, ages[y][x]);
        }
    }
    return deaths;
}

} // namespace

float ComputeScoreFactor(const Settings& settings) {
    float f = livesBase[static_cast<std::size_t>(std::clamp<int>(settings.lives, 3, 10) - 3)];
    if (settings.renewedLife != 0) {
        f = f + renewalBonus[static_cast<std::size_t>(
                    std::clamp<int>(std::abs(settings.renewedLife), 1, 8) - 1)];
    }
    if (settings.timedGame) {
        f = f - static_cast<float>(settings.maxZaps);
        if (settings.whiteChance != 0) {
            f = f / std::exp(settings.whiteChance / 0.3f - 0.5f);
        } else {
            // The formula would give only x 1.65 here; no white at all is worth more.
            f = f * 2;
        }
        f = f + static_cast<float>(4 * settings.level) + 4;
    } else {
        f = f * 2;
    }
    return f;
}

Game::Game(GameView& view, RandomSource& random)
    : view_(view), random_(random), settings_(ClampSettings(Settings{})) {
    ResetBoardData();
}

void Game::SetSettings(const Settings& settings) {
    settings_ = ClampSettings(settings);
}

// The whole storage is reset, so the cells past a smaller board hold the
// filler too and a redraw of the ring around the board reads known letters.
void Game::ResetBoardData() {
    for (auto& row : state_.dumpQuad) {
        row.fill(WhiteQuad);
    }
    for (auto& row : state_.korvelQuad) {
        row.fill(BlankQuad);
    }
    for (auto& row : state_.dumpAge) {
        row.fill(0);
    }
    for (auto& row : state_.korvelAge) {
        row.fill(0);
    }
    const int n = settings_.boardSize;
    state_.freeSpace = (n - 1) * (n - 1);
    state_.liveBlocks = n * n;
    state_.currentPiece = BlankQuad;
    state_.zaps = 0;
}

// Cells past the board are ignored as well as those before it, so no call can
// write outside the storage.
void Game::InsertPiece(int AtX, int AtY, char P, Board InBoard) {
    if (!IsCell(AtX, AtY)) {
        return;
    }
    if (InBoard == Board::Dump) {
        WriteCell(state_.dumpQuad, AtX, AtY, P);
    } else {
        WriteCell(state_.korvelQuad, AtX, AtY, P);
    }
}

void Game::UpdateBoardFreeCells() {
    const int n = settings_.boardSize;
    // Only white clears purple, and the strategy game deals none.
    const char blocking = settings_.timedGame ? Dead : Purple;
    // A group is free when none of its four cells is dead or blocking. Each
    // row's such cells become one bit mask, so every cell is looked at once
    // and the groups between two rows are counted at once: the count runs
    // after every move. Bits 1 to n - 1 are the groups' vertices, all
    // within the lowest byte.
    const std::uint32_t vertices = ((1u << n) - 1) & ~1u;
    static_assert(maxBoardSize <= 8);
    std::uint32_t above = 0;
    int free = 0;
    for (int y = 1; y <= n; ++y) {
        // The full width whatever the board's size: a fixed count of cells
        // the compiler lays out side by side, and the cells past the board
        // give bits above the vertices only.
        std::uint32_t row = 0;
        for (int x = 1; x <= maxBoardSize; ++x) {
            const char letter = state_.dumpQuad[y][x][0];
            row |= static_cast<std::uint32_t>((letter == Dead) | (letter == blocking)) << x;
        }
        if (y > 1) {
            const std::uint32_t blocked = above | row;
            free += bitCount[~(blocked | blocked >> 1) & vertices];
        }
        above = row;
    }
    state_.freeSpace = free;
}

void Game::FillKorvel() {
    random_.SeedFromClock();
    const int n = settings_.boardSize;
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            const char letter = DealtLetter(settings_.whiteChance, settings_.redChance);
            WriteCell(state_.korvelQuad, x, y, letter);
            view_.DrawBlock(x, y, letter, Board::Korvel, 0);
            state_.korvelAge[y][x] = 0;
        }
    }
    state_.liveBlocks = n * n;
    view_.FrameBoardKorvel(1, 1, Board::Korvel);
    state_.currentPiece = state_.korvelQuad[1][1];
    // Selected before the piece is shown, so that whoever draws it finds the group it came from.
    state_.pickX = 1;
    state_.pickY = 1;
    view_.ShowPiece();
}

std::optional<Quad> Game::DropResult(int X, int Y) const {
    if (!IsGroupVertex(X, Y) || Contains(state_.currentPiece, Dead)) {
        return std::nullopt;
    }
    const Quad& under = state_.dumpQuad[Y][X];
    if (Contains(under, Dead)) {
        return std::nullopt;
    }
    // All four positions are combined before the refusal test: a refusal at any
    // position refuses the whole piece, and the mouse asks this on every move.
    Quad result;
    for (std::size_t i = 0; i < result.size(); ++i) {
        result[i] = Combine(under[i], state_.currentPiece[i]);
    }
    if (Contains(result, Refused)) {
        return std::nullopt;
    }
    return result;
}

// A call that no accepted DropResult could have led to (no deal yet, a dead
// block in the piece, a vertex off the board) is ignored: the refill counts
// on a live piece.
void Game::PlacePiece(int x, int y, const Quad& result) {
    if (!IsGroupVertex(x, y) || !IsGroupVertex(state_.pickX, state_.pickY) ||
        Contains(state_.currentPiece, Dead) || Contains(state_.currentPiece, Blank)) {
        return;
    }
    RecordMove();
    const std::int16_t lives = settings_.lives;
    const bool timed = settings_.timedGame;

    view_.SetBoardEnabled(Board::Dump, false);
    InsertPiece(x, y, result[0], Board::Dump);
    InsertPiece(x + 1, y, result[1], Board::Dump);
    InsertPiece(x, y + 1, result[2], Board::Dump);
    InsertPiece(x + 1, y + 1, result[3], Board::Dump);

    // The 4 x 4 cells around the landing place in one pass: each ages (timed
    // game), is renewed if it was laid, dies at its lives and is drawn. A
    // cell's letter is the first of its own quad, which only its own death
    // rewrites, so it is drawn as it ends up.
    for (int dx = -1; dx <= 2; ++dx) {
        for (int dy = -1; dy <= 2; ++dy) {
            const int cx = x + dx;
            const int cy = y + dy;
            std::int16_t& age = state_.dumpAge[cy][cx];
            if (IsCell(cx, cy)) {
                if (timed && age < lives) {
                    ++age;
                }
                if (dx >= 0 && dx <= 1 && dy >= 0 && dy <= 1) {
                    age = RenewedAge(age);
                }
                if (timed && age >= lives && state_.dumpQuad[cy][cx][0] != Dead) {
                    WriteCell(state_.dumpQuad, cx, cy, Dead);
                }
            }
            view_.DrawBlock(cx, cy, state_.dumpQuad[cy][cx][0], Board::Dump, age);
        }
    }
    if (timed) {
        UpdateBoardFreeCells();
    } else {
        // The ageing has counted the free groups of the Dump as it left it.
        AgeDump();
    }
    view_.ShowFreePanel();
    view_.SetBoardEnabled(Board::Dump, true);

    const std::int16_t ageSum = RefillUsedGroup();
    if (result == WhiteQuad) {
        ShowZaps(ZapEarning::Earn);
    }
    const float points = static_cast<float>(ageSum) * scoreFactor_ / 4.0f;
    state_.score = RoundHalfEven(static_cast<double>(state_.score) + static_cast<double>(points));
    ++state_.piecesPlaced;
    view_.UpdateScore();
    if (settings_.soundOn) {
        view_.Beep();
    }
    if (!timed) {
        // The refill has let go of the Korvel, so there is no lock to wait
        // for; and input let run now would run a move inside this one.
        AgeKorvelWhenFree([] { return true; });
        if (CheckGameOver()) {
            // Its score goes to the list as it stands.
            if (history_ != nullptr) {
                history_->Clear();
            }
            view_.EndGame();
        }
    }
}

std::int16_t Game::RefillUsedGroup() {
    view_.FrameBoardKorvel(state_.pickX, state_.pickY, Board::Korvel);
    view_.SetBoardEnabled(Board::Korvel, false);
    std::int16_t ageSum = 0;
    for (int x = state_.pickX; x <= state_.pickX + 1; ++x) {
        for (int y = state_.pickY; y <= state_.pickY + 1; ++y) {
            char letter;
            if (state_.score <= 30000) {
                letter = DealtLetter(settings_.whiteChance, settings_.redChance);
            } else {
                // Late in a game white comes ever more rarely.
                const double white = static_cast<double>(settings_.whiteChance) * 10000 /
                                     static_cast<double>(state_.score);
                letter = DealtLetter(white, RedChanceFor(white));
            }
            InsertPiece(x, y, letter, Board::Korvel);
            const std::int16_t old = state_.korvelAge[y][x];
            state_.korvelAge[y][x] = RenewedAge(old);
            view_.DrawBlock(x, y, letter, Board::Korvel, state_.korvelAge[y][x]);
            // In the ages' 16 bits, as the sum has always been taken.
            ageSum = static_cast<std::int16_t>(ageSum + old + 1);
        }
    }
    view_.SetBoardEnabled(Board::Korvel, true);
    view_.FrameBoardKorvel(state_.pickX, state_.pickY, Board::Korvel);
    state_.currentPiece = state_.korvelQuad[state_.pickY][state_.pickX];
    view_.ShowPiece();
    return ageSum;
}

char Game::DealtLetter(float white, float red) {
    const float r = random_.NextFraction();
    if (!settings_.timedGame) {
        return r > 0.5f ? Red : Blue;
    }
    if (r <= white) {
        return White;
    }
    return r <= white + red ? Red : Blue;
}

char Game::DealtLetter(double white, double red) {
    const double r = random_.NextFraction();
    if (!settings_.timedGame) {
        return r > 0.5 ? Red : Blue;
    }
    if (r <= white) {
        return White;
    }
    return r <= white + red ? Red : Blue;
}

std::int16_t Game::RenewedAge(std::int16_t age) const {
    if (settings_.renewedLife == 0) {
        return 0;
    }
    return static_cast<std::int16_t>(std::max(age + settings_.renewedLife, 0));
}

// The tick may come while another operation holds the Korvel; the window's
// events run until that operation lets go, sleeping between them.
bool Game::AgeKorvel(const std::function<bool()>& stillWanted) {
    view_.LetPendingEventsRun(false);
    return AgeKorvelWhenFree(stillWanted);
}

bool Game::AgeKorvelWhenFree(const std::function<bool()>& stillWanted) {
    while (stillWanted() && !view_.IsBoardEnabled(Board::Korvel)) {
        view_.LetPendingEventsRun(true);
    }
    if (!stillWanted()) {
        return false;
    }
    AgeUnlockedKorvel();
    return true;
}

// The marker comes off before the pass that ages and draws the cells: it
// reads no cell, and it finds the same pixels as it would after the ageing,
// which draws nothing.
void Game::AgeUnlockedKorvel() {
    view_.SetBoardEnabled(Board::Korvel, false);
    const bool selected = state_.pickX > 0;
    if (selected) {
        view_.FrameBoardKorvel(state_.pickX, state_.pickY, Board::Korvel);
    }
    state_.liveBlocks -= AgeAndDrawBoard(view_, Board::Korvel, state_.korvelQuad, state_.korvelAge,
                                         settings_.boardSize, settings_.lives);
    view_.SetBoardEnabled(Board::Korvel, true);
    if (selected) {
        view_.FrameBoardKorvel(state_.pickX, state_.pickY, Board::Korvel);
        state_.currentPiece = state_.korvelQuad[state_.pickY][state_.pickX];
        view_.ShowPiece();
    }
    view_.ShowLivePanel();
    if (settings_.soundOn) {
        view_.Beep();
        view_.Beep();
        view_.Beep();
    }
}

void Game::AgeDump() {
    view_.SetBoardEnabled(Board::Dump, false);
    AgeAndDrawBoard(view_, Board::Dump, state_.dumpQuad, state_.dumpAge, settings_.boardSize,
                    settings_.lives);
    UpdateBoardFreeCells();
    view_.ShowFreePanel();
    view_.SetBoardEnabled(Board::Dump, true);
}

bool Game::CheckGameOver() const {
    return state_.liveBlocks < 4 || state_.freeSpace <= 0;
}

void Game::TurnPieceN(int AtX, int AtY, int& NumTurn, const Quad& S) {
    NumTurn = NumTurn % 4;
    const auto k = static_cast<std::size_t>(NumTurn);
    if (NumTurn < 1 || !IsGroupVertex(AtX, AtY)) {
        return;
    }
    RecordMove();
    view_.SetBoardEnabled(Board::Korvel, false);
    const std::array<int, 4> cellX{AtX, AtX + 1, AtX, AtX + 1};
    const std::array<int, 4> cellY{AtY, AtY, AtY + 1, AtY + 1};
    std::array<std::int16_t, 4> oldAge;
    for (std::size_t i = 0; i < 4; ++i) {
        oldAge[i] = state_.korvelAge[cellY[i]][cellX[i]];
    }
    Quad turned;
    for (std::size_t i = 0; i < 4; ++i) {
        turned[i] = S[turnSource[k][i]];
        state_.korvelAge[cellY[i]][cellX[i]] = oldAge[turnSource[k][i]];
    }
    const bool selected = state_.pickX > 0;
    if (selected) {
        view_.FrameBoardKorvel(state_.pickX, state_.pickY, Board::Korvel);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (turned[i] != state_.korvelQuad[cellY[i]][cellX[i]][0]) {
            InsertPiece(cellX[i], cellY[i], turned[i], Board::Korvel);
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
        view_.DrawBlock(cellX[i], cellY[i], turned[i], Board::Korvel,
                        state_.korvelAge[cellY[i]][cellX[i]]);
    }
    if (selected) {
        view_.FrameBoardKorvel(state_.pickX, state_.pickY, Board::Korvel);
    }
    view_.SetBoardEnabled(Board::Korvel, true);
}

void Game::ZapBlock(int x, int y) {
    if (state_.zaps <= 0 || !IsCell(x, y) || state_.korvelQuad[y][x][0] == Dead) {
        return;
    }
    RecordMove();
    view_.SetBoardEnabled(Board::Korvel, false);
    InsertPiece(x, y, White, Board::Korvel);
    state_.korvelAge[y][x] = 0;
    view_.DrawBlock(x, y, White, Board::Korvel, 0);
    --state_.zaps;
    ShowZaps();
    if (settings_.soundOn) {
        view_.Beep();
    }
    view_.SetBoardEnabled(Board::Korvel, true);
}

void Game::ShowZaps(ZapEarning earning) {
    if (!settings_.timedGame) {
        return;
    }
    if (earning == ZapEarning::Earn && state_.zaps < settings_.maxZaps) {
        ++state_.zaps;
    }
    view_.ShowZapIndicators(state_.zaps);
}

void Game::SelectGroup(int x, int y) {
    if (IsGroupVertex(x, y)) {
        state_.pickX = x;
        state_.pickY = y;
    }
}

void Game::RefreshPiece() {
    if (state_.pickX > 0) {
        state_.currentPiece = state_.korvelQuad[state_.pickY][state_.pickX];
    }
    view_.ShowPiece();
}

// The marker comes off where it was and goes on where it is to be, around a
// redraw of every cell; each board is locked while it is rewritten, as by a
// move.
void Game::Restore(const GameState& state) {
    const bool dumpEnabled = view_.IsBoardEnabled(Board::Dump);
    const bool korvelEnabled = view_.IsBoardEnabled(Board::Korvel);
    view_.SetBoardEnabled(Board::Dump, false);
    view_.SetBoardEnabled(Board::Korvel, false);
    if (state_.pickX > 0) {
        view_.FrameBoardKorvel(state_.pickX, state_.pickY, Board::Korvel);
    }
    state_ = state;
    DrawBoards();
    if (state_.pickX > 0) {
        view_.FrameBoardKorvel(state_.pickX, state_.pickY, Board::Korvel);
    }
    view_.SetBoardEnabled(Board::Dump, dumpEnabled);
    view_.SetBoardEnabled(Board::Korvel, korvelEnabled);
    view_.ShowPiece();
    view_.ShowFreePanel();
    view_.ShowLivePanel();
    ShowZaps();
    view_.UpdateScore();
}

void Game::DrawBoards() const {
    const int n = settings_.boardSize;
    for (int column = 1; column <= n; ++column) {
        for (int row = 1; row <= n; ++row) {
            for (const Board board : {Board::Dump, Board::Korvel}) {
                view_.DrawBlock(column, row, Letter(board, column, row), board,
                                Age(board, column, row));
            }
        }
    }
}

void Game::RecordMove() {
    if (history_ != nullptr) {
        history_->Record(State());
    }
}

void Game::ResetCounters() {
    state_.score = 0;
    state_.piecesPlaced = 0;
    state_.zaps = 0;
}

Game::Position Game::CurrentPosition() const {
    Position position;
    const int n = settings_.boardSize;
    for (int row = 1; row <= n; ++row) {
        for (int column = 1; column <= n; ++column) {
            position.korvel[row - 1][column - 1] = state_.korvelQuad[row][column][0];
            position.korvelAge[row - 1][column - 1] = state_.korvelAge[row][column];
            position.dump[row - 1][column - 1] = state_.dumpQuad[row][column][0];
            position.dumpAge[row - 1][column - 1] = state_.dumpAge[row][column];
        }
    }
    position.pickX = state_.pickX;
    position.pickY = state_.pickY;
    position.zaps = state_.zaps;
    position.score = state_.score;
    position.piecesPlaced = state_.piecesPlaced;
    return position;
}

void Game::RestorePosition(const Position& position) {
    ResetBoardData();
    const int n = settings_.boardSize;
    int live = 0;
    for (int row = 1; row <= n; ++row) {
        for (int column = 1; column <= n; ++column) {
            const char korvel = position.korvel[row - 1][column - 1];
            WriteCell(state_.korvelQuad, column, row, korvel);
            state_.korvelAge[row][column] = position.korvelAge[row - 1][column - 1];
            WriteCell(state_.dumpQuad, column, row, position.dump[row - 1][column - 1]);
            state_.dumpAge[row][column] = position.dumpAge[row - 1][column - 1];
            live += korvel != Dead ? 1 : 0;
        }
    }
    state_.liveBlocks = live;
    UpdateBoardFreeCells();
    SelectGroup(position.pickX, position.pickY);
    state_.currentPiece = IsGroupVertex(state_.pickX, state_.pickY)
                              ? state_.korvelQuad[state_.pickY][state_.pickX]
                              : BlankQuad;
    state_.zaps = position.zaps;
    state_.score = position.score;
    state_.piecesPlaced = position.piecesPlaced;
}

} // namespace korvel
