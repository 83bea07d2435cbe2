// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game.h"
#include "settings.h"
#include "settings_store.h"

#include <QString>
#include <cstdint>

namespace korvel {

inline constexpr QLatin1String keptGameSection{"Kept game"};

// A game left unfinished when the program ended, kept in a section of the
// settings file of its own until the next start offers it. Its lines end
// with check letters over all of them, so that a game altered by hand is
// refused rather than resumed, and begin with the layout they are written
// in, so that a game kept by another version is refused rather than misread.
class KeptGame {
public:
    static constexpr int layoutVersion = 1;
    static constexpr int checkRadix = 21;

    struct Record {
        // The game's own: the board, the rules and the level it stands at.
        Settings settings;
        // The level the game started at, which its end returns to.
        std::int16_t startLevel = 0;
        Game::Position position;
    };

    enum class Status {
        None,
        Kept,
        // The check letters do not fit the lines, or a line holds what no
        // game can.
        Altered,
        // Written in a layout this version does not read.
        OtherLayout,
    };

    struct Found {
        Status status = Status::None;
        // Only with Kept: the settings outside the game's own are the
        // defaults.
        Record record;
    };

    explicit KeptGame(SettingsStore& store);

    // Writes the game's lines; they reach the file at the store's next Sync.
    void Keep(const Record& record);
    Found Read() const;
    // Takes the section's lines out, and the section with them, so nothing
    // is offered again and the file is left as it was before the game was
    // kept; at the store's next Sync.
    void Forget();
    bool Held() const;

private:
    QString Line(const QString& key) const;

    SettingsStore& store_;
};

} // namespace korvel
