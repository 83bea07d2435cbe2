// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace korvel {

// A settings file as the player may have edited it: "[Section]" headers,
// "key=value" lines, comments starting with ";" or "#", and anything else.
// Texts are kept as given; only what would break a line or be lost on
// reading is escaped: a backslash, line breaks, and blanks at either end.
// A key's last line counts. Changing values rewrites only the lines of
// those keys, and removing a key takes out only its lines, so every other
// byte of the file stays as it was.
class IniDocument {
public:
    // Texts by section, then key; nothing for a key to remove.
    using Values = std::map<std::pair<QString, QString>, std::optional<QString>>;

    explicit IniDocument(QByteArray bytes = {});
    // A copy would read the same large file again.
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;
    IniDocument(IniDocument&&) = default;
    IniDocument& operator=(IniDocument&&) = default;

    const QByteArray& bytes() const { return bytes_; }
    std::optional<QString> Value(const QString& section, const QString& key) const;

    // The file with these values set. A key already there keeps its place; a
    // new key goes before the first key of its section that sorts after it,
    // and a new section before the first section that does, so a file the
    // game wrote stays sorted: sections and keys in natural order (HS2
    // before HS10), sections apart by one empty line. A removed key's lines
    // go, and a section left with nothing else goes whole, with the empty
    // line that kept it apart at the end of the file, so that a section the
    // game added and emptied again leaves the file as it was.
    QByteArray WithValues(const Values& values) const;

private:
    struct Line {
        qsizetype begin;
        // Before the line break, "\r\n" or "\n", or the end of the file.
        qsizetype end;
    };
    // The lines after one header, up to the next.
    struct Block {
        // Where the header's text ends; -1 for the lines before any header.
        qsizetype headerEnd;
        qsizetype begin;
        qsizetype end;
        // Where the comments right above the header begin, or its line.
        qsizetype headerBlockBegin;
        // Where the comments right above the next header begin: the lines
        // from there to `end` are the next section's.
        qsizetype ownEnd;
    };
    // Key lines of a section, from the one that begins at `begin` to the one
    // that begins at `last`, and where their filter lies.
    struct Run {
        qsizetype begin;
        qsizetype last;
        std::size_t firstWord;
        std::size_t words;
    };
    // A section as far as it has been looked into. Only the sections asked
    // for are found, and of those only the keys asked for are kept, so the
    // document costs little beyond its bytes whatever lines the file holds:
    // most of a large file is never asked for.
    struct Section {
        // In the file's order, the first with the lines of the first header
        // and the comments right above it.
        std::vector<Block> blocks;
        // Where the section's last key or header line ends; -1 when it has
        // neither. Known once a key has been looked up.
        qsizetype lastLineEnd = -1;
        // The last line of each key looked up; nothing when there is none.
        std::map<QByteArray, std::optional<Line>> keys;
        // How often the section's lines were read.
        int passes = 0;
        // The section's key lines in runs of a few KiB, each with a filter of
        // its keys in `filter`: a key is looked for only in the runs whose
        // filter holds it. Made when the section is read a second time, and
        // used from then on.
        std::vector<Run> runs;
        std::vector<quint64> filter;
    };
    struct Edit {
        qsizetype begin;
        qsizetype end;
        QByteArray text;
    };

    struct Header {
        // Unescaped; valid during the visit only.
        QByteArrayView name;
        qsizetype lineBegin;
        // Where the comments right above the header begin, or its line.
        qsizetype blockBegin;
        // Where the header's text ends.
        qsizetype textEnd;
        // Where the next line begins.
        qsizetype next;
    };

    // visit(header) for each header line in order until visit gives false.
    template <typename Visit> void ForEachHeader(Visit visit) const;
    // visit(line, key) for each key line of the section in order, its key
    // unescaped, until visit gives false.
    template <typename Visit> void ForEachKeyLine(const Section& section, Visit visit) const;
    // Where the line holding the byte at `at` begins.
    qsizetype LineBegin(qsizetype at) const;
    // The line from `begin`, cut at `limit`; `next` is where the next begins.
    Line LineAt(qsizetype begin, qsizetype limit, qsizetype& next) const;
    // The line's key, unescaped into `unescaped` where it needs to be; nothing
    // for a line that holds no key.
    std::optional<QByteArrayView> KeyOf(const Line& line, QByteArray& unescaped) const;
    // Adds the run of key lines with these hashes, and empties `hashes`.
    void AddRun(Section& section, Run run, std::vector<std::size_t>& hashes) const;
    // The key's last line, found by the filters.
    std::optional<Line> Filtered(const Section& section, QByteArrayView key) const;
    // Nothing when the file has no such section.
    Section* FindSection(const QByteArray& name) const;
    // Finds the keys not looked up before, all in one pass over the section.
    void LookUp(Section& section, const std::vector<QByteArray>& keys) const;
    QByteArrayView LineText(qsizetype begin, qsizetype end) const;
    // Takes out every line of the keys, with the section's header when
    // nothing else is left and `adding` puts no key in; true when the whole
    // section goes. The lines taken out are noted by where they begin.
    bool RemoveFromSection(const Section& section, const std::vector<QByteArray>& keys, bool adding,
                           std::vector<Edit>& edits, std::set<qsizetype>& removed) const;
    // The lines noted in `removed` are being taken out.
    void PlaceInSection(const Section& section, std::vector<std::pair<QByteArray, QByteArray>> keys,
                        const std::set<qsizetype>& removed, std::vector<Edit>& edits) const;
    // `appended` tells whether an earlier new section already went at the
    // end; the sections named in `gone` are being taken out whole.
    void PlaceNewSection(const QByteArray& name,
                         const std::vector<std::pair<QByteArray, QByteArray>>& keys,
                         const std::set<QByteArray>& gone, bool& appended,
                         std::vector<Edit>& edits) const;

    // Where a run of key lines ends.
    static constexpr qsizetype runBytes = 4096;

    QByteArray bytes_;
    QByteArray lineBreak_;
    // Past a byte order mark, which is no part of the first line's text.
    qsizetype textBegin_ = 0;
    // The sections looked for, found or not; the keys of no section, before
    // any header, are in the section named "".
    mutable std::map<QByteArray, std::optional<Section>> sections_;
};

} // namespace korvel
