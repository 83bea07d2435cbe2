// SPDX-License-Identifier: GPL-3.0-or-later
#include "legible_colour.h"

#include <QPalette>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// The ratio does not depend on the order of its arguments. Black and white give (1 + 0.05) / (0 +
// 0.05) = 21, and equal colours give 1.
TEST(LegibleColourTest, ContrastRunsFromOneForEqualColoursToTwentyOneForBlackOnWhite) {
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21);
    EXPECT_DOUBLE_EQ(ContrastRatio(QColor(53, 53, 53), QColor(53, 53, 53)), 1);
    // White on the red of a block, just short of what text asks for.
    EXPECT_NEAR(ContrastRatio(Qt::white, QColor(255, 0, 0)), 4.0, 0.01);
}

TEST(LegibleColourTest, AColourThatStandsOutStaysAndOneThatDoesNotGivesWayAsLittleAsItMust) {
    const QColor lightWindow(239, 239, 239);
    const QColor darkWindow(53, 53, 53);
    struct Case {
        QColor colour;
        QColor background;
        double contrast;
        // Whether the colour already has the contrast and must come back unchanged. Black on the
        // dark window has only about 1.7 : 1, so it gives way for marks and text alike.
        bool kept;
    };
    const std::vector<Case> cases{
        {Qt::black, lightWindow, markContrast, true},
        {QColor(0x80, 0x80, 0x80), lightWindow, markContrast, true},
        {QColor(0x40, 0x40, 0x40), lightWindow, textContrast, true},
        {Qt::black, darkWindow, markContrast, false},
        {Qt::black, darkWindow, textContrast, false},
        {QColor(0x40, 0x40, 0x40), darkWindow, textContrast, false},
        {QColor(143, 0, 0), darkWindow, textContrast, false},
        {Qt::white, lightWindow, textContrast, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour.name().toStdString() + " on " + c.background.name().toStdString());
        const QColor legible = LegibleColour(c.colour, c.background, c.contrast);
        // Checked both ways: a colour that suffices must not be touched, and one that falls short
        // must change.
        EXPECT_EQ(legible == c.colour, c.kept);
        EXPECT_GE(ContrastRatio(legible, c.background), c.contrast);
        if (!c.kept) {
            // A step back towards the colour falls short: nothing nearer will do.
            const auto back = [](int from, int to) { return from + (to > from ? 1 : -1); };
            const QColor nearer(back(legible.red(), c.colour.red()),
                                back(legible.green(), c.colour.green()),
                                back(legible.blue(), c.colour.blue()));
            EXPECT_LT(ContrastRatio(nearer, c.background), c.contrast);
        }
    }
}

// On a middle grey neither end reaches 7 : 1; black stands out a little more.
TEST(LegibleColourTest, WhereNoColourReachesTheContrastTheEndThatComesNearestIsGiven) {
    // Black reaches about 4.6 : 1 here and white about 4.5 : 1. The colour passed in is lighter
    // than the background, yet the answer is black, so the starting side does not decide.
    const QColor middle(118, 118, 118);
    EXPECT_EQ(LegibleColour(QColor(130, 130, 130), middle, 7), QColor(Qt::black));
}

// Both roles are set each time, because the answer comes from comparing the two and not from the
// window colour alone.
TEST(LegibleColourTest, APaletteIsDarkWhenItsTextsAreLighterThanItsWindow) {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(239, 239, 239));
    palette.setColor(QPalette::WindowText, Qt::black);
    EXPECT_FALSE(IsDarkPalette(palette));
    palette.setColor(QPalette::Window, QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, Qt::white);
    EXPECT_TRUE(IsDarkPalette(palette));
}

} // namespace
} // namespace korvel
