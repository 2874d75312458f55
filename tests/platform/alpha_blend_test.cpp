// Alpha blending: per-pixel and constant alpha on premultiplied pixels, stretching, refusals.
#include "platform/blits.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

TEST(AlphaBlend, BlendsPremultipliedPixels)
{
    struct Case {
        const char* name;
        Pixel src, dst;
        BlendFunction blend;
        Pixel want;
    };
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
    // Runs of solid and clear pixels go four at a time; a run broken by one translucent or clear
    // pixel, and the pixels after the last group of four, go one by one.
    const std::vector<Pixel> row = {
        0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu,  // solid
        0, 0, 0, 0,                                          // clear
        0xFFFF0000u, 0x80808080u, 0xFF00FF00u, 0xFF0000FFu,  // solid but one
        0xFFFF0000u, 0, 0xFF00FF00u, 0xFF0000FFu,            // solid but one clear
        0, 0x40404040u, 0, 0,                                // clear but one
        0x80800000u, 0xFF123456u, 0,                         // the rest
    };
    const int n = static_cast<int>(row.size());
    Surface src(n, 1);
    for (int i = 0; i < n; ++i)
        src.setPixelAt(i, 0, row[static_cast<std::size_t>(i)]);
    Surface whole(n, 1);
    Surface single(n, 1);
    for (int i = 0; i < n; ++i) {
        whole.setPixelAt(i, 0, 0xFF204060u + static_cast<Pixel>(i));
        single.setPixelAt(i, 0, 0xFF204060u + static_cast<Pixel>(i));
    }
    DrawContext sdc(&src);
    DrawContext wdc(&whole);
    DrawContext odc(&single);
    ASSERT_TRUE(alphaBlend(wdc, 0, 0, n, 1, sdc, 0, 0, n, 1));
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(alphaBlend(odc, i, 0, 1, 1, sdc, i, 0, 1, 1));
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(whole.pixelAt(i, 0), single.pixelAt(i, 0)) << "pixel " << i;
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
    EXPECT_FALSE(alphaBlend(ddc, 0, 0, 7, 6, sdc, 0, 0, 7, 6));
    EXPECT_FALSE(alphaBlend(ddc, 0, 0, 2, 2, sdc, -1, 0, 2, 2));
    EXPECT_FALSE(alphaBlend(ddc, 0, 0, 0, 2, sdc, 0, 0, 2, 2));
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
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                drawn.setPixelAt(x, y, c.background != 0 ? c.background
                                                         : 0xFF000000u | static_cast<Pixel>(x) << 16 |
                                                               static_cast<Pixel>((x + 7 * y) & 0xFF) << 8 |
                                                               static_cast<Pixel>(255 - x));
        Surface laid = drawn.clone();
        Surface text(kWidth, kHeight);
        text.fill(0);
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
        EXPECT_GT(changed, 0) << c.name << ": no letters drawn";
    }
    // Nothing to lay from a mask, nor where the clip leaves nothing.
    Surface mask(4, 4, SurfaceFormat::Gray8);
    Surface target(4, 4);
    DrawContext dc(&target);
    EXPECT_FALSE(layOverWithToolkit(dc, 0, 0, mask));
}
