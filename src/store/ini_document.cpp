// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini_document.h"

#include "stored_text.h"

#include <QHashFunctions>
#include <algorithm>
#include <limits>

namespace korvel {
namespace {

using KeyTexts = std::vector<std::pair<QByteArray, QByteArray>>;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs: other white space is kept as part of the text.
QByteArrayView TrimBlanks(QByteArrayView text) {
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
            if (runA.size() != runB.size()) {
                return runA.size() < runB.size();
            }
            if (runA != runB) {
                return runA < runB;
            }
            i = endA;
            j = endB;
        } else if (a[i] != b[j]) {
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        } else {
            ++i;
            ++j;
        }
    }
    if (i < a.size() || j < b.size()) {
        return j < b.size();
    }
    return a < b;
}

QByteArray KeyLineText(const std::pair<QByteArray, QByteArray>& key) {
    return EscapeKey(key.first) + '=' + Escape(key.second);
}

// The hash's top byte, which the slot hardly depends on: most keys that
// share a run of slots are told apart without reading their lines.
quint8 Tag(std::size_t hash) {
    return quint8(hash >> (8 * sizeof hash - 8));
}

// The name of the header line's text, or nothing when the line is no header.
std::optional<QByteArrayView> HeaderName(QByteArrayView text) {
    if (text.size() < 2 || !text.endsWith(']')) {
        return std::nullopt;
    }
    return TrimBlanks(text.sliced(1, text.size() - 2));
}

} // namespace

IniDocument::IniDocument(QByteArray bytes) : bytes_(std::move(bytes)) {
    const qsizetype firstBreak = bytes_.indexOf('\n');
    lineBreak_ = firstBreak > 0 && bytes_[firstBreak - 1] == '\r' ? "\r\n" : "\n";
    textBegin_ = bytes_.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

// Only lines that hold a "[" are looked at, so the pass goes at the speed of
// a search for that byte, and the comments above a header are found going
// back from it.
template <typename Visit> void IniDocument::ForEachHeader(Visit visit) const {
    QByteArray unescaped;
    for (qsizetype at = textBegin_; at < bytes_.size();) {
        const qsizetype bracket = bytes_.indexOf('[', at);
        if (bracket < 0) {
            return;
        }
        qsizetype next = bytes_.indexOf('\n', bracket);
        if (next < 0) {
            next = bytes_.size();
        }
        at = next + 1;
        qsizetype begin = bracket;
        while (begin > textBegin_ && IsBlank(bytes_[begin - 1])) {
            --begin;
        }
        if (begin > textBegin_ && bytes_[begin - 1] != '\n') {
            continue;
        }
        qsizetype end = next;
        if (end > begin && bytes_[end - 1] == '\r') {
            --end;
        }
        std::optional<QByteArrayView> name = HeaderName(TrimBlanks(LineText(bracket, end)));
        if (!name) {
            continue;
        }
        if (name->contains('\\')) {
            unescaped = Unescape(*name);
            name = unescaped;
        }
        qsizetype blockBegin = begin;
        while (blockBegin > textBegin_) {
            const qsizetype above = LineBegin(blockBegin - 1);
            qsizetype lead = above;
            while (lead < blockBegin - 1 && IsBlank(bytes_[lead])) {
                ++lead;
            }
            if (bytes_[lead] != ';' && bytes_[lead] != '#') {
                break;
            }
            blockBegin = above;
        }
        if (!visit(Header{*name, begin, blockBegin, end, std::min(next + 1, bytes_.size())})) {
            return;
        }
    }
}

qsizetype IniDocument::LineBegin(qsizetype at) const {
    const qsizetype lineBreak =
        QByteArrayView(bytes_).sliced(textBegin_, at - textBegin_).lastIndexOf('\n');
    return lineBreak < 0 ? textBegin_ : textBegin_ + lineBreak + 1;
}

IniDocument::Line IniDocument::LineAt(qsizetype begin, qsizetype limit, qsizetype& next) const {
    next = bytes_.indexOf('\n', begin);
    if (next < 0 || next > limit) {
        next = limit;
    }
    Line line{begin, next};
    ++next;
    if (line.end > line.begin && bytes_[line.end - 1] == '\r') {
        --line.end;
    }
    return line;
}

std::optional<QByteArrayView> IniDocument::KeyOf(const Line& line, QByteArray& unescaped) const {
    const QByteArrayView text = TrimBlanks(LineText(line.begin, line.end));
    if (text.isEmpty() || text[0] == '[' || text[0] == ';' || text[0] == '#') {
        return std::nullopt;
    }
    const qsizetype separator = FindSeparator(text);
    const QByteArrayView key = TrimBlanks(text.first(std::max<qsizetype>(separator, 0)));
    if (key.isEmpty()) {
        return std::nullopt;
    }
    if (key.contains('\\')) {
        unescaped = Unescape(key);
        return unescaped;
    }
    return key;
}

template <typename Visit>
void IniDocument::ForEachKeyLine(const Section& section, Visit visit) const {
    QByteArray unescaped;
    for (const Block& block : section.blocks) {
        for (qsizetype begin = block.begin; begin < block.end;) {
            const Line line = LineAt(begin, block.end, begin);
            const std::optional<QByteArrayView> key = KeyOf(line, unescaped);
            if (key && !visit(line, *key)) {
                return;
            }
        }
    }
}

IniDocument::Section* IniDocument::FindSection(const QByteArray& name) const {
    const auto known = sections_.find(name);
    if (known != sections_.end()) {
        return known->second ? &*known->second : nullptr;
    }
    std::optional<Section> section;
    // The keys of no section: the lines before the first header, and those
    // after a header without a name.
    if (name.isEmpty()) {
        section.emplace().headerBlockBegin = textBegin_;
        section->blocks.push_back(Block{-1, textBegin_, bytes_.size()});
    }
    bool open = section.has_value();
    ForEachHeader([&](const Header& header) {
        if (open) {
            section->blocks.back().end = header.lineBegin;
        }
        open = header.name == name;
        if (open) {
            if (!section) {
                section.emplace().headerBlockBegin = header.blockBegin;
            }
            section->blocks.push_back(Block{header.textEnd, header.next, bytes_.size()});
        }
        return true;
    });
    std::optional<Section>& kept = sections_[name];
    kept = std::move(section);
    return kept ? &*kept : nullptr;
}

void IniDocument::LookUp(Section& section, const std::vector<QByteArray>& keys) const {
    std::map<QByteArrayView, std::optional<Line>> wanted;
    for (const QByteArray& key : keys) {
        if (!section.keys.contains(key)) {
            wanted.emplace(key, std::nullopt);
        }
    }
    if (wanted.empty()) {
        return;
    }
    if (!section.index.empty()) {
        for (const auto& [key, line] : wanted) {
            section.keys.emplace(key.toByteArray(), Indexed(section, key));
        }
        return;
    }
    // A section looked into a second time is being read key by key: this
    // pass builds an index that answers the keys to come.
    const bool indexing = section.passes > 0 && MakeIndex(section);
    ++section.passes;
    section.keyLines = 0;
    section.lastLineEnd = -1;
    for (const Block& block : section.blocks) {
        section.lastLineEnd = std::max(section.lastLineEnd, block.headerEnd);
    }
    ForEachKeyLine(section, [&](const Line& line, QByteArrayView key) {
        // The last line of a key counts.
        const auto found = wanted.find(key);
        if (found != wanted.end()) {
            found->second = line;
        }
        if (indexing) {
            const std::size_t hash = qHash(key, QHashSeed::globalSeed());
            const std::size_t slot = Probe(section, key, hash);
            section.index[slot] = quint32(line.begin + 1);
            section.tags[slot] = Tag(hash);
        }
        ++section.keyLines;
        section.lastLineEnd = std::max(section.lastLineEnd, line.end);
        return true;
    });
    for (const auto& [key, line] : wanted) {
        section.keys.emplace(key.toByteArray(), line);
    }
}

// The index holds each key's last line by where it begins, in a table of
// 32-bit slots at most four fifths full, and only where that costs less
// than half the section's bytes: a section of very short key lines is read
// again for each key instead. The hash is seeded anew each run, so no file
// can be made to fill one run of slots.
bool IniDocument::MakeIndex(Section& section) const {
    if (bytes_.size() >= std::numeric_limits<quint32>::max()) {
        return false;
    }
    qsizetype sectionBytes = 0;
    for (const Block& block : section.blocks) {
        sectionBytes += block.end - block.begin;
    }
    // A free slot at least, so that every probe ends.
    const std::size_t slotCount = std::size_t(section.keyLines) * 5 / 4 + 1;
    if (qsizetype(slotCount * (sizeof(quint32) + sizeof(quint8))) > sectionBytes / 2) {
        return false;
    }
    section.index.assign(slotCount, 0);
    section.tags.assign(slotCount, 0);
    return true;
}

std::size_t IniDocument::Probe(const Section& section, QByteArrayView key, std::size_t hash) const {
    const std::size_t slotCount = section.index.size();
    QByteArray unescaped;
    for (std::size_t slot = hash % slotCount;; slot = slot + 1 == slotCount ? 0 : slot + 1) {
        if (section.index[slot] == 0) {
            return slot;
        }
        if (section.tags[slot] != Tag(hash)) {
            continue;
        }
        qsizetype next = 0;
        const Line line = LineAt(section.index[slot] - 1, bytes_.size(), next);
        if (KeyOf(line, unescaped) == key) {
            return slot;
        }
    }
}

std::optional<IniDocument::Line> IniDocument::Indexed(const Section& section,
                                                      QByteArrayView key) const {
    const quint32 begin = section.index[Probe(section, key, qHash(key, QHashSeed::globalSeed()))];
    if (begin == 0) {
        return std::nullopt;
    }
    qsizetype next = 0;
    return LineAt(begin - 1, bytes_.size(), next);
}

QByteArrayView IniDocument::LineText(qsizetype begin, qsizetype end) const {
    return QByteArrayView(bytes_).sliced(begin, end - begin);
}

std::optional<QString> IniDocument::Value(const QString& section, const QString& key) const {
    Section* found = FindSection(EncodeStoredText(section));
    if (found == nullptr) {
        return std::nullopt;
    }
    const QByteArray encodedKey = EncodeStoredText(key);
    LookUp(*found, {encodedKey});
    const std::optional<Line>& line = found->keys.at(encodedKey);
    if (!line) {
        return std::nullopt;
    }
    const QByteArrayView text = TrimBlanks(LineText(line->begin, line->end));
    return DecodeStoredText(Unescape(TrimBlanks(text.sliced(FindSeparator(text) + 1))));
}

QByteArray IniDocument::WithValues(const Values& values) const {
    // One pass over each section finds all its keys.
    std::map<QByteArray, std::vector<QByteArray>> asked;
    for (const auto& [place, text] : values) {
        asked[EncodeStoredText(place.first)].push_back(EncodeStoredText(place.second));
    }
    for (const auto& [name, keys] : asked) {
        if (Section* section = FindSection(name)) {
            LookUp(*section, keys);
        }
    }
    // Grouped by section, each group's keys in natural order.
    std::map<QByteArray, KeyTexts, decltype(&NaturalLess)> changes(&NaturalLess);
    for (const auto& [place, text] : values) {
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
        return std::pair(a.begin, a.end != a.begin) < std::pair(b.begin, b.end != b.begin);
    });
    // Sized once: a large file is not copied again as its text grows.
    qsizetype size = bytes_.size();
    for (const Edit& edit : edits) {
        size += edit.text.size() - (edit.end - edit.begin);
    }
    QByteArray out;
    out.reserve(size);
    qsizetype copied = 0;
    for (const Edit& edit : edits) {
        out += QByteArrayView(bytes_).sliced(copied, edit.begin - copied);
        out += edit.text;
        copied = edit.end;
    }
    out += QByteArrayView(bytes_).sliced(copied);
    return out;
}

void IniDocument::PlaceInSection(const Section& section, KeyTexts keys,
                                 std::vector<Edit>& edits) const {
    KeyTexts added;
    for (auto& key : keys) {
        const std::optional<Line>& line = section.keys.at(key.first);
        if (!line) {
            added.push_back(std::move(key));
        } else {
            edits.push_back({line->begin, line->end, KeyLineText(key)});
        }
    }
    if (added.empty()) {
        return;
    }
    // One pass over the section's lines finds each new key's place.
    std::vector<qsizetype> places(added.size(), -1);
    std::size_t unplaced = added.size();
    ForEachKeyLine(section, [&](const Line& line, QByteArrayView key) {
        for (std::size_t i = 0; i < added.size(); ++i) {
            if (places[i] < 0 && NaturalLess(added[i].first, key)) {
                places[i] = line.begin;
                --unplaced;
            }
        }
        return unplaced > 0;
    });
    QByteArray tail;
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (places[i] >= 0) {
            edits.push_back({places[i], places[i], KeyLineText(added[i]) + lineBreak_});
        } else if (section.lastLineEnd >= 0) {
            tail += lineBreak_ + KeyLineText(added[i]);
        } else {
            // Keys of no section in a file that has none: first in the file.
            tail += KeyLineText(added[i]) + lineBreak_;
        }
    }
    if (!tail.isEmpty()) {
        const qsizetype at = std::max(section.lastLineEnd, section.headerBlockBegin);
        edits.push_back({at, at, tail});
    }
}

void IniDocument::PlaceNewSection(const QByteArray& name, const KeyTexts& keys, bool& appended,
                                  std::vector<Edit>& edits) const {
    QByteArray block = '[' + Escape(name) + ']' + lineBreak_;
    for (const auto& key : keys) {
        block += KeyLineText(key) + lineBreak_;
    }
    // Before the first section that sorts after it: every header of a
    // section sorts alike, so the first such header is its section's first.
    qsizetype before = -1;
    ForEachHeader([&](const Header& header) {
        if (!header.name.isEmpty() && NaturalLess(name, header.name)) {
            before = header.blockBegin;
            return false;
        }
        return true;
    });
    if (before >= 0) {
        edits.push_back({before, before, block + lineBreak_});
        return;
    }
    QByteArray separation;
    if (appended || (!bytes_.isEmpty() && bytes_.endsWith('\n'))) {
        separation = lineBreak_;
    } else if (!bytes_.isEmpty()) {
        separation = lineBreak_ + lineBreak_;
    }
    appended = true;
    edits.push_back({bytes_.size(), bytes_.size(), separation + block});
}

} // namespace korvel
