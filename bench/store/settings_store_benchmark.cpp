// SPDX-License-Identifier: GPL-3.0-or-later
// The settings store on large files: the open (the first read of a fresh
// store, which the window waits for at start-up), the exit write (the game's
// own keys written and synced) and the peak memory of a whole session, on
// files of 1, 10 and 100 MiB of several shapes. A player's hand-edits or
// another program can grow the file to any size and fill it with anything;
// the store should stay linear in it, whatever the lines are.
#include "settings.h"
#include "settings_store.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace korvel {
namespace {

constexpr qint64 mebibyte = 1024 * 1024;
constexpr int extraSections = 4;

// The game's own sections, as its file holds them: the settings, and a list
// of ten entries, each a name field of 20 characters, then the score and its
// check in letters.
const QString generalSection = QStringLiteral("General");
const QString highScoresSection = QStringLiteral("High scores");
constexpr int highScoreSlots = 10;
constexpr int nameLength = 20;

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString HighScoreKey(int slot) {
    return QStringLiteral("HS") + QString::number(slot + 1);
}

QString HighScoreText(int slot) {
    return QStringLiteral("Player %1").arg(slot + 1, 2).leftJustified(nameLength) +
           QStringLiteral("BMK.FO");
}

// What fills the file besides the game's own lines.
enum class Shape {
    // Key lines in a few sections of their own.
    Keys,
    // A header and one key, over and over.
    SmallSections,
    // Comment lines.
    Comments,
    // Keys the game does not know, among its own settings.
    ForeignKeys,
    // Keys of 64 KiB values.
    LongValues,
};

// The game's settings as it writes them.
QByteArray GeneralSection() {
    QString text = QStringLiteral("[General]\n");
    for (const SettingEntry& setting : settingsTable) {
        text += Text(setting.key) + u'=' + Text(setting.defaultText) + u'\n';
    }
    return text.toUtf8();
}

// The game's list as it writes it.
QByteArray HighScoresSection() {
    QString text = QStringLiteral("\n[High scores]\n");
    for (int slot = 0; slot < highScoreSlots; ++slot) {
        text += HighScoreKey(slot) + u'=' + HighScoreText(slot) + u'\n';
    }
    return text.toUtf8();
}

// The filler's line number `line` of a file of the shape, `size` bytes long.
QByteArray FillerLine(Shape shape, qint64 line, qint64 size) {
    const QByteArray number = QByteArray::number(line);
    switch (shape) {
    case Shape::Keys: {
        const qint64 perSection = size / extraSections;
        QByteArray text = "Key " + number + "=a value of some forty characters, #" + number + '\n';
        // Each section starts a new one after the first.
        return line % (perSection / 64) == 0
                   ? "\n[Added section " + QByteArray::number(line / (perSection / 64) + 1) +
                         "]\n" + text
                   : text;
    }
    case Shape::SmallSections:
        return "[s" + number + "]\nk=1\n";
    case Shape::Comments:
        return "; a comment of a line, number " + number + '\n';
    case Shape::ForeignKeys:
        return "Foreign " + number + "=1\n";
    case Shape::LongValues:
        return (line == 0 ? QByteArray("\n[Long values]\n") : QByteArray()) + "Long " + number +
               '=' + QByteArray(64 * 1024, 'v') + '\n';
    }
    return {};
}

// The game's sections with the filler of the shape until the file holds
// `size` bytes: foreign keys in the game's own section, everything else
// after the game's sections.
bool WriteLargeFile(const QString& path, qint64 size, Shape shape) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QByteArray text = GeneralSection();
    const QByteArray highScores = HighScoresSection();
    if (shape != Shape::ForeignKeys) {
        text += highScores;
    }
    for (qint64 line = 0; file.pos() + text.size() < size; ++line) {
        text += FillerLine(shape, line, size);
        if (text.size() >= mebibyte && file.write(text) != text.size()) {
            return false;
        }
        if (text.size() >= mebibyte) {
            text.clear();
        }
    }
    if (shape == Shape::ForeignKeys) {
        text += highScores;
    }
    return file.write(text) == text.size() && file.flush();
}

// Points the store at a folder holding a file of `mebibytes` MiB of the
// shape, written the first time and kept for the whole run; false when it
// could not be written.
bool UseLargeFile(qint64 mebibytes, Shape shape) {
    static std::map<std::pair<qint64, Shape>, std::unique_ptr<QTemporaryDir>> folders;
    auto found = folders.find({mebibytes, shape});
    if (found == folders.end()) {
        auto folder = std::make_unique<QTemporaryDir>();
        if (!folder->isValid()) {
            return false;
        }
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder->path()));
        if (!WriteLargeFile(SettingsStore::FilePath(korvelApplication), mebibytes * mebibyte,
                            shape)) {
            return false;
        }
        found = folders.emplace(std::pair(mebibytes, shape), std::move(folder)).first;
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(found->second->path()));
    return true;
}

bool Prepare(benchmark::State& state) {
    if (!UseLargeFile(state.range(0), Shape(state.range(1)))) {
        state.SkipWithError("cannot write the settings file");
        return false;
    }
    return true;
}

QString Open(SettingsStore& store) {
    return store.ReadSetting(korvelApplication, generalSection, Text(settingsTable[0].key),
                             QString());
}

// What the game writes when it closes: its eleven settings and, after a
// game, its list. The level changes each time, so every write has news.
bool WriteAtExit(SettingsStore& store) {
    const QString levelKey = Text(settingsTable[LevelSetting].key);
    const QString level =
        store.ReadSetting(korvelApplication, generalSection, levelKey, QString()) == u"4"
            ? QStringLiteral("3")
            : QStringLiteral("4");
    for (const SettingEntry& setting : settingsTable) {
        const QString key = Text(setting.key);
        store.WriteSetting(korvelApplication, generalSection, key,
                           key == levelKey ? level : Text(setting.defaultText));
    }
    for (int slot = 0; slot < highScoreSlots; ++slot) {
        store.WriteSetting(korvelApplication, highScoresSection, HighScoreKey(slot),
                           HighScoreText(slot));
    }
    return store.Sync();
}

void BM_Open(benchmark::State& state) {
    if (!Prepare(state)) {
        return;
    }
    for (auto _ : state) {
        auto store = std::make_unique<SettingsStore>();
        benchmark::DoNotOptimize(Open(*store));
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * mebibyte);
}

void BM_ExitWrite(benchmark::State& state) {
    if (!Prepare(state)) {
        return;
    }
    SettingsStore store;
    Open(store);
    for (auto _ : state) {
        if (!WriteAtExit(store)) {
            state.SkipWithError("the settings file was not written");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * mebibyte);
}

// A field of /proc/self/status in bytes, or -1.
qint64 StatusBytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name)) {
            return line.mid(name.size()).trimmed().split(' ').first().toLongLong() * 1024;
        }
    }
    return -1;
}

// How much the resident set grew over the open and over the whole session.
struct Growth {
    qint64 open = -1;
    qint64 session = -1;
};

// A session in a fresh child: the open, then the exit write. The child's
// high-water mark is set back to its size at the start, so nothing the
// benchmark process held before counts.
Growth MeasureSession() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // "5" resets the high-water mark to the present resident set.
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1 || !clear.flush()) {
        return {};
    }
    const qint64 start = StatusBytes("VmRSS");
    Growth growth;
    SettingsStore store;
    Open(store);
    growth.open = StatusBytes("VmHWM") - start;
    if (!WriteAtExit(store)) {
        return {};
    }
    growth.session = StatusBytes("VmHWM") - start;
    return growth;
}

bool RunInChild(Growth& growth) {
    int ends[2];
    if (pipe(ends) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const Growth measured = MeasureSession();
        const bool sent = write(ends[1], &measured, sizeof measured) == sizeof measured;
        _exit(sent ? 0 : 1);
    }
    close(ends[1]);
    const bool received = child > 0 && read(ends[0], &growth, sizeof growth) == sizeof growth;
    close(ends[0]);
    int status = 0;
    const bool ended = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                       WEXITSTATUS(status) == 0;
    return received && ended && growth.session >= 0;
}

void BM_PeakMemory(benchmark::State& state) {
    if (!Prepare(state)) {
        return;
    }
    const double fileBytes = double(state.range(0) * mebibyte);
    // Hands back what earlier benchmarks freed, so the child starts small and
    // its fork copies little.
    malloc_trim(0);
    Growth growth;
    for (auto _ : state) {
        if (!RunInChild(growth)) {
            state.SkipWithError("the measuring child failed");
            return;
        }
    }
    state.counters["open_rss_per_file_byte"] = double(growth.open) / fileBytes;
    state.counters["peak_rss_per_file_byte"] = double(growth.session) / fileBytes;
    state.counters["peak_rss_MiB"] = double(growth.session) / double(mebibyte);
}

// Every shape at every size.
void FileSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"MiB", "shape"});
    for (const int shape : {0, 1, 2, 3, 4}) {
        for (const int mebibytes : {1, 10, 100}) {
            benchmark->Args({mebibytes, shape});
        }
    }
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Open)->Apply(FileSizes);
BENCHMARK(BM_ExitWrite)->Apply(FileSizes);
// One session per size: the figure is the child's, not an average.
BENCHMARK(BM_PeakMemory)->Apply(FileSizes)->Iterations(1);

} // namespace
} // namespace korvel

BENCHMARK_MAIN();
