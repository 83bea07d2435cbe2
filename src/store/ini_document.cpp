// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini_document.h"

#include "stored_text.h"

#include <algorithm>

namespace korvel {
namespace {

using KeyTexts = std::vector<std::pair<QByteArray, QByteArray>>;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs: other white space is kept as part of the text.
QByteArrayView TrimBlanks(QByteArrayView text) {
    // Gives a view into the caller's bytes, not a copy. For text of blanks alone, begin runs up to
    // end and the view is empty.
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
QByteArray Escape(QByteArrayView text, QByteArrayView special = {}) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Blanks are trimmed from both ends on reading, so only a space or tab at an edge needs an
        // escape: " a b " becomes "\sa b\s". A text of one character is at both edges.
        const bool atEdge = i == 0 || i == text.size() - 1;
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (atEdge && c == ' ') {
            out += "\\s";
        } else if (atEdge && c == '\t') {
            out += "\\t";
        } else if (special.contains(c)) {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray EscapeKey(QByteArrayView key) {
    QByteArray out = Escape(key, "=");
    // A key must not read as a section header or a comment.
    if (!out.isEmpty() && (out[0] == '[' || out[0] == ';' || out[0] == '#')) {
        // Escape leaves these three characters alone, as they matter only at the start of a line.
        // Unescape drops this backslash again.
        out.prepend('\\');
    }
    return out;
}

// A backslash before anything else stays as written, so hand-typed paths
// such as C:\games survive.
QByteArray Unescape(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash that ends the text has nothing to escape and is kept.
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const char next = text[i + 1];
        switch (next) {
        case '\\':
        case '=':
        case '[':
        case ';':
        case '#':
            out += next;
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 's':
            out += ' ';
            break;
        case 't':
            out += '\t';
            break;
        default:
            // The continue goes to the for loop and passes over the extra step below, so the
            // character after the backslash is handled in its own turn.
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}

// The first "=" that no backslash escapes, or -1.
qsizetype FindSeparator(QByteArrayView line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            // Steps over the escaped character, whatever it is. In "a\=b=c" the "=" at index 2 is
            // passed by and 4 is returned; after two backslashes an "=" does separate.
            ++i;
        } else if (line[i] == '=') {
            return i;
        }
    }
    return -1;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Numbers inside names compare by value, so HS2 comes before HS10.
bool NaturalLess(QByteArrayView a, QByteArrayView b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            // Without leading zeros, the length of a digit run tells its size: "007" against "10"
            // compares "7" with "10".
            while (i < a.size() && a[i] == '0') {
                ++i;
            }
            while (j < b.size() && b[j] == '0') {
                ++j;
            }
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && IsDigit(a[endA])) {
                ++endA;
            }
            while (endB < b.size() && IsDigit(b[endB])) {
                ++endB;
            }
            const QByteArrayView runA = a.sliced(i, endA - i);
            const QByteArrayView runB = b.sliced(j, endB - j);
            // More digits mean a larger number, and runs of equal length order as text does.
            // Nothing is converted, so a run of any length cannot overflow.
            if (runA.size() != runB.size()) {
                return runA.size() < runB.size();
            }
            if (runA != runB) {
                return runA < runB;
            }
            i = endA;
            j = endB;
        } else if (a[i] != b[j]) {
            // Compared as unsigned, so that bytes above 127 sort after ASCII whether or not char
            // is signed.
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        } else {
            ++i;
            ++j;
        }
    }
    // One name is used up. The one with text left is the greater, so the empty name comes before
    // every other.
    if (i < a.size() || j < b.size()) {
        return j < b.size();
    }
    // Names alike but for leading zeros, such as HS02 and HS2, get here. Comparing the bytes keeps
    // them apart; otherwise a map ordered by this function would take them for one key.
    return a < b;
}

// The text has no line break; callers add it before or after. An "=" in the value needs no escape,
// since the first unescaped one separates.
QByteArray KeyLineText(const std::pair<QByteArray, QByteArray>& key) {
    return EscapeKey(key.first) + '=' + Escape(key.second);
}

} // namespace

IniDocument::IniDocument(QByteArray bytes) : bytes_(std::move(bytes)) {
    Parse();
}

// Finds only the sections and the byte ranges of their blocks. Lines are split into keys by
// ContentsOf, when a section is first asked for.
void IniDocument::Parse() {
    const qsizetype firstBreak = bytes_.indexOf('\n');
    // The first line break sets the style of every line written later; a file with none gets "\n".
    lineBreak_ = firstBreak > 0 && bytes_[firstBreak - 1] == '\r' ? "\r\n" : "\n";
    // A byte order mark is no part of the first line's text.
    const qsizetype textBegin = bytes_.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Section 0 has the empty name and takes the lines above the first header. Its block has no
    // header, hence the -1, and runs to the end of the file until a header cuts it short.
    sections_.push_back(Section{{}, textBegin, {Block{-1, textBegin, bytes_.size()}}, {}});
    sectionByName_.insert(QByteArray(), 0);
    Block* block = &sections_[0].blocks[0];
    qsizetype commentsBegin = -1;
    for (qsizetype begin = textBegin; begin < bytes_.size();) {
        qsizetype next = bytes_.indexOf('\n', begin);
        if (next < 0) {
            next = bytes_.size();
        }
        qsizetype first = begin;
        while (first < next && IsBlank(bytes_[first])) {
            ++first;
        }
        const char lead = first < next ? bytes_[first] : '\n';
        if (lead == '[') {
            qsizetype end = next;
            if (end > begin && bytes_[end - 1] == '\r') {
                --end;
            }
            const QByteArrayView text = TrimBlanks(LineText(first, end));
            // A line that opens with "[" but lacks the closing "]" is no header: the block goes
            // on, and ContentsOf skips the line.
            if (text.size() >= 2 && text.endsWith(']')) {
                // The open block must be closed before a section or block is added, as that may
                // move the one this pointer refers to.
                block->end = begin;
                const QByteArray name = Unescape(TrimBlanks(text.sliced(1, text.size() - 2)));
                Section& section =
                    sections_[SectionNamed(name, commentsBegin >= 0 ? commentsBegin : begin)];
                block = &section.blocks.emplace_back(
                    Block{end, std::min(next + 1, bytes_.size()), bytes_.size()});
            }
        }
        const bool comment = lead == ';' || lead == '#';
        // Start of the unbroken run of comment lines just above, or -1. Those comments belong to
        // the header that follows, so a new section is put above them. Any other line, a blank one
        // included, ends the run.
        commentsBegin = comment ? (commentsBegin >= 0 ? commentsBegin : begin) : -1;
        begin = next + 1;
    }
}

// A name seen before gives the existing section, which then has several blocks, and blockBegin is
// ignored: the section keeps the place of its first header.
std::size_t IniDocument::SectionNamed(const QByteArray& name, qsizetype blockBegin) {
    const auto found = sectionByName_.constFind(name);
    if (found != sectionByName_.cend()) {
        return *found;
    }
    sectionByName_.insert(name, sections_.size());
    sections_.push_back(Section{name, blockBegin, {}, {}});
    return sections_.size() - 1;
}

// The result is worked out once and kept in the section. Its lines are offsets and its keys mostly
// views into bytes_, so bytes_ must not change afterwards.
const IniDocument::Contents& IniDocument::ContentsOf(const Section& section) const {
    if (section.contents) {
        return *section.contents;
    }
    Contents& contents = section.contents.emplace();
    for (const Block& block : section.blocks) {
        // With no key lines below it, the header's end is where new keys will follow.
        contents.lastLineEnd = std::max(contents.lastLineEnd, block.headerEnd);
        for (qsizetype begin = block.begin; begin < block.end;) {
            qsizetype next = bytes_.indexOf('\n', begin);
            if (next < 0 || next > block.end) {
                next = block.end;
            }
            Line line{begin, next, {}};
            if (line.end > line.begin && bytes_[line.end - 1] == '\r') {
                --line.end;
            }
            begin = next + 1;
            const QByteArrayView text = TrimBlanks(LineText(line.begin, line.end));
            if (text.isEmpty() || text[0] == '[' || text[0] == ';' || text[0] == '#') {
                continue;
            }
            const qsizetype separator = FindSeparator(text);
            // A line without a separator gives -1, held to 0 here, so it is skipped like a line
            // whose key is empty.
            line.key = TrimBlanks(text.first(std::max<qsizetype>(separator, 0)));
            if (line.key.isEmpty()) {
                continue;
            }
            if (line.key.contains('\\')) {
                // An escaped key differs from its bytes in the file, so the view needs a decoded
                // copy that lives as long as the contents.
                contents.unescapedKeys.push_back(Unescape(line.key));
                line.key = contents.unescapedKeys.back();
            }
            contents.keyLines.push_back(line);
            // Comments and blank lines after the last key do not move this, so keys added at the
            // end go above them.
            contents.lastLineEnd = line.end;
        }
    }
    contents.lineByKey.reserve(qsizetype(contents.keyLines.size()));
    // The last line of a key counts.
    for (qsizetype i = 0; i < qsizetype(contents.keyLines.size()); ++i) {
        // insert replaces an earlier index. The earlier lines stay in keyLines, and a rewrite
        // leaves them as they are.
        contents.lineByKey.insert(contents.keyLines[i].key, i);
    }
    return contents;
}

QByteArrayView IniDocument::LineText(qsizetype begin, qsizetype end) const {
    return QByteArrayView(bytes_).sliced(begin, end - begin);
}

const IniDocument::Section* IniDocument::FindSection(const QByteArray& name) const {
    const auto found = sectionByName_.constFind(name);
    return found == sectionByName_.cend() ? nullptr : &sections_[*found];
}

// Nothing means that the section or key is absent; a line such as "a=" gives an empty text
// instead.
std::optional<QString> IniDocument::Value(const QString& section, const QString& key) const {
    const Section* found = FindSection(EncodeStoredText(section));
    if (found == nullptr) {
        return std::nullopt;
    }
    const Contents& contents = ContentsOf(*found);
    const auto line = contents.lineByKey.constFind(EncodeStoredText(key));
    if (line == contents.lineByKey.cend()) {
        return std::nullopt;
    }
    const Line& at = contents.keyLines[*line];
    const QByteArrayView text = TrimBlanks(LineText(at.begin, at.end));
    // The separator is searched for again, and is there: lines without one never enter keyLines.
    return DecodeStoredText(Unescape(TrimBlanks(text.sliced(FindSeparator(text) + 1))));
}

QByteArray IniDocument::WithValues(const Values& values) const {
    // Grouped by section, each group's keys in natural order.
    std::map<QByteArray, KeyTexts, decltype(&NaturalLess)> changes(&NaturalLess);
    for (const auto& [place, text] : values) {
        // A value that already reads the same makes no edit, so its line keeps its spacing and
        // spelling.
        if (Value(place.first, place.second) != text) {
            changes[EncodeStoredText(place.first)].emplace_back(EncodeStoredText(place.second),
                                                                EncodeStoredText(text));
        }
    }
    std::vector<Edit> edits;
    bool appended = false;
    for (auto& [name, keys] : changes) {
        std::sort(keys.begin(), keys.end(),
                  [](const auto& a, const auto& b) { return NaturalLess(a.first, b.first); });
        const Section* section = FindSection(name);
        if (section != nullptr) {
            PlaceInSection(*section, std::move(keys), edits);
        } else {
            PlaceNewSection(name, keys, appended, edits);
        }
    }
    // A new key placed before a line that is rewritten too goes in first,
    // ahead of the rewritten line, never into it.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        // Edits at one place otherwise keep the order they were made in. Keys of no section come
        // first, as the empty name sorts first; behind a new header put at the same place they
        // would fall into that section.
        return std::pair(a.begin, a.end != a.begin) < std::pair(b.begin, b.end != b.begin);
    });
    QByteArray out;
    qsizetype copied = 0;
    for (const Edit& edit : edits) {
        // Offsets refer to the unchanged bytes_, so one pass from front to back copies each gap
        // and then the edit's text.
        out += QByteArrayView(bytes_).sliced(copied, edit.begin - copied);
        out += edit.text;
        copied = edit.end;
    }
    out += QByteArrayView(bytes_).sliced(copied);
    return out;
}

void IniDocument::PlaceInSection(const Section& section, KeyTexts keys,
                                 std::vector<Edit>& edits) const {
    const Contents& contents = ContentsOf(section);
    KeyTexts added;
    for (auto& key : keys) {
        const auto line = contents.lineByKey.constFind(key.first);
        if (line == contents.lineByKey.cend()) {
            added.push_back(std::move(key));
        } else {
            const Line& at = contents.keyLines[*line];
            // The range stops before the line break, which is thus kept.
            edits.push_back({at.begin, at.end, KeyLineText(key)});
        }
    }
    // One pass over the section's lines finds each new key's place.
    std::vector<qsizetype> places(added.size(), -1);
    std::size_t unplaced = added.size();
    for (auto line = contents.keyLines.begin(); line != contents.keyLines.end() && unplaced > 0;
         ++line) {
        for (std::size_t i = 0; i < added.size(); ++i) {
            // The first greater key decides, even where the file is not sorted. With HS1, HS2 and
            // HS10 present, HS3 goes before HS10.
            if (places[i] < 0 && NaturalLess(added[i].first, line->key)) {
                places[i] = line->begin;
                --unplaced;
            }
        }
    }
    QByteArray tail;
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (places[i] >= 0) {
            edits.push_back({places[i], places[i], KeyLineText(added[i]) + lineBreak_});
        } else if (contents.lastLineEnd >= 0) {
            // The break comes first because lastLineEnd stands before the line's own break, which
            // then ends the added text. This also works when the last line has none.
            tail += lineBreak_ + KeyLineText(added[i]);
        } else {
            // Keys of no section in a file that has none: first in the file.
            tail += KeyLineText(added[i]) + lineBreak_;
        }
    }
    if (!tail.isEmpty()) {
        // Without a last line this is the start of the text, behind any byte order mark.
        const qsizetype at = std::max(contents.lastLineEnd, section.headerBlockBegin);
        edits.push_back({at, at, tail});
    }
}

void IniDocument::PlaceNewSection(const QByteArray& name, const KeyTexts& keys, bool& appended,
                                  std::vector<Edit>& edits) const {
    QByteArray block = '[' + Escape(name) + ']' + lineBreak_;
    for (const auto& key : keys) {
        block += KeyLineText(key) + lineBreak_;
    }
    for (const Section& section : sections_) {
        // The unnamed section is passed over, as nothing may go above its keys.
        if (!section.name.isEmpty() && NaturalLess(name, section.name)) {
            edits.push_back(
                {section.headerBlockBegin, section.headerBlockBegin, block + lineBreak_});
            return;
        }
    }
    QByteArray separation;
    // One break leaves a blank line after text that already ends in one, as an appended section
    // does. A last line without a break needs two, and an empty file none.
    if (appended || (!bytes_.isEmpty() && bytes_.endsWith('\n'))) {
        separation = lineBreak_;
    } else if (!bytes_.isEmpty()) {
        separation = lineBreak_ + lineBreak_;
    }
    appended = true;
    edits.push_back({bytes_.size(), bytes_.size(), separation + block});
}

} // namespace korvel
