// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_box.h"

#include "artwork.h"
#include "bevel_grid.h"
#include "board_painter.h"
#include "clock_random.h"
#include "drawing_surface.h"
#include "letter_codec.h"
#include "line_control.h"
#include "named_controls.h"
#include "quad.h"
#include "text_fit.h"
#include "twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <utility>

namespace korvel {

namespace {

using Shape = DrawingSurface::Shape;

// The size is the client area's: the frame around it is the window manager's.
constexpr double boxWidth = 5865;
constexpr double boxHeight = 3000;
// Below this a text is too small to read; it may then be cut short.
constexpr double smallestPoints = 6.5;

// The maker's name, kept as numbers so that it is no plain text in the program.
constexpr int makerRadix = 58;
constexpr std::array<std::uint64_t, 3> makerWords{66214, 7093867407, 1821918712735};

QFont ArialFont(double points, bool bold, bool italic) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QLabel* MakeIcon(QWidget* parent, const char* name, const char* picture, const TwipsRect& place) {
    QLabel* icon = Named(new QLabel(parent), name);
    PlaceInTwips(*icon, place);
    icon->setPixmap(
        Artwork::Pixmap(QString::fromLatin1(picture), icon->size(), parent->devicePixelRatioF()));
    return icon;
}

// At the font of the lines above it; a long path loses its first folders
// rather than the file's name, and the whole path is the tooltip.
void ShowReadMe(QLabel& label, const QString& path) {
    const QString lead = QStringLiteral("Read me: ");
    const QFontMetrics metrics = label.fontMetrics();
    const int room = label.width() - metrics.horizontalAdvance(lead);
    label.setText(lead + metrics.elidedText(QDir::toNativeSeparators(path), Qt::ElideLeft, room));
    label.setToolTip(path);
}

void SetTextColour(QLabel& label, const QColor& colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

} // namespace

AboutBox::AboutBox(RandomSource& random, QWidget* owner, AboutTiming timing)
    : QDialog(owner), random_(random), timing_(std::move(timing)) {
    setObjectName(QStringLiteral("fAbout"));
    setWindowTitle(QStringLiteral("About Korvel"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(ArialFont(8.25, false, true));
    setFixedSize(ToPixels(boxWidth), ToPixels(boxHeight));
    BuildControls();
    PositionForm(*this, owner);

    random_.SeedFromClock();
    // In double, so that a fraction just below 1 cannot round up to 13.
    aboutSize_ = static_cast<std::int16_t>(static_cast<double>(random_.NextFraction()) * 3 + 10);
    innerRing_ = InnerRing(aboutSize_);
    DrawingSurface& picture = *controls_.picAbout;
    picture.SetScale(aboutSize_, aboutSize_);
    aboutPixel_ = picture.UnitsPerPixel(aboutSize_);
    DrawBevelGrid(picture, aboutSize_, aboutPixel_);
    // Moved to a screen of another pixel ratio: the grid comes back, the next
    // pass brings the blocks.
    connect(&picture, &DrawingSurface::drawingLost, this,
            [this] { DrawBevelGrid(*controls_.picAbout, aboutSize_, aboutPixel_); });
}

void AboutBox::BuildControls() {
    Controls& c = controls_;
    c.picAbout = Named(new DrawingSurface(this), "picAbout");
    PlaceInTwips(*c.picAbout, {120, 120, 2775, 2775});
    c.Picture1 = MakeIcon(this, "Picture1", "korvel", {3000, 120, 480, 480});

    // The white title lies 45 twips up and left of the black one, beneath it:
    // a highlight that lifts the black letters off the grey.
    const QFont title = ArialFont(26.25, true, true);
    c.Label2[0] = MakeLabel(this, "Label2", QStringLiteral(" Korvel"), {3555, 75, 2100, 495});
    c.Label2[1] = MakeLabel(this, "Label2", QStringLiteral(" Korvel"), {3600, 120, 2055, 495});
    for (std::size_t i = 0; i < c.Label2.size(); ++i) {
        c.Label2[i]->setProperty("index", static_cast<int>(i));
        c.Label2[i]->setFont(title);
    }
    SetTextColour(*c.Label2[0], Qt::white);
    SetTextColour(*c.Label2[1], Qt::black);

    c.Label1 =
        MakeLabel(this, "Label1", QStringLiteral("for Linux desktops"), {3000, 840, 2205, 285});
    c.Label1->setProperty("index", 0);
    c.Label1->setFont(ArialFont(9.75, true, true));
    c.Label9 = MakeLabel(this, "Label9", QStringLiteral("Version 2.0"), {3000, 1080, 1575, 255});
    c.Label9->setProperty("index", 1);
    c.Label9->setFont(ArialFont(8.25, true, false));
    c.Line1 =
        Named(new LineControl(this, {3000, 1440}, {5760, 1440}, QColor(0x80, 0x80, 0x80)), "Line1");
    c.Line2 = Named(new LineControl(this, {3000, 1455}, {5760, 1455}, Qt::white), "Line2");

    c.Picture2 = MakeIcon(this, "Picture2", "book", {3000, 1560, 480, 480});
    c.lblMaker = MakeLabel(this, "lblMaker", MakerLine(), {3600, 1680, 2175, 255}, Qt::AlignRight);
    c.Picture3 = MakeIcon(this, "Picture3", "telephone", {3000, 2280, 480, 480});
    c.lblEmail = MakeLabel(this, "lblEmail", QStringLiteral("Rules: the Help menu"),
                           {3600, 2160, 2175, 255}, Qt::AlignRight);
    SetTextColour(*c.lblEmail, QColor(0x40, 0x40, 0x40));
    c.Label5 = MakeLabel(this, "Label5", QStringLiteral("Help file: Korvel.hlp"),
                         {3600, 2400, 2175, 255}, Qt::AlignRight);
    c.Label6 = MakeLabel(this, "Label6", QString(), {3600, 2640, 2175, 255}, Qt::AlignRight);

    // Made for Arial; the face standing in for it may be wider.
    for (QLabel* label : {c.Label2[1], c.Label1, c.Label9, c.lblMaker, c.lblEmail, c.Label5}) {
        ShrinkFontToFit(*label, smallestPoints);
    }
    c.Label2[0]->setFont(c.Label2[1]->font());
    c.Label6->setFont(c.Label5->font());
    ShowReadMe(*c.Label6, ReadMePath(QCoreApplication::applicationDirPath()));
}

void AboutBox::Open(QWidget* owner) {
    ClockRandom random;
    AboutBox box(random, owner);
    QTimer::singleShot(0, &box, &AboutBox::Animate);
    box.exec();
}

void AboutBox::Animate() {
    repaint();
    controls_.picAbout->SetPenWidth(1);
    do {
        RunPass();
    } while (!stopAnimation_);
    accept();
}

void AboutBox::RunPass() {
    DrawingSurface& picture = *controls_.picAbout;
    random_.SeedFromClock();
    static constexpr std::array<char, 3> letters{Red, Blue, Purple};
    const char letter =
        letters[static_cast<std::size_t>(static_cast<double>(random_.NextFraction()) * 3)];
    for (std::int16_t c = 1; c <= aboutSize_; ++c) {
        for (std::int16_t r = 1; r <= aboutSize_; ++r) {
            DrawAboutBlock(picture, aboutPixel_, c, r, letter);
        }
    }

    const auto toggle = [&](int k) {
        const auto corner = static_cast<std::int16_t>(k + 1);
        ToggleRing(picture, aboutPixel_, corner, corner,
                   static_cast<std::int16_t>(aboutSize_ - 2 * k));
        timing_.letEventsRun();
    };
    // The rest of the half is slept away, with no events running meanwhile.
    const auto waitOut = [this](std::uint32_t start) {
        const std::uint32_t elapsed = timing_.tickCount() - start;
        if (elapsed < halfPassMilliseconds) {
            timing_.wait(halfPassMilliseconds - elapsed);
        }
        timing_.letEventsRun();
    };

    std::uint32_t start = timing_.tickCount();
    for (int k = innerRing_; k >= 0; --k) {
        toggle(k);
    }
    waitOut(start);
    start = timing_.tickCount();
    for (int k = 0; k <= innerRing_; ++k) {
        toggle(k);
    }
    waitOut(start);
}

void AboutBox::closeEvent(QCloseEvent* event) {
    // The box closes itself at the end of the pass; accept() does not come through here.
    stopAnimation_ = true;
    event->ignore();
}

void AboutBox::reject() {
    stopAnimation_ = true;
}

std::int16_t AboutBox::InnerRing(std::int16_t size) {
    return static_cast<std::int16_t>(size % 2 == 0 ? size / 2 - 1 : size / 2);
}

void AboutBox::ToggleRing(DrawingSurface& picture, float pixel, std::int16_t col, std::int16_t row,
                          std::int16_t size) {
    const float inset = 2 * pixel;
    picture.SetDrawMode(DrawingSurface::DrawMode::XorPen);
    picture.SetPenWidth(4);
    picture.Line({col - 1 + inset, row - 1 + inset},
                 {col + size - 1 - inset, row + size - 1 - inset}, Qt::white, Shape::Box);
    picture.SetDrawMode(DrawingSurface::DrawMode::CopyPen);
    picture.SetPenWidth(1);
}

void AboutBox::DrawAboutBlock(DrawingSurface& picture, float pixel, std::int16_t col,
                              std::int16_t row, char letter, std::int16_t age) {
    if (letter == Dead) {
        return;
    }
    const std::optional<QColor> colour = BoardPainter::BoardColour(letter, age);
    if (!colour) {
        return;
    }
    const float c = col;
    const float r = row;
    picture.SetForeColor(*colour);
    picture.Line({c - 1 + 2 * pixel, r - 1 + 2 * pixel}, {c - 4 * pixel, r - 4 * pixel},
                 Shape::FilledBox);
}

QString AboutBox::ReadMePath(const QString& programFolder) {
    const QDir folder(programFolder);
    const QString installed =
        QDir::cleanPath(folder.filePath(QStringLiteral("../share/doc/korvel/README.md")));
    return QFileInfo::exists(installed) ? installed : folder.filePath(QStringLiteral("README.md"));
}

QString AboutBox::MakerLine() {
    QStringList words;
    for (const std::uint64_t word : makerWords) {
        words.append(NumberToLetters(word, makerRadix));
    }
    return words.join(QLatin1Char(' ')) + QStringLiteral(" 1996");
}

} // namespace korvel
