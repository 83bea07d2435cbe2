// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "prompts.h"

#include <QString>
#include <optional>

namespace korvel {

// Every box answered at once: No to a question, a name with its default.
// For runs that measure or picture the game, where nobody answers.
class AnsweringPrompts final : public Prompts {
public:
    void Information(const QString&, const QString&) override {}
    void Critical(const QString&, const QString&) override {}
    bool Question(const QString&, const QString&, Answer) override { return false; }
    std::optional<QString> AskText(const QString&, const QString&, const QString& defaultText,
                                   int) override {
        return defaultText;
    }
};

} // namespace korvel
