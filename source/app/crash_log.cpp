// The crash log, written with async-signal-safe calls only.
#include "app/crash_log.h"
#include "text/program_version.h"

#include "files/program_folders.h"
#include "model/shell_settings.h"
#include "platform/crash_guard.h"
#include "text/game_text.h"

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Filled before any crash; the handler reads them and never allocates.
char crashPath[4096];
// A work file for the modules and the stack walk. It is read back into the log and then deleted.
char tracePath[4096];
// Room for 260 characters and the terminator; copyText cuts a longer command line.
char commandLineText[261];
char versionText[128];

// Text that does not fit is cut to size - 1 bytes, and the target is terminated in either case.
// The size must be at least 1, since size - 1 would wrap round at 0.
void copyText(char* target, std::size_t size, const std::string& text)
{
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(target, text.data(), n);
    target[n] = '\0';
}

void put(int fd, const char* text, std::size_t length)
{
    // A write may take only part of the bytes, so the rest is offered again until nothing is left.
    // An error or a write of nothing ends it silently, as a crash handler has nobody to report to.
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void putLine(int fd, const char* text)
{
    put(fd, text, std::strlen(text));
    put(fd, "\n", 1);
}

// The number right-aligned in `width` characters.
std::size_t putNumber(char* out, unsigned long long value, int width)
{
    // Digits come out lowest first: 42 is stored as '2', '4' and copied backwards below. The do
    // loop runs once even for 0, which gives "0". A 64-bit value has at most 20 digits, so 24
    // places suffice.
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    std::size_t at = 0;
    // 1234 in width 7 gets three blanks. A number wider than the field makes pad negative, so it
    // is written in full without blanks.
    for (int pad = width - n; pad > 0; --pad)
        out[at++] = ' ';
    while (n > 0)
        out[at++] = digits[--n];
    return at;
}

std::size_t putText(char* out, const char* text)
{
    // No terminator is copied; the caller moves on by the returned length.
    const std::size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    return n;
}

// Copies the walk from the trace file into the log, each line once, and with logging on first
// with the "StackTrace:" prefix as well.
void copyWalk(int log, int trace)
{
    char buffer[1024];
    char line[1024];
    std::size_t length = 0;
    const auto flush = [&] {
        line[length] = '\0';
        if (loggingEnabled) {
            put(log, "StackTrace:", 11);
            putLine(log, line);
        }
        putLine(log, line);
        length = 0;
    };
    ::lseek(trace, 0, SEEK_SET);
    // A read can end in the middle of a line, so length carries over to the next block. A line
    // beyond 1023 characters loses its tail, up to the next newline.
    for (ssize_t got; (got = ::read(trace, buffer, sizeof buffer)) > 0;) {
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n')
                flush();
            else if (length < sizeof line - 1)
                line[length++] = buffer[i];
        }
    }
    // The last line may lack its newline and would otherwise be lost.
    if (length > 0)
        flush();
}

// One line per loaded module with code: the executable mappings of /proc/self/maps.
void writeModules(int out)
{
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return;
    char buffer[4096];
    char line[1024];
    std::size_t length = 0;
    const auto finish = [&] {
        line[length] = '\0';
        const char* path = std::strchr(line, '/');
        // A mapping "... r-xp ... /usr/lib/libc.so.6" becomes "Module: /usr/lib/libc.so.6".
        // Mappings without a slash, such as [vdso], are left out.
        if (std::strstr(line, " r-xp ") != nullptr && path != nullptr) {
            put(out, "Module: ", 8);
            putLine(out, path);
        }
        length = 0;
    };
    for (ssize_t got; (got = ::read(maps, buffer, sizeof buffer)) > 0;) {
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n')
                finish();
            else if (length < sizeof line - 1)
                line[length++] = buffer[i];
        }
    }
    ::close(maps);
}

void writeReport(const char* reason)
{
    // The path is empty until prepareCrashLog has run with a document folder; then there is no
    // report.
    if (crashPath[0] == '\0')
        return;
    const int log = ::open(crashPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log < 0)
        return;
    putLine(log, "Open ZRVN log.");
    putLine(log, commandLineText);
    putLine(log, versionText);
    const platform::MemoryStatus m = platform::memoryStatus();
    // The seventh value, extended memory, is always reported as 0.
    const unsigned long long kb[7] = {m.totalPhysicalKb, m.freePhysicalKb, m.totalPagingKb, m.freePagingKb,
                                      m.totalVirtualKb,  m.freeVirtualKb,  0};
    char memory[1024];
    // The formatted lines carry no terminator, so their returned length goes straight to put.
    put(log, memory, formatMemoryLines(memory, sizeof memory, m.loadPercent, kb));
    if (reason != nullptr && reason[0] != '\0')
        putLine(log, reason);
    // Opened for reading too, because copyWalk reads it back. If it cannot be opened, the log
    // still keeps its header and reason.
    const int trace = ::open(tracePath, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (trace >= 0) {
        writeModules(trace);
        platform::writeBacktrace(trace);
        copyWalk(log, trace);
        ::close(trace);
        ::unlink(tracePath);
    }
    ::fsync(log);
    ::close(log);
}

}  // namespace

std::size_t formatMemoryLines(char* out, std::size_t size, unsigned long loadPercent, const unsigned long long (&kb)[7])
{
    static constexpr const char* kLines[7][2] = {
        {"There are ", " total KB of physical memory.\n"}, {"There are ", " free  KB of physical memory.\n"},
        {"There are ", " total KB of paging file.\n"},     {"There are ", " free  KB of paging file.\n"},
        {"There are ", " total KB of virtual memory.\n"},  {"There are ", " free  KB of virtual memory.\n"},
        {"There are ", " free  KB of extended memory.\n"}};
    // The only check of the size. With 20 digits in every number the eight lines come to 467
    // bytes, so 512 is enough and the steps below need no checks.
    if (size < 512)
        return 0;
    std::size_t at = putText(out, "There is  ");
    at += putNumber(out + at, loadPercent, 7);
    at += putText(out + at, " percent of memory in use.\n");
    for (int i = 0; i < 7; ++i) {
        at += putText(out + at, kLines[i][0]);
        at += putNumber(out + at, kb[i], 7);
        at += putText(out + at, kLines[i][1]);
    }
    return at;
}

void prepareCrashLog(const std::string& commandLine)
{
    copyText(crashPath, sizeof crashPath, documentFolder().empty() ? std::string() : userDataFilePath("crashLog.txt"));
    copyText(tracePath, sizeof tracePath,
             documentFolder().empty() ? std::string() : userDataFilePath("crashLog.trace"));
    copyText(commandLineText, sizeof commandLineText, commandLine);
    copyText(versionText, sizeof versionText, getVersionString());
}

void writeCrashLog(const platform::CrashInfo& info)
{
    char reason[256] = "Stopped by ";
    std::size_t at = std::strlen(reason);
    const auto add = [&](const char* text) {
        // A null text adds nothing, and a long one stops at 255 characters, leaving room for the
        // terminator.
        for (; text != nullptr && *text != '\0' && at < sizeof reason - 1; ++text)
            reason[at++] = *text;
        reason[at] = '\0';
    };
    add(info.signalName);
    if (info.text != nullptr && info.text[0] != '\0') {
        add(": ");
        add(info.text);
    }
    writeReport(reason);
    // The terminal still hears of it, as before the log existed.
    put(STDERR_FILENO, "zarvonne: the program stopped after a fatal error: ", 51);
    // Skips the 11 characters of "Stopped by ", leaving the signal's name and text.
    putLine(STDERR_FILENO, reason + 11);
}

void showCallstack()
{
    // Returns to the caller and writes nothing to the terminal. A later crash replaces this
    // report.
    writeReport("Impossible state: call stack follows");
}
