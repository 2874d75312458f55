// Fonts and text: the bundled fallback face, metrics, extents with character extra, private fonts
// and text drawn in the context's colours.
#include "platform/draw_context.h"
#include "platform/fonts.h"
#include "support/painted_box.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;
using zarvonne::test::paintedBox;

// Exercises font creation, text measurement and text drawing. The first tests ask Font objects for
// faces, extents and metrics. The drawing tests put a DrawContext over a Surface, set font,
// colours and background mode before the draw, and then compare the box that paintedBox finds
// against the paper colour with the place where text is expected. Every test builds its own fonts
// and surfaces, and the private font that gets registered is removed again by its id.
TEST(Fonts, MissingFaceFallsBackToTheBundledFace)
{
    // Asserted, because the comparisons below mean nothing if the bundled face did not load.
    ASSERT_TRUE(fallbackFaceLoaded());
    const Font f = Font::create({"No Such Face Anywhere", -16, 400, false});
    EXPECT_TRUE(f.usesFallbackFace());
    EXPECT_EQ(f.actualFace(), fallbackFaceName());
    EXPECT_NE(fallbackFaceName().find("DejaVu"), std::string::npos);
    // Face names match whatever their case, as on Windows.
    const Font g = Font::create({"dejavu sans", -16, 400, false});
    // A name found through its lower-case spelling is a match, so the flag stays false although
    // the name belongs to the same DejaVu family as the fallback.
    EXPECT_FALSE(g.usesFallbackFace());
}

TEST(Fonts, TextExtentIsStableAndGrowsWithCharacterExtra)
{
    const Font f = Font::create({"No Such Face Anywhere", -16, 400, false});
    const Size a = f.textExtent("Zarvonne IV");
    const Size b = f.textExtent("Zarvonne IV");
    EXPECT_GT(a.width, 0);
    EXPECT_GT(a.height, 0);
    EXPECT_EQ(a, b);
    // The text has 11 characters, the space included, and the extra is added after each one, the
    // last too: 2 * 11 = 22 pixels more.
    EXPECT_EQ(f.textExtent("Zarvonne IV", 2).width, a.width + 2 * 11);
    EXPECT_EQ(f.textExtent("").width, 0);
    // Empty text has no width but keeps the full line height.
    EXPECT_EQ(f.textExtent("").height, a.height);
    // UTF-8 text counts characters, not bytes.
    EXPECT_EQ(f.textExtent("\xC3\xA9", 3).width, f.textExtent("\xC3\xA9").width + 3);
    const Font bold = Font::create({"No Such Face Anywhere", -16, 700, false});
    EXPECT_GT(bold.textExtent("Zarvonne IV").width, a.width);
}

TEST(Fonts, MetricsFollowGdiDefinitions)
{
    const Font f = Font::create({"DejaVu Sans", -20, 400, false});
    const TextMetrics m = f.metrics();
    EXPECT_EQ(m.height, m.ascent + m.descent);
    // The height of -20 asks for characters 20 pixels high, and the cell adds the internal leading
    // on top: a cell of 24 would mean a leading of 4.
    EXPECT_EQ(m.internalLeading, m.height - 20);
    EXPECT_GT(m.internalLeading, 0);
    EXPECT_GT(m.averageCharWidth, 0);
    EXPECT_GE(m.maxCharWidth, m.averageCharWidth);
    // A positive height asks for the cell height instead of the character height.
    const Font cell = Font::create({"DejaVu Sans", 20, 400, false});
    EXPECT_NEAR(cell.metrics().height, 20, 1);
    EXPECT_LT(cell.metrics().height, m.height);
    // Half and double heights for the small and huge map views.
    EXPECT_LT(f.withHeight(-10).metrics().height, m.height);
    EXPECT_GT(f.withHeight(-40).metrics().height, m.height);
}

TEST(Fonts, PrivateFontFilesAddAndMissingFilesFail)
{
    int id = -1;
    EXPECT_TRUE(addPrivateFont(std::string(ZARVONNE_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf", &id));
    // The id started at -1, so a value from 0 up shows that the call stored one.
    EXPECT_GE(id, 0);
    EXPECT_TRUE(removePrivateFont(id));
    EXPECT_FALSE(addPrivateFont(std::string(ZARVONNE_SOURCE_DIR) + "/assets/fonts/missing.ttf"));
    // This file exists but holds no font, so the refusal has to come from its contents.
    EXPECT_FALSE(addPrivateFont(std::string(ZARVONNE_SOURCE_DIR) + "/assets/fonts/DejaVuSans-LICENSE.txt"));
}

TEST(Fonts, TextDrawsInTheCellWithTextAndBackgroundColours)
{
    const ColorRef paper = rgb(0, 0, 80);
    Surface s(200, 40);
    s.fill(pixelFromColor(paper));
    DrawContext dc(&s);
    dc.selectFont(Font::create({"No Such Face Anywhere", -16, 400, false}));
    dc.setTextColor(rgb(255, 255, 0));
    dc.setBackgroundMode(BackgroundMode::Transparent);
    const Size extent = dc.textExtent("Hex 12,7");
    ASSERT_TRUE(dc.textOut(10, 5, "Hex 12,7"));
    const Rect ink = paintedBox(s, paper);
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 5);
    // One column beyond the measured width is tolerated on the right; below the cell nothing is.
    EXPECT_LE(ink.right, 10 + extent.width + 1);
    EXPECT_LE(ink.bottom, 5 + extent.height);

    // Opaque mode paints the whole cell in the background colour.
    Surface o(200, 40);
    o.fill(pixelFromColor(paper));
    DrawContext odc(&o);
    // The same font as in the first context, so the extent measured there also holds for this
    // draw.
    odc.selectFont(dc.font());
    odc.setBackgroundMode(BackgroundMode::Opaque);
    odc.setBackgroundColor(rgb(255, 255, 255));
    ASSERT_TRUE(odc.textOut(10, 5, "Hex 12,7"));
    // White differs from the paper everywhere in the cell, so the painted box must equal the cell
    // exactly, not merely lie inside it.
    EXPECT_EQ(paintedBox(o, paper), Rect::fromSize(10, 5, extent.width, extent.height));
}

TEST(Fonts, TextInABoxIsClippedToTheBox)
{
    const ColorRef paper = rgb(0, 0, 0);
    // The surface is not filled first: the test relies on a new one reading as black, the paper
    // colour.
    Surface s(120, 40);
    DrawContext dc(&s);
    dc.setTextColor(rgb(255, 255, 255));
    dc.setBackgroundMode(BackgroundMode::Transparent);
    const Rect box{20, 10, 50, 30};
    EXPECT_GT(dc.drawTextInBox("A rather long line of text", box, TextCenter | TextVCenter | TextSingleLine), 0);
    const Rect ink = paintedBox(s, paper);
    EXPECT_FALSE(ink.isEmpty());
    // Intersecting with the box changes nothing only if no ink lies outside it.
    EXPECT_EQ(ink.intersected(box), ink);
}

TEST(Fonts, TurnedTransformRunsTextUpwards)
{
    const ColorRef paper = rgb(0, 0, 0);
    Surface s(60, 160);
    DrawContext dc(&s);
    dc.setTextColor(rgb(255, 255, 255));
    dc.setBackgroundMode(BackgroundMode::Transparent);
    // A vertical tab label: turned by -90 degrees about its foot at (20, 150).
    dc.setTransform(Transform::rotation(-90).then(Transform::translation(20, 150)));
    ASSERT_TRUE(dc.textOut(0, 0, "Formation"));
    dc.resetTransform();
    const Rect ink = paintedBox(s, paper);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), 2 * ink.width());
    // The foot is at (20, 150), and this check and the next each leave one pixel of slack around
    // it.
    EXPECT_LE(ink.bottom, 151);
    EXPECT_GE(ink.left, 19);
}
