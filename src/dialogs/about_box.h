// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "random_source.h"
#include "twips_layout.h"
#include "window_utilities.h"

#include <QDialog>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <optional>

class QLabel;

namespace korvel {

class DrawingSurface;
class LineControl;

// The modal box fAbout, "About Korvel": the title, the version, the maker's
// lines and a small board that animates while the box is open. Each pass
// fills the board with one colour, lets white rings spread from the centre
// and takes them back from the edge inwards. A request to close is answered
// at the end of the running pass.
//
// The animation runs in steps on a timer of the event loop, one ring per
// step, and rests the remainder of each half on the same timer: between two
// steps the keys, the window system and assistive tools are served at once.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    struct Controls {
        DrawingSurface* picAbout = nullptr;
        QLabel* Picture1 = nullptr;
        // Label2(0) is the white title, Label2(1) the black one.
        std::array<QLabel*, 2> Label2{};
        // Label1(0): the platform line.
        QLabel* Label1 = nullptr;
        // Label9(1): the version.
        QLabel* Label9 = nullptr;
        LineControl* Line1 = nullptr;
        LineControl* Line2 = nullptr;
        QLabel* Picture2 = nullptr;
        QLabel* lblMaker = nullptr;
        QLabel* Picture3 = nullptr;
        QLabel* lblEmail = nullptr;
        QLabel* Label5 = nullptr;
        QLabel* Label6 = nullptr;
    };

    // Loads the box over owner: places it, picks the board's size from
    // random and draws the empty grid. random must outlive the box; the
    // halves of a pass are timed on tickCount.
    AboutBox(RandomSource& random, QWidget* owner, TickSource tickCount = TickCount);

    // The Help menu's About command: the box shown modally over owner,
    // animating until the player closes it.
    static void Open(QWidget* owner);

    // Starts the passes on the box's timer; they run until a close request,
    // then the box unloads. Hiding the box any other way stops them at once.
    void Animate();
    // One step: a pass begins with a new colour over the whole board and its
    // innermost ring, every further step toggles the next ring, out and then
    // back. Returns the milliseconds until the next step, which rest out each
    // half to at least halfPassMilliseconds; none once the box has unloaded,
    // at the first step after a close request has let the pass finish.
    std::optional<std::uint32_t> Step();

    const Controls& controls() const { return controls_; }
    int aboutSize() const { return aboutSize_; }
    float aboutPixel() const { return aboutPixel_; }
    int innerRing() const { return innerRing_; }
    bool stopAnimation() const { return stopAnimation_; }
    // The rings toggled so far in the running pass, from 0 to twice the rings.
    int passStep() const { return step_; }
    // The passes begun since the box was loaded.
    int passes() const { return passes_; }
    // Whether a step is due: false before Animate and once the box is hidden.
    bool animating() const { return stepTimer_.isActive(); }

    static constexpr std::uint32_t halfPassMilliseconds = 400;

    // The innermost ring of a board of size cells: a single cell for an odd
    // size, a 2 x 2 square for an even one.
    static int InnerRing(int size);
    // XOR-draws the outline of the ring of size cells whose top left cell is
    // (col, row), two pixels inside it: drawn twice, it leaves no trace.
    static void ToggleRing(DrawingSurface& picture, float pixel, int col, int row, int size);
    // Fills cell (col, row) in the colour of a block of the letter and age;
    // nothing for a letter other than B, W, R or S.
    static void DrawAboutBlock(DrawingSurface& picture, float pixel, int col, int row, char letter,
                               int age = 0);
    // The maker's line, composed from stored numbers.
    static QString MakerLine();
    // The read-me as installed, under the prefix the program lies in; in a
    // build, beside the program.
    static QString ReadMePath(const QString& programFolder);

public slots:
    // Escape asks to close, like the close button.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    void FitTexts();
    void NameForAssistiveTools();
    void FillBoard();

    RandomSource& random_;
    TickSource tickCount_;
    TwipsLayout layout_;
    Controls controls_;
    int aboutSize_ = 10;
    float aboutPixel_ = 0;
    int innerRing_ = 4;
    bool stopAnimation_ = false;
    int step_ = 0;
    int passes_ = 0;
    std::uint32_t halfStart_ = 0;
    QTimer stepTimer_;
};

} // namespace korvel
