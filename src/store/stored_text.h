// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace korvel {

// The file is UTF-8, but a player may save it in another encoding. A byte
// that is not part of UTF-8 reads as the lone surrogate U+DC80 + byte and
// is written back as that byte, so a name typed in Latin-1 keeps its bytes
// however often the game rewrites the list around it.
QString DecodeStoredText(QByteArrayView bytes);
QByteArray EncodeStoredText(QStringView text);

} // namespace korvel
