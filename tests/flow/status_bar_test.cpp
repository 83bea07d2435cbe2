#include "status_bar.h"

#include <QLabel>
#include <QLocale>
#include <gtest/gtest.h>

namespace korvel {
namespace {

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
    int left = -1;
    for (int i = 0; i < 4; ++i) {
        const QLabel* panel = bar.Panel(QString::fromLatin1(keys[i]));
        EXPECT_EQ(panel->alignment() & Qt::AlignHorizontal_Mask, alignments[i]) << keys[i];
        EXPECT_GT(panel->x(), left) << "left to right";
        left = panel->x();
        EXPECT_NEAR(panel->width(), bar.Panel(QStringLiteral("sf"))->width(), 1) << keys[i];
        EXPECT_GE(panel->minimumWidth(), 33) << "at least 500 twips";
    }
}

TEST(StatusBar, RecordMarkComesAndGoesBesideTheBestScore) {
    StatusBar bar;
    bar.ShowBestPanel(50);
    QPixmap mark(16, 16);
    mark.fill(Qt::red);
    bar.SetRecordMark(mark);
    EXPECT_FALSE(bar.recordMark()->isHidden());
    EXPECT_EQ(bar.recordMark()->parentWidget(), bar.Panel(QStringLiteral("hs")));
    bar.ShowBestPanel(60);
    EXPECT_FALSE(bar.recordMark()->isHidden()) << "the text leaves the mark alone";
    bar.SetRecordMark(QPixmap());
    EXPECT_TRUE(bar.recordMark()->isHidden());
}

} // namespace
} // namespace korvel
