// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "announcer.h"
#include "board_input.h"
#include "high_score_list.h"
#include "kept_game.h"
#include "leave_watch.h"
#include "levels.h"
#include "main_window.h"
#include "options_dialog.h"
#include "play_states.h"
#include "toolbar_commands.h"

#include <QCoreApplication>
#include <functional>
#include <memory>

class QWidget;

namespace korvel {

class HelpService;
class Prompts;
class RandomSource;
class SettingsStore;

// Where the game is put together: it makes the main window and the parts
// that play in it (the play states, the levels, the toolbar's commands, the
// board input and the current mode's high-score list) and connects the
// window's signals to them. It is no window itself; the main window is.
class GameAssembly {
    Q_DECLARE_TR_FUNCTIONS(korvel::GameAssembly)

public:
    // How the Options dialog and the About box are shown: modally over the
    // window unless a test says otherwise.
    struct Dialogs {
        OptionsDialog::ShowModal showOptions;
        std::function<void(QWidget* owner)> openAbout;
    };

    // Message boxes go to prompts, or to boxes over the window when none is
    // given; the game draws from random, or from a clock-seeded source.
    GameAssembly(SettingsStore& store, HelpService& help, Prompts* prompts = nullptr,
                 RandomSource* random = nullptr);
    GameAssembly(const GameAssembly&) = delete;
    GameAssembly& operator=(const GameAssembly&) = delete;
    ~GameAssembly();

    // Reads the settings and the current mode's list and brings the window
    // to its idle state; the caller shows it.
    void Load();
    // Offers a running game's score as "Interrupted", writes the settings and
    // puts the help away. Runs once, at whichever comes first of the window
    // closing and the end of the program. Tells the player when the settings
    // file cannot be written; in a close for a signal, notes it for the next
    // start instead.
    void Unload();
    // Tells the player of settings that an earlier run, closed for a signal,
    // could not save; called once the window shows.
    void TellUnsavedAtLastEnd();
    // Offers the game kept at the last close: taken up where it stood when
    // the player says so, else entered as "Interrupted" as the close would
    // have entered it. A kept game altered by hand, or kept in a layout this
    // version does not read, is refused with a message.
    void OfferKeptGame();
    // A log-out asks for the settings: they are written as the close would
    // write them, and the game goes on, since the log-out may be cancelled.
    void CommitData();
    // A termination signal's close request: ends the open dialogs and menus,
    // lets the code that opened them go on, then closes the window, which
    // unloads.
    void CloseForSignal();
    // True from CloseForSignal on: the program ends for a signal (a log-out,
    // a closed terminal), perhaps with nobody at the screen, so nothing on
    // its way out may wait for a message box to be answered.
    bool closingForSignal() const { return closingForSignal_; }

    // Starts a game in the given mode, as choosing the mode on the toolbar
    // and then Start would; nothing while a game runs.
    void StartGame(bool timed);
    // The Game menu's Options command.
    void Options();
    void SetDialogs(Dialogs dialogs);

    MainWindow& window() { return window_; }
    BoardInput& boardInput() { return boardInput_; }
    Levels& levels() { return levels_; }
    PlayStates& playStates() { return playStates_; }
    HighScoreList& highScores() { return highScores_; }
    LeaveWatch& leaveWatch() { return leaveWatch_; }
    Announcer& announcer() { return announcer_; }

private:
    void Connect();
    void TellUnsaved();
    // With the option on, keeps a running game for the next start and gives
    // true; otherwise forgets a game this run kept earlier.
    bool KeepOrForget();
    void ResumeKept(const KeptGame::Record& record);
    void EnterInterrupted(const KeptGame::Record& record);

    SettingsStore& store_;
    HelpService& help_;
    MainWindow window_;
    Announcer announcer_;
    BoardInput boardInput_;
    std::unique_ptr<Prompts> ownPrompts_;
    Prompts& prompts_;
    HighScoreList highScores_;
    KeptGame keptGame_;
    Levels levels_;
    PlayStates playStates_;
    ToolbarCommands toolbarCommands_;
    LeaveWatch leaveWatch_;
    Dialogs dialogs_;
    bool unloaded_ = false;
    // A log-out has kept the running game: should it end before the close,
    // the kept game must not be offered.
    bool keptThisRun_ = false;
    bool closingForSignal_ = false;
};

} // namespace korvel
