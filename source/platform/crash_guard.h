// The crash guard: runs the program with fatal signals caught, so a crash report can be written
// and the process can still end in an orderly way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct CrashInfo {
    int signal = 0;                    // SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT; 0 for fatal()
    const char* signalName = "";       // "SIGSEGV" ... or "fatal"
    const void* faultAddress = nullptr;
    std::uint32_t code = 0;            // fatal(): its code
    const char* text = "";             // fatal(): its text
};

// Runs on the alternate signal stack inside the signal handler: it may write files with
// open/write and call writeBacktrace, but should not take locks the crash may hold.
using CrashHandler = void (*)(const CrashInfo& info);

// Runs body with SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT caught on an alternate stack. On such
// a signal (or a call of fatal) the handler runs once and runGuarded returns false; true when body
// returned normally. A fault inside the handler itself is not caught again. The previous signal
// dispositions are restored on return.
bool runGuarded(const std::function<void()>& body, CrashHandler handler);

// Stops the program deliberately from deep inside: the guard's handler is called with the code
// and text, and the guarded run ends. Outside a guard it writes the text to stderr and exits 1.
[[noreturn]] void fatal(std::uint32_t code, const std::string& text);

// Writes the calling thread's stack, one frame a line, to a file descriptor. Usable from the
// crash handler. Returns the number of frames.
int writeBacktrace(int fd);

// The memory figures of a crash report, in KB.
struct MemoryStatus {
    std::uint32_t loadPercent = 0;
    std::uint64_t totalPhysicalKb = 0;
    std::uint64_t freePhysicalKb = 0;
    std::uint64_t totalPagingKb = 0;
    std::uint64_t freePagingKb = 0;
    std::uint64_t totalVirtualKb = 0;
    std::uint64_t freeVirtualKb = 0;
};
// Uses system calls only, so the crash handler may call it.
MemoryStatus memoryStatus();

}  // namespace platform
