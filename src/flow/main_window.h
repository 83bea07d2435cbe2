// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board_painter.h"
#include "clock_random.h"
#include "event_sound.h"
#include "game.h"
#include "game_history.h"
#include "play_state.h"
#include "surface_game_view.h"
#include "window_height.h"
#include "window_layout.h"

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QTimer;

namespace korvel {

class DrawingSurface;
class SettingsStore;
class StatusBar;
class Toolbar;
class WhatsThisHelp;
class WindowManagerWatch;

// The main window fKorvel: the Dump and the Korvel side by side, the
// Statistics frame with the piece view, the toolbar and the status bar. It
// owns the game and shows what the game reports.
class MainWindow : public QMainWindow, public SurfaceGameView, public WindowHeight {
    Q_OBJECT

public:
    // The controls, by the names the game's rules give them. The window hands
    // out none of them: it shows the game through the operations below, and
    // tells of the player's commands by its signals. Tests find the controls
    // by these names as objects of the window.
    struct Controls {
        QWidget* client = nullptr;
        QFrame* Line1 = nullptr;
        QFrame* Line2 = nullptr;
        Toolbar* tbView = nullptr;
        QGroupBox* frmBoard = nullptr;
        DrawingSurface* picBoard = nullptr;
        QGroupBox* frmKorvel = nullptr;
        DrawingSurface* picKorvel = nullptr;
        QGroupBox* frmIndicate = nullptr;
        QLabel* Label4 = nullptr;
        QLabel* lblScore = nullptr;
        QLabel* Label5 = nullptr;
        QLabel* lblPieces = nullptr;
        QLabel* lblZapInd = nullptr;
        // One indicator for each zap the settings allow at most.
        std::array<QLabel*, static_cast<std::size_t>(settingsTable[MaxZapsSetting].maximum)>
            picZap{};
        DrawingSurface* picPiece = nullptr;
        QFrame* frmPaused = nullptr;
        QLabel* lblPaused = nullptr;
        StatusBar* fStatB = nullptr;
        QTimer* tmr = nullptr;
        QTimer* tmrResize = nullptr;

        QMenu* mnuGame = nullptr;
        QAction* mnuGStart = nullptr;
        QAction* mnuGPause = nullptr;
        QAction* mnuGResume = nullptr;
        QAction* mnuGStop = nullptr;
        QAction* mnuGSep1 = nullptr;
        QAction* mnuGHS = nullptr;
        QAction* mnuGCHS = nullptr;
        QAction* mnuGSep2 = nullptr;
        QAction* mnuGOptions = nullptr;
        QAction* mnuGSep3 = nullptr;
        QAction* mnuGExit = nullptr;
        // In the menu only while a strategy game runs.
        QAction* mnuGSep4 = nullptr;
        QAction* mnuGUndo = nullptr;
        QAction* mnuGRedo = nullptr;
        QMenu* mnuHelp = nullptr;
        QAction* mnuHContents = nullptr;
        QAction* mnuHHT = nullptr;
        QAction* mnuHSep1 = nullptr;
        QAction* mnuHAbout = nullptr;
    };
    // Hands visit each control but the zap indicators, with its object name,
    // which is the name of its member.
    template <typename Visit> static void ForEachNamedControl(Controls& c, Visit&& visit);

    // The game draws from random, or from a clock-seeded source of the window's own.
    explicit MainWindow(RandomSource* random = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    Game& game() { return game_; }
    const Game& game() const { return game_; }
    // The moves of the strategy game that can be taken back.
    GameHistory& history() { return history_; }
    BoardPainter& boards() { return *boards_; }
    const WindowLayout& windowLayout() const { return layout_; }

    // Reads the settings, with the window's height, and centres the window.
    void Load(SettingsStore& store);
    // Writes the settings and the window's height to the store Load read them
    // from. False when the file could not be written.
    bool SaveSettings();

    bool gameActive() const { return gameActive_; }
    void SetGameActive(bool active) { gameActive_ = active; }
    // True only while the window sets its own size.
    bool resizing() const { return resizing_; }

    // Rebuilds the three views: board sides, scales and empty grids. Unless
    // keepData is set the game's boards, the panels and the score factor are
    // reset as well.
    void NewBoards(bool keepData = false);
    // The layout pass of tmrResize: sizes the frames and views from the
    // window's height and redraws the boards.
    void LayOutWindow();

    // What each play state allows: the Game and Help menus' items, and the
    // toolbar's buttons pressed as the settings are.
    void ShowMenus(PlayState state);
    // What each play state shows: the board views live or cleared, the
    // Statistics frame with its zaps, the mode buttons, the pause cover.
    void ShowControls(PlayState state);
    // The game's progress in the Statistics frame and the board captions.
    void ShowProgress(std::int32_t score, std::int32_t pieces);
    void ClearProgress();
    void ShowCaption(Board board, const QString& caption);
    void ShowRecordMark(bool shown);
    // Which level buttons take a click: all of them before a game, only the
    // higher ones during one.
    enum class LevelsOpen { All, OnlyHigher };
    // The level buttons: the level's pressed, and those that are open enabled.
    void ShowLevel(std::int16_t level, LevelsOpen open);
    void ShowLevelButtons(bool visible);
    // The keyboard is in use: the toolbar's tooltips name the buttons' keys.
    void ShowToolbarKeys();
    void StartTick(int milliseconds);
    void StopTick();
    // Computes the score factor of the settings, keeps it in the game and
    // shows it.
    void UpdateScoreFactor();
    void ShowBestScore(std::int32_t bestScore);
    // The strip right under the title bar, which the level rise flashes.
    QWidget& TitleStrip();
    // The view of a board, for the input on it.
    DrawingSurface& BoardView(Board board);
    const DrawingSurface& BoardView(Board board) const;
    // "What's this?" for the window's controls and Shift+F1.
    void EnableHelp(WhatsThisHelp& help);

    // Twips of the client area below the menu bar, and of the window with the
    // fixed allowance of WindowLayout around it.
    double InnerWidthTwips() const;
    double InnerHeightTwips() const;
    double OuterWidthTwips() const;
    double OuterHeightTwips() const;
    void SetOuterHeightTwips(double twips);

    float Height() const override;
    void SetHeight(float twips) override;

    void ShowFreePanel() override;
    void ShowLivePanel() override;
    void ShowZapIndicators(int zaps) override;
    void UpdateScore() override;
    void EndGame() override;
    void Beep() override;

signals:
    // The player's commands: the Game and Help menus, the toolbar's buttons
    // by key, and the tick's period elapsed.
    void startChosen();
    void pauseChosen();
    void resumeChosen();
    void stopChosen();
    void undoChosen();
    void redoChosen();
    void highScoresChosen();
    void clearHighScoresChosen();
    void optionsChosen();
    void helpContentsChosen();
    void howToGetHelpChosen();
    void aboutChosen();
    void toolbarButtonClicked(const QString& key);
    void tickElapsed();
    // The window was minimised during a game: the game pauses.
    void minimisedDuringGame();
    // A move changed the score: the progress is shown (the game's UpdateScore).
    void scoreChanged();
    // A move of the strategy game ended it (the game's EndGame).
    void gameOver();
    // The window closes: the game unloads. With nothing connected, the
    // window writes the settings itself.
    void closing();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // What the first move would otherwise make while the player waits: the
    // new high score's mark at the window's pixel ratio, and the glyphs of
    // the texts a move changes.
    void PrepareFirstMove();
    void BuildMenus();
    // Undo and Redo enabled as the history allows.
    void ShowHistory();
    void BuildControls();
    // Enforces the minimum height, derives the width and arms the layout pass;
    // pauses a game when the window is minimised.
    void HandleResize();
    // Brings the window to the outer height given, held between the smallest
    // and the tallest window, with the width that height gives it.
    void ApplyOuterHeight(double twips);
    // The tallest outer height whose window, with its width, fits the free
    // area of the window's screen; never below the smallest window.
    double TallestOuterHeight() const;
    // The tallest outer height whose window fits an area of the outer size
    // given, in whole pixels; never below the smallest window.
    double TallestOuterHeightIn(double areaWidth, double areaHeight) const;
    // Tells the window manager the smallest and the largest window.
    void UpdateSizeLimits();
    // While the compositor sets the window's size (maximised or full screen
    // on Wayland), lays the contents out in it and gives true; once that
    // ends, brings the window back to the height it had before.
    bool TakeGivenArea();
    // The contents at the tallest height that fits the window, centred in it.
    void FitGivenArea();
    void ResizeInner(double widthTwips, double heightTwips);
    QSize PixelSize(double innerWidthTwips, double innerHeightTwips) const;
    int MenuBarHeight(int width) const;
    void PlaceControls();
    void PlaceFrames();
    TwipsRect ZapPlace(int index) const;
    // The room the frames' captions and the Statistics rows need in the
    // fonts they have, for the next layout.
    void MeasureTextRoom();
    // The pause cover's grey where the palette's text stands out on it, a
    // darker grey where it does not.
    void ColourPauseCover();

    Controls controls_;
    QWidget* focusBeforePause_ = nullptr;
    ClockRandom clockRandom_;
    Game game_;
    GameHistory history_;
    EventSound sound_;
    std::unique_ptr<BoardPainter> boards_;
    WindowLayout layout_;
    SettingsStore* store_ = nullptr;
    bool gameActive_ = false;
    bool resizing_ = false;
    bool firstMovePrepared_ = false;
    // The window's height before the compositor gave it a size, while it does.
    std::optional<double> normalOuterHeight_;
    // Under an X11 window manager only.
    std::unique_ptr<WindowManagerWatch> windowManager_;
};

template <typename Visit> void MainWindow::ForEachNamedControl(Controls& c, Visit&& visit) {
#define KORVEL_CONTROL(member) visit(c.member, #member)
    KORVEL_CONTROL(client);
    KORVEL_CONTROL(Line1);
    KORVEL_CONTROL(Line2);
    KORVEL_CONTROL(tbView);
    KORVEL_CONTROL(frmBoard);
    KORVEL_CONTROL(picBoard);
    KORVEL_CONTROL(frmKorvel);
    KORVEL_CONTROL(picKorvel);
    KORVEL_CONTROL(frmIndicate);
    KORVEL_CONTROL(Label4);
    KORVEL_CONTROL(lblScore);
    KORVEL_CONTROL(Label5);
    KORVEL_CONTROL(lblPieces);
    KORVEL_CONTROL(lblZapInd);
    KORVEL_CONTROL(picPiece);
    KORVEL_CONTROL(frmPaused);
    KORVEL_CONTROL(lblPaused);
    KORVEL_CONTROL(fStatB);
    KORVEL_CONTROL(tmr);
    KORVEL_CONTROL(tmrResize);
    KORVEL_CONTROL(mnuGame);
    KORVEL_CONTROL(mnuGStart);
    KORVEL_CONTROL(mnuGPause);
    KORVEL_CONTROL(mnuGResume);
    KORVEL_CONTROL(mnuGStop);
    KORVEL_CONTROL(mnuGSep1);
    KORVEL_CONTROL(mnuGHS);
    KORVEL_CONTROL(mnuGCHS);
    KORVEL_CONTROL(mnuGSep2);
    KORVEL_CONTROL(mnuGOptions);
    KORVEL_CONTROL(mnuGSep3);
    KORVEL_CONTROL(mnuGExit);
    KORVEL_CONTROL(mnuGSep4);
    KORVEL_CONTROL(mnuGUndo);
    KORVEL_CONTROL(mnuGRedo);
    KORVEL_CONTROL(mnuHelp);
    KORVEL_CONTROL(mnuHContents);
    KORVEL_CONTROL(mnuHHT);
    KORVEL_CONTROL(mnuHSep1);
    KORVEL_CONTROL(mnuHAbout);
#undef KORVEL_CONTROL
}

} // namespace korvel
