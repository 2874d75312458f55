// Tests of the crash guard: each fatal signal is caught in a child process, reported with a
// backtrace, and the child ends normally with exit code 1.
#include "platform/crash_guard.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace platform {
namespace {

// Where the child's handler writes its report.
char reportPath[256];

void writeReport(const CrashInfo& info)
{
    const int fd = ::open(reportPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return;
    const std::string head = std::string("caught ") + info.signalName + " code " + std::to_string(info.code) + " " +
                             info.text + "\n";
    (void)!::write(fd, head.data(), head.size());
    writeBacktrace(fd);
    const MemoryStatus memory = memoryStatus();
    const std::string tail = "memory " + std::to_string(memory.totalPhysicalKb) + "\n";
    (void)!::write(fd, tail.data(), tail.size());
    ::close(fd);
}

// A real access violation: a store into a page that allows no access.
__attribute__((noinline)) void writeToForbiddenPage()
{
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    volatile int* volatile nowhere = static_cast<int*>(page);
    *nowhere = 1;
}

// Runs the fault in a child under the guard; returns the child's exit status.
int runChild(void (*fault)())
{
    const pid_t child = fork();
    if (child == 0) {
        const bool clean = runGuarded(fault, writeReport);
        // Reaching here after a crash is the point: the process ends by its own decision.
        std::_Exit(clean ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

std::string readReport()
{
    std::ifstream in(reportPath);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CrashGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::snprintf(reportPath, sizeof(reportPath), "/tmp/zarvonne-crash-%d.txt", static_cast<int>(getpid()));
        ::unlink(reportPath);
    }
    void TearDown() override { ::unlink(reportPath); }
};

TEST_F(CrashGuardTest, FatalSignalsAreReportedAndTheProcessEndsWithCodeOne)
{
    struct Case {
        const char* name;
        void (*fault)();
    };
    const Case cases[] = {
        {"SIGSEGV", writeToForbiddenPage},
        {"SIGABRT", [] { std::abort(); }},
        {"SIGFPE", [] { std::raise(SIGFPE); }},
        {"SIGBUS", [] { std::raise(SIGBUS); }},
        {"SIGILL", [] { std::raise(SIGILL); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(reportPath);
        const int status = runChild(c.fault);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string report = readReport();
        EXPECT_NE(report.find(std::string("caught ") + c.name), std::string::npos) << report;
        // At least a few frames, one per line, and the memory line after them.
        EXPECT_GT(std::count(report.begin(), report.end(), '\n'), 3) << report;
        EXPECT_NE(report.find("memory "), std::string::npos);
    }
}

TEST_F(CrashGuardTest, FatalStopCallsTheHandlerWithItsCodeAndText)
{
    const int status = runChild([] { fatal(8, "failed with error 8: no bitmap"); });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(readReport().find("caught fatal code 8 failed with error 8: no bitmap"), std::string::npos);
}

void markedHandler(int) {}

TEST_F(CrashGuardTest, NormalRunReturnsTrueAndRestoresSignalHandling)
{
    // A handler of our own with flags of our own; the C library may add bits of its own
    // (SA_RESTORER) when it installs any handler, so only the flags set here are compared.
    constexpr int ourFlags = SA_RESTART | SA_NODEFER;
    constexpr int userFlags = SA_SIGINFO | SA_ONSTACK | SA_RESTART | SA_NODEFER | SA_RESETHAND;
    struct sigaction mine{};
    mine.sa_handler = markedHandler;
    mine.sa_flags = ourFlags;
    struct sigaction outer{};
    ASSERT_EQ(sigaction(SIGFPE, &mine, &outer), 0);
    int ran = 0;
    EXPECT_TRUE(runGuarded([&] { ++ran; }, writeReport));
    EXPECT_EQ(ran, 1);
    struct sigaction now{};
    sigaction(SIGFPE, nullptr, &now);
    sigaction(SIGFPE, &outer, nullptr);
    EXPECT_EQ(now.sa_handler, &markedHandler);
    EXPECT_EQ(now.sa_flags & userFlags, ourFlags);
}

TEST_F(CrashGuardTest, FaultOnAnotherThreadIsNotTakenForTheGuardedRun)
{
    const int status = runChild([] {
        std::thread other([] { std::raise(SIGSEGV); });
        other.join();
    });
    // The process ends abnormally; it must not jump into the main thread's run and report it.
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readReport(), "");
}

TEST_F(CrashGuardTest, GuardCanRunAgainAfterACrash)
{
    const pid_t child = fork();
    if (child == 0) {
        const bool first = runGuarded(writeToForbiddenPage, nullptr);
        const bool second = runGuarded([] {}, nullptr);
        const bool third = runGuarded(writeToForbiddenPage, nullptr);
        std::_Exit(!first && second && !third ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace platform
