// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_file.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace korvel {

namespace {

// Turns marked-up help text into a list of topics, answers lookups, index and search requests from
// that list, and works out which help file to use. Load reads the file, hands its text to Parse
// and passes the result on only if it holds at least one topic. FindHelpFile stands apart: it only
// chooses a path, which may not exist, and leaves it to Load to report that.
const QString baseName = QStringLiteral("Korvel");
const QString extension = QStringLiteral(".hlp");

bool IsComment(const QString& line) {
    return line.startsWith(QLatin1String("%%"));
}

} // namespace

std::optional<HelpFile> HelpFile::Load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error != nullptr) {
            *error = tr("The help file %1 cannot be read: %2.")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        }
        return std::nullopt;
    }
    HelpFile help = Parse(QString::fromUtf8(file.readAll()));
    if (help.topics_.isEmpty()) {
        if (error != nullptr) {
            *error = tr("The help file %1 holds no topics.").arg(QDir::toNativeSeparators(path));
        }
        return std::nullopt;
    }
    return help;
}

HelpFile HelpFile::Parse(const QString& text) {
    static const QRegularExpression header(QStringLiteral("^@topic\\s+(\\d+)\\s*(.*)$"));
    static const QRegularExpression keywordsLine(QStringLiteral("^@keywords\\s+(.*)$"));

    HelpFile help;
    HelpTopic* current = nullptr;
    bool headerJustRead = false;
    QStringList body;
    // Closes the topic being read: its collected lines become its text, without blank lines at
    // either end. It runs at each new header and once more after the last line, which no header
    // follows.
    const auto finishTopic = [&] {
        if (current != nullptr) {
            current->markdown = body.join(QLatin1Char('\n')).trimmed();
        }
        body.clear();
    };

    QString normalised = text;
    normalised.remove(QLatin1Char('\r'));
    // A byte order mark in front of "@topic" would keep the anchored header pattern from matching,
    // and the first topic, the contents page, would be lost.
    if (normalised.startsWith(QChar(0xFEFF))) {
        normalised.remove(0, 1);
    }
    for (const QString& line : normalised.split(QLatin1Char('\n'))) {
        if (IsComment(line)) {
            continue;
        }
        if (const auto match = header.match(line); match.hasMatch()) {
            // This must come before the append, which may move the list's elements and leave
            // current pointing at freed memory.
            finishTopic();
            help.topics_.append({match.captured(1).toInt(), match.captured(2).trimmed(), {}, {}});
            current = &help.topics_.last();
            headerJustRead = true;
            continue;
        }
        if (current == nullptr) {
            continue;
        }
        // Keywords count only on the first line after a header, comment lines aside. Even a blank
        // line in between ends the chance, and "@keywords" further down is ordinary text.
        if (headerJustRead) {
            headerJustRead = false;
            if (const auto match = keywordsLine.match(line); match.hasMatch()) {
                for (const QString& word : match.captured(1).split(QLatin1Char(';'))) {
                    if (!word.trimmed().isEmpty()) {
                        current->keywords.append(word.trimmed());
                    }
                }
                continue;
            }
        }
        body.append(line);
    }
    finishTopic();
    return help;
}

// Where two topics share a number, the first in the file is found. The pointer leads into topics_
// and lasts only as long as that list is unchanged.
const HelpTopic* HelpFile::Topic(int contextNumber) const {
    const auto found = std::find_if(topics_.begin(), topics_.end(), [&](const HelpTopic& topic) {
        return topic.contextNumber == contextNumber;
    });
    return found == topics_.end() ? nullptr : &*found;
}

const HelpTopic* HelpFile::Contents() const {
    return topics_.isEmpty() ? nullptr : &topics_.first();
}

QList<QPair<QString, int>> HelpFile::Index() const {
    QList<QPair<QString, int>> entries;
    for (const HelpTopic& topic : topics_) {
        if (&topic == Contents()) {
            continue;
        }
        entries.append({topic.title, topic.contextNumber});
        for (const QString& keyword : topic.keywords) {
            entries.append({keyword, topic.contextNumber});
        }
    }
    // By the alphabet rather than by character codes, so that "Über" sorts
    // among the words with U; the C locale knows no alphabet, English does.
    const QLocale locale;
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A stable sort keeps entries that compare equal in file order.
    std::stable_sort(entries.begin(), entries.end(), [&collator](const auto& a, const auto& b) {
        return collator.compare(a.first, b.first) < 0;
    });
    return entries;
}

QList<int> HelpFile::Search(const QString& query) const {
    const QStringList words = query.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<int> found;
    // Without this, all_of over no words would be true and a blank query would find every topic.
    if (words.isEmpty()) {
        return found;
    }
    for (const HelpTopic& topic : topics_) {
        const QString haystack = topic.title + QLatin1Char('\n') + topic.markdown;
        const bool all = std::all_of(words.begin(), words.end(), [&](const QString& word) {
            return haystack.contains(word, Qt::CaseInsensitive);
        });
        if (all) {
            found.append(topic.contextNumber);
        }
    }
    return found;
}

// For "de_AT" the names tried are Korvel.de_AT.hlp, Korvel.de.hlp and Korvel.hlp. All are tried
// beside the program before any in the shared folder, so a default file beside the program wins
// over a translated one there.
QString FindHelpFile(const QString& programFolder, const QString& language) {
    QStringList names;
    if (!language.isEmpty()) {
        names.append(baseName + QLatin1Char('.') + language + extension);
        const QString withoutTerritory = language.section(QLatin1Char('_'), 0, 0);
        if (withoutTerritory != language) {
            names.append(baseName + QLatin1Char('.') + withoutTerritory + extension);
        }
    }
    names.append(baseName + extension);
    const QDir folder(programFolder);
    for (const QString& place : {QString(), QStringLiteral("../share/korvel/")}) {
        for (const QString& name : names) {
            const QString path = folder.filePath(place + name);
            if (QFileInfo::exists(path)) {
                return QDir::cleanPath(path);
            }
        }
    }
    return folder.filePath(baseName + extension);
}

} // namespace korvel
