// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvel_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QStringList>
#include <gtest/gtest.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace korvel {
namespace {

// What a screen reader would have heard: the names of the notifications shown.
QStringList& Heard() {
    // Record is a plain function with no fixture to reach, so the list is a function-local static.
    // It outlives a test, and the fixture clears it.
    static QStringList heard;
    return heard;
}

void SetListening(bool listening) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(listening);
}

// The names are copied as the event arrives, so a later change to the notification cannot alter
// what was heard. The null check has to come before role().
void Record(QAccessibleEvent* event) {
    QAccessibleInterface* source = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && source != nullptr &&
        source->role() == QAccessible::Notification) {
        Heard() << source->text(QAccessible::Name);
    }
}

// The whole window with an assistive technology listening, played by keys.
class AnnouncerTest : public KorvelTest {
protected:
    // The handler and the listening flag are in place before Start calls Make, so news from the
    // opening of the game is caught too.
    AnnouncerTest() {
        Heard().clear();
        QAccessible::installUpdateHandler(&Record);
        SetListening(true);
    }
    // This runs before the base class destructor, so whatever that tears down no longer reaches
    // Record.
    ~AnnouncerTest() override {
        SetListening(false);
        QAccessible::installUpdateHandler(nullptr);
    }

    void Start(const QByteArray& general) {
        WriteSettings(general);
        Make();
        QApplication::setActiveWindow(&window());
        c().mnuGStart->trigger();
    }
    void Press(QWidget* on, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(on, key, modifiers);
    }
    // Everything heard from now on.
    QStringList HeardAfter(const std::function<void()>& action) {
        // Remembering the length and returning the tail leaves the earlier news in place: with
        // three heard before and one during the action, mid(3) holds just the one.
        const qsizetype before = Heard().size();
        action();
        return Heard().mid(before);
    }
    // The cursor shown on the Korvel's top left cell and the group there selected.
    void SelectTopLeft() {
        // The first press is used up by showing the cursor; the second selects.
        Press(c().picKorvel, Qt::Key_Space);
        Press(c().picKorvel, Qt::Key_Space);
    }
};

// A turn of four equal blocks leaves these words unchanged, so one string serves the piece, the
// turn and the lay.
const QString allRed =
    QStringLiteral("top left red, top right red, bottom left red, bottom right red");

// The steps build on one another, from selecting to spending the zap, so their order matters.
// Comparing whole lists also catches a message said twice.
TEST_F(AnnouncerTest, EachKeySaysWhatItDidOnce) {
    Start(smallTimed);
    ASSERT_TRUE(QAccessible::isActive());
    EXPECT_EQ(HeardAfter([&] { Press(c().picKorvel, Qt::Key_Space); }), QStringList())
        << "the first key only shows the cursor, which the focused cell tells";
    EXPECT_EQ(HeardAfter([&] { Press(c().picKorvel, Qt::Key_Space); }),
              QStringList{"Piece " + allRed});
    EXPECT_EQ(HeardAfter([&] { Press(c().picKorvel, Qt::Key_R); }),
              QStringList{"Turned, " + allRed});
    EXPECT_EQ(HeardAfter([&] { Press(c().picKorvel, Qt::Key_Right); }), QStringList())
        << "a cursor move is the focused cell's to tell";

    Press(c().picKorvel, Qt::Key_Tab);
    const QStringList laid = HeardAfter([&] { Press(c().picBoard, Qt::Key_Space); });
    ASSERT_EQ(game().piecesPlaced(), 1);
    // The score starts from nothing, so the first lay's points equal the total and one argument
    // fills both %2 places: a first lay of 8 would read "8 points, score 8".
    const std::int32_t first = game().score();
    EXPECT_EQ(laid,
              QStringList{QStringLiteral("Laid, the Dump group is now %1. %2 points, score %2")
                              .arg(allRed)
                              .arg(first)});

    // Red on red clears the group to white, which earns a zap.
    const QStringList cleared = HeardAfter([&] { Press(c().picBoard, Qt::Key_Space); });
    ASSERT_EQ(game().zaps(), 1);
    // From here points and total differ: going from 8 to 20 would read "12 points, score 20".
    EXPECT_EQ(cleared,
              QStringList{QStringLiteral("Laid, the Dump group is now top left white, top right "
                                         "white, bottom left white, bottom right white. %1 points, "
                                         "score %2. Zap earned, zaps in hand: 1")
                              .arg(game().score() - first)
                              .arg(game().score())});

    Press(c().picBoard, Qt::Key_Backtab, Qt::ShiftModifier);
    const QStringList zapped =
        HeardAfter([&] { Press(c().picKorvel, Qt::Key_R, Qt::ControlModifier); });
    ASSERT_EQ(game().zaps(), 0);
    ASSERT_EQ(zapped.size(), 1);
    // Just the ending is compared. The size assertion above rules out a second message and makes
    // zapped[0] valid.
    EXPECT_TRUE(zapped[0].endsWith("Zap spent, zaps in hand: 0")) << zapped[0].toStdString();
}

TEST_F(AnnouncerTest, ARefusedLaySaysWhy) {
    const struct {
        const char* name;
        Board board;
        char letter;
        const char* heard;
    } refusals[] = {
        {"dead block in the piece", Board::Korvel, Dead, "Refused: a dead block in the piece"},
        {"dead block under the piece", Board::Dump, Dead, "Refused: a dead block under the piece"},
        {"purple under red", Board::Dump, Purple, "Refused: purple takes only white"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        // Each row begins a new game in the same test while the heard list keeps growing, which is
        // why the check below goes through HeardAfter.
        Start(smallTimed);
        SelectTopLeft();
        // The lower right cell of the group at (1, 1).
        game().InsertPiece(2, 2, refusal.letter, refusal.board);
        // The letter is planted after the group was selected, so the piece is refreshed before the
        // lay is tried.
        game().RefreshPiece();
        Press(c().picKorvel, Qt::Key_Tab);
        EXPECT_EQ(HeardAfter([&] { Press(c().picBoard, Qt::Key_Space); }),
                  QStringList{refusal.heard});
        EXPECT_EQ(game().piecesPlaced(), 0);
    }
}

TEST_F(AnnouncerTest, PauseResumeLevelAndTheEndAreSaidWhateverCausedThem) {
    Start(smallTimed);
    Press(&window(), Qt::Key_P);
    Press(&window(), Qt::Key_P);
    EXPECT_EQ(Heard(), (QStringList{"Paused", "Resumed"}));

    // Laid by the mouse, the lays themselves are not spoken; the level they raise is.
    Heard().clear();
    Moves(Levels::levelRise[0]);
    EXPECT_EQ(Heard(), QStringList{"Level 2"});

    // The ticks kill the Korvel at its third: the cursor's block dies and the game is over,
    // which is said before the name prompt opens.
    Heard().clear();
    Press(c().picKorvel, Qt::Key_Space);
    QStringList heardAtPrompt;
    // The prompt opens inside a tick, so the snapshot and the answer must both be set up before
    // the loop. The snapshot shows what had been said by then.
    prompts.onShow = [&] { heardAtPrompt = Heard(); };
    prompts.texts.push_back(QStringLiteral("Kim"));
    // The bound makes a game that fails to end fail the assertion below rather than loop forever.
    for (int tick = 0; tick < 3 && window().gameActive(); ++tick) {
        korvel->playStates().Tick();
    }
    ASSERT_FALSE(window().gameActive());
    const QStringList end{"The block under the cursor died",
                          QStringLiteral("Game over, score %1").arg(game().score())};
    EXPECT_EQ(heardAtPrompt, end);
    // The same list again: closing the prompt added nothing.
    EXPECT_EQ(Heard(), end);
}

TEST_F(AnnouncerTest, TicksThatChangeNothingUnderTheCursorAreSilent) {
    Start(smallTimed);
    Press(c().picKorvel, Qt::Key_Space);
    // Two ticks stop one short of the third, which kills the block in the test above.
    korvel->playStates().Tick();
    korvel->playStates().Tick();
    EXPECT_EQ(Heard(), QStringList()) << "two ticks only age the blocks";
}

TEST_F(AnnouncerTest, NothingIsSentWhileNoAssistiveTechnologyListens) {
    // Undoes the constructor's listening before the window is made.
    SetListening(false);
    ASSERT_FALSE(QAccessible::isActive());
    Start(smallStrategy);
    SelectTopLeft();
    Press(c().picKorvel, Qt::Key_Tab);
    Press(c().picBoard, Qt::Key_Space);
    // A piece really was laid, so the silence checked below is not for want of news.
    ASSERT_EQ(game().piecesPlaced(), 1);
    Press(&window(), Qt::Key_P);
    EXPECT_EQ(Heard(), QStringList());
    EXPECT_EQ(korvel->announcer().lastNews(), QString());
}

} // namespace
} // namespace korvel
