// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "help_service.h"
#include "settings.h"
#include "twips_layout.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QKeyEvent;
class QLabel;
class QRadioButton;
class QSlider;
class QStatusBar;
class QToolBar;

namespace korvel {

class CaptionCheckBox;
class DrawingSurface;
class LineControl;

// The modal dialog fOptions: board size, lives, what a renewed block becomes,
// white block frequency, the most zaps, the Korvel's side, the symbols on the
// blocks and the pause on leaving the window. Every slider has
// a live preview or a value label; two toolbar buttons fill in the easiest and
// the hardest combination. Nothing changes until the player applies, and even
// then only the settings handed out, never the store.
class OptionsDialog : public QDialog {
    Q_OBJECT

public:
    // The controls, by the names the game's rules give them.
    struct Controls {
        QToolBar* tbView = nullptr;
        QLabel* Label1 = nullptr;
        QSlider* sldrSize = nullptr;
        DrawingSurface* picShowSize = nullptr;
        CaptionCheckBox* chkSwapKorvelDump = nullptr;
        QLabel* Label8 = nullptr;
        std::array<QRadioButton*, 2> optNL{};
        QLabel* lblNL = nullptr;
        QSlider* sldrNL = nullptr;
        QLabel* lblNL0 = nullptr;
        QLabel* lblNL1 = nullptr;
        // Line1 to Line5: the arrow from lblNL0 to lblNL1.
        std::array<LineControl*, 5> Line{};
        QLabel* Label7 = nullptr;
        QSlider* sldrLives = nullptr;
        DrawingSurface* picLives = nullptr;
        QLabel* Label4 = nullptr;
        QSlider* sldrWhite = nullptr;
        QLabel* Label5 = nullptr;
        QLabel* Label6 = nullptr;
        QLabel* lblWhite = nullptr;
        QLabel* lblRed = nullptr;
        QLabel* lblBlue = nullptr;
        QLabel* Label9 = nullptr;
        QLabel* Picture1 = nullptr;
        QLabel* Label11 = nullptr;
        QSlider* sldrZap = nullptr;
        QLabel* lblZap = nullptr;
        CaptionCheckBox* chkShapes = nullptr;
        CaptionCheckBox* chkPauseInactive = nullptr;
        CaptionCheckBox* chkKeepGame = nullptr;
        QStatusBar* StatusBar1 = nullptr;
    };

    // How the Options command shows the dialog: exec() unless a test says otherwise.
    using ShowModal = std::function<void(OptionsDialog& dialog)>;
    // What the window does once the dialog has gone: the settings the player
    // applied, or nothing when it was closed without applying.
    using Afterwards = std::function<void(const std::optional<Settings>& applied)>;

    // Loads the dialog over owner and places it there; the controls stay
    // empty until ReadValues. Settings outside their ranges are held to them.
    OptionsDialog(const Settings& settings, HelpService& help, QWidget* owner);

    // The Options command: loads the dialog over owner, reads the values,
    // shows it modally and, however it closed, runs afterwards.
    static void RunOptionsCommand(const Settings& settings, HelpService& help, QWidget* owner,
                                  const Afterwards& afterwards, const ShowModal& showModal = {});

    const Controls& controls() const { return controls_; }
    // The toolbar button of the key, or null for an unknown key.
    QAction* Button(const QString& key) const;

    // Copies the settings into the controls.
    void ReadValues();
    // What "yes" applied; nothing until then, and nothing after "close".
    const std::optional<Settings>& applied() const { return applied_; }

    // A click on the toolbar button of the key.
    void ButtonClick(const QString& key);

    void ShowSizePreview();
    void ShowLivesPreview();
    void ShowWhiteLabels();
    void ShowRenewedPreview();
    void ShowZapLabel();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void BuildToolbar();
    void FitFont();
    void ShowIllustration();
    void SetHeadingFont();
    void RegisterHelp();
    void NameControls();
    void ConnectControls();
    void DrawLivesPreview();
    void ApplySettings();
    // Sets the sliders of the lives, white and zaps to the values given and
    // the renewed life to "Brand new" or to one degree younger.
    void Preset(int lives, int whitePercent, bool degreeYounger, int zaps);

    Settings settings_;
    HelpService& help_;
    Controls controls_;
    std::optional<Settings> applied_;
    TwipsLayout layout_;
};

} // namespace korvel
