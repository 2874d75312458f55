// The cursors we ship: each file is a well-formed Windows cursor file read by the format's own
// rules (one 32 x 32, 32-bit picture with its mask), carries the table's hot spot on a pixel the
// player sees, and loads through the platform layer with that hot spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "files/files_test_support.h"
#include "graphics/cursor_table.h"
#include "graphics/shipped_cursors.h"
#include "platform/cursors.h"

#ifdef ZARVONNE_GRAPHICS_DIR

namespace {

struct ShippedCursor {
    std::string path;  // relative to the picture folder
    int hotX, hotY;
};

std::vector<ShippedCursor> shippedCursors()
{
    std::vector<ShippedCursor> out;
    for (const ShippedCursorFile& c : shippedCursorFiles())
        out.push_back({shippedCursorPath(c.fileName), c.hotX, c.hotY});
    return out;
}

std::uint32_t le(const std::vector<std::uint8_t>& d, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= std::uint32_t(d.at(at + std::size_t(i))) << (8 * i);
    return v;
}

struct ParsedCursor {
    int hotX = -1, hotY = -1;
    std::vector<std::uint32_t> argb;  // top row first
    std::vector<bool> clear;          // the mask's bit, top row first
};

// Reads a cursor file as the format lays it out; every field checked on the way.
ParsedCursor parseCursorFile(const std::vector<std::uint8_t>& d)
{
    ParsedCursor out;
    EXPECT_GE(d.size(), 22u + 40u);
    if (d.size() < 62)
        return out;
    EXPECT_EQ(le(d, 0, 2), 0u) << "reserved";
    EXPECT_EQ(le(d, 2, 2), 2u) << "a cursor, not an icon";
    EXPECT_EQ(le(d, 4, 2), 1u) << "one picture";
    EXPECT_EQ(d[6], 32) << "width";
    EXPECT_EQ(d[7], 32) << "height";
    EXPECT_EQ(d[8], 0) << "no palette";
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
    constexpr std::size_t kColours = 62, kMask = kColours + 32 * 32 * 4;
    EXPECT_EQ(bytes, 40u + 32 * 32 * 4 + 32 * 4);
    if (d.size() < kMask + 32 * 4)
        return out;
    for (int y = 0; y < 32; ++y) {
        const int stored = 31 - y;  // bottom row first
        for (int x = 0; x < 32; ++x) {
            const std::size_t at = kColours + std::size_t(stored * 32 + x) * 4;
            out.argb.push_back(le(d, at, 4));
            out.clear.push_back((d[kMask + std::size_t(stored) * 4 + std::size_t(x / 8)] & (0x80 >> (x % 8))) != 0);
        }
    }
    return out;
}

}  // namespace

TEST(CursorFiles, EveryShippedCursorIsAWellFormedFileWithItsHotSpotOnAnOpaquePixel)
{
    std::set<std::vector<std::uint32_t>> pictures;
    for (const ShippedCursor& c : shippedCursors()) {
        SCOPED_TRACE(c.path);
        const auto bytes = files_test::readWholeFile(std::string(ZARVONNE_GRAPHICS_DIR) + "/" + c.path);
        ASSERT_FALSE(bytes.empty());
        const ParsedCursor parsed = parseCursorFile(bytes);
        ASSERT_EQ(parsed.argb.size(), 32u * 32u);
        EXPECT_EQ(parsed.hotX, c.hotX);
        EXPECT_EQ(parsed.hotY, c.hotY);
        EXPECT_EQ(parsed.argb[std::size_t(c.hotY * 32 + c.hotX)] >> 24, 255u) << "the hot spot is seen";
        int drawn = 0, edgeDrawn = 0;
        for (int i = 0; i < 32 * 32; ++i) {
            const bool clear = (parsed.argb[std::size_t(i)] >> 24) == 0;
            EXPECT_EQ(parsed.clear[std::size_t(i)], clear) << "the mask agrees with the alpha at " << i;
            drawn += clear ? 0 : 1;
            const int x = i % 32, y = i / 32;
            if (!clear && (x == 0 || y == 0 || x == 31 || y == 31))
                ++edgeDrawn;
        }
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
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(platform::cursorSize(*cursor), (platform::WindowSize{32, 32}));
        EXPECT_EQ(platform::cursorHotSpot(*cursor), (platform::WindowPoint{c.hotX, c.hotY}));
    }
}

TEST(CursorFiles, EveryEntryWithAPictureIsShippedUnderItsFileName)
{
    // The 13 built-in pictures and the three order cursors: sixteen files; the arrow, wait and
    // sizing entries stay the system's.
    const auto shipped = shippedCursorFiles();
    EXPECT_EQ(shipped.size(), 16u);
    std::set<std::string_view> pictures;
    for (const CursorEntry& e : cursorEntries()) {
        const auto it = std::find_if(shipped.begin(), shipped.end(), [&](const ShippedCursorFile& f) { return f.fileName == e.fileName; });
        EXPECT_EQ(it != shipped.end(), e.systemShape == SystemCursorShape::none) << e.fileName;
        if (it == shipped.end())
            continue;
        pictures.insert(it->picture);
        const BuiltInCursor* builtIn = findBuiltInCursor(e.resource);
        ASSERT_NE(builtIn, nullptr) << e.fileName;
        EXPECT_EQ(it->hotX, builtIn->hotX) << e.fileName;
        EXPECT_EQ(it->hotY, builtIn->hotY) << e.fileName;
    }
    EXPECT_EQ(pictures.size(), 16u) << "the order cursors have pictures of their own";
    for (std::string_view order : {"assault", "bombard", "airBombard"}) {
        const auto it = std::find_if(shipped.begin(), shipped.end(), [&](const ShippedCursorFile& f) { return f.fileName == order; });
        ASSERT_NE(it, shipped.end()) << order;
        EXPECT_EQ(it->hotX, 15) << order;
        EXPECT_EQ(it->hotY, 16) << order;
    }
}

#endif
