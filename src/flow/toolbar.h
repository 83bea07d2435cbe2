// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QToolBar>

class QAction;
class QActionGroup;

namespace korvel {

// The toolbar tbView: the game's mode, the level, the Korvel's turning mode,
// the sound and the help, each button found by its key. The buttons of a
// group behave as radio buttons.
class Toolbar : public QToolBar {
    Q_OBJECT

public:
    explicit Toolbar(QWidget* parent = nullptr);

    // The button of the key, or null for an unknown key.
    QAction* Button(const QString& key) const;
    // The keys from left to right.
    const QStringList& keys() const { return keys_; }
    // Shows or hides the ten level buttons, and with them the separator that
    // closes their group, so no two separators stand side by side.
    void ShowLevelButtons(bool visible);
    // The tooltips of the buttons that have a key name it too, from the first
    // use of the keyboard on: until then they read as they always have.
    void ShowKeysInTooltips();

signals:
    // A click on the button of the key.
    void buttonClicked(const QString& key);

private:
    QStringList keys_;
    QAction* levelSeparator_ = nullptr;
    bool keysInTooltips_ = false;
};

} // namespace korvel
