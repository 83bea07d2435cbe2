/*
 * Reads and writes a QSettings map as plain INI text. The reader goes line by line, trims blanks,
 * finds the separator and only then undoes the escapes, storing each value under "section/key".
 * The writer splits those paths again, sorts sections and keys with NaturalLess and escapes
 * whatever the reader would trim or misread. Escape, EscapeKey, Unescape and FindSeparator must
 * therefore agree: an escape added to one needs its counterpart in the others. The map holds no
 * comment lines, so a rewritten file has only headers, entries and the blank lines between
 * sections.
 */
#include "verbatim_ini.h"

#include <QIODevice>
#include <algorithm>
#include <map>
#include <vector>

namespace korvel {
namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Only spaces and tabs: other white space is kept as part of the text.
QStringView TrimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return text.sliced(begin, end - begin);
}

// `special` lists characters that end or start a line's parts where the text
// stands (the "=" in a key); they get a backslash too.
QString Escape(QStringView text, QStringView special) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The reader trims blanks at the ends only, so " a b" is written as "\sa b" and its inner
        // space stays plain.
        const bool atEdge = i == 0 || i == text.size() - 1;
        if (c == u'\\') {
            out += u"\\\\";
        } else if (c == u'\n') {
            out += u"\\n";
        } else if (c == u'\r') {
            out += u"\\r";
        } else if (atEdge && c == u' ') {
            out += u"\\s";
        } else if (atEdge && c == u'\t') {
            out += u"\\t";
        } else if (special.contains(c)) {
            out += u'\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

QString EscapeKey(QStringView key) {
    QString out = Escape(key, u"=");
    // A key must not read as a section header or a comment.
    if (!out.isEmpty() && (out[0] == u'[' || out[0] == u';' || out[0] == u'#')) {
        out.prepend(u'\\');
    }
    return out;
}

// A backslash before anything else stays as written, so hand-typed paths
// such as C:\games survive.
QString Unescape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[i + 1];
        switch (next.unicode()) {
        case u'\\':
        case u'=':
        case u'[':
        case u';':
        case u'#':
            out += next;
            break;
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u's':
            out += u' ';
            break;
        case u't':
            out += u'\t';
            break;
        default:
            out += c;
            // Skips the ++i below, so the character after the kept backslash is handled by the
            // next pass.
            continue;
        }
        ++i;
    }
    return out;
}

// The first "=" that no backslash escapes, or -1.
qsizetype FindSeparator(QStringView line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\\') {
            // Steps over the escaped character, whatever it is: in "a\=b=c" the result is 4, the
            // second "=".
            ++i;
        } else if (line[i] == u'=') {
            return i;
        }
    }
    return -1;
}

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Numbers inside names compare by value, so HS2 comes before HS10.
bool NaturalLess(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsAsciiDigit(a[i]) && IsAsciiDigit(b[j])) {
            // Leading zeros do not count towards the value, and without them the longer run of
            // digits is the larger number. Nothing is converted, so no run is too long: HS2
            // against HS10 compares lengths 1 and 2.
            while (i < a.size() && a[i] == u'0') {
                ++i;
            }
            while (j < b.size() && b[j] == u'0') {
                ++j;
            }
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && IsAsciiDigit(a[endA])) {
                ++endA;
            }
            while (endB < b.size() && IsAsciiDigit(b[endB])) {
                ++endB;
            }
            const QStringView runA = QStringView(a).sliced(i, endA - i);
            const QStringView runB = QStringView(b).sliced(j, endB - j);
            if (runA.size() != runB.size()) {
                return runA.size() < runB.size();
            }
            if (runA != runB) {
                // With equal lengths, the order of the digits as text is also their order by
                // value.
                return runA < runB;
            }
            i = endA;
            j = endB;
        } else if (a[i] != b[j]) {
            return a[i] < b[j];
        } else {
            ++i;
            ++j;
        }
    }
    // One name ended first and the part before was equal, so the shorter one comes first.
    if (i < a.size() || j < b.size()) {
        return j < b.size();
    }
    // Names that differ only in zeros, such as HS01 and HS1, get here. Comparing them as text
    // keeps them apart; otherwise the map of sections would merge the two.
    return a < b;
}

bool ReadVerbatim(QIODevice& device, QSettings::SettingsMap& map) {
    // Drops a byte order mark; bytes that are no UTF-8 become U+FFFD.
    const QString text = QString::fromUtf8(device.readAll());
    QString section;
    for (QStringView line : QStringView(text).split(u'\n')) {
        // Takes lines ended by CR LF as well as by LF alone.
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        line = TrimBlanks(line);
        if (line.isEmpty() || line[0] == u';' || line[0] == u'#') {
            continue;
        }
        if (line[0] == u'[') {
            // A header without its closing bracket is skipped, and the keys after it still go to
            // the section before.
            if (line.size() >= 2 && line.endsWith(u']')) {
                section = Unescape(TrimBlanks(line.sliced(1, line.size() - 2)));
            }
            continue;
        }
        const qsizetype separator = FindSeparator(line);
        if (separator < 0) {
            continue;
        }
        // Trimmed before the escapes are undone, so a blank written as "\s" survives. The same
        // holds for the value.
        const QString key = Unescape(TrimBlanks(line.first(separator)));
        if (key.isEmpty()) {
            continue;
        }
        const QString value = Unescape(TrimBlanks(line.sliced(separator + 1)));
        // A key given twice keeps its last value. "Lives = 3" under [General] is stored as
        // "General/Lives" with the text "3".
        map.insert(section.isEmpty() ? key : section + u'/' + key, value);
    }
    // Lines that make no sense are passed over, so reading never reports a failure.
    return true;
}

bool WriteVerbatim(QIODevice& device, const QSettings::SettingsMap& map) {
    // Keys without a section come first, under no header.
    std::map<QString, std::vector<std::pair<QString, QString>>, decltype(&NaturalLess)> sections(
        &NaturalLess);
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        const QString& path = entry.key();
        // Only the first slash divides: "A/b/c" is key "b/c" in section "A", which the reader
        // joins to the same path again.
        const qsizetype slash = path.indexOf(u'/');
        const QString section = slash < 0 ? QString() : path.first(slash);
        const QString key = slash < 0 ? path : path.sliced(slash + 1);
        sections[section].emplace_back(key, entry.value().toString());
    }
    QString out;
    for (auto& [section, entries] : sections) {
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return NaturalLess(a.first, b.first); });
        if (!out.isEmpty()) {
            out += u'\n';
        }
        if (!section.isEmpty()) {
            out += u'[' + Escape(section, {}) + QStringLiteral("]\n");
        }
        for (const auto& [key, value] : entries) {
            out += EscapeKey(key) + u'=' + Escape(value, {}) + u'\n';
        }
    }
    const QByteArray bytes = out.toUtf8();
    // A write cut short counts as a failure.
    return device.write(bytes) == bytes.size();
}

} // namespace

QSettings::Format VerbatimIniFormat() {
    // The static makes later calls return the same format; each registration would otherwise take
    // up another of the few custom formats QSettings has.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), ReadVerbatim, WriteVerbatim);
    return format;
}

} // namespace korvel
