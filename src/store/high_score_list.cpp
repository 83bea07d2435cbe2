// SPDX-License-Identifier: GPL-3.0-or-later
#include "high_score_list.h"

#include "letter_codec.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <limits>
#include <optional>

namespace korvel {
namespace {

// Stored as they are in every language; only the list shown translates them.
const QString corruptedText = QStringLiteral("Corrupted");
const QString interruptedName = QStringLiteral("Interrupted");
const QString anonymousName = QStringLiteral("Anonymous");

// Fields are counted in code points, never in UTF-16 units, so that no cut
// falls inside a character and every Qt version counts alike.
qsizetype PrefixLength(QStringView text, int codePoints) {
    qsizetype at = 0;
    for (int i = 0; i < codePoints && at < text.size(); ++i) {
        const bool pair =
            text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        at += pair ? 2 : 1;
    }
    return at;
}

QString PadToField(QStringView text) {
    QString field = text.toString();
    const qsizetype codePoints = text.toUcs4().size();
    if (codePoints < HighScoreList::nameLength) {
        field += QString(HighScoreList::nameLength - codePoints, u' ');
    }
    return field;
}

// Control characters and line breaks would break the list's display (a tab
// starts a column, a line break a row) and the file.
QString WithoutControls(QStringView name) {
    QString cleaned = name.toString();
    for (QChar& c : cleaned) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph) {
            c = u' ';
        }
    }
    return cleaned;
}

// The name field as the list shows it: the names the game itself gives are
// in the player's language.
QString ShownName(QStringView field) {
    const QStringView name = field.trimmed();
    if (name == corruptedText) {
        return QCoreApplication::translate("korvel::HighScoreList", "Corrupted");
    }
    if (name == interruptedName) {
        return QCoreApplication::translate("korvel::HighScoreList", "Interrupted");
    }
    if (name == anonymousName) {
        return QCoreApplication::translate("korvel::HighScoreList", "Anonymous");
    }
    return field.toString();
}

// The cut keeps letters with their accents.
QString NameField(const QString& name) {
    const QString cleaned = WithoutControls(name);
    const qsizetype limit = PrefixLength(cleaned, HighScoreList::nameLength);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, cleaned);
    graphemes.setPosition(limit);
    const qsizetype cut = graphemes.isAtBoundary() ? limit : graphemes.toPreviousBoundary();
    return PadToField(QStringView(cleaned).first(std::max<qsizetype>(cut, 0)));
}

QString EntryText(std::int32_t score, const QString& name) {
    const QString scoreLetters = NumberToLetters(std::uint64_t(score), HighScoreList::scoreRadix);
    return NameField(name) + scoreLetters + u'.' +
           NumberToLetters(CodeSum(scoreLetters), HighScoreList::checkRadix);
}

// The score of a stored entry, or nothing when the check fails or the score
// does not fit the list's 32-bit values.
std::optional<std::int32_t> EntryScore(QStringView text) {
    const qsizetype nameEnd = PrefixLength(text, HighScoreList::nameLength);
    const qsizetype dot = text.indexOf(u'.', nameEnd);
    if (nameEnd == text.size() || dot < 0) {
        return std::nullopt;
    }
    const QStringView scoreLetters = text.sliced(nameEnd, dot - nameEnd);
    const QString checkLetters = text.sliced(dot + 1).toString();
    if (double(CodeSum(scoreLetters)) != LettersToNumber(checkLetters, HighScoreList::checkRadix)) {
        return std::nullopt;
    }
    const double value = LettersToNumber(scoreLetters.toString(), HighScoreList::scoreRadix);
    if (!(value >= 0 && value <= std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

HighScoreList::HighScoreList(SettingsStore& store, Prompts& prompts)
    : store_(store), prompts_(prompts) {}

std::int32_t HighScoreList::LoadHighScores(bool timed) {
    timed_ = timed;
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        QString text = store_.ReadSetting(korvelApplication, highScoresSection, Key(slot), {});
        std::int32_t value = 0;
        if (!text.isEmpty()) {
            const std::optional<std::int32_t> score = EntryScore(text);
            if (score) {
                value = *score;
            } else {
                text = corruptedText;
                value = -1;
            }
        }
        highScoreNames_[slot] = text;
        highScoreValues_[slot] = value;
    }
    SetBestAndTenth();
    return bestScore_;
}

void HighScoreList::EnterHighScore(std::int32_t score, HighScoreEntry entry) {
    QString name = interruptedName;
    if (entry == HighScoreEntry::AskName) {
        const QString remark = score > bestScore_ ? tr("Your score of %1 is the new high score!")
                                                  : tr("Your score of %1 is among the 10 best.");
        name =
            prompts_
                .AskText(Title(tr("Game over : Best 10 scores")),
                         remark.arg(score) + u'\r' + tr("Enter your name:"), QString(), nameLength)
                .value_or(QString());
        if (name.isEmpty()) {
            name = anonymousName;
        }
    }
    // A score cut short is entered as the program ends, where the settings'
    // own message tells of a file that cannot be written.
    if (!InsertHighScore(score, name) && entry == HighScoreEntry::AskName && !toldUnsaved_) {
        toldUnsaved_ = true;
        prompts_.Critical(Title(tr("High scores")),
                          tr("Your score could not be saved in the file") + u'\r' +
                              SettingsStore::FilePath(korvelApplication) + u'\r' +
                              store_.WriteError(korvelApplication) + u'.');
    }
}

bool HighScoreList::InsertHighScore(std::int32_t score, const QString& name) {
    if (score < 0) {
        return true;
    }
    const auto names = highScoreNames_;
    const auto values = highScoreValues_;
    // Another copy of the game may have entered a score since this list was
    // read: the entry goes into the list as the file holds it now.
    const bool stored = store_.Update(korvelApplication, [&] {
        LoadHighScores(timed_);
        auto sortedNames = names;
        auto fileNames = highScoreNames_;
        std::sort(sortedNames.begin(), sortedNames.end());
        std::sort(fileNames.begin(), fileNames.end());
        // Unchanged but for the order the list was last shown in: that
        // order is kept.
        if (sortedNames == fileNames) {
            highScoreNames_ = names;
            highScoreValues_ = values;
        }
        // Searching from the first slot finds one for any score.
        const auto lowest = std::min_element(highScoreValues_.begin(), highScoreValues_.end());
        if (score >= *lowest) {
            const auto slot = static_cast<std::size_t>(lowest - highScoreValues_.begin());
            highScoreNames_[slot] = EntryText(score, name);
            highScoreValues_[slot] = score;
            SaveHighScores();
        }
    });
    LoadHighScores(timed_);
    return stored;
}

void HighScoreList::ShowHighScores() {
    const QString title = Title(tr("High scores"));
    if (LoadHighScores(timed_) <= 0) {
        prompts_.Information(title, tr("There are no high scores to show."));
        return;
    }
    // Largest first; the list stays in this order and is saved so next time.
    for (std::size_t i = 0; i < slotCount; ++i) {
        std::int32_t top = -100;
        for (std::size_t j = i; j < slotCount; ++j) {
            if (highScoreValues_[j] > top) {
                top = highScoreValues_[j];
                std::swap(highScoreValues_[i], highScoreValues_[j]);
                std::swap(highScoreNames_[i], highScoreNames_[j]);
            }
        }
    }
    QString text;
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        const QString& entry = highScoreNames_[slot];
        if (entry.isEmpty()) {
            continue;
        }
        const std::int32_t value = highScoreValues_[slot];
        // A name edited by hand into the file may hold what no name typed in can.
        text += (value == 0 ? QString() : QString::number(value)) + u'\t' +
                PadToField(ShownName(
                    WithoutControls(QStringView(entry).first(PrefixLength(entry, nameLength))))) +
                u'\r';
    }
    prompts_.Information(title, text);
}

void HighScoreList::ClearHighScores() {
    if (!prompts_.Question(Title(tr("Clear high scores")), tr("Are you sure?"),
                           Prompts::Answer::No)) {
        return;
    }
    highScoreNames_.fill(QString());
    highScoreValues_.fill(0);
    SaveHighScores();
    store_.Sync();
    bestScore_ = 0;
    tenthScore_ = 0;
    emit bestScoreChanged(bestScore_);
}

void HighScoreList::SaveHighScores() {
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        store_.WriteSetting(korvelApplication, highScoresSection, Key(slot), highScoreNames_[slot]);
    }
}

QString HighScoreList::Key(std::size_t slot) const {
    return (timed_ ? QStringLiteral("HS") : QStringLiteral("HST")) + QString::number(slot + 1);
}

QString HighScoreList::Title(const QString& title) const {
    return timed_ ? title : title + tr(" [Strategy]");
}

// The true extremes: every score that is offered can enter the list.
void HighScoreList::SetBestAndTenth() {
    bestScore_ = *std::max_element(highScoreValues_.begin(), highScoreValues_.end());
    tenthScore_ = *std::min_element(highScoreValues_.begin(), highScoreValues_.end());
    emit bestScoreChanged(bestScore_);
}

} // namespace korvel
