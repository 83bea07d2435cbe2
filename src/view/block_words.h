// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quad.h"

#include <QCoreApplication>
#include <QString>

namespace korvel {

// The words a screen reader speaks for blocks where the eye sees colours:
// one block's colour, and a group's four blocks.
class BlockWords {
    Q_DECLARE_TR_FUNCTIONS(korvel::BlockWords)

public:
    // Whether letter is a block's: a piece not yet dealt has none.
    static bool IsBlock(char letter);
    // The colour of a block in lower case ("red", "dead"); "empty" for none.
    static QString Colour(char letter);
    // The four blocks in quad order: the top row left to right, then the
    // bottom row.
    static QString Group(const Quad& quad);
};

} // namespace korvel
