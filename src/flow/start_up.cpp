// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_up.h"

#include "game_assembly.h"
#include "help_desk.h"
#include "help_file.h"
#include "main_window.h"
#include "prompts.h"
#include "settings_store.h"
#include "single_instance.h"
#include "splash_window.h"
#include "termination_signals.h"
#include "whats_this_help.h"
#include "window_utilities.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QInputDevice>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <future>
#include <memory>

namespace korvel {

namespace {

constexpr std::uint32_t splashTime = 3500;

// The splash time, with events handled as they come; a termination signal
// cuts it short.
void WaitSplashTime(const TerminationSignals& termination) {
    const QDeadlineTimer end(splashTime, Qt::PreciseTimer);
    bool signalled = false;
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&termination, &TerminationSignals::received, &loop, [&signalled, &loop] {
        signalled = true;
        loop.quit();
    });
    while (!signalled && !end.hasExpired()) {
        timer.start(static_cast<int>(end.remainingTime()));
        loop.exec();
    }
}

// A second start asked for the window: it comes forward with whatever box
// it has open over it, out of the taskbar if it was minimised there.
void BringForward(QWidget& window, const QString& activationToken) {
    if (window.isMinimized()) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    }
    QWidget* modal = QApplication::activeModalWidget();
    QWidget& target = modal != nullptr ? *modal : window;
    // Where the desktop hands out tokens, the toolkit presents the one in
    // the environment with its next activation, and takes it away.
    if (!activationToken.isEmpty()) {
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toLatin1());
    }
    target.raise();
    target.activateWindow();
}

} // namespace

bool MousePresent(const QList<const QInputDevice*>& devices) {
    if (devices.isEmpty()) {
        return true;
    }
    return std::any_of(devices.begin(), devices.end(), [](const QInputDevice* device) {
        const bool pointer = device->type() == QInputDevice::DeviceType::Mouse ||
                             device->type() == QInputDevice::DeviceType::TouchPad;
        return pointer && !device->name().startsWith(QLatin1String("Virtual core"));
    });
}

bool MousePresent() {
    return MousePresent(QInputDevice::devices());
}

int Main(Prompts& prompts, const QString& language, CommandLine::StartMode startMode) {
    if (!MousePresent()) {
        prompts.Critical(QCoreApplication::translate("korvel::StartUp", "No mouse detected"),
                         QCoreApplication::translate("korvel::StartUp",
                                                     "You cannot play Korvel without a mouse."));
        return 1;
    }
    SingleInstance instance;
    if (!instance.Acquire()) {
        // The token was meant for the window the player wants: the running one.
        if (instance.AskForward(qEnvironmentVariable("XDG_ACTIVATION_TOKEN"))) {
            qunsetenv("XDG_ACTIVATION_TOKEN");
        }
        prompts.Information(
            QCoreApplication::translate("korvel::StartUp", "Korvel 2.0"),
            QCoreApplication::translate("korvel::StartUp", "Korvel 2.0 is already running."));
        return 0;
    }
    if (instance.unchecked()) {
        const QString& lockPath = instance.lockPath();
        const QString reason =
            lockPath.isEmpty()
                ? QCoreApplication::translate("korvel::StartUp",
                                              "there is no runtime folder to hold the lock")
                : QCoreApplication::translate("korvel::StartUp", "%1 cannot be locked")
                      .arg(lockPath);
        std::fprintf(
            stderr, "korvel: %s\n",
            qPrintable(QCoreApplication::translate("korvel::StartUp",
                                                   "%1; running without the check for another copy")
                           .arg(reason)));
    }
    HelpDesk help(FindHelpFile(QCoreApplication::applicationDirPath(), language), prompts);

    // The splash picture is drawn while the main window is built: both lie
    // on the way to the first window the player sees.
    const QScreen* screen = QGuiApplication::primaryScreen();
    std::future<QImage> picture =
        std::async(std::launch::async | std::launch::deferred, SplashWindow::RenderPicture,
                   SplashWindow::Size(), screen != nullptr ? screen->devicePixelRatio() : 1.0);

    SettingsStore store;
    GameAssembly korvel(store, help);
    MainWindow& window = korvel.window();
    auto* whatsThis = new WhatsThisHelp(window, help);
    window.EnableHelp(*whatsThis);
    korvel.Load();
    korvel.OfferKeptGame();
    // From here on a signal ends the program through the window's unload;
    // before, it ends it at once, with nothing yet to lose.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &window,
                     [&korvel] { korvel.CloseForSignal(); });

    auto splash = std::make_unique<SplashWindow>(picture.get());
    if (UnderWaylandCompositor()) {
        // Only a shown window can have children there, and only a child is
        // kept over it.
        window.show();
        splash->LoadOver(window);
    } else {
        splash->Load();
        window.show();
        // Without a window manager to keep it on top, the later window would cover it.
        splash->raise();
    }
    if (startMode != CommandLine::StartMode::None) {
        korvel.StartGame(startMode == CommandLine::StartMode::Timed);
    }
    instance.Listen();
    QObject::connect(&instance, &SingleInstance::forwardAsked, &window,
                     [&window](const QString& token) { BringForward(window, token); });
    QTimer::singleShot(0, &window, [&korvel] { korvel.TellUnsavedAtLastEnd(); });
    // A message box opened during the splash time holds up the wait below
    // until it is closed; the splash goes on time all the same.
    QTimer::singleShot(splashTime, Qt::PreciseTimer, splash.get(), &QWidget::hide);

    WaitSplashTime(termination);
    splash.reset();

    // Closed during the splash time: nothing is left to run.
    if (!window.isVisible()) {
        return 0;
    }
    return QApplication::exec();
}

} // namespace korvel
