// Screen text in the bitmap font: glyph numbers through the shared table, and the contrast
// backing cells only while the contrast option is on.
#include "graphics/screen_text.h"

#include "fonts/font_table.h"
#include "fonts/game_font.h"
#include "graphics/oem_glyphs.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/text_adapters.h"
#include "skin_fixture.h"

namespace {

// Draws text in the bitmap font onto a small surface and reads pixels back to learn which sheet
// and which glyph cell each came from. The base fixture supplies the surface, the global draw
// target and sheets whose colours encode their own x, y and mark; this class adds a font switched
// to bitmap drawing. Its base set-up must run first, since it installs the draw target. The glyph
// mapping test draws nothing and needs no fixture.
class BitmapFontTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        font_.windowsFont = false;
    }
    GameFont font_;
};

}  // namespace

TEST(OemGlyphs, Windows1252Bytes_MapToTheirGlyphs)
{
    struct Case {
        const char* utf8;
        std::string glyphs;
    };
    const Case cases[] = {
        {"\xC3\xA9", "\x82"},                                        // é
        {"\xE2\x80\x98\xE2\x80\x99", "''"},                          // curly single quotes
        {"\xE2\x80\x9C\xE2\x80\x9D", "\"\""},                        // curly double quotes
        {"A z", "A z"},
        {"\xC3\x84\xC3\xB6\xC3\x9F", std::string("\x8E\x94\xE1")},  // Ä ö ß
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bitmapGlyphs(c.utf8), c.glyphs) << c.utf8;
    // Cells repeat every 9 pixels, 35 to a row, after a 1-pixel margin. Glyph 130 is in column 25,
    // row 3: 25 * 9 + 1 = 226 and 3 * 9 + 1 = 28.
    EXPECT_EQ(bitmapGlyphOrigin(130).x, 226);
    EXPECT_EQ(bitmapGlyphOrigin(130).y, 28);
}

TEST_F(BitmapFontTest, Glyphs_ComeFromTheStylesSheet)
{
    giveSkin(zrvFontBitmap, 316, 73, 1);
    giveSkin(zrvFontPinkBitmap, 316, 73, 2);
    giveSkin(zrvBoldFontBitmap, 316, 73, 3);
    renderText(0, "\xC3\xA9", 10, 10, font_);
    EXPECT_EQ(sourceAt(10, 10), (SourcePoint{226, 28, 1}));
    EXPECT_EQ(sourceAt(17, 17), (SourcePoint{233, 35, 1}));
    // A glyph covers 8 of its cell's 9 pixels, so x 18 still shows the ground.
    EXPECT_FALSE(sourceAt(18, 10).has_value());
    renderText(1, "a", 10, 30, font_);
    EXPECT_EQ(sourceAt(10, 30), (SourcePoint{(97 % 35) * 9 + 1, 19, 2}));
    renderText(2, "ab", 10, 50, font_);
    EXPECT_EQ(sourceAt(18, 50), (SourcePoint{(98 % 35) * 9 + 1, 19, 3}));
    // Width counts glyphs, not bytes: four UTF-8 bytes make three glyphs, 3 * 8 = 24.
    EXPECT_EQ(measureText("ab\xC3\xA9", font_), (platform::Size{24, 8}));
}

TEST_F(BitmapFontTest, ContrastBacking_OnlyWithTheOptionOn)
{
    // The ordinary sheet is all transparent white, so only the backing shows.
    auto white = std::make_shared<platform::Surface>(316, 73);
    white->fill(0xFFFFFFFFu);
    zrvFontBitmap.current.image = white;
    zrvFontBitmap.current.mask = std::make_shared<platform::Surface>(316, 73, platform::SurfaceFormat::Mono);
    // With every mask bit set the glyphs leave no mark, as the contrast 0 case confirms at (20,
    // 20).
    zrvFontBitmap.current.mask->fillBytes(0xFF);
    white->fill(platform::pixelFromColor(platform::rgb(0, 0, 0)));
    // This picture bypasses giveSkin, so it must be registered by hand for TearDown to clear it.
    used_.push_back(&zrvFontBitmap);
    giveSkin(zrvBoldFontBitmap, 316, 73, 3);

    struct Case {
        int contrast;
        const char* text;
        std::vector<int> backingX;  // source x of each character's backing; empty: none
    };
    // Source x 28 backs the first character, 46 the last and 37 those between; a lone character
    // gets just the first. Options 1 and 2 expect the same cells.
    const Case cases[] = {
        {1, "abc", {28, 37, 46}},
        {2, "abcd", {28, 37, 37, 46}},
        {1, "a", {28}},
        {0, "abc", {}},
    };
    for (const Case& c : cases) {
        // Wipes the previous case's backing, which would otherwise be read as this one's.
        surface_.fill(platform::pixelFromColor(kGround));
        pictureOptions.textContrast = c.contrast;
        renderText(4, c.text, 20, 20, font_);
        if (c.backingX.empty()) {
            EXPECT_FALSE(sourceAt(20, 20).has_value()) << c.text;
            continue;
        }
        for (std::size_t i = 0; i < c.backingX.size(); ++i)
            EXPECT_EQ(sourceAt(20 + 8 * static_cast<int>(i) + 2, 22), (SourcePoint{c.backingX[i] + 2, 3, 3}))
                << c.text << " char " << i;
    }
}

TEST_F(BitmapFontTest, CentredMediumText_AndSmallText_InTheBitmapFont)
{
    giveSkin(zrvFontBitmap, 316, 73, 1);
    // These fonts are globals that TearDown does not restore, so the test keeps their flags and
    // puts them back at its end.
    const bool mediumWindows = MediumFont.windowsFont;
    const bool smallWindows = SmallFont.windowsFont;
    MediumFont.windowsFont = false;
    drawCentredMediumText("aa", 50, 10);  // 16 wide: from 42
    EXPECT_EQ(sourceAt(42, 10), (SourcePoint{(97 % 35) * 9 + 1, 19, 1}));
    EXPECT_FALSE(sourceAt(41, 10).has_value());
    EXPECT_EQ(sourceAt(57, 10), (SourcePoint{(97 % 35) * 9 + 8, 19, 1}));

    SmallFont.windowsFont = false;
    DrawContext* target = &dc_;
    // The literal is split because a hex escape takes in every hex digit that follows, and "a" is
    // one.
    drawSmallText(&target, "\xC3\xA9" "a", 100, 40);
    EXPECT_EQ(sourceAt(100, 40), (SourcePoint{226, 28, 1}));
    EXPECT_EQ(sourceAt(108, 40), (SourcePoint{(97 % 35) * 9 + 1, 19, 1}));
    drawSmallText(nullptr, "a", 0, 100);  // no target: nothing
    EXPECT_FALSE(sourceAt(0, 100).has_value());

    // The mini-map's scroll moves a rectangle within its context.
    scrollCopy(&target, 100, 40, 150, 60, 16, 8);
    EXPECT_EQ(sourceAt(150, 60), (SourcePoint{226, 28, 1}));
    EXPECT_EQ(sourceAt(158, 60), (SourcePoint{(97 % 35) * 9 + 1, 19, 1}));
    MediumFont.windowsFont = mediumWindows;
    SmallFont.windowsFont = smallWindows;
}
