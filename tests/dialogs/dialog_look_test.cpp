// SPDX-License-Identifier: GPL-3.0-or-later
// The two dialogs on a light and a dark palette and at desktop fonts of
// several sizes: every text readable and whole, every line and mark seen.
#include "about_box.h"
#include "caption_check_box.h"
#include "contrast.h"
#include "desktop_look.h"
#include "fake_help.h"
#include "line_control.h"
#include "options_dialog.h"
#include "scripted_random.h"
#include "text_fit.h"
#include "text_overlap.h"
#include "twips.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace korvel {
namespace {

const char* Name(Look look) {
    return look == Look::Light ? "light" : "dark";
}

// The caption check box sets its caption left of the box, where no style looks for it.
std::optional<PlacedText> CaptionText(QWidget& control) {
    if (auto* box = qobject_cast<CaptionCheckBox*>(&control)) {
        return PlacedText{box, box->CaptionRect(), box->CaptionTextRect()};
    }
    return std::nullopt;
}

// Lives 5 and two degrees younger show every control, the degrees' label too.
Settings EveryControlShown() {
    Settings settings;
    settings.lives = 5;
    settings.renewedLife = -2;
    return settings;
}

// Both dialogs open on the desktop look: the Options dialog with every
// control shown, the About box after one pass of its animation.
struct OpenDialogs {
    OpenDialogs(Look look, double points)
        : desktop(look, points), options(EveryControlShown(), help, nullptr),
          about(random, nullptr, [] { return 0u; }) {
        options.ReadValues();
        options.show();
        about.show();
        // The steps of a pass at once, without resting between its halves.
        for (int ring = 0; ring < 2 * (about.innerRing() + 1); ++ring) {
            about.Step();
        }
    }

    DesktopLook desktop;
    FakeHelp help;
    ScriptedRandom random;
    OptionsDialog options;
    AboutBox about;
};

// Every text of the window against what lies behind it.
void ExpectReadable(QWidget& window, const std::map<QString, double>& lowered) {
    const std::vector<PlacedText> texts = PlacedTexts(window, CaptionText);
    ASSERT_FALSE(texts.empty());
    for (const PlacedText& text : texts) {
        const QString name = text.control->objectName();
        SCOPED_TRACE(name.toStdString());
        const auto exception = lowered.find(name);
        const double needed = exception == lowered.end() ? wcagTextContrast : exception->second;
        const TextContrast contrast = MeasureTextContrast(window, text);
        EXPECT_GT(contrast.inkPixels, 0);
        EXPECT_GE(contrast.ratio, needed) << contrast.ink.name().toStdString() << " on "
                                          << contrast.background.name().toStdString();
    }
}

class DialogPaletteTest : public testing::TestWithParam<Look> {};

TEST_P(DialogPaletteTest, EveryTextStandsOutFromWhatLiesBehindIt) {
    OpenDialogs open(GetParam(), layoutFontPoints);
    {
        SCOPED_TRACE("Options");
        // White on the red of a block, as the rules give it on every palette:
        // 4.0 : 1, a shade less where the letters' edges are smoothed.
        ExpectReadable(open.options, {{QStringLiteral("lblRed"), 3.75}});
    }
    {
        SCOPED_TRACE("About");
        // The white title beneath the black one is its highlight, not a text of
        // its own: on a light window it is meant to be barely seen.
        open.about.controls().Label2[0]->hide();
        ExpectReadable(open.about, {});
    }
}

TEST_P(DialogPaletteTest, TheArrowTheRulesAndTheTickMarksStandOutFromTheWindow) {
    OpenDialogs open(GetParam(), layoutFontPoints);
    OptionsDialog& options = open.options;
    AboutBox& about = open.about;
    const QImage shown = options.grab().toImage();
    const QColor window = options.palette().color(QPalette::Window);
    // The arrow's shafts; its heads are slanted lines whose smoothed pixels
    // each carry only part of the colour.
    for (const LineControl* line :
         {options.controls().Line[0], options.controls().Line[1], options.controls().Line[2]}) {
        SCOPED_TRACE(line->objectName().toStdString());
        EXPECT_GE(MostDistinct(shown, line->geometry(), window).ratio, wcagMarkContrast);
    }
    const QImage box = about.grab().toImage();
    EXPECT_GE(MostDistinct(box, about.controls().Line1->geometry(),
                           about.palette().color(QPalette::Window))
                  .ratio,
              wcagMarkContrast);

    // The illustration's arrow, between its two groups of blocks.
    const QRect picture = options.controls().Picture1->geometry();
    const QRect arrow(picture.x() + picture.width() * 46 / 122, picture.y(),
                      picture.width() * 30 / 122, picture.height());
    EXPECT_GE(MostDistinct(shown, arrow, window).ratio, wcagMarkContrast);

    // On a light palette the style draws the marks as always, a shade darker
    // than the window; on a dark one they must still be seen.
    if (GetParam() == Look::Dark) {
        for (const QSlider* slider : options.findChildren<QSlider*>()) {
            if (!slider->isVisible()) {
                continue;
            }
            SCOPED_TRACE(slider->objectName().toStdString());
            // The marks lie in the lowest quarter, below the handle.
            const QRect marks(slider->x(), slider->y() + slider->height() * 3 / 4, slider->width(),
                              slider->height() / 4);
            EXPECT_GE(MostDistinct(shown, marks, window).ratio, wcagMarkContrast);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, DialogPaletteTest, testing::Values(Look::Light, Look::Dark),
                         [](const testing::TestParamInfo<Look>& info) {
                             return std::string(Name(info.param));
                         });

// A larger desktop font keeps its size and the dialogs grow; at a font no
// larger the places are those in twips.
TEST(DialogFontTest, AtEightElevenAndFourteenPointsNoTextIsCutAndNoneIsSmallerThanTheDesktops) {
    for (const double points : {8.0, 11.0, 14.0}) {
        SCOPED_TRACE(points);
        OpenDialogs open(Look::Light, points);
        const AboutBox::Controls& box = open.about.controls();
        const OverlapsAllowed titleOverHighlight{{box.Label2[0], box.Label2[1]}};
        for (QWidget* window :
             {static_cast<QWidget*>(&open.options), static_cast<QWidget*>(&open.about)}) {
            SCOPED_TRACE(window->objectName().toStdString());
            EXPECT_THAT(TextCuts(*window, PlacedTexts(*window, CaptionText), titleOverHighlight),
                        testing::IsEmpty());
        }
        const bool larger = points > layoutFontPoints;
        EXPECT_EQ(open.options.width() > ToPixels(6090), larger);
        EXPECT_EQ(open.about.width() > ToPixels(5865), larger);
        if (larger) {
            for (const PlacedText& text : PlacedTexts(open.options, CaptionText)) {
                EXPECT_EQ(text.control->font().pointSizeF(), points)
                    << text.control->objectName().toStdString();
            }
            // The box's own sizes grow with the desktop's: its plain text is
            // 8.25 points at the default font.
            EXPECT_NEAR(box.Label5->font().pointSizeF(), 8.25 * points / layoutFontPoints, 0.01);
        }
    }
}

} // namespace
} // namespace korvel
