// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_box.h"
#include "drawing_surface.h"
#include "scripted_random.h"
#include "surface_scan.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace korvel {
namespace {

// The fraction that makes a board of size cells.
float SizeFraction(int size) {
    // Sizes 10, 11 and 12 give about 0.01, 0.343 and 0.677. The added 0.01 keeps the value just
    // inside its third, so float rounding cannot tip it into the size below.
    return static_cast<float>(size - 10) / 3.0f + 0.01f;
}

// Time that passes only as the steps are run: each step's drawing costs step
// milliseconds, and the rest a step asks for passes at once.
struct FakeClock {
    std::uint32_t now = 0;
    std::uint32_t step = 0;
    // After which step, and how long.
    std::vector<std::pair<int, std::uint32_t>> rests;

    TickSource Ticks() {
        return [this] { return now; };
    }

    // Runs the box's steps as its timer would, without waiting, until the box
    // unloads or limit steps have run; afterEach sees the box between steps.
    // Returns the steps run.
    int Run(AboutBox& box, int limit, const std::function<void(int steps)>& afterEach = {}) {
        for (int steps = 1; steps <= limit; ++steps) {
            const std::optional<std::uint32_t> delay = box.Step();
            if (!delay) {
                return steps;
            }
            now += step;
            if (*delay > 0) {
                rests.emplace_back(steps, *delay);
                now += *delay;
            }
            if (afterEach) {
                afterEach(steps);
            }
        }
        return limit;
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
        const AboutBox box(random, nullptr, clock.Ticks());
        EXPECT_EQ(random.seeds(), 1);
        EXPECT_EQ(box.aboutSize(), pick.size);
        EXPECT_EQ(box.innerRing(), pick.innerRing);
        EXPECT_EQ(AboutBox::InnerRing(pick.size), pick.innerRing);
        const DrawingSurface& picture = *box.controls().picAbout;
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
        AboutBox box(random, nullptr, clock.Ticks());
        DrawingSurface& picture = *box.controls().picAbout;
        const float p = box.aboutPixel();
        for (int c = 1; c <= size; ++c) {
            for (int r = 1; r <= size; ++r) {
                AboutBox::DrawAboutBlock(picture, p, c, r, 'R');
            }
        }
        const QImage board = picture.buffer().copy();
        const double cell = board.height() / static_cast<double>(size);
        for (int k = 0; k <= box.innerRing(); ++k) {
            SCOPED_TRACE(k);
            const auto corner = k + 1;
            const auto across = size - 2 * k;
            AboutBox::ToggleRing(picture, p, corner, corner, across);
            // Ring k runs along the edge of the square of cells k + 1 to size - k.
            const QRect changed = Changed(board, picture.buffer());
            EXPECT_NEAR(changed.left() / cell, k, 0.1);
            EXPECT_NEAR(changed.top() / cell, k, 0.1);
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

TEST(AboutBoxTest, APassFillsOneColourAndRestsOutEachHalf) {
    using Rests = std::vector<std::pair<int, std::uint32_t>>;
    struct Case {
        float letterFraction;
        QColor colour;
        std::uint32_t start;
        std::uint32_t step;
        Rests rests;
    };
    // A board of 10: five rings on, then off; the clock is read at the first
    // and the last ring of each half, four steps' drawing apart.
    const std::vector<Case> cases{
        {0.0f, QColor(255, 0, 0), 0, 0, {{5, 400}, {10, 400}}},
        {0.5f, QColor(0, 0, 255), 0, 50, {{5, 200}, {10, 200}}},
        {0.9f, QColor(255, 0, 255), 0, 100, {}},
        // The millisecond count wraps during the first half.
        {0.0f, QColor(255, 0, 0), 0xFFFFFFC0u, 30, {{5, 280}, {10, 280}}},
    };
    for (const Case& pass : cases) {
        SCOPED_TRACE(testing::Message() << pass.letterFraction << " step " << pass.step);
        ScriptedRandom random({0.0f, pass.letterFraction});
        FakeClock clock;
        clock.now = pass.start;
        clock.step = pass.step;
        AboutBox box(random, nullptr, clock.Ticks());
        DrawingSurface& picture = *box.controls().picAbout;
        const float ringZero = 3 * box.aboutPixel();
        std::vector<QColor> underRingZero;
        EXPECT_EQ(clock.Run(box, 10,
                            [&](int) {
                                underRingZero.push_back(ColourAt(picture, {ringZero, 4.5f}));
                            }),
                  10);
        EXPECT_EQ(random.seeds(), 2);
        EXPECT_EQ(box.passes(), 1);
        EXPECT_EQ(box.passStep(), 10);
        EXPECT_EQ(clock.rests, pass.rests);
        // Ring 0, the outermost, is the last on and the first off.
        ASSERT_EQ(underRingZero.size(), 10u);
        EXPECT_EQ(underRingZero[3], pass.colour);
        EXPECT_EQ(underRingZero[4], Inverted(pass.colour));
        EXPECT_EQ(underRingZero[5], pass.colour);
        for (int c = 1; c <= 10; ++c) {
            for (int r = 1; r <= 10; ++r) {
                ASSERT_EQ(ColourAt(picture, {c - 0.5f, r - 0.5f}), pass.colour) << c << "," << r;
            }
        }
    }
}

TEST(AboutBoxTest, AskingToCloseTakesEffectAtTheEndOfTheRunningPass) {
    // A board of 10: five rings on and off.
    constexpr int stepsPerPass = 10;
    struct Case {
        const char* way;
        std::function<void(AboutBox&)> ask;
        int askAfter;
        int passes;
    };
    const std::vector<Case> cases{
        {"close button", [](AboutBox& box) { EXPECT_FALSE(box.close()); }, 3, 1},
        {"escape", [](AboutBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, 3, 1},
        {"close button, in the last rest", [](AboutBox& box) { box.close(); }, stepsPerPass, 1},
        {"close button, second pass", [](AboutBox& box) { box.close(); }, stepsPerPass + 3, 2},
    };
    for (const Case& request : cases) {
        SCOPED_TRACE(request.way);
        ScriptedRandom random({0.0f});
        FakeClock clock;
        AboutBox box(random, nullptr, clock.Ticks());
        box.show();
        const int steps = clock.Run(box, 10 * stepsPerPass, [&](int step) {
            if (step == request.askAfter) {
                request.ask(box);
                EXPECT_TRUE(box.stopAnimation());
                EXPECT_TRUE(box.isVisible());
            }
        });
        // The step after the pass unloads the box.
        EXPECT_EQ(steps, request.passes * stepsPerPass + 1);
        EXPECT_EQ(box.passes(), request.passes);
        EXPECT_TRUE(box.isHidden());
        EXPECT_EQ(box.result(), QDialog::Accepted);
        EXPECT_EQ(clock.rests.size(), 2u * static_cast<std::size_t>(request.passes));
    }
}

// The box's own timer drives it here, on a clock that stands still, so that
// each half rests its whole 400 ms. Every reading of the clock, at the first
// and the last ring of each half, posts an event.
TEST(AboutBoxTest, EventsPostedWhileTheBoxAnimatesRunBeforeItsNextStep) {
    ScriptedRandom random({0.0f});
    AboutBox* box = nullptr;
    std::vector<int> handledAtStep;
    QEventLoop loop;
    AboutBox animated(random, nullptr, [&] {
        QTimer::singleShot(0, box, [&] {
            handledAtStep.push_back(box->passStep());
            if (handledAtStep.size() == 4) {
                loop.quit();
            }
        });
        return 0u;
    });
    box = &animated;
    animated.show();
    animated.Animate();
    // A box that never steps fails here rather than hanging.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    // Each runs right after the ring that posted it is drawn, the last ring's
    // during the rest that follows, not after it.
    EXPECT_EQ(handledAtStep, (std::vector<int>{1, 5, 6, 10}));
    EXPECT_EQ(animated.passes(), 1);
    EXPECT_TRUE(animated.animating());
}

TEST(AboutBoxTest, NoStepRunsOnceTheBoxIsHidden) {
    struct Case {
        const char* way;
        std::function<void(AboutBox&)> hide;
    };
    const std::vector<Case> cases{
        {"done", [](AboutBox& box) { box.done(QDialog::Rejected); }},
        {"hidden", [](AboutBox& box) { box.hide(); }},
    };
    for (const Case& closing : cases) {
        SCOPED_TRACE(closing.way);
        ScriptedRandom random({0.0f});
        AboutBox* box = nullptr;
        QEventLoop loop;
        // Hidden between the first ring and the second, which is due at once.
        AboutBox animated(random, nullptr, [&] {
            if (box->passStep() == 0) {
                QTimer::singleShot(0, box, [&] {
                    closing.hide(*box);
                    loop.quit();
                });
            }
            return 0u;
        });
        box = &animated;
        animated.show();
        animated.Animate();
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        ASSERT_TRUE(animated.isHidden());
        const QImage board = animated.controls().picAbout->buffer().copy();
        QCoreApplication::processEvents();
        EXPECT_FALSE(animated.animating());
        EXPECT_EQ(animated.passStep(), 1);
        EXPECT_EQ(animated.controls().picAbout->buffer(), board);
    }
}

TEST(AboutBoxTest, ThePicturesAndTheTitleAreNamedForAssistiveTools) {
    ScriptedRandom random;
    FakeClock clock;
    const AboutBox box(random, nullptr, clock.Ticks());
    const AboutBox::Controls& c = box.controls();
    const std::vector<std::pair<QWidget*, QString>> pictures{
        {c.picAbout, QStringLiteral("Animated board")},
        {c.Picture1, QStringLiteral("Korvel icon: a group of four blocks")},
        {c.Picture2, QStringLiteral("Icon: an open book")},
        {c.Picture3, QStringLiteral("Icon: a telephone")},
        {c.Label2[0], QStringLiteral("Korvel")},
        {c.Label2[1], QStringLiteral("Korvel")},
    };
    for (const auto& [picture, name] : pictures) {
        SCOPED_TRACE(picture->objectName().toStdString());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), name);
    }
}

TEST(AboutBoxTest, TheBoxNamesTheProgramItsPlatformAndItsMaker) {
    ScriptedRandom random;
    FakeClock clock;
    const AboutBox box(random, nullptr, clock.Ticks());
    const AboutBox::Controls& c = box.controls();
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About Korvel"));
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
