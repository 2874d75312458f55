// Which pages of a few fixed memory ranges were written since the last look, as the kernel
// records them (write-protection in its asynchronous form, read back through the page map).
#include "base/written_pages.h"

#include <algorithm>
#include <iterator>

#if defined(__linux__)
#include <fcntl.h>
#include <linux/userfaultfd.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#endif

#if defined(__linux__)

// The parts of the kernel interface that older system headers lack; their values are fixed ABI.
#ifndef UFFD_USER_MODE_ONLY
#define UFFD_USER_MODE_ONLY 1
#endif
#ifndef UFFD_FEATURE_WP_UNPOPULATED
#define UFFD_FEATURE_WP_UNPOPULATED (1 << 13)
#endif
#ifndef UFFD_FEATURE_WP_ASYNC
#define UFFD_FEATURE_WP_ASYNC (1 << 15)
#endif

namespace {

struct PageRegion {
    std::uint64_t start;
    std::uint64_t end;
    std::uint64_t categories;
};

struct PageScanArg {
    std::uint64_t size;
    std::uint64_t flags;
    std::uint64_t start;
    std::uint64_t end;
    std::uint64_t walkEnd;
    std::uint64_t vec;
    std::uint64_t vecLen;
    std::uint64_t maxPages;
    std::uint64_t categoryInverted;
    std::uint64_t categoryMask;
    std::uint64_t categoryAnyofMask;
    std::uint64_t returnMask;
};

constexpr unsigned long kPageMapScan = _IOWR('f', 16, PageScanArg);
// Fail rather than report nothing for memory that is not watched in the asynchronous form.
constexpr std::uint64_t kScanCheckWatched = 1u << 1;
constexpr std::uint64_t kPageIsWritten = 1u << 1;

std::uintptr_t pageSize()
{
    static const std::uintptr_t size = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return size;
}

}  // namespace

bool WrittenPages::start(const std::vector<MemoryRange>& ranges)
{
    stop();
    failure_ = nullptr;
    const std::uintptr_t page = pageSize();
    std::vector<PageRun> runs;
    for (const MemoryRange& r : ranges) {
        if (r.bytes == 0)
            continue;
        const auto begin = reinterpret_cast<std::uintptr_t>(r.begin);
        runs.push_back({begin & ~(page - 1), (begin + r.bytes + page - 1) & ~(page - 1)});
    }
    std::sort(runs.begin(), runs.end(), [](const PageRun& a, const PageRun& b) { return a.begin < b.begin; });
    for (const PageRun& r : runs) {
        if (!watched_.empty() && r.begin <= watched_.back().end)
            watched_.back().end = std::max(watched_.back().end, r.end);
        else
            watched_.push_back(r);
    }

    // Faults from kernel mode are not needed: in the asynchronous form the kernel resolves every
    // write itself, a file read straight into the tables included.
    faultFd_ = static_cast<int>(syscall(SYS_userfaultfd, O_CLOEXEC | O_NONBLOCK | UFFD_USER_MODE_ONLY));
    if (faultFd_ < 0)
        return fail("the system refused a fault descriptor");
    uffdio_api api{};
    api.api = UFFD_API;
    api.features = UFFD_FEATURE_WP_ASYNC | UFFD_FEATURE_WP_UNPOPULATED;
    if (ioctl(faultFd_, UFFDIO_API, &api) != 0)
        return fail("kernel without asynchronous write-protection");
    for (const PageRun& r : watched_) {
        uffdio_register reg{};
        reg.range.start = r.begin;
        reg.range.len = r.end - r.begin;
        reg.mode = UFFDIO_REGISTER_MODE_WP;
        uffdio_writeprotect protect{};
        protect.range = reg.range;
        protect.mode = UFFDIO_WRITEPROTECT_MODE_WP;
        if (ioctl(faultFd_, UFFDIO_REGISTER, &reg) != 0 || ioctl(faultFd_, UFFDIO_WRITEPROTECT, &protect) != 0)
            return fail("the tables could not be watched");
    }
    pagemapFd_ = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemapFd_ < 0)
        return fail("no page map");

    // Proof that writes are seen here: rewrite the first byte of each range with its own value (the
    // game is single-threaded, so nothing else writes it meanwhile) and demand that its page be
    // reported.
    for (const MemoryRange& r : ranges) {
        if (r.bytes == 0)
            continue;
        volatile unsigned char* probe = static_cast<volatile unsigned char*>(r.begin);
        const unsigned char value = *probe;
        *probe = value;
        const std::uintptr_t probePage = reinterpret_cast<std::uintptr_t>(r.begin) & ~(page - 1);
        std::vector<PageRun> seen;
        if (!scan(probePage, probePage + page, &seen) || seen.empty())
            return fail("a test write was not seen");
    }
    std::vector<PageRun> ignored;
    return takeWritten(ignored);
}

bool WrittenPages::fail(const char* reason)
{
    stop();
    failure_ = reason;
    return false;
}

void WrittenPages::stop()
{
    if (pagemapFd_ >= 0)
        close(pagemapFd_);
    pagemapFd_ = -1;
    if (faultFd_ >= 0)
        close(faultFd_);  // unregisters every range and drops the protection
    faultFd_ = -1;
    watched_.clear();
}

bool WrittenPages::scan(std::uintptr_t begin, std::uintptr_t end, std::vector<PageRun>* runs)
{
    PageRegion regions[256];
    std::uintptr_t from = begin;
    while (from < end) {
        PageScanArg arg{};
        arg.size = sizeof arg;
        arg.flags = kScanCheckWatched;
        arg.start = from;
        arg.end = end;
        arg.vec = reinterpret_cast<std::uintptr_t>(regions);
        arg.vecLen = std::size(regions);
        arg.categoryMask = kPageIsWritten;
        arg.returnMask = kPageIsWritten;
        int found = ioctl(pagemapFd_, kPageMapScan, &arg);
        if (found < 0 && errno == EINTR)
            continue;
        if (found < 0 || arg.walkEnd <= from || arg.walkEnd > end)
            return false;
        for (int i = 0; i < found; ++i) {
            if (regions[i].start < from || regions[i].end > arg.walkEnd || regions[i].start >= regions[i].end)
                return false;
            if (!runs->empty() && runs->back().end == regions[i].start)
                runs->back().end = regions[i].end;
            else
                runs->push_back({static_cast<std::uintptr_t>(regions[i].start), static_cast<std::uintptr_t>(regions[i].end)});
        }
        from = arg.walkEnd;
    }
    return true;
}

bool WrittenPages::takeWritten(std::vector<PageRun>& runs)
{
    runs.clear();
    if (!active())
        return false;
    // Found first, then protected run by run: the scan's own marking leaves the pages slow to
    // lift again and slow to write after that (a whole-table write paid it on every page). The
    // game is single-threaded, so nothing writes between the scan and the protection.
    for (const PageRun& r : watched_)
        if (!scan(r.begin, r.end, &runs))
            return fail("a scan of the written pages failed");
    for (const PageRun& r : runs) {
        uffdio_writeprotect protect{};
        protect.range.start = r.begin;
        protect.range.len = r.end - r.begin;
        protect.mode = UFFDIO_WRITEPROTECT_MODE_WP;
        if (ioctl(faultFd_, UFFDIO_WRITEPROTECT, &protect) != 0)
            return fail("the written pages could not be marked clean");
    }
    return true;
}

bool WrittenPages::writtenWithin(const void* begin, std::size_t bytes, std::vector<PageRun>& runs)
{
    runs.clear();
    if (!active())
        return false;
    const std::uintptr_t page = pageSize();
    const auto from = reinterpret_cast<std::uintptr_t>(begin) & ~(page - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(begin) + bytes + page - 1) & ~(page - 1);
    for (const PageRun& r : watched_) {
        const std::uintptr_t lo = std::max(from, r.begin);
        const std::uintptr_t hi = std::min(to, r.end);
        if (lo < hi && !scan(lo, hi, &runs))
            return false;
    }
    return true;
}

bool WrittenPages::countAsWritten(const void* begin, std::size_t bytes)
{
    if (!active() || bytes == 0)
        return true;
    const std::uintptr_t page = pageSize();
    const auto from = reinterpret_cast<std::uintptr_t>(begin) & ~(page - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(begin) + bytes + page - 1) & ~(page - 1);
    bool done = true;
    for (const PageRun& r : watched_) {
        const std::uintptr_t lo = std::max(from, r.begin);
        const std::uintptr_t hi = std::min(to, r.end);
        if (lo >= hi)
            continue;
        // Lifting the protection is what a first write does to the page.
        uffdio_writeprotect lift{};
        lift.range.start = lo;
        lift.range.len = hi - lo;
        lift.mode = 0;
        done = ioctl(faultFd_, UFFDIO_WRITEPROTECT, &lift) == 0 && done;
    }
    return done;
}

#else

bool WrittenPages::countAsWritten(const void*, std::size_t) { return true; }

bool WrittenPages::writtenWithin(const void*, std::size_t, std::vector<PageRun>& runs)
{
    runs.clear();
    return false;
}

bool WrittenPages::start(const std::vector<MemoryRange>&)
{
    failure_ = "not built for this system";
    return false;
}

void WrittenPages::stop() {}

bool WrittenPages::takeWritten(std::vector<PageRun>& runs)
{
    runs.clear();
    return false;
}

#endif
