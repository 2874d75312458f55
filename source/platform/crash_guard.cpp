// The crash guard: fatal signals caught on an alternate stack, a handler, and an orderly end.
#include "platform/crash_guard.h"

#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

namespace {

struct SignalName {
    int signal;
    const char* name;
};

constexpr SignalName guardedSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"},
};
constexpr std::size_t guardedCount = std::size(guardedSignals);

// Big enough for the handler's own work (file writes, backtrace) and the sanitizers' runtime.
constexpr std::size_t alternateStackSize = 256 * 1024;

struct GuardState {
    sigjmp_buf jump;
    pthread_t thread{};  // the guarded thread; only its faults may jump back into its run
    bool active = false;
    volatile sig_atomic_t inHandler = 0;
    CrashHandler handler = nullptr;
    CrashInfo fatalInfo;
    std::string fatalText;
};

GuardState guard;

const char* nameOf(int signal)
{
    for (const SignalName& s : guardedSignals)
        if (s.signal == signal)
            return s.name;
    return "signal";
}

void onFatalSignal(int signal, siginfo_t* info, void*)
{
    if (!guard.active || guard.inHandler || !pthread_equal(pthread_self(), guard.thread)) {
        // Not ours to handle (no run, or another thread such as a resolver of the HTTP library),
        // or the report itself crashed: let the default action end the process.
        ::signal(signal, SIG_DFL);
        raise(signal);
        return;
    }
    guard.inHandler = 1;
    CrashInfo crash;
    crash.signal = signal;
    crash.signalName = nameOf(signal);
    crash.faultAddress = info != nullptr ? info->si_addr : nullptr;
    if (guard.handler != nullptr)
        guard.handler(crash);
    siglongjmp(guard.jump, 1);
}

void writeText(int fd, const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace

bool runGuarded(const std::function<void()>& body, CrashHandler handler)
{
    // The first backtrace loads its unwinder; do it now, not inside a crash.
    void* warmUp[2];
    backtrace(warmUp, 2);

    const auto stack = std::make_unique<char[]>(alternateStackSize);
    stack_t altStack{};
    altStack.ss_sp = stack.get();
    altStack.ss_size = alternateStackSize;
    stack_t previousStack{};
    sigaltstack(&altStack, &previousStack);

    struct sigaction action{};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    struct sigaction previous[guardedCount];
    for (std::size_t i = 0; i < guardedCount; ++i)
        sigaction(guardedSignals[i].signal, &action, &previous[i]);

    const bool wasActive = guard.active;
    const pthread_t previousThread = guard.thread;
    const CrashHandler previousHandler = guard.handler;
    sigjmp_buf outerJump;
    std::memcpy(&outerJump, &guard.jump, sizeof(sigjmp_buf));

    guard.handler = handler;
    guard.thread = pthread_self();
    guard.inHandler = 0;
    volatile bool completed = false;
    // The mask is saved so that leaving the handler by the jump unblocks the signal again.
    if (sigsetjmp(guard.jump, 1) == 0) {
        guard.active = true;
        body();
        completed = true;
    }
    guard.active = wasActive;
    guard.thread = previousThread;
    guard.inHandler = 0;
    guard.handler = previousHandler;
    std::memcpy(&guard.jump, &outerJump, sizeof(sigjmp_buf));

    for (std::size_t i = 0; i < guardedCount; ++i)
        sigaction(guardedSignals[i].signal, &previous[i], nullptr);
    sigaltstack(&previousStack, nullptr);
    return completed;
}

void fatal(std::uint32_t code, const std::string& text)
{
    if (!guard.active || guard.inHandler || !pthread_equal(pthread_self(), guard.thread)) {
        std::fprintf(stderr, "zarvonne: fatal error %u: %s\n", code, text.c_str());
        std::_Exit(1);
    }
    guard.inHandler = 1;
    guard.fatalText = text;
    CrashInfo info;
    info.signalName = "fatal";
    info.code = code;
    info.text = guard.fatalText.c_str();
    if (guard.handler != nullptr)
        guard.handler(info);
    siglongjmp(guard.jump, 1);
}

int writeBacktrace(int fd)
{
    constexpr int maxFrames = 128;
    void* frames[maxFrames];
    const int count = backtrace(frames, maxFrames);
    backtrace_symbols_fd(frames, count, fd);
    if (count == maxFrames)
        writeText(fd, "(more frames not shown)\n");
    return count;
}

MemoryStatus memoryStatus()
{
    MemoryStatus m;
    struct sysinfo info{};
    if (sysinfo(&info) == 0) {
        const std::uint64_t unit = info.mem_unit == 0 ? 1 : info.mem_unit;
        m.totalPhysicalKb = info.totalram * unit / 1024;
        m.freePhysicalKb = (info.freeram + info.bufferram) * unit / 1024;
        m.totalPagingKb = info.totalswap * unit / 1024;
        m.freePagingKb = info.freeswap * unit / 1024;
        if (m.totalPhysicalKb > 0)
            m.loadPercent = static_cast<std::uint32_t>(100 - (m.freePhysicalKb * 100 / m.totalPhysicalKb));
    }
    // Address space: the limit if one is set, else the usual 47-bit user space.
    struct rlimit limit{};
    std::uint64_t total = std::uint64_t{1} << 47;
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        total = limit.rlim_cur;
    m.totalVirtualKb = total / 1024;
    std::uint64_t usedPages = 0;
    const int fd = ::open("/proc/self/statm", O_RDONLY);
    if (fd >= 0) {
        char buffer[64] = {};
        const ssize_t n = ::read(fd, buffer, sizeof(buffer) - 1);
        ::close(fd);
        for (ssize_t i = 0; i < n && buffer[i] >= '0' && buffer[i] <= '9'; ++i)
            usedPages = usedPages * 10 + static_cast<std::uint64_t>(buffer[i] - '0');
    }
    const std::uint64_t usedKb = usedPages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) / 1024;
    m.freeVirtualKb = m.totalVirtualKb > usedKb ? m.totalVirtualKb - usedKb : 0;
    return m;
}

}  // namespace platform
