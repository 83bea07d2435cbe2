// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_desk.h"
#include "help_viewer.h"
#include "options_dialog.h"
#include "prompts.h"
#include "qt_prompts.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QWhatsThis>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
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
    bool Question(const QString&, const QString& text, Answer) override {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return false;
    }
    std::optional<QString> AskText(const QString&, const QString& prompt, const QString&,
                                   int) override {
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

TEST(HelpDeskTest, AskedAgainTheViewerComesToTheFront) {
    TellingPrompts prompts;
    HelpDesk desk(helpFile, prompts);
    QWidget game(nullptr, Qt::Window);
    game.show();
    desk.ShowContents();
    HelpViewer* viewer = desk.viewer();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    const std::function<void()> requests[] = {[&desk] { desk.ShowContents(); },
                                              [&desk] { desk.ShowTopic(90); }};
    for (const auto& request : requests) {
        game.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&game));
        request();
        EXPECT_TRUE(QTest::qWaitForWindowActive(viewer));
        EXPECT_TRUE(viewer->isVisible());
    }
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

// A screen reader speaks the popup as it shows: a notification whose name is
// the topic as plain text.
TEST(HelpDeskTest, TheWhatsThisPopupIsANotificationNamedByItsTopic) {
    TellingPrompts prompts;
    HelpDesk desk(helpFile, prompts);
    desk.ShowWhatsThis(6, QPoint(100, 100));
    QWidget* popup = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QWhatsThat") && widget->isVisible()) {
            popup = widget;
        }
    }
    ASSERT_NE(popup, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(popup);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Notification);
    const QString name = accessible->text(QAccessible::Name);
    EXPECT_TRUE(name.startsWith(QStringLiteral("Zap indicators"))) << name.toStdString();
    EXPECT_TRUE(name.contains(QStringLiteral("One picture for each zap you hold")))
        << name.toStdString();
    EXPECT_FALSE(name.contains(u'<')) << name.toStdString();
    QWhatsThis::hideText();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* ShownPopup() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QWhatsThat") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Where a popup shows links: just above the middle of each underline, a run of
// pixels in the link colour longer than any stroke of a letter.
QList<QPoint> LinkPositions(QWidget& popup) {
    const QImage image = popup.grab().toImage();
    const QRgb link = popup.palette().color(QPalette::Link).rgb();
    const qreal ratio = image.devicePixelRatio();
    QList<QPoint> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width();) {
            int end = x;
            while (end < image.width() && image.pixel(end, y) == link) {
                ++end;
            }
            if (end - x >= 8 * ratio) {
                found.append(QPoint(qRound((x + end) / 2 / ratio), qRound(y / ratio) - 3));
            }
            x = end + 1;
        }
    }
    return found;
}

// Every link of every "What's this?" popup, clicked, opens the viewer at the
// link's topic and puts the popup away.
class PopupLinkTest : public testing::TestWithParam<const char*> {};

TEST_P(PopupLinkTest, EveryLinkOfEveryPopupOpensItsTopic) {
    const QString path = QString::fromUtf8(GetParam());
    const std::optional<HelpFile> help = HelpFile::Load(path, nullptr);
    ASSERT_TRUE(help.has_value());
    TellingPrompts prompts;
    HelpDesk desk(path, prompts);
    static const QRegularExpression link(QStringLiteral("\\(topic:(\\d+)\\)"));
    qsizetype links = 0;
    for (const int number :
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 35, 13, 14, 15, 16, 17, 40, 41, 42}) {
        QSet<int> targets;
        for (auto it = link.globalMatch(help->Topic(number)->markdown); it.hasNext();) {
            targets.insert(it.next().captured(1).toInt());
        }
        desk.ShowWhatsThis(number, QPoint(100, 100));
        QWidget* popup = ShownPopup();
        ASSERT_NE(popup, nullptr) << number;
        QSet<int> opened;
        for (const QPoint& at : LinkPositions(*popup)) {
            desk.ShowWhatsThis(number, QPoint(100, 100));
            popup = ShownPopup();
            QTest::mouseClick(popup, Qt::LeftButton, {}, at);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(WhatsThisShown()) << number;
            ASSERT_NE(desk.viewer(), nullptr) << number;
            opened.insert(desk.viewer()->currentTopic());
        }
        QWhatsThis::hideText();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(opened, targets) << number;
        links += targets.size();
    }
    EXPECT_GT(links, 20);
    EXPECT_TRUE(prompts.told.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, PopupLinkTest,
                         testing::Values(KORVEL_HELP_FILE, KORVEL_GERMAN_HELP_FILE));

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

// Runs `whileOpen` on the modal box that `open` puts up, from inside the box's
// own event loop, then closes the box if it is still open: no test waits on a
// box for ever.
void WithModalBox(const std::function<void()>& open,
                  const std::function<void(QWidget& box)>& whileOpen) {
    QTimer::singleShot(0, [&whileOpen] {
        const QPointer<QWidget> box = QApplication::activeModalWidget();
        if (box == nullptr) {
            ADD_FAILURE() << "no modal box is open";
            return;
        }
        whileOpen(*box);
        if (box != nullptr && box->isVisible()) {
            box->close();
        }
    });
    open();
}

// A click as the player's comes, through the window system to the window: a
// window that a modal box blocks drops it.
void ClickThroughWindow(QWidget& target, QPoint position) {
    QWidget* window = target.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, target.mapTo(window, position));
}

bool ClickOpensTheIndexTab(HelpViewer& viewer) {
    auto* tabs = viewer.findChild<QTabWidget*>();
    tabs->setCurrentIndex(0);
    ClickThroughWindow(*tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
    return tabs->currentIndex() == 1;
}

// The viewer takes clicks: on the Index tab, and in the scroll bar's trough,
// which scrolls the topic towards its end.
void ExpectViewerTakesInput(HelpViewer& viewer) {
    EXPECT_TRUE(ClickOpensTheIndexTab(viewer));

    QScrollBar* scroll = viewer.browser()->verticalScrollBar();
    scroll->setValue(0);
    ASSERT_GT(scroll->maximum(), 0) << "the topic fits the viewer: nothing to scroll";
    ClickThroughWindow(*scroll,
                       QPoint(scroll->width() / 2, scroll->height() - 2 * scroll->width()));
    EXPECT_GT(scroll->value(), 0);
}

// Help asked for from inside the modal Options dialog, and a message box over
// that dialog: the viewer takes input throughout, and so does the dialog.
TEST(HelpDeskTest, TheViewerOpenedFromTheOptionsDialogTakesInputBesideIt) {
    TellingPrompts prompts;
    HelpDesk desk(helpFile, prompts);
    OptionsDialog dialog(Settings{}, desk, nullptr);
    WithModalBox(
        [&dialog] { dialog.exec(); },
        [&](QWidget&) {
            dialog.findChild<QAction*>(QStringLiteral("help"))->trigger();
            HelpViewer* viewer = desk.viewer();
            ASSERT_NE(viewer, nullptr);
            EXPECT_EQ(viewer->currentTopic(), 73);
            ExpectViewerTakesInput(*viewer);

            QtPrompts boxes(&dialog);
            WithModalBox(
                [&boxes] { boxes.Information(QStringLiteral("Options"), QStringLiteral("Note")); },
                [viewer](QWidget&) { ExpectViewerTakesInput(*viewer); });
            ExpectViewerTakesInput(*viewer);

            QToolBar* bar = dialog.controls().tbView;
            QWidget* close =
                bar->widgetForAction(dialog.findChild<QAction*>(QStringLiteral("close")));
            ClickThroughWindow(*close, close->rect().center());
            EXPECT_FALSE(dialog.isVisible()) << "the dialog took no click";
        });
}

// A viewer already open at "The Options dialog" when a test's boxes come up.
class OpenViewerTest : public testing::Test {
protected:
    void SetUp() override {
        desk.ShowTopic(73);
        viewer = desk.viewer();
        ASSERT_NE(viewer, nullptr);
    }

    TellingPrompts tellings;
    HelpDesk desk{helpFile, tellings};
    HelpViewer* viewer = nullptr;
};

// The viewer was open beside the game when the game ended: the name prompt
// leaves it usable, and the prompt takes the name typed into it.
TEST_F(OpenViewerTest, TakesInputWhileTheNamePromptIsOpen) {
    QWidget game;
    game.show();
    QtPrompts prompts(&game);
    std::optional<QString> name;
    WithModalBox(
        [&] {
            name = prompts.AskText(QStringLiteral("Game over"), QStringLiteral("Your name:"),
                                   QString(), 20);
        },
        [this](QWidget& prompt) {
            ExpectViewerTakesInput(*viewer);
            for (const char letter : {'A', 'n', 'n'}) {
                QTest::keyClick(prompt.windowHandle(), letter);
            }
            QTest::keyClick(prompt.windowHandle(), Qt::Key_Return);
        });
    EXPECT_EQ(name, QStringLiteral("Ann"));
    ExpectViewerTakesInput(*viewer);
}

// A box the viewer opens over itself blocks it, as a box should; once that box
// closes, the viewer takes input again beside the dialog open all along.
TEST_F(OpenViewerTest, ABoxOverTheViewerItselfBlocksIt) {
    QDialog dialog;
    WithModalBox([&dialog] { dialog.exec(); },
                 [this](QWidget&) {
                     QtPrompts boxes(viewer);
                     WithModalBox(
                         [&boxes] {
                             boxes.Information(QStringLiteral("Korvel Help"),
                                               QStringLiteral("Note"));
                         },
                         [this](QWidget&) { EXPECT_FALSE(ClickOpensTheIndexTab(*viewer)); });
                     EXPECT_TRUE(ClickOpensTheIndexTab(*viewer));
                 });
}

} // namespace
} // namespace korvel
