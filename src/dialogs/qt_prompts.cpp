#include "qt_prompts.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace korvel {
namespace {

QStringList Lines(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // A text ending in a line break has no empty last line to show.
    if (lines.size() > 1 && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QString Cell(const QString& text, const char* align, qsizetype span) {
    return QStringLiteral("<td align=\"%1\" colspan=\"%2\" style=\"white-space:pre\">%3</td>")
        .arg(QLatin1String(align), QString::number(span), text.toHtmlEscaped());
}

// Every column but the last is aligned right, as numbers are.
QString Table(const QStringList& lines) {
    qsizetype columns = 1;
    for (const QString& line : lines) {
        columns = std::max(columns, line.count(u'\t') + 1);
    }
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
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

void Show(QMessageBox& box, const QString& text) {
    const QStringList lines = Lines(text);
    if (text.contains(u'\t')) {
        box.setTextFormat(Qt::RichText);
        box.setText(Table(lines));
    } else {
        // Names typed by the player must never be taken for markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(lines.join(u'\n'));
    }
}

void Tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, QString(), QMessageBox::Ok, parent);
    Show(box, text);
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

bool QtPrompts::Question(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, QString(), QMessageBox::Yes | QMessageBox::No,
                    parent_);
    box.setDefaultButton(QMessageBox::No);
    Show(box, text);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtPrompts::AskText(const QString& title, const QString& prompt,
                                          const QString& defaultText) {
    QInputDialog dialog(parent_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(Lines(prompt).join(u'\n'));
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

} // namespace korvel
