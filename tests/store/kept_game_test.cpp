// SPDX-License-Identifier: GPL-3.0-or-later
#include "kept_game.h"
#include "letter_codec.h"
#include "temp_config.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// A game part way through on a board of size n, every cell different from
// its neighbours so that a row or column read out of place shows.
KeptGame::Record Sample(std::int16_t n, bool timed) {
    // The red chance is left unset here, since the comparison below works it out from the white
    // chance.
    KeptGame::Record record;
    Settings& s = record.settings;
    s.boardSize = n;
    s.lives = 6;
    // A negative number, so that the sign has to survive as well.
    s.renewedLife = -2;
    // This has no exact binary form, so the stored text must carry enough digits to give back the
    // same float.
    s.whiteChance = 0.07f;
    s.maxZaps = 4;
    s.level = 5;
    s.singleTurns = true;
    s.timedGame = timed;
    record.startLevel = 2;
    Game::Position& p = record.position;
    const char korvel[] = {Red, Blue, White, Dead};
    const char dump[] = {White, Red, Blue, Purple, Dead};
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            // A step to the right moves on by one colour and a step down by three of four, so
            // neighbours differ. Row 0 begins Red, Blue, White, Dead, Red and row 1 begins Dead,
            // Red, Blue.
            p.korvel[row][column] = korvel[(row * 3 + column) % 4];
            p.dump[row][column] = dump[(row * 2 + column) % 5];
            p.korvelAge[row][column] = static_cast<std::int16_t>((row + column) % 7);
            p.dumpAge[row][column] = static_cast<std::int16_t>((row * column) % 7);
        }
    }
    // The last column, at the edge of what the board allows. It differs from pickY for every size
    // from 3 up, so swapped coordinates show.
    p.pickX = n - 1;
    p.pickY = 1;
    p.zaps = 3;
    p.score = 123456;
    p.piecesPlaced = 321;
    return record;
}

void ExpectSameGame(const KeptGame::Record& actual, const KeptGame::Record& expected) {
    const Settings& a = actual.settings;
    const Settings& e = expected.settings;
    EXPECT_EQ(a.boardSize, e.boardSize);
    EXPECT_EQ(a.lives, e.lives);
    EXPECT_EQ(a.renewedLife, e.renewedLife);
    EXPECT_EQ(a.whiteChance, e.whiteChance);
    // The red chance must come back as half of what white leaves: 0.07 gives 0.465. The comparison
    // is exact, so the reader has to reach it with the same float arithmetic.
    EXPECT_EQ(a.redChance, (1.0f - e.whiteChance) / 2.0f);
    EXPECT_EQ(a.maxZaps, e.maxZaps);
    EXPECT_EQ(a.level, e.level);
    EXPECT_EQ(a.singleTurns, e.singleTurns);
    EXPECT_EQ(a.timedGame, e.timedGame);
    EXPECT_EQ(actual.startLevel, expected.startLevel);
    const Game::Position& ap = actual.position;
    const Game::Position& ep = expected.position;
    // Only cells on the board are compared; the sample leaves the rest of the arrays alone.
    for (int row = 0; row < e.boardSize; ++row) {
        for (int column = 0; column < e.boardSize; ++column) {
            EXPECT_EQ(ap.korvel[row][column], ep.korvel[row][column]) << row << ',' << column;
            EXPECT_EQ(ap.dump[row][column], ep.dump[row][column]) << row << ',' << column;
            EXPECT_EQ(ap.korvelAge[row][column], ep.korvelAge[row][column]);
            EXPECT_EQ(ap.dumpAge[row][column], ep.dumpAge[row][column]);
        }
    }
    EXPECT_EQ(ap.pickX, ep.pickX);
    EXPECT_EQ(ap.pickY, ep.pickY);
    EXPECT_EQ(ap.zaps, ep.zaps);
    EXPECT_EQ(ap.score, ep.score);
    EXPECT_EQ(ap.piecesPlaced, ep.piecesPlaced);
}

class KeptGameTest : public TempConfigTest {
protected:
    // The store lives only for this call, so what a test reads later cannot come from it. A failed
    // assertion ends this helper, not the test that called it.
    void Keep(const KeptGame::Record& record) {
        SettingsStore store;
        KeptGame(store).Keep(record);
        ASSERT_TRUE(store.Sync());
    }

    // As the next start reads it.
    KeptGame::Found ReadAfresh() {
        Reopen();
        // A new store makes the answer come from what was saved, not from what a writer still
        // holds.
        SettingsStore store;
        return KeptGame(store).Read();
    }

    // Writes one line past KeptGame, so the check letters stay those of the unchanged game unless
    // a test replaces them too.
    void Replace(const QString& key, const QString& text) {
        SettingsStore store;
        store.WriteSetting(korvelApplication, keptGameSection, key, text);
        ASSERT_TRUE(store.Sync());
    }
};

TEST_F(KeptGameTest, EveryBoardSizeOfBothModesReadsBackAsKept) {
    for (const bool timed : {true, false}) {
        // Each game is kept over the one before. The small strategy board follows the largest
        // timed one, so remains of a longer game would show.
        for (std::int16_t n = 3; n <= 8; ++n) {
            SCOPED_TRACE(testing::Message() << "size " << n << (timed ? " timed" : " strategy"));
            const KeptGame::Record record = Sample(n, timed);
            Keep(record);
            const KeptGame::Found found = ReadAfresh();
            // Fatal, because the record is worth comparing only when a game was found.
            ASSERT_EQ(found.status, KeptGame::Status::Kept);
            ExpectSameGame(found.record, record);
        }
    }
}

TEST_F(KeptGameTest, NothingKeptReadsAsNone) {
    EXPECT_EQ(ReadAfresh().status, KeptGame::Status::None);
    SettingsStore store;
    EXPECT_FALSE(KeptGame(store).Held());
}

// Forgetting a game, at the next start or as the program ends, leaves the
// file byte for byte as it was before the game was kept, and takes out the
// empty lines an earlier version left.
TEST_F(KeptGameTest, ForgottenGameLeavesTheFileAsItWas) {
    // An empty file, one with LF and one with CRLF breaks. Those with text end with a break, as
    // keeping a game need not add one to their last line then.
    const QByteArray files[] = {
        "",
        "[General]\nBoard size=5\nLives=6\n\n[High scores]\nHS1=Anna 120\n",
        "; mine\r\n[General]\r\nLives=6\r\n\r\n[Window]\r\nHeight=400\r\n",
    };
    for (const QByteArray& file : files) {
        SCOPED_TRACE(file.toStdString());
        WriteFile(file);
        Keep(Sample(5, true));
        // Without this, a Keep that wrote nothing would pass the comparison below.
        ASSERT_TRUE(ReadFile().contains("[Kept game]"));
        Reopen();
        {
            SettingsStore store;
            KeptGame kept(store);
            ASSERT_EQ(kept.Read().status, KeptGame::Status::Kept);
            kept.Forget();
            EXPECT_FALSE(kept.Held());
            ASSERT_TRUE(store.Sync());
        }
        EXPECT_EQ(ReadFile(), file);
        EXPECT_EQ(ReadAfresh().status, KeptGame::Status::None);
        // A game kept and ended in one run.
        SettingsStore store;
        KeptGame kept(store);
        kept.Keep(Sample(4, false));
        // The game is saved before it is forgotten, so the same store has to take out lines that
        // have reached the file.
        ASSERT_TRUE(store.Sync());
        kept.Forget();
        ASSERT_TRUE(store.Sync());
        EXPECT_EQ(ReadFile(), file);
    }
    // Keys without a value still have lines, and Forget must remove them, the header and the empty
    // line above, without a Read beforehand.
    WriteFile("[General]\nLives=6\n\n[Kept game]\nCheck=\nDump=\nVersion=\n");
    SettingsStore store;
    KeptGame(store).Forget();
    ASSERT_TRUE(store.Sync());
    EXPECT_EQ(ReadFile(), QByteArray("[General]\nLives=6\n"));
}

TEST_F(KeptGameTest, AlteredLinesAreRefused) {
    const struct {
        QString key;
        QString text;
    } cases[] = {
        // The score raised by one.
        {"Game", "123457 321 3 4 1"},
        // Two cells of the top row swapped.
        {"Korvel", "BRWDR/DRBWD/WDRBW/BWDRB/RBWDR"},
        {"Check", "A"},
        {"Check", ""},
        {"Dump ages", ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.key.toStdString() + "=" + test.text.toStdString());
        // Keeping the game anew restores all lines, so each case alters just one.
        Keep(Sample(5, true));
        Replace(test.key, test.text);
        EXPECT_EQ(ReadAfresh().status, KeptGame::Status::Altered);
    }
}

// Lines that pass the check yet hold what no game can are refused as well:
// the check letters are no secret.
TEST_F(KeptGameTest, LinesNoGameHoldsAreRefusedWhateverTheCheck) {
    Keep(Sample(5, true));
    SettingsStore store;
    const auto line = [&store](const QString& key) {
        return store.ReadSetting(korvelApplication, keptGameSection, key, {});
    };
    // The order matters, as the sum below numbers the characters through all lines. The check line
    // itself is not part of it.
    const QStringList keys{"Version", "Settings",    "Level", "Game",
                           "Korvel",  "Korvel ages", "Dump",  "Dump ages"};
    const struct {
        QString key;
        QString text;
    } cases[] = {
        {"Settings", "9 6 -2 0.07 4 True False"},
        {"Settings", "5 6 -6 0.07 4 True False"},
        {"Level", "5 6"},
        {"Game", "123456 321 3 5 1"},
        {"Game", "123456 321 5 4 1"},
        {"Korvel", "RBWDX/DRBWD/WDRBW/BWDRB/RBWDR"},
        {"Korvel ages", "01237/12345/23450/34501/45012"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.key.toStdString() + "=" + test.text.toStdString());
        KeptGame::Record record = Sample(5, true);
        // Written with the check letters of the changed lines.
        QStringList lines;
        for (const QString& key : keys) {
            // The changed line stands in for the kept one, and the others are as Keep wrote them.
            lines.append(key == test.key ? test.text : line(key));
        }
        // Keep writes check letters of its own, so the altered line and the new letters have to
        // follow it.
        Keep(record);
        Replace(test.key, test.text);
        std::uint64_t sum = 0;
        std::uint64_t place = 0;
        for (const QString& text : lines) {
            // Each character code is multiplied by its place, which starts at 1 and runs on across
            // lines, each closed by a line feed. A lone line "AB" would give 1*65 + 2*66 + 3*10 =
            // 227. Because of the places, swapping two different characters changes the sum.
            for (const QChar c : text + u'\n') {
                sum += ++place * c.unicode();
            }
        }
        Replace("Check", NumberToLetters(sum, KeptGame::checkRadix));
        // The letters now fit the lines, so the refusal has to come from the values, such as a
        // pick at 5 on a board of size 5 or 5 zaps where 4 are allowed.
        EXPECT_EQ(ReadAfresh().status, KeptGame::Status::Altered);
    }
}

TEST_F(KeptGameTest, AnotherLayoutIsRefusedAsSuch) {
    for (const QString version : {"0", "2", "1.0", "", "x"}) {
        SCOPED_TRACE(version.toStdString());
        Keep(Sample(4, false));
        Replace("Version", version);
        // The check letters no longer fit either, as the version is among the summed lines. The
        // layout must therefore be judged first, or these would read as Altered.
        EXPECT_EQ(ReadAfresh().status, KeptGame::Status::OtherLayout);
    }
}

} // namespace
} // namespace korvel
