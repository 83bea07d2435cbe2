// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board_painter.h"
#include "drawing_surface.h"
#include "game.h"

#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

class QEvent;

namespace korvel {

class Announcer;

// The mouse and the keys on the two boards. On the Korvel: select the
// piece, turn it, zap a block. On the Dump: lay the piece with the left
// button, preview it while the right button is held. Ctrl shows the age of
// the block under the pointer in the frame's caption, and the pointer tells
// beforehand what a click would do.
//
// The keys move a keyboard cursor over the board that has the focus and act
// as the mouse would on the cursor's block: Space or Return as the left
// button, R or the menu key as the right one, and on the Dump the cursor
// previews the piece as a held right button does.
//
// A locked surface gets no mouse or key events, so the game's busy locks and
// the play states hold without a test here.
class BoardInput : public QObject {
    Q_OBJECT

public:
    // Listens to the mouse of both surfaces from now on.
    BoardInput(Game& game, BoardPainter& boards, DrawingSurface& picBoard,
               DrawingSurface& picKorvel, QObject* parent = nullptr);

    // What each key does is told to announcer from now on; none when null.
    void SetAnnouncer(Announcer* announcer) { announcer_ = announcer; }

    // The pointer over the Dump while the piece may be laid: the drop
    // picture, drawn for the pixel ratio.
    static QCursor DropPointer(qreal devicePixelRatio);
    // A board's caption during a game: the score on the Dump, the pieces
    // placed on the Korvel.
    static QString ProgressCaption(Board board, std::int32_t figure);
    // The default pointer over the Korvel: single turns show no turn pictures.
    void ResetKorvelPointer();
    // A key of the window was released: Ctrl restores the caption that last
    // showed a block age.
    void KeyReleased(int qtKey);
    // Sees the key releases of every widget in the boards' window before the
    // widget does, when installed on the application; consumes nothing.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Runs rewrite, which may redraw the boards whole (an undo, a redo): the
    // preview on the Dump comes off before, and the keyboard cursor's is
    // shown again after.
    void RewriteBoards(const std::function<void()>& rewrite);

    // Draws quad on the four cells of the Dump group at vertex (x, y): in full
    // colour when show is set, otherwise with the cells' own ages, which puts
    // back what the model holds.
    void PreviewPiece(int x, int y, const Quad& quad, bool show);
    // "Block age : N" in the frame of board.
    void ShowAgeOf(int N, Board board);
    // The frame that last showed an age gets its progress caption back.
    void RestoreAgeCaption();

    // The board the keyboard cursor shows on, none before the first key and
    // after the mouse was used on the boards; and the cell it stands on there.
    std::optional<Board> cursorBoard() const { return cursorBoard_; }
    QPoint cursorCell(Board board) const { return cursorCell_[Index(board)]; }

    // The Dump vertex being previewed; -1 when none.
    int hotX() const { return hotX_; }
    int hotY() const { return hotY_; }
    // The frame that last showed a block age: 0 none yet, 1 frmBoard, 2 frmKorvel.
    int blockInfoFrame() const { return blockInfoFrame_; }

signals:
    // The caption of frmBoard (Board::Dump) or of frmKorvel (Board::Korvel)
    // is to read this: a block's age while Ctrl is held, the progress after.
    void captionChanged(Board frame, const QString& caption);
    // The keyboard cursor showed for the first time.
    void keyboardUsed();

private:
    enum class KorvelPicture { Zap, TurnACW, TurnCW, Flip };

    void DumpPressed(QPointF position, Qt::MouseButton button);
    // byKeys: sent by a key at the cursor or the pointer's last place, not by the mouse.
    void DumpMoved(QPointF position, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                   bool byKeys);
    void DumpReleased();
    void KorvelPressed(QPointF position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void KorvelMoved(QPointF position, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                     bool byKeys);

    void KeyPressed(Board board, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    void FocusEntered(Board board, Qt::FocusReason reason);
    // Shows the cursor on board, which takes the focus, and the Dump's preview under it.
    void ShowCursor(Board board);
    void HideCursor();
    // Keeps board's cursor cell on the board and draws the cursor there.
    void PlaceCursor(Board board,
                     DrawingSurface::CursorLook look = DrawingSurface::CursorLook::Plain);
    void MoveCursor(int dx, int dy);
    // The preview of the piece at the cursor on the Dump, or the cursor crossed
    // out where the piece may not go.
    void PreviewAtCursor();
    // The middle of the cursor's cell in board units, where a click would act.
    QPointF CursorPosition() const;
    DrawingSurface& Surface(Board board) const;
    static std::size_t Index(Board board) { return board == Board::Dump ? 0 : 1; }

    // Ctrl pressed with the keyboard cursor shown: the age of the cursor's
    // block, or of the pointer's when the mouse was used last and is over a board.
    void CtrlPressed(Board board, Qt::KeyboardModifiers modifiers);
    // Whether a move with Ctrl held shows its block's age.
    bool ShowsAge(bool byKeys) const;

    void MovePreview(int x, int y, const Quad& result);
    bool InSelectedGroup(int x, int y) const;
    void ShowDropPointer();
    void ShowKorvelPicture(KorvelPicture picture);

    Game& game_;
    BoardPainter& boards_;
    Announcer* announcer_ = nullptr;
    DrawingSurface& picBoard_;
    DrawingSurface& picKorvel_;

    std::optional<Board> cursorBoard_;
    std::array<QPoint, 2> cursorCell_{QPoint(1, 1), QPoint(1, 1)};
    bool keyboardUsed_ = false;
    // After a lay by the keys the Dump shows what the move made; the next
    // preview waits until the cursor moves or comes back.
    bool showingLay_ = false;
    // Which device moved last on the boards, and where the pointer was then,
    // in board units of the surface it was over. A move the toolkit makes up
    // without the pointer going anywhere is no use of the mouse.
    bool mouseUsedLast_ = true;
    std::optional<Board> pointerBoard_;
    QPointF pointerPosition_;

    int hotX_ = -1;
    int hotY_ = -1;
    int blockInfoFrame_ = 0;
    // The Korvel's picture given so far and the pixel ratio it was drawn for;
    // a new ratio draws it afresh, so no pointer is blurred.
    std::optional<KorvelPicture> korvelPicture_;
    qreal korvelRatio_ = 0;
};

} // namespace korvel
