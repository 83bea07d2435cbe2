// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_input.h"

#include "announcer.h"
#include "artwork.h"
#include "board_accessible.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace korvel {

namespace {

using Pointer = DrawingSurface::Pointer;

// The cell under a position in board units, which is also the vertex at the
// cell's lower-right corner. Far outside the board, while a button holds the
// mouse, it stays one step past the edge.
int CellAt(qreal units) {
    // The clamp is done on the double, before the cast, because converting a value too large for
    // an int is undefined. The result runs from 0 to maxBoardSize + 1: 2.4 floors to 2 and gives
    // cell 3, while -7.5 is held at -1 and gives 0.
    const double cell = std::clamp(std::floor(units), -1.0, static_cast<double>(maxBoardSize));
    return static_cast<int>(cell) + 1;
}

// Ctrl counts only alone: with Shift or Alt as well it is another gesture.
bool CtrlAlone(Qt::KeyboardModifiers modifiers) {
    // The mask drops modifiers other than these three, so the keypad flag that Qt may add to an
    // arrow key does not spoil the gesture.
    return (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
           Qt::ControlModifier;
}

void ShowPointer(DrawingSurface& surface, Pointer pointer) {
    if (surface.mousePointer() != pointer) {
        surface.SetMousePointer(pointer);
    }
}

} // namespace

BoardInput::BoardInput(Game& game, BoardPainter& boards, DrawingSurface& picBoard,
                       DrawingSurface& picKorvel, QObject* parent)
    : QObject(parent), game_(game), boards_(boards), picBoard_(picBoard), picKorvel_(picKorvel) {
    // Qt runs the slots of one signal in the order they were connected, so this loop must stay
    // ahead of the connects for the single boards below. Both boards share these handlers; each
    // lambda keeps its own copy of board.
    for (const Board board : {Board::Dump, Board::Korvel}) {
        DrawingSurface& surface = Surface(board);
        // Before the board's own handlers: the mouse takes the keyboard's preview off first.
        connect(&surface, &DrawingSurface::mousePressed, this, [this] {
            mouseUsedLast_ = true;
            HideCursor();
        });
        connect(&surface, &DrawingSurface::keyPressed, this,
                [this, board](int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
                    KeyPressed(board, key, modifiers, autoRepeat);
                });
        connect(&surface, &DrawingSurface::focusEntered, this,
                [this, board](Qt::FocusReason reason) { FocusEntered(board, reason); });
        // A new board may be smaller: the cursor stays on it.
        connect(&surface, &DrawingSurface::cleared, this, [this, board] {
            // Only the shown cursor is put back here. The other board's cell is clamped when its
            // own cursor next shows.
            if (cursorBoard_ == board) {
                PlaceCursor(board);
            }
        });
        // Ahead of the board's own handler, which reads which device came last.
        connect(&surface, &DrawingSurface::mouseMoved, this, [this, board](QPointF position) {
            // Until the first move pointerBoard_ is empty and differs from either board, so that
            // move counts as use of the mouse whatever its position.
            if (pointerBoard_ != board || position != pointerPosition_) {
                mouseUsedLast_ = true;
            }
            pointerBoard_ = board;
            pointerPosition_ = position;
        });
    }
    connect(&picBoard_, &DrawingSurface::mousePressed, this,
            [this](QPointF position, Qt::MouseButton button, Qt::KeyboardModifiers) {
                DumpPressed(position, button);
            });
    connect(&picBoard_, &DrawingSurface::mouseMoved, this,
            [this](QPointF position, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
                DumpMoved(position, buttons, modifiers, false);
            });
    connect(&picBoard_, &DrawingSurface::mouseReleased, this, [this] { DumpReleased(); });
    // A preview goes with the drawing it was made on: the release must not
    // take off a marker that is no longer there.
    connect(&picBoard_, &DrawingSurface::cleared, this, [this] {
        // Only the record is dropped and nothing is drawn: the marker is drawn by inverting, so
        // one more pass over the cleared surface would leave a marker there.
        hotX_ = -1;
        hotY_ = -1;
    });
    connect(&picKorvel_, &DrawingSurface::mousePressed, this, &BoardInput::KorvelPressed);
    connect(&picKorvel_, &DrawingSurface::mouseMoved, this,
            [this](QPointF position, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
                KorvelMoved(position, buttons, modifiers, false);
            });
}

QCursor BoardInput::DropPointer(qreal devicePixelRatio) {
    return Artwork::Cursor(QStringLiteral("drop"), QPoint(16, 16), devicePixelRatio);
}

void BoardInput::ResetKorvelPointer() {
    ShowPointer(picKorvel_, Pointer::Default);
}

// Reached from eventFilter, so Ctrl counts wherever in the window the focus is, not only on the
// two boards.
void BoardInput::KeyReleased(int qtKey) {
    if (qtKey == Qt::Key_Control) {
        RestoreAgeCaption();
    }
}

bool BoardInput::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const auto* widget = qobject_cast<const QWidget*>(watched);
        // A held key repeats its release as well, which would put the caption back while Ctrl is
        // still down. The cast gives null for watched objects that are no widgets, and keys of
        // other windows are left out.
        if (!key->isAutoRepeat() && widget != nullptr && widget->window() == picBoard_.window()) {
            KeyReleased(key->key());
        }
    }
    // False lets the event travel on to its receiver.
    return false;
}

// Works on the picture only and leaves the model as it is. It draws no marker either: callers pair
// it with FrameBoardKorvel.
void BoardInput::PreviewPiece(int x, int y, const Quad& quad, bool show) {
    if (!game_.IsGroupVertex(x, y)) {
        return;
    }
    // The order matches the quad's: upper left, upper right, lower left, lower right of the
    // vertex. For vertex (3, 2) that is cells (3, 2), (4, 2), (3, 3) and (4, 3).
    constexpr std::array<std::pair<int, int>, 4> offsets{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const auto column = x + offsets[i].first;
        const auto row = y + offsets[i].second;
        boards_.DrawBlock(column, row, quad[i], Board::Dump,
                          show ? 0 : game_.Age(Board::Dump, column, row));
    }
}

void BoardInput::ShowAgeOf(int N, Board board) {
    emit captionChanged(board, tr("Block age : %1").arg(N));
    // Remembered so that RestoreAgeCaption knows which frame to give back when Ctrl comes up.
    blockInfoFrame_ = board == Board::Dump ? 1 : 2;
}

// Does nothing before the first age was shown. blockInfoFrame_ is not set back, so each later
// release of Ctrl sends the current progress to that frame again.
void BoardInput::RestoreAgeCaption() {
    if (blockInfoFrame_ == 1) {
        emit captionChanged(Board::Dump, ProgressCaption(Board::Dump, game_.score()));
    } else if (blockInfoFrame_ == 2) {
        emit captionChanged(Board::Korvel, ProgressCaption(Board::Korvel, game_.piecesPlaced()));
    }
}

QString BoardInput::ProgressCaption(Board board, std::int32_t figure) {
    return (board == Board::Dump ? tr("Dump : %1") : tr("Korvel : %1")).arg(figure);
}

// Serves the mouse and, through KeyPressed, Space and Return. An empty DropResult means the piece
// may not go there: the left button then has the refusal announced, and the right one does
// nothing.
void BoardInput::DumpPressed(QPointF position, Qt::MouseButton button) {
    const int x = CellAt(position.x());
    const int y = CellAt(position.y());
    if (!game_.IsGroupVertex(x, y) || (button != Qt::LeftButton && button != Qt::RightButton)) {
        return;
    }
    const std::optional<Quad> result = game_.DropResult(x, y);
    if (!result) {
        if (announcer_ != nullptr && button == Qt::LeftButton) {
            announcer_->LayRefused(x, y);
        }
        return;
    }
    if (button == Qt::LeftButton) {
        if (announcer_ != nullptr) {
            announcer_->LayChosen(x, y);
        }
        game_.PlacePiece(x, y, *result);
    } else {
        MovePreview(x, y, *result);
    }
}

void BoardInput::DumpMoved(QPointF position, Qt::MouseButtons buttons,
                           Qt::KeyboardModifiers modifiers, bool byKeys) {
    const int x = CellAt(position.x());
    const int y = CellAt(position.y());
    // Comes before the vertex and button tests because an age needs only a cell under the pointer,
    // whichever buttons are held.
    if (CtrlAlone(modifiers) && game_.IsCell(x, y) && ShowsAge(byKeys)) {
        ShowAgeOf(game_.Age(Board::Dump, x, y), Board::Dump);
    }
    // The buttons are compared as a whole: right and left held together match neither case, and
    // the move is ignored.
    if (!game_.IsGroupVertex(x, y) || (buttons != Qt::RightButton && buttons != Qt::NoButton)) {
        return;
    }
    const std::optional<Quad> result = game_.DropResult(x, y);
    if (!result) {
        // Held on a refused vertex, the preview stays at the last allowed one.
        ShowPointer(picBoard_, Pointer::NoDrop);
        return;
    }
    ShowDropPointer();
    // Moves within one cell keep the vertex and redraw nothing. A right button pressed on a
    // refused vertex still starts its preview here, once the pointer reaches an allowed one.
    if (buttons == Qt::RightButton && (x != hotX_ || y != hotY_)) {
        MovePreview(x, y, *result);
    }
}

void BoardInput::RewriteBoards(const std::function<void()>& rewrite) {
    // Has to come first: the marker can only be inverted away while the pixels it was drawn on are
    // still there.
    DumpReleased();
    rewrite();
    // Tested after the rewrite, so the preview is worked out from the new state of the game and
    // only if the cursor is still on the Dump.
    if (cursorBoard_ == Board::Dump) {
        PreviewAtCursor();
    }
}

// Wherever the button comes up, even off the board, the Dump is shown as the
// model holds it again.
void BoardInput::DumpReleased() {
    if (hotX_ > 0) {
        // Marker first, blocks second. Drawn the other way round, the fresh blocks would be
        // inverted and show a marker again.
        boards_.FrameBoardKorvel(hotX_, hotY_, Board::Dump);
        PreviewPiece(hotX_, hotY_, game_.QuadAt(Board::Dump, hotX_, hotY_), false);
        hotX_ = -1;
        hotY_ = -1;
    }
    ShowPointer(picBoard_, Pointer::Default);
}

void BoardInput::KorvelPressed(QPointF position, Qt::MouseButton button,
                               Qt::KeyboardModifiers modifiers) {
    const int x = CellAt(position.x());
    const int y = CellAt(position.y());
    if (button == Qt::LeftButton) {
        if (!game_.IsGroupVertex(x, y)) {
            return;
        }
        // Inverting the old marker a second time removes it. This must happen while pickX and
        // pickY still name the old group, so before SelectGroup. A click on the group already
        // selected takes the marker off and puts it back.
        if (game_.pickX() > 0) {
            boards_.FrameBoardKorvel(game_.pickX(), game_.pickY(), Board::Korvel);
        }
        boards_.FrameBoardKorvel(x, y, Board::Korvel);
        game_.SelectGroup(x, y);
        game_.RefreshPiece();
        if (announcer_ != nullptr) {
            announcer_->GroupSelected();
        }
        return;
    }
    // A zap may hit any cell of the board; a turn needs a cell of the selected group, which is
    // tested further down.
    if (button != Qt::RightButton || !game_.IsCell(x, y)) {
        return;
    }
    if (CtrlAlone(modifiers)) {
        // The zap may redraw a block under the marker.
        const bool marked = game_.pickX() > 0;
        // The flag was taken before the zap and decides both passes, so the marker is inverted
        // twice or not at all.
        if (marked) {
            boards_.FrameBoardKorvel(game_.pickX(), game_.pickY(), Board::Korvel);
        }
        game_.ZapBlock(x, y);
        if (marked) {
            boards_.FrameBoardKorvel(game_.pickX(), game_.pickY(), Board::Korvel);
        }
        game_.RefreshPiece();
        return;
    }
    if (!InSelectedGroup(x, y)) {
        return;
    }
    // Turns are counted in one direction, so three stand for one the other way. With the pick at
    // (3, 2), cells (3, 2) and (3, 3) give 1, cell (4, 2) gives 3 and cell (4, 3) gives 2.
    // KorvelMoved chooses its pictures by the same split; change both together.
    int turns = 1;
    if (!game_.settings().singleTurns && x != game_.pickX()) {
        turns = y == game_.pickY() ? 3 : 2;
    }
    const Quad piece = game_.currentPiece();
    game_.TurnPieceN(game_.pickX(), game_.pickY(), turns, piece);
    game_.RefreshPiece();
    if (announcer_ != nullptr) {
        announcer_->PieceTurned();
    }
}

void BoardInput::KorvelMoved(QPointF position, Qt::MouseButtons buttons,
                             Qt::KeyboardModifiers modifiers, bool byKeys) {
    if (buttons != Qt::NoButton || game_.settings().singleTurns) {
        return;
    }
    const int x = CellAt(position.x());
    const int y = CellAt(position.y());
    if (!game_.IsCell(x, y)) {
        return;
    }
    if (CtrlAlone(modifiers)) {
        // The picture promises a zap only while one is left and the block is not dead. The age
        // below is shown in either case.
        if (game_.zaps() > 0 && game_.Letter(Board::Korvel, x, y) != Dead) {
            ShowKorvelPicture(KorvelPicture::Zap);
        } else {
            ShowPointer(picKorvel_, Pointer::Default);
        }
        if (ShowsAge(byKeys)) {
            ShowAgeOf(game_.Age(Board::Korvel, x, y), Board::Korvel);
        }
        return;
    }
    if (!InSelectedGroup(x, y)) {
        ShowPointer(picKorvel_, Pointer::Default);
    } else if (x == game_.pickX()) {
        // The left column is one turn, the upper right cell three, the lower right two, as
        // KorvelPressed carries them out.
        ShowKorvelPicture(KorvelPicture::TurnACW);
    } else {
        ShowKorvelPicture(y == game_.pickY() ? KorvelPicture::TurnCW : KorvelPicture::Flip);
    }
}

void BoardInput::KeyPressed(Board board, int key, Qt::KeyboardModifiers modifiers,
                            bool autoRepeat) {
    const bool arrow =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    const bool leftButton = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool rightButton = key == Qt::Key_R || key == Qt::Key_Menu;
    // Other keys leave here, before they can count as use of the keyboard or bring up the cursor.
    if (!arrow && !leftButton && !rightButton && key != Qt::Key_Control) {
        return;
    }
    // Ctrl goes with mouse gestures too, so it does not say which device is in use.
    if (key != Qt::Key_Control) {
        mouseUsedLast_ = false;
    }
    if (cursorBoard_ != board) {
        // The first key shows where the cursor is and does nothing more; Ctrl
        // alone belongs to the mouse until then.
        if (key != Qt::Key_Control) {
            ShowCursor(board);
        }
        return;
    }
    if (arrow) {
        MoveCursor(key == Qt::Key_Left    ? -1
                   : key == Qt::Key_Right ? 1
                                          : 0,
                   key == Qt::Key_Up     ? -1
                   : key == Qt::Key_Down ? 1
                                         : 0);
    }
    // A held arrow runs across the board, but a held action key must not lay or turn piece after
    // piece.
    if ((leftButton || rightButton) && autoRepeat) {
        return;
    }
    // Read after MoveCursor, so Ctrl with an arrow shows the age of the cell just reached. The
    // test against board above makes sure cursorBoard_ is set.
    const QPointF position = CursorPosition();
    if (key == Qt::Key_Control) {
        CtrlPressed(board, modifiers);
        return;
    }
    if (arrow) {
        if (CtrlAlone(modifiers)) {
            if (board == Board::Dump) {
                DumpMoved(position, Qt::NoButton, modifiers, true);
            } else {
                KorvelMoved(position, Qt::NoButton, modifiers, true);
            }
        }
        return;
    }
    // What the key did is spoken once it is done, the end of a game it brings included.
    if (announcer_ != nullptr) {
        announcer_->BeginAction();
    }
    // The modifiers go along, so Ctrl with R zaps as Ctrl with the right button does. On the Dump
    // the right-button keys change nothing, since the cursor already shows the preview.
    if (board == Board::Korvel) {
        KorvelPressed(position, leftButton ? Qt::LeftButton : Qt::RightButton, modifiers);
    } else if (leftButton) {
        // The preview comes off before the move draws the Dump anew; the
        // player then sees what the move made, under a plain cursor.
        RewriteBoards([&] {
            // DumpPressed returns nothing, so the count tells whether the piece was laid: 7 before
            // and 8 after sets showingLay_, while 7 and 7 is a refusal, and the preview or the
            // crossed-out cursor comes back.
            const std::int32_t placed = game_.piecesPlaced();
            DumpPressed(position, Qt::LeftButton);
            showingLay_ = game_.piecesPlaced() != placed;
        });
    }
    if (announcer_ != nullptr) {
        announcer_->EndAction();
    }
}

void BoardInput::CtrlPressed(Board board, Qt::KeyboardModifiers modifiers) {
    if (!CtrlAlone(modifiers)) {
        return;
    }
    // The pointer wins only if it was used last and is still over the board where it last moved.
    // Otherwise the cursor's cell is asked. Passing byKeys as true gets either one past ShowsAge.
    if (mouseUsedLast_ && pointerBoard_ && Surface(*pointerBoard_).underMouse()) {
        // As a move of the pointer with Ctrl held would.
        const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
        if (*pointerBoard_ == Board::Dump) {
            DumpMoved(pointerPosition_, buttons, modifiers, true);
        } else {
            KorvelMoved(pointerPosition_, buttons, modifiers, true);
        }
        return;
    }
    if (board == Board::Dump) {
        DumpMoved(CursorPosition(), Qt::NoButton, modifiers, true);
    } else {
        KorvelMoved(CursorPosition(), Qt::NoButton, modifiers, true);
    }
}

bool BoardInput::ShowsAge(bool byKeys) const {
    // A move the toolkit makes up while the keys were used last must not
    // take the caption from the cursor's block.
    return byKeys || mouseUsedLast_ || !cursorBoard_;
}

void BoardInput::FocusEntered(Board board, Qt::FocusReason reason) {
    const bool byTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    // Tab brings the cursor up even when none is shown. Other reasons, such as the window becoming
    // active, only move a cursor already in use, and a mouse click never does.
    if (cursorBoard_ != board && (byTab || (cursorBoard_ && reason != Qt::MouseFocusReason))) {
        ShowCursor(board);
    }
}

void BoardInput::ShowCursor(Board board) {
    // One cursor at a time: leaving the Dump this way also takes its preview off.
    if (cursorBoard_ && *cursorBoard_ != board) {
        HideCursor();
    }
    if (cursorBoard_ != board) {
        showingLay_ = false;
    }
    // Set before setFocus below, whose focusEntered may come back into FocusEntered: that then
    // finds the cursor already on this board and stops.
    cursorBoard_ = board;
    PlaceCursor(board);
    DrawingSurface& surface = Surface(board);
    if (!surface.hasFocus()) {
        surface.setFocus(Qt::OtherFocusReason);
    }
    // Draws the cursor a second time, now with the look that fits whether the piece may go there.
    if (board == Board::Dump) {
        PreviewAtCursor();
    }
    if (!keyboardUsed_) {
        keyboardUsed_ = true;
        emit keyboardUsed();
    }
}

void BoardInput::PlaceCursor(Board board, DrawingSurface::CursorLook look) {
    const int side = game_.settings().boardSize;
    QPoint& cell = cursorCell_[Index(board)];
    // The clamped cell is written back, which is what stops the arrows at the edge: a step left
    // from column 1 gives 0 and returns to 1. On a board of side 6, a cell left at (8, 3) becomes
    // (6, 3).
    cell = QPoint(std::clamp(cell.x(), 1, side), std::clamp(cell.y(), 1, side));
    // Cells count from 1 and board units from 0: cell (3, 2) is the unit square whose upper left
    // corner is (2, 1).
    Surface(board).SetKeyboardCursor(QRectF(cell - QPoint(1, 1), QSizeF(1, 1)), look);
    BoardAccessible::SetFocusedCell(Surface(board), cell);
    if (announcer_ != nullptr) {
        announcer_->CursorAt(board, cell);
    }
}

void BoardInput::HideCursor() {
    if (!cursorBoard_) {
        return;
    }
    // Fetched now, because cursorBoard_ is emptied below. cursorCell_ is kept, so the cursor later
    // returns to the same cell.
    DrawingSurface& surface = Surface(*cursorBoard_);
    if (*cursorBoard_ == Board::Dump) {
        DumpReleased();
    }
    surface.SetKeyboardCursor(std::nullopt);
    BoardAccessible::SetFocusedCell(surface, std::nullopt);
    cursorBoard_.reset();
    if (announcer_ != nullptr) {
        announcer_->CursorAt(std::nullopt, {});
    }
}

void BoardInput::MoveCursor(int dx, int dy) {
    // Needs a shown cursor; KeyPressed calls this only when cursorBoard_ is set.
    const Board board = *cursorBoard_;
    cursorCell_[Index(board)] += QPoint(dx, dy);
    // ShowCursor clears this only on a change of board, so a step on the same board must do it
    // here for the preview to return.
    showingLay_ = false;
    ShowCursor(board);
}

void BoardInput::PreviewAtCursor() {
    const QPoint cell = cursorCell_[Index(Board::Dump)];
    const auto x = cell.x();
    const auto y = cell.y();
    if (showingLay_) {
        PlaceCursor(Board::Dump);
        return;
    }
    // On a locked Dump the preview comes off but the cursor stays plain: the crossed-out look is
    // kept for a place that refuses the piece.
    const bool takesInput = !picBoard_.inputLocked();
    const std::optional<Quad> result = takesInput ? game_.DropResult(x, y) : std::nullopt;
    if (result) {
        // The vertex already previewed is left as drawn. After a clear or DumpReleased hotX_ is
        // -1, so the preview is drawn anew.
        if (x != hotX_ || y != hotY_) {
            MovePreview(x, y, *result);
        }
    } else {
        DumpReleased();
    }
    PlaceCursor(Board::Dump, result || !takesInput ? DrawingSurface::CursorLook::Plain
                                                   : DrawingSurface::CursorLook::Refused);
}

QPointF BoardInput::CursorPosition() const {
    // Cell (3, 2) gives (2.5, 1.5), which CellAt turns back into 3 and 2.
    return QPointF(cursorCell_[Index(*cursorBoard_)]) - QPointF(0.5, 0.5);
}

DrawingSurface& BoardInput::Surface(Board board) const {
    return board == Board::Dump ? picBoard_ : picKorvel_;
}

void BoardInput::MovePreview(int x, int y, const Quad& result) {
    // The old preview goes before the new one is drawn because neighbouring groups share cells:
    // from (3, 2) to (4, 2) both cover (4, 2) and (4, 3), and restoring last would wipe half of
    // the new piece.
    if (hotX_ > 0) {
        boards_.FrameBoardKorvel(hotX_, hotY_, Board::Dump);
        PreviewPiece(hotX_, hotY_, game_.QuadAt(Board::Dump, hotX_, hotY_), false);
    }
    PreviewPiece(x, y, result, true);
    // Drawn over the finished blocks, so that a second pass on the same pixels takes it off
    // cleanly.
    boards_.FrameBoardKorvel(x, y, Board::Dump);
    hotX_ = x;
    hotY_ = y;
}

bool BoardInput::InSelectedGroup(int x, int y) const {
    const int px = game_.pickX();
    const int py = game_.pickY();
    return px >= 0 && (x == px || x == px + 1) && (y == py || y == py + 1);
}

// The window gives the drop pointer with new boards; the surface's icon is
// the one record of the ratio it was drawn for, so a move to a screen of
// another ratio draws it afresh here.
void BoardInput::ShowDropPointer() {
    const qreal ratio = picBoard_.devicePixelRatioF();
    const QCursor& icon = picBoard_.mouseIcon();
    // The shape is asked first, since only a bitmap cursor carries a pixmap whose ratio can be
    // compared.
    if (icon.shape() != Qt::BitmapCursor || icon.pixmap().devicePixelRatio() != ratio) {
        picBoard_.SetMouseIcon(DropPointer(ratio));
    }
    ShowPointer(picBoard_, Pointer::Custom);
}

void BoardInput::ShowKorvelPicture(KorvelPicture picture) {
    const qreal ratio = picKorvel_.devicePixelRatioF();
    // Empty at first, korvelPicture_ differs from any picture, so the first call loads one. A
    // return to Default leaves both records alone; showing the same picture again then only
    // switches the pointer, which relies on the surface keeping its icon.
    if (picture != korvelPicture_ || ratio != korvelRatio_) {
        struct Drawing {
            const char* name;
            QPoint hotSpot;
        };
        // Indexed by the value of KorvelPicture, so the rows must keep the order of that enum.
        // Each point is the picture's hot spot.
        constexpr std::array<Drawing, 4> drawings{{
            {"zap_cursor", {13, 28}},
            {"turn_acw", {16, 14}},
            {"turn_cw", {16, 14}},
            {"flip", {15, 15}},
        }};
        const Drawing& drawing = drawings[static_cast<std::size_t>(picture)];
        picKorvel_.SetMouseIcon(
            Artwork::Cursor(QString::fromLatin1(drawing.name), drawing.hotSpot, ratio));
        korvelPicture_ = picture;
        korvelRatio_ = ratio;
    }
    ShowPointer(picKorvel_, Pointer::Custom);
}

} // namespace korvel
