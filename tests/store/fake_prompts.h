// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "prompts.h"

#include <QString>
#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace korvel {

// Records every box and prompt and answers as the test scripted; an
// unscripted question fails the test rather than block.
class FakePrompts : public Prompts {
public:
    enum class Kind { Information, Critical, Question, AskText };
    struct Shown {
        Kind kind;
        QString title;
        QString text;
        // The button Enter presses, for a question.
        Answer byDefault = Answer::No;
    };

    void Information(const QString& title, const QString& text) override {
        shown.push_back({Kind::Information, title, text});
    }
    void Critical(const QString& title, const QString& text) override {
        shown.push_back({Kind::Critical, title, text});
    }
    bool Question(const QString& title, const QString& text, Answer byDefault) override {
        shown.push_back({Kind::Question, title, text, byDefault});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<QString> AskText(const QString& title, const QString& prompt,
                                   const QString& defaultText, int maxLength) override {
        shown.push_back({Kind::AskText, title, prompt});
        lastDefaultText = defaultText;
        lastMaxLength = maxLength;
        if (texts.empty()) {
            ADD_FAILURE() << "unexpected prompt: " << prompt.toStdString();
            return std::nullopt;
        }
        if (!texts.front().has_value()) {
            texts.pop_front();
            return std::nullopt;
        }
        const QString text = *texts.front();
        texts.pop_front();
        return text;
    }

    std::vector<Shown> shown;
    // Answers to Question, Yes as true, in order.
    std::deque<bool> answers;
    // Answers to AskText in order; nothing stands for Cancel.
    std::deque<std::optional<QString>> texts;
    QString lastDefaultText;
    int lastMaxLength = 0;
};

} // namespace korvel
