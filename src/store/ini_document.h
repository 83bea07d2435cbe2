// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace korvel {

// A settings file as the player may have edited it: "[Section]" headers,
// "key=value" lines, comments starting with ";" or "#", and anything else.
// Texts are kept as given; only what would break a line or be lost on
// reading is escaped: a backslash, line breaks, and blanks at either end.
// A key's last line counts. Changing values rewrites only the lines of
// those keys, so every other byte of the file stays as it was.
class IniDocument {
public:
    // Texts by section, then key.
    using Values = std::map<std::pair<QString, QString>, QString>;

    explicit IniDocument(QByteArray bytes = {});
    // The keys are views into the bytes.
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
    // before HS10), sections apart by one empty line.
    QByteArray WithValues(const Values& values) const;

private:
    struct Line {
        qsizetype begin;
        // Before the line break, "\r\n" or "\n", or the end of the file.
        qsizetype end;
        QByteArrayView key;
    };
    // The lines after one header, up to the next.
    struct Block {
        // Where the header's text ends; -1 for the lines before any header.
        qsizetype headerEnd;
        qsizetype begin;
        qsizetype end;
    };
    // What a section's blocks hold, read when the section is first looked
    // into: most of a large file is never asked for.
    struct Contents {
        std::vector<Line> keyLines;
        QHash<QByteArrayView, qsizetype> lineByKey;
        // Where the section's last key or header line ends; -1 when it has
        // neither.
        qsizetype lastLineEnd = -1;
        // Keys whose text differs from their bytes (escaped), kept here so
        // that the key views stay valid.
        std::vector<QByteArray> unescapedKeys;
    };
    struct Section {
        QByteArray name;
        // The first header's line, and the comments right above it.
        qsizetype headerBlockBegin;
        std::vector<Block> blocks;
        mutable std::optional<Contents> contents;
    };
    struct Edit {
        qsizetype begin;
        qsizetype end;
        QByteArray text;
    };

    void Parse();
    // The section's index, added when new.
    std::size_t SectionNamed(const QByteArray& name, qsizetype blockBegin);
    const Contents& ContentsOf(const Section& section) const;
    QByteArrayView LineText(qsizetype begin, qsizetype end) const;
    const Section* FindSection(const QByteArray& name) const;
    void PlaceInSection(const Section& section, std::vector<std::pair<QByteArray, QByteArray>> keys,
                        std::vector<Edit>& edits) const;
    // `appended` tells whether an earlier new section already went at the end.
    void PlaceNewSection(const QByteArray& name,
                         const std::vector<std::pair<QByteArray, QByteArray>>& keys, bool& appended,
                         std::vector<Edit>& edits) const;

    QByteArray bytes_;
    QByteArray lineBreak_;
    // The keys of no section come first, in the section named "".
    std::vector<Section> sections_;
    QHash<QByteArray, std::size_t> sectionByName_;
};

} // namespace korvel
