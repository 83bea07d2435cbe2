// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette_look.h"

#include <QPalette>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so black and white give
// 1.05 / 0.05 = 21 in either order. Red has a luminance of 0.2126, which gives 1.05 / 0.2626,
// about 4.
TEST(PaletteLookTest, ContrastRunsFromOneForEqualColoursToTwentyOneForBlackOnWhite) {
    EXPECT_DOUBLE_EQ(PaletteLook::Contrast(Qt::black, Qt::white), 21);
    EXPECT_DOUBLE_EQ(PaletteLook::Contrast(Qt::white, Qt::black), 21);
    EXPECT_DOUBLE_EQ(PaletteLook::Contrast(QColor(53, 53, 53), QColor(53, 53, 53)), 1);
    // White on the red of a block, just short of what text asks for.
    EXPECT_NEAR(PaletteLook::Contrast(Qt::white, QColor(255, 0, 0)), 4.0, 0.01);
}

TEST(PaletteLookTest, AColourThatStandsOutStaysAndOneThatDoesNotGivesWayAsLittleAsItMust) {
    const QColor lightWindow(239, 239, 239);
    const QColor darkWindow(53, 53, 53);
    // With kept true the colour must come back unchanged; with kept false it must come back
    // different.
    struct Case {
        QColor colour;
        QColor background;
        double contrast;
        bool kept;
    };
    const std::vector<Case> cases{
        {Qt::black, lightWindow, PaletteLook::markContrast, true},
        {QColor(0x80, 0x80, 0x80), lightWindow, PaletteLook::markContrast, true},
        {QColor(0x40, 0x40, 0x40), lightWindow, PaletteLook::textContrast, true},
        {Qt::black, darkWindow, PaletteLook::markContrast, false},
        {Qt::black, darkWindow, PaletteLook::textContrast, false},
        {QColor(0x40, 0x40, 0x40), darkWindow, PaletteLook::textContrast, false},
        {QColor(143, 0, 0), darkWindow, PaletteLook::textContrast, false},
        {Qt::white, lightWindow, PaletteLook::textContrast, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour.name().toStdString() + " on " + c.background.name().toStdString());
        const QColor legible = PaletteLook::NearestLegible(c.colour, c.background, c.contrast);
        // Compared both ways: changing a colour that was legible already fails just as leaving an
        // illegible one does.
        EXPECT_EQ(legible == c.colour, c.kept);
        EXPECT_GE(PaletteLook::Contrast(legible, c.background), c.contrast);
        if (!c.kept) {
            // A step back towards the colour falls short: nothing nearer will do.
            const auto back = [](int from, int to) { return from + (to > from ? 1 : -1); };
            // Each channel goes one step of 255 back towards the colour asked for. A case with
            // kept false needs all three channels moved, since back steps down when both values
            // are equal.
            const QColor nearer(back(legible.red(), c.colour.red()),
                                back(legible.green(), c.colour.green()),
                                back(legible.blue(), c.colour.blue()));
            EXPECT_LT(PaletteLook::Contrast(nearer, c.background), c.contrast);
        }
    }
}

// On a middle grey neither end reaches 7 : 1; black stands out a little more.
TEST(PaletteLookTest, WhereNoColourReachesTheContrastTheEndThatComesNearestIsGiven) {
    // Against this grey black reaches about 4.6 and white about 4.5, both below 7. The colour
    // asked for is lighter than the grey, so the answer cannot come merely from the side it
    // already lies on.
    const QColor middle(118, 118, 118);
    EXPECT_EQ(PaletteLook::NearestLegible(QColor(130, 130, 130), middle, 7), QColor(Qt::black));
}

TEST(PaletteLookTest, APaletteIsDarkWhenItsTextsAreLighterThanItsWindow) {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(239, 239, 239));
    palette.setColor(QPalette::WindowText, Qt::black);
    EXPECT_FALSE(PaletteLook::IsDark(palette));
    palette.setColor(QPalette::Window, QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, Qt::white);
    EXPECT_TRUE(PaletteLook::IsDark(palette));
}

} // namespace
} // namespace korvel
