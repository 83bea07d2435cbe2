// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "random_source.h"
#include "twips_layout.h"
#include "window_utilities.h"

#include <QCoreApplication>
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QLabel;

namespace korvel {

class DrawingSurface;
class LineControl;

// How the About box's animation passes the time: the millisecond count, a
// wait during which nothing else runs, and a chance for pending events.
// Tests give a clock of their own so that nothing really waits.
struct AboutTiming {
    TickSource tickCount = TickCount;
    std::function<void(std::uint32_t milliseconds)> wait = [](std::uint32_t milliseconds) {
        WaitTicks(milliseconds);
    };
    std::function<void()> letEventsRun = [] { QCoreApplication::processEvents(); };
};

// The modal box fAbout, "About Korvel": the title, the version, the maker's
// lines and a small board that animates while the box is open. Each pass
// fills the board with one colour, lets white rings spread from the centre
// and takes them back from the edge inwards. A request to close is answered
// at the end of the running pass.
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
    // random and draws the empty grid. random must outlive the box.
    AboutBox(RandomSource& random, QWidget* owner, AboutTiming timing = {});

    // The Help menu's About command: the box shown modally over owner,
    // animating until the player closes it.
    static void Open(QWidget* owner);

    // Runs passes until a close request, then unloads the box.
    void Animate();
    // One pass: a new colour over the whole board, the rings out and back,
    // each half lasting at least halfPassMilliseconds.
    void RunPass();

    const Controls& controls() const { return controls_; }
    std::int16_t aboutSize() const { return aboutSize_; }
    float aboutPixel() const { return aboutPixel_; }
    std::int16_t innerRing() const { return innerRing_; }
    bool stopAnimation() const { return stopAnimation_; }

    static constexpr std::uint32_t halfPassMilliseconds = 400;

    // The innermost ring of a board of size cells: a single cell for an odd
    // size, a 2 x 2 square for an even one.
    static std::int16_t InnerRing(std::int16_t size);
    // XOR-draws the outline of the ring of size cells whose top left cell is
    // (col, row), two pixels inside it: drawn twice, it leaves no trace.
    static void ToggleRing(DrawingSurface& picture, float pixel, std::int16_t col, std::int16_t row,
                           std::int16_t size);
    // Fills cell (col, row) in the colour of a block of the letter and age;
    // nothing for a letter other than B, W, R or S.
    static void DrawAboutBlock(DrawingSurface& picture, float pixel, std::int16_t col,
                               std::int16_t row, char letter, std::int16_t age = 0);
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

private:
    void BuildControls();
    void FitTexts();

    RandomSource& random_;
    AboutTiming timing_;
    TwipsLayout layout_;
    Controls controls_;
    std::int16_t aboutSize_ = 10;
    float aboutPixel_ = 0;
    std::int16_t innerRing_ = 4;
    bool stopAnimation_ = false;
};

} // namespace korvel
