// The cursors we ship: each file is a well-formed Windows cursor file read by the format's own
// rules (one 32 x 32, 32-bit picture with its mask), carries the table's hot spot on a pixel the
// player sees, and loads through the platform layer with that hot spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "files/files_test_support.h"
#include "graphics/cursor_table.h"
#include "platform/cursors.h"

#ifdef ZARVONNE_GRAPHICS_DIR

namespace {

// One entry for both cursor tables, so the tests below can check built-in and order cursors in a
// single loop.
struct ShippedCursor {
    std::string path;  // relative to the picture folder
    int hotX, hotY;
};

// Built-in cursors get their path from builtInCursorPath, while order cursors are put together
// here as "Cursors/" + file name + ".cur". A picture reached through both tables would fail the
// test below that wants each picture once.
std::vector<ShippedCursor> shippedCursors()
{
    std::vector<ShippedCursor> out;
    for (const BuiltInCursor& c : builtInCursors())
        out.push_back({builtInCursorPath(c.name), c.hotX, c.hotY});
    for (const OrderCursorFile& c : orderCursorFiles())
        out.push_back({"Cursors/" + std::string(c.fileName) + ".cur", c.hotX, c.hotY});
    return out;
}

// Joins bytes with the lowest first: 28 00 00 00 (hex) gives 40. Each byte is widened to 32
// unsigned bits before the shift, because a byte of 0x80 or more shifted by 24 would not fit a
// signed int. at() throws when a read runs past the end.
std::uint32_t le(const std::vector<std::uint8_t>& d, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= std::uint32_t(d.at(at + std::size_t(i))) << (8 * i);
    return v;
}

// Both vectors are indexed y * 32 + x and stay empty when the file is too short. The hot spot
// starts at -1, which no 16-bit field can give, so an unread one is never taken for a real one.
struct ParsedCursor {
    int hotX = -1, hotY = -1;
    std::vector<std::uint32_t> argb;  // top row first
    std::vector<bool> clear;          // the mask's bit, top row first
};

// Reads a cursor file as the format lays it out; every field checked on the way.
ParsedCursor parseCursorFile(const std::vector<std::uint8_t>& d)
{
    ParsedCursor out;
    // ASSERT_ macros need a void function, so a failed size check is recorded with EXPECT_ and the
    // function returns by hand. The caller then stops on the empty argb. 62 bytes are the 6-byte
    // file header, the 16-byte directory entry and the 40-byte bitmap header.
    EXPECT_GE(d.size(), 22u + 40u);
    if (d.size() < 62)
        return out;
    EXPECT_EQ(le(d, 0, 2), 0u) << "reserved";
    EXPECT_EQ(le(d, 2, 2), 2u) << "a cursor, not an icon";
    EXPECT_EQ(le(d, 4, 2), 1u) << "one picture";
    EXPECT_EQ(d[6], 32) << "width";
    EXPECT_EQ(d[7], 32) << "height";
    EXPECT_EQ(d[8], 0) << "no palette";
    // In a cursor's directory entry these two fields hold the hot spot; an icon keeps planes and
    // bits per pixel there.
    out.hotX = int(le(d, 10, 2));
    out.hotY = int(le(d, 12, 2));
    const std::uint32_t bytes = le(d, 14, 4), offset = le(d, 18, 4);
    EXPECT_EQ(offset, 22u);
    EXPECT_EQ(std::size_t(offset) + bytes, d.size()) << "the picture fills the rest of the file";
    EXPECT_EQ(le(d, 22, 4), 40u) << "bitmap header size";
    EXPECT_EQ(le(d, 26, 4), 32u);
    EXPECT_EQ(le(d, 30, 4), 64u) << "twice the height: colours and mask";
    EXPECT_EQ(le(d, 34, 2), 1u) << "planes";
    EXPECT_EQ(le(d, 36, 2), 32u) << "bits per pixel";
    EXPECT_EQ(le(d, 38, 4), 0u) << "uncompressed";
    // The colours take 32 * 32 * 4 = 4096 bytes, so the mask starts at 62 + 4096 = 4158. With 128
    // mask bytes the file ends at 4286, which is offset 22 plus a picture of 4264.
    constexpr std::size_t kColours = 62, kMask = kColours + 32 * 32 * 4;
    EXPECT_EQ(bytes, 40u + 32 * 32 * 4 + 32 * 4);
    // The mask is read below with [], which checks nothing, so a file cut short has to leave here.
    if (d.size() < kMask + 32 * 4)
        return out;
    for (int y = 0; y < 32; ++y) {
        // Top row y = 0 is stored row 31, whose colours start at 62 + 31 * 128 = 4030. Without the
        // flip the picture would be upside down against the hot spot, which counts from the top.
        const int stored = 31 - y;  // bottom row first
        for (int x = 0; x < 32; ++x) {
            const std::size_t at = kColours + std::size_t(stored * 32 + x) * 4;
            out.argb.push_back(le(d, at, 4));
            // One bit per pixel, leftmost in the high bit: x = 10 is byte 1, bit 0x20. A row of 32
            // pixels is exactly 4 bytes, so it needs no padding to the 4-byte boundary that bitmap
            // rows keep.
            out.clear.push_back((d[kMask + std::size_t(stored) * 4 + std::size_t(x / 8)] & (0x80 >> (x % 8))) != 0);
        }
    }
    return out;
}

}  // namespace

TEST(CursorFiles, EveryShippedCursorIsAWellFormedFileWithItsHotSpotOnAnOpaquePixel)
{
    // Holds the pixels of the cursors seen so far; insert reports false for a picture that is
    // already there.
    std::set<std::vector<std::uint32_t>> pictures;
    for (const ShippedCursor& c : shippedCursors()) {
        SCOPED_TRACE(c.path);
        const auto bytes = files_test::readWholeFile(std::string(ZARVONNE_GRAPHICS_DIR) + "/" + c.path);
        ASSERT_FALSE(bytes.empty());
        const ParsedCursor parsed = parseCursorFile(bytes);
        // Catches both early returns of parseCursorFile, so the loops below can index all 1024
        // pixels.
        ASSERT_EQ(parsed.argb.size(), 32u * 32u);
        EXPECT_EQ(parsed.hotX, c.hotX);
        EXPECT_EQ(parsed.hotY, c.hotY);
        // The alpha is the top byte. A hot spot at (5, 3) looks at index 3 * 32 + 5 = 101, and
        // anything short of fully opaque fails.
        EXPECT_EQ(parsed.argb[std::size_t(c.hotY * 32 + c.hotX)] >> 24, 255u) << "the hot spot is seen";
        int drawn = 0, edgeDrawn = 0;
        for (int i = 0; i < 32 * 32; ++i) {
            const bool clear = (parsed.argb[std::size_t(i)] >> 24) == 0;
            // A set mask bit means the screen shows through. It must be set exactly where alpha is
            // 0; a half transparent pixel counts as drawn and needs a clear bit.
            EXPECT_EQ(parsed.clear[std::size_t(i)], clear) << "the mask agrees with the alpha at " << i;
            drawn += clear ? 0 : 1;
            const int x = i % 32, y = i / 32;
            if (!clear && (x == 0 || y == 0 || x == 31 || y == 31))
                ++edgeDrawn;
        }
        // Together the two limits allow 61 to 767 drawn pixels out of 1024.
        EXPECT_GT(drawn, 60) << "a shape, not a speck";
        EXPECT_LT(drawn, 32 * 32 * 3 / 4) << "a shape, not a box";
        EXPECT_TRUE(pictures.insert(parsed.argb).second) << "each cursor is a picture of its own";
    }
}

TEST(CursorFiles, LoadThroughTheLayerAtTheirSizeAndHotSpot)
{
    for (const ShippedCursor& c : shippedCursors()) {
        SCOPED_TRACE(c.path);
        const auto cursor = platform::loadCursorFromFile(std::string(ZARVONNE_GRAPHICS_DIR) + "/" + c.path);
        // The checks below dereference the cursor, so a failed load must end the test here.
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(platform::cursorSize(*cursor), (platform::WindowSize{32, 32}));
        EXPECT_EQ(platform::cursorHotSpot(*cursor), (platform::WindowPoint{c.hotX, c.hotY}));
    }
}

// The program carries the built-in cursors compiled in: the same bytes as the shipped files, so
// what the generator's sheets show is what the player gets.
TEST(CursorFiles, CompiledInCursorsAreTheShippedOnesAndLoadFromTheirBytes)
{
    for (const BuiltInCursor& c : builtInCursors()) {
        SCOPED_TRACE(std::string(c.name));
        const std::span<const std::uint8_t> bytes = builtInCursorBytes(c.name);
        const auto shipped = files_test::readWholeFile(std::string(ZARVONNE_GRAPHICS_DIR) + "/" + builtInCursorPath(c.name));
        ASSERT_FALSE(bytes.empty());
        // With both ends given, std::equal also compares the lengths, so a missing or shorter
        // shipped file fails too.
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), shipped.begin(), shipped.end()));
        const auto cursor = platform::loadCursorFromBytes(bytes);
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(platform::cursorSize(*cursor), (platform::WindowSize{32, 32}));
        EXPECT_EQ(platform::cursorHotSpot(*cursor), (platform::WindowPoint{c.hotX, c.hotY}));
    }
    EXPECT_TRUE(builtInCursorBytes("assault").empty()) << "the order cursors are files a player may replace";
}

TEST(CursorFiles, TableNamesAShippedCursorOrASystemShapeForEveryEntry)
{
    ASSERT_EQ(cursorTable().size(), std::size_t(kCursorEntries));
    // Collects the replacement names for two uses: a repeated name fails in the loop, and the
    // order cursors are looked up in it at the end.
    std::set<std::string_view> fileNames;
    for (std::size_t i = 0; i < cursorTable().size(); ++i) {
        const CursorTableEntry& e = cursorTable()[i];
        // Entry numbers count from 1 in table order, so index 0 holds entry 1; an entry inserted
        // or moved without renumbering fails here.
        EXPECT_EQ(e.entry, int(i) + 1);
        EXPECT_TRUE(fileNames.insert(e.fileName).second) << e.fileName;
        // A built-in fallback must name a cursor that exists, and the other kinds must leave that
        // name empty.
        if (e.fallback == CursorFallback::builtIn)
            EXPECT_NE(findBuiltInCursor(e.builtInName), nullptr) << e.cursor;
        else
            EXPECT_TRUE(e.builtInName.empty()) << e.cursor;
    }
    // The order cursors' own files sit on the crosshair's hot spot, which they fall back to.
    const BuiltInCursor* crosshair = findBuiltInCursor("CROSSHAIRCURSOR");
    ASSERT_NE(crosshair, nullptr);
    for (const OrderCursorFile& c : orderCursorFiles()) {
        EXPECT_EQ(c.hotX, crosshair->hotX) << c.fileName;
        EXPECT_EQ(c.hotY, crosshair->hotY) << c.fileName;
        EXPECT_EQ(fileNames.count(c.fileName), 1u) << c.fileName << " is a replacement name of the table";
    }
}

#endif
