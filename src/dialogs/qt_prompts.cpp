// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_prompts.h"

#include "compositor_states.h"
#include "over_owner.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>
#include <QStyle>
#include <algorithm>

namespace korvel {
namespace {

// Split at the break characters themselves: a regular expression gives up on
// a text that is not well-formed UTF-16, as a name holding a raw byte is.
QStringList Lines(const QString& text) {
    QStringList lines = QString(text)
                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                            .replace(u'\r', u'\n')
                            .split(u'\n');
    // A text ending in a line break has no empty last line to show.
    if (lines.size() > 1 && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

bool OpensIsolate(QChar c) {
    const QChar::Direction direction = c.direction();
    return direction == QChar::DirLRI || direction == QChar::DirRLI || direction == QChar::DirFSI;
}

// Between a first-strong and a pop directional isolate, so that no cell, a
// player's name above all, can turn the text around it. Qt's engine ends the
// embeddings and overrides still open at the closing isolate, but an isolate
// opened inside would take that close for its own, and a close without an
// opening would end this isolate early: the first are closed here, the
// second left out.
QString Isolated(const QString& text) {
    QString isolated(1, QChar(0x2068));
    qsizetype open = 0;
    for (const QChar c : text) {
        if (c.direction() == QChar::DirPDI) {
            if (open == 0) {
                continue;
            }
            --open;
        } else if (OpensIsolate(c)) {
            ++open;
        }
        isolated += c;
    }
    return isolated + QString(open + 1, QChar(0x2069));
}

QString Cell(const QString& text, const char* align, qsizetype span) {
    return QStringLiteral("<td align=\"%1\" colspan=\"%2\" style=\"white-space:pre\">%3</td>")
        .arg(QLatin1String(align), QString::number(span), Isolated(text).toHtmlEscaped());
}

// Every column but the last is aligned right, as numbers are. Qt takes a
// cell's direction from its first strong letter, even one inside an isolate,
// so the table states the window's own: a right-to-left name would otherwise
// turn its cell about and stand apart from its score, its padding before it.
QString Table(const QStringList& lines, Qt::LayoutDirection direction) {
    qsizetype columns = 1;
    for (const QString& line : lines) {
        columns = std::max(columns, line.count(u'\t') + 1);
    }
    QString html =
        QStringLiteral("<table dir=\"%1\" cellspacing=\"0\" cellpadding=\"2\">")
            .arg(direction == Qt::RightToLeft ? QLatin1String("rtl") : QLatin1String("ltr"));
    for (const QString& line : lines) {
        const QStringList cells = line.split(u'\t');
        html += QStringLiteral("<tr>");
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const bool last = i + 1 == cells.size();
            html += Cell(cells[i], last ? "left" : "right", last ? columns - i : 1);
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

bool IsDirectionMark(QChar c) {
    const char16_t code = c.unicode();
    return code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

// What assistive tools read of a table: each line's cells without the
// padding that lines them up on screen or the marks that keep their
// direction, one line after another.
QString SpokenTable(const QStringList& lines) {
    QStringList spoken;
    for (const QString& line : lines) {
        QStringList cells;
        for (const QString& cell : line.split(u'\t')) {
            QString clean;
            for (const QChar c : cell) {
                if (!IsDirectionMark(c)) {
                    clean += c;
                }
            }
            clean = clean.trimmed();
            if (!clean.isEmpty()) {
                cells.append(clean);
            }
        }
        spoken.append(cells.join(u' '));
    }
    return spoken.join(u'\n');
}

// A raw byte of the file is kept as a lone surrogate, which a text engine
// may draw as anything or nothing: it shows as the replacement character.
QString Drawable(const QString& text) {
    QString drawable = text;
    for (qsizetype i = 0; i < drawable.size(); ++i) {
        const bool pair = drawable[i].isHighSurrogate() && i + 1 < drawable.size() &&
                          drawable[i + 1].isLowSurrogate();
        if (pair) {
            ++i;
        } else if (drawable[i].isSurrogate()) {
            drawable[i] = QChar::ReplacementCharacter;
        }
    }
    return drawable;
}

void Show(QMessageBox& box, const QString& text) {
    const QStringList lines = Lines(Drawable(text));
    if (text.contains(u'\t')) {
        box.setTextFormat(Qt::RichText);
        box.setText(Table(lines, box.layoutDirection()));
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            label->setAccessibleName(SpokenTable(lines));
        }
    } else {
        // Names typed by the player must never be taken for markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(lines.join(u'\n'));
    }
}

// A window manager cuts the middle out of a title it has no room for. It
// draws the title in the platform's title bar font, mostly bold, beside the
// window's icon and buttons and inside padding of its own: measured on a
// common manager, a whole title needs about eight lines' height besides its
// text. One line more spares a manager with slightly larger buttons.
int ManagerTitleWidth(const QString& title) {
    QFont font = QApplication::font("QWorkspaceTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 9 * metrics.height();
}

// Where the compositor leaves the title bar to the program, Qt draws its own:
// the title in the program's font at 14 pixels, centred across the window and
// cut where its three buttons begin, 77 pixels from the window's outer right
// edge, 3 of them its border. Centred, the title needs that room on both sides.
int DrawnTitleWidth(const QString& title) {
    constexpr int border = 3;
    constexpr int besideButtons = 77;
    QFont font = QApplication::font();
    font.setPixelSize(14);
    // Qt centres the title by the size it had in the program's font before it
    // was first drawn: the wider of the two counts.
    const int text = std::max(QFontMetrics(font).horizontalAdvance(title),
                              QFontMetrics(QApplication::font()).horizontalAdvance(title));
    return text + 2 * besideButtons - 2 * border + 2;
}

int TitleWidth(const QString& title) {
    return std::max(ManagerTitleWidth(title), DrawnTitleWidth(title));
}

// No wider than the screen, where a cut title is the lesser harm.
int RoomForTitle(const QWidget& box) {
    return std::min(TitleWidth(box.windowTitle()), box.screen()->availableGeometry().width());
}

// An empty last row as wide as the title needs, which takes no height. A
// least width set on the box itself would not hold: a message box sets its
// own fixed size from its layout each time it is shown or laid out again.
void MakeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(RoomForTitle(box) - margins.left() - margins.right(), 0,
                                  QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// The input dialog keeps to the least size of a layout it builds only when it
// is first shown, so the prompt's row holds the room.
void MakeRoomForTitle(QInputDialog& dialog) {
    const QStyle* style = dialog.style();
    const int margins = style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &dialog) +
                        style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &dialog);
    dialog.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)
        ->setMinimumWidth(RoomForTitle(dialog) - margins);
}

void Tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    OverOwner<QMessageBox> box(icon, title, QString(), QMessageBox::Ok, parent);
    Show(box, text);
    MakeRoomForTitle(box);
    CompositorStates::Follow(box);
    box.exec();
}

} // namespace

QtPrompts::QtPrompts(QWidget* parent) : parent_(parent) {}

void QtPrompts::Information(const QString& title, const QString& text) {
    Tell(parent_, QMessageBox::Information, title, text);
}

void QtPrompts::Critical(const QString& title, const QString& text) {
    Tell(parent_, QMessageBox::Critical, title, text);
}

bool QtPrompts::Question(const QString& title, const QString& text, Answer byDefault) {
    OverOwner<QMessageBox> box(QMessageBox::Question, title, QString(),
                               QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(byDefault == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    Show(box, text);
    MakeRoomForTitle(box);
    CompositorStates::Follow(box);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtPrompts::AskText(const QString& title, const QString& prompt,
                                          const QString& defaultText, int maxLength) {
    OverOwner<QInputDialog> dialog(parent_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(Lines(prompt).join(u'\n'));
    // Counted in UTF-16 units, never more than the code points a name field
    // keeps: nothing typed into the field is cut away unseen.
    dialog.findChild<QLineEdit*>()->setMaxLength(maxLength);
    dialog.setTextValue(defaultText);
    MakeRoomForTitle(dialog);
    CompositorStates::Follow(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

} // namespace korvel
