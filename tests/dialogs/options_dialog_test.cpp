// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_painter.h"
#include "caption_check_box.h"
#include "drawing_surface.h"
#include "fake_help.h"
#include "options_dialog.h"
#include "raised_grid_rule.h"
#include "surface_scan.h"
#include "text_fit.h"
#include "whats_this_help.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace korvel {
namespace {

// Uses non-fatal checks, one to a field, so a single run reports each field that differs. The two
// chances are compared as floats because they come back through a slider in whole percent and
// through a division, where the last bits may change.
void ExpectSameSettings(const Settings& actual, const Settings& expected) {
    EXPECT_EQ(actual.boardSize, expected.boardSize);
    EXPECT_EQ(actual.lives, expected.lives);
    EXPECT_EQ(actual.renewedLife, expected.renewedLife);
    EXPECT_FLOAT_EQ(actual.whiteChance, expected.whiteChance);
    EXPECT_FLOAT_EQ(actual.redChance, expected.redChance);
    EXPECT_EQ(actual.maxZaps, expected.maxZaps);
    EXPECT_EQ(actual.level, expected.level);
    EXPECT_EQ(actual.soundOn, expected.soundOn);
    EXPECT_EQ(actual.singleTurns, expected.singleTurns);
    EXPECT_EQ(actual.timedGame, expected.timedGame);
    EXPECT_EQ(actual.swapBoards, expected.swapBoards);
    EXPECT_EQ(actual.shapesOnBlocks, expected.shapesOnBlocks);
    EXPECT_EQ(actual.pauseWhenInactive, expected.pauseWhenInactive);
}

// Builds settings whose level, sound and turn fields are the same fixed values in each case.
// ExpectSameSettings compares those fields too, so the dialog has to carry them through from the
// settings it was given. Fields without a parameter here keep their defaults.
Settings Make(std::int16_t boardSize, std::int16_t lives, std::int16_t renewedLife,
              float whiteChance, std::int16_t maxZaps, bool timedGame, bool swapBoards) {
    Settings s;
    s.boardSize = boardSize;
    s.lives = lives;
    s.renewedLife = renewedLife;
    s.whiteChance = whiteChance;
    // Red gets half of what white leaves, the same split the dialog shows in its labels: white 0.3
    // gives red (1 - 0.3) / 2 = 0.35.
    s.redChance = (1 - whiteChance) / 2;
    s.maxZaps = maxZaps;
    s.timedGame = timedGame;
    s.swapBoards = swapBoards;
    s.level = 4;
    s.soundOn = false;
    s.singleTurns = true;
    return s;
}

// Reads the colour from the label's palette, not from drawn pixels, so it holds whatever the
// label's text covers and needs no repaint first.
QColor Swatch(const QLabel* label) {
    return label->palette().color(QPalette::Window);
}

// Holds one dialog at a time and drives it through its real widgets. A test opens it on some
// settings, works the controls, and then reads the outcome with Apply() or from applied().
class OptionsDialogTest : public testing::Test {
protected:
    // May be called again within a test. The new dialog is built first, then the assignment
    // destroys the old one, so any control pointer taken from c() before the call is dangling
    // afterwards. ReadValues() runs before show(), so the window appears with the settings already
    // in its controls.
    void Open(const Settings& settings) {
        dialog = std::make_unique<OptionsDialog>(settings, help, nullptr);
        dialog->ReadValues();
        dialog->show();
    }

    const OptionsDialog::Controls& c() const { return dialog->controls(); }

    // Clicks the toolbar's own widget for the action instead of triggering the action, so the
    // click goes the way a player's does. A failed ASSERT here leaves this helper but not the
    // calling test, which goes on with its next line.
    void Press(const char* key) {
        QAction* button = dialog->Button(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << key;
        QTest::mouseClick(c().tbView->widgetForAction(button), Qt::LeftButton);
    }

    // What "yes" hands out.
    Settings Apply() {
        // The dialog is hidden but still alive after this, since the fixture owns it; that is why
        // result() and applied() can be read. Should nothing have been applied, value_or hands
        // back default settings, so the caller's comparison fails instead of the test
        // dereferencing an empty optional.
        Press("yes");
        EXPECT_TRUE(dialog->isHidden());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        return dialog->applied().value_or(Settings{});
    }

    // Declared before the dialog on purpose: members are destroyed in reverse order, so the help
    // object handed to the dialog outlives it.
    FakeHelp help;
    std::unique_ptr<OptionsDialog> dialog;
};

TEST_F(OptionsDialogTest, ReadValuesShowsTheSettingsAndYesHandsThemBackUnchanged) {
    // The renewed life of -2 with 3 lives and of -7 with 8 lives both sit at the very end of their
    // slider, whose maximum is one less than the lives.
    const std::vector<Settings> cases{
        Settings{},
        Make(3, 3, -2, 0.0f, 0, true, true),
        Make(8, 8, -7, 0.3f, 5, true, false),
        // The strategy game: white and zaps are greyed out, yet written back.
        Make(6, 5, -1, 0.25f, 4, false, true),
        [] {
            // Make() has no parameter for the shapes or the pause, so these two cases set the
            // field on the result inside a lambda that is called on the spot.
            Settings shaped = Make(4, 6, 0, 0.1f, 2, true, false);
            shaped.shapesOnBlocks = true;
            return shaped;
        }(),
        [] {
            Settings pausing = Make(5, 4, -1, 0.2f, 1, true, true);
            pausing.pauseWhenInactive = true;
            return pausing;
        }(),
    };
    for (const Settings& s : cases) {
        SCOPED_TRACE(testing::Message() << "size " << s.boardSize << ", lives " << s.lives);
        Open(s);
        EXPECT_EQ(c().sldrSize->value(), s.boardSize);
        EXPECT_EQ(c().sldrLives->value(), s.lives);
        // Rounded rather than cut off: a float such as 0.3f is not exactly three tenths, and a
        // product just below a whole percent would otherwise lose a point.
        EXPECT_EQ(c().sldrWhite->value(), std::lround(100 * s.whiteChance));
        EXPECT_EQ(c().sldrZap->value(), s.maxZaps);
        EXPECT_EQ(c().lblZap->text(), QString::number(s.maxZaps));
        EXPECT_EQ(c().optNL[1]->isChecked(), s.renewedLife != 0);
        EXPECT_EQ(c().sldrNL->isHidden(), s.renewedLife == 0);
        EXPECT_EQ(c().sldrNL->maximum(), s.lives - 1);
        // The slider counts degrees younger as a positive number, so -7 in the settings is 7 on
        // the slider. It starts at 1 and has no place for 0, which is told by the option buttons
        // instead; its value is therefore not checked in that case.
        if (s.renewedLife != 0) {
            EXPECT_EQ(c().sldrNL->value(), -s.renewedLife);
            EXPECT_EQ(c().lblNL->text(), QString::number(-s.renewedLife));
        }
        EXPECT_EQ(c().chkSwapKorvelDump->isChecked(), s.swapBoards);
        EXPECT_EQ(c().chkShapes->isChecked(), s.shapesOnBlocks);
        EXPECT_EQ(c().chkPauseInactive->isChecked(), s.pauseWhenInactive);
        // The casts give the list a single element type; pointers to sliders and labels mixed
        // together would not let the compiler deduce one.
        for (QWidget* greyed :
             {static_cast<QWidget*>(c().sldrWhite), static_cast<QWidget*>(c().sldrZap),
              static_cast<QWidget*>(c().Label4), static_cast<QWidget*>(c().Label9)}) {
            EXPECT_EQ(greyed->isEnabled(), s.timedGame) << greyed->objectName().toStdString();
        }
        EXPECT_EQ(dialog->Button(QStringLiteral("maxease"))->isEnabled(), s.timedGame);
        EXPECT_EQ(dialog->Button(QStringLiteral("maxscore"))->isEnabled(), s.timedGame);
        for (QWidget* open :
             {static_cast<QWidget*>(c().sldrSize), static_cast<QWidget*>(c().sldrLives),
              static_cast<QWidget*>(c().sldrNL), static_cast<QWidget*>(c().Label1),
              static_cast<QWidget*>(c().chkSwapKorvelDump)}) {
            EXPECT_TRUE(open->isEnabled()) << open->objectName().toStdString();
        }
        ExpectSameSettings(Apply(), s);
    }
}

TEST_F(OptionsDialogTest, SettingsOutsideTheSlidersAreHeldToThem) {
    // Each value lies beyond an end of its slider: size 12 is held to 8, 1 life is raised to 3,
    // white 0.9 falls to 0.3 and 9 zaps to 5.
    Settings wild = Make(12, 1, -9, 0.9f, 9, true, false);
    Open(wild);
    EXPECT_EQ(c().sldrSize->value(), 8);
    EXPECT_EQ(c().sldrLives->value(), 3);
    EXPECT_EQ(c().sldrWhite->value(), 30);
    EXPECT_EQ(c().sldrZap->value(), 5);
    EXPECT_EQ(c().lblWhite->text(), QStringLiteral("30%"));
    const Settings applied = Apply();
    EXPECT_EQ(applied.boardSize, 8);
    EXPECT_EQ(applied.lives, 3);
    // The limit follows from the lives after they were held, not from those passed in: 3 lives
    // leave at most two degrees younger, so -9 may not come back as anything below -2.
    EXPECT_GE(applied.renewedLife, -2);
    EXPECT_FLOAT_EQ(applied.whiteChance, 0.3f);
    EXPECT_EQ(applied.maxZaps, 5);
}

// The sliders offer what the clamp lets through, in the units each shows:
// white in percent, the renewed life in degrees younger, from one degree up.
TEST_F(OptionsDialogTest, TheSlidersSpanTheRangesOfTheSettingsTable) {
    // The pointer to member chooses which end of the table's row is read, so one lambda serves
    // minimum and maximum alike. The table holds doubles and the sliders integers, hence the
    // rounding.
    const auto end = [](SettingIndex setting, double SettingEntry::*which) {
        return static_cast<int>(std::lround(settingsTable[setting].*which));
    };
    // The renewed life's slider ends at one less than the lives, so it reaches its full range only
    // with the most lives. A renewed life other than 0 is needed as well, to have the younger
    // option chosen and the slider in use.
    Settings most;
    most.lives = static_cast<std::int16_t>(end(LivesSetting, &SettingEntry::maximum));
    most.renewedLife = -1;
    Open(most);
    const struct {
        const QSlider* slider;
        int minimum;
        int maximum;
    } sliders[] = {
        {c().sldrSize, end(BoardSizeSetting, &SettingEntry::minimum),
         end(BoardSizeSetting, &SettingEntry::maximum)},
        {c().sldrLives, end(LivesSetting, &SettingEntry::minimum),
         end(LivesSetting, &SettingEntry::maximum)},
        {c().sldrZap, end(MaxZapsSetting, &SettingEntry::minimum),
         end(MaxZapsSetting, &SettingEntry::maximum)},
        {c().sldrWhite,
         static_cast<int>(std::lround(100 * settingsTable[WhiteChanceSetting].minimum)),
         static_cast<int>(std::lround(100 * settingsTable[WhiteChanceSetting].maximum))},
        {c().sldrNL, 1, -end(RenewedLifeSetting, &SettingEntry::minimum)},
    };
    // For the renewed life the table's minimum becomes the slider's maximum with its sign turned,
    // because the setting is negative while the slider counts upwards. The white row is scaled by
    // 100 before rounding; rounding first would turn a chance of 0.3 into 0.
    for (const auto& expected : sliders) {
        SCOPED_TRACE(expected.slider->objectName().toStdString());
        EXPECT_EQ(expected.slider->minimum(), expected.minimum);
        EXPECT_EQ(expected.slider->maximum(), expected.maximum);
    }
    EXPECT_EQ(c().Label5->text(), QStringLiteral("%1%").arg(c().sldrWhite->minimum()));
    EXPECT_EQ(c().Label6->text(), QStringLiteral("%1%").arg(c().sldrWhite->maximum()));
}

TEST_F(OptionsDialogTest, PresetsFollowedByYesChangeAllButTheSizeAndTheSide) {
    struct Case {
        const char* key;
        std::int16_t lives;
        float white;
        std::int16_t renewedLife;
        std::int16_t zaps;
    };
    for (const Case& preset : {Case{"maxease", 8, 0.3f, 0, 5}, Case{"maxscore", 3, 0.0f, -1, 0}}) {
        SCOPED_TRACE(preset.key);
        // The game is timed because the presets are greyed out otherwise and the click would do
        // nothing. Apart from the timing, the values differ from both presets, so a field the
        // preset failed to set would show.
        const Settings before = Make(6, 6, -3, 0.1f, 2, true, true);
        Open(before);
        Press(preset.key);
        // A preset only moves the controls; nothing is handed out until "yes" is pressed.
        EXPECT_FALSE(dialog->applied().has_value());
        // Starts from the settings before the preset and replaces just the fields it should touch,
        // so a preset that also changed the size or the side would fail the comparison. Red
        // follows from white: 0.3 gives 0.35, and 0 gives 0.5.
        Settings expected = before;
        expected.lives = preset.lives;
        expected.whiteChance = preset.white;
        expected.redChance = (1 - preset.white) / 2;
        expected.renewedLife = preset.renewedLife;
        expected.maxZaps = preset.zaps;
        ExpectSameSettings(Apply(), expected);
    }
}

TEST_F(OptionsDialogTest, TheWindowStartsOverHoweverTheDialogCloses) {
    const Settings before = Make(4, 5, -2, 0.15f, 1, true, false);
    struct Case {
        const char* way;
        std::function<void(OptionsDialog&)> close;
        bool applies;
    };
    // Returns a closure over the key, to be run later on whichever dialog the command creates. The
    // fixture's Press() cannot be used here, as it clicks in the fixture's own dialog, which this
    // test does not open.
    const auto press = [](const char* key) {
        return [key](OptionsDialog& d) {
            QTest::mouseClick(
                d.controls().tbView->widgetForAction(d.Button(QString::fromLatin1(key))),
                Qt::LeftButton);
        };
    };
    const std::vector<Case> cases{
        {"close button", press("close"), false},
        {"close box", [](OptionsDialog& d) { d.close(); }, false},
        {"escape", [](OptionsDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
        {"yes", press("yes"), true},
    };
    for (const Case& way : cases) {
        SCOPED_TRACE(way.way);
        int startedOver = 0;
        std::optional<Settings> handedOut;
        // The command takes two callbacks. The last one receives the dialog and stands in for the
        // player, showing and closing it; the one before it receives the outcome, empty when
        // nothing was applied. It has to run exactly once whichever way the dialog closes, which
        // the counter checks.
        OptionsDialog::RunOptionsCommand(
            before, help, nullptr,
            [&](const std::optional<Settings>& applied) {
                ++startedOver;
                handedOut = applied;
            },
            [&](OptionsDialog& d) {
                d.show();
                // Moved first: closing must drop the change unless applied.
                d.controls().sldrSize->setValue(7);
                way.close(d);
                EXPECT_TRUE(d.isHidden());
            });
        EXPECT_EQ(startedOver, 1);
        // Fatal, because the next check dereferences the optional.
        ASSERT_EQ(handedOut.has_value(), way.applies);
        if (way.applies) {
            EXPECT_EQ(handedOut->boardSize, 7);
        }
    }
}

TEST_F(OptionsDialogTest, MovingTheLivesSetsTheRenewedLifeBackAndLimitsItsSlider) {
    Open(Make(5, 8, -5, 0.2f, 3, true, false));
    ASSERT_TRUE(c().optNL[1]->isChecked());
    c().sldrLives->setFocus();
    // Five single steps take the slider from 8 lives to 3, by keys, so that the slider reports the
    // moves as it does for a player.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(c().sldrLives, Qt::Key_Left);
    }
    EXPECT_EQ(c().sldrLives->value(), 3);
    EXPECT_TRUE(c().optNL[0]->isChecked());
    EXPECT_TRUE(c().sldrNL->isHidden());
    EXPECT_TRUE(c().lblNL->isHidden());
    // One less than the 3 lives now set. The renewed life of -5 that the dialog opened with would
    // no longer fit, and the choice has gone back to the first option, whose swatch is the full
    // red of a new block.
    EXPECT_EQ(c().sldrNL->maximum(), 2);
    EXPECT_EQ(Swatch(c().lblNL1), QColor(255, 0, 0));

    // With 3 lives a block can be made one or two degrees younger, no more.
    QTest::mouseClick(c().optNL[1], Qt::LeftButton);
    EXPECT_FALSE(c().sldrNL->isHidden());
    EXPECT_FALSE(c().lblNL->isHidden());
    c().sldrNL->setFocus();
    QTest::keyClick(c().sldrNL, Qt::Key_Home);
    EXPECT_EQ(c().lblNL->text(), QStringLiteral("1"));
    // A degree is worth 16 steps of red. The swatch beside it stays at 143, so one degree younger
    // is 143 + 16 = 159 and two are 143 + 32 = 175.
    EXPECT_EQ(Swatch(c().lblNL1), QColor(159, 0, 0));
    QTest::keyClick(c().sldrNL, Qt::Key_End);
    EXPECT_EQ(c().sldrNL->value(), 2);
    EXPECT_EQ(c().lblNL->text(), QStringLiteral("2"));
    EXPECT_EQ(Swatch(c().lblNL1), QColor(175, 0, 0));
    EXPECT_EQ(Swatch(c().lblNL0), QColor(143, 0, 0));
    EXPECT_EQ(Apply().renewedLife, -2);
}

TEST_F(OptionsDialogTest, WhiteLabelsFollowTheThumb) {
    struct Case {
        int white;
        const char* whiteText;
        const char* shareText;
    };
    Open(Settings{});
    // With the thumb held down the position moves as in a drag, so the texts are checked while it
    // is still going on, not after the release.
    c().sldrWhite->setSliderDown(true);
    // Red and blue each get half of the rest: at 25 that is (100 - 25) / 2 = 37.5, and at 7 it is
    // 46.5. The steps end on 7, which is what "yes" must then hand out as 0.07.
    for (const Case& step : {Case{0, "0%", "50.0%"}, Case{25, "25%", "37.5%"},
                             Case{30, "30%", "35.0%"}, Case{7, "7%", "46.5%"}}) {
        c().sldrWhite->setSliderPosition(step.white);
        EXPECT_EQ(c().lblWhite->text(), QString::fromLatin1(step.whiteText));
        EXPECT_EQ(c().lblRed->text(), QString::fromLatin1(step.shareText));
        EXPECT_EQ(c().lblBlue->text(), QString::fromLatin1(step.shareText));
    }
    c().sldrWhite->setSliderDown(false);
    EXPECT_FLOAT_EQ(Apply().whiteChance, 0.07f);
}

TEST_F(OptionsDialogTest, SharesTakeTheLocalesDecimalPoint) {
    // Set before the dialog is opened, because the texts are formed with the locale in force at
    // that moment. The default white of 20% leaves 80, so each share reads 40,0%.
    QLocale::setDefault(QLocale(QLocale::German));
    Open(Settings{});
    EXPECT_EQ(c().lblRed->text(), QStringLiteral("40,0%"));
    EXPECT_EQ(c().lblWhite->text(), QStringLiteral("20%"));
    // The default locale belongs to the whole process. Left at German, it would break later tests
    // that expect a decimal point, such as "50.0%". The checks above are non-fatal, so a failure
    // among them still gets here.
    QLocale::setDefault(QLocale::c());
}

// Light left edge then dark right edge, for every cell crossed by a line
// through the middle of each row.
int RaisedCells(DrawingSurface& picture, int n) {
    int cells = 0;
    for (int row = 1; row <= n; ++row) {
        // Rows are one unit high in the picture's scale, so row 1 is scanned at 0.5, row 2 at 1.5
        // and so on, well away from the horizontal edges.
        const std::vector<QColor> runs = RunsAlong(picture, static_cast<float>(row) - 0.5f);
        for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
            // A cell counts only as three neighbouring runs of light, white and dark. A missing
            // edge, or one in the wrong colour, drops the cell, so a whole grid of size 5 gives 5
            // in each of 5 rows, 25 in all. The test on i + 2 comes before the third run is read,
            // as the loop itself guards just i + 1.
            const bool light = runs[i] == BoardPainter::gridLight;
            if (light && runs[i + 1] == Qt::white && i + 2 < runs.size() &&
                runs[i + 2] == BoardPainter::gridDark) {
                ++cells;
            }
        }
    }
    return cells;
}

TEST_F(OptionsDialogTest, TheSizePreviewShowsRaisedCellsOnceTheThumbIsLetGo) {
    Open(Make(5, 8, 0, 0.2f, 3, true, false));
    DrawingSurface& picture = *c().picShowSize;
    EXPECT_EQ(RaisedCells(picture, 5), 25);
    // Dragged, the preview stays as it was; let go, it shows the new size.
    c().sldrSize->setSliderDown(true);
    // Moves the thumb without letting go, so a preview that followed the drag would already show 8
    // cells to a row and fail the next count.
    c().sldrSize->setSliderPosition(8);
    EXPECT_EQ(RaisedCells(picture, 5), 25);
    c().sldrSize->setSliderDown(false);
    EXPECT_EQ(picture.scaleWidth(), 8);
    EXPECT_EQ(RaisedCells(picture, 8), 64);
    // Set without a drag, the value takes effect at once and needs no release.
    c().sldrSize->setValue(3);
    EXPECT_EQ(RaisedCells(picture, 3), 9);
}

// Only at size 3 are the preview's cells a whole number of pixels, and at some
// sizes a joint falls halfway between two: each cell keeps both its edges
// where they belong, apart from its neighbours'.
TEST_F(OptionsDialogTest, TheSizePreviewKeepsTheRaisedGridAtEverySize) {
    Open(Settings{});
    for (int n = 3; n <= 8; ++n) {
        SCOPED_TRACE(n);
        // A Qt slider reports no change when it is set to the value it already has, so at the
        // default size it is the drawing made on opening that is examined.
        c().sldrSize->setValue(n);
        EXPECT_THAT(RaisedGridFaults(*c().picShowSize, n), testing::IsEmpty());
    }
}

TEST_F(OptionsDialogTest, TheLivesPreviewShowsEachAgeAndThenTheDeadBlock) {
    for (const std::int16_t lives : {std::int16_t{3}, std::int16_t{8}}) {
        SCOPED_TRACE(lives);
        Open(Make(5, lives, 0, 0.2f, 3, true, false));
        DrawingSurface& picture = *c().picLives;
        // Nine places hold the most lives, 8, and the dead block after them. With 3 lives the ages
        // take places 0 to 2, the dead block place 3, and the rest stay white.
        EXPECT_EQ(picture.scaleWidth(), 9);
        for (int i = 0; i < 9; ++i) {
            // Samples near the cell's upper left corner, where the block's own shade shows, clear
            // of what is drawn in its middle. Each age is 16 steps darker: age 2 is 255 - 32 =
            // 223.
            const QColor top = ColourAt(picture, {static_cast<float>(i) + 0.15f, 0.15f});
            if (i < lives) {
                EXPECT_EQ(top, QColor(255 - 16 * i, 0, 0)) << "cell " << i;
            } else if (i == lives) {
                // The black ground beside the skull.
                EXPECT_EQ(top, QColor(Qt::black)) << "cell " << i;
            } else {
                EXPECT_EQ(top, QColor(Qt::white)) << "cell " << i;
            }
        }
        // The middle of the last living block is yellow, while the middle of the one before it is
        // still plain red. With 3 lives these are the points 2.5 and 1.5, the second being 255 -
        // 16 = 239.
        EXPECT_EQ(ColourAt(picture, {static_cast<float>(lives) - 0.5f, 0.5f}), QColor(255, 255, 0));
        EXPECT_EQ(ColourAt(picture, {static_cast<float>(lives) - 1.5f, 0.5f}),
                  QColor(255 - 16 * (lives - 2), 0, 0));
    }
}

// The symbol's tone is the block's shade: light grey on the block of age 2.
TEST_F(OptionsDialogTest, TickingShapesPutsTheRedSymbolOnTheLivesPreviewAndYesHandsItOut) {
    Open(Settings{});
    // Counts sample points inside the cell of age 2 that have exactly the symbol's grey. The
    // points are a hundredth of a cell apart and several may fall on one pixel, so the count tells
    // only whether the symbol is there, not how large it is.
    const auto tonePixels = [this] {
        int count = 0;
        for (float x = 2.1f; x < 2.9f; x += 0.01f) {
            for (float y = 0.1f; y < 0.9f; y += 0.01f) {
                count += ColourAt(*c().picLives, {x, y}) == QColor(223, 223, 223) ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(tonePixels(), 0);
    QTest::mouseClick(c().chkShapes, Qt::LeftButton);
    EXPECT_GT(tonePixels(), 0);
    // The corner keeps the block's red, 255 - 2 * 16 = 223: the symbol is laid on the block and
    // does not replace it.
    EXPECT_EQ(ColourAt(*c().picLives, {2.15f, 0.15f}), QColor(223, 0, 0));
    EXPECT_TRUE(Apply().shapesOnBlocks);
}

// A click anywhere on the caption ticks it; only "yes" hands the choice out.
TEST_F(OptionsDialogTest, ThePauseOnLeavingIsTickedByAClickAndAppliedOnlyByYes) {
    for (const bool apply : {true, false}) {
        SCOPED_TRACE(apply);
        Open(Settings{});
        // A point near the upper left corner lies on the caption, since this kind of check box has
        // its box to the right of the text.
        QTest::mouseClick(c().chkPauseInactive, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_TRUE(c().chkPauseInactive->isChecked());
        if (apply) {
            EXPECT_TRUE(Apply().pauseWhenInactive);
        } else {
            Press("close");
            EXPECT_FALSE(dialog->applied().has_value());
        }
    }
}

TEST_F(OptionsDialogTest, KeepingAnUnfinishedGameIsShownTickedAndApplied) {
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept);
        Settings settings;
        settings.keepUnfinishedGame = kept;
        Open(settings);
        EXPECT_EQ(c().chkKeepGame->isChecked(), kept);
        // The click turns the choice over from either start, so the loop covers both ticking and
        // unticking, and the value applied is the opposite of the one opened with.
        QTest::mouseClick(c().chkKeepGame, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_EQ(Apply().keepUnfinishedGame, !kept);
    }
}

TEST_F(OptionsDialogTest, PreviewsLostToANewPixelRatioComeBackAndEveryChoiceStays) {
    Open(Make(6, 5, -3, 0.2f, 3, true, false));
    for (DrawingSurface* picture : {c().picShowSize, c().picLives}) {
        // Wipes the drawing and then sends the signal by hand, so the pictures checked below can
        // only come from the dialog's answer to it.
        picture->Clear();
        emit picture->drawingLost();
    }
    EXPECT_EQ(RaisedCells(*c().picShowSize, 6), 36);
    EXPECT_EQ(ColourAt(*c().picLives, {4.15f, 0.15f}), QColor(255 - 16 * 4, 0, 0));
    // Moving the lives slider sets the renewed life back to the first option. Redrawing the lives
    // preview must not do the same, or a change of screen would undo the player's choice.
    EXPECT_TRUE(c().optNL[1]->isChecked());
    EXPECT_EQ(c().sldrNL->value(), 3);
}

TEST_F(OptionsDialogTest, RightClickOffersHelpOnTheListedControlsOnly) {
    Open(Settings{});
    auto* popup = dialog->findChild<QMenu*>(QStringLiteral("mnuPU"));
    auto* whatsThis = dialog->findChild<QAction*>(QStringLiteral("mnuWT"));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(whatsThis, nullptr);
    // The number is the help topic expected for the control; 0 means that a right click on it
    // opens no menu.
    const std::vector<std::pair<QWidget*, int>> cases{
        {c().Label1, 13},
        {c().sldrSize, 13},
        {c().picShowSize, 13},
        {c().Label9, 14},
        {c().sldrZap, 14},
        {c().lblZap, 14},
        {c().Label7, 15},
        {c().sldrLives, 15},
        {c().picLives, 15},
        {c().Label4, 16},
        {c().sldrWhite, 16},
        {c().Label8, 17},
        {c().optNL[0], 17},
        {c().optNL[1], 17},
        {c().chkSwapKorvelDump, 40},
        {c().chkShapes, 41},
        {c().chkPauseInactive, 42},
        {c().chkKeepGame, 43},
        {c().Label11, 0},
        {c().lblNL0, 0},
        {c().lblNL1, 0},
        {c().lblWhite, 0},
        {c().lblRed, 0},
        {c().lblBlue, 0},
        {c().Label5, 0},
        {c().Label6, 0},
        {c().Picture1, 0},
        {c().StatusBar1, 0},
        {c().tbView, 0},
    };
    // sldrNL and lblNL show only with "Degree younger".
    QTest::mouseClick(c().optNL[1], Qt::LeftButton);
    // A copy that adds the two controls hidden until the option is clicked; a hidden control could
    // not be right-clicked as a player would.
    std::vector<std::pair<QWidget*, int>> all = cases;
    all.emplace_back(c().sldrNL, 17);
    all.emplace_back(c().lblNL, 0);
    for (const auto& [control, number] : all) {
        SCOPED_TRACE(control->objectName().toStdString());
        help.whatsThis.clear();
        QTest::mouseClick(control, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
        // Checked straight after the click, which works because the menu opens without holding up
        // the caller until an item is chosen.
        EXPECT_EQ(popup->isVisible(), number != 0);
        if (number != 0) {
            // The menu is shared by the controls, so the one it was opened for has to be
            // remembered until the item is triggered; the topic is looked up from it.
            EXPECT_EQ(WhatsThisHelp::whatsThisControl(), control);
            whatsThis->trigger();
            EXPECT_EQ(help.whatsThis, std::vector<int>{number});
        }
        // Closed before the next round, so that a menu left open neither takes the next click nor
        // counts as visible for a control without a topic.
        popup->hide();
    }
}

// The keys reach the dialog as a player's would: to the control holding the
// focus in the active dialog.
class OptionsKeysTest : public OptionsDialogTest {
protected:
    // Without an active window the application has no focus widget, and Key() would fail its first
    // check. Handling the pending events lets the activation and its focus change arrive before
    // the first key.
    void OpenActive(const Settings& settings) {
        Open(settings);
        QApplication::setActiveWindow(dialog.get());
        QApplication::processEvents();
    }
    QWidget* ButtonWidget(const char* key) const {
        return c().tbView->widgetForAction(dialog->Button(QString::fromLatin1(key)));
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Asked anew at each press, because the key before, Tab above all, may have moved the
        // focus.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    }
};

TEST_F(OptionsKeysTest, TabReachesEveryToolbarButtonButAClickLeavesTheFocusAlone) {
    OpenActive(Make(5, 8, 0, 0.2f, 3, true, false));
    // A set, so passing the same control again when Tab goes round does no harm; the 40 presses
    // need not match the number of controls.
    std::set<QWidget*> reached;
    for (int i = 0; i < 40; ++i) {
        reached.insert(QApplication::focusWidget());
        Key(Qt::Key_Tab);
    }
    for (const char* key : {"yes", "maxease", "maxscore", "help", "close"}) {
        EXPECT_TRUE(reached.count(ButtonWidget(key)) == 1) << key;
    }
    // In the strategy game the presets are greyed out and Tab passes them by.
    Open(Make(5, 8, 0, 0.2f, 3, false, false));
    QApplication::setActiveWindow(dialog.get());
    c().sldrSize->setFocus();
    QTest::mouseClick(ButtonWidget("help"), Qt::LeftButton);
    // The button took the click, as the opened topic shows, yet the focus stayed on the slider:
    // toolbar buttons accept it by Tab but not by mouse.
    EXPECT_EQ(QApplication::focusWidget(), c().sldrSize);
    EXPECT_EQ(help.topics, std::vector<int>{73});
    // The pointers gathered so far belong to the first dialog, destroyed by the second Open(). A
    // new button might get the address of an old one and be counted as reached, so they must go.
    reached.clear();
    for (int i = 0; i < 40; ++i) {
        reached.insert(QApplication::focusWidget());
        Key(Qt::Key_Tab);
    }
    EXPECT_EQ(reached.count(ButtonWidget("maxease")), 0U);
    EXPECT_EQ(reached.count(ButtonWidget("yes")), 1U);
}

// Each case moves the zap slider one step by key, so that what was applied shows.
TEST_F(OptionsKeysTest, ReturnAppliesFromAnyControlAndPressesAFocusedButton) {
    // The control is given as a function, since each case opens a dialog of its own and its
    // widgets do not exist yet when the table is built. Apply and Close are found as the first and
    // last action of the toolbar, so the table depends on that order.
    const struct {
        const char* name;
        std::function<QWidget*(const OptionsDialog::Controls&)> focus;
        int key;
        bool applied;
    } cases[] = {
        {"Return on a slider", [](const auto& c) { return c.sldrZap; }, Qt::Key_Return, true},
        {"Enter on a check box", [](const auto& c) { return c.chkShapes; }, Qt::Key_Enter, true},
        {"Return on an option", [](const auto& c) { return c.optNL[0]; }, Qt::Key_Return, true},
        {"Space on Apply",
         [](const auto& c) { return c.tbView->widgetForAction(c.tbView->actions()[0]); },
         Qt::Key_Space, true},
        {"Return on Apply",
         [](const auto& c) { return c.tbView->widgetForAction(c.tbView->actions()[0]); },
         Qt::Key_Return, true},
        {"Return on Close",
         [](const auto& c) { return c.tbView->widgetForAction(c.tbView->actions().last()); },
         Qt::Key_Return, false},
        {"Space on Close",
         [](const auto& c) { return c.tbView->widgetForAction(c.tbView->actions().last()); },
         Qt::Key_Space, false},
        {"Escape", [](const auto& c) { return c.sldrZap; }, Qt::Key_Escape, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        OpenActive(Make(5, 8, 0, 0.2f, 3, true, false));
        c().sldrZap->setFocus();
        Key(Qt::Key_Right);
        // One step up from the 3 zaps the dialog was opened with; a 4 in the applied settings
        // proves that they were read from the controls.
        ASSERT_EQ(c().sldrZap->value(), 4);
        QWidget* target = test.focus(c());
        target->setFocus();
        // A widget that cannot take the focus would leave it on the zap slider, and the key would
        // then test the wrong control.
        ASSERT_EQ(QApplication::focusWidget(), target);
        Key(test.key);
        EXPECT_TRUE(dialog->isHidden());
        EXPECT_EQ(dialog->result(), test.applied ? QDialog::Accepted : QDialog::Rejected);
        ASSERT_EQ(dialog->applied().has_value(), test.applied);
        if (test.applied) {
            EXPECT_EQ(dialog->applied()->maxZaps, 4);
        }
    }
}

TEST_F(OptionsKeysTest, ShiftF1ShowsTheTopicOfTheFocusedControlBelowIt) {
    // Opened with a renewed life of -1 so that its slider is shown and can take the focus.
    OpenActive(Make(5, 8, -1, 0.2f, 3, true, false));
    // The pointer far from the dialog, where it once made Shift+F1 do nothing.
    QCursor::setPos(dialog->geometry().bottomRight() + QPoint(500, 500));
    const std::vector<std::pair<QWidget*, int>> cases{
        {c().sldrSize, 13},         {c().sldrZap, 14},
        {c().sldrLives, 15},        {c().sldrWhite, 16},
        {c().sldrNL, 17},           {c().optNL[1], 17},
        {c().chkShapes, 41},        {c().chkSwapKorvelDump, 40},
        {c().chkPauseInactive, 42}, {c().chkKeepGame, 43},
    };
    for (const auto& [control, number] : cases) {
        SCOPED_TRACE(control->objectName().toStdString());
        control->setFocus();
        help.whatsThis.clear();
        help.whatsThisAt.clear();
        Key(Qt::Key_F1, Qt::ShiftModifier);
        EXPECT_EQ(help.whatsThis, std::vector<int>{number});
        // The help is expected at the middle of the control's lower edge, in screen coordinates,
        // wherever the pointer is.
        EXPECT_EQ(help.whatsThisAt, std::vector<QPoint>{control->mapToGlobal(
                                        QPoint(control->width() / 2, control->height()))});
    }
    // No topic on a toolbar button: the control under the pointer is asked instead.
    ButtonWidget("yes")->setFocus();
    help.whatsThis.clear();
    // The heading of the lives has topic 15, the same as by right click, so the answer can only
    // have come from the pointer's place.
    QCursor::setPos(c().Label7->mapToGlobal(QPoint(3, 3)));
    Key(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(help.whatsThis, std::vector<int>{15});
}

TEST_F(OptionsDialogTest, SlidersAndCheckBoxesAreNamedByTheirLabelsForAssistiveTools) {
    Open(Settings{});
    const std::vector<std::pair<QWidget*, QString>> cases{
        {c().sldrSize, "Size"},
        {c().sldrLives, "Lives"},
        {c().sldrWhite, "White block frequency"},
        {c().sldrZap, "Maximum available zaps"},
        {c().sldrNL, "Degree younger"},
        {c().chkSwapKorvelDump, "Korvel on the left side"},
        {c().chkShapes, "Shapes on blocks"},
        {c().chkPauseInactive, "Pause when the window loses the focus"},
        {c().chkKeepGame, "Keep an unfinished game"},
    };
    for (const auto& [control, name] : cases) {
        // Qt keeps and owns the interface, so the test does not delete it.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), name) << control->objectName().toStdString();
    }
    // What the eye sees keeps its trailing space.
    EXPECT_EQ(c().chkSwapKorvelDump->text(), "Korvel on the left side ");
}

// At the default font the texts are a little too wide for their places and
// all become one size smaller; a larger desktop font keeps its size.
TEST_F(OptionsDialogTest, EveryTextFitsItsPlaceInOneSizeAtTheDefaultFontAndALargerOne) {
    const QFont desktop = QApplication::font();
    for (const double points : {layoutFontPoints, 14.0}) {
        SCOPED_TRACE(points);
        QFont font = desktop;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        Open(Settings{});
        // Put back as soon as the dialog is open, so no failed check can leave the larger font to
        // later tests. The dialog must keep the sizes it was opened with, as the checks below
        // measure them after this.
        QApplication::setFont(desktop);

        EXPECT_TRUE(AllTextsFit(*dialog));
        // One option button serves as the measure for the rest: the headings and the white label
        // are compared with its size, which shows that the texts shrink together.
        const double size = c().optNL[1]->font().pointSizeF();
        if (points == layoutFontPoints) {
            EXPECT_LT(size, points);
            // A lower bound as well, so that the texts cannot be made to fit by shrinking them
            // beyond reading.
            EXPECT_GE(size, 6.5);
        } else {
            EXPECT_EQ(size, points);
        }
        for (const QLabel* heading : {c().Label1, c().Label4, c().Label7, c().Label8, c().Label9}) {
            EXPECT_EQ(heading->font().pointSizeF(), size) << heading->objectName().toStdString();
            // Changing the size must not cost the headings their bold and underline, nor give bold
            // to the plain label below.
            EXPECT_TRUE(heading->font().bold());
            EXPECT_TRUE(heading->font().underline());
        }
        EXPECT_EQ(c().lblWhite->font().pointSizeF(), size);
        EXPECT_FALSE(c().lblWhite->font().bold());
    }
}

TEST_F(OptionsDialogTest, TheHelpButtonOpensTopic73AndTheBarsCarryTheirTexts) {
    Open(Settings{});
    Press("help");
    EXPECT_EQ(help.topics, std::vector<int>{73});
    EXPECT_FALSE(dialog->isHidden());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Options"));
    const std::vector<std::pair<const char*, const char*>> tooltips{
        {"yes", "Apply settings"},
        {"maxease", "Easiest settings, lowest score"},
        {"maxscore", "Hardest settings, highest score"},
        {"help", "Help on options"},
        {"close", "Close options. Do not apply settings."},
    };
    for (const auto& [key, tooltip] : tooltips) {
        EXPECT_EQ(dialog->Button(QString::fromLatin1(key))->toolTip(),
                  QString::fromLatin1(tooltip));
    }
    // An unknown key yields null instead of some other button; Press() relies on this to report a
    // misspelt key.
    EXPECT_EQ(dialog->Button(QStringLiteral("none")), nullptr);
    const auto* status = c().StatusBar1->findChild<QLabel*>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("Right-click controls for Help"));
}

} // namespace
} // namespace korvel
