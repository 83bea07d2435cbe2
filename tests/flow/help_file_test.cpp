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
    const HelpFile help = HelpFile::Parse(QStringLiteral("@topic 0 Contents\nAll.\n"
                                                         "@topic 2 zaps\n@keywords Bolt\nA zap.\n"
                                                         "@topic 1 Ageing\nBlocks age and die.\n"));
    const QList<QPair<QString, int>> index = help.Index();
    ASSERT_EQ(index.size(), 3);
    EXPECT_EQ(index[0], qMakePair(QStringLiteral("Ageing"), 1));
    EXPECT_EQ(index[1], qMakePair(QStringLiteral("Bolt"), 2));
    EXPECT_EQ(index[2], qMakePair(QStringLiteral("zaps"), 2));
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

// The game's own help file keeps the program's contract: every context number
// the windows ask for exists once, and every topic link leads somewhere.
TEST(HelpFileTest, TheGamesHelpFileHoldsEveryContextNumber) {
    QString error;
    const std::optional<HelpFile> help = HelpFile::Load(QStringLiteral(KORVEL_HELP_FILE), &error);
    ASSERT_TRUE(help.has_value()) << error.toStdString();
    QList<int> numbers;
    for (const HelpTopic& topic : help->topics()) {
        EXPECT_FALSE(numbers.contains(topic.contextNumber)) << topic.contextNumber;
        numbers.append(topic.contextNumber);
        EXPECT_FALSE(topic.markdown.isEmpty()) << topic.contextNumber;
    }
    for (int number :
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 35, 40, 41, 73, 90, 100}) {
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
