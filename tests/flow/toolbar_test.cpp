// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"
#include "toolbar.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// Drives the toolbar as its users do: by looking buttons up by key, by real mouse clicks, and by
// the signal each click sends. Every test gets its own toolbar, shown before the test body runs,
// so no checked state carries over from one test to the next. The order of the bar's actions is
// checked as text with the separators among them, and assistive tools are asked for their own view
// of the same bar.
class ToolbarTest : public testing::Test {
protected:
    ToolbarTest() { toolbar.show(); }

    // Clicks the widget the bar made for the action instead of triggering the action, so the press
    // takes the path a user's does. The key must be one of the bar's, since the lookup gives null
    // for others.
    void Click(const char* key) {
        QTest::mouseClick(toolbar.widgetForAction(Button(key)), Qt::LeftButton);
    }
    QAction* Button(const char* key) { return toolbar.Button(QString::fromLatin1(key)); }

    Toolbar toolbar;
};

TEST_F(ToolbarTest, ButtonsByKeyWithTheirTooltipsAndPictures) {
    // The digit of a level key is one less than the level shown, and the time is (10 - digit) *
    // 1.5 seconds: l2 is level 3 with 8 * 1.5 = 12 seconds.
    const std::pair<const char*, const char*> buttons[] = {
        {"timed", "Normal game, play against time"},
        {"think", "Strategy game, no timing"},
        {"l0", "Level 1 (15 seconds)"},
        {"l1", "Level 2 (13.5 seconds)"},
        {"l2", "Level 3 (12 seconds)"},
        {"l3", "Level 4 (10.5 seconds)"},
        {"l4", "Level 5 (9 seconds)"},
        {"l5", "Level 6 (7.5 seconds)"},
        {"l6", "Level 7 (6 seconds)"},
        {"l7", "Level 8 (4.5 seconds)"},
        {"l8", "Level 9 (3 seconds)"},
        {"l9", "Level 10 (1.5 seconds)"},
        {"singleturn", "Single anti-clockwise turn in korvel"},
        {"doubleturn", "Multiple turns in korvel"},
        {"sound", "Sound"},
        {"help", "Help"},
    };
    QStringList keys;
    for (const auto& [key, tooltip] : buttons) {
        keys.append(QString::fromLatin1(key));
        // Stops the test here on a missing key, because the next lines use the pointer.
        ASSERT_NE(Button(key), nullptr) << key;
        EXPECT_EQ(Button(key)->toolTip(), QString::fromLatin1(tooltip));
        EXPECT_FALSE(Button(key)->icon().pixmap(16, 16).isNull()) << key;
    }
    // Compares the whole list, so an extra, missing or reordered key fails too.
    EXPECT_EQ(toolbar.keys(), keys);
    EXPECT_EQ(Button("nothing"), nullptr);
}

// The pictures are drawn at the pixels they are shown at, whatever the ratio,
// and greyed by the style on a disabled button.
TEST_F(ToolbarTest, PicturesAreSharpAtEveryRatioAndGreyWhenDisabled) {
    const QIcon icon = Button("timed")->icon();
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        const QPixmap pixmap = icon.pixmap(QSize(16, 16), ratio);
        // The size is in device pixels: at ratio 1.5 the 16 x 16 icon must come as 24 x 24, at 3.0
        // as 48 x 48.
        EXPECT_EQ(pixmap.size(), (QSizeF(16, 16) * ratio).toSize()) << ratio;
        EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
    }
    const QImage normal = icon.pixmap(QSize(16, 16), 1.0).toImage();
    const QImage disabled = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
    // Images of different sizes are unequal anyway, so equal sizes are needed for the next check
    // to speak of the colours.
    EXPECT_EQ(disabled.size(), normal.size());
    EXPECT_NE(disabled, normal);

    // The window system chooses its window icons among these.
    const QList<QSize> offered = Artwork::Icon(QStringLiteral("korvel"), 64).availableSizes();
    EXPECT_TRUE(offered.contains(QSize(64, 64)));
    EXPECT_TRUE(offered.contains(QSize(128, 128)));
    EXPECT_TRUE(Artwork::Icon(QStringLiteral("nothing")).isNull());
}

// Buttons hidden for want of room are offered by one more button of the bar,
// which assistive tools must be able to name too, shown or not.
TEST_F(ToolbarTest, EveryButtonOfTheBarHasANameForAssistiveTools) {
    // The wide bar has room for its buttons, the narrow one has not.
    for (const int width : {1000, 60}) {
        toolbar.resize(width, toolbar.height());
        // Lets the bar settle at its new width before its children are read.
        QApplication::processEvents();
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(&toolbar);
        ASSERT_NE(bar, nullptr);
        int buttons = 0;
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleInterface* child = bar->child(i);
            // Children that are not buttons, such as separators, do not count.
            if (qobject_cast<QAbstractButton*>(child->object()) == nullptr) {
                continue;
            }
            ++buttons;
            EXPECT_FALSE(child->text(QAccessible::Name).isEmpty())
                << width << " " << child->object()->metaObject()->className();
        }
        // The bar has sixteen buttons of its own, so a count above that shows that the button
        // offering the hidden ones was met as well, at both widths.
        EXPECT_GT(buttons, 16) << width;
    }
}

TEST_F(ToolbarTest, SeparatorsSetTheGroupsApart) {
    QStringList layout;
    for (const QAction* action : toolbar.actions()) {
        layout.append(action->isSeparator() ? QStringLiteral("|") : action->objectName());
    }
    EXPECT_EQ(layout.join(' '), "| timed think | l0 l1 l2 l3 l4 l5 l6 l7 l8 l9 | singleturn "
                                "doubleturn | sound | help");
}

TEST_F(ToolbarTest, HiddenLevelsTakeTheirSeparatorAlong) {
    // Reads the visibility at the time of the call, so the same lambda serves before and after
    // each change.
    const auto shown = [this] {
        QStringList layout;
        for (const QAction* action : toolbar.actions()) {
            if (action->isVisible()) {
                layout.append(action->isSeparator() ? QStringLiteral("|") : action->objectName());
            }
        }
        return layout.join(' ');
    };
    toolbar.ShowLevelButtons(false);
    // Were the levels hidden without their separator, two bars would stand side by side after
    // "think".
    EXPECT_EQ(shown(), "| timed think | singleturn doubleturn | sound | help");
    toolbar.ShowLevelButtons(true);
    EXPECT_EQ(shown(), "| timed think | l0 l1 l2 l3 l4 l5 l6 l7 l8 l9 | singleturn "
                       "doubleturn | sound | help");
}

TEST_F(ToolbarTest, GroupsBehaveAsRadioButtons) {
    // The spy must be connected before the first click, as it records only what is sent from then
    // on.
    QSignalSpy clicks(&toolbar, &Toolbar::buttonClicked);
    Click("think");
    Click("l0");
    Click("l4");
    Click("singleturn");
    Click("doubleturn");
    EXPECT_TRUE(Button("think")->isChecked());
    EXPECT_FALSE(Button("timed")->isChecked());
    EXPECT_TRUE(Button("l4")->isChecked());
    EXPECT_FALSE(Button("l0")->isChecked());
    EXPECT_TRUE(Button("doubleturn")->isChecked());
    EXPECT_FALSE(Button("singleturn")->isChecked()) << "the groups are apart";
    Click("timed");
    EXPECT_TRUE(Button("l4")->isChecked()) << "another group's choice stays";
    // One signal for each click, and none for a button that another's choice unchecks. The
    // indexing below needs all six.
    ASSERT_EQ(clicks.count(), 6);
    EXPECT_EQ(clicks[0][0].toString(), "think");
    EXPECT_EQ(clicks[5][0].toString(), "timed");
}

TEST_F(ToolbarTest, SoundIsACheckButtonAndHelpAPlainOne) {
    Click("sound");
    EXPECT_TRUE(Button("sound")->isChecked());
    Click("sound");
    EXPECT_FALSE(Button("sound")->isChecked());
    Click("help");
    EXPECT_FALSE(Button("help")->isCheckable());
}

} // namespace
} // namespace korvel
