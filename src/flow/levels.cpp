// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels.h"

#include "artwork.h"
#include "main_window.h"
#include "status_bar.h"
#include "toolbar.h"
#include "window_utilities.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QTimer>

namespace korvel {

namespace {

constexpr int recordMarkSide = 16;

QPalette Inverted(const QPalette& palette) {
    QPalette inverted = palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            const QColor colour = palette.color(g, r);
            inverted.setColor(g, r,
                              QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue(),
                                     colour.alpha()));
        }
    }
    return inverted;
}

} // namespace

Levels::Levels(MainWindow& window)
    : window_(window),
      flashWait_([](std::uint32_t milliseconds) { WaitTicks(milliseconds, true); }) {}

std::int16_t Levels::level() const {
    return window_.game().settings().level;
}

void Levels::SetLevel(std::int16_t newLevel) {
    Settings settings = window_.game().settings();
    settings.level = newLevel;
    window_.game().SetSettings(settings);
}

QAction* Levels::LevelButton(std::int16_t level) const {
    return window_.controls().tbView->Button(LevelKey(level));
}

void Levels::ShowScoreFactor() {
    window_.game().SetScoreFactor(ComputeScoreFactor(window_.game().settings()));
    window_.ShowFactorPanel();
}

void Levels::ArmTimer(bool stop) {
    if (!window_.game().settings().timedGame) {
        return;
    }
    QTimer& tmr = *window_.controls().tmr;
    if (stop) {
        tmr.stop();
        tmr.setInterval(0);
    } else {
        tmr.start(TickPeriod(level()));
    }
}

void Levels::SelectLevel(std::int16_t newLevel) {
    for (std::int16_t l = 0; l <= topLevel; ++l) {
        LevelButton(l)->setEnabled(true);
    }
    PressButton(LevelButton(newLevel));
    SetLevel(newLevel);
    ShowScoreFactor();
}

void Levels::UpdateLevel(bool armTick) {
    const std::int16_t current = level();
    for (std::int16_t l = 0; l <= topLevel; ++l) {
        LevelButton(l)->setEnabled(l > current);
    }
    PressButton(LevelButton(current));
    window_.game().SetScoreFactor(ComputeScoreFactor(window_.game().settings()));
    if (armTick) {
        ArmTimer();
    }
    window_.ShowFactorPanel();
}

void Levels::ShowLevelButtons(bool visible) {
    window_.controls().tbView->ShowLevelButtons(visible);
}

void Levels::PressButton(QAction* button) {
    if (!button->isChecked()) {
        button->setChecked(true);
    }
}

void Levels::ClearCaptions() {
    const MainWindow::Controls& c = window_.controls();
    c.lblScore->clear();
    c.lblPieces->clear();
    SetFrameCaption(*c.frmBoard, QStringLiteral("Dump"));
    SetFrameCaption(*c.frmKorvel, QStringLiteral("Korvel"));
}

void Levels::UpdateScore() {
    const MainWindow::Controls& c = window_.controls();
    const Game& game = window_.game();
    const std::int32_t score = game.score();
    const std::int32_t pieces = game.piecesPlaced();
    c.lblScore->setText(QString::number(score));
    SetFrameCaption(*c.frmBoard, QStringLiteral("Dump : ") + QString::number(score));
    c.lblPieces->setText(QString::number(pieces));
    SetFrameCaption(*c.frmKorvel, QStringLiteral("Korvel : ") + QString::number(pieces));

    const std::int32_t best = window_.bestScore();
    if (score < best) {
        recordMarked_ = false;
    }
    if (score > best && !recordMarked_) {
        const QSize side(recordMarkSide, recordMarkSide);
        c.fStatB->SetRecordMark(
            Artwork::Pixmap(QStringLiteral("record"), side, window_.devicePixelRatioF()));
        recordMarked_ = true;
    }

    if (!game.settings().timedGame) {
        return;
    }
    const std::int16_t current = level();
    if (pieces != levelRise[static_cast<std::size_t>(current)] || current == topLevel) {
        return;
    }
    SetLevel(static_cast<std::int16_t>(current + 1));
    UpdateLevel();
    if (game.settings().soundOn) {
        window_.Beep();
    }
    FlashTitle();
}

void Levels::ChooseLevel(std::int16_t newLevel, bool paused) {
    SetLevel(newLevel);
    if (window_.gameActive()) {
        startLevel_ = newLevel;
        UpdateLevel(!paused);
    } else {
        ShowScoreFactor();
    }
}

// A window manager draws the title bar in its own colours and offers no way
// to invert them, so the menu bar right under it flashes instead (the toolbar
// where the menus live outside the window).
void Levels::FlashTitle() {
    QMenuBar* menus = window_.menuBar();
    QWidget* strip = menus->isNativeMenuBar() ? static_cast<QWidget*>(window_.controls().tbView)
                                              : static_cast<QWidget*>(menus);
    const bool ownPalette = strip->testAttribute(Qt::WA_SetPalette);
    const QPalette original = strip->palette();
    const auto invert = [&](bool inverted) {
        if (inverted) {
            strip->setPalette(Inverted(original));
        } else {
            // An inherited palette is inherited again, so later theme changes still reach it.
            strip->setPalette(ownPalette ? original : QPalette());
        }
    };
    invert(true);
    for (int i = 1; i <= 3; ++i) {
        flashWait_(flashMilliseconds);
        invert(i % 2 == 0);
    }
}

} // namespace korvel
