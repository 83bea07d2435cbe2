// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvel_fixture.h"
#include "termination_signals.h"

#include <QApplication>
#include <QTimer>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace korvel {
namespace {

constexpr std::array<int, 3> terminationSignals{SIGTERM, SIGINT, SIGHUP};

// Each signal with its default action, as a program started from a desktop
// has it, whatever the test runner was started with.
void SetDefaultActions() {
    for (const int number : terminationSignals) {
        std::signal(number, SIG_DFL);
    }
}

// The window wired as the program wires it: a signal asks it to close.
class TerminationSignalsTest : public KorvelTest {
protected:
    TerminationSignalsTest() { SetDefaultActions(); }

    // A window whose message boxes and name prompt are real modal dialogs.
    void MakeWithRealBoxes() {
        store = std::make_unique<SettingsStore>();
        korvel = std::make_unique<GameAssembly>(*store, help, nullptr, &random);
        controls = ControlsOf(korvel->window());
        korvel->levels().SetFlashWait([](std::uint32_t) {});
        korvel->Load();
        window().show();
        QApplication::processEvents();
        window().LayOutWindow();
    }

    void Watch() {
        termination = std::make_unique<TerminationSignals>();
        QObject::connect(termination.get(), &TerminationSignals::received, &window(),
                         [this](int number) {
                             received.push_back(number);
                             korvel->CloseForSignal();
                         });
    }

    // Lets the event loop deliver the signal and whatever it sets off.
    void DeliverEvents() {
        for (int i = 0; i < 10 && window().isVisible(); ++i) {
            QApplication::processEvents();
        }
    }

    // Raises the signal once a modal dialog has opened, from within its own
    // event loop. Should the dialog stay, it is closed after a while so the
    // test ends, and the test fails.
    void RaiseInTheNextDialog(int number) {
        raiser.setInterval(0);
        QObject::connect(&raiser, &QTimer::timeout, [this, number] {
            if (QApplication::activeModalWidget() != nullptr) {
                raiser.stop();
                dialogTitle = QApplication::activeModalWidget()->windowTitle();
                std::raise(number);
                watchdog.start(10000);
            }
        });
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget* open = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "the dialog stayed open after the signal";
                open->close();
            }
        });
        raiser.start();
    }

    std::unique_ptr<TerminationSignals> termination;
    std::vector<int> received;
    QTimer raiser;
    QTimer watchdog;
    QString dialogTitle;
};

class RunningGameTest : public TerminationSignalsTest, public testing::WithParamInterface<int> {};

TEST_P(RunningGameTest, ASignalClosesTheWindowThroughItsUnload) {
    WriteSettings(smallTimed);
    Make();
    Button("l2")->trigger();
    StartScoringGame();
    Moves(206);
    ASSERT_EQ(korvel->levels().level(), 3) << "risen during the game";
    FillList(game().score() - 1);
    Watch();

    ASSERT_EQ(std::raise(GetParam()), 0);
    EXPECT_TRUE(window().isVisible()) << "nothing is done inside the handler";
    DeliverEvents();
    EXPECT_EQ(received, std::vector<int>{GetParam()});
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(korvel->closingForSignal());
    EXPECT_EQ(help.quits, 1);
    EXPECT_TRUE(prompts.shown.empty());
    const QByteArray file = ReadFile();
    EXPECT_TRUE(file.contains("\nLevel=2\n")) << "the level the game started at";
    EXPECT_EQ(file.count("Interrupted         "), 1);
}

INSTANTIATE_TEST_SUITE_P(EachSignal, RunningGameTest, testing::ValuesIn(terminationSignals),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

// The dialog goes first, then the code that opened it goes on, and only then
// does the window close and unload.
TEST_F(TerminationSignalsTest, AnOpenDialogIsEndedBeforeTheWindowCloses) {
    WriteSettings(smallTimed);
    Make();
    Button("l4")->trigger();
    Watch();
    RaiseInTheNextDialog(SIGTERM);

    c().mnuGOptions->trigger();
    EXPECT_EQ(dialogTitle, "Options");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(window().isVisible()) << "closed inside the dialog's own event loop";
    EXPECT_EQ(game().settings().boardSize, 3) << "nothing applied";
    DeliverEvents();
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(ReadFile().contains("\nLevel=4\n"));
}

TEST_F(TerminationSignalsTest, TheNamePromptIsCancelledAndTheScoreEnteredBeforeTheClose) {
    WriteSettings(smallStrategy);
    MakeWithRealBoxes();
    StartScoringGame();
    Watch();
    RaiseInTheNextDialog(SIGINT);

    c().mnuGStop->trigger();
    EXPECT_EQ(dialogTitle, "Game over : Best 10 scores [Strategy]");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no box after the entry";
    DeliverEvents();
    EXPECT_FALSE(window().isVisible());
    const QByteArray file = ReadFile();
    EXPECT_TRUE(file.contains("\nHST1=Anonymous ")) << file.constData();
    EXPECT_TRUE(file.contains("\nStrategy version=True\n"));
}

TEST_F(TerminationSignalsTest, AnIgnoredSignalStaysIgnoredAndTheEarlierActionsComeBack) {
    WriteSettings(smallTimed);
    Make();
    std::signal(SIGHUP, SIG_IGN);
    Watch();
    ASSERT_EQ(std::raise(SIGHUP), 0);
    DeliverEvents();
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(window().isVisible());

    termination.reset();
    for (const int number : terminationSignals) {
        struct sigaction action {};
        ASSERT_EQ(sigaction(number, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, number == SIGHUP ? SIG_IGN : SIG_DFL) << number;
    }
}

struct SignalPair {
    int first;
    int second;
};

void PrintTo(const SignalPair& pair, std::ostream* out) {
    *out << strsignal(pair.first) << ", then " << strsignal(pair.second);
}

class SecondSignalDeathTest : public testing::TestWithParam<SignalPair> {};

// The first signal only asks for the close; one more while it runs ends the
// program by the second's default action, before any event is handled.
TEST_P(SecondSignalDeathTest, EndsTheProgramAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const SignalPair pair = GetParam();
    EXPECT_EXIT(
        {
            SetDefaultActions();
            const TerminationSignals termination;
            std::raise(pair.first);
            std::fputs("still running\n", stderr);
            std::raise(pair.second);
            std::fputs("went on\n", stderr);
            std::exit(0);
        },
        testing::KilledBySignal(pair.second), "still running\n$");
}

INSTANTIATE_TEST_SUITE_P(Pairs, SecondSignalDeathTest,
                         testing::Values(SignalPair{SIGTERM, SIGTERM}, SignalPair{SIGTERM, SIGINT},
                                         SignalPair{SIGHUP, SIGTERM}),
                         [](const testing::TestParamInfo<SignalPair>& info) {
                             return std::string(sigabbrev_np(info.param.first)) + "Then" +
                                    sigabbrev_np(info.param.second);
                         });

} // namespace
} // namespace korvel
