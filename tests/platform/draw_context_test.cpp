// Drawing context: GDI rectangle edges, lines without their last pixel, styled pens, clips,
// rounded-rectangle regions, transforms, shapes and paths.
#include "platform/draw_context.h"
#include "support/painted_box.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using zarvonne::test::paintedBox;

namespace {

// Draws small shapes on small surfaces and checks which pixels changed, fixing the edge rules that
// GDI style drawing depends on. A DrawContext draws on the Surface it is given, using its selected
// pen, brush, clip and transform, so a test sets these before the drawing call. Results are read
// back as single pixels or through paintedBox, which is given the background colour and yields the
// bounds of what differs from it. Rectangles leave out their right and bottom edges, and boxes
// expected here follow the same rule.
constexpr ColorRef kRed = rgb(255, 0, 0);
constexpr ColorRef kWhite = rgb(255, 255, 255);
constexpr ColorRef kBlack = rgb(0, 0, 0);

}  // namespace

TEST(DrawContext, StartsWithGdiDefaults)
{
    DrawContext dc;
    EXPECT_EQ(dc.textColor(), kBlack);
    EXPECT_EQ(dc.backgroundColor(), kWhite);
    EXPECT_EQ(dc.backgroundMode(), BackgroundMode::Opaque);
    EXPECT_EQ(dc.pen(), (Pen{PenStyle::Solid, 1, kBlack}));
    EXPECT_EQ(dc.brush(), solidBrush(kWhite));
    EXPECT_TRUE(dc.transform().isIdentity());
    EXPECT_FALSE(dc.hasClip());
    // Setters hand back the value they replace, so a caller can restore it later.
    EXPECT_EQ(dc.setTextColor(kRed), kBlack);
    EXPECT_EQ(dc.textColor(), kRed);
}

TEST(DrawContext, FillAndFrameLeaveOutRightAndBottomEdges)
{
    Surface s(6, 6);
    DrawContext dc(&s);
    // With right and bottom left out, {1, 1, 3, 4} covers columns 1 to 2 and rows 1 to 3.
    ASSERT_TRUE(dc.fillRect({1, 1, 3, 4}, kRed));
    EXPECT_EQ(paintedBox(s, kBlack), (Rect{1, 1, 3, 4}));

    Surface f(6, 6);
    DrawContext fdc(&f);
    ASSERT_TRUE(fdc.frameRect({1, 1, 5, 4}, solidBrush(kRed)));
    EXPECT_EQ(paintedBox(f, kBlack), (Rect{1, 1, 5, 4}));
    EXPECT_EQ(f.colorAt(2, 2), kBlack);  // inside stays
    // The right edge of the frame is column 4 and its bottom edge row 3, one less than the 5 and 4
    // given.
    EXPECT_EQ(f.colorAt(4, 2), kRed);
    EXPECT_EQ(f.colorAt(2, 3), kRed);
    EXPECT_FALSE(dc.fillRect({3, 3, 3, 5}, kRed));  // empty
}

TEST(DrawContext, LinesLeaveOutTheirLastPixel)
{
    struct Case {
        Point from, to;
        Rect box;
    };
    // The end point is the one left out, so direction matters: from (4, 0) to (0, 0) columns 4
    // down to 1 are painted, giving the box {1, 0, 5, 1}, while the opposite direction paints
    // columns 0 to 3.
    const Case cases[] = {
        {{0, 0}, {4, 0}, {0, 0, 4, 1}},
        {{4, 0}, {0, 0}, {1, 0, 5, 1}},
        {{0, 0}, {3, 3}, {0, 0, 3, 3}},
        {{2, 5}, {2, 1}, {2, 2, 3, 6}},
    };
    for (const Case& c : cases) {
        Surface s(8, 8);
        DrawContext dc(&s);
        dc.selectPen(solidPen(kRed));
        dc.moveTo(c.from);
        ASSERT_TRUE(dc.lineTo(c.to));
        EXPECT_EQ(paintedBox(s, kBlack), c.box);
        // The position still moves to the unpainted end, so a following lineTo starts there and
        // fills that pixel in.
        EXPECT_EQ(dc.currentPosition(), c.to);
    }
}

TEST(DrawContext, PolylineDrawsInnerCornersButNotTheEnd)
{
    Surface s(8, 8);
    DrawContext dc(&s);
    dc.selectPen(solidPen(kRed));
    const Point pts[] = {{0, 0}, {4, 0}, {4, 4}};
    ASSERT_TRUE(dc.polyline(pts));
    // The corner (4, 0) is left out as the end of the first segment but painted as the start of
    // the second; (4, 4) has no segment after it and stays black.
    EXPECT_EQ(s.colorAt(4, 0), kRed);
    EXPECT_EQ(s.colorAt(4, 3), kRed);
    EXPECT_EQ(s.colorAt(4, 4), kBlack);
}

TEST(DrawContext, StyledPensFillGapsWithTheBackgroundWhenOpaque)
{
    struct Case {
        const char* name;
        PenStyle style;
        BackgroundMode mode;
        std::vector<int> runs;  // alternating on and off lengths from the start
    };
    // The runs of a case add up to 30, the length of the line: 18 + 6 + 6 for the dash and ten
    // runs of 3 for the dot. They cover pixels 0 to 29, and pixel 30 is the end left out.
    const Case cases[] = {
        {"dash opaque", PenStyle::Dash, BackgroundMode::Opaque, {18, 6, 6}},
        {"dot opaque", PenStyle::Dot, BackgroundMode::Opaque, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {"dash transparent", PenStyle::Dash, BackgroundMode::Transparent, {18, 6, 6}},
    };
    const ColorRef pen = rgb(200, 63, 63);
    const ColorRef gap = invertColor(pen);
    const ColorRef untouched = rgb(1, 2, 3);
    for (const Case& c : cases) {
        Surface s(40, 1);
        // The surface starts in a third colour, neither pen nor gap. A transparent gap can then be
        // told from one painted with the background.
        s.fill(pixelFromColor(untouched));
        DrawContext dc(&s);
        dc.selectPen({c.style, 1, pen});
        dc.setBackgroundColor(gap);
        dc.setBackgroundMode(c.mode);
        dc.moveTo({0, 0});
        ASSERT_TRUE(dc.lineTo({30, 0}));
        int x = 0;
        for (std::size_t r = 0; r < c.runs.size(); ++r) {
            const bool on = r % 2 == 0;
            const ColorRef want = on ? pen : (c.mode == BackgroundMode::Opaque ? gap : untouched);
            for (int i = 0; i < c.runs[r]; ++i, ++x)
                ASSERT_EQ(s.colorAt(x, 0), want) << c.name << " at " << x;
        }
        EXPECT_EQ(s.colorAt(30, 0), untouched) << c.name;
    }
}

TEST(DrawContext, WidePensDrawSolid)
{
    Surface s(30, 6);
    DrawContext dc(&s);
    dc.selectPen({PenStyle::Dash, 2, kRed});
    dc.moveTo({2, 3});
    ASSERT_TRUE(dc.lineTo({28, 3}));
    // A dash pen of width 2 would show gaps along this stretch if its style were applied. The
    // probes keep two pixels away from both ends of the line.
    for (int x = 4; x < 26; ++x)
        EXPECT_EQ(s.colorAt(x, 3), kRed) << x;
    const Rect box = paintedBox(s, kBlack);
    EXPECT_EQ(box.height(), 2);
}

TEST(DrawContext, ClipRectAndRoundedRegionLimitDrawing)
{
    Surface s(10, 10);
    DrawContext dc(&s);
    dc.setClipRect({2, 2, 5, 5});
    ASSERT_TRUE(dc.fillRect({0, 0, 10, 10}, kRed));
    EXPECT_EQ(paintedBox(s, kBlack), (Rect{2, 2, 5, 5}));
    dc.clearClip();
    // Without a clip the region reported is the whole surface, not an empty one.
    EXPECT_EQ(dc.clipRegion().boundingRect(), s.bounds());

    Surface r(40, 30);
    DrawContext rdc(&r);
    rdc.setClipRegion(Region::roundRect({0, 0, 40, 30}, 16, 16));
    ASSERT_TRUE(rdc.fillRect({0, 0, 40, 30}, kRed));
    struct Probe {
        Point p;
        bool inside;
    };
    // Ellipse axes of 16 give corners with a radius of 8. On the top row painting starts at x = 5,
    // and by symmetry ends at 39 - 5 = 34, so 4 and 35 are outside. At (0, 8) the left corner has
    // ended and the edge is straight.
    const Probe probes[] = {{{0, 0}, false},  {{39, 0}, false}, {{0, 29}, false}, {{39, 29}, false},
                            {{4, 0}, false},  {{5, 0}, true},   {{34, 0}, true},  {{35, 0}, false},
                            {{0, 8}, true},   {{8, 0}, true},   {{20, 15}, true}, {{1, 1}, false},
                            {{39, 21}, true}, {{34, 29}, true}};
    for (const Probe& p : probes)
        EXPECT_EQ(r.colorAt(p.p.x, p.p.y) == kRed, p.inside) << p.p.x << "," << p.p.y;
}

TEST(DrawContext, WorldTransformsScaleAboutAPointAndTurnText)
{
    Surface s(30, 30);
    DrawContext dc(&s);
    // Points move away from the fixed point (10, 10) by the factor 2: the right edge 12 becomes 10
    // + 2 * 2 = 14 and the bottom edge 13 becomes 10 + 3 * 2 = 16.
    dc.setTransform(Transform::scalingAbout(10, 10, 2.0));
    ASSERT_TRUE(dc.fillRect({10, 10, 12, 13}, kRed));
    EXPECT_EQ(paintedBox(s, kBlack), (Rect{10, 10, 14, 16}));

    // then() applies the translation after the turn. (10, 0) turns to (0, -10), upwards on the
    // surface, and is then moved to (5, 40); in the other order the offset itself would be turned.
    const Transform turn = Transform::rotation(-90).then(Transform::translation(5, 50));
    EXPECT_EQ(turn.map(Point{10, 0}), (Point{5, 40}));
    EXPECT_EQ(turn.map(Point{0, 3}), (Point{8, 50}));
    EXPECT_TRUE(Transform::scalingAbout(3, 3, 1.0).isIdentity());
}

TEST(DrawContext, EllipseStaysInsideItsBox)
{
    Surface s(14, 12);
    DrawContext dc(&s);
    dc.selectPen(solidPen(kRed));
    // A null brush leaves the inside unpainted, so the outline alone sets the painted box and the
    // middle stays black.
    dc.selectBrush(nullBrush());
    ASSERT_TRUE(dc.ellipse({2, 1, 12, 9}));
    EXPECT_EQ(paintedBox(s, kBlack), (Rect{2, 1, 12, 9}));
    EXPECT_EQ(s.colorAt(7, 5), kBlack);  // hollow
}

TEST(DrawContext, FilledTriangleAndRectangle)
{
    Surface s(12, 12);
    DrawContext dc(&s);
    dc.selectPen(solidPen(kRed));
    dc.selectBrush(solidBrush(kRed));
    // The slanted side runs along x + y = 10: (2, 2) lies inside with a sum of 4, and (8, 8)
    // outside with 16.
    const Point tri[] = {{0, 0}, {10, 0}, {0, 10}};
    ASSERT_TRUE(dc.polygon(tri));
    EXPECT_EQ(s.colorAt(2, 2), kRed);
    EXPECT_EQ(s.colorAt(8, 8), kBlack);

    Surface r(8, 8);
    DrawContext rdc(&r);
    rdc.selectPen(solidPen(kRed));
    rdc.selectBrush(solidBrush(kWhite));
    ASSERT_TRUE(rdc.rectangle({1, 1, 6, 5}));
    EXPECT_EQ(paintedBox(r, kBlack), (Rect{1, 1, 6, 5}));
    EXPECT_EQ(r.colorAt(1, 1), kRed);
    // The outline is drawn within the box, so its last corner is (5, 4), not (6, 5).
    EXPECT_EQ(r.colorAt(5, 4), kRed);
    EXPECT_EQ(r.colorAt(3, 2), kWhite);
}

TEST(DrawContext, PathsDrawOnlyWhenStroked)
{
    Surface s(10, 10);
    DrawContext dc(&s);
    dc.selectPen(solidPen(kRed));
    // Between beginPath and endPath the moves and lines are recorded rather than drawn; strokePath
    // then draws them with the pen.
    dc.beginPath();
    dc.moveTo({1, 1});
    dc.lineTo({6, 1});
    dc.lineTo({6, 6});
    dc.endPath();
    EXPECT_TRUE(paintedBox(s, kBlack).isEmpty());  // nothing yet
    ASSERT_TRUE(dc.strokePath());
    // The last point (6, 6) is left out as with a plain line, so the box ends at row 5 although
    // column 6 is included.
    EXPECT_EQ(paintedBox(s, kBlack), (Rect{1, 1, 7, 6}));
    EXPECT_TRUE(dc.strokePath());  // the path is used up
}

TEST(DrawContext, MasksTakeFillsLinesAndPixels)
{
    Surface m(6, 6, SurfaceFormat::Mono);
    DrawContext dc(&m);
    ASSERT_TRUE(dc.fillRect({0, 0, 3, 3}, kWhite));
    dc.selectPen(solidPen(kWhite));
    dc.moveTo({0, 5});
    ASSERT_TRUE(dc.lineTo({6, 5}));
    // Mask rows hold one byte per pixel, 0xFF for white. (2, 2) is the last pixel of the fill and
    // (3, 3) the first beyond it.
    EXPECT_EQ(m.row8(2)[2], 0xFF);
    EXPECT_EQ(m.row8(3)[3], 0x00);
    EXPECT_EQ(m.row8(5)[5], 0xFF);
    EXPECT_TRUE(dc.setPixel({5, 0}, kWhite));
    EXPECT_EQ(dc.pixel({5, 0}), kWhite);
    // Reading outside the surface gives an invalid colour marker instead of a pixel.
    EXPECT_EQ(dc.pixel({6, 0}), kInvalidColor);
}
