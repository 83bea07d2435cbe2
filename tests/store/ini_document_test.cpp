// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini_document.h"

#include <QByteArrayList>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace korvel {
namespace {

// Files of random hand-made lines and random writes: whatever the file, the
// written texts read back, every other key keeps its text, and every line
// the writes did not touch is still there, in its order.
TEST(IniDocumentTest, RandomWritesOverRandomFilesKeepEverythingElse) {
    const QStringList sections{"", "General", "High scores", "Extra", "a/b"};
    const QStringList keys{"Lives", "Level", "HS1", "HS2", "HS10", "K", "Board size"};
    std::mt19937 random(20261220);
    const auto pick = [&random](const auto& list) {
        return list[qsizetype(random() % std::uint32_t(list.size()))];
    };
    for (int round = 0; round < 400; ++round) {
        QByteArrayList lines;
        const int count = int(random() % 12);
        for (int i = 0; i < count; ++i) {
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
        if (random() % 2 != 0 && !text.isEmpty()) {
            text += lineBreak;
        }
        const IniDocument before(text);
        IniDocument::Values writes;
        const int writeCount = int(random() % 5) + 1;
        for (int i = 0; i < writeCount; ++i) {
            writes[{pick(sections), pick(keys)}] = QStringLiteral("v%1").arg(random() % 1000);
        }
        const QByteArray written = before.WithValues(writes);
        const IniDocument after(written);
        const std::string shown = text.toStdString() + "\n--- became ---\n" + written.toStdString();
        for (const QString& section : sections) {
            for (const QString& key : keys) {
                const auto place = writes.find({section, key});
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
            if (line.contains('=') && !line.startsWith(';')) {
                continue;
            }
            at = written.indexOf(line, at);
            ASSERT_GE(at, 0) << "lost: " << line.toStdString() << "\n" << shown;
            at += line.size();
        }
    }
}

// A large section is read key by key as a small one is, whether its lines
// are long enough to be worth an index or not: the last line of a key
// counts, across the section's blocks and through escapes, and a write
// rewrites that line.
TEST(IniDocumentTest, LargeSectionsReadKeyByKey) {
    for (const QByteArray& padding : {QByteArray(), QByteArray(60, 'x')}) {
        std::map<QString, QString> expected;
        QByteArray text = "; the list\r\n[Big]\r\n";
        for (int i = 0; i < 900; ++i) {
            const QByteArray value = QByteArray::number(i) + padding;
            if (i == 450) {
                text += "[Other]\r\nK1=other\r\n\r\n[Big]\r\n";
            }
            if (i % 7 == 0) {
                text += "; K" + QByteArray::number(i % 300) + "=comment\r\n";
            }
            if (i % 5 == 0) {
                text += "E\\=" + QByteArray::number(i % 40) + " = " + value + "\r\n";
                expected[QStringLiteral("E=%1").arg(i % 40)] = QString::fromLatin1(value);
            } else {
                text += "K" + QByteArray::number(i % 300) + "=" + value + "\r\n";
                expected[QStringLiteral("K%1").arg(i % 300)] = QString::fromLatin1(value);
            }
        }
        const IniDocument document(text);
        for (int round = 0; round < 2; ++round) {
            for (const auto& [key, value] : expected) {
                EXPECT_EQ(document.Value(QStringLiteral("Big"), key), value) << key.toStdString();
            }
            EXPECT_EQ(document.Value(QStringLiteral("Big"), QStringLiteral("K300")), std::nullopt);
            EXPECT_EQ(document.Value(QStringLiteral("Big"), QStringLiteral("E")), std::nullopt);
        }
        EXPECT_EQ(document.Value(QStringLiteral("Other"), QStringLiteral("K1")), u"other");
        const IniDocument after(document.WithValues(
            {{{"Big", "K7"}, "seven"}, {{"Big", "E=5"}, "five"}, {{"Big", "New"}, "new"}}));
        expected[QStringLiteral("K7")] = QStringLiteral("seven");
        expected[QStringLiteral("E=5")] = QStringLiteral("five");
        expected[QStringLiteral("New")] = QStringLiteral("new");
        for (const auto& [key, value] : expected) {
            EXPECT_EQ(after.Value(QStringLiteral("Big"), key), value) << key.toStdString();
        }
        // Two lines rewritten in place, one added.
        EXPECT_EQ(after.bytes().count('\n'), text.count('\n') + 1);
    }
}

} // namespace
} // namespace korvel
