// SPDX-License-Identifier: GPL-3.0-or-later
#include "single_instance.h"
#include "splash_window.h"
#include "start_up.h"
#include "twips.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QInputDevice>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace korvel {
namespace {

// Checks what happens around the start of the program: whether a pointing device counts as
// present, how the splash window looks and where it lies, and how a lock file admits one copy at a
// time. The lock tests work in a temporary folder: Acquire takes the lock, Listen then opens a
// socket beside it, and AskForward from another instance brings a token to the holder, which
// passes it on through forwardAsked. The holder answers from its event loop, so the tests that ask
// it must run events meanwhile. Left-over files, a killed process and foreign clients are made
// with plain POSIX calls.
TEST(MousePresentTest, CountsRealPointersOnlyAndAssumesOneWhenNothingIsListed) {
    const QInputDevice core(QStringLiteral("Virtual core pointer"), 2,
                            QInputDevice::DeviceType::Mouse);
    const QInputDevice xtest(QStringLiteral("Virtual core XTEST pointer"), 4,
                             QInputDevice::DeviceType::Mouse);
    const QInputDevice keyboard(QStringLiteral("AT Translated Set 2 keyboard"), 10,
                                QInputDevice::DeviceType::Keyboard);
    const QInputDevice mouse(QStringLiteral("Logitech USB Optical Mouse"), 11,
                             QInputDevice::DeviceType::Mouse);
    const QInputDevice touchPad(QStringLiteral("SynPS/2 Synaptics TouchPad"), 12,
                                QInputDevice::DeviceType::TouchPad);
    const QInputDevice screen(QStringLiteral("ELAN touchscreen"), 13,
                              QInputDevice::DeviceType::TouchScreen);
    EXPECT_TRUE(MousePresent({}));
    // The two virtual pointers report the type Mouse just as the real one does, so the type alone
    // cannot decide; a touch screen does not count either.
    EXPECT_FALSE(MousePresent({&core, &xtest, &keyboard, &screen}));
    EXPECT_TRUE(MousePresent({&core, &xtest, &keyboard, &mouse}));
    EXPECT_TRUE(MousePresent({&keyboard, &touchPad}));
}

TEST(SplashWindowTest, AFramelessWindowAboveTheOthersWithItsPictureAtEveryPixelRatio) {
    SplashWindow splash;
    EXPECT_EQ(splash.objectName(), "fSplash");
    EXPECT_EQ(splash.size(), QSize(ToPixels(6645), ToPixels(2340)));
    // Equal limits keep the window from being resized.
    EXPECT_EQ(splash.minimumSize(), splash.maximumSize());
    EXPECT_EQ(splash.windowType(), Qt::SplashScreen);
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Without this the closing splash could count as the last window and end the program.
    EXPECT_FALSE(splash.testAttribute(Qt::WA_QuitOnClose));

    for (const qreal ratio : {1.0, 2.0}) {
        const QImage picture = SplashWindow::RenderPicture(splash.size(), ratio);
        // The size passed in is in logical pixels and the picture's in device pixels, so a ratio
        // of 2.0 doubles each side.
        EXPECT_EQ(picture.size(), splash.size() * ratio) << ratio;
        EXPECT_EQ(picture.devicePixelRatio(), ratio);
        // Drawn to the last pixel, with no transparent margin where the picture falls short.
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 255);
        EXPECT_EQ(qAlpha(picture.pixel(picture.width() - 1, picture.height() - 1)), 255);
    }
}

// Where the compositor places the windows, the splash can be kept over the
// main window only as its child, and placed only as its popup.
TEST(SplashWindowTest, OverTheMainWindowAPopupOfItCentredOnIt) {
    QWidget window(nullptr, Qt::Window);
    window.setGeometry(120, 80, 800, 500);
    window.show();
    // The window must be on screen before the splash is laid over it, as its native handle and
    // geometry are compared below.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    SplashWindow splash;
    splash.LoadOver(window);
    EXPECT_TRUE(splash.isVisible());
    // A splash on its own has the type SplashScreen, as the test above shows; LoadOver changes it
    // so that the window can be a popup of its parent.
    EXPECT_EQ(splash.windowType(), Qt::ToolTip);
    EXPECT_EQ(splash.windowHandle()->transientParent(), window.windowHandle());
    EXPECT_EQ(splash.size(), QSize(ToPixels(6645), ToPixels(2340)));
    const QPoint offset =
        splash.windowHandle()->geometry().center() - window.windowHandle()->geometry().center();
    // Centres are whole pixels and an even side has none in the middle, so one pixel of difference
    // in one direction is allowed, but not one in each.
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << ", " << offset.y();
    EXPECT_FALSE(splash.testAttribute(Qt::WA_QuitOnClose));
}

class SingleInstanceTest : public testing::Test {
protected:
    // Must stay above path, whose initialiser uses it: members are initialised in the order of
    // their declaration. The folder and what lies in it are removed with the fixture.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("korvel.lock"));
};

TEST_F(SingleInstanceTest, ASecondCopyIsRefusedWhileTheFirstRunsHoweverLongAndAdmittedAfter) {
    {
        // Lives until the end of the inner block, where its destruction gives up the lock that
        // next takes afterwards.
        SingleInstance first(path);
        ASSERT_TRUE(first.Acquire());
        // The refused copy is destroyed at the end of this line, and its going must not release
        // the first one's lock.
        EXPECT_FALSE(SingleInstance(path).Acquire());
        struct stat file {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &file), 0);
        // The mask keeps the permission bits together with the set-id and sticky bits and drops
        // the file type, which st_mode holds as well.
        EXPECT_EQ(file.st_mode & 07777, 0600u) << "the player's own";

        QFile lock(path);
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        // A file a day old stands for a copy that has run that long; a lock given up by age would
        // let the next one in.
        ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                     QFileDevice::FileModificationTime));
        // A POSIX record lock would be lost when any descriptor of the file is closed in its
        // process; the next line shows that this one survives.
        lock.close();
        EXPECT_FALSE(SingleInstance(path).Acquire());
    }
    SingleInstance next(path);
    EXPECT_TRUE(next.Acquire());
    EXPECT_FALSE(SingleInstance(path).Acquire());
}

// A copy killed at any moment leaves its file behind, holding whatever it
// held then: nothing at all, part of a line, or the line of a process that
// still runs under the same number.
TEST_F(SingleInstanceTest, AFileLeftBehindNeverKeepsTheNextCopyOut) {
    // Names this very process, which certainly runs, so a lock that relied on the written number
    // would refuse the next copy.
    const QByteArray living = QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                              QCoreApplication::applicationName().toUtf8() + "\n" +
                              QSysInfo::machineHostName().toUtf8() + "\n";
    // The second entry is given with its length because it begins with a zero byte, at which a
    // plain C string would end.
    for (const QByteArray& contents :
         {QByteArray(), QByteArray("\0\xff\n1", 4), QByteArray("-1\n"), living}) {
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stale.write(contents);
        stale.close();

        // Destroyed at the end of each round, so the next one can write its file and start with no
        // lock held.
        SingleInstance next(path);
        EXPECT_TRUE(next.Acquire()) << contents.toHex().constData();
        EXPECT_FALSE(SingleInstance(path).Acquire()) << contents.toHex().constData();
    }
}

TEST_F(SingleInstanceTest, TheLockOfACopyKilledWhileHoldingItIsTakenOver) {
    int held[2];
    // Through the pipe the child tells when it has tried for the lock, so the parent does not have
    // to guess how long to wait.
    ASSERT_EQ(pipe(held), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Built after the fork, so the lock belongs to the child and goes with it.
        SingleInstance holder(path);
        const char answer = holder.Acquire() ? 'y' : 'n';
        [[maybe_unused]] const ssize_t written = write(held[1], &answer, 1);
        pause();
        // _exit skips destructors and exit handlers; the child shares the fixture's folder, and an
        // ordinary return would have it clean up and go on with the tests.
        _exit(0);
    }
    // With the parent's own write end closed, a child that dies without answering makes the read
    // return 0, and the test fails instead of blocking.
    close(held[1]);
    char answer = 0;
    ASSERT_EQ(read(held[0], &answer, 1), 1);
    close(held[0]);
    ASSERT_EQ(answer, 'y');

    EXPECT_FALSE(SingleInstance(path).Acquire()) << "the other copy still runs";
    // SIGKILL cannot be caught, so no destructor runs in the child and the system alone releases
    // what it held.
    ASSERT_EQ(kill(child, SIGKILL), 0);
    // Without waiting for the child to be gone, the last Acquire could come while its descriptors
    // are still open.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(SingleInstance(path).Acquire());
}

// Nothing the program can lock at the path: it runs unchecked, without
// waiting and without touching what lies there.
// Nothing the program can lock at the path: it runs unchecked, and says so,
// without waiting and without touching what lies there.
void ExpectUnchecked(const QString& path, const char* what) {
    SingleInstance instance(path);
    EXPECT_TRUE(instance.Acquire()) << what;
    EXPECT_TRUE(instance.unchecked()) << what;
    // With no lock behind it, this copy must not offer itself to others as the holder.
    EXPECT_FALSE(instance.Listen()) << what;
    EXPECT_TRUE(SingleInstance(path).Acquire()) << what << ": nothing keeps a second copy out";
}

TEST_F(SingleInstanceTest, ALockThatCannotBeMadeLetsTheProgramRunUnchecked) {
    ExpectUnchecked(folder.filePath(QStringLiteral("missing/korvel.lock")), "a missing folder");
    ExpectUnchecked(QString(), "no runtime folder");

    const QString target = folder.filePath(QStringLiteral("elsewhere"));
    // The link points to a file that does not exist, so an open that creates files and follows
    // links would make the target.
    ASSERT_TRUE(QFile::link(target, path));
    ExpectUnchecked(path, "a symlink to nothing");
    EXPECT_FALSE(QFileInfo::exists(target)) << "the symlink was followed";
    ASSERT_TRUE(QFile::remove(path));

    QFile regular(target);
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    ASSERT_TRUE(QFile::link(target, path));
    // The target exists now and could be opened and locked, so the link itself must be the ground
    // for running unchecked.
    ExpectUnchecked(path, "a symlink to a regular file");
    ASSERT_TRUE(QFile::remove(path));

    // Opening one end of a FIFO normally blocks until the other end is opened, which would hang
    // the start.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    ExpectUnchecked(path, "a FIFO");
    ASSERT_TRUE(QFile::remove(path));

    ASSERT_TRUE(QDir().mkdir(path));
    ExpectUnchecked(path, "a folder");

    // The counterpart to the cases above: an ordinary path is locked and must not be reported as
    // unchecked.
    SingleInstance held(folder.filePath(QStringLiteral("held.lock")));
    ASSERT_TRUE(held.Acquire());
    EXPECT_FALSE(held.unchecked());
}

// Asks the holder from a thread of its own, as a second copy would from its
// process, while this thread runs the holder's events; the tokens the holder
// was given come back.
class ForwardRequestTest : public SingleInstanceTest {
protected:
    // Takes the lock but does not listen yet, so that a test can try asking before Listen or
    // prepare the socket's place first.
    void SetUp() override {
        ASSERT_TRUE(holder.Acquire());
        // Appends one entry for each request, an empty token included, so the length of the list
        // counts the requests.
        QObject::connect(&holder, &SingleInstance::forwardAsked,
                         [this](const QString& token) { tokens += token; });
    }

    bool Ask(const QString& token) {
        QEventLoop loop;
        std::atomic<bool> answered = false;
        std::thread asker([&] {
            answered = SingleInstance(path).AskForward(token);
            // Quitting is posted to the loop instead of called directly: if the thread finishes
            // before exec starts, the request waits in the queue, where a direct call would be
            // lost.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        // The thread uses the loop and the flag, both local here, so it has to end before they go.
        asker.join();
        return answered;
    }

    SingleInstance holder{path};
    QStringList tokens;
};

TEST_F(ForwardRequestTest, TheHolderIsAskedWithTheTokenWhenItIsSafeAndAnswers) {
    EXPECT_FALSE(Ask(QString())) << "nobody listens before Listen";
    EXPECT_TRUE(tokens.isEmpty());

    ASSERT_TRUE(holder.Listen());
    const QFileInfo socket(folder.filePath(QStringLiteral("korvel.socket")));
    EXPECT_EQ(socket.permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther |
                                      QFileDevice::ReadGroup | QFileDevice::WriteGroup),
              QFileDevice::Permissions())
        << "the user's own";
    EXPECT_TRUE(Ask(QString()));
    EXPECT_TRUE(Ask(QStringLiteral("kwin-7f3a_0:12/x=")));
    // A token that could split the request or carry another line is left out.
    EXPECT_TRUE(Ask(QStringLiteral("two words")));
    EXPECT_TRUE(Ask(QStringLiteral("a\nforward b")));
    EXPECT_TRUE(Ask(QStringLiteral("caf\u00e9")));
    EXPECT_TRUE(Ask(QString(300, u'k')));
    // Six requests were answered and six entries arrived: a token that is not accepted turns into
    // an empty one, and the request itself still counts.
    EXPECT_EQ(tokens, QStringList({QString(), QStringLiteral("kwin-7f3a_0:12/x="), QString(),
                                   QString(), QString(), QString()}));
}

// Starting from an all-zero structure leaves the path terminated, provided it is shorter than
// sun_path; the copy does not check the length.
sockaddr_un AddressOf(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(path.begin(), path.end(), address.sun_path);
    return address;
}

// Connects to the holder's socket as a program not ours would, sends bytes
// and gives back what comes before the holder closes, while this thread runs
// the holder's events.
QByteArray Stranger(const QString& socketPath, const QByteArray& bytes) {
    const sockaddr_un address = AddressOf(QFile::encodeName(socketPath));
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    // A connection to a listening local socket is queued by the system, so this succeeds before
    // the holder has run any event to accept it.
    EXPECT_EQ(connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // If the holder has already closed, MSG_NOSIGNAL makes this an error to report instead of a
    // SIGPIPE that would end the test program.
    EXPECT_EQ(send(descriptor, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL),
              bytes.size());
    QByteArray received;
    const QDeadlineTimer giveUp(10000);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Polled with no waiting time, because the holder runs in this same thread and could not
        // answer while it was blocked.
        pollfd readable{descriptor, POLLIN, 0};
        if (giveUp.hasExpired() || poll(&readable, 1, 0) < 0) {
            ADD_FAILURE() << "the holder never closed the connection";
            break;
        }
        // A hang-up counts as well: a holder that closes without a word leaves no bytes, and recv
        // then returns 0.
        if ((readable.revents & (POLLIN | POLLHUP)) == 0) {
            continue;
        }
        char some[64];
        const ssize_t got = recv(descriptor, some, sizeof some, 0);
        if (got <= 0) {
            break;
        }
        // An answer may come in pieces, so reading goes on until the holder closes.
        received.append(some, got);
    }
    close(descriptor);
    return received;
}

TEST_F(ForwardRequestTest, ASocketLeftByACopyThatEndedIsTakenOverAndRequestsNotOursRefused) {
    // A socket bound and closed leaves its file behind, as a killed copy's does.
    const QString socketPath = folder.filePath(QStringLiteral("korvel.socket"));
    const sockaddr_un address = AddressOf(QFile::encodeName(socketPath));
    const int left = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(left, 0);
    ASSERT_EQ(bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(left);
    ASSERT_TRUE(QFileInfo::exists(socketPath));
    ASSERT_TRUE(holder.Listen());

    EXPECT_EQ(Stranger(socketPath, "forward a b\n"), QByteArray()) << "two words after the request";
    // With no line end in 600 bytes the holder must close the connection itself instead of waiting
    // for the rest.
    EXPECT_EQ(Stranger(socketPath, QByteArray(600, 'f')), QByteArray()) << "a line without end";
    EXPECT_EQ(Stranger(socketPath, "forward\n"), QByteArray("ok\n"));
    // The one token is from the proper request; the two refused ones raised no signal.
    EXPECT_EQ(tokens.size(), 1);

    EXPECT_TRUE(Ask(QString()));
    EXPECT_EQ(tokens.size(), 2);
}

TEST_F(ForwardRequestTest, AFileNotASocketInItsPlaceIsLeftAlone) {
    QFile other(folder.filePath(QStringLiteral("korvel.socket")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("mine");
    other.close();
    // The place is taken by an ordinary file, which must be neither replaced nor written to, so
    // listening fails.
    EXPECT_FALSE(holder.Listen());
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("mine"));
    EXPECT_FALSE(Ask(QString()));
}

TEST_F(SingleInstanceTest, TheDefaultLockLiesInTheRuntimeFolder) {
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
    // This check does not end the test when it fails, so the environment, shared by all tests of
    // the process, is still put back.
    EXPECT_EQ(SingleInstance::DefaultLockPath(), path);
    qputenv("XDG_RUNTIME_DIR", before);
}

} // namespace
} // namespace korvel
