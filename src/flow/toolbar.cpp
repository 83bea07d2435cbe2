// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolbar.h"

#include "artwork.h"
#include "levels.h"
#include "named_controls.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <array>
#include <string_view>

namespace korvel {

namespace {

// Builds a toolbar of picture buttons from one constant table, whose order is the order on screen.
// The constructor turns each entry into a separator or an action named by its key, and a click on
// a button leaves as buttonClicked with that key. The same keys, kept in keys_, let Button find an
// action again, which ShowLevelButtons uses to hide or show the level buttons. The three Group
// kinds must stay next to each other, because the constructor computes an index from their
// distance to GroupA.
enum class Kind { Separator, GroupA, GroupB, GroupC, Check, Plain };

struct ButtonEntry {
    Kind kind;
    // Becomes the action's object name and the argument of buttonClicked, so it has to be unique
    // within the table.
    const char* key;
    const char* picture;
    const char* tooltip;
    // The button's key on the keyboard; the boards' keys, the menus' and
    // their mnemonics use none of these.
    const char* shortcut;
};

constexpr std::array<ButtonEntry, 21> buttons{{
    {Kind::Separator, "", "", "", ""},
    {Kind::GroupA, "timed", "timed",
     QT_TRANSLATE_NOOP("korvel::Toolbar", "Normal game, play against time"), "T"},
    {Kind::GroupA, "think", "think",
     QT_TRANSLATE_NOOP("korvel::Toolbar", "Strategy game, no timing"), "S"},
    {Kind::Separator, "", "", "", ""},
    {Kind::GroupB, "l0", "level0", QT_TRANSLATE_NOOP("korvel::Toolbar", "Level 1 (15 seconds)"),
     "1"},
    {Kind::GroupB, "l1", "level1", QT_TRANSLATE_NOOP("korvel::Toolbar", "Level 2 (13.5 seconds)"),
     "2"},
    {Kind::GroupB, "l2", "level2", QT_TRANSLATE_NOOP("korvel::Toolbar", "Level 3 (12 seconds)"),
     "3"},
    {Kind::GroupB, "l3", "level3", QT_TRANSLATE_NOOP("korvel::Toolbar", "Level 4 (10.5 seconds)"),
     "4"},
    {Kind::GroupB, "l4", "level4", QT_TRANSLATE_NOOP("korvel::Toolbar", "Level 5 (9 seconds)"),
     "5"},
    {Kind::GroupB, "l5", "level5", QT_TRANSLATE_NOOP("korvel::Toolbar", "Level 6 (7.5 seconds)"),
     "6"},
    {Kind::GroupB, "l6", "level6", QT_TRANSLATE_NOOP("korvel::Toolbar", "Level 7 (6 seconds)"),
     "7"},
    {Kind::GroupB, "l7", "level7", QT_TRANSLATE_NOOP("korvel::Toolbar", "Level 8 (4.5 seconds)"),
     "8"},
    {Kind::GroupB, "l8", "level8", QT_TRANSLATE_NOOP("korvel::Toolbar", "Level 9 (3 seconds)"),
     "9"},
    {Kind::GroupB, "l9", "level9", QT_TRANSLATE_NOOP("korvel::Toolbar", "Level 10 (1.5 seconds)"),
     "0"},
    {Kind::Separator, "", "", "", ""},
    {Kind::GroupC, "singleturn", "singleturn",
     QT_TRANSLATE_NOOP("korvel::Toolbar", "Single anti-clockwise turn in korvel"), "A"},
    {Kind::GroupC, "doubleturn", "doubleturn",
     QT_TRANSLATE_NOOP("korvel::Toolbar", "Multiple turns in korvel"), "D"},
    {Kind::Separator, "", "", "", ""},
    {Kind::Check, "sound", "sound", QT_TRANSLATE_NOOP("korvel::Toolbar", "Sound"), "M"},
    {Kind::Separator, "", "", "", ""},
    {Kind::Plain, "help", "help", QT_TRANSLATE_NOOP("korvel::Toolbar", "Help"), ""},
}};

// The level buttons, in order, are those of the levels there are: "l0" to "l9".
constexpr bool LevelButtonsMatchTheLevels() {
    int level = 0;
    for (const ButtonEntry& entry : buttons) {
        if (entry.kind != Kind::GroupB) {
            continue;
        }
        const std::string_view key = entry.key;
        // With level at 3 only "l3" passes. One digit after the letter limits this scheme to ten
        // levels.
        if (key.size() != 2 || key[0] != 'l' || key[1] != '0' + level) {
            return false;
        }
        ++level;
    }
    // Catches a table that stops early: ending at "l8" leaves level at 9, which fails when
    // topLevel is 9.
    return level == Levels::topLevel + 1;
}
static_assert(LevelButtonsMatchTheLevels());

} // namespace

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(Artwork::buttonSide, Artwork::buttonSide));
    std::array<QActionGroup*, 3> groups{};
    for (QActionGroup*& group : groups) {
        group = new QActionGroup(this);
        group->setExclusive(true);
    }
    for (const ButtonEntry& entry : buttons) {
        if (entry.kind == Kind::Separator) {
            QAction* separator = addSeparator();
            // True just for the separator that directly follows the last level button, since keys_
            // then ends with that button's key.
            if (keys_.endsWith(Levels::LevelKey(Levels::topLevel))) {
                levelSeparator_ = separator;
            }
            continue;
        }
        const QString key = QString::fromLatin1(entry.key);
        // The table marks its texts for translation under korvel::Toolbar, the context in which tr
        // looks them up here.
        const QString tooltip = tr(entry.tooltip);
        QAction* button = addAction(Artwork::Icon(QString::fromLatin1(entry.picture)), tooltip);
        button->setObjectName(key);
        button->setToolTip(tooltip);
        button->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
        switch (entry.kind) {
        case Kind::GroupA:
        case Kind::GroupB:
        case Kind::GroupC:
            button->setCheckable(true);
            // GroupA gives index 0, GroupB 1 and GroupC 2, so checking a level leaves the game
            // mode and the turn choice alone.
            groups[static_cast<std::size_t>(entry.kind) - static_cast<std::size_t>(Kind::GroupA)]
                ->addAction(button);
            break;
        case Kind::Check:
            button->setCheckable(true);
            break;
        default:
            break;
        }
        // The signal triggered comes from a click or shortcut, not from setChecked, so code can
        // set a button's state without causing buttonClicked. The key is captured by value because
        // it ends with this pass of the loop.
        connect(button, &QAction::triggered, this, [this, key] { emit buttonClicked(key); });
        keys_.append(key);
    }
    NameExtensionButton(*this);
}

void Toolbar::ShowLevelButtons(bool visible) {
    for (std::int16_t level = 0; level <= Levels::topLevel; ++level) {
        Button(Levels::LevelKey(level))->setVisible(visible);
    }
    // Hidden along with the levels, or it would stand right beside the separator in front of them.
    levelSeparator_->setVisible(visible);
}

void Toolbar::ShowKeysInTooltips() {
    // A second pass would append the key again, turning "Sound (M)" into "Sound (M) (M)".
    if (keysInTooltips_) {
        return;
    }
    keysInTooltips_ = true;
    for (QAction* button : actions()) {
        if (!button->shortcut().isEmpty()) {
            button->setToolTip(QStringLiteral("%1 (%2)").arg(
                button->toolTip(), button->shortcut().toString(QKeySequence::NativeText)));
        }
    }
}

QAction* Toolbar::Button(const QString& key) const {
    // Checking keys_ first limits the search to the table's buttons; another child action yields
    // null, as an unknown key does.
    return keys_.contains(key) ? findChild<QAction*>(key, Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace korvel
