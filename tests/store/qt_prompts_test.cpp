#include "qt_prompts.h"
#include "temp_config.h"

#include <QApplication>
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
