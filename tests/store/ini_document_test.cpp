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
    // The empty name is the section of keys that stand above every header, and a random header can
    // also spell it as []. With so few names, headers and keys often repeat within one file, so
    // repeated sections and repeated keys are tried as well.
    const QStringList sections{"", "General", "High scores", "Extra", "a/b"};
    const QStringList keys{"Lives", "Level", "HS1", "HS2", "HS10", "K", "Board size"};
    // The seed is fixed, so a round that fails comes back on the next run.
    std::mt19937 random(20261220);
    const auto pick = [&random](const auto& list) {
        // The size is cast to unsigned so that the remainder is a valid index; an empty list would
        // divide by zero.
        return list[qsizetype(random() % std::uint32_t(list.size()))];
    };
    for (int round = 0; round < 400; ++round) {
        QByteArrayList lines;
        // From 0 to 11 lines; with none the text is empty, which is a case of its own.
        const int count = int(random() % 12);
        for (int i = 0; i < count; ++i) {
            // Each of the first four kinds comes up one time in six, and the default takes 4 and
            // 5, so about a third of the lines are keys.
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
        // Joining puts breaks between the lines and none after the last, so the step below decides
        // whether the file ends with a break. Both kinds of ending must come up, as a write at the
        // end of the file meets either.
        QByteArray text = lines.join(lineBreak);
        if (random() % 2 != 0 && !text.isEmpty()) {
            text += lineBreak;
        }
        const IniDocument before(text);
        IniDocument::Values writes;
        QStringList removedFrom;
        const int writeCount = int(random() % 5) + 1;
        for (int i = 0; i < writeCount; ++i) {
            const QString section = pick(sections);
            // About one write in three is a removal. Its section is noted because its header may
            // rightly vanish, which the search for surviving lines has to allow for.
            if (random() % 3 == 0) {
                // The values are keyed by section and key, so a second pick of the same pair
                // replaces the first, and only the last one counts below.
                writes[{section, pick(keys)}] = std::nullopt;
                removedFrom += section;
            } else {
                writes[{section, pick(keys)}] = QStringLiteral("v%1").arg(random() % 1000);
            }
        }
        const QByteArray written = before.WithValues(writes);
        const IniDocument after(written);
        const std::string shown = text.toStdString() + "\n--- became ---\n" + written.toStdString();
        // Every pair is asked for, 5 sections by 7 keys, so a write that changes a key it does not
        // name shows up here.
        for (const QString& section : sections) {
            for (const QString& key : keys) {
                const auto place = writes.find({section, key});
                // The stored value is itself an optional, and wrapping it copies it rather than
                // nesting it. A removed key is therefore expected as no value, and a pair without
                // a write is expected to read as it did before.
                const std::optional<QString> expected = place != writes.end()
                                                            ? std::optional(place->second)
                                                            : before.Value(section, key);
                EXPECT_EQ(after.Value(section, key), expected)
                    << section.toStdString() << "/" << key.toStdString() << "\n"
                    << shown;
            }
        }
        // Lines that are no key of a write stay, in order; a header goes only
        // with the last key of its section.
        qsizetype at = 0;
        for (const QByteArray& line : lines) {
            // Key lines are left out because their values were compared above. The slice takes the
            // brackets off a header: "[a/b]" has 5 characters, so 3 are taken from index 1, giving
            // "a/b".
            if ((line.contains('=') && !line.startsWith(';')) ||
                (line.startsWith('[') && removedFrom.contains(line.mid(1, line.size() - 2)))) {
                continue;
            }
            // The search starts behind the last match, so lines must keep their order and two
            // equal lines need two places in the written text.
            at = written.indexOf(line, at);
            // A fatal check, since -1 would be no position to go on searching from.
            ASSERT_GE(at, 0) << "lost: " << line.toStdString() << "\n" << shown;
            at += line.size();
        }
        // A section added and emptied again leaves no trace in a file whose
        // lines all end with a break.
        if (text.isEmpty() || text.endsWith('\n')) {
            // "Kept game" is not among the random sections, so these two keys always need a new
            // header.
            const IniDocument kept(
                before.WithValues({{{"Kept game", "Check"}, "x"}, {{"Kept game", "Dump"}, "y"}}));
            // The result is compared with the text before any write, so the header, both keys and
            // any empty line added with them must all be gone.
            EXPECT_EQ(kept.WithValues({{{"Kept game", "Check"}, std::nullopt},
                                       {{"Kept game", "Dump"}, std::nullopt}}),
                      text)
                << kept.bytes().toStdString();
        }
    }
}

// Removing a key takes out its lines and nothing else; its section goes
// with it when nothing else is left, and with the empty line above it when
// it ends the file.
TEST(IniDocumentTest, RemovedKeysTakeOutTheirLinesAndAnEmptiedSection) {
    // An optional without a value asks for the key to be removed; the name lets the table say so.
    const std::optional<QString> removed;
    // Each case gives a whole file, the changes and the whole file expected. In "emptied at the
    // end" three lines go: the key, its header and the empty line above. In "last line, no break"
    // the break before b=2 goes with it, so the file still ends without one.
    const struct {
        const char* what;
        QByteArray before;
        IniDocument::Values changes;
        QByteArray after;
    } cases[] = {
        {"key in the middle", "[A]\na=1\nb=2\nc=3\n", {{{"A", "b"}, removed}}, "[A]\na=1\nc=3\n"},
        {"last key of a section",
         "[A]\na=1\nb=2\n\n[B]\nk=v\n",
         {{{"A", "b"}, removed}},
         "[A]\na=1\n\n[B]\nk=v\n"},
        {"last line, no break", "[A]\na=1\nb=2", {{{"A", "b"}, removed}}, "[A]\na=1"},
        {"every line of the key", "[A]\nk=1\nj=2\nk=3\n", {{{"A", "k"}, removed}}, "[A]\nj=2\n"},
        {"no such key", "[A]\na=1\n", {{{"A", "b"}, removed}, {{"C", "c"}, removed}}, "[A]\na=1\n"},
        {"emptied between two",
         "[A]\nk=1\n\n[K]\nx=1\ny=2\n\n[Z]\nk=2\n",
         {{{"K", "x"}, removed}, {{"K", "y"}, removed}},
         "[A]\nk=1\n\n[Z]\nk=2\n"},
        {"emptied at the end", "[A]\nk=1\n\n[K]\nx=1\n", {{{"K", "x"}, removed}}, "[A]\nk=1\n"},
        {"emptied, the only one", "[K]\nx=1\n", {{{"K", "x"}, removed}}, ""},
        {"emptied after a byte order mark",
         "\xEF\xBB\xBF[K]\nx=1\n",
         {{{"K", "x"}, removed}},
         "\xEF\xBB\xBF"},
        {"emptied, in two places",
         "[K]\nx=1\n\n[A]\nk=1\n\n[K]\ny=2\n",
         {{{"K", "x"}, removed}, {{"K", "y"}, removed}},
         "[A]\nk=1\n"},
        {"comment in the section",
         "[A]\nk=1\n\n[K]\n; mine\nx=1\n",
         {{{"K", "x"}, removed}},
         "[A]\nk=1\n\n[K]\n; mine\n"},
        {"comment above the header",
         "[A]\nk=1\n\n; mine\n[K]\nx=1\n",
         {{{"K", "x"}, removed}},
         "[A]\nk=1\n\n; mine\n[K]\n"},
        {"foreign key", "[K]\nx=1\nmine=2\n", {{{"K", "x"}, removed}}, "[K]\nmine=2\n"},
        {"foreign line", "[K]\nx=1\nmine\n", {{{"K", "x"}, removed}}, "[K]\nmine\n"},
        {"comment above the next header stays with it",
         "[K]\nx=1\n\n; about Z\n[Z]\nk=2\n",
         {{{"K", "x"}, removed}},
         "; about Z\n[Z]\nk=2\n"},
        {"removed and added in one section",
         "[A]\na=1\nc=3\n",
         {{{"A", "c"}, removed}, {{"A", "b"}, "2"}},
         "[A]\na=1\nb=2\n"},
        {"removed before an added key",
         "[A]\na=1\nc=3\n",
         {{{"A", "a"}, removed}, {{"A", "b"}, "2"}},
         "[A]\nb=2\nc=3\n"},
        {"keys of no section",
         "a=1\nb=2\n[A]\nk=1\n",
         {{{"", "a"}, removed}, {{"", "b"}, removed}},
         "[A]\nk=1\n"},
        {"keys of no section, one added",
         "a=1\n[A]\nk=1\n",
         {{{"", "a"}, removed}, {{"", "b"}, "2"}},
         "b=2\n[A]\nk=1\n"},
        {"a new section where an emptied one was",
         "[A]\nk=1\n\n[K]\nx=1\n",
         {{{"K", "x"}, removed}, {{"B", "y"}, "2"}},
         "[A]\nk=1\n\n[B]\ny=2\n"},
        {"CRLF, key in the middle",
         "[A]\r\na=1\r\nb=2\r\nc=3\r\n",
         {{{"A", "b"}, removed}},
         "[A]\r\na=1\r\nc=3\r\n"},
        {"CRLF, emptied between two",
         "[A]\r\nk=1\r\n\r\n[K]\r\nx=1\r\n\r\n[Z]\r\nk=2\r\n",
         {{{"K", "x"}, removed}},
         "[A]\r\nk=1\r\n\r\n[Z]\r\nk=2\r\n"},
        {"CRLF, emptied at the end",
         "[A]\r\na=1\r\nb=2\r\n\r\n[K]\r\nx=1\r\n",
         {{{"A", "b"}, removed}, {{"K", "x"}, removed}},
         "[A]\r\na=1\r\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Whole texts are compared, so a stray empty line or a changed line break fails as surely
        // as a wrong value.
        EXPECT_EQ(IniDocument(test.before).WithValues(test.changes), test.after);
    }
}

// A large section is read key by key as a small one is, whether its lines
// are long enough to be worth an index or not: the last line of a key
// counts, across the section's blocks and through escapes, and a write
// rewrites that line.
TEST(IniDocumentTest, LargeSectionsReadKeyByKey) {
    // The same section is built twice, once with bare numbers as values and once with 60 more
    // characters on each.
    for (const QByteArray& padding : {QByteArray(), QByteArray(60, 'x')}) {
        std::map<QString, QString> expected;
        QByteArray text = "; the list\r\n[Big]\r\n";
        for (int i = 0; i < 900; ++i) {
            const QByteArray value = QByteArray::number(i) + padding;
            // Halfway through, another section cuts in and [Big] is opened again, so its lines lie
            // in two blocks that must read as one.
            if (i == 450) {
                text += "[Other]\r\nK1=other\r\n\r\n[Big]\r\n";
            }
            // A comment that looks like a key line must not count as one.
            if (i % 7 == 0) {
                text += "; K" + QByteArray::number(i % 300) + "=comment\r\n";
            }
            // The escaped separator belongs to the name, so this key reads as "E=" and a number.
            // Multiples of 5 modulo 40 leave eight such keys, each written many times; E=5 is last
            // written at 885.
            if (i % 5 == 0) {
                text += "E\\=" + QByteArray::number(i % 40) + " = " + value + "\r\n";
                // Assigning over the earlier entry mirrors the rule under test: the last line of a
                // key wins.
                expected[QStringLiteral("E=%1").arg(i % 40)] = QString::fromLatin1(value);
            } else {
                // Each of these keys has three lines, 300 apart. K7 comes at 7, 307 and 607, so
                // its value must be taken from the second block.
                text += "K" + QByteArray::number(i % 300) + "=" + value + "\r\n";
                expected[QStringLiteral("K%1").arg(i % 300)] = QString::fromLatin1(value);
            }
        }
        const IniDocument document(text);
        // The second round asks the same document again, as an answer must not depend on the reads
        // before it.
        for (int round = 0; round < 2; ++round) {
            for (const auto& [key, value] : expected) {
                EXPECT_EQ(document.Value(QStringLiteral("Big"), key), value) << key.toStdString();
            }
            // The numbers stop at 299, so this name is only near to real ones.
            EXPECT_EQ(document.Value(QStringLiteral("Big"), QStringLiteral("K300")), std::nullopt);
            // Were the name cut at the escaped separator, this key would wrongly be found.
            EXPECT_EQ(document.Value(QStringLiteral("Big"), QStringLiteral("E")), std::nullopt);
        }
        // [Big] has a K1 too, so this shows that the sections are kept apart.
        EXPECT_EQ(document.Value(QStringLiteral("Other"), QStringLiteral("K1")), u"other");
        // Two keys that exist, one of them with an escape in its name, and one that does not.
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
