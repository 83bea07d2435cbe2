// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_box.h"
#include "drawing_surface.h"
#include "scripted_random.h"
#include "surface_scan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace korvel {
namespace {

// The fraction that makes a board of size cells.
float SizeFraction(int size) {
    // Sizes 10, 11 and 12 give about 0.01, 0.343 and 0.677. The added 0.01 keeps the value just
    // inside its third, so float rounding cannot tip it into the size below.
    return static_cast<float>(size - 10) / 3.0f + 0.01f;
}

// Time that passes only when the box waits or lets events run; letting
// events run costs step milliseconds, standing in for the drawing.
struct FakeClock {
    // Unsigned 32 bits, so a test can start close to the top and let the count wrap.
    std::uint32_t now = 0;
    std::uint32_t step = 0;
    // The lengths the box asked to wait, in order; a half that needs no wait adds nothing.
    std::vector<std::uint32_t> waits;
    int eventChances = 0;
    // Called with the number of the chance, counted from 1, after the step has been added to the
    // clock. It may stay empty.
    std::function<void(int chance)> onEvents;

    // The three functions keep a pointer to this clock, so it must outlive the box and stay where
    // it is. The tests therefore declare the clock before the box.
    AboutTiming Timing() {
        return {[this] { return now; },
                [this](std::uint32_t milliseconds) {
                    waits.push_back(milliseconds);
                    now += milliseconds;
                },
                [this] {
                    ++eventChances;
                    now += step;
                    if (onEvents) {
                        onEvents(eventChances);
                    }
                }};
    }
};

// The smallest rectangle holding every pixel that differs.
QRect Changed(const QImage& before, const QImage& after) {
    // Starts as a null rectangle, which uniting ignores, so equal images give a null result. Both
    // images must have the same size, as the loops follow the first one.
    QRect changed;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    return changed;
}

// Toggling a ring inverts the colour beneath it, so red (255, 0, 0) turns to cyan (0, 255, 255).
QColor Inverted(const QColor& colour) {
    return {255 - colour.red(), 255 - colour.green(), 255 - colour.blue()};
}

// The fractions sit at or just past the thirds where the size changes, and 0.99999994f is the
// largest float below 1, which must still give 12 and not 13.
TEST(AboutBoxTest, EachOpeningPicksTenElevenOrTwelveCells) {
    struct Case {
        float fraction;
        int size;
        int innerRing;
    };
    for (const Case& pick :
         {Case{0.0f, 10, 4}, Case{0.34f, 11, 5}, Case{0.67f, 12, 5}, Case{0.99999994f, 12, 5}}) {
        SCOPED_TRACE(pick.fraction);
        ScriptedRandom random({pick.fraction});
        FakeClock clock;
        const AboutBox box(random, nullptr, clock.Timing());
        EXPECT_EQ(random.seeds(), 1);
        EXPECT_EQ(box.aboutSize(), pick.size);
        EXPECT_EQ(box.innerRing(), pick.innerRing);
        EXPECT_EQ(AboutBox::InnerRing(static_cast<std::int16_t>(pick.size)), pick.innerRing);
        const DrawingSurface& picture = *box.controls().picAbout;
        // The picture is scaled to one unit per cell, so aboutPixel is the size of one pixel
        // measured in cells.
        EXPECT_EQ(picture.scaleWidth(), pick.size);
        EXPECT_FLOAT_EQ(box.aboutPixel(), static_cast<float>(pick.size) /
                                              static_cast<float>(picture.interiorSize().height()));
    }
}

TEST(AboutBoxTest, RingsRunInsideTheirCellsAndASecondToggleLeavesNoTrace) {
    for (const int size : {10, 11, 12}) {
        SCOPED_TRACE(size);
        ScriptedRandom random({SizeFraction(size)});
        FakeClock clock;
        AboutBox box(random, nullptr, clock.Timing());
        DrawingSurface& picture = *box.controls().picAbout;
        const float p = box.aboutPixel();
        for (std::int16_t c = 1; c <= size; ++c) {
            for (std::int16_t r = 1; r <= size; ++r) {
                AboutBox::DrawAboutBlock(picture, p, c, r, 'R');
            }
        }
        // A deep copy, so that the toggles below cannot change the reference image.
        const QImage board = picture.buffer().copy();
        const double cell = board.height() / static_cast<double>(size);
        for (int k = 0; k <= box.innerRing(); ++k) {
            SCOPED_TRACE(k);
            // Cells count from 1. For a size of 10 and k = 4 the ring starts at cell 5 and is 2
            // across; for 11 and k = 5 it is the single cell 6.
            const auto corner = static_cast<std::int16_t>(k + 1);
            const auto across = static_cast<std::int16_t>(size - 2 * k);
            AboutBox::ToggleRing(picture, p, corner, corner, across);
            // Ring k runs along the edge of the square of cells k + 1 to size - k.
            const QRect changed = Changed(board, picture.buffer());
            EXPECT_NEAR(changed.left() / cell, k, 0.1);
            EXPECT_NEAR(changed.top() / cell, k, 0.1);
            // QRect::right() is the last column inside the rectangle, so the edge lies one pixel
            // further.
            EXPECT_NEAR((changed.right() + 1) / cell, size - k, 0.1);
            EXPECT_NEAR((changed.bottom() + 1) / cell, size - k, 0.1);
            EXPECT_EQ(
                ColourAt(picture, {static_cast<float>(k) + 3 * p, static_cast<float>(k) + 0.5f}),
                QColor(0, 255, 255));
            AboutBox::ToggleRing(picture, p, corner, corner, across);
            EXPECT_EQ(picture.buffer(), board);
        }
        // The centre: a single cell for 11, a 2 x 2 square for 10 and 12.
        EXPECT_EQ(size - 2 * box.innerRing(), size == 11 ? 1 : 2);
    }
}

TEST(AboutBoxTest, APassFillsOneColourAndWaitsOutEachHalf) {
    struct Case {
        float letterFraction;
        QColor colour;
        std::uint32_t start;
        std::uint32_t step;
        // Five ring steps come off the 400 ms of a half: steps of 50 leave 150, steps of 30 leave
        // 250, and steps of 100 use 500, so no wait is asked for.
        std::vector<std::uint32_t> waits;
    };
    const std::vector<Case> cases{
        {0.0f, QColor(255, 0, 0), 0, 0, {400, 400}},
        {0.5f, QColor(0, 0, 255), 0, 50, {150, 150}},
        {0.9f, QColor(255, 0, 255), 0, 100, {}},
        // The millisecond count wraps during the pass.
        {0.0f, QColor(255, 0, 0), 0xFFFFFF80u, 30, {250, 250}},
    };
    for (const Case& pass : cases) {
        SCOPED_TRACE(testing::Message() << pass.letterFraction << " step " << pass.step);
        // The first fraction gives a board of 10, the second picks the colour of the pass.
        ScriptedRandom random({0.0f, pass.letterFraction});
        FakeClock clock;
        clock.now = pass.start;
        clock.step = pass.step;
        AboutBox box(random, nullptr, clock.Timing());
        DrawingSurface& picture = *box.controls().picAbout;
        const float p = box.aboutPixel();
        const float ringZero = 3 * p;
        std::vector<QColor> underRingZero;
        // Takes one sample at each chance for events, three pixels in from the left edge and
        // halfway down the fifth row, where ring 0 passes.
        clock.onEvents = [&](int) { underRingZero.push_back(ColourAt(picture, {ringZero, 4.5f})); };
        box.RunPass();
        EXPECT_EQ(random.seeds(), 2);
        EXPECT_EQ(clock.waits, pass.waits);
        // Five rings on, from the centre out (ring 0 last), then off from the edge in.
        ASSERT_EQ(underRingZero.size(), 12u);
        // Samples 0 to 4 follow the rings going on and 5 ends that half. Ring 0 goes on at 4 and
        // is the first to go off, at 6.
        EXPECT_EQ(underRingZero[3], pass.colour);
        EXPECT_EQ(underRingZero[4], Inverted(pass.colour));
        EXPECT_EQ(underRingZero[5], Inverted(pass.colour));
        EXPECT_EQ(underRingZero[6], pass.colour);
        // With the rings gone, the centre of each cell must show the plain colour again.
        for (int c = 1; c <= 10; ++c) {
            for (int r = 1; r <= 10; ++r) {
                ASSERT_EQ(ColourAt(picture, {c - 0.5f, r - 0.5f}), pass.colour) << c << "," << r;
            }
        }
    }
}

TEST(AboutBoxTest, AskingToCloseTakesEffectAtTheEndOfTheRunningPass) {
    // A board of 10: five rings on and off, each half ending with a chance for events.
    constexpr int chancesPerPass = 12;
    struct Case {
        const char* way;
        std::function<void(AboutBox&)> ask;
        // The chance for events at which the request is made; 3 falls in the middle of the first
        // half.
        int askAt;
        int passes;
    };
    const std::vector<Case> cases{
        {"close button", [](AboutBox& box) { EXPECT_FALSE(box.close()); }, 3, 1},
        {"escape", [](AboutBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, 3, 1},
        {"close button, second pass", [](AboutBox& box) { box.close(); }, chancesPerPass + 3, 2},
    };
    for (const Case& request : cases) {
        SCOPED_TRACE(request.way);
        // The fraction 0 gives a board of 10, on which chancesPerPass depends.
        ScriptedRandom random({0.0f});
        FakeClock clock;
        AboutBox box(random, nullptr, clock.Timing());
        clock.onEvents = [&](int chance) {
            if (chance == request.askAt) {
                // The request only sets the stop flag: the box must stay visible until the pass is
                // over.
                request.ask(box);
                EXPECT_TRUE(box.stopAnimation());
                EXPECT_TRUE(box.isVisible());
            }
            // Without this limit an animation that ignores the request would hang the test instead
            // of failing it.
            if (chance > 10 * chancesPerPass) {
                throw std::runtime_error("the animation did not stop");
            }
        };
        box.show();
        EXPECT_NO_THROW(box.Animate());
        EXPECT_TRUE(box.isHidden());
        EXPECT_EQ(box.result(), QDialog::Accepted);
        // A request at chance 3 still runs to 12, and one at chance 15 runs to 24, with two waits
        // in each pass.
        EXPECT_EQ(clock.eventChances, request.passes * chancesPerPass);
        EXPECT_EQ(clock.waits.size(), 2u * static_cast<std::size_t>(request.passes));
    }
}

TEST(AboutBoxTest, TheBoxNamesTheProgramItsPlatformAndItsMaker) {
    ScriptedRandom random;
    FakeClock clock;
    const AboutBox box(random, nullptr, clock.Timing());
    const AboutBox::Controls& c = box.controls();
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About Korvel"));
    // Both title labels must carry the same text, leading space included, because one lies beneath
    // the other as its highlight.
    EXPECT_EQ(c.Label2[0]->text(), QStringLiteral(" Korvel"));
    EXPECT_EQ(c.Label2[1]->text(), QStringLiteral(" Korvel"));
    EXPECT_EQ(c.Label1->text(), QStringLiteral("for Linux desktops"));
    EXPECT_EQ(c.Label9->text(), QStringLiteral("Version 2.0"));
    EXPECT_EQ(AboutBox::MakerLine(), QStringLiteral("The Korvel project 1996"));
    EXPECT_EQ(c.lblMaker->text(), AboutBox::MakerLine());
}

TEST(AboutBoxTest, TheReadMeIsNamedWhereItIsInstalled) {
    QTemporaryDir prefix;
    const QString programFolder = prefix.filePath(QStringLiteral("bin"));
    // Nothing is installed yet, so the path falls back to the program's own folder, although no
    // file exists there either.
    EXPECT_EQ(AboutBox::ReadMePath(programFolder), programFolder + QStringLiteral("/README.md"));
    const QString installed = prefix.filePath(QStringLiteral("share/doc/korvel/README.md"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(installed).absolutePath()));
    // An empty file is enough, since only its presence decides the answer.
    QFile file(installed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(AboutBox::ReadMePath(programFolder), installed);
}

} // namespace
} // namespace korvel
