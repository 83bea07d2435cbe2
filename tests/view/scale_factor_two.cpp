// SPDX-License-Identifier: GPL-3.0-or-later
// Runs before main, so the application starts on a screen of pixel ratio 2.
#include <QByteArray>
#include <QtGlobal>

namespace {

const bool scaled = qputenv("QT_SCALE_FACTOR", QByteArray("2"));

} // namespace
