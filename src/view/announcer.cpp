// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include "announcement_accessible.h"
#include "block_words.h"

#include <QWidget>

namespace korvel {

// Turns game events into sentences and sends them to assistive technology as notifications.
// Sentences gather in pending_ while depth_ shows a key's action under way, and Flush joins them
// into one piece of news when the outermost action ends or an event must be heard at once. Score
// and zap counts saved beforehand give the differences to tell, and a snapshot taken before a tick
// shows whether the block under the cursor changed.
Announcer::Announcer(QWidget& window, const Game& game, QObject* parent)
    : QObject(parent), window_(window), game_(game) {}

Announcer::~Announcer() {
    for (const QAccessible::Id id : ids_) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

// If no reader listens, depth_ stays 0 and the matching EndAction does nothing. EndAction does not
// ask about the reader, so the count still balances if the reader goes away in between.
void Announcer::BeginAction() {
    if (!QAccessible::isActive()) {
        return;
    }
    if (depth_++ == 0) {
        zapsBefore_ = game_.zaps();
        lay_.reset();
    }
}

void Announcer::EndAction() {
    if (depth_ == 0) {
        return;
    }
    if (--depth_ == 0) {
        // A lay that never scored is forgotten here, so a later score change outside a key's
        // action is not told as its result.
        lay_.reset();
        if (game_.zaps() < zapsBefore_) {
            // depth_ is already 0, so this Say sends the gathered news too and the Flush below
            // finds nothing left.
            Say(tr("Zap spent, %1").arg(ZapText()));
        }
        Flush();
    }
}

void Announcer::GroupSelected() {
    if (depth_ > 0) {
        Say(tr("Piece %1").arg(BlockWords::Group(game_.currentPiece())));
    }
}

void Announcer::PieceTurned() {
    if (depth_ > 0) {
        Say(tr("Turned, %1").arg(BlockWords::Group(game_.currentPiece())));
    }
}

void Announcer::LayChosen(int x, int y) {
    if (depth_ > 0) {
        lay_ = QPoint(x, y);
        scoreBefore_ = game_.score();
    }
}

// Runs inside the move, before the level it may raise and the end of the
// game it may bring are told.
void Announcer::ScoreChanged() {
    if (!lay_ || !QAccessible::isActive()) {
        return;
    }
    const auto x = lay_->x();
    const auto y = lay_->y();
    // Used up by the first score change, so another one in the same action is not told as a second
    // lay.
    lay_.reset();
    Say(tr("Laid, the Dump group is now %1")
            .arg(BlockWords::Group(game_.QuadAt(Board::Dump, x, y))));
    Say(tr("%1 points, score %2").arg(game_.score() - scoreBefore_).arg(game_.score()));
    if (game_.zaps() > zapsBefore_) {
        Say(tr("Zap earned, %1").arg(ZapText()));
        // Moves the baseline past the zap just told. With 2 at the start, 3 after the lay and 2
        // after a spend, EndAction compares 2 with 3 and tells the spend.
        zapsBefore_ = game_.zaps();
    }
}

// No reason is passed in, so it is worked out from the piece and the board; the last message is
// reached by elimination, and the tests must keep their order.
void Announcer::LayRefused(int x, int y) {
    if (depth_ == 0) {
        return;
    }
    const Quad& piece = game_.currentPiece();
    if (Contains(piece, Blank)) {
        Say(tr("Refused: no piece chosen"));
    } else if (Contains(piece, Dead)) {
        Say(tr("Refused: a dead block in the piece"));
    } else if (Contains(game_.QuadAt(Board::Dump, x, y), Dead)) {
        Say(tr("Refused: a dead block under the piece"));
    } else {
        Say(tr("Refused: purple takes only white"));
    }
}

void Announcer::LevelRose(int level) {
    if (QAccessible::isActive()) {
        Say(tr("Level %1").arg(level + 1));
    }
}

void Announcer::Paused() {
    if (QAccessible::isActive()) {
        Say(tr("Paused"));
        Flush();
    }
}

void Announcer::Resumed() {
    if (QAccessible::isActive()) {
        Say(tr("Resumed"));
        Flush();
    }
}

void Announcer::GameOver(std::int32_t score) {
    if (QAccessible::isActive()) {
        Say(tr("Game over, score %1").arg(score));
        Flush();
    }
}

// Kept even while no reader listens, so one that starts later finds the cursor's place known.
void Announcer::CursorAt(std::optional<Board> board, QPoint cell) {
    cursorBoard_ = board;
    cursorCell_ = cell;
}

void Announcer::TickBegins() {
    watched_.reset();
    if (!cursorBoard_ || !QAccessible::isActive()) {
        return;
    }
    watched_ = Watched{*cursorBoard_, cursorCell_,
                       game_.Letter(*cursorBoard_, cursorCell_.x(), cursorCell_.y())};
}

void Announcer::TickEnded() {
    if (!watched_) {
        return;
    }
    const Watched watched = *watched_;
    // Cleared before the early returns, so a snapshot serves one tick only.
    watched_.reset();
    // A key during the tick's wait may have moved the cursor: its new cell was spoken then.
    if (cursorBoard_ != watched.board || cursorCell_ != watched.cell) {
        return;
    }
    const char letter = game_.Letter(watched.board, watched.cell.x(), watched.cell.y());
    if (letter == watched.letter) {
        return;
    }
    Say(letter == Dead
            ? tr("The block under the cursor died")
            : tr("The block under the cursor is now %1").arg(BlockWords::Colour(letter)));
    // Needed when the tick ends inside a key's action, where Say only gathers.
    Flush();
}

void Announcer::Say(const QString& news) {
    pending_ << news;
    if (depth_ == 0) {
        Flush();
    }
}

void Announcer::Flush() {
    if (pending_.isEmpty()) {
        return;
    }
    lastNews_ = pending_.join(QStringLiteral(". "));
    pending_.clear();
    // The slots are filled on first use and then reused in turn: the ninth piece of news takes
    // over the object of the first. As id is a reference, registering below fills the slot itself.
    QAccessible::Id& id = ids_[nextId_];
    nextId_ = (nextId_ + 1) % ids_.size();
    if (id == 0) {
        id = QAccessible::registerAccessibleInterface(new AnnouncementAccessible(window_));
    }
    auto* notification = static_cast<AnnouncementAccessible*>(QAccessible::accessibleInterface(id));
    // The text must be in place before the event goes out, since a reader asks the object for its
    // name in answer.
    notification->SetNews(lastNews_);
    // Readers speak a notification as it shows, whatever has the focus.
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QString Announcer::ZapText() const {
    return tr("zaps in hand: %1").arg(game_.zaps());
}

} // namespace korvel
