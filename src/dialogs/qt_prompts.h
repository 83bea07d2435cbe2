// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "prompts.h"

#include <QPointer>
#include <QWidget>

namespace korvel {

// The game's message boxes and text prompt as modal Qt dialogs over a parent
// window. A text whose lines hold tabs is shown as a table, so the columns of
// a list line up in any font; the directional characters of a cell, a name's
// above all, stay within it.
class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr);

    void Information(const QString& title, const QString& text) override;
    void Critical(const QString& title, const QString& text) override;
    // No is the default button: Enter alone never confirms.
    bool Question(const QString& title, const QString& text, Answer byDefault) override;
    std::optional<QString> AskText(const QString& title, const QString& prompt,
                                   const QString& defaultText, int maxLength) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace korvel
