// SPDX-License-Identifier: GPL-3.0-or-later
#include "letter_codec.h"

#include <algorithm>
#include <cassert>

namespace korvel {

// Converts numbers to letters and back, and sums character codes, with no state between calls.
// Digits are split off lowest first and then reversed; the loop runs once even for 0, which gives
// "A".
QString NumberToLetters(std::uint64_t n, int radix) {
    assert(radix >= 2);
    const auto base = std::uint64_t(radix);
    QString letters;
    do {
        letters += QChar(char16_t(u'A' + n % base));
        n /= base;
    } while (n > 0);
    std::reverse(letters.begin(), letters.end());
    return letters;
}

double LettersToNumber(const QString& text, int radix) {
    double value = 0;
    for (const QChar c : text) {
        // In radix 21 "DG" gives 3 * 21 + 6 = 69.
        value = value * radix + (c.unicode() - u'A');
    }
    return value;
}

std::uint64_t CodeSum(QStringView letters) {
    std::uint64_t sum = 0;
    for (const QChar c : letters) {
        sum += c.unicode();
    }
    return sum;
}

} // namespace korvel
