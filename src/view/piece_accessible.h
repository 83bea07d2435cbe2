// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing_surface.h"
#include "game.h"

#include <QAccessibleWidget>
#include <QString>

namespace korvel {

// What an assistive technology reads of the piece view: the four blocks of
// the piece in hand, from the top left on, where the eye sees four squares.
class PieceAccessible : public QAccessibleWidget {
public:
    PieceAccessible(DrawingSurface& view, const Game& game);

    // From now on the tree reads view as the game's current piece.
    static void Install(DrawingSurface& view, const Game& game);
    // Tells an assistive technology that the piece changed or turned. Costs
    // nothing without one.
    static void PieceChanged(DrawingSurface& view);

    // "Piece" and its blocks, "Piece" alone while none is in hand.
    QString text(QAccessible::Text t) const override;

private:
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    const Game& game_;
};

} // namespace korvel
