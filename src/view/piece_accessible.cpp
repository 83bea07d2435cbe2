// SPDX-License-Identifier: GPL-3.0-or-later
#include "piece_accessible.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QCoreApplication>
#include <QHash>
#include <QStringList>

namespace korvel {

namespace {

QHash<const QObject*, const Game*>& Games() {
    static QHash<const QObject*, const Game*> games;
    return games;
}

QString BlockName(char letter) {
    switch (letter) {
    case White:
        return QCoreApplication::translate("korvel::PieceAccessible", "white");
    case Red:
        return QCoreApplication::translate("korvel::PieceAccessible", "red");
    case Blue:
        return QCoreApplication::translate("korvel::PieceAccessible", "blue");
    case Purple:
        return QCoreApplication::translate("korvel::PieceAccessible", "purple");
    case Dead:
        return QCoreApplication::translate("korvel::PieceAccessible", "dead");
    default:
        return {};
    }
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
    QAccessibleEvent event(&view, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString PieceAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name) {
        return QAccessibleWidget::text(t);
    }
    const QString piece = QCoreApplication::translate("korvel::PieceAccessible", "Piece");
    const Quad& blocks = game_.currentPiece();
    QStringList names;
    for (const char letter : blocks) {
        names.append(BlockName(letter));
    }
    if (names.contains(QString())) {
        return piece;
    }
    // The quad's order: above left, above right, below left, below right.
    return QCoreApplication::translate("korvel::PieceAccessible",
                                       "%1: top left %2, top right %3, bottom left %4, "
                                       "bottom right %5")
        .arg(piece, names[0], names[1], names[2], names[3]);
}

} // namespace korvel
