// SPDX-License-Identifier: GPL-3.0-or-later
#include "kept_game.h"

#include "letter_codec.h"
#include "number_text.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace korvel {
namespace {

// Stores one unfinished game as nine settings lines and accepts it back only when they pass the
// checks. Keep formats the lines in the order of sectionKeys and ends with check letters over the
// first eight. Read fetches them in that order, tests the layout, then the check, and gives the
// seven lines between to Parse, which tests the rules before the values they bound. Keep and Parse
// share field order and number formats, so a change to one needs the same change in the other and
// a new layoutVersion.
const QString versionKey = QStringLiteral("Version");
const QString checkKey = QStringLiteral("Check");
// The lines between the version and the check, in the order they are written
// and checked.
const std::array<QString, 7> dataKeys{
    QStringLiteral("Settings"),  QStringLiteral("Level"),       QStringLiteral("Game"),
    QStringLiteral("Korvel"),    QStringLiteral("Korvel ages"), QStringLiteral("Dump"),
    QStringLiteral("Dump ages"),
};
// Every line of the section, in the order written.
const std::array<QString, dataKeys.size() + 2> sectionKeys = [] {
    // One version line, seven data lines and the check make nine. This copies the constants above
    // when the program starts, so it must stay below them: they are initialised in the order they
    // are defined.
    std::array<QString, dataKeys.size() + 2> keys;
    keys.front() = versionKey;
    std::copy(dataKeys.begin(), dataKeys.end(), keys.begin() + 1);
    keys.back() = checkKey;
    return keys;
}();

// Each character weighed by its place, so that letters swapped between two
// cells change the sum as well as letters changed.
QString CheckLetters(const QStringList& lines) {
    // The place runs on from line to line, and the newline is counted too, so moving a character
    // across a line end also changes the sum. The single line "1" gives 1 * 49 + 2 * 10 = 69,
    // which is "DG" in radix 21.
    std::uint64_t sum = 0;
    std::uint64_t place = 0;
    for (const QString& line : lines) {
        for (const QChar c : line + u'\n') {
            sum += ++place * c.unicode();
        }
    }
    return NumberToLetters(sum, KeptGame::checkRadix);
}

// Rows of letters, "/" between them.
QString BoardText(const Game::Position::Cells& cells, int n) {
    QStringList rows;
    for (int row = 0; row < n; ++row) {
        // The length is given, so a row needs no terminating zero and only its first n cells are
        // written.
        rows.append(QString::fromLatin1(cells[row].data(), n));
    }
    return rows.join(u'/');
}

// Ages are below ten: at most the lives.
QString AgesText(const Game::Position::CellAges& ages, int n) {
    QStringList rows;
    for (int row = 0; row < n; ++row) {
        QString text;
        for (int column = 0; column < n; ++column) {
            // One character for each cell, which ReadGrid's test of the row length relies on.
            text.append(QChar(u'0' + ages[row][column]));
        }
        rows.append(text);
    }
    return rows.join(u'/');
}

// A number written by Keep, and nothing else: no blanks, no sign but "-".
std::optional<int> Whole(const QString& text, int minimum, int maximum) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt alone would also take "007" or "+7"; writing the value back and comparing leaves one
    // spelling for each number. Both limits are inclusive.
    if (!ok || text != QString::number(value) || value < minimum || value > maximum) {
        return std::nullopt;
    }
    return value;
}

// The match is exact, so "true" gives nothing. Callers must test for nothing before they use the
// value, as false is a valid result.
std::optional<bool> Truth(const QString& text) {
    if (text == trueText) {
        return true;
    }
    if (text == falseText) {
        return false;
    }
    return std::nullopt;
}

// Reads n rows of n characters, apart by '/', into grid: read gives a
// character's value, or nothing when no cell may hold it.
template <typename Table, typename Read>
bool ReadGrid(const QString& text, int n, Table& grid, const Read& read) {
    const QStringList rows = text.split(u'/');
    // Split gives one row more than there are slashes, so a missing or trailing "/" is refused
    // here. On failure the grid may be partly filled, and the caller must discard it.
    if (rows.size() != n) {
        return false;
    }
    for (int row = 0; row < n; ++row) {
        if (rows[row].size() != n) {
            return false;
        }
        for (int column = 0; column < n; ++column) {
            const auto value = read(rows[row][column]);
            // Asks whether there is a value, not whether it is zero: an age of 0 passes.
            if (!value) {
                return false;
            }
            grid[row][column] = *value;
        }
    }
    return true;
}

bool ReadBoard(const QString& text, int n, const QString& letters, Game::Position::Cells& cells) {
    return ReadGrid(text, n, cells, [&letters](QChar letter) -> std::optional<char> {
        if (!letters.contains(letter)) {
            return std::nullopt;
        }
        return letter.toLatin1();
    });
}

bool ReadAges(const QString& text, int n, int lives, Game::Position::CellAges& ages) {
    return ReadGrid(text, n, ages, [lives](QChar digit) -> std::optional<std::int16_t> {
        const int age = digit.unicode() - u'0';
        // A character below "0" gives a negative number. With 3 lives "3" is accepted and "4"
        // refused.
        if (age < 0 || age > lives) {
            return std::nullopt;
        }
        return static_cast<std::int16_t>(age);
    });
}

std::optional<int> Setting(const QString& text, SettingIndex index) {
    return Whole(text, static_cast<int>(settingsTable[index].minimum),
                 static_cast<int>(settingsTable[index].maximum));
}

// The lines as Keep wrote them, read back; nothing when one holds what Keep
// never writes, as a game hand-made to pass the check may.
std::optional<KeptGame::Record> Parse(const std::array<QString, dataKeys.size()>& lines) {
    KeptGame::Record record;
    Settings& s = record.settings;
    const QStringList settings = lines[0].split(u' ');
    const QStringList level = lines[1].split(u' ');
    const QStringList game = lines[2].split(u' ');
    // The counts are tested before any field is indexed. Two blanks in a row make an empty field,
    // which raises the count.
    if (settings.size() != 7 || level.size() != 2 || game.size() != 5) {
        return std::nullopt;
    }
    const auto size = Setting(settings[0], BoardSizeSetting);
    const auto lives = Setting(settings[1], LivesSetting);
    const auto renewed = Setting(settings[2], RenewedLifeSetting);
    bool whiteOk = false;
    const float white = settings[3].toFloat(&whiteOk);
    const auto maxZaps = Setting(settings[4], MaxZapsSetting);
    const auto single = Truth(settings[5]);
    const auto strategy = Truth(settings[6]);
    // The text must be what Keep would write for the same float, so "0.20" is refused where "0.2"
    // passes. The test of renewed against lives comes last because it reads both, which is valid
    // only once they are known to be present.
    if (!size || !lives || !renewed || !whiteOk || ShortestFloatText(white) != settings[3] ||
        white < settingsTable[WhiteChanceSetting].minimum ||
        white > static_cast<float>(settingsTable[WhiteChanceSetting].maximum) || !maxZaps ||
        !single || !strategy || *renewed < YoungestRenewedLife(*lives)) {
        return std::nullopt;
    }
    s.boardSize = static_cast<std::int16_t>(*size);
    s.lives = static_cast<std::int16_t>(*lives);
    s.renewedLife = static_cast<std::int16_t>(*renewed);
    s.whiteChance = white;
    // Not kept but derived: a white chance of 0.2 gives 0.4.
    s.redChance = (1.0f - white) / 2.0f;
    s.maxZaps = static_cast<std::int16_t>(*maxZaps);
    s.singleTurns = *single;
    // Keep writes the opposite of timedGame, so it is turned round again here.
    s.timedGame = !*strategy;

    const auto current = Setting(level[0], LevelSetting);
    // The start level may not exceed the current one: "5 3" passes and "3 5" does not. Without a
    // current level there is no start either, so one test covers both.
    const auto start = current ? Whole(level[1], 0, *current) : std::nullopt;
    if (!start) {
        return std::nullopt;
    }
    s.level = static_cast<std::int16_t>(*current);
    record.startLevel = static_cast<std::int16_t>(*start);

    const int n = s.boardSize;
    Game::Position& p = record.position;
    const auto score = Whole(game[0], 0, std::numeric_limits<std::int32_t>::max());
    const auto pieces = Whole(game[1], 0, std::numeric_limits<std::int32_t>::max());
    const auto zaps = Whole(game[2], 0, s.maxZaps);
    const auto pickX = Whole(game[3], 1, n - 1);
    const auto pickY = Whole(game[4], 1, n - 1);
    // The grids are read with the size and lives accepted above, so the settings must be filled in
    // first. "S" is accepted in the dump only.
    if (!score || !pieces || !zaps || !pickX || !pickY ||
        !ReadBoard(lines[3], n, QStringLiteral("WRBD"), p.korvel) ||
        !ReadAges(lines[4], n, s.lives, p.korvelAge) ||
        !ReadBoard(lines[5], n, QStringLiteral("WRBSD"), p.dump) ||
        !ReadAges(lines[6], n, s.lives, p.dumpAge)) {
        return std::nullopt;
    }
    p.score = *score;
    p.piecesPlaced = *pieces;
    p.zaps = *zaps;
    p.pickX = *pickX;
    p.pickY = *pickY;
    return record;
}

} // namespace

// Only a reference is held, so the store must outlive this object.
KeptGame::KeptGame(SettingsStore& store) : store_(store) {}

QString KeptGame::Line(const QString& key) const {
    // A missing line reads as empty, so Read and Held cannot tell the two apart.
    return store_.ReadSetting(korvelApplication, keptGameSection, key, {});
}

// The record is not tested here: one outside the limits in Parse would be written, then reported
// as Altered by Read.
void KeptGame::Keep(const Record& record) {
    const Settings& s = record.settings;
    const Game::Position& p = record.position;
    const int n = s.boardSize;
    const QStringList lines{
        QString::number(layoutVersion),
        QStringList{QString::number(s.boardSize), QString::number(s.lives),
                    QString::number(s.renewedLife), ShortestFloatText(s.whiteChance),
                    QString::number(s.maxZaps), TruthText(s.singleTurns), TruthText(!s.timedGame)}
            .join(u' '),
        QString::number(s.level) + u' ' + QString::number(record.startLevel),
        QStringList{QString::number(p.score), QString::number(p.piecesPlaced),
                    QString::number(p.zaps), QString::number(p.pickX), QString::number(p.pickY)}
            .join(u' '),
        BoardText(p.korvel, n),
        AgesText(p.korvelAge, n),
        BoardText(p.dump, n),
        AgesText(p.dumpAge, n),
    };
    // The check is computed before it is appended, so it covers the version and data but not
    // itself.
    const QStringList written = lines + QStringList{CheckLetters(lines)};
    for (std::size_t i = 0; i < sectionKeys.size(); ++i) {
        // Text and key are paired by index alone, so the list above must follow the order of
        // sectionKeys.
        store_.WriteSetting(korvelApplication, keptGameSection, sectionKeys[i],
                            written[static_cast<qsizetype>(i)]);
    }
}

KeptGame::Found KeptGame::Read() const {
    QStringList lines;
    for (const QString& key : sectionKeys) {
        lines.append(Line(key));
    }
    // Only when all nine are empty is there no game; a single line left over goes on to the tests
    // below.
    if (std::all_of(lines.begin(), lines.end(),
                    [](const QString& line) { return line.isEmpty(); })) {
        return {};
    }
    // Comes before the check, since another layout may compute its check differently. A missing
    // version line also ends here.
    if (lines.front() != QString::number(layoutVersion)) {
        return {Status::OtherLayout, {}};
    }
    // Taking the check off leaves the eight lines that Keep summed.
    const QString check = lines.takeLast();
    if (check != CheckLetters(lines)) {
        return {Status::Altered, {}};
    }
    std::array<QString, dataKeys.size()> data;
    // Skips the version, so seven lines fill the array exactly.
    std::copy(lines.begin() + 1, lines.end(), data.begin());
    std::optional<Record> record = Parse(data);
    if (!record) {
        return {Status::Altered, {}};
    }
    return {Status::Kept, *record};
}

// True even for a game that Read refuses, since one line with text is enough.
bool KeptGame::Held() const {
    return std::any_of(sectionKeys.begin(), sectionKeys.end(),
                       [this](const QString& key) { return !Line(key).isEmpty(); });
}

// Lines left empty by an earlier version go too.
void KeptGame::Forget() {
    // Goes by the keys and not by what Read finds, so a refused game can be removed as well.
    for (const QString& key : sectionKeys) {
        store_.RemoveSetting(korvelApplication, keptGameSection, key);
    }
}

} // namespace korvel
