// SPDX-License-Identifier: GPL-3.0-or-later
#include "play_states.h"

#include "drawing_surface.h"
#include "high_score_list.h"
#include "levels.h"
#include "main_window.h"
#include "prompts.h"
#include "status_bar.h"
#include "toolbar.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QTimer>

namespace korvel {

PlayStates::PlayStates(MainWindow& window, Levels& levels, HighScoreList& highScores,
                       Prompts& prompts)
    : window_(window), levels_(levels), highScores_(highScores), prompts_(prompts) {}

void PlayStates::Start() {
    ++gameNumber_;
    levels_.ForgetRecordMark();
    SetMenuState(PlayState::Running);
    SetToolbarState(PlayState::Running);
    window_.NewBoards();
    Game& game = window_.game();
    game.ResetCounters();
    game.FillKorvel();
    window_.SetGameActive(true);
    levels_.SetStartLevel(levels_.level());
    levels_.UpdateLevel();
}

void PlayStates::Pause() {
    levels_.ArmTimer(true);
    SetMenuState(PlayState::Paused);
    SetToolbarState(PlayState::Paused);
}

void PlayStates::Resume() {
    levels_.ArmTimer();
    SetMenuState(PlayState::Running);
    SetToolbarState(PlayState::Running);
}

bool PlayStates::OfferScore() {
    const std::int32_t score = window_.game().score();
    if (score <= highScores_.tenthScore()) {
        return false;
    }
    highScores_.EnterHighScore(score);
    window_.SetBestScore(highScores_.bestScore());
    window_.ShowBestPanel();
    return true;
}

void PlayStates::Stop() {
    window_.SetGameActive(false);
    levels_.ArmTimer(true);
    const bool entered = OfferScore();
    SetMenuState(PlayState::Idle);
    SetToolbarState(PlayState::Idle);
    window_.NewBoards();
    levels_.SelectLevel(levels_.startLevel());
    if (!entered) {
        prompts_.Information(QStringLiteral("Korvel"), QStringLiteral("Game stopped"));
    }
}

void PlayStates::EndGame() {
    window_.SetGameActive(false);
    levels_.ArmTimer(true);
    if (!OfferScore()) {
        prompts_.Information(QStringLiteral("Game over"),
                             QStringLiteral("You scored ") +
                                 QString::number(window_.game().score()));
    }
    SetMenuState(PlayState::Idle);
    SetToolbarState(PlayState::Idle);
    window_.NewBoards();
    levels_.SelectLevel(levels_.startLevel());
}

void PlayStates::Tick() {
    Game& game = window_.game();
    if (!game.settings().timedGame || window_.resizing()) {
        return;
    }
    // The wait for the Korvel lets other handlers run; should they end this
    // game, and perhaps start the next, the tick has nothing left to age.
    const std::uint32_t number = gameNumber_;
    const auto sameGame = [&] { return gameNumber_ == number && window_.gameActive(); };
    window_.LetPendingEventsRun(false);
    while (sameGame() && !window_.IsBoardEnabled(Board::Korvel)) {
        window_.LetPendingEventsRun(true);
    }
    if (!sameGame()) {
        return;
    }
    window_.SkipNextEventPass();
    game.AgeKorvel();
    window_.SkipNextEventPass(false);
    if (game.CheckGameOver()) {
        EndGame();
    }
}

void PlayStates::SetMenuState(PlayState state) {
    const MainWindow::Controls& c = window_.controls();
    const Settings& settings = window_.game().settings();
    const bool timed = settings.timedGame;
    const bool idle = state == PlayState::Idle;
    const bool running = state == PlayState::Running;
    c.lblZapInd->setVisible(timed);
    c.mnuGResume->setVisible(state == PlayState::Paused);
    c.mnuGPause->setVisible(running && timed);
    c.mnuGStart->setVisible(idle);
    c.mnuGStop->setVisible(!idle);
    c.mnuGCHS->setVisible(idle);
    c.mnuHelp->setEnabled(!(running && timed));
    c.mnuGOptions->setEnabled(idle);
    c.mnuGHS->setEnabled(!running);

    const Toolbar& toolbar = *c.tbView;
    Levels::PressButton(toolbar.Button(settings.singleTurns ? QStringLiteral("singleturn")
                                                            : QStringLiteral("doubleturn")));
    toolbar.Button(QStringLiteral("sound"))->setChecked(settings.soundOn);
    Levels::PressButton(toolbar.Button(timed ? QStringLiteral("timed") : QStringLiteral("think")));
    levels_.ShowLevelButtons(timed);
}

void PlayStates::SetToolbarState(PlayState state) {
    const MainWindow::Controls& c = window_.controls();
    const bool idle = state == PlayState::Idle;
    c.picBoard->setEnabled(state == PlayState::Running);
    c.picKorvel->setEnabled(state == PlayState::Running);
    c.frmIndicate->setVisible(!idle);
    const std::int16_t zaps = window_.game().zaps();
    for (std::size_t i = 0; i < c.picZap.size(); ++i) {
        c.picZap[i]->setVisible(!idle && zaps >= static_cast<std::int16_t>(i + 1));
    }
    if (idle) {
        c.picBoard->Clear();
        c.picKorvel->Clear();
        c.picPiece->Clear();
        c.fStatB->SetRecordMark(QPixmap());
        levels_.ClearCaptions();
    }
    c.tbView->Button(QStringLiteral("timed"))->setEnabled(idle);
    c.tbView->Button(QStringLiteral("think"))->setEnabled(idle);
    if (state == PlayState::Paused) {
        c.frmPaused->show();
        c.frmPaused->raise();
        c.frmBoard->hide();
        c.frmKorvel->hide();
    } else {
        c.frmBoard->show();
        c.frmKorvel->show();
        c.frmPaused->hide();
    }
}

bool PlayStates::paused() const {
    return window_.gameActive() && window_.controls().mnuGResume->isVisible();
}

void PlayStates::Halt() {
    ++gameNumber_;
    window_.controls().tmr->stop();
}

} // namespace korvel
