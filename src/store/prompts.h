// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace korvel {

// The message boxes and the text prompt the game shows, kept apart from any
// widget so that the code asking can be tested without a window. Texts may
// break lines with "\r", "\n" or "\r\n"; a line holding tabs is a row of
// columns, to be shown lined up with the rows around it.
class Prompts {
public:
    virtual ~Prompts() = default;

    virtual void Information(const QString& title, const QString& text) = 0;
    virtual void Critical(const QString& title, const QString& text) = 0;
    // The button Enter presses in a question.
    enum class Answer { Yes, No };
    // True for Yes, false for No.
    virtual bool Question(const QString& title, const QString& text, Answer byDefault) = 0;
    // The text entered, or nothing on Cancel. The field takes no more than
    // maxLength characters, so what is kept is what the player saw typed.
    virtual std::optional<QString> AskText(const QString& title, const QString& prompt,
                                           const QString& defaultText, int maxLength) = 0;
};

} // namespace korvel
