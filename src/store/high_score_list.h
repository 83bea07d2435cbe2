// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "prompts.h"
#include "settings_store.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

namespace korvel {

inline constexpr QLatin1String highScoresSection{"High scores"};

enum class HighScoreEntry {
    AskName,
    // A game cut short by closing the window: entered without asking.
    Interrupted,
};

// The ten best scores of the current mode, as kept in the store under the
// keys HS1..HS10 (timed game) and HST1..HST10 (strategy game). Each entry is
// a 20-character name field, the score in letters, "." and check letters
// that expose a score altered by hand; such an entry shows as "Corrupted".
class HighScoreList : public QObject {
    Q_OBJECT

public:
    static constexpr std::size_t slotCount = 10;
    static constexpr int nameLength = 20;
    static constexpr int scoreRadix = 26;
    static constexpr int checkRadix = 23;

    HighScoreList(SettingsStore& store, Prompts& prompts);
    HighScoreList(const HighScoreList&) = delete;
    HighScoreList& operator=(const HighScoreList&) = delete;

    // Reads the list of the given mode, which becomes the current mode, and
    // sets bestScore and tenthScore. Gives the best score.
    std::int32_t LoadHighScores(bool timed);
    // Puts the score into the current list with a name asked of the player
    // (empty or cancelled: "Anonymous") or, for a game cut short,
    // "Interrupted". Callers offer only scores above tenthScore.
    void EnterHighScore(std::int32_t score, HighScoreEntry entry = HighScoreEntry::AskName);
    // Replaces the first slot holding the lowest value, unless the score is
    // lower, and writes the list. The player is told once when the file
    // cannot be written; the entry stays in the list all the same. False
    // when the file was not written.
    bool InsertHighScore(std::int32_t score, const QString& name);
    void ShowHighScores();
    // Empties the current list once the player confirms.
    void ClearHighScores();

    std::int32_t bestScore() const { return bestScore_; }
    // The lowest value of the list: a score must beat it to be offered.
    std::int32_t tenthScore() const { return tenthScore_; }
    // Each slot's whole stored text, "Corrupted", or empty for a free slot.
    const std::array<QString, slotCount>& highScoreNames() const { return highScoreNames_; }
    // Each slot's score: 0 when free, -1 when corrupted.
    const std::array<std::int32_t, slotCount>& highScoreValues() const { return highScoreValues_; }

signals:
    // Whenever the list is read or emptied: the window shows the best score.
    void bestScoreChanged(std::int32_t bestScore);

private:
    void SaveHighScores();
    QString Key(std::size_t slot) const;
    QString Title(const QString& title) const;
    void SetBestAndTenth();

    SettingsStore& store_;
    Prompts& prompts_;
    bool timed_ = true;
    std::int32_t bestScore_ = 0;
    std::int32_t tenthScore_ = 0;
    std::array<QString, slotCount> highScoreNames_;
    std::array<std::int32_t, slotCount> highScoreValues_{};
    bool toldUnsaved_ = false;
};

} // namespace korvel
