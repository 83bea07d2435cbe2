// SPDX-License-Identifier: GPL-3.0-or-later
#include "status_bar.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// Checks the status bar's four panels through the labels it hands out by key: their texts, order,
// sunken boxes, shared font size and the mark beside the best score. The tests call a Show method
// and read the label back, or show the bar and measure its layout or pixels. Figures follow the
// default locale, which the whole process shares, so tests that compare a decimal point set it
// first. The key given to Text must be a known one, since an unknown key yields a null label.
QString Text(const StatusBar& bar, const char* key) {
    return bar.Panel(QString::fromLatin1(key))->text();
}

TEST(StatusBar, PanelsShowTheirFigures) {
    QLocale::setDefault(QLocale::c());
    StatusBar bar;
    EXPECT_EQ(Text(bar, "sf"), "Score factor");
    bar.ShowFactorPanel(1.5f);
    EXPECT_EQ(Text(bar, "sf"), "Score factor : 1.50");
    bar.ShowFactorPanel(2.0f);
    EXPECT_EQ(Text(bar, "sf"), "Score factor : 2.00");
    bar.ShowFactorPanel(8.2345f);
    EXPECT_EQ(Text(bar, "sf"), "Score factor : 8.23");
    bar.ShowFactorPanel(1234.5f);
    // Two decimals and no thousands separator, here and in the best score below.
    EXPECT_EQ(Text(bar, "sf"), "Score factor : 1234.50");
    bar.ShowFreePanel(16);
    EXPECT_EQ(Text(bar, "fc"), "Free space in Dump : 16");
    bar.ShowLivePanel(25);
    EXPECT_EQ(Text(bar, "fkorvel"), "Live blocks in Korvel : 25");
    bar.ShowBestPanel(0);
    EXPECT_EQ(Text(bar, "hs"), "High score : 0");
    bar.ShowBestPanel(1234567);
    EXPECT_EQ(Text(bar, "hs"), "High score : 1234567");
    EXPECT_EQ(bar.Panel(QStringLiteral("nothing")), nullptr);
}

TEST(StatusBar, FactorTakesTheLocalesDecimalPoint) {
    QLocale::setDefault(QLocale(QLocale::German));
    StatusBar bar;
    bar.ShowFactorPanel(1234.5f);
    // The German thousands point must not appear either: 1234,50 and not 1.234,50.
    EXPECT_EQ(Text(bar, "sf"), "Score factor : 1234,50");
    QLocale::setDefault(QLocale::c());
}

TEST(StatusBar, FourEqualPanelsWithTheirAlignments) {
    StatusBar bar;
    bar.resize(800, 22);
    bar.show();
    const char* keys[] = {"sf", "fc", "fkorvel", "hs"};
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter,
                                        Qt::AlignRight};
    // Starts below zero so that a first panel at x = 0 still passes.
    int left = -1;
    for (int i = 0; i < 4; ++i) {
        const QLabel* panel = bar.Panel(QString::fromLatin1(keys[i]));
        // The mask leaves out the vertical flags, which this test does not fix.
        EXPECT_EQ(panel->alignment() & Qt::AlignHorizontal_Mask, alignments[i]) << keys[i];
        EXPECT_GT(panel->x(), left) << "left to right";
        left = panel->x();
        // One pixel of play, as a width that does not divide by four leaves some panels a pixel
        // wider.
        EXPECT_NEAR(panel->width(), bar.Panel(QStringLiteral("sf"))->width(), 1) << keys[i];
        // At 15 twips to the pixel, 500 twips are 33.3 pixels, cut to 33.
        EXPECT_GE(panel->minimumWidth(), 33) << "at least 500 twips";
    }
}

// The point counts the image's own pixels, which match widget coordinates at a pixel ratio of 1.
int Gray(const QImage& picture, QPoint at) {
    return qGray(picture.pixel(at));
}

// Side by side, the texts read as one line unless each panel stands apart in
// a sunken box: dark along its top and left edges, light along the others.
// The box lies just around the panel, so the text keeps its whole width.
TEST(StatusBar, PanelsStandInSunkenBoxes) {
    StatusBar bar;
    bar.ShowFreePanel(16);
    bar.ShowLivePanel(25);
    bar.resize(600, 22);
    bar.show();
    const QImage picture = bar.grab().toImage();
    const int ground = qGray(bar.palette().color(QPalette::Window).rgb());
    for (const char* key : {"sf", "fc", "fkorvel", "hs"}) {
        const QLabel* panel = bar.Panel(QString::fromLatin1(key));
        // One pixel outside the panel on each side: a panel covering x = 10 to 109 gives a box
        // from 9 to 110.
        const QRect box = panel->geometry().adjusted(-1, -1, 1, 1);
        // Samples are taken at the middle of each side, away from the corners where dark and light
        // edges meet.
        const QPoint middle = box.center();
        EXPECT_LT(Gray(picture, {box.left(), middle.y()}), ground) << key << " left";
        EXPECT_LT(Gray(picture, {middle.x(), box.top()}), ground) << key << " top";
        EXPECT_GT(Gray(picture, {box.right(), middle.y()}), ground) << key << " right";
        EXPECT_GT(Gray(picture, {middle.x(), box.bottom()}), ground) << key << " bottom";
        // A frame drawn by the label itself would shrink its contents rectangle.
        EXPECT_EQ(panel->contentsRect(), panel->rect()) << key;
    }
}

// Every panel in one font, the largest in half points from the bar's own down
// to 6.5 at which every text fits its panel.
void ExpectFitted(const StatusBar& bar) {
    const char* keys[] = {"sf", "fc", "fkorvel", "hs"};
    const QFont used = bar.Panel(QStringLiteral("sf"))->font();
    const auto fits = [&](qreal size) {
        QFont font = used;
        font.setPointSizeF(size);
        const QFontMetrics metrics(font);
        for (const char* key : keys) {
            const QLabel* panel = bar.Panel(QString::fromLatin1(key));
            // A text exactly as wide as its panel still fits.
            if (metrics.horizontalAdvance(panel->text()) > panel->contentsRect().width()) {
                return false;
            }
        }
        return true;
    };
    const qreal size = used.pointSizeF();
    for (const char* key : keys) {
        EXPECT_EQ(bar.Panel(QString::fromLatin1(key))->font().pointSizeF(), size) << key;
    }
    EXPECT_LE(size, bar.font().pointSizeF());
    // At 6.5 the texts may overflow, since the size goes no lower.
    EXPECT_TRUE(fits(size) || size == 6.5) << size;
    if (size < bar.font().pointSizeF()) {
        // Half a point more must be too wide for some panel: with a bar at 9 and panels at 7.5,
        // size 8 has to fail. At the bar's own size there is nothing larger to try.
        EXPECT_FALSE(fits(size + 0.5)) << size;
    }
}

TEST(StatusBar, TextsSetBeforeTheBarShowsFitItsPanelsFromTheStart) {
    QLocale::setDefault(QLocale::c());
    StatusBar bar;
    bar.ShowFactorPanel(1234.5f);
    bar.ShowFreePanel(64);
    bar.ShowLivePanel(64);
    bar.ShowBestPanel(1234567);
    bar.resize(4 * 90, 22);
    bar.show();
    ExpectFitted(bar);
    EXPECT_LT(bar.Panel(QStringLiteral("fkorvel"))->font().pointSizeF(), bar.font().pointSizeF())
        << "narrow panels";

    // Widening must bring the font back up, so the fit has to start from the bar's size and not
    // from the last reduced one.
    bar.resize(2000, 22);
    ExpectFitted(bar);
    EXPECT_EQ(bar.Panel(QStringLiteral("fkorvel"))->font().pointSizeF(), bar.font().pointSizeF())
        << "wide panels";
    bar.resize(4 * 90, 22);
    // Here the text changes while the bar is already showing, so the fit must hold after a new
    // text as well as after a resize.
    bar.ShowLivePanel(7);
    ExpectFitted(bar);
}

TEST(StatusBar, RecordMarkComesAndGoesBesideTheBestScore) {
    StatusBar bar;
    bar.ShowBestPanel(50);
    QPixmap mark(16, 16);
    mark.fill(Qt::red);
    bar.SetRecordMark(mark);
    // The bar is never shown in this test, so isVisible would be false throughout; isHidden
    // reports the mark's own state.
    EXPECT_FALSE(bar.recordMark()->isHidden());
    EXPECT_EQ(bar.recordMark()->parentWidget(), bar.Panel(QStringLiteral("hs")));
    bar.ShowBestPanel(60);
    EXPECT_FALSE(bar.recordMark()->isHidden()) << "the text leaves the mark alone";
    // A null pixmap takes the mark away.
    bar.SetRecordMark(QPixmap());
    EXPECT_TRUE(bar.recordMark()->isHidden());
}

} // namespace
} // namespace korvel
