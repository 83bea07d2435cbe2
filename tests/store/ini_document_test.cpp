// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini_document.h"

#include <QByteArrayList>
#include <QStringList>
#include <gtest/gtest.h>
#include <random>

namespace korvel {
namespace {

// Files of random hand-made lines and random writes: whatever the file, the
// written texts read back, every other key keeps its text, and every line
// the writes did not touch is still there, in its order.
TEST(IniDocumentTest, RandomWritesOverRandomFilesKeepEverythingElse) {
    // The empty name can be drawn as the header "[]" and as the section of a write.
    const QStringList sections{"", "General", "High scores", "Extra", "a/b"};
    const QStringList keys{"Lives", "Level", "HS1", "HS2", "HS10", "K", "Board size"};
    // The fixed seed repeats the same rounds on every run of a build, so a failure can be
    // reproduced.
    std::mt19937 random(20261220);
    const auto pick = [&random](const auto& list) {
        // The list must not be empty. The size is made unsigned to match the random number, so the
        // remainder is a valid index.
        return list[qsizetype(random() % std::uint32_t(list.size()))];
    };
    for (int round = 0; round < 400; ++round) {
        QByteArrayList lines;
        const int count = int(random() % 12);
        for (int i = 0; i < count; ++i) {
            // Draws 4 and 5 both reach the default, so about a third of the lines are keys. They
            // may repeat or stand before the first header.
            switch (random() % 6) {
            case 0:
                lines += "[" + pick(sections).toUtf8() + "]";
                break;
            case 1:
                lines += "; note " + QByteArray::number(i);
                break;
            case 2:
                lines += "no separator";
                break;
            case 3:
                lines += "";
                break;
            default:
                lines += pick(keys).toUtf8() + (random() % 2 ? " = " : "=") +
                         QByteArray::number(int(random() % 100));
                break;
            }
        }
        const char* lineBreak = random() % 4 == 0 ? "\r\n" : "\n";
        QByteArray text = lines.join(lineBreak);
        // In about half of the rounds the last line has no line break, so a line added after it
        // needs one first.
        if (random() % 2 != 0 && !text.isEmpty()) {
            text += lineBreak;
        }
        const IniDocument before(text);
        IniDocument::Values writes;
        const int writeCount = int(random() % 5) + 1;
        for (int i = 0; i < writeCount; ++i) {
            // A place drawn twice keeps the later text, so the map can hold fewer entries than
            // writeCount.
            writes[{pick(sections), pick(keys)}] = QStringLiteral("v%1").arg(random() % 1000);
        }
        const QByteArray written = before.WithValues(writes);
        const IniDocument after(written);
        const std::string shown = text.toStdString() + "\n--- became ---\n" + written.toStdString();
        for (const QString& section : sections) {
            for (const QString& key : keys) {
                const auto place = writes.find({section, key});
                // For a place not written, the earlier answer counts, even if it was no value: a
                // write must not make other keys appear.
                const std::optional<QString> expected = place != writes.end()
                                                            ? std::optional(place->second)
                                                            : before.Value(section, key);
                EXPECT_EQ(after.Value(section, key), expected)
                    << section.toStdString() << "/" << key.toStdString() << "\n"
                    << shown;
            }
        }
        // Lines that are no key of a write stay, in order.
        qsizetype at = 0;
        for (const QByteArray& line : lines) {
            // Key lines may have been rewritten, so the comparison of values above covers them
            // instead.
            if (line.contains('=') && !line.startsWith(';')) {
                continue;
            }
            // Searching on from the end of the line found before proves the order: two "no
            // separator" lines need two separate places.
            at = written.indexOf(line, at);
            ASSERT_GE(at, 0) << "lost: " << line.toStdString() << "\n" << shown;
            at += line.size();
        }
    }
}

} // namespace
} // namespace korvel
