// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini_document.h"

#include "stored_text.h"

#include <QHashFunctions>
#include <algorithm>
#include <array>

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

// The bits a key's hash sets in a filter of `bits` bits.
std::array<std::size_t, 3> FilterBits(std::size_t hash, std::size_t bits) {
    const std::size_t step = (hash >> (4 * sizeof hash)) | 1;
    return {hash % bits, (hash + step) % bits, (hash + 2 * step) % bits};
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
        section.emplace().blocks.push_back(
            Block{-1, textBegin_, bytes_.size(), textBegin_, bytes_.size()});
    }
    bool open = section.has_value();
    ForEachHeader([&](const Header& header) {
        if (open) {
            section->blocks.back().end = header.lineBegin;
            section->blocks.back().ownEnd = header.blockBegin;
        }
        open = header.name == name;
        if (open) {
            if (!section) {
                section.emplace();
            }
            section->blocks.push_back(Block{header.textEnd, header.next, bytes_.size(),
                                            header.blockBegin, bytes_.size()});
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
    if (section.passes > 1) {
        for (const auto& [key, line] : wanted) {
            section.keys.emplace(key.toByteArray(), Filtered(section, key));
        }
        return;
    }
    // A section looked into a second time is being read key by key: this
    // pass builds the filters that answer the keys to come.
    const bool filtering = ++section.passes > 1;
    std::size_t blockIndex = 0;
    std::vector<std::size_t> hashes;
    Run run{};
    // The blocks lie in the file's order: the last header ends last.
    section.lastLineEnd = section.blocks.back().headerEnd;
    ForEachKeyLine(section, [&](const Line& line, QByteArrayView key) {
        // The last line of a key counts.
        const auto found = wanted.find(key);
        if (found != wanted.end()) {
            found->second = line;
        }
        if (filtering) {
            // A run ends within its block, so that its lines are the section's.
            bool newBlock = false;
            while (line.begin >= section.blocks[blockIndex].end) {
                ++blockIndex;
                newBlock = true;
            }
            if (!hashes.empty() && (newBlock || line.begin - run.begin >= runBytes)) {
                AddRun(section, run, hashes);
            }
            if (hashes.empty()) {
                run.begin = line.begin;
            }
            run.last = line.begin;
            hashes.push_back(qHash(key, QHashSeed::globalSeed()));
        }
        section.lastLineEnd = std::max(section.lastLineEnd, line.end);
        return true;
    });
    if (!hashes.empty()) {
        AddRun(section, run, hashes);
    }
    for (const auto& [key, line] : wanted) {
        section.keys.emplace(key.toByteArray(), line);
    }
}

// About twelve bits of filter a key line: one key in forty or so that is not
// in a run passes its filter, and the filters cost at most half the bytes
// of the shortest key lines. The hash is seeded anew each run of the game,
// so no file can be made to pass them all.
void IniDocument::AddRun(Section& section, Run run, std::vector<std::size_t>& hashes) const {
    run.firstWord = section.filter.size();
    run.words = (hashes.size() * 12 + 63) / 64;
    section.filter.resize(run.firstWord + run.words);
    for (const std::size_t hash : hashes) {
        for (const std::size_t bit : FilterBits(hash, run.words * 64)) {
            section.filter[run.firstWord + bit / 64] |= quint64(1) << (bit % 64);
        }
    }
    section.runs.push_back(run);
    hashes.clear();
}

// The last run whose filter holds the key is read for it, then the one
// before, until the key is found.
std::optional<IniDocument::Line> IniDocument::Filtered(const Section& section,
                                                       QByteArrayView key) const {
    const std::size_t hash = qHash(key, QHashSeed::globalSeed());
    QByteArray unescaped;
    for (auto run = section.runs.rbegin(); run != section.runs.rend(); ++run) {
        const auto bits = FilterBits(hash, run->words * 64);
        if (!std::all_of(bits.begin(), bits.end(), [&](std::size_t bit) {
                return (section.filter[run->firstWord + bit / 64] >> (bit % 64)) & 1;
            })) {
            continue;
        }
        std::optional<Line> found;
        for (qsizetype begin = run->begin; begin <= run->last;) {
            const Line line = LineAt(begin, bytes_.size(), begin);
            if (KeyOf(line, unescaped) == key) {
                found = line;
            }
        }
        if (found) {
            return found;
        }
    }
    return std::nullopt;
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
    struct Changes {
        KeyTexts set;
        std::vector<QByteArray> removed;
    };
    std::map<QByteArray, Changes, decltype(&NaturalLess)> changes(&NaturalLess);
    for (const auto& [place, text] : values) {
        if (Value(place.first, place.second) == text) {
            continue;
        }
        Changes& section = changes[EncodeStoredText(place.first)];
        if (text) {
            section.set.emplace_back(EncodeStoredText(place.second), EncodeStoredText(*text));
        } else {
            section.removed.push_back(EncodeStoredText(place.second));
        }
    }
    std::vector<Edit> edits;
    // Removed first, so that no new section is placed inside one that goes.
    std::map<QByteArray, std::set<qsizetype>> removedLines;
    std::set<QByteArray> gone;
    for (const auto& [name, keys] : changes) {
        if (!keys.removed.empty() &&
            RemoveFromSection(*FindSection(name), keys.removed, !keys.set.empty(), edits,
                              removedLines[name])) {
            gone.insert(name);
        }
    }
    bool appended = false;
    for (auto& [name, keys] : changes) {
        if (keys.set.empty()) {
            continue;
        }
        std::sort(keys.set.begin(), keys.set.end(),
                  [](const auto& a, const auto& b) { return NaturalLess(a.first, b.first); });
        const Section* section = FindSection(name);
        if (section != nullptr) {
            PlaceInSection(*section, std::move(keys.set), removedLines[name], edits);
        } else {
            PlaceNewSection(name, keys.set, gone, appended, edits);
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

bool IniDocument::RemoveFromSection(const Section& section, const std::vector<QByteArray>& keys,
                                    bool adding, std::vector<Edit>& edits,
                                    std::set<qsizetype>& removed) const {
    std::vector<Line> lines;
    ForEachKeyLine(section, [&](const Line& line, QByteArrayView key) {
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
            lines.push_back(line);
            removed.insert(line.begin);
        }
        return true;
    });
    // The keys of no section have no header to take out.
    bool left = adding || section.blocks.front().headerEnd < 0;
    for (auto block = section.blocks.begin(); !left && block != section.blocks.end(); ++block) {
        // Comments above the header are the section's.
        left = block->headerBlockBegin != LineBegin(block->headerEnd);
        for (qsizetype begin = block->begin; !left && begin < block->ownEnd;) {
            const Line line = LineAt(begin, block->ownEnd, begin);
            left = !removed.contains(line.begin) &&
                   !TrimBlanks(LineText(line.begin, line.end)).isEmpty();
        }
    }
    if (!left) {
        qsizetype removedUpTo = 0;
        for (const Block& block : section.blocks) {
            qsizetype begin = LineBegin(block.headerEnd);
            // A section at the end of the file is kept apart from the one
            // before by the empty line above it.
            if (block.ownEnd == bytes_.size() && begin > std::max(removedUpTo, textBegin_)) {
                const qsizetype above = LineBegin(begin - 1);
                qsizetype next = 0;
                const Line line = LineAt(above, begin, next);
                if (above >= removedUpTo && TrimBlanks(LineText(line.begin, line.end)).isEmpty()) {
                    begin = above;
                }
            }
            edits.push_back({begin, block.ownEnd, {}});
            removedUpTo = block.ownEnd;
        }
        return true;
    }
    // A line goes with the line break before it, so that the break of the
    // line before stays where a new key may follow it. Lines from the start
    // of the file have none before them: they go with their own.
    qsizetype removedUpTo = textBegin_;
    for (const Line& line : lines) {
        qsizetype next = 0;
        if (line.begin == removedUpTo) {
            LineAt(line.begin, bytes_.size(), next);
            removedUpTo = std::min(next, bytes_.size());
            edits.push_back({line.begin, removedUpTo, {}});
            continue;
        }
        qsizetype breakBegin = line.begin - 1;
        if (breakBegin > textBegin_ && bytes_[breakBegin - 1] == '\r') {
            --breakBegin;
        }
        edits.push_back({breakBegin, line.end, {}});
    }
    return false;
}

void IniDocument::PlaceInSection(const Section& section, KeyTexts keys,
                                 const std::set<qsizetype>& removed,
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
    // One pass over the section's lines finds each new key's place, and
    // where the last line left ends when lines are taken out.
    std::vector<qsizetype> places(added.size(), -1);
    std::size_t unplaced = added.size();
    qsizetype lastLineEnd = section.lastLineEnd;
    if (!removed.empty()) {
        lastLineEnd = section.blocks.back().headerEnd;
    }
    ForEachKeyLine(section, [&](const Line& line, QByteArrayView key) {
        if (removed.contains(line.begin)) {
            return true;
        }
        lastLineEnd = std::max(lastLineEnd, line.end);
        for (std::size_t i = 0; i < added.size(); ++i) {
            if (places[i] < 0 && NaturalLess(added[i].first, key)) {
                places[i] = line.begin;
                --unplaced;
            }
        }
        return unplaced > 0 || !removed.empty();
    });
    QByteArray tail;
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (places[i] >= 0) {
            edits.push_back({places[i], places[i], KeyLineText(added[i]) + lineBreak_});
        } else if (lastLineEnd >= 0) {
            tail += lineBreak_ + KeyLineText(added[i]);
        } else {
            // Keys of no section in a file that has none: first in the file.
            tail += KeyLineText(added[i]) + lineBreak_;
        }
    }
    if (!tail.isEmpty()) {
        const qsizetype at = std::max(lastLineEnd, section.blocks.front().headerBlockBegin);
        edits.push_back({at, at, tail});
    }
}

void IniDocument::PlaceNewSection(const QByteArray& name, const KeyTexts& keys,
                                  const std::set<QByteArray>& gone, bool& appended,
                                  std::vector<Edit>& edits) const {
    QByteArray block = '[' + Escape(name) + ']' + lineBreak_;
    for (const auto& key : keys) {
        block += KeyLineText(key) + lineBreak_;
    }
    // Before the first section that sorts after it: every header of a
    // section sorts alike, so the first such header is its section's first.
    qsizetype before = -1;
    ForEachHeader([&](const Header& header) {
        if (!header.name.isEmpty() && NaturalLess(name, header.name) &&
            !gone.contains(header.name.toByteArray())) {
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
