// SPDX-License-Identifier: GPL-3.0-or-later
#include "piece_accessible.h"

#include "block_words.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QCoreApplication>
#include <QHash>
#include <algorithm>

namespace korvel {

namespace {

// Gives the piece view an accessible name that spells out the game's current piece. Install maps
// the view to its game, and Create, called by Qt, makes an interface only for a view in that map.
// The name is built from the game at each query, and the game is held by address, so it must
// outlive the interfaces that read it.
QHash<const QObject*, const Game*>& Games() {
    static QHash<const QObject*, const Game*> games;
    return games;
}

} // namespace

PieceAccessible::PieceAccessible(DrawingSurface& view, const Game& game)
    : QAccessibleWidget(&view, QAccessible::StaticText), game_(game) {}

QAccessibleInterface* PieceAccessible::Create(const QString& /*className*/, QObject* object) {
    const auto found = Games().constFind(object);
    if (found == Games().cend()) {
        return nullptr;
    }
    return new PieceAccessible(*static_cast<DrawingSurface*>(object), **found);
}

void PieceAccessible::Install(DrawingSurface& view, const Game& game) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&PieceAccessible::Create);
        return true;
    }();
    static_cast<void>(factoryInstalled);
    Games().insert(&view, &game);
    QObject::connect(&view, &QObject::destroyed, [key = &view] { Games().remove(key); });
}

void PieceAccessible::PieceChanged(DrawingSurface& view) {
    if (!QAccessible::isActive()) {
        return;
    }
    // The event carries no text: a listener asks for the name again and so reaches text().
    QAccessibleEvent event(&view, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString PieceAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name) {
        return QAccessibleWidget::text(t);
    }
    const QString piece = QCoreApplication::translate("korvel::PieceAccessible", "Piece");
    const Quad& blocks = game_.currentPiece();
    // One square that is no block is enough to give "Piece" alone, so Group gets only four valid
    // blocks.
    if (!std::all_of(blocks.begin(), blocks.end(), BlockWords::IsBlock)) {
        return piece;
    }
    return QCoreApplication::translate("korvel::PieceAccessible", "%1: %2")
        .arg(piece, BlockWords::Group(blocks));
}

} // namespace korvel
