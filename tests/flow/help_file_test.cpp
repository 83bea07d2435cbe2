// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_file.h"
#include "help_viewer.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// One text carries both kinds of line end, comments outside and inside a topic, an empty keyword
// and a second keywords line after the body. The checks fix which of these the parser drops and
// which it keeps as text.
TEST(HelpFileTest, ParsesTopicsKeywordsAndBodies) {
    const HelpFile help = HelpFile::Parse(QStringLiteral("\xEF\xBB\xBF%% comment\r\n"
                                                         "@topic 0 Contents\r\n"
                                                         "Welcome.\r\n"
                                                         "@topic 90 How to play\n"
                                                         "@keywords rules; moves ;\n"
                                                         "%% not part of the text\n"
                                                         "Lay **pieces**.\n"
                                                         "@keywords stays in the text\n"));
    // The %% line ahead of the first @topic opens no topic of its own, so two remain. Asserted,
    // because the next line dereferences Contents().
    ASSERT_EQ(help.topics().size(), 2);
    EXPECT_EQ(help.Contents()->title, QStringLiteral("Contents"));
    // Topics are looked up by context number, not by position: 90 is the second topic here. An
    // unknown number such as 7 gives a null pointer, hence the assertion before the fields are
    // read.
    const HelpTopic* play = help.Topic(90);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->title, QStringLiteral("How to play"));
    // "rules; moves ;" is split at the semicolons and trimmed, and the empty piece after the last
    // one is dropped, which leaves two keywords.
    EXPECT_EQ(play->keywords, (QStringList{QStringLiteral("rules"), QStringLiteral("moves")}));
    // A keywords line counts as one only ahead of the body. After "Lay **pieces**." the same mark
    // is ordinary text, while the %% line vanishes and the last line end is cut off.
    EXPECT_EQ(play->markdown, QStringLiteral("Lay **pieces**.\n@keywords stays in the text"));
    EXPECT_EQ(help.Topic(7), nullptr);
}

TEST(HelpFileTest, IndexAndSearch) {
    // The index merges titles and keywords into pairs of word and context number. Three topics
    // with two keywords give four entries, not five, because the Contents title is left out.
    const HelpFile help =
        HelpFile::Parse(QStringLiteral("@topic 0 Contents\nAll.\n"
                                       "@topic 2 zaps\n@keywords Bolt; Über\nA zap.\n"
                                       "@topic 1 Ageing\nBlocks age and die.\n"));
    const QList<QPair<QString, int>> index = help.Index();
    ASSERT_EQ(index.size(), 4);
    // Sorting by character code would put "Über" after "zaps", so this order holds only with a
    // comparison that knows letters and ignores their case.
    EXPECT_EQ(index[0], qMakePair(QStringLiteral("Ageing"), 1));
    EXPECT_EQ(index[1], qMakePair(QStringLiteral("Bolt"), 2));
    EXPECT_EQ(index[2], qMakePair(QStringLiteral("Über"), 2)) << "among the U, before Z";
    EXPECT_EQ(index[3], qMakePair(QStringLiteral("zaps"), 2));
    // A topic is found when it holds both words, in either case and not side by side: "Blocks age
    // and die" matches "BLOCKS die". The result lists context numbers.
    EXPECT_EQ(help.Search(QStringLiteral("BLOCKS die")), QList<int>{1});
    // A query of blanks has no words to look for and finds nothing, rather than matching every
    // topic.
    EXPECT_TRUE(help.Search(QStringLiteral("  ")).isEmpty());
}

TEST(HelpFileTest, MissingFileNamesThePath) {
    // The fresh folder is empty, so the path is valid but leads to no file.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Korvel.hlp"));
    QString error;
    // Failure comes back as an empty optional, with the reason written through the error pointer.
    // The path has to be in that text, so that a player can see where the file was expected.
    EXPECT_FALSE(HelpFile::Load(path, &error).has_value());
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
}

TEST(HelpFileTest, FindsTheInstalledFileUnderShare) {
    QTemporaryDir prefix;
    // The folder given to the lookup is that of the program, bin; the help file lies beside it
    // under the same prefix, in share/korvel.
    QDir(prefix.path()).mkpath(QStringLiteral("bin"));
    QDir(prefix.path()).mkpath(QStringLiteral("share/korvel"));
    const QString installed = prefix.filePath(QStringLiteral("share/korvel/Korvel.hlp"));
    QFile file(installed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file is enough, since the lookup goes by the file's presence and does not need
    // topics in it.
    file.close();
    // The paths are compared as text, so the result must not keep a detour such as bin/../share.
    // No language is passed here, which leaves the default file.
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
    // Opening for writing creates the file, and the destructor closes it. The assertion returns
    // from this lambda alone, so after a failed creation the test still runs on with the failure
    // recorded.
    const auto create = [&](const QString& path) {
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    create(QStringLiteral("share/korvel/Korvel.hlp"));
    create(QStringLiteral("share/korvel/Korvel.de.hlp"));
    const QString bin = root.filePath(QStringLiteral("bin"));
    // The path found is relative to the prefix. For "de_AT" there is no file of that name, so the
    // territory is dropped and Korvel.de.hlp is found; "fr" has neither form and ends at
    // Korvel.hlp.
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
    // Created only after the table has run, because it would win in each of those cases. Place
    // outranks language: this plain file beats the German one under share.
    create(QStringLiteral("bin/Korvel.hlp"));
    EXPECT_EQ(FindHelpFile(bin, QStringLiteral("de")),
              root.filePath(QStringLiteral("bin/Korvel.hlp")));
}

// Each of the game's help files keeps the program's contract: every context
// number the windows ask for exists once, and every topic link leads somewhere.
class GameHelpFileTest : public testing::TestWithParam<const char*> {};

// The numbers are gathered in a first pass and the links checked in a second, because a link may
// point to a topic further down the file.
TEST_P(GameHelpFileTest, HoldsEveryContextNumber) {
    QString error;
    const std::optional<HelpFile> help = HelpFile::Load(QString::fromUtf8(GetParam()), &error);
    ASSERT_TRUE(help.has_value()) << error.toStdString();
    QList<int> numbers;
    for (const HelpTopic& topic : help->topics()) {
        // Checked before the number is appended; the other way round, each topic would be reported
        // as its own duplicate.
        EXPECT_FALSE(numbers.contains(topic.contextNumber)) << topic.contextNumber;
        numbers.append(topic.contextNumber);
        EXPECT_FALSE(topic.markdown.isEmpty()) << topic.contextNumber;
    }
    // The list is kept by hand: a context number that a window newly asks for is checked only once
    // it is added here. Topics beyond the list are allowed.
    for (int number : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                       14, 15, 16, 17, 35, 40, 41, 42, 43, 73, 90, 100}) {
        EXPECT_TRUE(numbers.contains(number)) << number;
    }
    // Captures the digits of a Markdown link target, so "[play](topic:90)" yields 90. Links of
    // another form, such as web addresses, are passed over.
    static const QRegularExpression link(QStringLiteral("\\(topic:(\\d+)\\)"));
    for (const HelpTopic& topic : help->topics()) {
        for (auto it = link.globalMatch(topic.markdown); it.hasNext();) {
            const int target = it.next().captured(1).toInt();
            EXPECT_TRUE(numbers.contains(target)) << topic.contextNumber << " -> " << target;
        }
    }
}

// The suite runs once per path. A help file in a further language is covered by adding its path
// here.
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
    // List equality looks at length and order as well as the numbers, so two swapped topics fail
    // just as a missing one does.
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
    // The signal is emitted directly in place of a click, so the test does not depend on where the
    // link is laid out.
    emit viewer.browser()->anchorClicked(QUrl(QStringLiteral("topic:90")));
    EXPECT_EQ(viewer.currentTopic(), 90);
    // An unknown number falls back to the contents. The viewer stood at 90 before, so 0 shows that
    // it moved and did not merely stay.
    viewer.ShowTopic(12345);
    EXPECT_EQ(viewer.currentTopic(), 0);
    EXPECT_TRUE(HelpViewer::TopicHtml(HelpFile::Parse(QStringLiteral("@topic 6 Zaps\nA bolt.")), 6)
                    .contains(QStringLiteral("A bolt.")));
}

// Four topics, each linking to the next, and two index words that lead to two topics each.
const QString linkedTopics = QStringLiteral("@topic 0 Contents\nSee [play](topic:90).\n"
                                            "@topic 90 How to play\n@keywords dead\n"
                                            "The [rule](topic:201).\n"
                                            "@topic 201 The colour rule\n@keywords Dead; solo\n"
                                            "See [ageing](topic:202).\n"
                                            "@topic 202 Blocks age and die\n@keywords dead; Zaps\n"
                                            "Blocks die.\n"
                                            "@topic 204 Zaps\n@keywords zaps\nA bolt.\n");

// Gives each test a fresh viewer whose history is 90, 201, 202, with 202 shown and nothing ahead
// of it.
class HelpViewerHistoryTest : public testing::Test {
protected:
    void SetUp() override {
        viewer.ShowTopic(90);
        // ShowTopic has brought the window up; key presses and focus in the tests need it to be
        // active first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
        // One step comes from a link and the next from ShowTopic, so both ways of opening a topic
        // have to feed the same history.
        emit viewer.browser()->anchorClicked(QUrl(QStringLiteral("topic:201")));
        viewer.ShowTopic(202);
    }

    // Tab 1 is the index and tab 2 the search, each with a line edit of its own. The viewer keeps
    // ownership of the field returned.
    QLineEdit* Field(int tab) const {
        return viewer.findChild<QTabWidget*>()->widget(tab)->findChild<QLineEdit*>();
    }

    HelpViewer viewer{HelpFile::Parse(linkedTopics)};
};

TEST_F(HelpViewerHistoryTest, BackAndForwardWalkTheTopicsShown) {
    EXPECT_TRUE(viewer.backAction()->isEnabled());
    EXPECT_FALSE(viewer.forwardAction()->isEnabled());
    viewer.backAction()->trigger();
    EXPECT_EQ(viewer.currentTopic(), 201);
    viewer.backAction()->trigger();
    EXPECT_EQ(viewer.currentTopic(), 90);
    EXPECT_FALSE(viewer.backAction()->isEnabled());
    // Called directly, GoBack bypasses the disabled action, so it has to cope with the start of
    // the history by itself.
    viewer.GoBack();
    EXPECT_EQ(viewer.currentTopic(), 90);
    viewer.forwardAction()->trigger();
    EXPECT_EQ(viewer.currentTopic(), 201);
    EXPECT_TRUE(viewer.forwardAction()->isEnabled());
    EXPECT_EQ(viewer.browser()->accessibleName(), QStringLiteral("The colour rule"));

    // A topic opened anew drops the topics ahead; the same topic again adds no step.
    viewer.ShowTopic(204);
    viewer.ShowTopic(204);
    EXPECT_FALSE(viewer.forwardAction()->isEnabled());
    // The history is now 90, 201, 204. Had the repeated ShowTopic(204) added a step, going back
    // once would still show 204.
    viewer.GoBack();
    EXPECT_EQ(viewer.currentTopic(), 201);
    viewer.GoBack();
    EXPECT_EQ(viewer.currentTopic(), 90);
}

// The keys reach the viewer as the window system delivers them, to the widget
// with the focus.
TEST_F(HelpViewerHistoryTest, KeysGoBackAndForwardWhereTheyTypeNoText) {
    // Each topic is the one expected after its key. From 202 the steps lead to 201, 90, 201 and
    // back to 202, so their order matters.
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int topic;
    } steps[] = {
        {"Alt+Left", Qt::Key_Left, Qt::AltModifier, 201},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 90},
        {"Alt+Right", Qt::Key_Right, Qt::AltModifier, 201},
        {"Alt+Right", Qt::Key_Right, Qt::AltModifier, 202},
    };
    for (QWidget* focus : QWidgetList{viewer.browser(), viewer.findChild<QListWidget*>()}) {
        // Showing 202 again adds no step, and one step back and forth returns to it, so both
        // widgets start from 202 with 201 and 90 behind.
        viewer.ShowTopic(202);
        viewer.GoBack();
        viewer.GoForward();
        for (const auto& step : steps) {
            focus->setFocus();
            QTest::keyClick(viewer.windowHandle(), step.key, step.modifiers);
            EXPECT_EQ(viewer.currentTopic(), step.topic)
                << step.what << " on " << focus->metaObject()->className();
        }
    }

    QLineEdit* field = Field(1);
    viewer.findChild<QTabWidget*>()->setCurrentIndex(1);
    field->setText(QStringLiteral("dea"));
    // The focused field takes Backspace as an edit: "dea" becomes "de". Taken as a history key, it
    // would have led from 202 to 201.
    QTest::keyClick(viewer.windowHandle(), Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QStringLiteral("de"));
    EXPECT_EQ(viewer.currentTopic(), 202);
}

TEST_F(HelpViewerHistoryTest, EscapeAndCtrlWCloseTheViewer) {
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        // Shows the window again, which the key of the previous pass has closed.
        viewer.ShowTopic(90);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
        Field(2)->setFocus();
        QTest::keyClick(viewer.windowHandle(), key.key(), key.keyboardModifiers());
        EXPECT_FALSE(viewer.isVisible()) << QKeySequence(key).toString().toStdString();
    }
}

TEST_F(HelpViewerHistoryTest, TheIndexAndSearchTabsPutTheCursorInTheirField) {
    auto* tabs = viewer.findChild<QTabWidget*>();
    // The return to tab 1 checks that a tab shown before takes the cursor again, not just the
    // first time.
    for (const int tab : {1, 2, 1}) {
        tabs->setCurrentIndex(tab);
        EXPECT_EQ(viewer.focusWidget(), Field(tab)) << tab;
    }
}

// Reads the rows from top to bottom with their indentation, so a comparison covers order and
// nesting together.
QStringList IndexRows(const QListWidget& list) {
    QStringList rows;
    for (int row = 0; row < list.count(); ++row) {
        rows.append(list.item(row)->text());
    }
    return rows;
}

// A word that leads to several topics stands over their titles, indented; a
// word found twice for one topic stays one row.
TEST(HelpViewerTest, TheIndexListsAWordsSeveralTopicsBelowIt) {
    HelpViewer viewer(HelpFile::Parse(linkedTopics));
    auto* tabs = viewer.findChild<QTabWidget*>();
    auto* list = tabs->widget(1)->findChild<QListWidget*>();
    const QString indent = QStringLiteral("\u2003\u2003");
    // "dead", "Dead" and "dead" are one word for topics 90, 201 and 202, whose titles follow in
    // file order, not by alphabet. Topic 204 has "Zaps" as title and "zaps" as keyword, yet
    // appears once below that word.
    EXPECT_EQ(
        IndexRows(*list),
        (QStringList{
            QStringLiteral("Blocks age and die"), QStringLiteral("dead"),
            indent + QStringLiteral("How to play"), indent + QStringLiteral("The colour rule"),
            indent + QStringLiteral("Blocks age and die"), QStringLiteral("How to play"),
            QStringLiteral("solo"), QStringLiteral("The colour rule"), QStringLiteral("Zaps"),
            indent + QStringLiteral("Blocks age and die"), indent + QStringLiteral("Zaps")}));

    viewer.ShowTopic(204);
    // Item views take mouse events on their viewport, and visualItemRect gives its rectangle in
    // the viewport's coordinates.
    const auto click = [list](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    };
    click(1);
    EXPECT_EQ(viewer.currentTopic(), 204) << "the word itself leads nowhere";
    EXPECT_FALSE(list->item(1)->flags().testFlag(Qt::ItemIsSelectable));
    // Row 3 is "The colour rule" below "dead", counted from 0, and carries topic 201.
    click(3);
    EXPECT_EQ(viewer.currentTopic(), 201);
    click(6);
    EXPECT_EQ(viewer.currentTopic(), 201) << "solo";

    // The filter ignores case and goes by the word: the three titles stay because "dead" matches,
    // though none of them contains "dea".
    tabs->widget(1)->findChild<QLineEdit*>()->setText(QStringLiteral("DEA"));
    EXPECT_EQ(IndexRows(*list),
              (QStringList{QStringLiteral("dead"), indent + QStringLiteral("How to play"),
                           indent + QStringLiteral("The colour rule"),
                           indent + QStringLiteral("Blocks age and die")}));
}

} // namespace
} // namespace korvel
