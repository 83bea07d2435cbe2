#include "qt_prompts.h"
#include "temp_config.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// Acts on the modal dialog as soon as its event loop runs, so no test waits
// for a person to close it.
template <typename Dialog> void WhenOpen(std::function<void(Dialog&)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "no dialog open";
            QApplication::exit();
            return;
        }
        act(*dialog);
    });
}

// Shows one box through the prompts and gives its size once it is open.
QSize OpenSize(const std::function<void(QtPrompts&)>& show) {
    QSize size;
    WhenOpen<QDialog>([&](QDialog& dialog) {
        size = dialog.size();
        dialog.reject();
    });
    QtPrompts prompts;
    show(prompts);
    return size;
}

const struct {
    const char* kind;
    std::function<void(QtPrompts&, const QString&)> show;
} everyKind[] = {
    {"information", [](QtPrompts& p, const QString& title) { p.Information(title, "5"); }},
    {"critical", [](QtPrompts& p, const QString& title) { p.Critical(title, "5"); }},
    {"question", [](QtPrompts& p, const QString& title) { p.Question(title, "5"); }},
    {"text prompt", [](QtPrompts& p, const QString& title) { p.AskText(title, "5", ""); }},
};

// What a window manager needs to show a whole title: the title in the title
// bar font the platform reports, in the bold face most managers use, and
// beside it the window's icon, its buttons and the manager's padding, which
// on a common manager came to eight lines' height.
int TitleNeed(const QString& title) {
    QFont font = QApplication::font("QWorkspaceTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

TEST(QtPromptsTest, EveryBoxIsWideEnoughForItsTitle) {
    const QString title = QStringLiteral("Game over : Best 10 scores [Strategy]");
    for (const auto& test : everyKind) {
        EXPECT_GE(OpenSize([&](QtPrompts& p) { test.show(p, title); }).width(), TitleNeed(title))
            << test.kind;
    }
}

TEST(QtPromptsTest, ShortTitlesLeaveTheBoxesAsTheyWere) {
    QMessageBox message(QMessageBox::Information, QStringLiteral("High scores"),
                        QStringLiteral("There are no high scores to show."), QMessageBox::Ok);
    message.setTextFormat(Qt::PlainText);
    message.show();
    EXPECT_EQ(OpenSize([](QtPrompts& p) {
                  p.Information("High scores", "There are no high scores to show.");
              }),
              message.size());

    QInputDialog input;
    input.setWindowTitle(QStringLiteral("Name"));
    input.setLabelText(
        QStringLiteral("Your score of 734 is the new high score!\nEnter your name:"));
    input.show();
    EXPECT_EQ(OpenSize([](QtPrompts& p) {
                  p.AskText("Name",
                            "Your score of 734 is the new high score!\rEnter your name:", "");
              }),
              input.size());
}

TEST(QtPromptsTest, TabbedLinesBecomeATableOfEscapedCells) {
    QMessageBox::Icon icon{};
    Qt::TextFormat format{};
    QString text;
    WhenOpen<QMessageBox>([&](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("High scores"));
        icon = box.icon();
        format = box.textFormat();
        text = box.text();
        box.button(QMessageBox::Ok)->click();
    });
    QtPrompts().Information(QStringLiteral("High scores"),
                            QStringLiteral("30\t<b>Ann</b>  \r-1\tCorrupted\r"));
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(format, Qt::RichText);
    EXPECT_EQ(text.count(QStringLiteral("<tr>")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral(">30</td>"))) << text;
    EXPECT_TRUE(text.contains(QStringLiteral(">&lt;b&gt;Ann&lt;/b&gt;  </td>"))) << text;
    EXPECT_TRUE(text.contains(QStringLiteral(">Corrupted</td>"))) << text;
}

TEST(QtPromptsTest, PlainTextsKeepMarkupAndBreakLines) {
    const struct {
        void (QtPrompts::*show)(const QString&, const QString&);
        QMessageBox::Icon icon;
    } cases[] = {
        {&QtPrompts::Information, QMessageBox::Information},
        {&QtPrompts::Critical, QMessageBox::Critical},
    };
    for (const auto& test : cases) {
        QMessageBox::Icon icon{};
        QString text;
        WhenOpen<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            icon = box.icon();
            text = box.text();
            box.button(QMessageBox::Ok)->click();
        });
        QtPrompts prompts;
        (prompts.*test.show)(QStringLiteral("Title"), QStringLiteral("One <i>\rTwo\r\nThree"));
        EXPECT_EQ(icon, test.icon);
        EXPECT_EQ(text, QStringLiteral("One <i>\nTwo\nThree"));
    }
}

TEST(QtPromptsTest, QuestionDefaultsToNo) {
    for (const QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
        WhenOpen<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.icon(), QMessageBox::Question);
            EXPECT_EQ(box.text(), QStringLiteral("Are you sure?"));
            EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
            box.button(answer)->click();
        });
        EXPECT_EQ(QtPrompts().Question(QStringLiteral("Clear high scores"),
                                       QStringLiteral("Are you sure?")),
                  answer == QMessageBox::Yes);
    }
}

TEST(QtPromptsTest, AskTextGivesTheTextOrNothingOnCancel) {
    for (const bool accept : {true, false}) {
        WhenOpen<QInputDialog>([&](QInputDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Game over : Best 10 scores"));
            EXPECT_EQ(dialog.labelText(), QStringLiteral("Your score of 5\nEnter your name:"));
            EXPECT_EQ(dialog.textValue(), QStringLiteral("default"));
            dialog.setTextValue(QStringLiteral("Ann"));
            accept ? dialog.accept() : dialog.reject();
        });
        const std::optional<QString> answer = QtPrompts().AskText(
            QStringLiteral("Game over : Best 10 scores"),
            QStringLiteral("Your score of 5\rEnter your name:"), QStringLiteral("default"));
        EXPECT_EQ(answer, accept ? std::optional(QStringLiteral("Ann")) : std::nullopt);
    }
}

} // namespace
} // namespace korvel
