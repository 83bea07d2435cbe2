// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace korvel {

// One topic of the help file, addressed by its context number.
struct HelpTopic {
    int contextNumber = 0;
    QString title;
    QStringList keywords;
    QString markdown;
};

// The game's help: a plain text file of topics that anyone can edit.
//
//   %% a comment line
//   @topic 90 How to play
//   @keywords rules; moves
//   Markdown text of the topic, with links such as [scoring](topic:208).
//
// The first topic is the contents page.
class HelpFile {
    Q_DECLARE_TR_FUNCTIONS(korvel::HelpFile)

public:
    // Reads and parses the file; on failure gives nothing and sets error to a
    // sentence that names the path and the reason.
    static std::optional<HelpFile> Load(const QString& path, QString* error);
    static HelpFile Parse(const QString& text);

    const QList<HelpTopic>& topics() const { return topics_; }
    const HelpTopic* Topic(int contextNumber) const;
    const HelpTopic* Contents() const;

    // Every keyword and title, sorted without regard to case, with its topic.
    QList<QPair<QString, int>> Index() const;
    // The topics whose title or text holds every word of the query, in file order.
    QList<int> Search(const QString& query) const;

private:
    QList<HelpTopic> topics_;
};

// Where the help file lies: beside the program in a build, under
// share/korvel/ beside its bin/ folder when installed. A file in the
// player's language, such as Korvel.de.hlp for "de" or "de_AT", comes before
// the default Korvel.hlp of the same folder; an empty language takes the default.
QString FindHelpFile(const QString& programFolder, const QString& language = {});

} // namespace korvel
