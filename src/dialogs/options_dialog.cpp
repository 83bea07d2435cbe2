// SPDX-License-Identifier: GPL-3.0-or-later
#include "options_dialog.h"

#include "artwork.h"
#include "bevel_grid.h"
#include "board_painter.h"
#include "caption_check_box.h"
#include "compositor_states.h"
#include "drawing_surface.h"
#include "line_control.h"
#include "named_controls.h"
#include "number_text.h"
#include "palette_look.h"
#include "text_fit.h"
#include "ticked_slider.h"
#include "twips.h"
#include "whats_this_help.h"
#include "window_utilities.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace korvel {

namespace {

using Shape = DrawingSurface::Shape;

// The size is the client area's: the frame around it is the window manager's.
constexpr double dialogWidth = 6090;
// A row below the controls of the first version holds the symbols' check box
// and, beside it on two lines, the pause on leaving the window.
constexpr double dialogHeight = 5475;
// In twips, like the dialog's size. BuildControls puts the status bar's top at 5475 - 330 = 5145,
// just below the lowest check box, which ends at 4620 + 495 = 5115.
constexpr double statusBarHeight = 330;
// The topic behind the toolbar's help button; RegisterHelp gives the single controls numbers of
// their own.
constexpr int helpTopic = 73;

// The previews show red blocks as the boards draw them.
QColor RedOfAge(int age) {
    // The result is dereferenced at once, so age must be one that has a red colour. Callers pass 0
    // to lives - 1 for the lives preview, and oldBlockAge or oldBlockAge less the chosen degrees
    // for the renewal preview.
    return *BoardPainter::BoardColour(Red, age);
}
// The renewal preview's block before the move renews it.
constexpr int oldBlockAge = 7;
const QColor etchShadow(0x80, 0x80, 0x80);

// A label filled with a colour of its own and framed by a thin line.
QLabel* MakeSwatch(QWidget* parent, TwipsLayout& layout, const char* name, const TwipsRect& place,
                   const QColor& background, const QColor& text = Qt::black) {
    QLabel* label =
        layout.Place(MakeLabel(parent, name, QString(), place, Qt::AlignHCenter), place);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Without this a label leaves its background unpainted, and neither the colour set here nor a
    // later SetSwatchColour would show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
    return label;
}

void SetSwatchColour(QLabel& label, const QColor& colour) {
    // Works on a copy of the label's present palette and replaces the background alone, so the
    // text colour MakeSwatch chose stays.
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, colour);
    label.setPalette(palette);
}

QSlider* MakeSlider(QWidget* parent, TwipsLayout& layout, const char* name, const TwipsRect& place,
                    int minimum, int maximum, int pageStep) {
    QSlider* slider = layout.Place(Named(new TickedSlider(parent), name), place);
    // The range is set while nothing is connected yet, so a value moved into it here runs no
    // preview. One tick stands for one page step: every 5 percent on sldrWhite, every single step
    // on the other sliders.
    slider->setRange(minimum, maximum);
    slider->setPageStep(pageStep);
    slider->setTickInterval(pageStep);
    return slider;
}

// Programmatic changes run their routine once, by the caller, not again by the signal.
void SetQuietly(QSlider& slider, int value) {
    // The blocker lasts to the end of the function, so valueChanged does not reach the Show
    // routines. The caller must run the matching one afterwards, or the labels and previews keep
    // showing the old value. A value outside the slider's range ends up at the nearer end.
    const QSignalBlocker quiet(&slider);
    slider.setValue(value);
}

void SelectQuietly(QRadioButton& option) {
    // Only this button is silenced. The other one is unchecked by Qt in turn and still emits
    // toggled(false), which the handler in ConnectControls ignores; so here too the caller runs
    // ShowRenewedPreview itself.
    const QSignalBlocker quiet(&option);
    option.setChecked(true);
}

// An etched rule: a grey line, which must stand out from the window, with a
// white one beside it.
void AddRule(QWidget* parent, TwipsLayout& layout, QPointF from, QPointF to, QPointF besideFrom,
             QPointF besideTo) {
    layout.Place(new LineControl(parent, from, to, etchShadow, PaletteLook::markContrast));
    layout.Place(new LineControl(parent, besideFrom, besideTo, Qt::white));
}

// The ends of a setting's range in the table, for the sliders that show the
// setting as it is stored.
int Minimum(SettingIndex setting) {
    // The cast drops any fraction, so this suits only settings whose limits are whole numbers. The
    // white chance goes through WhitePercent instead.
    return static_cast<int>(settingsTable[setting].minimum);
}

int Maximum(SettingIndex setting) {
    return static_cast<int>(settingsTable[setting].maximum);
}

// sldrWhite shows the white chance in whole percent.
int WhitePercent(float chance) {
    // Rounded, not cut off: a chance of 0.126 shows as 13, not 12. ApplySettings reads the slider
    // back, so such a chance would then be stored as 0.13.
    return static_cast<int>(std::lround(100 * chance));
}

float WhiteChance(int percent) {
    return static_cast<float>(percent) / 100.0f;
}

// A percentage with the player's decimal point, as the status bar shows its
// numbers.
QString PercentText(double percent, int decimals) {
    return LocalNumberText(percent, decimals) + QLocale().percent();
}

// sldrNL shows how many steps younger a renewed block is made.
int DegreesYounger(int renewedLife) {
    // The setting is stored as zero or a negative number: -3 shows as 3. Changing the sign also
    // turns the range round, so the setting's minimum gives the slider's maximum.
    return -renewedLife;
}

// The way back from DegreesYounger: 3 on the slider is stored as -3. "Brand new" does not come
// through here; ApplySettings stores its 0 directly.
std::int16_t RenewedLife(int degreesYounger) {
    return static_cast<std::int16_t>(-degreesYounger);
}

} // namespace

// The order matters. FitFont measures the finished controls and resizes the toolbar's icons, so
// both Build steps come first; the illustration needs the sizes FitFont leaves. Connecting comes
// after the ranges are set, so building draws no preview. The dialog is placed last, when its size
// is settled. The controls show the settings only after ReadValues, which the caller must run.
OptionsDialog::OptionsDialog(const Settings& settings, HelpService& help, QWidget* owner)
    : QDialog(owner), settings_(ClampSettings(settings)), help_(help),
      layout_(*this, QSizeF(dialogWidth, dialogHeight)) {
    setObjectName(QStringLiteral("fOptions"));
    setWindowTitle(tr("Options"));
    // With the customize hint the window gets just the title bar and close button named here, not
    // the default set of buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(Artwork::Icon(QStringLiteral("korvel"), 32));
    BuildControls();
    BuildToolbar();
    FitFont();
    ShowIllustration();
    RegisterHelp();
    NameControls();
    ConnectControls();
    CompositorStates::Follow(*this);
    PositionForm(*this, owner);
}

// Builds the dialog from the settings, fills it, shows it and hands the outcome to afterwards. The
// optional stays empty when the dialog was closed without applying, so afterwards must handle both
// cases; it is called either way, if there is one. A showModal given by the caller takes the place
// of exec and must return only when the dialog is done.
void OptionsDialog::RunOptionsCommand(const Settings& settings, HelpService& help, QWidget* owner,
                                      const Afterwards& afterwards, const ShowModal& showModal) {
    std::optional<Settings> applied;
    // Unloaded before the window starts over.
    {
        OptionsDialog dialog(settings, help, owner);
        dialog.ReadValues();
        if (showModal) {
            showModal(dialog);
        } else {
            dialog.exec();
        }
        // Copied out here because the dialog is destroyed at the end of this block, before
        // afterwards runs.
        applied = dialog.applied();
    }
    if (afterwards) {
        afterwards(applied);
    }
}

// At the default font, whose texts are a little too wide for some places:
// one size for every text, the largest at which each fits its place. A
// larger desktop font keeps its size, and the dialog grows until every text
// has its room.
void OptionsDialog::FitFont() {
    if (DesktopFontGrowth(font()) > 1) {
        layout_.GrowUntil([this] { return AllTextsFit(*this); });
        // BuildToolbar set the icon size in unscaled pixels, so the scale the layout has grown to
        // is applied here, rounded to a whole pixel.
        const int side = static_cast<int>(std::lround(Artwork::buttonSide * layout_.scale()));
        controls_.tbView->setIconSize(QSize(side, side));
        return;
    }
    QFont text = font();
    // Goes down by a quarter point at a time, from 9 to 8.75 to 8.5 and so on. The limit is tested
    // before the step, so the size does not fall below smallestPoints; if the texts still do not
    // fit there, that size stays.
    while (text.pointSizeF() - 0.25 >= smallestPoints && !AllTextsFit(*this)) {
        text.setPointSizeF(text.pointSizeF() - 0.25);
        setFont(text);
        // The headings have a font of their own, copied from the dialog's. It is made anew at each
        // step, or they could keep an earlier size and spoil the next measurement.
        SetHeadingFont();
    }
}

void OptionsDialog::SetHeadingFont() {
    QFont heading = font();
    heading.setBold(true);
    heading.setUnderline(true);
    const Controls& c = controls_;
    for (QLabel* label : {c.Label1, c.Label4, c.Label7, c.Label8, c.Label9}) {
        label->setFont(heading);
    }
}

// Creates every control but the toolbar as a child of the dialog, which deletes them with itself;
// controls_ keeps pointers for the other methods. Places are left, top, width and height in twips.
// Texts that depend on a setting stay empty until ReadValues runs the Show routines.
void OptionsDialog::BuildControls() {
    Controls& c = controls_;
    TwipsLayout& layout = layout_;
    const auto label = [this, &layout](const char* name, const QString& text,
                                       const TwipsRect& place,
                                       Qt::Alignment alignment = Qt::AlignLeft) {
        return layout.Place(MakeLabel(this, name, text, place, alignment), place);
    };

    // Each call names the grey line's ends first, then those of the white one 15 or 20 twips below
    // it or to its right.
    AddRule(this, layout, {120, 460}, {6000, 460}, {120, 480}, {6000, 480});
    AddRule(this, layout, {120, 2160}, {6000, 2160}, {120, 2180}, {6000, 2180});
    AddRule(this, layout, {120, 3000}, {6000, 3000}, {120, 3020}, {6000, 3020});
    AddRule(this, layout, {3000, 600}, {3000, 2040}, {3015, 600}, {3015, 2040});
    AddRule(this, layout, {3000, 3120}, {3000, 4440}, {3020, 3120}, {3020, 4440});

    c.Label1 = label("Label1", tr("Size"), {120, 600, 1215, 255});
    c.sldrSize = MakeSlider(this, layout, "sldrSize", {120, 960, 1215, 255},
                            Minimum(BoardSizeSetting), Maximum(BoardSizeSetting), 1);
    // The previews redraw once the thumb is let go, not while it is dragged.
    c.sldrSize->setTracking(false);
    // As wide as it is high, so the cells of the n x n grid come out square.
    c.picShowSize =
        layout.Place(Named(new DrawingSurface(this), "picShowSize"), {1440, 600, 1455, 1455});
    c.chkSwapKorvelDump = layout.Place(
        Named(new CaptionCheckBox(tr("Korvel on the left side "), this), "chkSwapKorvelDump"),
        {120, 1320, 1095, 735});

    c.Label8 = label("Label8", tr("New block in Korvel or Dump"), {3120, 600, 2775, 255});
    const std::array<TwipsRect, 2> optionPlaces{{{3120, 960, 1335, 255}, {3120, 1320, 1455, 255}}};
    const std::array<QString, 2> optionTexts{tr("Brand new"), tr("Degree younger")};
    for (std::size_t i = 0; i < c.optNL.size(); ++i) {
        c.optNL[i] =
            layout.Place(Named(new QRadioButton(optionTexts[i], this), "optNL"), optionPlaces[i]);
        // Both buttons have the same object name, and this property tells them apart. The order
        // counts: the other methods take optNL[0] as "Brand new" and optNL[1] as "Degree younger".
        c.optNL[i]->setProperty("index", static_cast<int>(i));
    }
    c.lblNL = label("lblNL", QString(), {4560, 1320, 255, 255}, Qt::AlignRight);
    // No step younger at all is "Brand new", an option of its own: the slider
    // starts at one step.
    c.sldrNL = MakeSlider(this, layout, "sldrNL", {3075, 1680, 1860, 255},
                          DegreesYounger(Maximum(RenewedLifeSetting)) + 1,
                          DegreesYounger(Minimum(RenewedLifeSetting)), 1);
    c.lblNL0 = MakeSwatch(this, layout, "lblNL0", {5520, 960, 375, 375}, RedOfAge(oldBlockAge));
    // Just a starting colour: ShowRenewedPreview replaces it with the colour of the renewed
    // block's age.
    c.lblNL1 = MakeSwatch(this, layout, "lblNL1", {5520, 1680, 375, 375}, QColor(255, 0, 0));
    const std::array<std::pair<QPointF, QPointF>, 5> arrow{{
        {{5400, 1080}, {5040, 1080}},
        {{5040, 1080}, {5040, 1800}},
        {{5040, 1800}, {5400, 1800}},
        {{5280, 1680}, {5400, 1800}},
        {{5280, 1920}, {5400, 1800}},
    }};
    // The first three lines lead from the upper swatch left, down and right to the lower one; the
    // last two are the arrow head, meeting at its tip (5400, 1800). The array counts from 0, the
    // object names from Line1 to Line5.
    for (std::size_t i = 0; i < arrow.size(); ++i) {
        c.Line[i] = layout.Place(new LineControl(this, arrow[i].first, arrow[i].second, Qt::black,
                                                 PaletteLook::markContrast));
        c.Line[i]->setObjectName(QStringLiteral("Line%1").arg(i + 1));
    }

    c.Label7 = label("Label7", tr("Lives"), {120, 2280, 1215, 255});
    c.sldrLives = MakeSlider(this, layout, "sldrLives", {60, 2520, 1275, 255},
                             Minimum(LivesSetting), Maximum(LivesSetting), 1);
    // Here tracking would do more than redraw: each step of a drag would run ShowLivesPreview and
    // throw away the renewed-life choice.
    c.sldrLives->setTracking(false);
    // 4455 by 495 twips holds nine square cells of 495, matching the 9 by 1 scale in
    // DrawLivesPreview. That draws one cell for each life and one for the dead block, so eight
    // lives fill it.
    c.picLives = layout.Place(Named(new DrawingSurface(this), "picLives"), {1440, 2340, 4455, 495});

    c.Label4 = label("Label4", tr("White block frequency"), {120, 3120, 2775, 255});
    const SettingEntry& white = settingsTable[WhiteChanceSetting];
    c.sldrWhite = MakeSlider(this, layout, "sldrWhite", {60, 3600, 1875, 255},
                             WhitePercent(static_cast<float>(white.minimum)),
                             WhitePercent(static_cast<float>(white.maximum)), 5);
    // The texts at the slider's ends are read from the slider, so it must exist first, and they
    // follow the limits in the settings table.
    c.Label5 = label("Label5", PercentText(c.sldrWhite->minimum(), 0), {120, 3960, 375, 255},
                     Qt::AlignHCenter);
    c.Label6 = label("Label6", PercentText(c.sldrWhite->maximum(), 0), {1440, 3960, 375, 255});
    c.lblWhite = MakeSwatch(this, layout, "lblWhite", {2040, 3480, 855, 255}, Qt::white);
    c.lblRed =
        MakeSwatch(this, layout, "lblRed", {2040, 3840, 855, 255}, QColor(255, 0, 0), Qt::white);
    c.lblBlue =
        MakeSwatch(this, layout, "lblBlue", {2040, 4200, 855, 255}, QColor(0, 0, 255), Qt::white);

    c.Label9 = label("Label9", tr("Maximum available zaps"), {3120, 3120, 2775, 255});
    // Empty for now: ShowIllustration fills it after FitFont, when its size is final.
    c.Picture1 = layout.Place(Named(new QLabel(this), "Picture1"), {3120, 3480, 1830, 750});
    c.Label11 = label("Label11", tr("Zaps"), {5160, 3480, 615, 255});
    c.sldrZap = MakeSlider(this, layout, "sldrZap", {5040, 3720, 510, 255}, Minimum(MaxZapsSetting),
                           Maximum(MaxZapsSetting), 1);
    c.lblZap = label("lblZap", QString(), {5640, 3720, 255, 255}, Qt::AlignRight);

    AddRule(this, layout, {120, 4520}, {6000, 4520}, {120, 4540}, {6000, 4540});
    c.chkShapes =
        layout.Place(Named(new CaptionCheckBox(tr("Shapes on blocks"), this), "chkShapes"),
                     {120, 4620, 2775, 255});
    AddRule(this, layout, {3000, 4620}, {3000, 5100}, {3020, 4620}, {3020, 5100});
    c.chkPauseInactive =
        layout.Place(Named(new CaptionCheckBox(tr("Pause when the window loses the focus"), this),
                           "chkPauseInactive"),
                     {3120, 4620, 2775, 495});
    c.chkKeepGame =
        layout.Place(Named(new CaptionCheckBox(tr("Keep an unfinished game"), this), "chkKeepGame"),
                     {120, 4860, 2775, 255});

    c.StatusBar1 = layout.Place(Named(new QStatusBar(this), "StatusBar1"),
                                {0, dialogHeight - statusBarHeight, dialogWidth, statusBarHeight});
    c.StatusBar1->setSizeGripEnabled(false);
    c.StatusBar1->addWidget(new QLabel(tr("Right-click controls for Help")), 1);
    // The headings must be bold before FitFont measures them, since bold text is wider.
    SetHeadingFont();
}

// Drawn at the size the picture has once the texts have their room.
void OptionsDialog::ShowIllustration() {
    QLabel& picture = *controls_.Picture1;
    picture.setPixmap(Artwork::LegiblePixmap(QStringLiteral("illustration"), picture.size(),
                                             devicePixelRatioF()));
}

void OptionsDialog::BuildToolbar() {
    struct Entry {
        // Becomes the action's object name, by which Button finds it, and the command ButtonClick
        // compares. A key changed here must be changed in both ButtonClick and ReadValues.
        const char* key;
        // The artwork's name, which can differ from the key: "help" shows "options_help".
        const char* picture;
        // Marked for translation here and translated by tr when the button is made. The context in
        // the marker must be this class's full name, or tr does not find the translation.
        const char* tooltip;
    };
    // A null key stands for a separator.
    static constexpr std::array<Entry, 8> entries{{
        {"yes", "yes", QT_TRANSLATE_NOOP("korvel::OptionsDialog", "Apply settings")},
        {nullptr, nullptr, nullptr},
        {"maxease", "maxease",
         QT_TRANSLATE_NOOP("korvel::OptionsDialog", "Easiest settings, lowest score")},
        {"maxscore", "maxscore",
         QT_TRANSLATE_NOOP("korvel::OptionsDialog", "Hardest settings, highest score")},
        {nullptr, nullptr, nullptr},
        {"help", "options_help", QT_TRANSLATE_NOOP("korvel::OptionsDialog", "Help on options")},
        {nullptr, nullptr, nullptr},
        {"close", "close",
         QT_TRANSLATE_NOOP("korvel::OptionsDialog", "Close options. Do not apply settings.")},
    }};
    QToolBar* bar = layout_.Place(Named(new QToolBar(this), "tbView"), {0, 0, dialogWidth, 390});
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(Artwork::buttonSide, Artwork::buttonSide));
    for (const Entry& entry : entries) {
        if (entry.key == nullptr) {
            bar->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(entry.key);
        const QString tooltip = tr(entry.tooltip);
        QAction* button =
            bar->addAction(Artwork::Icon(QString::fromLatin1(entry.picture)), tooltip);
        button->setObjectName(key);
        button->setToolTip(tooltip);
        // The key is captured by value, because the loop's variable is gone by the time the button
        // is pressed.
        connect(button, &QAction::triggered, this, [this, key] { ButtonClick(key); });
        // Reached by Tab and pressed by Space, yet a click leaves the focus where it was.
        bar->widgetForAction(button)->setFocusPolicy(Qt::TabFocus);
    }
    NameExtensionButton(*bar);
    // FitFont, Button and keyPressEvent rely on this pointer, so the toolbar must be built before
    // any of them runs.
    controls_.tbView = bar;
}

// Return applies from any control, as the "yes" button does, except on a
// toolbar button, which it presses. Escape stays the dialog's own: closing
// without applying.
void OptionsDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad arrives with the keypad modifier, which is masked out so that it
    // counts as plain Enter. With Ctrl, Shift or Alt held, the key goes to QDialog like any other.
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Null when nothing has the focus or the focused control is no tool button; both cases apply
    // the settings. The parent is compared as well, so that only the toolbar's own buttons are
    // pressed.
    auto* button = qobject_cast<QToolButton*>(focusWidget());
    if (button != nullptr && button->parentWidget() == controls_.tbView) {
        button->click();
    } else {
        ButtonClick(QStringLiteral("yes"));
    }
}

// The toolbar is the parent of the actions it creates, so direct children are enough. The result
// is null for an unknown key, and ReadValues uses it unchecked: "maxease" and "maxscore" must stay
// in the toolbar's table.
QAction* OptionsDialog::Button(const QString& key) const {
    return controls_.tbView->findChild<QAction*>(key, Qt::FindDirectChildrenOnly);
}

void OptionsDialog::RegisterHelp() {
    const Controls& c = controls_;
    auto* whatsThis = new WhatsThisHelp(*this, help_);
    // A heading, its slider and its preview or value label share one number, so a click on any of
    // them leads to the same help.
    const auto give = [whatsThis](int number, std::initializer_list<QWidget*> controls) {
        for (QWidget* control : controls) {
            whatsThis->Register(control, number);
        }
    };
    give(13, {c.Label1, c.sldrSize, c.picShowSize});
    give(14, {c.Label9, c.sldrZap, c.lblZap});
    give(15, {c.Label7, c.sldrLives, c.picLives});
    give(16, {c.Label4, c.sldrWhite});
    give(17, {c.Label8, c.sldrNL, c.optNL[0], c.optNL[1]});
    give(40, {c.chkSwapKorvelDump});
    give(41, {c.chkShapes});
    give(42, {c.chkPauseInactive});
    give(43, {c.chkKeepGame});

    auto* shiftF1 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
    // The focused control goes first; only when that call returns false is the control under the
    // mouse pointer tried.
    connect(shiftF1, &QShortcut::activated, whatsThis, [whatsThis] {
        if (!whatsThis->ShowHelpForFocus()) {
            whatsThis->ShowHelpUnderPointer(QCursor::pos());
        }
    });
}

// Assistive tools name each slider by the heading it stands under and each
// check box by its caption, without the caption's trailing space.
void OptionsDialog::NameControls() {
    const Controls& c = controls_;
    c.sldrSize->setAccessibleName(c.Label1->text());
    c.sldrLives->setAccessibleName(c.Label7->text());
    c.sldrWhite->setAccessibleName(c.Label4->text());
    c.sldrZap->setAccessibleName(c.Label9->text());
    // The exception: this slider is visible only while "Degree younger" is chosen, so it takes
    // that option's caption, not the heading above.
    c.sldrNL->setAccessibleName(c.optNL[1]->text());
    for (CaptionCheckBox* box :
         {c.chkSwapKorvelDump, c.chkShapes, c.chkPauseInactive, c.chkKeepGame}) {
        box->setAccessibleName(box->text().trimmed());
    }
}

void OptionsDialog::ConnectControls() {
    const Controls& c = controls_;
    connect(c.sldrSize, &QSlider::valueChanged, this, &OptionsDialog::ShowSizePreview);
    connect(c.sldrLives, &QSlider::valueChanged, this, &OptionsDialog::ShowLivesPreview);
    // With tracking on, these follow the thumb while it is dragged.
    connect(c.sldrWhite, &QSlider::valueChanged, this, &OptionsDialog::ShowWhiteLabels);
    connect(c.sldrNL, &QSlider::valueChanged, this, &OptionsDialog::ShowRenewedPreview);
    connect(c.sldrZap, &QSlider::valueChanged, this, &OptionsDialog::ShowZapLabel);
    // Moved to a screen of another pixel ratio, the previews are drawn again,
    // leaving every choice as it was.
    connect(c.picShowSize, &DrawingSurface::drawingLost, this, &OptionsDialog::ShowSizePreview);
    // Connected to the drawing part alone: ShowLivesPreview would also set the renewed-life choice
    // back to "Brand new".
    connect(c.picLives, &DrawingSurface::drawingLost, this, &OptionsDialog::DrawLivesPreview);
    connect(c.chkShapes, &QCheckBox::toggled, this, &OptionsDialog::DrawLivesPreview);
    // A change of option makes both buttons emit toggled, one with false and one with true. Acting
    // only on true updates the preview once.
    for (QRadioButton* option : c.optNL) {
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                ShowRenewedPreview();
            }
        });
    }
}

void OptionsDialog::ReadValues() {
    const Controls& c = controls_;
    const Settings& s = settings_;
    // Each value is set quietly and its routine run once after it, so the preview is drawn even
    // when the slider already stood at that value and would have emitted nothing.
    SetQuietly(*c.sldrSize, s.boardSize);
    ShowSizePreview();
    // Lives first: the lives preview sets the renewed-life choice back to "Brand new".
    SetQuietly(*c.sldrLives, s.lives);
    ShowLivesPreview();
    SetQuietly(*c.sldrWhite, WhitePercent(s.whiteChance));
    ShowWhiteLabels();
    if (s.renewedLife != 0) {
        SelectQuietly(*c.optNL[1]);
        // The limit must be in place before the value, since a slider cuts its value to its range.
        // How much younger a block can be made depends on the number of lives.
        c.sldrNL->setMaximum(DegreesYounger(YoungestRenewedLife(s.lives)));
        SetQuietly(*c.sldrNL, DegreesYounger(s.renewedLife));
    } else {
        SelectQuietly(*c.optNL[0]);
    }
    ShowRenewedPreview();
    SetQuietly(*c.sldrZap, s.maxZaps);
    ShowZapLabel();
    for (QWidget* control : {static_cast<QWidget*>(c.sldrZap), static_cast<QWidget*>(c.sldrWhite),
                             static_cast<QWidget*>(c.Label4), static_cast<QWidget*>(c.Label9)}) {
        // Outside a timed game the white chance, the zaps and both presets cannot be changed. The
        // sliders still show the stored values, and ApplySettings reads them all the same.
        control->setEnabled(s.timedGame);
    }
    Button(QStringLiteral("maxease"))->setEnabled(s.timedGame);
    Button(QStringLiteral("maxscore"))->setEnabled(s.timedGame);
    c.chkSwapKorvelDump->setChecked(s.swapBoards);
    // Not silenced: if this ticks the box, toggled redraws the lives preview, which was drawn
    // above before the box had its value.
    c.chkShapes->setChecked(s.shapesOnBlocks);
    c.chkPauseInactive->setChecked(s.pauseWhenInactive);
    c.chkKeepGame->setChecked(s.keepUnfinishedGame);
}

void OptionsDialog::ButtonClick(const QString& key) {
    const Controls& c = controls_;
    if (key == QLatin1String("yes")) {
        // The values are stored before accept ends the dialog, as RunOptionsCommand reads them
        // once the dialog has returned. The "close" branch stores nothing.
        ApplySettings();
        accept();
    } else if (key == QLatin1String("close")) {
        reject();
    } else if (key == QLatin1String("maxease")) {
        // The most lives, white blocks and zaps.
        Preset(c.sldrLives->maximum(), c.sldrWhite->maximum(), false, c.sldrZap->maximum());
    } else if (key == QLatin1String("maxscore")) {
        // The fewest lives, white blocks and zaps, with renewed blocks made one step younger
        // instead of brand new.
        Preset(c.sldrLives->minimum(), c.sldrWhite->minimum(), true, c.sldrZap->minimum());
    } else if (key == QLatin1String("help")) {
        help_.ShowTopic(helpTopic);
    }
}

void OptionsDialog::ApplySettings() {
    const Controls& c = controls_;
    // Starts from the settings the dialog was opened with, so fields without a control here, such
    // as timedGame, come through unchanged.
    Settings s = settings_;
    s.boardSize = static_cast<std::int16_t>(c.sldrSize->value());
    s.lives = static_cast<std::int16_t>(c.sldrLives->value());
    s.whiteChance = WhiteChance(c.sldrWhite->value());
    // The red chance has no slider: it follows from the white one and must be worked out again
    // whenever that changes.
    s.redChance = RedChanceFor(s.whiteChance);
    s.maxZaps = static_cast<std::int16_t>(c.sldrZap->value());
    // While "Brand new" is chosen the hidden slider still holds a number, which is ignored here in
    // favour of 0.
    s.renewedLife = c.optNL[0]->isChecked() ? std::int16_t{0} : RenewedLife(c.sldrNL->value());
    s.swapBoards = c.chkSwapKorvelDump->isChecked();
    s.shapesOnBlocks = c.chkShapes->isChecked();
    s.pauseWhenInactive = c.chkPauseInactive->isChecked();
    s.keepUnfinishedGame = c.chkKeepGame->isChecked();
    applied_ = s;
}

// Neither preset touches the board size or the Korvel's side.
void OptionsDialog::Preset(int lives, int whitePercent, bool degreeYounger, int zaps) {
    const Controls& c = controls_;
    // Lives go first, as in ReadValues: ShowLivesPreview selects "Brand new" and sets a new limit
    // for sldrNL, so a renewed-life choice made before it would be lost.
    SetQuietly(*c.sldrLives, lives);
    ShowLivesPreview();
    SetQuietly(*c.sldrWhite, whitePercent);
    ShowWhiteLabels();
    if (degreeYounger) {
        SelectQuietly(*c.optNL[1]);
        SetQuietly(*c.sldrNL, c.sldrNL->minimum());
    } else {
        SelectQuietly(*c.optNL[0]);
    }
    ShowRenewedPreview();
    SetQuietly(*c.sldrZap, zaps);
    ShowZapLabel();
}

void OptionsDialog::ShowSizePreview() {
    DrawingSurface& picture = *controls_.picShowSize;
    const int n = controls_.sldrSize->value();
    const auto side = static_cast<float>(n);
    // One screen pixel measured in cells: for n = 10 on a picture 100 pixels wide it is 0.1.
    const float pixel = picture.UnitsPerPixel(side);
    picture.SetScale(side, side);
    picture.Clear();
    DrawBevelGrid(picture, n, pixel);
}

void OptionsDialog::ShowLivesPreview() {
    const Controls& c = controls_;
    DrawLivesPreview();
    {
        // A lower maximum can push the slider's value down and emit valueChanged. That is held
        // back, as ShowRenewedPreview runs below in any case, after the option is set.
        const QSignalBlocker quiet(c.sldrNL);
        c.sldrNL->setMaximum(DegreesYounger(YoungestRenewedLife(c.sldrLives->value())));
    }
    SelectQuietly(*c.optNL[0]);
    ShowRenewedPreview();
}

void OptionsDialog::DrawLivesPreview() {
    const Controls& c = controls_;
    DrawingSurface& picture = *c.picLives;
    picture.SetScale(9, 1);
    picture.Clear();
    const int lives = c.sldrLives->value();
    const float p = picture.UnitsPerPixel(1);
    // p is one pixel in cell units and d two: with cells of 40 pixels, 0.025 and 0.05.
    const float d = 2 * p;

    // A shadow on the right and lower side of each cell up to the dead one.
    picture.SetPenWidth(3);
    // i is the right edge of a cell, not its left: with 4 lives the edges run from 1 to 5, and the
    // fifth belongs to the dead block, whose shadow is the lighter grey.
    for (int i = 1; i <= lives + 1; ++i) {
        const int g = i == lives + 1 ? 128 : 64;
        const QColor shadow(g, g, g);
        const float x = static_cast<float>(i);
        picture.Line({x - d, d}, {x - d, 1 - d}, shadow);
        picture.Line({x - d, 1 - d}, {x - 1 + d, 1 - d}, shadow);
    }
    // A block of each age, the last one about to die.
    picture.SetPenWidth(1);
    for (int i = 0; i < lives; ++i) {
        const float x = static_cast<float>(i);
        // The box begins two pixels inside the cell and ends four short of the right and lower
        // edges, leaving room for the shadow, whose line runs two short of them. The shape below
        // gets the same rectangle.
        picture.Line({x + d, d}, {x + 1 - 4 * p, 1 - 4 * p}, RedOfAge(i), Shape::FilledBox);
        if (c.chkShapes->isChecked()) {
            BoardPainter::DrawShape(
                picture, Red, i, QRectF(QPointF(x + d, d), QPointF(x + 1 - 4 * p, 1 - 4 * p)), p);
        }
        // A yellow spot in the middle marks the oldest age: with 4 lives, the block of age 3.
        if (i == lives - 1) {
            picture.Line({x + 0.4f, 0.4f}, {x + 0.6f, 0.6f}, QColor(255, 255, 0), Shape::FilledBox);
        }
    }
    // Starting two pixels in, a side five pixels short of the cell ends three pixels before its
    // far edge. The picture stands in cell number lives, right after the last block.
    const float side = 1 - 5 * p;
    picture.PaintPicture(QStringLiteral("dead"),
                         QRectF(static_cast<float>(lives) + d, d, side, side));
}

void OptionsDialog::ShowWhiteLabels() {
    const Controls& c = controls_;
    const int white = c.sldrWhite->value();
    c.lblWhite->setText(PercentText(white, 0));
    // Goes through the same two conversions as ApplySettings, so the labels show the share that
    // would be stored. Red and blue get the same text, with one decimal where white has whole
    // percents.
    const float red = RedChanceFor(WhiteChance(white));
    const QString share = PercentText(static_cast<double>(red) * 100, 1);
    c.lblRed->setText(share);
    c.lblBlue->setText(share);
}

void OptionsDialog::ShowRenewedPreview() {
    const Controls& c = controls_;
    const bool younger = c.optNL[1]->isChecked();
    // Hiding the slider does not change its value, so choosing "Degree younger" again brings back
    // the number it had, unless a change of lives has lowered the limit below it.
    c.lblNL->setVisible(younger);
    c.sldrNL->setVisible(younger);
    SetSwatchColour(*c.lblNL0, RedOfAge(oldBlockAge));
    if (!younger) {
        // A brand new block has age 0, whatever its age was before.
        SetSwatchColour(*c.lblNL1, RedOfAge(0));
        return;
    }
    const int degrees = c.sldrNL->value();
    // With 3 degrees the block of age 7 is shown at age 7 - 3 = 4.
    SetSwatchColour(*c.lblNL1, RedOfAge(oldBlockAge - degrees));
    c.lblNL->setText(QString::number(degrees));
}

void OptionsDialog::ShowZapLabel() {
    controls_.lblZap->setText(QString::number(controls_.sldrZap->value()));
}

} // namespace korvel
