// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_overlap.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace korvel {

namespace {

// Measures where the texts of a window's controls lie and lists those that are cut. PlacedTexts
// walks the window's visible descendants, takes each one's room and needed rectangle from the
// caller's function or, where that gives nothing, from StandardText, and maps both into window
// coordinates. TextCuts then compares these rectangles with each other, with the window's edge and
// with the other controls. It dereferences the controls in the list, so they must still exist when
// it runs.
QString Describe(const QWidget& control) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        text = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        text = button->text();
    }
    return QStringLiteral("%1 \"%2\"").arg(control.objectName(), text);
}

// The text as one line, aligned in room: the advance across, the letters' own
// pixels up and down.
QRect NeededLine(const QFontMetrics& metrics, const QString& text, const QRect& room,
                 Qt::Alignment alignment) {
    // alignedRect moves the line but does not shrink it, so a text too wide for its room sticks
    // out of it, which TextCuts looks for.
    const QRect line = QStyle::alignedRect(
        Qt::LeftToRight, alignment, QSize(metrics.horizontalAdvance(text), metrics.height()), room);
    // The ink is given relative to the baseline, with negative values above it: a line top of 5
    // and an ascent of 12 put the baseline at 17, and an ink top of -9 then lands at 8.
    const QRect ink = metrics.tightBoundingRect(text);
    const int baseline = line.top() + metrics.ascent();
    return {QPoint(line.left(), baseline + ink.top()),
            QPoint(line.right(), baseline + ink.bottom())};
}

std::optional<PlacedText> LabelText(QLabel& label) {
    if (label.text().isEmpty()) {
        return std::nullopt;
    }
    // The margin lies inside the contents rectangle, so it is taken off on all four sides.
    const int margin = label.margin();
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    return PlacedText{&label, room,
                      NeededLine(label.fontMetrics(), label.text(), room, label.alignment())};
}

std::optional<PlacedText> ButtonText(QAbstractButton& button, QStyle::SubElement contents) {
    if (button.text().isEmpty()) {
        return std::nullopt;
    }
    QStyleOptionButton option;
    // initFrom fills in the rectangle, state and font metrics but not the text, which is set by
    // hand.
    option.initFrom(&button);
    option.text = button.text();
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    return PlacedText{
        &button, room,
        NeededLine(button.fontMetrics(), button.text(), room, Qt::AlignLeft | Qt::AlignVCenter)};
}

// Gives nothing for other kinds of control, push buttons included, and for an empty text. TextCuts
// also uses this to tell which controls can cover a text.
std::optional<PlacedText> StandardText(QWidget& control) {
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        return LabelText(*label);
    }
    if (auto* option = qobject_cast<QRadioButton*>(&control)) {
        return ButtonText(*option, QStyle::SE_RadioButtonContents);
    }
    if (auto* box = qobject_cast<QCheckBox*>(&control)) {
        return ButtonText(*box, QStyle::SE_CheckBoxContents);
    }
    return std::nullopt;
}

// The window must be the control's ancestor or the control itself, as mapTo demands.
QRect InWindow(const QWidget& window, const QWidget& control, const QRect& rect) {
    return {control.mapTo(&window, rect.topLeft()), rect.size()};
}

bool Related(const QWidget& first, const QWidget& second) {
    return first.isAncestorOf(&second) || second.isAncestorOf(&first);
}

} // namespace

std::vector<PlacedText> PlacedTexts(const QWidget& window, const TextPlace& custom) {
    std::vector<PlacedText> texts;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // Asked relative to the window, so this also works while the window itself is not shown.
        if (!control->isVisibleTo(&window)) {
            continue;
        }
        std::optional<PlacedText> text = custom ? custom(*control) : std::nullopt;
        if (!text) {
            text = StandardText(*control);
        }
        if (text) {
            texts.push_back({control, InWindow(window, *control, text->room),
                             InWindow(window, *control, text->needed)});
        }
    }
    return texts;
}

std::vector<QString> TextCuts(const QWidget& window, const std::vector<PlacedText>& texts,
                              const OverlapsAllowed& allowed) {
    std::vector<QString> cuts;
    const auto isAllowed = [&allowed](const QWidget* first, const QWidget* second) {
        // Looked up both ways round, so a caller lists a pair once.
        return allowed.count({first, second}) != 0 || allowed.count({second, first}) != 0;
    };
    for (const PlacedText& text : texts) {
        const QString name = Describe(*text.control);
        if (!text.room.contains(text.needed)) {
            cuts.push_back(name + QStringLiteral(" is cut by its own place"));
        }
        if (!window.rect().contains(text.needed)) {
            cuts.push_back(name + QStringLiteral(" is cut by the window's edge"));
        }
        for (const PlacedText& other : texts) {
            // Comparing the addresses reports each pair once and keeps a text from being compared
            // with itself.
            if (other.control < text.control && text.needed.intersects(other.needed) &&
                !isAllowed(text.control, other.control)) {
                cuts.push_back(name + QStringLiteral(" runs into ") + Describe(*other.control));
            }
        }
        // Controls with a standard text are skipped because the loop above has compared their
        // texts; a label without text still counts with its whole area.
        for (QWidget* other : window.findChildren<QWidget*>()) {
            if (other == text.control || Related(*other, *text.control) ||
                !other->isVisibleTo(&window) || isAllowed(text.control, other) ||
                StandardText(*other).has_value()) {
                continue;
            }
            // geometry() is in the parent's coordinates, so the parent is what gets mapped.
            const QRect area = InWindow(window, *other->parentWidget(), other->geometry());
            if (area.intersects(text.needed)) {
                cuts.push_back(name + QStringLiteral(" is covered by ") + other->objectName() +
                               QStringLiteral(" (") +
                               QString::fromLatin1(other->metaObject()->className()) +
                               QStringLiteral(")"));
            }
        }
    }
    return cuts;
}

} // namespace korvel
