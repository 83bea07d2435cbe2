// SPDX-License-Identifier: GPL-3.0-or-later
#include "event_sound.h"

#include <QByteArray>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace korvel {
namespace {

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

// A real PulseAudio server with a null sink, listening on a socket in a folder of its own.
class SoundServer {
public:
    explicit SoundServer(const QString& folder) : folder_(folder) {}
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;
    ~SoundServer() { Stop(); }

    QString address() const {
        return QStringLiteral("unix:") + folder_ + QStringLiteral("/native");
    }

    // Starts the server and waits until it says it is ready to take clients.
    bool Start() {
        process_ = std::make_unique<QProcess>();
        process_->setProcessChannelMode(QProcess::SeparateChannels);
        process_->setStandardOutputFile(QProcess::nullDevice());
        process_->start(
            QStringLiteral("pulseaudio"),
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("--exit-idle-time=-1"),
             QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=info"),
             QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                 folder_ + QStringLiteral("/native"),
             QStringLiteral("--load=module-null-sink sink_name=test_sink")});
        QEventLoop loop;
        QByteArray log;
        bool ready = false;
        QObject::connect(process_.get(), &QProcess::readyReadStandardError, &loop, [&] {
            log += process_->readAllStandardError();
            if (log.contains("Daemon startup complete.")) {
                ready = true;
                loop.quit();
            }
        });
        QObject::connect(process_.get(), &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(process_.get(), &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        if (!ready) {
            ADD_FAILURE() << "the sound server did not start:\n" << log.constData();
        }
        // Its later messages are not read, and must not fill the pipe.
        process_->closeReadChannel(QProcess::StandardError);
        return ready;
    }

    // Ends the server and waits until it has gone.
    void Stop() {
        if (process_ != nullptr && process_->state() != QProcess::NotRunning) {
            process_->terminate();
            process_->waitForFinished(10000);
        }
        process_.reset();
    }

    // What `pactl list` tells of one kind of the server's objects.
    QString List(const QString& what) const {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"),
                    {QStringLiteral("--server=") + address(), QStringLiteral("list"), what});
        pactl.waitForFinished(10000);
        return QString::fromUtf8(pactl.readAllStandardOutput());
    }

private:
    QString folder_;
    std::unique_ptr<QProcess> process_;
};

class EventSoundTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    static bool ServerInstalled() {
        return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() &&
               !QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty();
    }

    // A sound whose platform bell only counts.
    std::unique_ptr<EventSound> MakeSound() {
        return std::make_unique<EventSound>([this] { ++bells; });
    }

    QTemporaryDir folder;
    SoundServer server{folder.path()};
    // The server alone, and not a sound card found beside it, answers or not.
    ScopedVariable driver{"CANBERRA_DRIVER", "pulse"};
    ScopedVariable address{"PULSE_SERVER", server.address().toUtf8()};
    int bells = 0;
};

TEST_F(EventSoundTest, TheServerPlaysTheBellEventOfTheGame) {
    if (!ServerInstalled()) {
        GTEST_SKIP() << "no PulseAudio server to play to";
    }
    ASSERT_TRUE(server.Start());
    const auto sound = MakeSound();
    for (int i = 0; i < 3; ++i) {
        sound->Ring();
    }
    EXPECT_EQ(bells, 0);
    const QString clients = server.List(QStringLiteral("clients"));
    EXPECT_TRUE(clients.contains(QStringLiteral("application.name = \"Korvel\"")))
        << clients.toStdString();
    EXPECT_TRUE(clients.contains(QStringLiteral("application.id = \"org.korvel.Korvel\"")))
        << clients.toStdString();
    // Kept in the server's cache under the event's name, from the theme's file.
    const QString samples = server.List(QStringLiteral("samples"));
    EXPECT_TRUE(samples.contains(QStringLiteral("Name: bell"))) << samples.toStdString();
    EXPECT_TRUE(samples.contains(QStringLiteral("bell.oga"))) << samples.toStdString();
}

TEST_F(EventSoundTest, WithNoServerEveryBeepRingsThePlatformBell) {
    const auto sound = MakeSound();
    for (int i = 1; i <= 3; ++i) {
        sound->Ring();
        EXPECT_EQ(bells, i);
    }
}

TEST_F(EventSoundTest, AServerThatWentAndCameBackIsFoundAgain) {
    if (!ServerInstalled()) {
        GTEST_SKIP() << "no PulseAudio server to play to";
    }
    ASSERT_TRUE(server.Start());
    const auto sound = MakeSound();
    sound->Ring();
    EXPECT_EQ(bells, 0);
    server.Stop();
    sound->Ring();
    EXPECT_EQ(bells, 1);
    ASSERT_TRUE(server.Start());
    sound->Ring();
    EXPECT_EQ(bells, 1);
}

} // namespace
} // namespace korvel
