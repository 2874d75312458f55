// Blits: format conversions under raster operations, overlapping copies, clipping, stretching,
// transforms, pattern blits and masked drawing.
#include "platform/blits.h"
#include "platform/masks.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// Fills row by row: with width 2, entry 3 lands at (1, 1). Extra entries are ignored, and with too
// few the remaining pixels stay as the constructor left them.
Surface makeSurface(int w, int h, SurfaceFormat f, const std::vector<Pixel>& px)
{
    Surface s(w, h, f);
    for (int i = 0; i < w * h && i < static_cast<int>(px.size()); ++i)
        s.setPixelAt(i % w, i / w, px[static_cast<std::size_t>(i)]);
    return s;
}

// Lists pixels in the order makeSurface takes them. Mono and Gray8 surfaces are read as raw bytes,
// one per pixel, so a mono pixel appears in the expected lists as 0x00 or 0xFF.
std::vector<Pixel> pixelsOf(const Surface& s)
{
    std::vector<Pixel> out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            out.push_back(s.format() == SurfaceFormat::Argb32 ? s.pixelAt(x, y) : s.row8(y)[x]);
    return out;
}

// A surface whose every pixel is different, so misplaced copies show.
Surface numbered(int w, int h)
{
    // Row goes into the green byte and column into the blue, so (3, 2) is 0xFF000203. Values stay
    // distinct for widths up to 256.
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.setPixelAt(x, y, 0xFF000000u | static_cast<Pixel>(y * 256 + x));
    return s;
}

// All five carry alpha 0xFF. Black is therefore different from a clear pixel, which is 0.
constexpr Pixel kRed = 0xFFFF0000u;
constexpr Pixel kGreen = 0xFF00FF00u;
constexpr Pixel kBlue = 0xFF0000FFu;
constexpr Pixel kWhite = 0xFFFFFFFFu;
constexpr Pixel kBlack = 0xFF000000u;

}  // namespace

TEST(Blits, RasterOpsAndFormatConversions)
{
    constexpr auto C = SurfaceFormat::Argb32;
    constexpr auto M = SurfaceFormat::Mono;
    constexpr auto G = SurfaceFormat::Gray8;
    struct Case {
        const char* name;
        SurfaceFormat srcFormat;
        std::vector<Pixel> src;
        SurfaceFormat dstFormat;
        std::vector<Pixel> dst;
        RasterOp op;
        // The destination's two colours matter when a mono source is drawn in colour: 0x00 becomes
        // the text colour and 0xFF the background colour. The source's background colour matters
        // the other way round, as the one colour that turns into 0xFF in a mono destination.
        ColorRef dstText, dstBack, srcBack;
        std::vector<Pixel> want;
    };
    const ColorRef black = rgb(0, 0, 0), white = rgb(255, 255, 255);
    // Plain copy between colour surfaces carries alpha along, but the combining operations are
    // expected to leave it at 0xFF. White inverted into 0xFF123456 gives 0xFFEDCBA9, although XOR
    // of the two alpha bytes would be 0. In the same way NotSrcCopy of opaque red is opaque cyan,
    // not a pixel with alpha 0.
    const std::vector<Case> cases = {
        {"copy keeps alpha", C, {0x80402010u, kGreen}, C, {kBlack, kBlack}, RasterOp::SrcCopy, black, white, white,
         {0x80402010u, kGreen}},
        {"and", C, {kGreen, kWhite}, C, {0xFF123456u, 0xFF123456u}, RasterOp::SrcAnd, black, white, white,
         {0xFF003400u, 0xFF123456u}},
        {"paint", C, {kBlack, kBlue}, C, {0xFF102030u, 0xFF102030u}, RasterOp::SrcPaint, black, white, white,
         {0xFF102030u, 0xFF1020FFu}},
        {"not copy", C, {kBlack, kRed}, C, {kGreen, kGreen}, RasterOp::NotSrcCopy, black, white, white,
         {kWhite, 0xFF00FFFFu}},
        {"invert", C, {kWhite, kBlack}, C, {0xFF123456u, 0xFF123456u}, RasterOp::SrcInvert, black, white, white,
         {0xFFEDCBA9u, 0xFF123456u}},
        {"mono onto colour: 0 text, 1 background", M, {0x00, 0xFF}, C, {kGreen, kGreen}, RasterOp::SrcCopy, black,
         white, white, {kBlack, kWhite}},
        {"mono onto colour in other colours", M, {0x00, 0xFF}, C, {kGreen, kGreen}, RasterOp::SrcCopy,
         rgb(255, 0, 0), rgb(0, 0, 255), white, {kRed, kBlue}},
        {"mono mask and", M, {0x00, 0xFF}, C, {kGreen, kGreen}, RasterOp::SrcAnd, black, white, white,
         {kBlack, kGreen}},
        {"colour to mono: background colour is 1", C, {kWhite, kRed}, M, {0x00, 0x00}, RasterOp::SrcCopy, black,
         white, white, {0xFF, 0x00}},
        {"colour to mono with another key", C, {kWhite, kRed}, M, {0x00, 0x00}, RasterOp::SrcCopy, black, white,
         rgb(255, 0, 0), {0x00, 0xFF}},
        {"colour to mono ignores alpha", C, {0x00FFFFFFu, kRed}, M, {0x00, 0x00}, RasterOp::SrcCopy, black, white,
         white, {0xFF, 0x00}},
        {"mono not copy", M, {0x00, 0xFF}, M, {0x00, 0x00}, RasterOp::NotSrcCopy, black, white, white,
         {0xFF, 0x00}},
        {"colour to 8-bit takes alpha", C, {0x80402010u, kGreen}, G, {0, 0}, RasterOp::SrcCopy, black, white, white,
         {0x80, 0xFF}},
    };
    for (const Case& c : cases) {
        Surface src = makeSurface(2, 1, c.srcFormat, c.src);
        Surface dst = makeSurface(2, 1, c.dstFormat, c.dst);
        DrawContext sdc(&src);
        DrawContext ddc(&dst);
        ddc.setTextColor(c.dstText);
        ddc.setBackgroundColor(c.dstBack);
        // The key for turning colour into mono is set on the source context, not on the
        // destination.
        sdc.setBackgroundColor(c.srcBack);
        ASSERT_TRUE(bitBlt(ddc, 0, 0, 2, 1, sdc, 0, 0, c.op)) << c.name;
        EXPECT_EQ(pixelsOf(dst), c.want) << c.name;
    }
}

TEST(Blits, OverlappingCopiesWithinOneSurfaceMoveEveryPixelOnce)
{
    struct Case {
        const char* name;
        int sx, sy, dx, dy, w, h;
        bool twoPieceClip;
    };
    // The directions matter because a copy in place has to read each pixel before overwriting it.
    // Moving right along a row calls for the opposite order from moving left, and the same goes
    // for down and up.
    const Case cases[] = {
        {"down and right", 0, 0, 1, 2, 5, 4, false},
        {"up and left", 1, 2, 0, 0, 5, 4, false},
        {"right along the same rows", 0, 0, 2, 0, 5, 6, false},
        {"left along the same rows", 2, 0, 0, 0, 5, 6, false},
        {"down through a clip of two pieces", 0, 0, 1, 1, 6, 5, true},
        {"up through a clip of two pieces", 1, 1, 0, 0, 6, 5, true},
    };
    for (const Case& c : cases) {
        Surface s = numbered(8, 8);
        // Expected values come from this copy, since the surface itself is both source and
        // destination.
        const Surface before = s.clone();
        DrawContext dc(&s);
        // Covers the whole surface, so the check below can ask the region in every case, even
        // where the context gets no clip.
        Region clip(Rect{0, 0, 8, 8});
        if (c.twoPieceClip) {
            // The pieces are columns 0 to 2 over the full height and columns 4 to 7 from row 2
            // down. Moving by (1, 1), pixel (5, 3) takes the old value of (4, 2), 0xFF000204,
            // although (4, 2) is itself overwritten by the same blit.
            clip = Region(Rect{0, 0, 3, 8}).united(Region(Rect{4, 2, 8, 8}));
            dc.setClipRegion(clip);
        }
        ASSERT_TRUE(bitBlt(dc, c.dx, c.dy, c.w, c.h, dc, c.sx, c.sy, RasterOp::SrcCopy)) << c.name;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool inside = Rect::fromSize(c.dx, c.dy, c.w, c.h).contains({x, y}) && clip.contains({x, y});
                // Undoes the move to find where the pixel came from. Pixels outside the rectangle
                // or the clip must keep their old value.
                const Pixel want = inside ? before.pixelAt(x - c.dx + c.sx, y - c.dy + c.sy) : before.pixelAt(x, y);
                ASSERT_EQ(s.pixelAt(x, y), want) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(Blits, ClipAndSourceEdgesLeaveOtherPixelsAlone)
{
    Surface src(2, 2);
    src.fill(kRed);
    Surface dst(4, 4);
    dst.fill(kBlue);
    DrawContext sdc(&src);
    DrawContext ddc(&dst);
    ddc.setClipRect({0, 0, 4, 2});
    // Source rectangle (1, 1, 3, 3) reaches past the 2 by 2 source: only its pixel (1, 1) exists.
    ASSERT_TRUE(bitBlt(ddc, 0, 0, 3, 3, sdc, 1, 1, RasterOp::SrcCopy));
    EXPECT_EQ(dst.pixelAt(0, 0), kRed);
    EXPECT_EQ(dst.pixelAt(1, 0), kBlue);  // source column 2 does not exist
    EXPECT_EQ(dst.pixelAt(0, 1), kBlue);  // source row 2 does not exist
    // With the clip cut to one row, the 4 by 4 request can change only (0, 0) and (1, 0): the
    // source has two columns, and its second row is clipped away.
    ddc.setClipRect({0, 0, 4, 1});
    ASSERT_TRUE(bitBlt(ddc, 0, 0, 4, 4, sdc, 0, 0, RasterOp::SrcCopy));
    EXPECT_EQ(dst.pixelAt(1, 0), kRed);
    EXPECT_EQ(dst.pixelAt(1, 1), kBlue);  // clipped away
    // Negative offsets land partly outside the destination without harm.
    ddc.clearClip();
    // Of the four source pixels only (1, 1) lands on the surface, at (0, 0).
    EXPECT_TRUE(bitBlt(ddc, -1, -1, 2, 2, sdc, 0, 0, RasterOp::SrcCopy));
    EXPECT_EQ(dst.pixelAt(0, 0), kRed);
}

TEST(Blits, OneToOneCopiesLandWhereClipDestinationAndSourceAllowAndNowhereElse)
{
    // Every destination pixel against its own rule: copied when inside the clip, the destination
    // and the source, else untouched. Clips of one rectangle and of two, source rectangles that
    // start before the source or run past it.
    const Surface src = numbered(5, 4);
    // DrawContext takes a pointer to a non-const surface; this context serves only as a source
    // here, so the const picture is not written to.
    DrawContext sdc(const_cast<Surface*>(&src));
    struct Case {
        const char* name;
        std::vector<Rect> clip;  // empty: no clip
        int x, y, width, height, sx, sy;
    };
    // With the source starting at (-2, -1), destination (2, 1) is the first pixel to receive
    // anything, source pixel (0, 0). With it starting at (3, 2), only two columns and two rows are
    // left, landing at columns 2 and 3 of rows 1 and 2.
    const Case cases[] = {
        {"no clip, inside", {}, 1, 1, 3, 2, 1, 1},
        {"one rectangle", {{2, 0, 6, 3}}, 0, 0, 5, 4, 0, 0},
        {"two rectangles", {{0, 0, 2, 2}, {3, 2, 7, 5}}, 0, 0, 5, 4, 0, 0},
        {"source starts before the source", {{1, 1, 7, 6}}, 0, 0, 5, 4, -2, -1},
        {"source runs past the source", {}, 2, 1, 5, 4, 3, 2},
        {"destination off the left and top", {{0, 0, 3, 3}}, -2, -1, 5, 4, 0, 0},
        {"empty clip", {{3, 3, 3, 3}}, 0, 0, 5, 4, 0, 0},
    };
    for (const Case& c : cases) {
        Surface dst(7, 6);
        dst.fill(kBlue);
        DrawContext ddc(&dst);
        Region clip;
        for (const Rect& r : c.clip)
            clip = clip.united(Region(r));
        // An empty list means no clip is set, while a list holding one empty rectangle sets a clip
        // that lets nothing through. The blit still reports success in that second case.
        if (!c.clip.empty())
            ddc.setClipRegion(clip);
        ASSERT_TRUE(bitBlt(ddc, c.x, c.y, c.width, c.height, sdc, c.sx, c.sy, RasterOp::SrcCopy)) << c.name;
        for (int y = 0; y < dst.height(); ++y)
            for (int x = 0; x < dst.width(); ++x) {
                const int fromX = c.sx + x - c.x;
                const int fromY = c.sy + y - c.y;
                const bool inBlit = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height;
                const bool inSource = fromX >= 0 && fromX < src.width() && fromY >= 0 && fromY < src.height();
                // The region stays empty when no clip was listed and would contain no point, so
                // that case has to be accepted first.
                const bool inClip = c.clip.empty() || clip.contains({x, y});
                const Pixel want = inBlit && inSource && inClip ? src.pixelAt(fromX, fromY) : kBlue;
                ASSERT_EQ(dst.pixelAt(x, y), want) << c.name << " at " << x << "," << y;
            }
    }
}

TEST(Blits, StretchSamplesTheNearestPixel)
{
    struct Case {
        const char* name;
        int srcW, dstW;
        std::vector<int> columns;  // source column of each destination column
    };
    // The source column is x * srcW / dstW rounded down. For three to five that is 0, 0.6, 1.2,
    // 1.8 and 2.4, hence 0, 0, 1, 1, 2. Sampling at pixel centres would choose other columns, such
    // as 1 and 3 when halving.
    const Case cases[] = {
        {"double", 2, 4, {0, 0, 1, 1}},
        {"half", 4, 2, {0, 2}},
        {"three to five", 3, 5, {0, 0, 1, 1, 2}},
        {"same", 3, 3, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        // Both surfaces are square, so the one table of columns serves for the rows as well.
        Surface src = numbered(c.srcW, c.srcW);
        Surface dst(c.dstW, c.dstW);
        DrawContext sdc(&src);
        DrawContext ddc(&dst);
        ddc.setStretchMode(StretchMode::ColorOnColor);
        ASSERT_TRUE(stretchBlt(ddc, 0, 0, c.dstW, c.dstW, sdc, 0, 0, c.srcW, c.srcW, RasterOp::SrcCopy)) << c.name;
        for (int y = 0; y < c.dstW; ++y)
            for (int x = 0; x < c.dstW; ++x)
                EXPECT_EQ(dst.pixelAt(x, y),
                          src.pixelAt(c.columns[static_cast<std::size_t>(x)], c.columns[static_cast<std::size_t>(y)]))
                    << c.name << " at " << x << "," << y;
    }
}

TEST(Blits, StretchWithinOneSurfaceReadsTheOriginal)
{
    Surface s = numbered(6, 6);
    const Surface before = s.clone();
    DrawContext dc(&s);
    // The 3 by 3 corner grows over itself. Pixel (2, 0) needs the old (1, 0), which by then may
    // already hold a copy of (0, 0), so the source has to be kept apart from what is written.
    ASSERT_TRUE(stretchBlt(dc, 0, 0, 6, 6, dc, 0, 0, 3, 3, RasterOp::SrcCopy));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(s.pixelAt(x, y), before.pixelAt(x / 2, y / 2));
}

TEST(Blits, ScalingTransformAboutAPointKeepsTheCornerAndDoublesTheSize)
{
    Surface src = numbered(2, 2);
    Surface dst(20, 20);
    dst.fill(kBlue);
    DrawContext sdc(&src);
    DrawContext ddc(&dst);
    // A coordinate x maps to 10 + (x - 10) * 2, so the blit from 10 to 12 covers 10 to 14 with the
    // end exclusive. Each source pixel fills a 2 by 2 block: (12, 11) shows source (1, 0), and
    // (14, 14) is just outside.
    ddc.setTransform(Transform::scalingAbout(10, 10, 2.0));
    ASSERT_TRUE(bitBlt(ddc, 10, 10, 2, 2, sdc, 0, 0, RasterOp::SrcCopy));
    ddc.resetTransform();
    EXPECT_EQ(dst.pixelAt(10, 10), src.pixelAt(0, 0));
    EXPECT_EQ(dst.pixelAt(13, 13), src.pixelAt(1, 1));
    EXPECT_EQ(dst.pixelAt(12, 11), src.pixelAt(1, 0));
    EXPECT_EQ(dst.pixelAt(14, 14), kBlue);
    EXPECT_EQ(dst.pixelAt(9, 10), kBlue);
}

TEST(Blits, PatternBlitsUseTheBrush)
{
    Surface dst(3, 1);
    dst.fill(0xFF102030u);
    DrawContext dc(&dst);
    dc.selectBrush(solidBrush(rgb(0xFF, 0, 0)));
    // The three operations act on the same starting colour 0xFF102030. PatCopy takes the brush,
    // DstInvert ignores it and gives 0xFFEFDFCF, and PatInvert combines both: 0x10 ^ 0xFF is 0xEF
    // in red, the rest is unchanged. Alpha stays 0xFF throughout.
    ASSERT_TRUE(patBlt(dc, 0, 0, 1, 1, RasterOp::PatCopy));
    ASSERT_TRUE(patBlt(dc, 1, 0, 1, 1, RasterOp::DstInvert));
    ASSERT_TRUE(patBlt(dc, 2, 0, 1, 1, RasterOp::PatInvert));
    EXPECT_EQ(dst.pixelAt(0, 0), kRed);
    EXPECT_EQ(dst.pixelAt(1, 0), 0xFFEFDFCFu);
    EXPECT_EQ(dst.pixelAt(2, 0), 0xFFEF2030u);
    // An operation that needs a source picture is refused, as patBlt has none.
    EXPECT_FALSE(patBlt(dc, 0, 0, 1, 1, RasterOp::SrcCopy));
}

TEST(Blits, MaskBuiltWithRasterOpsMatchesTheKeyedMaskAndDrawsTransparently)
{
    // A picture with a white background, made into mask and blackened picture the way the
    // bitmap cache does it: copy to mono, invert, AND back into the picture.
    Surface image = makeSurface(3, 1, SurfaceFormat::Argb32, {kWhite, kRed, kWhite});
    DrawContext imageDc(&image);
    // This colour is used twice: as the key when the picture is copied to mono, and as the white
    // that 0xFF stands for when the inverse is ANDed back.
    imageDc.setBackgroundColor(rgb(255, 255, 255));
    Surface mask(3, 1, SurfaceFormat::Mono);
    Surface inverse(3, 1, SurfaceFormat::Mono);
    DrawContext maskDc(&mask);
    DrawContext inverseDc(&inverse);
    // The pixels white, red, white give the mask FF, 00, FF and the inverse 00, FF, 00. ANDing the
    // inverse then blackens the white pixels and leaves red as it was. The mask must be made
    // first, because the last step destroys the key colour in the picture.
    ASSERT_TRUE(bitBlt(maskDc, 0, 0, 3, 1, imageDc, 0, 0, RasterOp::SrcCopy));
    ASSERT_TRUE(bitBlt(inverseDc, 0, 0, 3, 1, maskDc, 0, 0, RasterOp::NotSrcCopy));
    ASSERT_TRUE(bitBlt(imageDc, 0, 0, 3, 1, inverseDc, 0, 0, RasterOp::SrcAnd));

    Surface original = makeSurface(3, 1, SurfaceFormat::Argb32, {kWhite, kRed, kWhite});
    // The mask is built before blackenKey runs; afterwards no white would be left to find.
    EXPECT_EQ(pixelsOf(mask), pixelsOf(buildMonoMask(original, rgb(255, 255, 255))));
    blackenKey(original, rgb(255, 255, 255));
    EXPECT_EQ(pixelsOf(image), pixelsOf(original));
    EXPECT_EQ(pixelsOf(image), (std::vector<Pixel>{kBlack, kRed, kBlack}));

    Surface screen(3, 1);
    screen.fill(kBlue);
    DrawContext screenDc(&screen);
    // Where the mask is 0xFF the screen stays, and where it is 0x00 the picture shows.
    ASSERT_TRUE(drawMasked(screenDc, 0, 0, 3, 1, image, mask, 0, 0, 3, 1));
    EXPECT_EQ(pixelsOf(screen), (std::vector<Pixel>{kBlue, kRed, kBlue}));
}

TEST(Blits, MaskedOutlineDarkensTheDiagonalNeighbours)
{
    Surface image(3, 3);
    image.fill(kRed);
    // No pixel of the red picture matches white, so the mask is 0x00 throughout and the whole 3 by
    // 3 square counts as picture.
    Surface mask = buildMonoMask(image, rgb(255, 255, 255));
    Surface screen(7, 7);
    screen.fill(kWhite);
    DrawContext dc(&screen);
    ASSERT_TRUE(drawMasked(dc, 2, 2, 3, 3, image, mask, 0, 0, 3, 3, true));
    // The mask goes down at the four diagonal offsets only; together they cover the picture.
    for (int y = 2; y < 5; ++y)
        for (int x = 2; x < 5; ++x)
            EXPECT_EQ(screen.pixelAt(x, y), kRed) << x << "," << y;
    // Shifted by one, the mask covers columns 1 to 3 or 3 to 5, and the same rows. The four copies
    // meet in the middle and fill the square from 1 to 5 without gaps, so (1, 3), straight beside
    // the picture, is dark too.
    for (Point p : {Point{1, 1}, Point{5, 1}, Point{1, 5}, Point{5, 5}, Point{1, 3}, Point{5, 3}, Point{3, 1}})
        EXPECT_EQ(screen.pixelAt(p.x, p.y), kBlack) << p.x << "," << p.y;
    // The outline is one pixel wide, so the outermost ring of the 7 by 7 screen stays white.
    for (Point p : {Point{0, 0}, Point{6, 3}, Point{3, 6}, Point{0, 3}})
        EXPECT_EQ(screen.pixelAt(p.x, p.y), kWhite) << p.x << "," << p.y;
}

TEST(Blits, KeyToTransparentClearsOnlyTheKey)
{
    // The second pixel differs from the key by one in red and must survive: the match is exact.
    // The matching pixel becomes 0, with its alpha cleared along with its colour.
    Surface s = makeSurface(2, 1, SurfaceFormat::Argb32, {kWhite, 0xFFFEFFFFu});
    keyToTransparent(s, rgb(255, 255, 255));
    EXPECT_EQ(pixelsOf(s), (std::vector<Pixel>{0u, 0xFFFEFFFFu}));
}

TEST(Blits, HugeDestinationRectanglesCostOnlyWhatIsVisible)
{
    Surface src(1, 1);
    src.fill(kRed);
    Surface dst(4, 4);
    DrawContext sdc(&src);
    DrawContext ddc(&dst);
    // The rectangle has 2^60 pixels, of which 16 are visible. Walking through all of them would
    // never finish in practice, so the blit has to clip before it loops.
    ASSERT_TRUE(stretchBlt(ddc, -1000000, -1000000, 1 << 30, 1 << 30, sdc, 0, 0, 1, 1, RasterOp::SrcCopy));
    EXPECT_EQ(pixelsOf(dst), std::vector<Pixel>(16, kRed));
    ASSERT_TRUE(alphaBlend(ddc, 0, 0, 1 << 30, 1 << 30, sdc, 0, 0, 1, 1));
}

TEST(Blits, RefusesMissingTargets)
{
    Surface s(2, 2);
    DrawContext none;
    DrawContext dc(&s);
    // A context without a surface is refused as destination and as source. The last call has a
    // source rectangle of width 0, which leaves nothing to sample.
    EXPECT_FALSE(bitBlt(none, 0, 0, 1, 1, dc, 0, 0, RasterOp::SrcCopy));
    EXPECT_FALSE(bitBlt(dc, 0, 0, 1, 1, none, 0, 0, RasterOp::SrcCopy));
    EXPECT_FALSE(stretchBlt(dc, 0, 0, 1, 1, dc, 0, 0, 0, 1, RasterOp::SrcCopy));
}
