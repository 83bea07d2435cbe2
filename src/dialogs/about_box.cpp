// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_box.h"

#include "artwork.h"
#include "bevel_grid.h"
#include "board_painter.h"
#include "clock_random.h"
#include "compositor_states.h"
#include "drawing_surface.h"
#include "letter_codec.h"
#include "line_control.h"
#include "named_controls.h"
#include "palette_look.h"
#include "quad.h"
#include "text_fit.h"
#include "twips.h"
#include "twips_layout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QTimer>
#include <utility>

namespace korvel {

namespace {

using Shape = DrawingSurface::Shape;

// The size is the client area's: the frame around it is the window manager's.
constexpr double boxWidth = 5865;
constexpr double boxHeight = 3000;

// The maker's name, kept as numbers so that it is no plain text in the program.
constexpr int makerRadix = 58;
constexpr std::array<std::uint64_t, 3> makerWords{66214, 7093867407, 1821918712735};
// The maker's line as the words decode, marked so that the translation tools
// find it; the line shown is looked up by its decoded text.
[[maybe_unused]] constexpr const char* makerLineSource =
    QT_TRANSLATE_NOOP("korvel::AboutBox", "The Korvel project 1996");

// The sizes are those of a desktop with the default font; a larger desktop
// font makes them all larger by as much.
QFont ArialFont(double points, QFont::Weight weight, QFont::Style style) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points * DesktopFontGrowth(QApplication::font()));
    font.setWeight(weight);
    font.setStyle(style);
    return font;
}

// The picture's name, for drawing it once the box has its size.
const char* const pictureProperty = "picture";

QLabel* MakeIcon(QWidget* parent, TwipsLayout& layout, const char* name, const char* picture,
                 const TwipsRect& place) {
    QLabel* icon = layout.Place(Named(new QLabel(parent), name), place);
    icon->setProperty(pictureProperty, QString::fromLatin1(picture));
    return icon;
}

void ShowIcon(QLabel& icon) {
    icon.setPixmap(Artwork::Pixmap(icon.property(pictureProperty).toString(), icon.size(),
                                   icon.devicePixelRatioF()));
}

// At the font of the lines above it; a long path loses its first folders
// rather than the file's name, and the whole path is the tooltip.
void ShowReadMe(QLabel& label, const QString& path) {
    const QString lead = QCoreApplication::translate("korvel::AboutBox", "Read me: ");
    const QFontMetrics metrics = label.fontMetrics();
    const int room = label.width() - metrics.horizontalAdvance(lead);
    label.setText(lead + metrics.elidedText(QDir::toNativeSeparators(path), Qt::ElideLeft, room));
    label.setToolTip(path);
}

// In the colour nearest to colour that can be read on the window.
void SetTextColour(QLabel& label, const QColor& colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText,
                     PaletteLook::NearestLegible(colour, palette.color(QPalette::Window),
                                                 PaletteLook::textContrast));
    label.setPalette(palette);
}

} // namespace

AboutBox::AboutBox(RandomSource& random, QWidget* owner, TickSource tickCount)
    : QDialog(owner), random_(random), tickCount_(std::move(tickCount)),
      layout_(*this, QSizeF(boxWidth, boxHeight)) {
    setObjectName(QStringLiteral("fAbout"));
    setWindowTitle(tr("About Korvel"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(ArialFont(8.25, QFont::Normal, QFont::StyleItalic));
    BuildControls();
    FitTexts();
    NameForAssistiveTools();
    CompositorStates::Follow(*this);
    PositionForm(*this, owner);

    random_.SeedFromClock();
    // In double, so that a fraction just below 1 cannot round up to 13.
    aboutSize_ = static_cast<int>(static_cast<double>(random_.NextFraction()) * 3 + 10);
    innerRing_ = InnerRing(aboutSize_);
    DrawingSurface& picture = *controls_.picAbout;
    const auto side = static_cast<float>(aboutSize_);
    picture.SetScale(side, side);
    aboutPixel_ = picture.UnitsPerPixel(side);
    DrawBevelGrid(picture, aboutSize_, aboutPixel_);
    // Moved to a screen of another pixel ratio: the grid comes back, the next
    // pass brings the blocks.
    connect(&picture, &DrawingSurface::drawingLost, this,
            [this] { DrawBevelGrid(*controls_.picAbout, aboutSize_, aboutPixel_); });

    // Precise: a coarse timer may end a rest early, and a half lasts at least
    // its 400 ms.
    stepTimer_.setSingleShot(true);
    stepTimer_.setTimerType(Qt::PreciseTimer);
    connect(&stepTimer_, &QTimer::timeout, this, [this] {
        if (const std::optional<std::uint32_t> delay = Step()) {
            stepTimer_.start(static_cast<int>(*delay));
        }
    });
}

void AboutBox::BuildControls() {
    Controls& c = controls_;
    TwipsLayout& layout = layout_;
    const auto label = [this, &layout](const char* name, const QString& text,
                                       const TwipsRect& place,
                                       Qt::Alignment alignment = Qt::AlignLeft) {
        return layout.Place(MakeLabel(this, name, text, place, alignment), place);
    };
    c.picAbout = layout.Place(Named(new DrawingSurface(this), "picAbout"), {120, 120, 2775, 2775});
    c.Picture1 = MakeIcon(this, layout, "Picture1", "korvel", {3000, 120, 480, 480});

    // The white title lies 45 twips up and left of the black one, beneath it:
    // a highlight that lifts the black letters off the grey.
    const QFont title = ArialFont(26.25, QFont::Bold, QFont::StyleItalic);
    c.Label2[0] = label("Label2", tr(" Korvel"), {3555, 75, 2100, 495});
    c.Label2[1] = label("Label2", tr(" Korvel"), {3600, 120, 2055, 495});
    for (std::size_t i = 0; i < c.Label2.size(); ++i) {
        c.Label2[i]->setProperty("index", static_cast<int>(i));
        c.Label2[i]->setFont(title);
        // The space sets the letters off on the screen; a reader needs none.
        c.Label2[i]->setAccessibleName(c.Label2[i]->text().trimmed());
    }
    // The highlight is white on every palette: on a light one it is meant to
    // be barely seen.
    QPalette highlight = c.Label2[0]->palette();
    highlight.setColor(QPalette::WindowText, Qt::white);
    c.Label2[0]->setPalette(highlight);
    SetTextColour(*c.Label2[1], Qt::black);

    c.Label1 = label("Label1", tr("for Linux desktops"), {3000, 840, 2205, 285});
    c.Label1->setProperty("index", 0);
    c.Label1->setFont(ArialFont(9.75, QFont::Bold, QFont::StyleItalic));
    c.Label9 = label("Label9", tr("Version 2.0"), {3000, 1080, 1575, 255});
    c.Label9->setProperty("index", 1);
    c.Label9->setFont(ArialFont(8.25, QFont::Bold, QFont::StyleNormal));
    c.Line1 =
        Named(layout.Place(new LineControl(this, {3000, 1440}, {5760, 1440},
                                           QColor(0x80, 0x80, 0x80), PaletteLook::markContrast)),
              "Line1");
    c.Line2 =
        Named(layout.Place(new LineControl(this, {3000, 1455}, {5760, 1455}, Qt::white)), "Line2");

    c.Picture2 = MakeIcon(this, layout, "Picture2", "book", {3000, 1560, 480, 480});
    c.lblMaker = label("lblMaker", MakerLine(), {3600, 1680, 2175, 255}, Qt::AlignRight);
    c.Picture3 = MakeIcon(this, layout, "Picture3", "telephone", {3000, 2280, 480, 480});
    c.lblEmail =
        label("lblEmail", tr("Rules: the Help menu"), {3600, 2160, 2175, 255}, Qt::AlignRight);
    SetTextColour(*c.lblEmail, QColor(0x40, 0x40, 0x40));
    c.Label5 =
        label("Label5", tr("Help file: Korvel.hlp"), {3600, 2400, 2175, 255}, Qt::AlignRight);
    c.Label6 = label("Label6", QString(), {3600, 2640, 2175, 255}, Qt::AlignRight);
}

// At the default font the face standing in for Arial may be wider than
// Arial: a text too wide for its place is made smaller. A larger desktop font
// keeps the larger sizes, and the box grows until every text has its room.
void AboutBox::FitTexts() {
    Controls& c = controls_;
    if (DesktopFontGrowth(QApplication::font()) > 1) {
        layout_.GrowUntil([this] { return AllTextsFit(*this); });
    } else {
        for (QLabel* label : {c.Label2[1], c.Label1, c.Label9, c.lblMaker, c.lblEmail, c.Label5}) {
            ShrinkFontToFit(*label, smallestPoints);
        }
    }
    c.Label2[0]->setFont(c.Label2[1]->font());
    c.Label6->setFont(c.Label5->font());
    ShowReadMe(*c.Label6, ReadMePath(QCoreApplication::applicationDirPath()));
    for (QLabel* icon : {c.Picture1, c.Picture2, c.Picture3}) {
        ShowIcon(*icon);
    }
}

void AboutBox::NameForAssistiveTools() {
    const Controls& c = controls_;
    c.picAbout->setAccessibleName(tr("Animated board"));
    c.Picture1->setAccessibleName(tr("Korvel icon: a group of four blocks"));
    c.Picture2->setAccessibleName(tr("Icon: an open book"));
    c.Picture3->setAccessibleName(tr("Icon: a telephone"));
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
    step_ = 0;
    stepTimer_.start(0);
}

std::optional<std::uint32_t> AboutBox::Step() {
    const int rings = innerRing_ + 1;
    if (step_ == 2 * rings) {
        if (stopAnimation_) {
            accept();
            return std::nullopt;
        }
        step_ = 0;
    }
    if (step_ == 0) {
        FillBoard();
    }
    if (step_ % rings == 0) {
        halfStart_ = tickCount_();
    }
    // Out from the centre in the first half, back from the edge in the second.
    const int k = step_ < rings ? innerRing_ - step_ : step_ - rings;
    const auto corner = k + 1;
    ToggleRing(*controls_.picAbout, aboutPixel_, corner, corner, aboutSize_ - 2 * k);
    ++step_;
    if (step_ % rings != 0) {
        return 0;
    }
    const std::uint32_t elapsed = tickCount_() - halfStart_;
    return elapsed < halfPassMilliseconds ? halfPassMilliseconds - elapsed : 0;
}

void AboutBox::FillBoard() {
    ++passes_;
    random_.SeedFromClock();
    static constexpr std::array<char, 3> letters{Red, Blue, Purple};
    const char letter =
        letters[static_cast<std::size_t>(static_cast<double>(random_.NextFraction()) * 3)];
    for (int c = 1; c <= aboutSize_; ++c) {
        for (int r = 1; r <= aboutSize_; ++r) {
            DrawAboutBlock(*controls_.picAbout, aboutPixel_, c, r, letter);
        }
    }
}

void AboutBox::closeEvent(QCloseEvent* event) {
    // The box closes itself at the end of the pass; accept() does not come through here.
    stopAnimation_ = true;
    event->ignore();
}

// Hidden by the program itself, not minimised: no step runs after it.
void AboutBox::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) {
        stepTimer_.stop();
    }
    QDialog::hideEvent(event);
}

void AboutBox::reject() {
    stopAnimation_ = true;
}

int AboutBox::InnerRing(int size) {
    return size % 2 == 0 ? size / 2 - 1 : size / 2;
}

void AboutBox::ToggleRing(DrawingSurface& picture, float pixel, int col, int row, int size) {
    const float inset = 2 * pixel;
    const auto left = static_cast<float>(col);
    const auto top = static_cast<float>(row);
    const auto width = static_cast<float>(size);
    picture.SetDrawMode(DrawingSurface::DrawMode::XorPen);
    picture.SetPenWidth(4);
    picture.Line({left - 1 + inset, top - 1 + inset},
                 {left + width - 1 - inset, top + width - 1 - inset}, Qt::white, Shape::Box);
    picture.SetDrawMode(DrawingSurface::DrawMode::CopyPen);
    picture.SetPenWidth(1);
}

void AboutBox::DrawAboutBlock(DrawingSurface& picture, float pixel, int col, int row, char letter,
                              int age) {
    if (letter == Dead) {
        return;
    }
    const std::optional<QColor> colour = BoardPainter::BoardColour(letter, age);
    if (!colour) {
        return;
    }
    const auto c = static_cast<float>(col);
    const auto r = static_cast<float>(row);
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
    const QString line = words.join(QLatin1Char(' ')) + QStringLiteral(" 1996");
    return tr(line.toUtf8().constData());
}

} // namespace korvel
