// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_help.h"
#include "options_dialog.h"
#include "raised_grid_rule.h"

#include <QSlider>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// Twice the pixels put other joints halfway between two device pixels.
TEST(OptionsDialogHighDpi, TheSizePreviewKeepsTheRaisedGridAtEverySize) {
    FakeHelp help;
    OptionsDialog dialog(Settings{}, help, nullptr);
    dialog.ReadValues();
    dialog.show();
    DrawingSurface& picture = *dialog.controls().picShowSize;
    ASSERT_EQ(picture.devicePixelRatioF(), 2.0);
    for (int n = 3; n <= 8; ++n) {
        SCOPED_TRACE(n);
        dialog.controls().sldrSize->setValue(n);
        EXPECT_THAT(RaisedGridFaults(picture, n), testing::IsEmpty());
    }
}

} // namespace
} // namespace korvel
