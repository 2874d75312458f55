// Which pages of a few fixed memory ranges were written since the last look, as the kernel
// records them (write-protection in its asynchronous form, read back through the page map).
// The undo snapshot uses it to copy only what changed, and the count of the game's used records to
// look only at what changed; where the system offers no such record, start() says so and the
// caller reads everything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Writable memory to watch; starting the watch rewrites its first byte with its own value.
struct MemoryRange {
    void* begin = nullptr;
    std::size_t bytes = 0;
};

// A run of whole pages, [begin, end) as addresses.
struct PageRun {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

class WrittenPages {
public:
    WrittenPages() = default;
    WrittenPages(const WrittenPages&) = delete;
    WrittenPages& operator=(const WrittenPages&) = delete;
    ~WrittenPages() { stop(); }

    // Watches the pages holding the ranges, every page counted as clean from now on. False, with
    // nothing watched, when the system lacks the feature or refuses it, or when a test write is
    // not seen.
    bool start(const std::vector<MemoryRange>& ranges);
    void stop();
    bool active() const { return pagemapFd_ >= 0; }

    // The pages written since start() or the last call, and marks them clean again. The look and
    // the marking are two steps: the watched memory must have no writer on another thread. False
    // on any failure: then nothing is known about the writes and the watch is stopped.
    bool takeWritten(std::vector<PageRun>& runs);

    // The watched pages under the range written since start() or the last takeWritten(), left
    // marked as they are: a reader that only wants to skip what stayed the same. False on any
    // failure, the watch going on as before.
    bool writtenWithin(const void* begin, std::size_t bytes, std::vector<PageRun>& runs);

    // Counts the watched pages under the range written now, before a write over all of them: one
    // request instead of a fault on the first write to each page. A page so counted is reported
    // whether or not it is then written (too often, never too rarely). False when the system
    // refused; the watch goes on as before, each write still seen.
    bool countAsWritten(const void* begin, std::size_t bytes);

    // Why start() or takeWritten() last failed, for the log; null when it did not.
    const char* failure() const { return failure_; }

private:
    bool fail(const char* reason);
    bool scan(std::uintptr_t begin, std::uintptr_t end, std::vector<PageRun>* runs);

    int faultFd_ = -1;
    int pagemapFd_ = -1;
    std::vector<PageRun> watched_;
    const char* failure_ = nullptr;
};
