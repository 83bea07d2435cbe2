#include "single_instance.h"
#include "splash_window.h"
#include "start_up.h"
#include "twips.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QInputDevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvel {
namespace {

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
    EXPECT_FALSE(MousePresent({&core, &xtest, &keyboard, &screen}));
    EXPECT_TRUE(MousePresent({&core, &xtest, &keyboard, &mouse}));
    EXPECT_TRUE(MousePresent({&keyboard, &touchPad}));
}

TEST(SplashWindowTest, AFramelessWindowAboveTheOthersWithItsPictureAtEveryPixelRatio) {
    SplashWindow splash;
    EXPECT_EQ(splash.objectName(), "fSplash");
    EXPECT_EQ(splash.size(), QSize(ToPixels(6645), ToPixels(2340)));
    EXPECT_EQ(splash.minimumSize(), splash.maximumSize());
    EXPECT_EQ(splash.windowType(), Qt::SplashScreen);
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(splash.testAttribute(Qt::WA_QuitOnClose));

    for (const qreal ratio : {1.0, 2.0}) {
        const QImage picture = SplashWindow::RenderPicture(splash.size(), ratio);
        EXPECT_EQ(picture.size(), splash.size() * ratio) << ratio;
        EXPECT_EQ(picture.devicePixelRatio(), ratio);
        // Drawn to the last pixel, with no transparent margin where the picture falls short.
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 255);
        EXPECT_EQ(qAlpha(picture.pixel(picture.width() - 1, picture.height() - 1)), 255);
    }
}

class SingleInstanceTest : public testing::Test {
protected:
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("korvel.lock"));
};

TEST_F(SingleInstanceTest, ASecondCopyIsRefusedWhileTheFirstRunsHoweverLong) {
    {
        SingleInstance first(path);
        ASSERT_TRUE(first.Acquire());
        EXPECT_FALSE(SingleInstance(path).Acquire());

        QFile lock(path);
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                     QFileDevice::FileModificationTime));
        lock.close();
        EXPECT_FALSE(SingleInstance(path).Acquire());
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(SingleInstance(path).Acquire());
}

// A copy that crashed left its lock behind, naming a process that has ended.
TEST_F(SingleInstanceTest, TheLockOfACopyThatDiedIsTakenOver) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        _exit(0);
    }
    ASSERT_EQ(waitpid(child, nullptr, 0), child);

    QByteArray contents;
    {
        SingleInstance living(folder.filePath(QStringLiteral("living.lock")));
        ASSERT_TRUE(living.Acquire());
        QFile file(folder.filePath(QStringLiteral("living.lock")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        contents = file.readAll();
    }
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(child) + contents.mid(contents.indexOf('\n')));
    stale.close();

    SingleInstance next(path);
    EXPECT_TRUE(next.Acquire());
    EXPECT_FALSE(SingleInstance(path).Acquire());
}

TEST_F(SingleInstanceTest, ALockThatCannotBeMadeLetsTheProgramRun) {
    EXPECT_TRUE(SingleInstance(folder.filePath(QStringLiteral("missing/korvel.lock"))).Acquire());
    EXPECT_TRUE(SingleInstance(QString()).Acquire());
}

TEST_F(SingleInstanceTest, TheDefaultLockLiesInTheRuntimeFolder) {
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
    EXPECT_EQ(SingleInstance::DefaultLockPath(), path);
    qputenv("XDG_RUNTIME_DIR", before);
}

} // namespace
} // namespace korvel
