// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_file.h"
#include "help_viewer.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(HelpFileTest, ParsesTopicsKeywordsAndBodies) {
    const HelpFile help = HelpFile::Parse(QStringLiteral("\xEF\xBB\xBF%% comment\r\n"
                                                         "@topic 0 Contents\r\n"
                                                         "Welcome.\r\n"
                                                         "@topic 90 How to play\n"
                                                         "@keywords rules; moves ;\n"
                                                         "%% not part of the text\n"
                                                         "Lay **pieces**.\n"
                                                         "@keywords stays in the text\n"));
    ASSERT_EQ(help.topics().size(), 2);
    EXPECT_EQ(help.Contents()->title, QStringLiteral("Contents"));
    const HelpTopic* play = help.Topic(90);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->title, QStringLiteral("How to play"));
    EXPECT_EQ(play->keywords, (QStringList{QStringLiteral("rules"), QStringLiteral("moves")}));
    EXPECT_EQ(play->markdown, QStringLiteral("Lay **pieces**.\n@keywords stays in the text"));
    EXPECT_EQ(help.Topic(7), nullptr);
}

TEST(HelpFileTest, IndexAndSearch) {
    const HelpFile help =
        HelpFile::Parse(QStringLiteral("@topic 0 Contents\nAll.\n"
                                       "@topic 2 zaps\n@keywords Bolt; Über\nA zap.\n"
                                       "@topic 1 Ageing\nBlocks age and die.\n"));
    const QList<QPair<QString, int>> index = help.Index();
    ASSERT_EQ(index.size(), 4);
    EXPECT_EQ(index[0], qMakePair(QStringLiteral("Ageing"), 1));
    EXPECT_EQ(index[1], qMakePair(QStringLiteral("Bolt"), 2));
    EXPECT_EQ(index[2], qMakePair(QStringLiteral("Über"), 2)) << "among the U, before Z";
    EXPECT_EQ(index[3], qMakePair(QStringLiteral("zaps"), 2));
    EXPECT_EQ(help.Search(QStringLiteral("BLOCKS die")), QList<int>{1});
    EXPECT_TRUE(help.Search(QStringLiteral("  ")).isEmpty());
}

TEST(HelpFileTest, MissingFileNamesThePath) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Korvel.hlp"));
    QString error;
    EXPECT_FALSE(HelpFile::Load(path, &error).has_value());
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
}

TEST(HelpFileTest, FindsTheInstalledFileUnderShare) {
    QTemporaryDir prefix;
    QDir(prefix.path()).mkpath(QStringLiteral("bin"));
    QDir(prefix.path()).mkpath(QStringLiteral("share/korvel"));
    const QString installed = prefix.filePath(QStringLiteral("share/korvel/Korvel.hlp"));
    QFile file(installed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(FindHelpFile(prefix.filePath(QStringLiteral("bin"))), installed);
}

// The player's language picks its own file where there is one, a language
// with a territory the file of its language alone, and the default file
// stands in for the rest; a file beside the program comes first.
TEST(HelpFileTest, FindsTheFileInThePlayersLanguage) {
    QTemporaryDir prefix;
    const QDir root(prefix.path());
    root.mkpath(QStringLiteral("bin"));
    root.mkpath(QStringLiteral("share/korvel"));
    const auto create = [&](const QString& path) {
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    create(QStringLiteral("share/korvel/Korvel.hlp"));
    create(QStringLiteral("share/korvel/Korvel.de.hlp"));
    const QString bin = root.filePath(QStringLiteral("bin"));
    const struct {
        const char* language;
        const char* found;
    } cases[] = {
        {"de", "share/korvel/Korvel.de.hlp"},
        {"de_AT", "share/korvel/Korvel.de.hlp"},
        {"fr", "share/korvel/Korvel.hlp"},
        {"", "share/korvel/Korvel.hlp"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(FindHelpFile(bin, QString::fromLatin1(test.language)),
                  root.filePath(QString::fromLatin1(test.found)))
            << test.language;
    }
    create(QStringLiteral("bin/Korvel.hlp"));
    EXPECT_EQ(FindHelpFile(bin, QStringLiteral("de")),
              root.filePath(QStringLiteral("bin/Korvel.hlp")));
}

// Each of the game's help files keeps the program's contract: every context
// number the windows ask for exists once, and every topic link leads somewhere.
class GameHelpFileTest : public testing::TestWithParam<const char*> {};

TEST_P(GameHelpFileTest, HoldsEveryContextNumber) {
    QString error;
    const std::optional<HelpFile> help = HelpFile::Load(QString::fromUtf8(GetParam()), &error);
    ASSERT_TRUE(help.has_value()) << error.toStdString();
    QList<int> numbers;
    for (const HelpTopic& topic : help->topics()) {
        EXPECT_FALSE(numbers.contains(topic.contextNumber)) << topic.contextNumber;
        numbers.append(topic.contextNumber);
        EXPECT_FALSE(topic.markdown.isEmpty()) << topic.contextNumber;
    }
    for (int number : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                       14, 15, 16, 17, 35, 40, 41, 42, 43, 73, 90, 100}) {
        EXPECT_TRUE(numbers.contains(number)) << number;
    }
    static const QRegularExpression link(QStringLiteral("\\(topic:(\\d+)\\)"));
    for (const HelpTopic& topic : help->topics()) {
        for (auto it = link.globalMatch(topic.markdown); it.hasNext();) {
            const int target = it.next().captured(1).toInt();
            EXPECT_TRUE(numbers.contains(target)) << topic.contextNumber << " -> " << target;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, GameHelpFileTest,
                         testing::Values(KORVEL_HELP_FILE, KORVEL_GERMAN_HELP_FILE));

// The German file is a translation of the default one: the same topics in the same order.
TEST(HelpFileTest, TheGermanHelpFileHasTheTopicsOfTheDefaultOne) {
    const auto numbers = [](const char* path) {
        QList<int> found;
        const std::optional<HelpFile> help = HelpFile::Load(QString::fromUtf8(path), nullptr);
        for (const HelpTopic& topic : help->topics()) {
            found.append(topic.contextNumber);
        }
        return found;
    };
    EXPECT_EQ(numbers(KORVEL_GERMAN_HELP_FILE), numbers(KORVEL_HELP_FILE));
}

TEST(HelpViewerTest, OpensTopicsAndFollowsLinks) {
    HelpViewer viewer(HelpFile::Parse(QStringLiteral("@topic 0 Contents\nSee [play](topic:90).\n"
                                                     "@topic 90 How to play\nLay pieces.\n")));
    viewer.ShowTopic(90);
    EXPECT_EQ(viewer.currentTopic(), 90);
    EXPECT_TRUE(viewer.browser()->toPlainText().contains(QStringLiteral("Lay pieces.")));
    viewer.ShowContents();
    EXPECT_EQ(viewer.currentTopic(), 0);
    emit viewer.browser()->anchorClicked(QUrl(QStringLiteral("topic:90")));
    EXPECT_EQ(viewer.currentTopic(), 90);
    viewer.ShowTopic(12345);
    EXPECT_EQ(viewer.currentTopic(), 0);
    EXPECT_TRUE(HelpViewer::TopicHtml(HelpFile::Parse(QStringLiteral("@topic 6 Zaps\nA bolt.")), 6)
                    .contains(QStringLiteral("A bolt.")));
}

} // namespace
} // namespace korvel
