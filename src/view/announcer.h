// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game.h"

#include <QAccessible>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

class QWidget;

namespace korvel {

// Tells a screen reader what each of the player's actions did: the piece
// chosen or turned, the lay and its points or why it was refused, the zaps,
// the level, the pause and the end of the game. What one key does is
// gathered and spoken as one piece of news when the key's work is done.
// While no assistive technology listens, each call returns at once: nothing
// is built and nothing is sent.
class Announcer : public QObject {
    Q_OBJECT

public:
    Announcer(QWidget& window, const Game& game, QObject* parent = nullptr);
    ~Announcer() override;
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    // A key's action begins: what follows up to EndAction is spoken together,
    // and the zaps it earns or spends are counted from here. Keys handled
    // while the action waits nest in it.
    void BeginAction();
    void EndAction();

    // Within a key's action only, which the mouse's are not: the selected
    // group was chosen or turned, and the piece in hand now.
    void GroupSelected();
    void PieceTurned();
    // The piece is about to be laid at Dump vertex (x, y); ScoreChanged then
    // tells what the group there became and what it scored.
    void LayChosen(int x, int y);
    void ScoreChanged();
    // The piece may not go at Dump vertex (x, y): why.
    void LayRefused(int x, int y);
    // The level as the game counts it from 0; spoken as the toolbar names it.
    void LevelRose(int level);
    void Paused();
    void Resumed();
    // Spoken at once, before the box that ends the game opens.
    void GameOver(std::int32_t score);

    // The keyboard cursor's cell, none while no cursor shows: the tick speaks
    // only of that block.
    void CursorAt(std::optional<Board> board, QPoint cell);
    // Around a tick of the timed game: the block under the cursor is spoken
    // when its colour changed or it died.
    void TickBegins();
    void TickEnded();

    // The news as last spoken; empty while nothing was.
    QString lastNews() const { return lastNews_; }

private:
    void Say(const QString& news);
    void Flush();
    QString ZapText() const;

    QWidget& window_;
    const Game& game_;
    // A reader reads the news when it comes to the event, perhaps after the
    // next news: each piece of news keeps an object of its own until a few
    // more have come.
    std::array<QAccessible::Id, 8> ids_{};
    std::size_t nextId_ = 0;
    QStringList pending_;
    int depth_ = 0;
    int zapsBefore_ = 0;
    std::int32_t scoreBefore_ = 0;
    std::optional<QPoint> lay_;
    std::optional<Board> cursorBoard_;
    QPoint cursorCell_;
    struct Watched {
        Board board;
        QPoint cell;
        char letter;
    };
    std::optional<Watched> watched_;
    QString lastNews_;
};

} // namespace korvel
