// SPDX-License-Identifier: GPL-3.0-or-later
// Runs before main, so the application starts with two screens side by side:
// the left one of pixel ratio 1, the right one of pixel ratio 2.
#include <QByteArray>
#include <QtGlobal>

namespace {

const bool twoScreens = qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") +
                                                       QByteArray(KORVEL_TWO_SCREENS_CONFIG));

} // namespace
