// Alpha blending: per-pixel and constant alpha on premultiplied pixels, stretching, refusals.
#include "platform/blits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

using namespace platform;

// Each case blends one source pixel onto one destination pixel and demands the exact result. A
// channel becomes the source channel scaled by the constant alpha, plus the destination channel
// scaled by 255 minus the scaled source alpha. Half white over blue keeps 127/255 of the blue, so
// blue comes to 128 + 127 = 255 while red and green end at 128.
TEST(AlphaBlend, BlendsPremultipliedPixels)
{
    struct Case {
        const char* name;
        Pixel src, dst;
        BlendFunction blend;
        Pixel want;
    };
    // Two cases pin down finer rules. With constant 128 the half-alpha source becomes 128 * 128 /
    // 255 = 64.25, rounded to 64, and 191 of the destination alpha is kept, giving 0xFF404040. The
    // source with alpha 0x10 but red 0xFF would reach red 255 + 239, which has to stop at 255
    // instead of carrying into the alpha byte.
    const Case cases[] = {
        {"opaque source replaces", 0xFFFF0000u, 0xFF0000FFu, {255, true}, 0xFFFF0000u},
        {"transparent source keeps", 0x00000000u, 0xFF0000FFu, {255, true}, 0xFF0000FFu},
        {"half white over blue", 0x80808080u, 0xFF0000FFu, {255, true}, 0xFF8080FFu},
        {"half white over nothing", 0x80808080u, 0x00000000u, {255, true}, 0x80808080u},
        {"constant half of opaque red", 0xFFFF0000u, 0xFF0000FFu, {128, true}, 0xFF80007Fu},
        {"constant zero draws nothing", 0xFFFF0000u, 0xFF0000FFu, {0, true}, 0xFF0000FFu},
        {"without source alpha the source is opaque", 0x00FF0000u, 0xFF0000FFu, {255, false}, 0xFFFF0000u},
        {"without source alpha, constant quarter", 0x00FF0000u, 0xFF0000FFu, {64, false}, 0xFF4000BFu},
        {"improperly premultiplied source saturates", 0x10FF0000u, 0xFFFFFFFFu, {255, true}, 0xFFFFEFEFu},
        {"constant alpha on half alpha", 0x80808080u, 0xFF000000u, {128, true}, 0xFF404040u},
    };
    for (const Case& c : cases) {
        Surface src(1, 1);
        Surface dst(1, 1);
        src.setPixelAt(0, 0, c.src);
        dst.setPixelAt(0, 0, c.dst);
        DrawContext sdc(&src);
        DrawContext ddc(&dst);
        ASSERT_TRUE(alphaBlend(ddc, 0, 0, 1, 1, sdc, 0, 0, 1, 1, c.blend)) << c.name;
        EXPECT_EQ(dst.pixelAt(0, 0), c.want) << c.name << std::hex << " got " << dst.pixelAt(0, 0);
    }
}

TEST(AlphaBlend, ARowBlendsAsItsPixelsOneByOne)
{
    // Runs of solid and clear pixels go a group at a time; a run broken by one translucent or clear
    // pixel, and the pixels after the last group, go through the blend.
    const std::vector<Pixel> row = {
        0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu,  // solid
        0, 0, 0, 0,                                          // clear
        0xFFFF0000u, 0x80808080u, 0xFF00FF00u, 0xFF0000FFu,  // solid but one
        0xFFFF0000u, 0, 0xFF00FF00u, 0xFF0000FFu,            // solid but one clear
        0, 0x40404040u, 0, 0,                                // clear but one
        0x80800000u, 0xFF123456u, 0,                         // the rest
    };
    // The row has 23 pixels, a multiple of neither four nor eight, so a tail is left over after
    // the last full group.
    const int n = static_cast<int>(row.size());
    Surface src(n, 1);
    for (int i = 0; i < n; ++i)
        src.setPixelAt(i, 0, row[static_cast<std::size_t>(i)]);
    Surface whole(n, 1);
    Surface single(n, 1);
    for (int i = 0; i < n; ++i) {
        // Every destination pixel has its own blue byte, 0x60 to 0x76, so a pixel written to the
        // wrong column shows. Both surfaces must start out equal, or the comparison at the end
        // means nothing.
        whole.setPixelAt(i, 0, 0xFF204060u + static_cast<Pixel>(i));
        single.setPixelAt(i, 0, 0xFF204060u + static_cast<Pixel>(i));
    }
    DrawContext sdc(&src);
    DrawContext wdc(&whole);
    DrawContext odc(&single);
    ASSERT_TRUE(alphaBlend(wdc, 0, 0, n, 1, sdc, 0, 0, n, 1));
    // A blend one pixel wide cannot form a group, so this surface holds the pixel-by-pixel result
    // that the whole-row call must equal.
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(alphaBlend(odc, i, 0, 1, 1, sdc, i, 0, 1, 1));
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(whole.pixelAt(i, 0), single.pixelAt(i, 0)) << "pixel " << i;
}

namespace {

// Nearest integer to x * a / 255, written apart from the blitter's arithmetic so a change of one
// in its rounding shows.
std::uint32_t scaled(std::uint32_t x, std::uint32_t a) { return (2 * x * a + 255) / 510; }

// Reference result for one pixel. Order matters: the alpha byte is forced to 255 before the
// constant alpha is applied, so an opaque source with constant 64 ends with alpha 64 and keeps 191
// of the destination.
Pixel blendedPixel(Pixel s, Pixel d, BlendFunction b)
{
    if (!b.useSourceAlpha)
        s |= 0xFF000000u;
    std::uint32_t sc[4];
    for (int ch = 0; ch < 4; ++ch)
        sc[ch] = scaled((s >> (8 * ch)) & 0xFF, b.constantAlpha);
    // Taken from the scaled alpha, not from the source's own, since the constant alpha also
    // decides how much of the destination stays.
    const std::uint32_t keep = 255 - sc[3];
    Pixel out = 0;
    // Each channel is capped at 255 before it is shifted into place; an uncapped sum would spill
    // into the next channel up.
    for (int ch = 0; ch < 4; ++ch)
        out |= std::min<std::uint32_t>(255, sc[ch] + scaled((d >> (8 * ch)) & 0xFF, keep)) << (8 * ch);
    return out;
}

// The widest blend is 70 pixels and the largest source offset is 3, so a source 96 wide holds
// every rectangle. alphaBlend refuses rectangles that leave the source, so raising either number
// must keep the sum within this width.
constexpr int kBlendSourceWidth = 96;
constexpr int kBlendWidth = 100;
constexpr int kBlendRows = 384;

// Source rows: every alpha at every column (premultiplied), then random bytes that overflow
// when added (not premultiplied), then runs of solid, clear and translucent pixels that start
// and end anywhere within a group of pixels blended together.
struct BlendPictures {
    std::vector<Pixel> source;
    std::vector<Pixel> destination;

    BlendPictures()
    {
        // The fixed seed gives the same pictures on every run of one build, so a reported
        // difference can be reproduced.
        std::mt19937 random(80);
        auto byteUpTo = [&](std::uint32_t top) { return std::uniform_int_distribution<std::uint32_t>(0, top)(random); };
        // No colour channel is drawn above the alpha, which is what makes the pixel a valid
        // premultiplied one.
        auto premultiplied = [&](std::uint32_t a) {
            return (a << 24) | (byteUpTo(a) << 16) | (byteUpTo(a) << 8) | byteUpTo(a);
        };
        source.resize(static_cast<std::size_t>(kBlendSourceWidth) * kBlendRows);
        for (int y = 0; y < kBlendRows; ++y) {
            int runLeft = 0;
            int kind = 0;
            for (int x = 0; x < kBlendSourceWidth; ++x) {
                Pixel& p = source[static_cast<std::size_t>(y * kBlendSourceWidth + x)];
                if (y < 256) {
                    // Alpha rises by one per column and per row, so over 256 rows each column
                    // meets all 256 alphas. Column 5, for example, has alpha 255 at row 250 and 0
                    // at row 251.
                    p = premultiplied(static_cast<std::uint32_t>(y + x) & 0xFF);
                } else if (y < 320) {
                    p = static_cast<Pixel>(random());
                } else {
                    // A run is 1 to 12 pixels long. Of the six kinds, 0 to 2 are solid, 3 and 4
                    // clear, and 5 translucent with a new alpha for each pixel. Runs start afresh
                    // with each row.
                    if (runLeft == 0) {
                        runLeft = static_cast<int>(byteUpTo(11)) + 1;
                        kind = static_cast<int>(byteUpTo(5));
                    }
                    --runLeft;
                    p = kind <= 2 ? (0xFF000000u | (static_cast<Pixel>(random()) & 0xFFFFFFu))
                        : kind <= 4 ? 0u
                                    : premultiplied(byteUpTo(255));
                }
            }
        }
        destination.resize(static_cast<std::size_t>(kBlendWidth) * kBlendRows);
        for (Pixel& p : destination)
            p = static_cast<Pixel>(random());
    }
};

// Built on the first call and shared afterwards. The tests below ask for the pictures thousands of
// times, so they must stay unchanged; expectBlendMatches copies them into its own surfaces.
const BlendPictures& blendPictures()
{
    static const BlendPictures pictures;
    return pictures;
}

struct Placement {
    const char* name;
    // Left column in the destination and in the source. dx may be negative or push the rectangle
    // past the right edge, while sx has to stay within the source.
    int dx, sx;
    bool clipped;
};

// Blends a width x kBlendRows rectangle and compares every destination pixel with the
// reference; the message names the first difference.
void expectBlendMatches(BlendFunction blend, int width, const Placement& at)
{
    const BlendPictures& pictures = blendPictures();
    Surface src(kBlendSourceWidth, kBlendRows);
    Surface dst(kBlendWidth, kBlendRows);
    for (int y = 0; y < kBlendRows; ++y) {
        // The blend writes over its destination, so each call loads fresh surfaces. Copying by row
        // makes no assumption about how the surface's rows follow one another in memory.
        std::memcpy(src.row(y), &pictures.source[static_cast<std::size_t>(y * kBlendSourceWidth)],
                    sizeof(Pixel) * kBlendSourceWidth);
        std::memcpy(dst.row(y), &pictures.destination[static_cast<std::size_t>(y * kBlendWidth)],
                    sizeof(Pixel) * kBlendWidth);
    }
    DrawContext sdc(&src);
    DrawContext ddc(&dst);
    // Right and bottom are exclusive: columns 3 to 60 and rows 5 to 299 may change. The rows of
    // runs, from 320 on, lie below this clip.
    const Rect clip{3, 5, 61, 300};
    if (at.clipped)
        ddc.setClipRect(clip);
    // Success is expected even when no pixel is visible, as with width 2 at dx -3.
    ASSERT_TRUE(alphaBlend(ddc, at.dx, 0, width, kBlendRows, sdc, at.sx, 0, width, kBlendRows, blend));
    for (int y = 0; y < kBlendRows; ++y) {
        for (int x = 0; x < kBlendWidth; ++x) {
            const Pixel before = pictures.destination[static_cast<std::size_t>(y * kBlendWidth + x)];
            // The whole destination is checked, not only the rectangle, so a write beyond the
            // width, the edge or the clip fails too.
            const bool inside = x >= at.dx && x < at.dx + width &&
                                (!at.clipped || (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom));
            // The source column follows the unclipped rectangle. At dx -3 and sx 1, destination
            // column 0 takes source column 1 + 0 + 3 = 4.
            const Pixel s = inside ? pictures.source[static_cast<std::size_t>(y * kBlendSourceWidth + at.sx + x - at.dx)] : 0;
            const Pixel want = inside ? blendedPixel(s, before, blend) : before;
            if (dst.pixelAt(x, y) != want) {
                ADD_FAILURE() << at.name << ", width " << width << ", constant " << int(blend.constantAlpha)
                              << (blend.useSourceAlpha ? " with" : " without") << " source alpha, at " << x << ","
                              << y << std::hex << ": source " << s << " over " << before << " gave "
                              << dst.pixelAt(x, y) << ", want " << want;
                // Stops at one failure per combination, since a broken blend could otherwise
                // report tens of thousands of pixels. The calling loops carry on with the next
                // combination.
                return;
            }
        }
    }
}

// The constant alpha test picks entry 1 by index, so new placements belong at the end.
const Placement kPlacements[] = {
    {"aligned", 0, 0, false},
    {"odd offsets", 1, 3, false},
    {"other odd offsets", 5, 2, false},
    {"cut at the left edge", -3, 1, false},
    {"cut at the right edge", 40, 0, false},
    {"within a clip", 1, 1, true},
};

}  // namespace

TEST(AlphaBlend, EveryWidthAndPlacementMatchesTheRoundedFormula)
{
    // Widths past two groups of eight with every tail, in each kind of blend.
    const BlendFunction blends[] = {{255, true}, {255, false}, {200, true}, {77, false}, {1, true}, {254, false}};
    for (const BlendFunction& blend : blends)
        for (int width = 1; width <= 70; ++width)
            for (const Placement& at : kPlacements)
                expectBlendMatches(blend, width, at);
}

TEST(AlphaBlend, EveryConstantAlphaMatchesTheRoundedFormula)
{
    // Widths around a group of eight: less than one, exactly one, one and a pixel, two and a
    // pixel, and a long row with a tail.
    const int widths[] = {1, 4, 7, 8, 9, 17, 70};
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int constant = 0; constant <= 255; ++constant)
        for (bool useSourceAlpha : {true, false})
            for (int width : widths)
                expectBlendMatches({static_cast<std::uint8_t>(constant), useSourceAlpha}, width, kPlacements[1]);
}

TEST(AlphaBlend, StretchesWithNearestPixelsAndHonoursTheClip)
{
    Surface src(2, 1);
    src.setPixelAt(0, 0, 0xFFFF0000u);
    src.setPixelAt(1, 0, 0x00000000u);
    Surface dst(4, 2);
    dst.fill(0xFF0000FFu);
    DrawContext sdc(&src);
    DrawContext ddc(&dst);
    // Only the first of the two destination rows may change. Across it, each source pixel covers
    // two columns: red goes to 0 and 1, and the clear pixel leaves the blue of 2 and 3.
    ddc.setClipRect({0, 0, 4, 1});
    ASSERT_TRUE(alphaBlend(ddc, 0, 0, 4, 2, sdc, 0, 0, 2, 1));
    EXPECT_EQ(dst.pixelAt(0, 0), 0xFFFF0000u);
    EXPECT_EQ(dst.pixelAt(1, 0), 0xFFFF0000u);
    EXPECT_EQ(dst.pixelAt(2, 0), 0xFF0000FFu);
    EXPECT_EQ(dst.pixelAt(0, 1), 0xFF0000FFu);  // clipped
}

TEST(AlphaBlend, RefusesSourceRectanglesOutsideTheSource)
{
    // The bitmap cache trims such rectangles itself and logs the ones it does not expect.
    Surface src(6, 6);
    Surface dst(8, 8);
    DrawContext sdc(&src);
    DrawContext ddc(&dst);
    // One column too wide, a negative start and an empty destination are each refused outright.
    // bitBlt differs: it skips source pixels that do not exist and still succeeds.
    EXPECT_FALSE(alphaBlend(ddc, 0, 0, 7, 6, sdc, 0, 0, 7, 6));
    EXPECT_FALSE(alphaBlend(ddc, 0, 0, 2, 2, sdc, -1, 0, 2, 2));
    EXPECT_FALSE(alphaBlend(ddc, 0, 0, 0, 2, sdc, 0, 0, 2, 2));
    // The rectangle that fits the source exactly is accepted, which fixes the limit.
    EXPECT_TRUE(alphaBlend(ddc, 0, 0, 6, 6, sdc, 0, 0, 6, 6));
    Surface mask(2, 2, SurfaceFormat::Mono);
    DrawContext mdc(&mask);
    EXPECT_FALSE(alphaBlend(ddc, 0, 0, 2, 2, mdc, 0, 0, 2, 2));
}

TEST(AlphaBlend, OverlapWithinOneSurfaceReadsTheOriginal)
{
    Surface s(3, 1);
    s.setPixelAt(0, 0, 0xFFFF0000u);
    s.setPixelAt(1, 0, 0xFF00FF00u);
    s.setPixelAt(2, 0, 0xFF0000FFu);
    DrawContext dc(&s);
    // Pixels 0 and 1 move to 1 and 2. Reading live from left to right would put red into pixel 1
    // and then copy that red into pixel 2, where green is expected.
    ASSERT_TRUE(alphaBlend(dc, 1, 0, 2, 1, dc, 0, 0, 2, 1));
    EXPECT_EQ(s.pixelAt(1, 0), 0xFFFF0000u);
    EXPECT_EQ(s.pixelAt(2, 0), 0xFF00FF00u);
}

// Text drawn on a clear surface and laid with the toolkit's own blending gives the pixels of the
// same text drawn there, over every background (letters apart from one another: each pixel of
// the text blended once).
TEST(LayOverWithToolkit, TextFromAClearSurfaceEqualsTheTextDrawnThere)
{
    struct Case {
        const char* name;
        const char* text;
        ColorRef color;
        Pixel background;  // 0: a gradient through every byte value
    };
    const Case cases[] = {
        {"gold on a gradient", "Credits 1234", rgb(0xEF, 0xD8, 0x14), 0},
        {"white on black", "gjqy Ag", rgb(255, 255, 255), 0xFF000000u},
        {"dark red on grey", "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m", rgb(0x80, 0, 0), 0xFF7F7F7Fu},
        {"grey on a gradient", "a.b,c;d", rgb(0x7F, 0x7F, 0x7F), 0},
    };
    const Font font = Font::create(FontSpec{"", -13, 700, false});
    constexpr int kWidth = 256;
    constexpr int kHeight = 24;
    for (const Case& c : cases) {
        Surface drawn(kWidth, kHeight);
        // The gradient has x in red, 255 - x in blue and (x + 7 * y) mod 256 in green, so the 256
        // columns run through every byte value. Pixel (10, 2) is 0xFF0A18F5.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                drawn.setPixelAt(x, y, c.background != 0 ? c.background
                                                         : 0xFF000000u | static_cast<Pixel>(x) << 16 |
                                                               static_cast<Pixel>((x + 7 * y) & 0xFF) << 8 |
                                                               static_cast<Pixel>(255 - x));
        // Cloned before any text is drawn, so both ways of drawing start from the same background.
        Surface laid = drawn.clone();
        Surface text(kWidth, kHeight);
        text.fill(0);
        // One loop draws on both surfaces so that font, colour and position cannot drift apart.
        // The background mode has to be transparent, or textOut would paint the area behind the
        // letters as well.
        for (Surface* s : {&drawn, &text}) {
            DrawContext dc(s);
            dc.selectFont(font);
            dc.setTextColor(c.color);
            dc.setBackgroundMode(BackgroundMode::Transparent);
            ASSERT_TRUE(dc.textOut(3, 4, c.text)) << c.name;
        }
        DrawContext laidDc(&laid);
        ASSERT_TRUE(layOverWithToolkit(laidDc, 0, 0, text)) << c.name;
        int differing = 0;
        int changed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                differing += drawn.pixelAt(x, y) != laid.pixelAt(x, y) ? 1 : 0;
                changed += text.pixelAt(x, y) != 0 ? 1 : 0;
            }
        EXPECT_EQ(differing, 0) << c.name;
        // Without this check a font that draws nothing would pass, because both surfaces would
        // still show the bare background.
        EXPECT_GT(changed, 0) << c.name << ": no letters drawn";
    }
    // Nothing to lay from a mask, nor where the clip leaves nothing.
    Surface mask(4, 4, SurfaceFormat::Gray8);
    Surface target(4, 4);
    DrawContext dc(&target);
    EXPECT_FALSE(layOverWithToolkit(dc, 0, 0, mask));
}
