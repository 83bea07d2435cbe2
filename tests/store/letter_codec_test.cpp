// SPDX-License-Identifier: GPL-3.0-or-later
#include "letter_codec.h"
#include "temp_config.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace korvel {
namespace {

// A stands for 0, B for 1 and so on, highest digit first: 305 in base 10 is D, A, F, and 26 in
// base 26 is BA.
TEST(LetterCodecTest, WritesDigitsAsLetters) {
    const struct {
        std::uint64_t n;
        int radix;
        const char* letters;
    } cases[] = {
        {0, 10, "A"},  {305, 10, "DAF"}, {203, 10, "CAD"},
        {9, 10, "J"},  {25, 26, "Z"},    {26, 26, "BA"},
        {5, 2, "BAB"}, {22, 23, "W"},    {2147483647, 26, "GYTISYX"},
    };
    for (const auto& test : cases) {
        const QString letters = QString::fromLatin1(test.letters);
        EXPECT_EQ(NumberToLetters(test.n, test.radix), letters);
        EXPECT_EQ(LettersToNumber(letters, test.radix), double(test.n));
    }
}

TEST(LetterCodecTest, ReadsUncheckedLetters) {
    EXPECT_EQ(LettersToNumber(QString(), 26), 0);
    // The character before A counts as -1, so "B@" below is 1*10 - 1 = 9.
    EXPECT_EQ(LettersToNumber(QStringLiteral("@"), 10), -1);
    EXPECT_EQ(LettersToNumber(QStringLiteral("B@"), 10), 9);
    // Leading As are zeros and add nothing.
    EXPECT_EQ(LettersToNumber(QStringLiteral("AAB"), 26), 1);
}

TEST(LetterCodecTest, SumsCodesPastTheRangeOfInt) {
    EXPECT_EQ(CodeSum(QStringLiteral("GYTISYX")), 577u);
    // 32 769 of the highest code sum past 2^31.
    const QString highest(32769, QChar(0xFFFF));
    // The product is 2147516415, above the int limit of 2147483647 but within 32 unsigned bits.
    EXPECT_EQ(CodeSum(highest), 32769u * 65535u);
}

} // namespace
} // namespace korvel
