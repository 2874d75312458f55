// Surfaces: sizes and limits, pixel access bounds, mask pixels.
#include "platform/surface.h"

#include <gtest/gtest.h>

using namespace platform;

// Pins down what a Surface promises at its edges: refused sizes leave it null, access outside
// answers with a marker value instead of a pixel, masks hold only black or white, and copies and
// moves have a defined result. Each test builds small surfaces of its own, so none depends on
// another.
TEST(Surface, RefusesSizesOutsideTheLimits)
{
    struct Case {
        int w, h;
        bool ok;
    };
    // 20000 x 20000 would be 400 million pixels, or 1.6 GB at four bytes each.
    const Case cases[] = {{1, 1, true},   {0, 5, false}, {5, -1, false}, {kMaxSurfaceSide + 1, 1, false},
                          {20000, 20000, false}, {64, 32, true}};
    for (const Case& c : cases) {
        Surface s(c.w, c.h);
        EXPECT_EQ(!s.isNull(), c.ok) << c.w << "x" << c.h;
        if (c.ok) {
            EXPECT_EQ(s.size(), (Size{c.w, c.h}));
        }
    }
}

TEST(Surface, NewColourSurfaceIsOpaqueBlackAndMaskIsBlack)
{
    Surface colour(3, 2);
    Surface mask(3, 2, SurfaceFormat::Mono);
    EXPECT_EQ(colour.pixelAt(2, 1), 0xFF000000u);
    EXPECT_EQ(mask.colorAt(2, 1), rgb(0, 0, 0));
}

TEST(Surface, PixelAccessOutsideIsHarmless)
{
    Surface s(4, 4);
    EXPECT_EQ(s.colorAt(-1, 0), kInvalidColor);
    EXPECT_EQ(s.colorAt(4, 0), kInvalidColor);
    EXPECT_FALSE(s.setColorAt(0, 4, rgb(1, 2, 3)));
    EXPECT_EQ(s.row(4), nullptr);
    // A colour surface has no byte rows, so even a valid row number gives null.
    EXPECT_EQ(s.row8(0), nullptr);
    EXPECT_TRUE(s.setColorAt(3, 3, rgb(1, 2, 3)));
    EXPECT_EQ(s.colorAt(3, 3), rgb(1, 2, 3));
    EXPECT_EQ(s.pixelAt(3, 3), 0xFF010203u);
}

TEST(Surface, MonoMaskStoresBlackOrWhite)
{
    Surface m(2, 1, SurfaceFormat::Mono);
    m.setColorAt(0, 0, rgb(250, 250, 250));
    // Mask pixels are not stored as given: this dark colour becomes 0x00, the light one above
    // 0xFF.
    m.setColorAt(1, 0, rgb(90, 20, 10));
    EXPECT_EQ(m.row8(0)[0], 0xFF);
    EXPECT_EQ(m.row8(0)[1], 0x00);
    EXPECT_EQ(m.colorAt(0, 0), rgb(255, 255, 255));
}

TEST(Surface, CloneIsIndependent)
{
    Surface a(2, 2);
    a.fill(0xFF112233u);
    Surface b = a.clone();
    b.setPixelAt(0, 0, 0xFF000000u);
    EXPECT_EQ(a.pixelAt(0, 0), 0xFF112233u);
}

TEST(Surface, MovedFromSurfaceIsNull)
{
    Surface a(2, 2);
    Surface b = std::move(a);
    EXPECT_TRUE(a.isNull());  // NOLINT(bugprone-use-after-move): the state after a move is defined
    EXPECT_EQ(a.colorAt(0, 0), kInvalidColor);
    Surface c(3, 3);
    // The assignment replaces the 3 x 3 content, size included.
    c = std::move(b);
    EXPECT_TRUE(b.isNull());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(c.size(), (Size{2, 2}));
}
