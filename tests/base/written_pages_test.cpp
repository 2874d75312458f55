// Tests of the written-page watch: exactly the pages written are reported, writes by the kernel
// (a file read) included, each report marks them clean, and a watch that cannot start says so.
#include "base/written_pages.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

// The tests dirty chosen bytes of one static buffer while a watch runs over it, then compare the
// address runs the watch hands back with the page numbers that should be in them. Runs are
// converted to page indexes of the buffer, so a case can simply say page 3 or page 15. The buffer
// is shared and never reset, so each test starts its own watch and judges only what happens after
// start(). Where start() fails, a test skips instead of failing.
constexpr std::size_t kPage = 4096;
constexpr int kPages = 16;
// Aligned to a page so that index 0 begins exactly at `area`. Otherwise the watch's whole pages
// would straddle two indexes and the division in pagesOf would give wrong numbers.
alignas(kPage) unsigned char area[kPages * kPage];

// Flattens the runs into a set, so it makes no difference whether neighbouring pages come as one
// run or several. `end` is exclusive: a run from page 3's start to page 5's start gives 3 and 4.
// `begin` has to lie on a page edge for the steps to land on each page.
std::set<int> pagesOf(const std::vector<PageRun>& runs)
{
    std::set<int> pages;
    const auto base = reinterpret_cast<std::uintptr_t>(area);
    for (const PageRun& run : runs)
        for (std::uintptr_t at = run.begin; at < run.end; at += kPage)
            pages.insert(static_cast<int>((at - base) / kPage));
    return pages;
}

// Reads `bytes` bytes of a file into the area at `offset`: the kernel writes them, not this process.
void readFileInto(std::size_t offset, std::size_t bytes)
{
    zarvonne::test::TempFolder folder;
    const std::string path = (folder / "bytes").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened for reading below.
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    const int fd = ::open(path.c_str(), O_RDONLY);
    // A failed ASSERT returns from this helper only. The calling case still runs on, but the test
    // is marked as failed.
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::read(fd, area + offset, bytes), static_cast<ssize_t>(bytes));
    ::close(fd);
}

TEST(WrittenPages, PagesCountedAsWrittenAreReportedWithoutAWrite)
{
    struct Case {
        const char* what;
        std::size_t offset;
        std::size_t bytes;
        std::set<int> pages;
    };
    // Offset 4 * 4096 - 1 with 2 bytes covers the last byte of page 3 and the first of page 4. The
    // last case starts at byte 65535 and asks for 8192 more than fit, and only page 15 may come
    // back.
    const Case cases[] = {
        {"nothing", 0, 0, {}},
        {"inside one page", 2 * kPage + 5, 10, {2}},
        {"over a page edge", 4 * kPage - 1, 2, {3, 4}},
        {"past the end of the watch", sizeof area - 1, 2 * kPage, {kPages - 1}},
    };
    WrittenPages watch;
    if (!watch.start({{area, sizeof area}}))
        GTEST_SKIP() << "no written-page reports here: " << watch.failure();
    for (const Case& c : cases) {
        EXPECT_TRUE(watch.countAsWritten(area + c.offset, c.bytes)) << c.what;
        std::vector<PageRun> runs;
        ASSERT_TRUE(watch.takeWritten(runs)) << c.what;
        EXPECT_EQ(pagesOf(runs), c.pages) << c.what;
        // `runs` still holds the first answer here, so the second call must replace its contents,
        // not append to them, as well as find the pages clean.
        ASSERT_TRUE(watch.takeWritten(runs)) << c.what;
        EXPECT_TRUE(runs.empty()) << c.what << ": reported twice";
    }
}

TEST(WrittenPages, ReportsExactlyThePagesWrittenAndMarksThemClean)
{
    struct Case {
        const char* what;
        std::function<void()> write;
        std::set<int> pages;
    };
    // The memset starts at the last byte of page 6 and its 4098 bytes end on the first byte of
    // page 8. The file read covers 4096 bytes from 100 bytes into page 10, so it ends in page 11.
    const Case cases[] = {
        {"nothing", [] {}, {}},
        {"one byte", [] { area[3 * kPage + 17] ^= 1; }, {3}},
        {"a byte rewritten with its own value",
         [] {
             // Volatile keeps the compiler from dropping a store that changes nothing. The page
             // must be reported because it was written, not because its content differs.
             volatile unsigned char* byte = area + 5 * kPage;
             *byte = *byte;
         },
         {5}},
        {"a span over three pages", [] { std::memset(area + 7 * kPage - 1, 9, kPage + 2); }, {6, 7, 8}},
        {"the first and the last byte", [] {
             area[0] ^= 2;
             area[sizeof area - 1] ^= 2;
         }, {0, kPages - 1}},
        {"a file read by the kernel", [] { readFileInto(10 * kPage + 100, kPage); }, {10, 11}},
    };
    WrittenPages watch;
    if (!watch.start({{area, sizeof area}}))
        GTEST_SKIP() << "no written-page reports here: " << watch.failure();
    for (const Case& c : cases) {
        c.write();
        std::vector<PageRun> runs;
        // A look leaves the pages as they are, and a look within part of the watch sees that part.
        ASSERT_TRUE(watch.writtenWithin(area, sizeof area, runs)) << c.what;
        EXPECT_EQ(pagesOf(runs), c.pages) << c.what;
        // These 4096 bytes start 10 bytes into page 6 and end 10 bytes into page 7, so both whole
        // pages are in view. For the memset case, which wrote 6, 7 and 8, only 6 and 7 may be
        // seen.
        ASSERT_TRUE(watch.writtenWithin(area + 6 * kPage + 10, kPage, runs)) << c.what;
        std::set<int> part;
        for (const int page : c.pages)
            if (page == 6 || page == 7)
                part.insert(page);
        EXPECT_EQ(pagesOf(runs), part) << c.what << ": pages 6 and 7";
        ASSERT_TRUE(watch.takeWritten(runs)) << c.what;
        EXPECT_EQ(pagesOf(runs), c.pages) << c.what;
        ASSERT_TRUE(watch.takeWritten(runs)) << c.what;
        EXPECT_TRUE(runs.empty()) << c.what << ": reported twice";
    }
}

TEST(WrittenPages, WatchesTheWholePagesHoldingEachRange)
{
    WrittenPages watch;
    // The second range is the last byte of page 8 and the first of page 9, so pages 2, 8 and 9 are
    // watched. Page 8 is never written and must be absent from the result.
    if (!watch.start({{area + 2 * kPage + 100, 10}, {area + 9 * kPage - 1, 2}}))
        GTEST_SKIP() << "no written-page reports here: " << watch.failure();
    area[2 * kPage + 4000] ^= 1;  // same page as the first range, outside it
    area[4 * kPage] ^= 1;         // not watched
    area[9 * kPage + 50] ^= 1;    // the second page of the second range
    std::vector<PageRun> runs;
    ASSERT_TRUE(watch.takeWritten(runs));
    EXPECT_EQ(pagesOf(runs), (std::set<int>{2, 9}));
}

TEST(WrittenPages, ASecondWatchOverTheSamePagesIsRefusedAndTheFirstGoesOn)
{
    WrittenPages first;
    if (!first.start({{area, sizeof area}}))
        GTEST_SKIP() << "no written-page reports here: " << first.failure();
    WrittenPages second;
    // One overlapping page is enough for the refusal. The failed watch then has to answer false to
    // both queries instead of reporting an empty success.
    EXPECT_FALSE(second.start({{area + kPage, 10}}));
    EXPECT_FALSE(second.active());
    EXPECT_NE(second.failure(), nullptr);
    std::vector<PageRun> runs;
    EXPECT_FALSE(second.takeWritten(runs));
    EXPECT_FALSE(second.writtenWithin(area, sizeof area, runs));

    area[kPage] ^= 1;
    ASSERT_TRUE(first.takeWritten(runs));
    EXPECT_EQ(pagesOf(runs), std::set<int>{1});
    first.stop();
    // After stop() the call fails and also empties `runs`, which still held page 1 from the report
    // before.
    EXPECT_FALSE(first.takeWritten(runs));
    EXPECT_TRUE(runs.empty());
}

}  // namespace
