// SPDX-License-Identifier: GPL-3.0-or-later
#include "stored_text.h"

#include <QUtf8StringView>

namespace korvel {
namespace {

// Stands for byte 0x80; the range runs to U+DCFF for byte 0xFF. Bytes below 0x80 are UTF-8 by
// themselves and need no escape.
constexpr char16_t escapedByteBase = 0xDC80;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the start of `bytes`, or 0.
// Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
qsizetype SequenceLength(QByteArrayView bytes) {
    // `bytes` must not be empty; DecodeStoredText calls this only while bytes are left.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    qsizetype length = 0;
    // The smallest code point that needs this length. C0 80 decodes to 0, which is below 0x80, so
    // it is refused as overlong.
    char32_t least = 0;
    char32_t point = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        least = 0x80;
        point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        least = 0x800;
        point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        least = 0x10000;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length) {
        return 0;
    }
    for (qsizetype i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!IsContinuation(byte)) {
            return 0;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xC0 | 0x29, which
        // is U+00E9.
        point = (point << 6) | (byte & 0x3F);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    return point < least || point > 0x10FFFF || surrogate ? 0 : length;
}

bool IsEscapedByte(QChar c) {
    return c.unicode() >= escapedByteBase && c.unicode() <= escapedByteBase + 0x7F;
}

} // namespace

QString DecodeStoredText(QByteArrayView bytes) {
    if (QUtf8StringView(bytes.data(), bytes.size()).isValidUtf8()) {
        return QString::fromUtf8(bytes);
    }
    QString text;
    text.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = SequenceLength(bytes.sliced(at));
        if (length == 0) {
            // Byte 0xE9 becomes U+DCE9. Only this one byte is passed over, so a good sequence
            // right after it is still found.
            text += QChar(char16_t(escapedByteBase + static_cast<unsigned char>(bytes[at]) - 0x80));
            ++at;
        } else {
            text += QString::fromUtf8(bytes.sliced(at, length));
            at += length;
        }
    }
    return text;
}

QByteArray EncodeStoredText(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A low surrogate after a high one is half of a real character: U+1F480 is the pair D83D
        // DC80, and its second half must not be taken for an escaped byte.
        const bool lone = !(i > 0 && text[i - 1].isHighSurrogate());
        if (IsEscapedByte(text[i]) && lone) {
            // The ordinary text before the escaped byte goes out first, which keeps the order;
            // U+DCE9 then gives back byte 0xE9.
            bytes += text.sliced(runStart, i - runStart).toUtf8();
            bytes += char(text[i].unicode() - escapedByteBase + 0x80);
            runStart = i + 1;
        }
    }
    // The text after the last escaped byte, or the whole text when there was none.
    bytes += text.sliced(runStart).toUtf8();
    return bytes;
}

} // namespace korvel
