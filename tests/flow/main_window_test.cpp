// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing_surface.h"
#include "main_window.h"
#include "main_window_controls.h"
#include "settings_store.h"
#include "status_bar.h"
#include "toolbar.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace korvel {
namespace {

// Red, blue, white, red, blue, ... in the timed game.
class CyclingRandom final : public RandomSource {
public:
    // Left empty so that nothing the window does can reseed the source; the sequence below then
    // comes out the same on each run.
    void SeedFromClock() override {}
    float NextFraction() override {
        // Seven values, taken in order and then again from the start: the eighth call has next_ at
        // 7, and 7 % 7 gives 0.45 again. Changing a value or the length changes the boards and
        // pieces that the tests below count on.
        const float fractions[] = {0.45f, 0.99f, 0.0f, 0.45f, 0.99f, 0.99f, 0.45f};
        return fractions[next_++ % std::size(fractions)];
    }

private:
    std::size_t next_ = 0;
};

// A shown main window with scripted random numbers. GoogleTest builds a new fixture for each test,
// so the sequence starts again at its first value. The order of the members matters: the window is
// given a pointer to random, so random must be built first and destroyed last, and controls is
// read from the finished window.
class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() {
        window.show();
        // Delivers the events that showing the window has queued, so that a test doesn't begin
        // with them still waiting.
        QApplication::processEvents();
    }

    const MainWindow::Controls& c() const { return controls; }
    // The panel found is used unchecked, so the key must be one the status bar has, such as "fc",
    // "fkorvel" or "hs".
    QString Panel(const char* key) const {
        return c().fStatB->Panel(QString::fromLatin1(key))->text();
    }

    CyclingRandom random;
    MainWindow window{&random};
    const MainWindow::Controls controls = ControlsOf(window);
};

TEST_F(MainWindowTest, CarriesItsCaptionMenusAndControls) {
    EXPECT_EQ(window.windowTitle(), "Korvel");
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);

    // Flattens a menu into one string, with "-" for a separator and "|" between entries, so that a
    // single comparison checks the wording, the order and the grouping together.
    const auto texts = [](const QMenu* menu) {
        QStringList list;
        for (const QAction* action : menu->actions()) {
            list.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return list.join('|');
    };
    EXPECT_EQ(c().mnuGame->title(), "&Game");
    EXPECT_EQ(texts(c().mnuGame), "&Start|&Pause|&Resume|S&top|-|&High scores...|"
                                  "&Clear high scores|-|&Options...|-|E&xit");
    EXPECT_EQ(c().mnuHelp->title(), "&Help");
    EXPECT_EQ(texts(c().mnuHelp), "&Contents|How to get &help|-|&About Korvel...");

    // findChild searches the whole tree below the window by object name, so this holds wherever a
    // control is nested, and it finds the timers and actions as well as the widgets.
    for (const char* name :
         {"mnuGStart", "mnuGPause", "mnuGResume",  "mnuGStop",  "mnuGSep1",    "mnuGHS",
          "mnuGCHS",   "mnuGSep2",  "mnuGOptions", "mnuGSep3",  "mnuGExit",    "mnuHContents",
          "mnuHHT",    "mnuHSep1",  "mnuHAbout",   "Line1",     "Line2",       "tbView",
          "frmBoard",  "picBoard",  "frmKorvel",   "picKorvel", "frmIndicate", "Label4",
          "lblScore",  "Label5",    "lblPieces",   "lblZapInd", "picPiece",    "frmPaused",
          "lblPaused", "fStatB",    "tmr",         "tmrResize"}) {
        EXPECT_NE(window.findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
    }
    // frmBoard and picBoard belong to the board that the game calls Board::Dump; the tests below
    // pair them that way.
    EXPECT_EQ(c().frmBoard->title(), "Dump");
    EXPECT_EQ(c().frmKorvel->title(), "Korvel");
    EXPECT_EQ(c().frmIndicate->title(), "Statistics");
    EXPECT_EQ(c().Label4->text(), " Score");
    EXPECT_EQ(c().Label5->text(), " Pieces");
    EXPECT_EQ(c().lblZapInd->text(), " Zaps");
    EXPECT_EQ(c().lblPaused->text(), "Paused");
    // isHidden asks whether the widget itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(c().frmPaused->isHidden());
    EXPECT_EQ(c().lblPaused->parentWidget(), c().frmPaused);
    EXPECT_EQ(c().picPiece->parentWidget(), c().frmIndicate);
    EXPECT_FALSE(c().tmr->isActive());
    // picZap(4) is leftmost, each 240 twips apart.
    for (int i = 0; i < 4; ++i) {
        // Each round reads i + 1 too, so the loop ends at 3: five indicators have four gaps. A
        // higher index lies further left, which keeps the difference positive.
        EXPECT_EQ(c().picZap[i]->x() - c().picZap[i + 1]->x(), ToPixels(240)) << i;
    }
}

TEST_F(MainWindowTest, SmallestWindowGivesTheDesignedLayout) {
    // 3000 lies below the minimum, so the window settles at 4875. The figures that follow hang
    // together: 4875 - 690 leaves 4185 inside, and 2 * (4185 - 900) + 2475 gives the outer width
    // of 9045.
    window.SetOuterHeightTwips(3000);
    QApplication::processEvents();
    EXPECT_EQ(window.OuterHeightTwips(), 4875) << "held to the minimum";
    EXPECT_EQ(window.InnerHeightTwips(), 4185);
    EXPECT_EQ(window.OuterWidthTwips(), 9045);
    EXPECT_EQ(c().client->size(), QSize(ToPixels(8925), ToPixels(4185)));

    // Called directly, so the test need not wait for the resize timer to run the layout.
    window.LayOutWindow();
    const WindowLayout& layout = window.windowLayout();
    // The extra parentheses keep the commas inside the braces from being read as separators
    // between macro arguments.
    EXPECT_EQ(layout.frmBoard, (TwipsRect{120, 480, 3185, 3285}));
    EXPECT_EQ(layout.frmKorvel.left, 3395);
    EXPECT_EQ(layout.picBoard.width, 2945);
    EXPECT_EQ(layout.frmIndicate.left, 6630);
    EXPECT_EQ(layout.picPiece.top, 1260);
    // The cover spans both boards: frmKorvel ends at 3395 + 3185 = 6580, and 6580 less the left
    // margin of 120 is 6460.
    EXPECT_EQ(layout.frmPaused.width, 6460);
    // The bar ends at 3855 + 330 = 4185, the bottom of the client area.
    EXPECT_EQ(c().fStatB->geometry(), ToPixels(TwipsRect{0, 3855, 8925, 330}));
    EXPECT_EQ(c().frmKorvel->geometry(), ToPixels(layout.frmKorvel));
    EXPECT_EQ(c().picBoard->size(), QSize(ToPixels(2945), ToPixels(2945)));
    EXPECT_EQ(c().picKorvel->size(), c().picBoard->size());
    // QRect::right() is the last pixel inside the rectangle, so one is added to get the edge.
    EXPECT_EQ(c().Line1->geometry().right() + 1, ToPixels(8895));
}

TEST_F(MainWindowTest, WidthFollowsTheHeight) {
    window.SetOuterHeightTwips(6000);
    QApplication::processEvents();
    EXPECT_EQ(window.OuterHeightTwips(), 6000);
    EXPECT_EQ(window.OuterWidthTwips(), 2 * (6000 - 690 - 900) + 2475);
    // Only the width is changed. The height is still 6000, so the width must come back to 2 * 4410
    // + 2475 = 11295.
    window.resize(window.width() + 150, window.height());
    QApplication::processEvents();
    EXPECT_EQ(window.OuterWidthTwips(), 2 * (6000 - 690 - 900) + 2475) << "a dragged width returns";
    EXPECT_EQ(window.Height(), 6000.0f);
}

TEST_F(MainWindowTest, EveryResizeArmsTheLayoutPassWhichStopsTheTimer) {
    window.SetOuterHeightTwips(7000);
    QApplication::processEvents();
    EXPECT_TRUE(c().tmrResize->isActive());
    EXPECT_EQ(c().tmrResize->interval(), 200);
    window.LayOutWindow();
    EXPECT_FALSE(c().tmrResize->isActive());
}

TEST_F(MainWindowTest, IdlePassLeavesEmptyGridsAndResetsTheData) {
    // No game is active here, so the layout pass is expected to discard this block: the cell reads
    // 'W' afterwards.
    window.game().InsertPiece(2, 2, 'R', Board::Dump);
    window.ShowBestScore(321);
    window.LayOutWindow();
    EXPECT_EQ(window.game().Letter(Board::Dump, 2, 2), 'W');
    // On a board of 5 by 5 cells a square of two by two fits in 4 * 4 = 16 places, while the 25
    // below counts the cells themselves.
    EXPECT_EQ(Panel("fc"), "Free space in Dump : 16");
    EXPECT_EQ(Panel("fkorvel"), "Live blocks in Korvel : 25");
    EXPECT_EQ(Panel("hs"), "High score : 321");
    const QImage& dump = c().picBoard->buffer();
    EXPECT_EQ(dump.pixelColor(dump.width() / 2, dump.height() / 2), QColor(Qt::white));
    EXPECT_EQ(c().picBoard->mouseIcon().shape(), Qt::BitmapCursor) << "the drop pointer";
    EXPECT_EQ(c().picBoard->mouseIcon().hotSpot(), QPoint(16, 16));
}

TEST_F(MainWindowTest, BoardsChangeSidesWithTheSetting) {
    // This is a copy, so a change reaches the game only through SetSettings, and the frames are
    // checked after a new layout pass.
    Settings settings = window.game().settings();
    settings.swapBoards = true;
    window.game().SetSettings(settings);
    window.LayOutWindow();
    EXPECT_EQ(window.windowLayout().frmKorvel.left, 120);
    EXPECT_EQ(c().frmKorvel->x(), ToPixels(120));
    EXPECT_GT(c().frmBoard->x(), c().frmKorvel->x() + c().frmKorvel->width());
    settings.swapBoards = false;
    window.game().SetSettings(settings);
    window.LayOutWindow();
    EXPECT_EQ(c().frmBoard->x(), ToPixels(120));
}

// What each cell of a board shows, sampled a quarter into the cell (the block)
// and at its middle (the last-life dot).
std::vector<QRgb> Cells(DrawingSurface& surface, int n) {
    // Two samples for each cell, at 0.3 and 0.5 of its side, column by column and from the top
    // down. Expected fills its list in the same order, and the two can be compared only while both
    // keep to it.
    std::vector<QRgb> colours;
    const QImage& image = surface.buffer();
    // Kept as a fraction so that a width that n doesn't divide causes no drift: at 103 pixels and
    // 5 cells a side is 20.6, and the middle of the third column is 2.5 * 20.6 = 51.5, read at
    // pixel 51. The width serves for both axes, so the board must be square.
    const double cell = static_cast<double>(image.width()) / n;
    for (int column = 0; column < n; ++column) {
        for (int row = 0; row < n; ++row) {
            for (const double at : {0.3, 0.5}) {
                colours.push_back(image.pixel(static_cast<int>((column + at) * cell),
                                              static_cast<int>((row + at) * cell)));
            }
        }
    }
    return colours;
}

// Works out from the game's data alone what Cells should read from the picture. The game counts
// columns and rows from 1, Cells from 0, but the order of the entries is the same.
std::vector<QRgb> Expected(const Game& game, Board board) {
    std::vector<QRgb> colours;
    const std::int16_t n = game.settings().boardSize;
    for (int column = 1; column <= n; ++column) {
        for (int row = 1; row <= n; ++row) {
            const char letter = game.Letter(board, column, row);
            const std::int16_t age = game.Age(board, column, row);
            const QRgb block = BoardPainter::BoardColour(letter, age)->rgb();
            colours.push_back(block);
            // With 8 lives a block of age 7 has the dot, since 8 == 7 + 1, and one of age 6
            // doesn't. Dead cells have none at any age.
            const bool dot = letter != Dead && game.settings().lives == age + 1;
            colours.push_back(dot ? BoardPainter::lastLifeYellow.rgb() : block);
        }
    }
    return colours;
}

TEST_F(MainWindowTest, ResizeDuringAGameKeepsEveryBlockMarkerAndPiece) {
    // The pass comes before the game is made active because an idle pass resets the data; once the
    // game is active, the pass after the resize must keep it.
    window.LayOutWindow();
    Game& game = window.game();
    window.SetGameActive(true);
    game.FillKorvel();
    // Three ageings here and four after the moves take the blocks that stay throughout to age 7,
    // while blocks that arrive in between are younger. That gives the mix of ages checked at the
    // end.
    for (int i = 0; i < 3; ++i) {
        game.AgeKorvel();
    }
    // The result of DropResult is dereferenced at once, so the piece must fit at this place. A new
    // piece is drawn with RefreshPiece before the second drop.
    game.PlacePiece(2, 3, *game.DropResult(2, 3));
    game.SelectGroup(3, 2);
    game.RefreshPiece();
    game.PlacePiece(1, 1, *game.DropResult(1, 1));
    for (int i = 0; i < 4; ++i) {
        game.AgeKorvel();
    }
    const auto korvelBefore = Cells(*c().picKorvel, 5);
    const auto dumpBefore = Cells(*c().picBoard, 5);
    const QSize sizeBefore = c().picBoard->size();

    window.SetOuterHeightTwips(9000);
    QApplication::processEvents();
    window.LayOutWindow();
    // Stops the test if the board didn't grow, because the comparisons below would then say
    // nothing about drawing at a new size.
    ASSERT_GT(c().picBoard->width(), sizeBefore.width());

    // The marker runs 2 pixels inside the selected group, 4 pixels wide, over
    // the block: one pixel further in, the block's colour is XOR green.
    const double cell = c().picKorvel->interiorSize().width() / 5;
    // pickX and pickY count from 1, so pickX - 1 gives the cell's left edge and pickY - 0.5 the
    // middle of its height. The picked cell must lie on the left edge of its group for the marker
    // to run there.
    const QRgb underMarker =
        c().picKorvel->buffer().pixel(static_cast<int>((game.pickX() - 1) * cell + 3),
                                      static_cast<int>((game.pickY() - 0.5) * cell));
    const QRgb block =
        BoardPainter::BoardColour(game.Letter(Board::Korvel, game.pickX(), game.pickY()),
                                  game.Age(Board::Korvel, game.pickX(), game.pickY()))
            ->rgb();
    // The XOR turns over the green byte and leaves red, blue and alpha alone: 0xFFFF0000 becomes
    // 0xFFFFFF00.
    EXPECT_EQ(underMarker, block ^ 0x00FF00u);
    // Drawing an XOR marker a second time takes it off again, so the comparisons below see the
    // bare blocks.
    window.FrameBoardKorvel(game.pickX(), game.pickY(), Board::Korvel);
    EXPECT_EQ(Cells(*c().picKorvel, 5), korvelBefore);
    EXPECT_EQ(Cells(*c().picKorvel, 5), Expected(game, Board::Korvel));
    EXPECT_EQ(Cells(*c().picBoard, 5), dumpBefore);
    EXPECT_EQ(Cells(*c().picBoard, 5), Expected(game, Board::Dump));
    const QImage& piece = c().picPiece->buffer();
    // Samples the middle of each quarter, left to right and then down. In a picture 64 pixels
    // square, i = 3 gives x = 32 + 16 = 48 and the same for y.
    for (int i = 0; i < 4; ++i) {
        const int x = (i % 2) * piece.width() / 2 + piece.width() / 4;
        const int y = (i / 2) * piece.height() / 2 + piece.height() / 4;
        EXPECT_EQ(piece.pixel(x, y), BoardPainter::PieceColour(game.currentPiece()[i])->rgb()) << i;
    }
    // Makes sure the position has enough variety, since a board of one colour and one age could
    // match even if cells were mixed up.
    std::set<char> letters;
    std::set<std::int16_t> ages;
    for (int column = 1; column <= 5; ++column) {
        for (int row = 1; row <= 5; ++row) {
            letters.insert(game.Letter(Board::Korvel, column, row));
            ages.insert(game.Age(Board::Korvel, column, row));
        }
    }
    EXPECT_GE(letters.size(), 3u) << "a position worth checking";
    EXPECT_GE(ages.size(), 2u);
    EXPECT_EQ(ages.count(7), 1u) << "blocks in their last life";
}

TEST_F(MainWindowTest, MinimisingPausesOnlyAGame) {
    int pauses = 0;
    // The signal is counted through both halves of the test: minimising without a game must leave
    // the count at 0, and with one it must reach 1.
    QObject::connect(&window, &MainWindow::minimisedDuringGame, [&] { ++pauses; });
    window.LayOutWindow();
    const QSize board = c().picBoard->size();
    window.showMinimized();
    EXPECT_EQ(pauses, 0);
    window.LayOutWindow();
    EXPECT_FALSE(c().tmrResize->isActive());
    EXPECT_EQ(c().picBoard->size(), board) << "a minimised window is not laid out";
    window.showNormal();
    window.SetGameActive(true);
    window.showMinimized();
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(c().tmrResize->isActive());
}

TEST_F(MainWindowTest, BoardViewsAreTheGamesLocks) {
    // Enabling is the reverse of the view's input lock, and each board has its own: locking Dump
    // leaves Korvel enabled.
    window.SetBoardEnabled(Board::Dump, false);
    EXPECT_TRUE(c().picBoard->inputLocked());
    EXPECT_FALSE(window.IsBoardEnabled(Board::Dump));
    EXPECT_TRUE(window.IsBoardEnabled(Board::Korvel));
    window.SetBoardEnabled(Board::Dump, true);
    EXPECT_TRUE(window.IsBoardEnabled(Board::Dump));
}

TEST_F(MainWindowTest, NewBoardsKeepingDataKeepsThePointerAndTheBoards) {
    window.LayOutWindow();
    window.SetGameActive(true);
    window.game().FillKorvel();
    QPixmap own(32, 32);
    own.fill(Qt::red);
    // A hot spot of 3, 4 can't be mistaken for the drop pointer's 16, 16, so it shows whether the
    // pointer was replaced.
    c().picBoard->SetMouseIcon(QCursor(own, 3, 4));
    window.NewBoards(true);
    EXPECT_EQ(c().picBoard->mouseIcon().hotSpot(), QPoint(3, 4));
    // The scripted random numbers let the test name the letter in this cell; after NewBoards
    // without the argument it is a blank.
    EXPECT_EQ(window.game().Letter(Board::Korvel, 1, 1), 'R');
    window.NewBoards();
    EXPECT_EQ(c().picBoard->mouseIcon().hotSpot(), QPoint(16, 16));
    EXPECT_EQ(window.game().Letter(Board::Korvel, 1, 1), ' ');
}

TEST_F(MainWindowTest, ZapIndicatorsShowTheZapsInHand) {
    // Indicators are filled from index 0, so two zaps show 0 and 1 and hide 2.
    window.ShowZapIndicators(2);
    EXPECT_FALSE(c().picZap[0]->isHidden());
    EXPECT_FALSE(c().picZap[1]->isHidden());
    EXPECT_TRUE(c().picZap[2]->isHidden());
    window.ShowZapIndicators(0);
    EXPECT_TRUE(c().picZap[0]->isHidden());
}

TEST_F(MainWindowTest, SettingsBringTheHeightAndTakeItBack) {
    SettingsStore store;
    store.WriteSetting(korvelApplication, QStringLiteral("General"), QStringLiteral("Form height"),
                       QStringLiteral("6000"));
    store.WriteSetting(korvelApplication, QStringLiteral("General"), QStringLiteral("Board size"),
                       QStringLiteral("7"));
    window.Load(store);
    EXPECT_EQ(window.OuterHeightTwips(), 6000);
    EXPECT_EQ(window.game().settings().boardSize, 7);
    // Differs from the 6000 loaded above, so finding 6195 in the store proves that closing wrote
    // the present height and that the old value wasn't merely left there.
    window.SetOuterHeightTwips(6195);
    window.close();
    EXPECT_EQ(store.ReadSetting(korvelApplication, QStringLiteral("General"),
                                QStringLiteral("Form height"), QString()),
              "6195");
}

// Kept on a larger screen or written by hand, the height is cut to what fits
// this screen with the width it gives; a height that fits is kept as it is.
TEST_F(MainWindowTest, AStoredHeightTooTallForTheScreenGivesAWindowThatFits) {
    const QRect area = window.screen()->availableGeometry();
    // The second value is written with an exponent and lies far beyond the range of an int, so it
    // must be limited before any conversion to whole pixels.
    for (const char* stored : {"30000", "1e30"}) {
        SettingsStore store;
        store.WriteSetting(korvelApplication, QStringLiteral("General"),
                           QStringLiteral("Form height"), QString::fromLatin1(stored));
        window.Load(store);
        QApplication::processEvents();
        EXPECT_LE(ToPixels(window.OuterWidthTwips()), area.width()) << stored;
        EXPECT_LE(ToPixels(window.OuterHeightTwips()), area.height()) << stored;
        // A lower bound as well, so that a window cut down much further than the screen requires
        // doesn't pass.
        EXPECT_GT(window.OuterHeightTwips(), ToTwips(area.height()) / 2) << stored;
    }
}

// Placed before it is shown, as at start-up: the window that appears has the
// size it was centred with and lies on the screen's free area. The frame is
// only known once shown, so the sides may differ by its margins.
TEST(MainWindowPlacement, AStoredHeightIsCentredWithTheWidthItGives) {
    // The smallest height, one in between and one that must be cut. The fixture isn't used because
    // it shows its window in the constructor, and here Load has to come before show.
    for (const char* stored : {"4875", "6000", "30000"}) {
        MainWindow window;
        SettingsStore store;
        store.WriteSetting(korvelApplication, QStringLiteral("General"),
                           QStringLiteral("Form height"), QString::fromLatin1(stored));
        window.Load(store);
        const QSize placed = window.size();
        window.show();
        QApplication::processEvents();

        EXPECT_EQ(window.size(), placed) << stored;
        const QRect area = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << stored;
        const int margins = frame.width() - window.width();
        // For example, on an area 1024 wide a window of 603 is placed at 210. With 8 pixels of
        // frame it takes 611 and leaves 203 on the right: the sides differ by 7, within 8 + 1. The
        // extra pixel allows for an odd remainder.
        EXPECT_LE(std::abs((frame.left() - area.left()) - (area.right() - frame.right())),
                  margins + 1)
            << stored;
    }
}

// The window manager is told the smallest window and the largest that fits
// the screen's free area; a size it imposes anyway comes back to the rule, and
// a maximised or full-screen state is refused.
TEST_F(MainWindowTest, TellsTheWindowManagerItsSizesAndKeepsToThem) {
    const QRect area = window.screen()->availableGeometry();
    // Asks for less than the minimum and, further down, for three times the screen, so the window
    // itself stops at each limit and its size can be compared with the one announced.
    window.SetOuterHeightTwips(0);
    QApplication::processEvents();
    EXPECT_EQ(window.minimumSize(), window.size());
    window.SetOuterHeightTwips(3 * ToTwips(area.height()));
    QApplication::processEvents();
    EXPECT_EQ(window.maximumSize(), window.size());
    const double tallest = window.OuterHeightTwips();
    EXPECT_LE(ToPixels(window.OuterWidthTwips()), area.width());

    // Each case pairs a way of forcing a size or state from outside with the outer height the
    // window must return to. The first two resize the QWindow beneath the widget, which goes past
    // the limits that QWidget::resize applies.
    const struct {
        const char* what;
        std::function<void()> impose;
        double outerHeight;
    } cases[] = {
        {"wider and taller", [&] { window.windowHandle()->resize(area.size() * 2); }, tallest},
        {"smaller", [&] { window.windowHandle()->resize(100, 50); },
         WindowLayout::minimumOuterHeight},
        {"maximised", [&] { window.showMaximized(); }, 6000},
        {"full screen", [&] { window.showFullScreen(); }, 6000},
    };
    // Inside this loop c is the case and hides the fixture's c().
    for (const auto& c : cases) {
        // Each case starts from 6000 again, which is also the height that the maximised and
        // full-screen cases must give back.
        window.SetOuterHeightTwips(6000);
        QApplication::processEvents();
        c.impose();
        QApplication::processEvents();
        EXPECT_FALSE(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) << c.what;
        EXPECT_EQ(window.OuterHeightTwips(), c.outerHeight) << c.what;
        // The width is checked against the rule for whatever height resulted, so it holds at both
        // limits as well as at 6000.
        EXPECT_EQ(window.OuterWidthTwips(),
                  window.windowLayout().OuterWidthFor(window.InnerHeightTwips()))
            << c.what;
    }
}

} // namespace
} // namespace korvel
