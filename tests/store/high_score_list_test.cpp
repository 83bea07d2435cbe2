// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_prompts.h"
#include "high_score_list.h"
#include "letter_codec.h"
#include "temp_config.h"

#include <QByteArray>
#include <QDir>
#include <gtest/gtest.h>
#include <optional>

namespace korvel {
namespace {

using Kind = FakePrompts::Kind;

// Fills a name up to the 20 places of the stored field. The size counts UTF-16 units, so a field
// of twenty emoji, 40 units long, is written out in full by its test instead.
QString Padded(const QString& name) {
    return name + QString(20 - name.size(), u' ');
}

// The stored text of an entry, built from the codec as a hand editor would.
QString Entry(const QString& field, std::int32_t score) {
    // An entry is the name field, the score in letters, a dot, and a check: the sum of the
    // character codes of the score letters, itself in letters. The name is not part of the sum, so
    // a name may be changed by hand while a changed score letter no longer fits.
    const QString letters = NumberToLetters(std::uint64_t(score), HighScoreList::scoreRadix);
    int sum = 0;
    for (const QChar c : letters) {
        sum += c.unicode();
    }
    return field + letters + u'.' + NumberToLetters(std::uint64_t(sum), HighScoreList::checkRadix);
}

// Tests run a HighScoreList on a settings file of their own, with FakePrompts in place of the
// dialogs. Fresh gives a list that has just read the file, Store edits the file behind the list's
// back, and Stored looks at what a save left there. The timed game keeps its slots under HS1 to
// HS10, the strategy game under HST1 and on.
class HighScoreListTest : public TempConfigTest {
protected:
    // Reads the file again, as the next run would.
    QString Stored(const QString& key) { return ReadAfresh(highScoresSection, key); }

    static void Store(const QString& key, const QString& text) {
        SettingsStore store;
        store.WriteSetting(korvelApplication, highScoresSection, key, text);
        // The text has to be in the file before Fresh reads it, so a failed write stops here.
        ASSERT_TRUE(store.Sync());
    }

    // A list on a fresh store that sees the file as it is now.
    HighScoreList& Fresh(bool timed = true) {
        // The list was built on the store, so it goes first, and both are gone before the file is
        // reopened. Each call ends the list that an earlier call returned; a test that goes on
        // after another Fresh uses the new result or list_.
        list_.reset();
        store_.reset();
        Reopen();
        store_.emplace();
        list_.emplace(*store_, prompts_);
        list_->LoadHighScores(timed);
        return *list_;
    }

    // The names follow the order of the scores: {600} gives P1, {10, 30} gives P1 with 10 and P2
    // with 30.
    void Fill(HighScoreList& list, std::initializer_list<std::int32_t> scores) {
        int n = 0;
        for (const std::int32_t score : scores) {
            list.InsertHighScore(score, QStringLiteral("P%1").arg(++n));
        }
    }

    // Members are destroyed in reverse order, so list_ goes before the store and the prompts it
    // was built on.
    FakePrompts prompts_;
    std::optional<SettingsStore> store_;
    std::optional<HighScoreList> list_;
};

TEST_F(HighScoreListTest, EmptyStoreHasNoScoresToShow) {
    HighScoreList& list = Fresh();
    EXPECT_EQ(list.bestScore(), 0);
    EXPECT_EQ(list.tenthScore(), 0);
    list.ShowHighScores();
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].kind, Kind::Information);
    EXPECT_EQ(prompts_.shown[0].title, QStringLiteral("High scores"));
    EXPECT_EQ(prompts_.shown[0].text, QStringLiteral("There are no high scores to show."));
}

TEST_F(HighScoreListTest, AsksTheNameWithTheRemarkForTheScore) {
    HighScoreList& list = Fresh();
    Fill(list, {600});
    // The first 734 beats the 600 and is the new high score; the second only equals the best by
    // then and gets the other remark. Slot 1 holds the 600, so they land in slots 2 and 3.
    prompts_.texts = {QStringLiteral("Ann"), QStringLiteral("Bob")};
    list.EnterHighScore(734);
    list.EnterHighScore(734);
    ASSERT_EQ(prompts_.shown.size(), 2u);
    EXPECT_EQ(prompts_.shown[0].kind, Kind::AskText);
    EXPECT_EQ(prompts_.shown[0].title, QStringLiteral("Game over : Best 10 scores"));
    EXPECT_EQ(prompts_.shown[0].text,
              QStringLiteral("Your score of 734 is the new high score!\rEnter your name:"));
    EXPECT_EQ(prompts_.shown[1].text,
              QStringLiteral("Your score of 734 is among the 10 best.\rEnter your name:"));
    EXPECT_EQ(prompts_.lastDefaultText, QString());
    EXPECT_EQ(prompts_.lastMaxLength, HighScoreList::nameLength);
    EXPECT_EQ(Stored(QStringLiteral("HS2")), Entry(Padded(QStringLiteral("Ann")), 734));
    EXPECT_EQ(Stored(QStringLiteral("HS3")), Entry(Padded(QStringLiteral("Bob")), 734));
    EXPECT_EQ(list.bestScore(), 734);
}

TEST_F(HighScoreListTest, NamesAreCutCleanedAndReadBack) {
    const QString emoji = QStringLiteral("😀");
    // An empty answer and Cancel both become Anonymous. Tabs and line breaks turn into spaces,
    // while the punctuation of a settings file is kept. The cut counts whole characters: a letter
    // whose accent would not fit is dropped with it, and a space fills the place.
    const struct {
        std::optional<QString> answer;
        QString field;
    } cases[] = {
        {QStringLiteral("Abcdefghijklmnopqrstuvwxy"), QStringLiteral("Abcdefghijklmnopqrst")},
        {QString(), Padded(QStringLiteral("Anonymous"))},
        {std::nullopt, Padded(QStringLiteral("Anonymous"))},
        {QStringLiteral("a\tb\nc\rd\u2028e"), Padded(QStringLiteral("a b c d e"))},
        {QStringLiteral("=[x];#, ends "), Padded(QStringLiteral("=[x];#, ends "))},
        // Twenty characters of two UTF-16 units each.
        {emoji.repeated(25), emoji.repeated(20)},
        // The accent on the 20th letter would have been the 21st character.
        {QStringLiteral("abcdefghijklmnopqrse\u0301"), QStringLiteral("abcdefghijklmnopqrs ")},
        {QStringLiteral("Zoë"), Padded(QStringLiteral("Zoë"))},
    };
    std::int32_t score = 100;
    for (const auto& test : cases) {
        HighScoreList& list = Fresh();
        prompts_.texts = {test.answer};
        list.EnterHighScore(++score);
        const std::optional<QString> answer = test.answer;
        const QString entry = Entry(test.field, score);
        EXPECT_EQ(list.highScoreNames()[0], entry) << answer.value_or(QStringLiteral("Cancel"));
        // The score must still be found after the name when the file is read again, also behind a
        // field longer than 20 units.
        EXPECT_EQ(Fresh().highScoreValues()[0], score) << entry;
        // Emptying slot 1 lets the next case land there too; otherwise its entry would go to slot
        // 2 and the check of the first name would see the old one.
        Store(QStringLiteral("HS1"), QString());
    }
}

TEST_F(HighScoreListTest, InterruptedGameIsEnteredWithoutAsking) {
    HighScoreList& list = Fresh();
    list.EnterHighScore(42, HighScoreEntry::Interrupted);
    // No answer was scripted, so a prompt would also have failed the test inside FakePrompts.
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_EQ(Stored(QStringLiteral("HS1")), Entry(Padded(QStringLiteral("Interrupted")), 42));
}

TEST_F(HighScoreListTest, ChangedScoreLetterShowsAsCorrupted) {
    HighScoreList& list = Fresh();
    Fill(list, {305, 90});
    QString edited = Stored(QStringLiteral("HS1"));
    // The name takes up places 0 to 19, so this is the first letter of the score. Raising it by
    // one raises the sum by one, and the stored check no longer matches.
    const qsizetype letter = 20;
    edited[letter] = QChar(edited[letter].unicode() + 1);
    Store(QStringLiteral("HS1"), edited);

    HighScoreList& reread = Fresh();
    EXPECT_EQ(reread.highScoreNames()[0], QStringLiteral("Corrupted"));
    EXPECT_EQ(reread.highScoreValues()[0], -1);
    // A corrupted slot counts as -1, below the 0 of an empty slot, which makes it the lowest of
    // the ten.
    EXPECT_EQ(reread.tenthScore(), -1);
    // A score equal to the lowest normally takes its slot, so -1 would replace the corrupted entry
    // if negative scores were not turned away. The edited text must stay in the file.
    reread.InsertHighScore(-1, QStringLiteral("Negative"));
    EXPECT_EQ(Stored(QStringLiteral("HS1")), edited);
    reread.ShowHighScores();
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].text, QStringLiteral("90\tP2                  \r"
                                                     "-1\tCorrupted           \r"));
}

TEST_F(HighScoreListTest, MalformedEntriesAreCorrupted) {
    const QString name = Padded(QStringLiteral("Hand"));
    const QString huge = QStringLiteral("ZZZZZZZZZZ");
    // The cases lack a score, a dot or a check, or are too short for the name field. In the last
    // two the check is right, so the score itself has to be refused: ten letters Z of code 90 sum
    // to 900, and @ and B, 64 and 66, sum to 130.
    const QString cases[] = {
        QStringLiteral("Corrupted"),
        name,
        name + QStringLiteral("BA"),
        name + QStringLiteral("BA."),
        QStringLiteral("short.A"),
        // Passes the check but holds more than a 32-bit score.
        name + huge + u'.' + NumberToLetters(90 * 10, HighScoreList::checkRadix),
        // Passes the check with a negative score.
        name + QStringLiteral("@B.") + NumberToLetters(64 + 66, HighScoreList::checkRadix),
    };
    for (const QString& text : cases) {
        Store(QStringLiteral("HS4"), text);
        HighScoreList& list = Fresh();
        EXPECT_EQ(list.highScoreValues()[3], -1) << text;
        EXPECT_EQ(list.highScoreNames()[3], QStringLiteral("Corrupted")) << text;
        // The other nine slots are empty and count as 0, so the best is 0 and not -1.
        EXPECT_EQ(list.bestScore(), 0) << text;
    }
}

TEST_F(HighScoreListTest, NewScoreReplacesTheFirstLowestSlot) {
    HighScoreList& list = Fresh();
    Fill(list, {50, 50, 50, 50, 50, 50, 50, 50, 50, 50});
    EXPECT_EQ(list.tenthScore(), 50);
    // 49 is below the lowest score and changes nothing. 60 then takes slot 1, the first of the ten
    // equal ones, and a score of 50 is still enough to replace the next 50, in slot 2.
    list.InsertHighScore(49, QStringLiteral("Low"));
    EXPECT_EQ(list.highScoreValues()[0], 50);
    list.InsertHighScore(60, QStringLiteral("High"));
    EXPECT_EQ(list.highScoreNames()[0], Entry(Padded(QStringLiteral("High")), 60));
    list.InsertHighScore(50, QStringLiteral("Equal"));
    EXPECT_EQ(list.highScoreNames()[1], Entry(Padded(QStringLiteral("Equal")), 50));
    EXPECT_EQ(list.bestScore(), 60);
    EXPECT_EQ(list.tenthScore(), 50);
}

TEST_F(HighScoreListTest, ShownListIsSortedAndSavedInThatOrder) {
    HighScoreList& list = Fresh();
    Fill(list, {10, 30, 20, 10});
    list.ShowHighScores();
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].title, QStringLiteral("High scores"));
    // Scores run from high to low, and the two tens keep the order of their slots, P1 before P4.
    // Empty slots are left out.
    EXPECT_EQ(prompts_.shown[0].text, QStringLiteral("30\tP2                  \r"
                                                     "20\tP3                  \r"
                                                     "10\tP1                  \r"
                                                     "10\tP4                  \r"));
    // Showing the list reordered its slots, so the new score goes into slot 5, the first empty
    // one. It stays there behind the tens although 15 is higher: inserting does not sort.
    list.InsertHighScore(15, QStringLiteral("New"));
    const QString expected[] = {
        Entry(Padded(QStringLiteral("P2")), 30),  Entry(Padded(QStringLiteral("P3")), 20),
        Entry(Padded(QStringLiteral("P1")), 10),  Entry(Padded(QStringLiteral("P4")), 10),
        Entry(Padded(QStringLiteral("New")), 15),
    };
    // Slots 6 to 10 are in the file too, as empty texts and not as missing keys.
    for (int slot = 0; slot < 10; ++slot) {
        EXPECT_EQ(Stored(QStringLiteral("HS%1").arg(slot + 1)),
                  slot < 5 ? expected[slot] : QString())
            << "slot " << slot + 1;
    }
}

TEST_F(HighScoreListTest, NameEditedIntoTheFileStaysInItsCell) {
    // In the shown list a tab parts score and name and a return ends the row, so either one inside
    // a name would break the layout. Both show as spaces. The entry is still valid because the
    // check leaves the name out.
    Store(QStringLiteral("HS1"), Entry(Padded(QStringLiteral("Tab\there\rand there")), 50));
    Fresh().ShowHighScores();
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].text, QStringLiteral("50\tTab here and there  \r"));
}

TEST_F(HighScoreListTest, ScoresOfAnySizeFindASlot) {
    HighScoreList& list = Fresh();
    for (std::int32_t i = 0; i < 10; ++i) {
        list.InsertHighScore(200'000'000 + i, QStringLiteral("Big"));
    }
    EXPECT_EQ(list.tenthScore(), 200'000'000);
    // The largest 32-bit score replaces 200,000,000 in slot 1, which leaves 200,000,001 as the
    // lowest. It also has to survive the way through the letters and back.
    list.InsertHighScore(2'147'483'647, QStringLiteral("Max"));
    EXPECT_EQ(Fresh().bestScore(), 2'147'483'647);
    EXPECT_EQ(list_->highScoreNames()[0], Entry(Padded(QStringLiteral("Max")), 2'147'483'647));
    EXPECT_EQ(list_->tenthScore(), 200'000'001);
}

TEST_F(HighScoreListTest, ModesNeverMix) {
    HighScoreList& strategy = Fresh(false);
    prompts_.texts = {QStringLiteral("Thinker")};
    strategy.EnterHighScore(77);
    strategy.ShowHighScores();
    // The question is answered with No, so the 77 must still be in the file afterwards.
    prompts_.answers = {false};
    strategy.ClearHighScores();
    ASSERT_EQ(prompts_.shown.size(), 3u);
    EXPECT_EQ(prompts_.shown[0].title, QStringLiteral("Game over : Best 10 scores [Strategy]"));
    EXPECT_EQ(prompts_.shown[1].title, QStringLiteral("High scores [Strategy]"));
    EXPECT_EQ(prompts_.shown[2].title, QStringLiteral("Clear high scores [Strategy]"));
    EXPECT_EQ(Stored(QStringLiteral("HST1")), Entry(Padded(QStringLiteral("Thinker")), 77));
    // "missing" stands for a key that is not in the file at all, unlike the empty text of a
    // cleared slot: the strategy list wrote no key of the timed game.
    EXPECT_EQ(Stored(QStringLiteral("HS1")), QStringLiteral("missing"));

    HighScoreList& timed = Fresh(true);
    EXPECT_EQ(timed.bestScore(), 0);
    timed.InsertHighScore(5, QStringLiteral("Quick"));
    EXPECT_EQ(Stored(QStringLiteral("HST1")), Entry(Padded(QStringLiteral("Thinker")), 77));
    // LoadHighScores switches the same list to the other mode and returns that mode's best score.
    EXPECT_EQ(timed.LoadHighScores(false), 77);
}

TEST_F(HighScoreListTest, ClearingAsksAndEmptiesOnlyTheCurrentMode) {
    Fill(Fresh(false), {8});
    HighScoreList& list = Fresh(true);
    Fill(list, {30, 20});
    // The first call is refused and must leave both the list and the file as they were; the second
    // one clears.
    prompts_.answers = {false, true};
    list.ClearHighScores();
    EXPECT_EQ(list.bestScore(), 30);
    EXPECT_EQ(Stored(QStringLiteral("HS1")), Entry(Padded(QStringLiteral("P1")), 30));
    list.ClearHighScores();
    ASSERT_EQ(prompts_.shown.size(), 2u);
    EXPECT_EQ(prompts_.shown[1].kind, Kind::Question);
    EXPECT_EQ(prompts_.shown[1].title, QStringLiteral("Clear high scores"));
    EXPECT_EQ(prompts_.shown[1].text, QStringLiteral("Are you sure?"));
    EXPECT_EQ(list.bestScore(), 0);
    EXPECT_EQ(list.tenthScore(), 0);
    // Clearing writes an empty text to all ten slots of the timed game, also to those that were
    // never filled, and leaves the strategy entry alone.
    for (int slot = 1; slot <= 10; ++slot) {
        EXPECT_EQ(Stored(QStringLiteral("HS%1").arg(slot)), QString()) << slot;
    }
    EXPECT_EQ(Stored(QStringLiteral("HST1")), Entry(Padded(QStringLiteral("P1")), 8));
}

// Two copies of the game on one settings file, as on a folder that two
// machines share: each list entry goes into the list as the file holds it.
TEST_F(HighScoreListTest, EntriesOfTwoCopiesOnOneFileBothSurvive) {
    HighScoreList& first = Fresh();
    SettingsStore otherStore;
    HighScoreList second(otherStore, prompts_);
    // The second list is loaded while the file is still empty. If it saved from that copy, its 40
    // would go to slot 1 and wipe out the 50; it has to read the file again first, and then finds
    // slot 2.
    second.LoadHighScores(true);
    first.InsertHighScore(50, QStringLiteral("First"));
    second.InsertHighScore(40, QStringLiteral("Second"));
    EXPECT_EQ(second.bestScore(), 50);
    EXPECT_EQ(Stored(QStringLiteral("HS1")), Entry(Padded(QStringLiteral("First")), 50));
    EXPECT_EQ(Stored(QStringLiteral("HS2")), Entry(Padded(QStringLiteral("Second")), 40));
}

TEST_F(HighScoreListTest, ListThatCannotBeSavedIsToldOnceAndKept) {
    HighScoreList& list = Fresh();
    // A folder where the file should be: no write succeeds, even as root.
    ASSERT_TRUE(QDir().mkpath(FilePath()));
    prompts_.texts = {QStringLiteral("Ann"), QStringLiteral("Bob")};
    list.EnterHighScore(30);
    list.EnterHighScore(20);
    list.EnterHighScore(10, HighScoreEntry::Interrupted);
    // Ann's prompt, one message about the failed save, and Bob's prompt. The later failures are
    // silent, and the interrupted game asks nothing.
    ASSERT_EQ(prompts_.shown.size(), 3u);
    EXPECT_EQ(prompts_.shown[1].kind, Kind::Critical);
    EXPECT_EQ(prompts_.shown[1].title, QStringLiteral("High scores"));
    EXPECT_EQ(prompts_.shown[1].text,
              QStringLiteral("Your score could not be saved in the file\r") + FilePath() +
                  QStringLiteral("\rit is a folder."));
    EXPECT_EQ(prompts_.shown[2].kind, Kind::AskText);
    // All three entries stay in memory in slots 1 to 3, though none of them reached the file.
    EXPECT_EQ(list.highScoreValues()[2], 10);
    EXPECT_EQ(list.bestScore(), 30);
}

} // namespace
} // namespace korvel
