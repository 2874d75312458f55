// Tests of the 44-byte placement record and of storing and restoring a window's placement.
#include "platform/window_placement.h"

#include "platform_fixture.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <array>
#include <cstdint>

namespace platform::testing {
namespace {

// Checks the fixed 44-byte form of a window placement and the effect of applying a placement to a
// window. The record tests work on bytes alone: one compares the output with a written-out array
// and reads it back, the other damages single bytes and expects a refusal. The window tests set a
// placement and read it back after maximising, restoring or starting far off the screen. The
// normal rectangle is kept apart from the current size, so a maximised window still knows what to
// return to.
TEST(WindowPlacementRecordTest, SerialisesInTheStoredLayout)
{
    WindowPlacement p;
    p.showCmd = placementShowMaximized;
    p.normalRect = WindowRect{10, 20, 1210, 920};
    const auto bytes = serializePlacement(p);
    // Eleven 32-bit fields, low byte first: 1210 is 0x04BA and is stored as BA 04 00 00. The two
    // positions are not set here and show their default of -1.
    const std::array<std::uint8_t, 44> expected = {
        44, 0, 0, 0,  0, 0, 0, 0,  3, 0, 0, 0,                                // length, flags, showCmd
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,                       // min position -1, -1
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,                       // max position -1, -1
        10, 0, 0, 0,  20, 0, 0, 0,  0xBA, 0x04, 0, 0,  0x98, 0x03, 0, 0,     // 10, 20, 1210, 920
    };
    EXPECT_EQ(bytes, expected);
    WindowPlacement back;
    ASSERT_TRUE(parsePlacement(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back, p);
}

TEST(WindowPlacementRecordTest, RejectsDamagedRecords)
{
    WindowPlacement good;
    good.normalRect = WindowRect{0, 0, 200, 150};
    struct Case {
        const char* name;
        std::size_t offset;
        std::uint8_t value;
    };
    // Each row changes one byte of a valid record. At offset 28, the low byte of left, 0xFF gives
    // 255, beyond the right edge of 200; at offset 43, the top byte of bottom, 0x40 turns 150 into
    // more than a billion.
    const Case cases[] = {
        {"wrong length field", 0, 40},
        {"unknown show command", 8, 99},
        {"left beyond right", 28, 0xFF},
        {"absurd bottom", 43, 0x40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = serializePlacement(good);
        bytes[c.offset] = c.value;
        WindowPlacement out;
        // The records hold flags of 0, so a parser that wrote its output before refusing would
        // replace this 77.
        out.flags = 77;
        EXPECT_FALSE(parsePlacement(bytes.data(), bytes.size(), out));
        EXPECT_EQ(out.flags, 77u);  // untouched
    }
    const auto bytes = serializePlacement(good);
    WindowPlacement out;
    // One byte short is refused even though the bytes present are valid.
    EXPECT_FALSE(parsePlacement(bytes.data(), 43, out));
    EXPECT_FALSE(parsePlacement(nullptr, 44, out));
}

using WindowPlacementTest = PlatformTest;

TEST_F(WindowPlacementTest, StoredPlacementRestoresSizeAndState)
{
    const WindowHandle w = makeWindow();
    WindowPlacement p;
    p.showCmd = placementShowNormal;
    p.normalRect = WindowRect{30, 40, 30 + 700, 40 + 500};
    ASSERT_TRUE(setWindowPlacement(w, p));
    WindowPlacement now;
    ASSERT_TRUE(getWindowPlacement(w, now));
    EXPECT_EQ(now.showCmd, placementShowNormal);
    EXPECT_EQ(now.normalRect.width(), 700);
    EXPECT_EQ(now.normalRect.height(), 500);

    p.showCmd = placementShowMaximized;
    ASSERT_TRUE(setWindowPlacement(w, p));
    ASSERT_TRUE(getWindowPlacement(w, now));
    EXPECT_EQ(now.showCmd, placementShowMaximized);
    EXPECT_TRUE(isMaximized(w));
    EXPECT_EQ(now.normalRect.width(), 700);  // the size to go back to
}

// Maximised means the screen's available area even where no window manager acts on the request;
// restoring goes back to the placement's own frame.
TEST_F(WindowPlacementTest, MaximisedFillsTheAvailableAreaAndRestoresTheNormalFrame)
{
    const WindowHandle w = makeWindow();
    WindowPlacement p;
    p.showCmd = placementShowMaximized;
    p.normalRect = WindowRect{30, 40, 30 + 640, 40 + 509};
    ASSERT_TRUE(setWindowPlacement(w, p));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Within the few pixels of frame the offscreen platform adds around a window.
    const WindowRect maximised = windowRect(w);
    EXPECT_NEAR(maximised.width(), available.width(), 8);
    EXPECT_NEAR(maximised.height(), available.height(), 8);
    WindowPlacement now;
    ASSERT_TRUE(getWindowPlacement(w, now));
    EXPECT_EQ(now.showCmd, placementShowMaximized);
    EXPECT_EQ(now.normalRect.width(), 640);

    showWindow(w, ShowMode::restore);
    ASSERT_TRUE(getWindowPlacement(w, now));
    EXPECT_EQ(now.showCmd, placementShowNormal);
    // The whole rectangle is compared, position included, because restoring must also put the
    // window back where the placement had it.
    EXPECT_EQ(now.normalRect, p.normalRect);
}

TEST_F(WindowPlacementTest, PlacementOffEveryScreenIsBroughtBack)
{
    const WindowHandle w = makeWindow();
    WindowPlacement p;
    // An ordinary 640 by 480 window, so only its position is at fault. The checks ask that it was
    // moved back, not where to.
    p.normalRect = WindowRect{50000, 50000, 50640, 50480};
    ASSERT_TRUE(setWindowPlacement(w, p));
    const WindowRect r = windowRect(w);
    EXPECT_LT(r.left, 50000);
    EXPECT_LT(r.top, 50000);
}

}  // namespace
}  // namespace platform::testing
