#include "help_desk.h"
#include "help_viewer.h"
#include "prompts.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QWhatsThis>
#include <gtest/gtest.h>
#include <vector>

namespace korvel {
namespace {

// The help desk only ever tells; anything else it asked would fail the test.
class TellingPrompts final : public Prompts {
public:
    struct Told {
        bool critical;
        QString text;
    };
    void Information(const QString&, const QString& text) override {
        told.push_back({false, text});
    }
    void Critical(const QString&, const QString& text) override { told.push_back({true, text}); }
    bool Question(const QString&, const QString& text) override {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return false;
    }
    std::optional<QString> AskText(const QString&, const QString& prompt, const QString&) override {
        ADD_FAILURE() << "unexpected prompt: " << prompt.toStdString();
        return std::nullopt;
    }
    std::vector<Told> told;
};

const QString helpFile = QStringLiteral(KORVEL_HELP_FILE);

bool WhatsThisShown() {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QWhatsThat") && widget->isVisible()) {
            return true;
        }
    }
    return false;
}

TEST(HelpDeskTest, OneViewerOpensAtEveryContextNumberAndQuitClosesIt) {
    TellingPrompts prompts;
    HelpDesk desk(helpFile, prompts);
    EXPECT_EQ(desk.viewer(), nullptr);
    desk.ShowContents();
    const QPointer<HelpViewer> viewer = desk.viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->currentTopic(), 0);
    for (const int number :
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 35, 40, 73, 90, 100}) {
        desk.ShowTopic(number);
        EXPECT_EQ(desk.viewer(), viewer.data());
        EXPECT_EQ(viewer->currentTopic(), number);
    }
    EXPECT_FALSE(viewer->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(prompts.told.empty());

    desk.Quit();
    EXPECT_EQ(viewer, nullptr);
    desk.ShowTopic(90);
    ASSERT_NE(desk.viewer(), nullptr);
    EXPECT_EQ(desk.viewer()->currentTopic(), 90);
}

TEST(HelpDeskTest, WhatsThisShowsAPopupForKnownAndUnknownNumbers) {
    TellingPrompts prompts;
    HelpDesk desk(helpFile, prompts);
    for (const int number : {6, 999}) {
        desk.ShowWhatsThis(number, QPoint(100, 100));
        EXPECT_TRUE(WhatsThisShown()) << number;
        QWhatsThis::hideText();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(desk.viewer(), nullptr);
    EXPECT_TRUE(prompts.told.empty());
}

// Each request for help says once that the file cannot be read; a file that
// turns up later is found by the next request.
TEST(HelpDeskTest, AnUnreadableFileIsNamedOncePerRequest) {
    for (const bool present : {false, true}) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Korvel.hlp"));
        if (present) {
            QFile empty(path);
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        TellingPrompts prompts;
        HelpDesk desk(path, prompts);
        desk.ShowContents();
        desk.ShowTopic(90);
        desk.ShowWhatsThis(6, QPoint(100, 100));
        ASSERT_EQ(prompts.told.size(), 3U) << present;
        for (const TellingPrompts::Told& told : prompts.told) {
            EXPECT_TRUE(told.critical);
            EXPECT_TRUE(told.text.contains(path)) << told.text.toStdString();
        }
        EXPECT_EQ(desk.viewer(), nullptr);
        EXPECT_FALSE(WhatsThisShown());

        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(helpFile, path));
        desk.ShowTopic(90);
        EXPECT_EQ(prompts.told.size(), 3U);
        ASSERT_NE(desk.viewer(), nullptr);
        EXPECT_EQ(desk.viewer()->currentTopic(), 90);
    }
}

} // namespace
} // namespace korvel
