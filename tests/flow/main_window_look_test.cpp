// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a light and a dark palette and at desktop fonts of
// several sizes: every text readable and whole, every toolbar picture seen,
// and the pictures drawn on the device's own pixels at every pixel ratio.
#include "artwork.h"
#include "board_input.h"
#include "contrast.h"
#include "desktop_look.h"
#include "korvel_fixture.h"
#include "text_overlap.h"

#include <QGroupBox>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// A frame's caption as drawn: the pixels it covers in the window, found by
// drawing the window with the caption and without it, and how its letters
// stand out from what lies behind them.
struct CaptionDrawing {
    QRect ink;
    TextContrast contrast;
};

CaptionDrawing DrawnCaption(QWidget& window, QGroupBox& frame) {
    const QImage with = window.grab().toImage();
    const QString caption = frame.title();
    // Blanks rather than no caption, which would move the frame's top line up.
    frame.setTitle(QString(caption.size(), QLatin1Char(' ')));
    const QImage without = window.grab().toImage();
    frame.setTitle(caption);
    CaptionDrawing drawing;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                drawing.ink |= QRect(x, y, 1, 1);
            }
        }
    }
    TextContrast& contrast = drawing.contrast;
    contrast.background = DominantColour(without, drawing.ink);
    const Standout standout = MostDistinct(with, drawing.ink, contrast.background);
    contrast.ink = standout.colour;
    contrast.ratio = standout.ratio;
    contrast.inkPixels = drawing.ink.width() * drawing.ink.height();
    return drawing;
}

class MainWindowLookTest : public KorvelTest {
protected:
    void SetUp() override { WriteSettings("Board size=5\nSound=False\n"); }

    // A timed game after its first move, every zap indicator shown.
    void PlayOneMove() {
        StartScoringGame();
        window().ShowZapIndicators(5);
        QApplication::processEvents();
    }

    std::vector<QGroupBox*> Frames() { return {c().frmBoard, c().frmKorvel, c().frmIndicate}; }

    // Every label of the window, and every frame's caption, against what lies behind it.
    void ExpectEveryTextReadable() {
        const std::vector<PlacedText> texts = PlacedTexts(window());
        ASSERT_FALSE(texts.empty());
        for (const PlacedText& text : texts) {
            SCOPED_TRACE(text.control->objectName().toStdString());
            const TextContrast contrast = MeasureTextContrast(window(), text);
            EXPECT_GT(contrast.inkPixels, 0);
            EXPECT_GE(contrast.ratio, wcagTextContrast)
                << contrast.ink.name().toStdString() << " on "
                << contrast.background.name().toStdString();
        }
        for (QGroupBox* frame : Frames()) {
            if (!frame->isVisible()) {
                continue;
            }
            SCOPED_TRACE(frame->title().toStdString());
            const TextContrast contrast = DrawnCaption(window(), *frame).contrast;
            EXPECT_GE(contrast.ratio, wcagTextContrast)
                << contrast.ink.name().toStdString() << " on "
                << contrast.background.name().toStdString();
        }
    }
};

class MainWindowPaletteTest : public MainWindowLookTest,
                              public testing::WithParamInterface<Look> {};

TEST_P(MainWindowPaletteTest, EveryTextStandsOutFromWhatLiesBehindIt) {
    const DesktopLook look(GetParam());
    Make();
    {
        SCOPED_TRACE("running");
        PlayOneMove();
        ExpectEveryTextReadable();
    }
    {
        SCOPED_TRACE("paused");
        c().mnuGPause->trigger();
        ASSERT_TRUE(c().lblPaused->isVisible());
        ExpectEveryTextReadable();
    }
}

TEST_P(MainWindowPaletteTest, PauseCoverKeepsItsGreyWhereTheTextStandsOutOnIt) {
    const DesktopLook look(GetParam());
    Make();
    const QColor cover = c().frmPaused->palette().color(QPalette::Window);
    if (GetParam() == Look::Light) {
        EXPECT_EQ(cover, QColor(0xC0, 0xC0, 0xC0));
    } else {
        // The nearest grey the white text stands out on.
        EXPECT_EQ(cover.red(), cover.green());
        EXPECT_EQ(cover.green(), cover.blue());
        EXPECT_GE(PaletteLook::Contrast(cover, Qt::white), wcagTextContrast);
        EXPECT_LT(PaletteLook::Contrast(cover.lighter(103), Qt::white), wcagTextContrast + 0.2);
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, MainWindowPaletteTest, testing::Values(Look::Light, Look::Dark),
                         [](const testing::TestParamInfo<Look>& info) {
                             return info.param == Look::Light ? "Light" : "Dark";
                         });

// The pixels of a drawn picture where it meets what lies around it: those that
// differ from background and have a neighbour, or the picture's edge, that
// does not.
std::vector<QColor> Outline(const QImage& image, const QRect& picture, const QColor& background) {
    const auto isBackground = [&](int x, int y) {
        return !picture.contains(x, y) || QColor::fromRgb(image.pixel(x, y)) == background;
    };
    std::vector<QColor> outline;
    for (int y = picture.top(); y <= picture.bottom(); ++y) {
        for (int x = picture.left(); x <= picture.right(); ++x) {
            if (!isBackground(x, y) && (isBackground(x - 1, y) || isBackground(x + 1, y) ||
                                        isBackground(x, y - 1) || isBackground(x, y + 1))) {
                outline.push_back(QColor::fromRgb(image.pixel(x, y)));
            }
        }
    }
    return outline;
}

TEST_F(MainWindowLookTest, OnADarkPaletteEveryToolbarPictureStandsOutAllAround) {
    const DesktopLook look(Look::Dark);
    Make();
    for (QAction* button : c().tbView->actions()) {
        auto* shown = qobject_cast<QToolButton*>(c().tbView->widgetForAction(button));
        if (button->isSeparator() || shown == nullptr || !shown->isVisible()) {
            continue;
        }
        SCOPED_TRACE(button->objectName().toStdString());
        const QImage image = shown->grab().toImage();
        const QRect picture =
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, shown->iconSize(), shown->rect());
        const QColor background = DominantColour(image, image.rect());
        const std::vector<QColor> outline = Outline(image, picture, background);
        ASSERT_FALSE(outline.empty());
        const auto seen = std::count_if(outline.begin(), outline.end(), [&](const QColor& pixel) {
            return PaletteLook::Contrast(pixel, background) >= wcagMarkContrast;
        });
        // A pixel or two of a corner may be smoothed into the button's bevel.
        EXPECT_GE(static_cast<double>(seen) / static_cast<double>(outline.size()), 0.9);
    }
}

TEST_F(MainWindowLookTest, OnALightPaletteTheToolbarPicturesAreTheArtworkAsDrawn) {
    const DesktopLook look(Look::Light);
    Make();
    for (QAction* button : c().tbView->actions()) {
        if (button->isSeparator()) {
            continue;
        }
        SCOPED_TRACE(button->objectName().toStdString());
        const QSize side(Artwork::buttonSide, Artwork::buttonSide);
        EXPECT_EQ(button->icon().pixmap(side, 1.0).toImage(),
                  Artwork::Image(button->icon().name(), side)
                      .convertToFormat(button->icon().pixmap(side, 1.0).toImage().format()));
    }
}

class MainWindowFontTest : public MainWindowLookTest, public testing::WithParamInterface<double> {};

TEST_P(MainWindowFontTest, NoTextIsCutByItsNeighbours) {
    const DesktopLook look(Look::Light, GetParam());
    Make();
    PlayOneMove();
    std::map<QGroupBox*, QRect> captions;
    for (QGroupBox* frame : Frames()) {
        captions[frame] = DrawnCaption(window(), *frame).ink;
    }
    const auto captionPlace = [&](QWidget& control) -> std::optional<PlacedText> {
        auto* frame = qobject_cast<QGroupBox*>(&control);
        if (frame == nullptr || captions.count(frame) == 0) {
            return std::nullopt;
        }
        const QRect ink(frame->mapFrom(&window(), captions[frame].topLeft()),
                        captions[frame].size());
        return PlacedText{frame, ink, ink};
    };
    EXPECT_THAT(TextCuts(window(), PlacedTexts(window(), captionPlace)), testing::IsEmpty());
    // What a frame holds lies below its caption.
    for (const auto& [frame, ink] : captions) {
        for (const QWidget* held : frame->findChildren<QWidget*>()) {
            if (held->isVisible()) {
                const QRect place(held->mapTo(&window(), QPoint(0, 0)), held->size());
                EXPECT_FALSE(place.intersects(ink))
                    << held->objectName().toStdString() << " cuts \""
                    << frame->title().toStdString() << "\"";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, MainWindowFontTest, testing::Values(8.0, 11.0, 14.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return std::to_string(static_cast<int>(info.param)) + "pt";
                         });

// The colours of a picture drawn on the pixel grid it was designed on: a
// picture brought to a device's pixels without smoothing has no others.
QSet<QRgb> ColoursOf(const QImage& image) {
    QSet<QRgb> colours;
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            colours.insert(pixels.pixel(x, y));
        }
    }
    return colours;
}

TEST_F(MainWindowLookTest, PicturesAreDrawnOnTheDevicePixelsOfEveryRatio) {
    const DesktopLook look(Look::Light);
    Make();
    const QSize side(Artwork::buttonSide, Artwork::buttonSide);
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        const int devicePixels = static_cast<int>(std::lround(Artwork::buttonSide * ratio));
        for (QAction* button : c().tbView->actions()) {
            if (button->isSeparator()) {
                continue;
            }
            SCOPED_TRACE(button->objectName().toStdString());
            const QPixmap picture = button->icon().pixmap(side, ratio);
            EXPECT_EQ(picture.size(), QSize(devicePixels, devicePixels));
            EXPECT_EQ(picture.devicePixelRatio(), ratio);
            const QSet<QRgb> designed = ColoursOf(Artwork::Image(button->icon().name(), side));
            EXPECT_TRUE(designed.contains(ColoursOf(picture.toImage())))
                << ColoursOf(picture.toImage()).size() << " colours for " << designed.size();
        }
        const QPixmap pointer = BoardInput::DropPointer(ratio).pixmap();
        const int pointerPixels = static_cast<int>(std::lround(Artwork::pointerSide * ratio));
        EXPECT_EQ(pointer.size(), QSize(pointerPixels, pointerPixels));
        EXPECT_EQ(pointer.devicePixelRatio(), ratio);
    }
}

} // namespace
} // namespace korvel
