// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_store.h"

#include "file_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace korvel {
namespace {

bool IsFolder(const QString& path) {
    return QDir::isAbsolutePath(path) && QFileInfo(path).isDir();
}

// HOME when it names a folder, else the account's own home folder: an unset
// HOME must not put the file under "/".
QString HomeFolder() {
    const QString home = qEnvironmentVariable("HOME");
    if (IsFolder(home)) {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr) {
        const QString account = QFile::decodeName(found->pw_dir);
        if (IsFolder(account)) {
            return account;
        }
    }
    return {};
}

// The folder an XDG variable names, or by default the one in the home folder;
// empty without either.
QString XdgFolder(const char* variable, const QString& inHome) {
    // Only an absolute path counts, as the XDG rules say.
    const QString configured = qEnvironmentVariable(variable);
    if (QDir::isAbsolutePath(configured)) {
        return configured;
    }
    const QString home = HomeFolder();
    return home.isEmpty() ? QString() : home + inHome;
}

QString ConfigHome() {
    return XdgFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}

// $XDG_STATE_HOME/korvel, by default under ~/.local/state; empty without a
// home folder.
QString NoteFolder() {
    const QString state = XdgFolder("XDG_STATE_HOME", QStringLiteral("/.local/state"));
    return state.isEmpty() ? QString() : state + QStringLiteral("/korvel");
}

QString NotePath(const QString& folder, const QString& application) {
    return folder.isEmpty() ? QString() : folder + u'/' + application + QStringLiteral(".unsaved");
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QCoreApplication::translate("korvel::SettingsStore", "it is a folder");
    }
    if (S_ISFIFO(mode)) {
        return QCoreApplication::translate("korvel::SettingsStore", "it is a named pipe");
    }
    if (S_ISSOCK(mode)) {
        return QCoreApplication::translate("korvel::SettingsStore", "it is a socket");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QCoreApplication::translate("korvel::SettingsStore", "it is a device");
    }
    return QCoreApplication::translate("korvel::SettingsStore", "it is not a regular file");
}

// The file's bytes: empty when there is no file, nothing with the reason in
// `reason` when what is there is no regular file or cannot be read. Opening
// never waits, and what was opened is checked, so a pipe or a device put in
// the file's place is never read.
std::optional<QByteArray> ReadRegularFile(const QString& path, QString& reason) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        if (errno == ENOENT && ::lstat(name.constData(), &status) == 0) {
            reason = QCoreApplication::translate("korvel::SettingsStore",
                                                 "it is a link to a file that does not exist");
            return std::nullopt;
        }
        if (errno == ENOENT) {
            return QByteArray();
        }
        reason = SystemReason(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = KindOf(status.st_mode);
        return std::nullopt;
    }
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        reason = SystemReason(errno);
        return std::nullopt;
    }
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        reason = KindOf(status.st_mode);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        reason = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

// Why the lock beside the file could not be had.
QString LockFailure(const FileLock& lock, const QString& path) {
    if (lock.heldElsewhere()) {
        return QCoreApplication::translate("korvel::SettingsStore",
                                           "another program kept its lock file %1 locked")
            .arg(path);
    }
    return QCoreApplication::translate("korvel::SettingsStore",
                                       "its lock file %1 cannot be locked, %2")
        .arg(path, lock.foundKind() != 0 ? KindOf(lock.foundKind()) : SystemReason(lock.error()));
}

// Empty when every byte went out.
QString WriteAll(int descriptor, const QByteArray& bytes) {
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t written =
            ::pwrite(descriptor, bytes.constData() + at, std::size_t(bytes.size() - at), off_t(at));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return SystemReason(written < 0 ? errno : ENOSPC);
        }
        at += written;
    }
    return {};
}

// Writes `bytes` over the file at `name` in its own inode, so that every hard
// link to it sees them: the room is reserved first, so that a full disk fails
// before a byte changes, and a write that fails all the same puts `old` back.
// Nothing, not even an error, where the file system reserves no room: the
// file is then replaced and the link given up rather than risk the old text.
std::optional<QString> WriteInPlace(const QByteArray& name, const QByteArray& bytes,
                                    const QByteArray& old) {
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return SystemReason(errno);
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return KindOf(status.st_mode);
    }
    if (!bytes.isEmpty() &&
        ::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0) {
        const int error = errno;
        ::close(descriptor);
        if (error == EOPNOTSUPP || error == ENOSYS) {
            return std::nullopt;
        }
        return SystemReason(error);
    }
    QString reason = WriteAll(descriptor, bytes);
    if (reason.isEmpty() && ::ftruncate(descriptor, off_t(bytes.size())) != 0) {
        reason = SystemReason(errno);
    }
    if (reason.isEmpty() && ::fdatasync(descriptor) != 0) {
        reason = SystemReason(errno);
    }
    if (!reason.isEmpty() && WriteAll(descriptor, old).isEmpty()) {
        [[maybe_unused]] const int cut = ::ftruncate(descriptor, off_t(old.size()));
    }
    if (::close(descriptor) != 0 && reason.isEmpty()) {
        reason = SystemReason(errno);
    }
    return reason;
}

// Puts `bytes` in the place of the file's text `old`; empty when done. A new
// file takes the old one's place whole, so that an interrupted write leaves
// the one or the other; only a file with other hard links is written in place.
QString ReplaceFile(const QString& path, const QByteArray& bytes, const QByteArray& old) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) == 0 && status.st_nlink > 1) {
        if (std::optional<QString> reason = WriteInPlace(name, bytes, old)) {
            return *reason;
        }
    }
    // Follows a link to the file it names, which ReadRegularFile has seen is
    // a regular file. Unbuffered, so that every write is checked as it is
    // made and tells the system's reason: the commit does not report a
    // failure of the last flush of a buffer.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return out.errorString();
    }
    // A short write is tried on, so that the one that fails tells why.
    for (qsizetype at = 0; at < bytes.size();) {
        const qint64 written = out.write(bytes.constData() + at, bytes.size() - at);
        if (written <= 0) {
            return out.errorString();
        }
        at += written;
    }
    if (!out.commit()) {
        return out.errorString();
    }
    return {};
}

void ReportWriteFailure(const QString& path, const QString& reason) {
    std::fprintf(stderr, "korvel: %s\n",
                 qUtf8Printable(QCoreApplication::translate("korvel::SettingsStore",
                                                            "cannot write the settings file %1: %2")
                                    .arg(path, reason)));
}

} // namespace

SettingsStore::~SettingsStore() {
    // What is left failed at a write that waited already: one more try, but
    // the program's end is held up no longer.
    lockWait_ = std::chrono::milliseconds(0);
    Sync();
}

QString SettingsStore::FilePath(const QString& application) {
    const QString folder = ConfigHome();
    if (folder.isEmpty()) {
        return {};
    }
    return folder + QStringLiteral("/korvel/") + application + QStringLiteral(".ini");
}

QString SettingsStore::ReadSetting(const QString& application, const QString& section,
                                   const QString& key, const QString& defaultText) {
    return Known(Open(application), {section, key}).value_or(defaultText);
}

void SettingsStore::WriteSetting(const QString& application, const QString& section,
                                 const QString& key, const QString& text) {
    Change(application, {section, key}, text);
}

void SettingsStore::RemoveSetting(const QString& application, const QString& section,
                                  const QString& key) {
    Change(application, {section, key}, std::nullopt);
}

void SettingsStore::Change(const QString& application, const IniDocument::Values::key_type& place,
                           const std::optional<QString>& text) {
    File& file = Open(application);
    // What the file already holds is no change of this copy's, and writing
    // it would undo another copy's change made since.
    file.unsaved.erase(place);
    if (Known(file, place) != text) {
        file.unsaved[place] = text;
    }
}

bool SettingsStore::Sync() {
    bool written = true;
    for (auto& [application, file] : files_) {
        if (!file.unsaved.empty()) {
            written = Write(file, {}) && written;
        }
    }
    return written;
}

void SettingsStore::SetLockWait(std::chrono::milliseconds longestWait) {
    lockWait_ = longestWait;
}

bool SettingsStore::Update(const QString& application, const std::function<void()>& change) {
    return Write(Open(application), change);
}

QString SettingsStore::WriteError(const QString& application) const {
    const auto found = files_.find(application);
    return found == files_.end() ? QString() : found->second.writeError;
}

void SettingsStore::NoteUnsaved(const QString& application) const {
    const QString folder = NoteFolder();
    const QString path = NotePath(folder, application);
    if (path.isEmpty() || !QDir().mkpath(folder)) {
        return;
    }
    const int descriptor =
        ::open(QFile::encodeName(path).constData(),
               O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return;
    }
    // An empty note still tells that the write failed, where a full disk
    // has no room for the reason.
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        WriteAll(descriptor, WriteError(application).toUtf8());
    }
    ::close(descriptor);
}

std::optional<QString> SettingsStore::TakeUnsavedNote(const QString& application) {
    const QString path = NotePath(NoteFolder(), application);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray name = QFile::encodeName(path);
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat status {};
    std::optional<QString> reason;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        // A reason is one line; more is no note of the game's.
        QByteArray bytes(1024, Qt::Uninitialized);
        const ssize_t read = ::read(descriptor, bytes.data(), std::size_t(bytes.size()));
        bytes.truncate(std::max<ssize_t>(read, 0));
        reason = bytes.isEmpty() ? tr("the reason is not known") : QString::fromUtf8(bytes);
        ::unlink(name.constData());
    }
    ::close(descriptor);
    return reason;
}

SettingsStore::File& SettingsStore::Open(const QString& application) {
    auto found = files_.find(application);
    if (found != files_.end()) {
        return found->second;
    }
    File file{FilePath(application), IniDocument(), {}, {}, {}};
    QString reason;
    if (file.path.isEmpty()) {
        std::fprintf(stderr, "korvel: %s\n",
                     qUtf8Printable(tr("there is no home folder: the settings last as long as "
                                       "the game runs")));
    } else if (std::optional<QByteArray> bytes = ReadRegularFile(file.path, reason)) {
        file.document = IniDocument(std::move(*bytes));
    } else {
        std::fprintf(stderr, "korvel: %s\n",
                     qUtf8Printable(tr("the settings file %1 is not read, %2: the game starts "
                                       "with the defaults and leaves it as it is")
                                        .arg(file.path, reason)));
    }
    if (!file.path.isEmpty() && !QDir::isAbsolutePath(qEnvironmentVariable("XDG_CONFIG_HOME")) &&
        !IsFolder(qEnvironmentVariable("HOME"))) {
        std::fprintf(
            stderr, "korvel: %s\n",
            qUtf8Printable(tr("HOME names no folder: the settings file is %1").arg(file.path)));
    }
    return files_.emplace(application, std::move(file)).first->second;
}

std::optional<QString> SettingsStore::Known(const File& file,
                                            const IniDocument::Values::key_type& place) {
    for (const IniDocument::Values* values : {&file.unsaved, &file.written}) {
        const auto found = values->find(place);
        if (found != values->end()) {
            return found->second;
        }
    }
    return file.document.Value(place.first, place.second);
}

bool SettingsStore::Write(File& file, const std::function<void()>& change) {
    QString reason;
    std::optional<FileLock> lock;
    std::optional<QByteArray> onDisk;
    if (file.path.isEmpty()) {
        reason = tr("there is no home folder to keep it in");
    } else if (const QString folder = QFileInfo(file.path).absolutePath(); !QDir().mkpath(folder)) {
        reason = tr("cannot create the folder %1").arg(folder);
    } else {
        // Never written without the lock: the changes wait in memory for
        // a later write.
        const QString lockPath = file.path + QStringLiteral(".lock");
        lock.emplace(lockPath, lockWait_);
        if (lock->locked()) {
            onDisk = ReadRegularFile(file.path, reason);
        } else {
            reason = LockFailure(*lock, lockPath);
        }
    }
    if (onDisk) {
        // The file as it is now holds the latest of everything; this
        // copy's earlier writes are in it or were overwritten since.
        file.document = IniDocument(std::move(*onDisk));
        file.written.clear();
    }
    if (change) {
        change();
    }
    if (onDisk) {
        const QByteArray merged = file.document.WithValues(file.unsaved);
        if (merged != file.document.bytes()) {
            reason = ReplaceFile(file.path, merged, file.document.bytes());
        }
        if (reason.isEmpty()) {
            // Kept beside the file's text rather than read from the text
            // written, which would cost a second reading of a large file.
            file.written = std::move(file.unsaved);
            file.unsaved.clear();
            file.writeError.clear();
            return true;
        }
    }
    file.writeError = reason;
    ReportWriteFailure(file.path.isEmpty() ? tr("(none)") : file.path, reason);
    return false;
}

} // namespace korvel
