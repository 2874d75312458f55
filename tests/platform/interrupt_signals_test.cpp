// SIGINT and SIGTERM: the first one reaches the program's window as WM_ENDSESSION through the message
// loop; a second one ends the process at once.
#include "platform/interrupt_signals.h"

#include "platform_fixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::testing {
namespace {

// First in this file: the test after it leaves a signal caught in this process, and a child forked
// then would end at its first signal.
TEST(InterruptSignalsTest, SecondSignalEndsTheProcessAtOnce)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            catchInterruptSignals();
            std::raise(signal);
            if (caughtInterruptSignal() != signal)
                _exit(3);  // the first signal ended nothing and was not remembered
            std::raise(signal);
            _exit(4);  // still running after the second
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
    }
}

using InterruptMessageTest = PlatformTest;

// A toolkit box (here a bare modal dialog, as a file dialog or a question is) waits in a loop of its
// own that never reads the program's queue: the signal cancels it, so the program can end. In a
// child, before this process keeps a caught signal.
TEST_F(InterruptMessageTest, ASignalCancelsAToolkitBoxThatWaitsForThePlayer)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        catchInterruptSignals();
        const WindowHandle w = makeWindow();
        setInterruptWindow(w);
        QDialog box;
        QTimer::singleShot(50, [] { std::raise(SIGTERM); });
        QTimer::singleShot(20000, [] { _exit(5); });  // the box was never closed
        if (box.exec() != QDialog::Rejected)
            _exit(3);
        for (int round = 0; round < 50; ++round) {
            QCoreApplication::processEvents();
            for (const Message& m : drain())
                if (m.message == WM_ENDSESSION && m.window == w)
                    _exit(0);
        }
        _exit(4);  // the program's window never heard of the signal
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: the box was not cancelled, 4: no end message, 5: the box stayed open";
}

TEST_F(InterruptMessageTest, CaughtSignalBecomesOneEndSessionMessageForTheWindow)
{
    catchInterruptSignals();
    std::raise(SIGTERM);  // before the window is named: held until it is
    const WindowHandle w = makeWindow();
    setInterruptWindow(w);
    std::vector<Message> ends;
    for (int round = 0; round < 50 && ends.empty(); ++round) {
        QCoreApplication::processEvents();
        for (const Message& m : drain())
            if (m.message == WM_ENDSESSION)
                ends.push_back(m);
    }
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].window, w);
    EXPECT_EQ(ends[0].wParam, static_cast<std::uintptr_t>(SIGTERM));
    setInterruptWindow(WindowHandle::none);
    // The process's handlers as they were for the tests after this one.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

}  // namespace
}  // namespace platform::testing
