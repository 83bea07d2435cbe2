// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing_surface.h"
#include "fake_help.h"
#include "fake_prompts.h"
#include "game_assembly.h"
#include "main_window_controls.h"
#include "scripted_random.h"
#include "settings_store.h"
#include "status_bar.h"
#include "temp_config.h"
#include "toolbar.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QLabel>
#include <QPoint>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

namespace korvel {

// Also lets a test look at the window at the moment a box or the name prompt appears.
class WatchingPrompts final : public FakePrompts {
public:
    void Information(const QString& title, const QString& text) override {
        if (onShow) {
            onShow();
        }
        FakePrompts::Information(title, text);
    }
    std::optional<QString> AskText(const QString& title, const QString& prompt,
                                   const QString& defaultText, int maxLength) override {
        if (onShow) {
            onShow();
        }
        return FakePrompts::AskText(title, prompt, defaultText, maxLength);
    }

    std::function<void()> onShow;
};

// A main window of its own for every test, on a settings file of its own in a
// temporary config folder, with deals the test chooses and title flashes
// that do not wait.
class KorvelTest : public TempConfigTest {
protected:
    // Every block dealt red: on an empty Dump a piece of them then lays red
    // and white in turn on the same group, so a game can go on for as long as
    // a test needs.
    KorvelTest() : random(ScriptedRandom::Dealing("R", true)) {}

    // The [General] lines of the settings file; a small board, three lives.
    void WriteSettings(const QByteArray& general) { WriteFile("[General]\n" + general); }

    // Makes the window on the settings file as it is now and loads it.
    void Make() {
        store = std::make_unique<SettingsStore>();
        MakeOn(*store);
    }
    void MakeOn(SettingsStore& on) {
        korvel = std::make_unique<GameAssembly>(on, help, &prompts, &random);
        controls = ControlsOf(korvel->window());
        korvel->levels().SetFlashWait([this](std::uint32_t milliseconds) {
            flashWaits.push_back(milliseconds);
            if (onFlashWait) {
                onFlashWait();
            }
        });
        korvel->Load();
        window().show();
        QApplication::processEvents();
        window().LayOutWindow();
    }

    MainWindow& window() { return korvel->window(); }
    Game& game() { return window().game(); }
    const MainWindow::Controls& c() { return controls; }
    QAction* Button(const char* key) { return c().tbView->Button(QString::fromLatin1(key)); }
    QString Panel(const char* key) { return c().fStatB->Panel(QString::fromLatin1(key))->text(); }

    // The middle of cell (column, row) of a board view, in its pixels.
    static QPoint Pixel(const DrawingSurface& surface, int column, int row) {
        return (QPointF(surface.contentsRect().topLeft()) +
                surface.ToPixels(QPointF(column - 0.5, row - 0.5)))
            .toPoint();
    }

    // The player lays the selected Korvel group on Dump vertex (x, y): a
    // left click on the group's top left cell.
    void Move(int x = 1, int y = 1) {
        ASSERT_TRUE(game().DropResult(x, y).has_value()) << "no move at " << x << ", " << y;
        const std::int32_t pieces = game().piecesPlaced();
        QTest::mouseClick(c().picBoard, Qt::LeftButton, {}, Pixel(*c().picBoard, x, y));
        ASSERT_EQ(game().piecesPlaced(), pieces + 1) << "the click laid no piece";
    }
    void Moves(int count) {
        for (int i = 0; i < count; ++i) {
            Move();
        }
    }

    // Starts a game and makes its first move, which scores.
    std::int32_t StartScoringGame() {
        c().mnuGStart->trigger();
        Move();
        return game().score();
    }

    // Fills the current mode's list with ten entries of the score.
    void FillList(std::int32_t score) {
        for (std::size_t i = 0; i < HighScoreList::slotCount; ++i) {
            korvel->highScores().InsertHighScore(score, QStringLiteral("Bea"));
        }
    }

    FakeHelp help;
    WatchingPrompts prompts;
    ScriptedRandom random;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<GameAssembly> korvel;
    MainWindow::Controls controls;
    std::vector<std::uint32_t> flashWaits;
    std::function<void()> onFlashWait;
};

// A 3 x 3 board, three lives, level 0, no sound.
inline const QByteArray smallTimed = "Board size=3\nLives=3\nSound=False\n";
inline const QByteArray smallStrategy = smallTimed + "Strategy version=True\n";

} // namespace korvel
