// SPDX-License-Identifier: GPL-3.0-or-later
#include "high_score_list.h"
#include "letter_codec.h"
#include "qt_prompts.h"
#include "stored_text.h"
#include "temp_config.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <map>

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
    {"question",
     [](QtPrompts& p, const QString& title) { p.Question(title, "5", Prompts::Answer::No); }},
    {"text prompt", [](QtPrompts& p, const QString& title) { p.AskText(title, "5", "", 20); }},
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

// What the title bar Qt draws itself needs: the title at 14 pixels centred
// across the window, clear of the three buttons that end 77 pixels from the
// right outer edge, inside a border of 3 pixels.
int DrawnTitleNeed(const QString& title) {
    QFont font = QApplication::font();
    font.setPixelSize(14);
    return QFontMetrics(font).horizontalAdvance(title) + 2 * 77 - 2 * 3;
}

TEST(QtPromptsTest, EveryBoxIsWideEnoughForItsTitle) {
    for (const QString& title : {QStringLiteral("Game over"), QStringLiteral("High scores"),
                                 QStringLiteral("Game over : Best 10 scores [Strategy]")}) {
        for (const auto& test : everyKind) {
            const int width = OpenSize([&](QtPrompts& p) { test.show(p, title); }).width();
            EXPECT_GE(width, TitleNeed(title)) << test.kind << " " << title.toStdString();
            EXPECT_GE(width, DrawnTitleNeed(title)) << test.kind << " " << title.toStdString();
        }
    }
}

// Over its owner, frames included, and not pulled onto the screen: the owner
// chose where the player sees it.
TEST(QtPromptsTest, EveryBoxIsCentredOverItsOwnerAndItsChild) {
    QWidget owner(nullptr, Qt::Window);
    owner.setGeometry(-300, -200, 500, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    for (const auto& test : everyKind) {
        QRect placed;
        const QWindow* parent = nullptr;
        WhenOpen<QDialog>([&](QDialog& dialog) {
            placed = dialog.frameGeometry();
            parent = dialog.windowHandle()->transientParent();
            dialog.reject();
        });
        QtPrompts prompts(&owner);
        test.show(prompts, QStringLiteral("Game over"));
        EXPECT_EQ(parent, owner.windowHandle()) << test.kind;
        const QPoint offset = placed.center() - owner.frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 1)
            << test.kind << " at " << placed.x() << ", " << placed.y();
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
                            "Your score of 734 is the new high score!\rEnter your name:", "", 20);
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
    EXPECT_TRUE(text.contains(QStringLiteral(">\u206830\u2069</td>"))) << text;
    EXPECT_TRUE(text.contains(QStringLiteral(">\u2068&lt;b&gt;Ann&lt;/b&gt;  \u2069</td>")))
        << text;
    EXPECT_TRUE(text.contains(QStringLiteral(">\u2068Corrupted\u2069</td>"))) << text;
}

// The padding and the direction marks that line the table up on screen are
// kept from assistive tools.
TEST(QtPromptsTest, TheTablesAccessibleTextIsTheCellsAloneLineByLine) {
    QString spoken;
    QString shown;
    WhenOpen<QMessageBox>([&](QMessageBox& box) {
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label != nullptr) {
            spoken = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            shown = label->text();
        }
        box.button(QMessageBox::Ok)->click();
    });
    const QString rtlName = QStringLiteral("\u05D0\u05D1\u200F");
    QtPrompts().Information(QStringLiteral("High scores"),
                            QStringLiteral("734\tAnn                 \r30\t") + rtlName +
                                QStringLiteral("                 \r-1\tCorrupted           \r"));
    EXPECT_EQ(spoken, QStringLiteral("734 Ann\n30 \u05D0\u05D1\n-1 Corrupted"));
    // What the eye sees keeps its padding.
    EXPECT_TRUE(shown.contains(QStringLiteral("Ann                 \u2069")))
        << shown.toStdString();
}

// Where Qt's engine draws each visible character of a laid-out text, left to
// right. A document's block keeps its text apart from its layout.
std::multimap<double, QChar> Drawn(const QTextLayout& layout, const QString& text) {
    std::multimap<double, QChar> drawn;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSpace() || text[i].category() == QChar::Other_Format) {
            continue;
        }
        for (const QGlyphRun& run : layout.glyphRuns(int(i), 1)) {
            drawn.emplace(run.positions().first().x(), text[i]);
        }
    }
    return drawn;
}

// The markup of the list the box shows, laid out by Qt's text engine as the
// box's label lays it out.
class ShownList {
public:
    explicit ShownList(const QString& text)
        : ShownList([&text](QtPrompts& prompts) {
              prompts.Information(QStringLiteral("High scores"), text);
          }) {}

    explicit ShownList(const std::function<void(QtPrompts&)>& show) {
        QString html;
        WhenOpen<QMessageBox>([&](QMessageBox& box) {
            html = box.text();
            box.button(QMessageBox::Ok)->click();
        });
        QtPrompts prompts;
        show(prompts);
        document_.setHtml(html);
        document_.adjustSize();
    }

    int Rows() const {
        const auto* table =
            qobject_cast<QTextTable*>(document_.rootFrame()->childFrames().value(0));
        return table == nullptr ? 0 : table->rows();
    }

    double Top(int row, int column) const {
        return document_.documentLayout()->blockBoundingRect(Cell(row, column)).y();
    }

    QTextBlock Cell(int row, int column) const {
        const auto* table =
            qobject_cast<QTextTable*>(document_.rootFrame()->childFrames().value(0));
        if (table == nullptr) {
            ADD_FAILURE() << "the list is not a table";
            return {};
        }
        return table->cellAt(row, column).firstCursorPosition().block();
    }

    // The cell's visible characters, left to right.
    QString DrawnText(int row, int column) const {
        const QTextBlock block = Cell(row, column);
        QString drawn;
        for (const auto& [x, c] : Drawn(*block.layout(), block.text())) {
            drawn += c;
        }
        return drawn;
    }

    // Where the cell's first character from the left is drawn.
    double LeftEdge(int row, int column) const {
        const QTextBlock block = Cell(row, column);
        const std::multimap<double, QChar> drawn = Drawn(*block.layout(), block.text());
        if (drawn.empty()) {
            ADD_FAILURE() << "nothing drawn in the cell";
            return 0;
        }
        return document_.documentLayout()->blockBoundingRect(block).x() + drawn.begin()->first;
    }

private:
    QTextDocument document_;
};

// The visible characters of a line, left to right.
QString VisualOrder(const QString& line) {
    QTextLayout layout(line, QApplication::font());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QString visual;
    for (const auto& [x, c] : Drawn(layout, line)) {
        visual += c;
    }
    return visual;
}

// Qt gives each cell of the table a paragraph of its own, whose end also ends
// whatever a name opens. The isolate holds wherever the cell's text goes: a
// cell ends within itself every direction it opens, and a close in it
// without an opening ends nothing outside, so laid out between other texts in
// one line it leaves them in their order. Hebrew letters make the leaks show:
// Latin letters and digits read the same in either direction.
TEST(QtPromptsTest, NoNameTurnsTheTextAroundIt) {
    const QString hebrew = QStringLiteral("\u05E9\u05DC");
    const struct {
        const char* what;
        QString name;
    } cases[] = {
        {"an override left open", QStringLiteral("\u202EEve")},
        {"an embedding left open", QStringLiteral("\u202B") + hebrew + QStringLiteral("Eve")},
        {"an isolate left open", hebrew + QStringLiteral("\u2067") + hebrew},
        {"a close before an override", QStringLiteral("\u2069\u202EEve")},
    };
    for (const auto& test : cases) {
        const ShownList list(QStringLiteral("30\t") + test.name + QStringLiteral("  \r"));
        const QString visual = VisualOrder(QStringLiteral("Ann 12 ") + list.Cell(0, 1).text() +
                                           QStringLiteral(" Bob 34"));
        EXPECT_TRUE(visual.startsWith(QStringLiteral("Ann12")) &&
                    visual.endsWith(QStringLiteral("Bob34")))
            << test.what << ": " << visual.toStdString();
    }
}

// Every name a file can hold, however broken, shows on a row of its own in
// the order of its score, reads as stored (a raw byte as the replacement
// character, a line break as a blank), and turns nothing on the rows beside
// it: each score still reads left to right.
class StoredNamesTest : public TempConfigTest {};

TEST_F(StoredNamesTest, EveryNameShowsOnItsOwnRowAsStored) {
    const QString fffd(1, QChar::ReplacementCharacter);
    const struct {
        QByteArray stored;
        std::int32_t score;
        QString shown;
        // Left to right on the screen, blanks and marks left out.
        QString drawn;
    } cases[] = {
        {"Ann\xff\xfe", 910, QStringLiteral("Ann") + fffd + fffd,
         QStringLiteral("Ann") + fffd + fffd},
        {"\xe2\x82 cut", 820, fffd + fffd + QStringLiteral(" cut"),
         fffd + fffd + QStringLiteral("cut")},
        {"\xe2\x80\xae"
         "Eve",
         730, QStringLiteral("\u202EEve"), QStringLiteral("evE")},
        {"Bob", 640, QStringLiteral("Bob"), QStringLiteral("Bob")},
        {"\xe2\x80\xad\xd7\xa9\xd7\x9c", 550, QStringLiteral("\u202D\u05E9\u05DC"),
         QStringLiteral("\u05E9\u05DC")},
        {"\xd7\xa9\xd7\x9c\xe2\x81\xa7x", 460, QStringLiteral("\u05E9\u05DC\u2067x"),
         QStringLiteral("x\u05DC\u05E9")},
        {"\xe2\x81\xa9\xe2\x80\xaeZo", 370, QStringLiteral("\u202EZo"), QStringLiteral("oZ")},
        {"a\\nb\\rc", 280, QStringLiteral("a b c"), QStringLiteral("abc")},
        {"\xff", 190, fffd, fffd},
        {"Cy", 100, QStringLiteral("Cy"), QStringLiteral("Cy")},
    };
    QByteArray file("[High scores]\n");
    int slot = 0;
    for (const auto& test : cases) {
        QByteArray read = test.stored;
        read.replace("\\n", "\n").replace("\\r", "\r");
        const qsizetype codePoints = DecodeStoredText(read).toUcs4().size();
        const QString letters =
            NumberToLetters(std::uint64_t(test.score), HighScoreList::scoreRadix);
        int sum = 0;
        for (const QChar c : letters) {
            sum += c.unicode();
        }
        // Slots out of score order: the list sorts them.
        file += "HS" + QByteArray::number((slot * 3) % 10 + 1) + '=' + test.stored +
                QByteArray(20 - codePoints, ' ') + letters.toLatin1() + '.' +
                NumberToLetters(std::uint64_t(sum), HighScoreList::checkRadix).toLatin1() + '\n';
        ++slot;
    }
    WriteFile(file);
    SettingsStore store;
    const ShownList list([&store](QtPrompts& prompts) {
        HighScoreList scores(store, prompts);
        scores.ShowHighScores();
    });
    ASSERT_EQ(list.Rows(), int(std::size(cases)));
    for (int row = 0; row < list.Rows(); ++row) {
        const auto& test = cases[row];
        const QString score = QString::number(test.score);
        QString name = list.Cell(row, 1).text();
        while (!name.isEmpty() && (name.back() == u' ' || name.back() == QChar(0x2069))) {
            name.chop(1);
        }
        EXPECT_EQ(name, QChar(0x2068) + test.shown) << "row " << row;
        EXPECT_EQ(list.DrawnText(row, 1), test.drawn) << "row " << row;
        EXPECT_EQ(list.DrawnText(row, 0), score) << "row " << row;
        if (row > 0) {
            EXPECT_GT(list.Top(row, 0), list.Top(row - 1, 0)) << "row " << row;
        }
    }
}

// A right-to-left name reads right to left within its cell, which keeps the
// list's direction: it starts at the column's edge, beside its score.
TEST(QtPromptsTest, RightToLeftNamesKeepTheListsDirection) {
    const ShownList list(QStringLiteral("734\tAnonymous           \r"
                                        "200\t\u05E9\u05DC\u05D5\u05DD 7              \r"));
    EXPECT_NEAR(list.LeftEdge(1, 1), list.LeftEdge(0, 1), 0.5);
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

TEST(QtPromptsTest, QuestionHasTheDefaultItIsGivenAndTellsTheAnswer) {
    const std::pair<Prompts::Answer, QMessageBox::StandardButton> defaults[] = {
        {Prompts::Answer::No, QMessageBox::No}, {Prompts::Answer::Yes, QMessageBox::Yes}};
    for (const auto& [byDefault, defaultButton] : defaults) {
        for (const QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
            WhenOpen<QMessageBox>([&](QMessageBox& box) {
                EXPECT_EQ(box.icon(), QMessageBox::Question);
                EXPECT_EQ(box.text(), QStringLiteral("Are you sure?"));
                EXPECT_EQ(box.defaultButton(), box.button(defaultButton));
                box.button(answer)->click();
            });
            EXPECT_EQ(QtPrompts().Question(QStringLiteral("Clear high scores"),
                                           QStringLiteral("Are you sure?"), byDefault),
                      answer == QMessageBox::Yes);
        }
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
            QStringLiteral("Your score of 5\rEnter your name:"), QStringLiteral("default"), 20);
        EXPECT_EQ(answer, accept ? std::optional(QStringLiteral("Ann")) : std::nullopt);
    }
}

// Typed or pasted, the field stops at its limit where the player sees it.
TEST(QtPromptsTest, TheFieldTakesNoMoreThanItsLimit) {
    const QString typed = QStringLiteral("abcdefghijklmnopqrstuvwxy");
    for (const bool paste : {false, true}) {
        QString shown;
        WhenOpen<QInputDialog>([&](QInputDialog& dialog) {
            auto* field = dialog.findChild<QLineEdit*>();
            if (paste) {
                field->insert(typed);
            } else {
                QTest::keyClicks(field, typed);
            }
            shown = field->text();
            dialog.accept();
        });
        const std::optional<QString> answer = QtPrompts().AskText(
            QStringLiteral("Name"), QStringLiteral("Your name:"), QString(), 20);
        EXPECT_EQ(shown, typed.first(20)) << (paste ? "pasted" : "typed");
        EXPECT_EQ(answer, typed.first(20)) << (paste ? "pasted" : "typed");
    }
}

} // namespace
} // namespace korvel
