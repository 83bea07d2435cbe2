// SPDX-License-Identifier: GPL-3.0-or-later
#include "block_words.h"

namespace korvel {

// Turns block letters into translated lower-case words, with any letter that is no block read as
// "empty", and fills one sentence with the words of a quad's entries 0 to 3.
bool BlockWords::IsBlock(char letter) {
    return letter == White || letter == Red || letter == Blue || letter == Purple || letter == Dead;
}

QString BlockWords::Colour(char letter) {
    switch (letter) {
    case White:
        return tr("white");
    case Red:
        return tr("red");
    case Blue:
        return tr("blue");
    case Purple:
        return tr("purple");
    case Dead:
        return tr("dead");
    default:
        return tr("empty");
    }
}

QString BlockWords::Group(const Quad& quad) {
    return tr("top left %1, top right %2, bottom left %3, bottom right %4")
        .arg(Colour(quad[0]), Colour(quad[1]), Colour(quad[2]), Colour(quad[3]));
}

} // namespace korvel
