// Font objects: building from settings, colour choice, release, cached measuring, and drawing
// with background, outline and drop shadow on a real surface.
#include "fonts/game_font.h"

#include "fonts/display_settings.h"
#include "fonts_fixture.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "platform/draw_context.h"
#include "platform/fonts.h"
#include "support/painted_box.h"

#include <gtest/gtest.h>

#include <string>

using namespace fonts_testing;
using platform::ColorRef;
using platform::rgb;
using zarvonne::test::paintedBox;

namespace {

// Gives each kind of text its own colour, so a test can tell which one was chosen. TextColor is
// left unset, because setting it would override all three.
FontSettings settings(const char* face, int size)
{
    FontSettings s;
    s.typeface = face;
    s.Size = size;
    s.Weight = 700;
    s.GoldColor = rgb(1, 1, 1);
    s.SilverColor = rgb(2, 2, 2);
    s.RedColor = rgb(3, 3, 3);
    return s;
}

bool hasPixelNear(const platform::Surface& s, ColorRef c)
{
    // Each channel may differ by up to 39, so blended pixels at glyph edges still count: for a
    // channel of 255, anything from 216 up matches.
    auto near = [](int a, int b) { return a - b < 40 && b - a < 40; };
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const ColorRef p = s.colorAt(x, y);
            if (near(platform::getR(p), platform::getR(c)) && near(platform::getG(p), platform::getG(c))
                && near(platform::getB(p), platform::getB(c)))
                return true;
        }
    return false;
}

class GameFontTest : public FontsTest {
protected:
    // Fonts are released while the fixture is still set up, so the base class goes last. The
    // program state is global and is put back because the cache tests change it.
    void TearDown() override
    {
        font.releaseGdiFonts();
        programState = kStatePlay;
        FontsTest::TearDown();
    }
    GameFont font;
};

}  // namespace

TEST(GameFontPoints, PointsBecomePixelsRoundedAsMulDiv)
{
    // The factor is 4/3: 11 points are 14.67 pixels and become 15, 7 points are 9.33 and become 9.
    // Negative sizes mirror the positive ones, so -7 gives -9.
    const int cases[][2] = {{10, 13}, {12, 16}, {7, 9}, {11, 15}, {8, 11}, {20, 27}, {0, 0}, {-12, -16}, {-7, -9}};
    for (const auto& c : cases)
        EXPECT_EQ(pointsToPixels(c[0]), c[1]) << c[0];
}

TEST_F(GameFontTest, ColourByKindUnlessTheFontHasItsOwn)
{
    font.configure(settings("Consolas", 10));
    EXPECT_FALSE(font.hasTextColor);
    EXPECT_EQ(font.textColorFor(kRedText), rgb(3, 3, 3));
    EXPECT_EQ(font.textColorFor(kSilverText), rgb(2, 2, 2));
    // Red and silver are the kinds with a colour of their own; any other number, negative ones
    // included, gets the gold colour.
    for (int kind : {0, 3, -1, 99})
        EXPECT_EQ(font.textColorFor(kind), rgb(1, 1, 1)) << kind;

    FontSettings own = settings("Consolas", 10);
    own.TextColor = rgb(9, 9, 9);
    font.configure(own);
    EXPECT_TRUE(font.hasTextColor);
    // With its own TextColor the font ignores the kind.
    for (int kind : {0, 1, 2})
        EXPECT_EQ(font.textColorFor(kind), rgb(9, 9, 9));
    // The alternate colour takes precedence over the font's TextColor while this flag is on.
    font.useAlternateTextColor = true;
    EXPECT_EQ(font.textColorFor(kRedText), 0u);  // no alternate set: its field as it stands
    font.useAlternateTextColor = false;

    // A later configuration without text colours keeps the colour and the flag.
    font.configure(settings("Consolas", 10));
    EXPECT_TRUE(font.hasTextColor);
    EXPECT_EQ(font.TextColor, rgb(9, 9, 9));
}

TEST_F(GameFontTest, ConfigureBuildsTheFontAndItsMetrics)
{
    FontSettings s = settings("Consolas", 10);
    s.Spacing = 2;
    font.configure(s);
    EXPECT_EQ(font.logFont.height, -13);
    EXPECT_EQ(font.logFont.weight, 700);
    EXPECT_STREQ(font.typeface, "Consolas");
    ASSERT_FALSE(font.fullHeightFont.isNull());
    // configure builds just the full height font; the other two wait for fontForVariant.
    EXPECT_TRUE(font.halfHeightFont.isNull());
    EXPECT_TRUE(font.doubleHeightFont.isNull());
    const platform::TextMetrics tm = font.fullHeightFont.metrics();
    const int xWidth = font.fullHeightFont.textExtent("x").width;
    // The wider of "x" and the average character, plus the Spacing of 2 set above.
    EXPECT_EQ(font.charWidth, std::max(xWidth, tm.averageCharWidth) + 2);
    // The line height leaves out the space inside the font above the letters, which is kept
    // separately in internalLeading.
    EXPECT_EQ(font.lineHeight, tm.height - tm.internalLeading);
    EXPECT_EQ(font.internalLeading, tm.internalLeading);

    s.WidthOverride = 11;
    s.HeightOverride = 17;
    font.configure(s);
    // The override is the final width: 11, without the Spacing of 2 added.
    EXPECT_EQ(font.charWidth, 11);
    EXPECT_EQ(font.lineHeight, 17);

    // The overrides 11 and 17 are still set, but the bitmap font's fixed cell wins over both.
    s.windowsFont = false;  // the 8 x 8 bitmap font
    font.configure(s);
    EXPECT_EQ(font.charWidth, 8);
    EXPECT_EQ(font.lineHeight, 8);
    EXPECT_EQ(font.internalLeading, 0);
    EXPECT_FALSE(font.isWindowsFont());
}

TEST_F(GameFontTest, LongFaceNamesAreCutAtAWholeCharacter)
{
    const std::string forty(40, 'F');
    font.configure(settings(forty.c_str(), 10));
    EXPECT_EQ(std::string(font.typeface), forty.substr(0, 31));
    EXPECT_EQ(font.logFont.face, forty.substr(0, 31));

    // 30 ASCII bytes then a two-byte letter: it does not fit in 31 bytes and is left out whole.
    const std::string accented = std::string(30, 'a') + "\xC3\xA9" + "z";
    font.configure(settings(accented.c_str(), 10));
    // The two-byte letter would end at byte 32. The "z" after it would fit but is not moved up, so
    // the name stays a true prefix of the original.
    EXPECT_EQ(std::string(font.typeface), std::string(30, 'a'));
}

TEST_F(GameFontTest, MissingFacesFallBackAndAreLoggedOncePerFace)
{
    GameFont other;
    // Face A is asked for twice, by two fonts at different sizes, and face B once. The log must
    // hold one line for each face and not one for each font built.
    font.configure(settings("Zarvonne Missing Face A", 10));
    other.configure(settings("Zarvonne Missing Face A", 12));
    font.configure(settings("Zarvonne Missing Face B", 10));
    EXPECT_TRUE(font.fullHeightFont.usesFallbackFace());
    EXPECT_EQ(font.fullHeightFont.actualFace(), platform::fallbackFaceName());
    int a = 0;
    int b = 0;
    for (const auto& entry : headlessHost().log) {
        // Each entry in the log must carry this category, so an unrelated message fails the test
        // as well.
        EXPECT_EQ(entry.category, "Start    :");
        a += entry.line.find("Zarvonne Missing Face A") != std::string::npos;
        b += entry.line.find("Zarvonne Missing Face B") != std::string::npos;
    }
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // TearDown releases only the fixture's font, so this second one has to be released here.
    other.releaseGdiFonts();
}

TEST_F(GameFontTest, ReleaseIsSafeToRepeatAndOnFontsNeverLoaded)
{
    platform::DrawContext* current = nullptr;
    GameFont never;
    // No font has been built yet, so the release must cope with null handles, and the second call
    // with handles already released.
    never.releaseGdiFonts();
    never.releaseGdiFonts();
    EXPECT_EQ(never.drawDc, nullptr);

    // drawDc points to a pointer to the context, so the target can change or be null without
    // touching the font.
    font.drawDc = &current;
    font.configure(settings("Consolas", 10));
    // Variants 1 and 5 build the half and double height fonts, so there is something of each kind
    // to release.
    font.fontForVariant(1);
    font.fontForVariant(5);
    programState = kStatePlay;
    // Fills the measure cache, which works in the play state set above. Without an entry the check
    // for an empty cache below would prove nothing.
    font.measureString("abc", 0);
    font.releaseGdiFonts();
    font.releaseGdiFonts();
    EXPECT_TRUE(font.fullHeightFont.isNull());
    EXPECT_TRUE(font.halfHeightFont.isNull());
    EXPECT_TRUE(font.doubleHeightFont.isNull());
    EXPECT_EQ(font.drawDc, nullptr);
    EXPECT_TRUE(font.textExtentCache.empty());
    // The settings stay.
    EXPECT_EQ(font.Size, 10);
    EXPECT_EQ(font.logFont.height, -13);
}

TEST_F(GameFontTest, HalfAndDoubleHeightFontsAreMadeOnFirstUse)
{
    font.configure(settings("Consolas", 12));
    // 12 points are 16 pixels, so the three heights are 16, 8 and 32. Variants 1 and 3 share the
    // half height font, 5 is double, and 0 and 2 use the full height.
    EXPECT_EQ(font.fontForVariant(0).spec().height, -16);
    EXPECT_TRUE(font.halfHeightFont.isNull());
    EXPECT_EQ(font.fontForVariant(1).spec().height, -8);
    EXPECT_EQ(font.fontForVariant(3).spec().height, -8);
    EXPECT_EQ(font.fontForVariant(5).spec().height, -32);
    EXPECT_EQ(font.fontForVariant(2).spec().height, -16);
    EXPECT_FALSE(font.halfHeightFont.isNull());
    EXPECT_FALSE(font.doubleHeightFont.isNull());
}

TEST_F(GameFontTest, MeasuresAreCachedOnlyInPlayAndOnlyForShortTexts)
{
    FontSettings s = settings("Consolas", 10);
    s.Spacing = 1;
    font.configure(s);
    // The expected size is measured directly on the platform font with the same extra spacing of
    // 1, which bypasses the cache.
    const platform::Size plain = font.fullHeightFont.textExtent("Minsk", 1);

    programState = kStateMapEditor;
    EXPECT_EQ(font.measureString("Minsk", 0), plain);
    // In the map editor the size is measured correctly but not stored.
    EXPECT_TRUE(font.textExtentCache.empty());

    programState = kStateMovePlanning;
    EXPECT_EQ(font.measureString("Minsk", 0), plain);
    EXPECT_EQ(font.textExtentCache.size(), 1u);
    // A cached size is returned as it was stored, per height variant.
    font.textExtentCache[GameFont::CacheKey{"Minsk", 0}] = platform::Size{1, 2};
    // The size planted above is wrong on purpose: getting it back proves that the cache answered
    // and the text was not measured again.
    EXPECT_EQ(font.measureString("Minsk", 0), (platform::Size{1, 2}));
    // The height variant is part of the key, so variant 5 misses the planted entry, is measured
    // and becomes the second one.
    EXPECT_NE(font.measureString("Minsk", 5), (platform::Size{1, 2}));
    EXPECT_EQ(font.textExtentCache.size(), 2u);

    const std::string longText(100, 'x');
    programState = kStatePlay;
    // 100 characters are too many to be stored and 99 are not, so the two calls add one entry and
    // the count goes from 2 to 3.
    font.measureString(longText, 0);
    font.measureString(std::string(99, 'x'), 0);
    EXPECT_EQ(font.textExtentCache.size(), 3u);

    // The height override replaces the measured height; bad UTF-8 measures nothing.
    s.HeightOverride = 21;
    font.configure(s);
    // Drops the stored sizes, so the next call has to measure with the new height override.
    font.clearTextCache();
    EXPECT_EQ(font.measureString("Minsk", 0).height, 21);
    EXPECT_EQ(font.measureString("bad \xFF text", 0), (platform::Size{0, 21}));
    // A text of 8001 characters gets width 0, like bad UTF-8, while the height is still the
    // override of 21.
    EXPECT_EQ(font.measureString(std::string(8001, 'x'), 0), (platform::Size{0, 21}));

    clearFontTextCaches();
    font.clearTextCache();
    EXPECT_TRUE(font.textExtentCache.empty());
}

TEST_F(GameFontTest, TextExtentByCellsOrMeasuredAndForTheBitmapFont)
{
    FontSettings s = settings("Consolas", 10);
    s.Spacing = 1;
    s.WidthOverride = 7;
    s.HeightOverride = 12;
    font.configure(s);
    // A count of 3 takes three cells of width 7 plus spacing 1, which is 24, without measuring the
    // letters. Here the spacing is added to the override for each cell.
    EXPECT_EQ(font.textExtent("abcd", 3, 0), (platform::Size{3 * (7 + 1), 12}));
    // A count of -1 means the whole text, and its width is then measured instead of counted in
    // cells.
    EXPECT_EQ(font.textExtent("abcd", -1, 0), (platform::Size{font.measureString("abcd", 0).width, 12}));

    s.windowsFont = false;
    font.configure(s);
    // One 8-pixel cell per character of the program's 8-bit text: "é" is one.
    EXPECT_EQ(font.textExtent("caf\xC3\xA9", -1, 0), (platform::Size{32, 8}));
    // Two cells of 8 pixels; the overrides 7 and 12 have no effect on the bitmap font.
    EXPECT_EQ(font.textExtent("abcd", 2, 0), (platform::Size{16, 8}));
}

TEST_F(GameFontTest, SelectSetsFontColourAndBackgroundAndRestoreDcPutsThemBack)
{
    platform::Surface surface(64, 32);
    platform::DrawContext dc(&surface);
    platform::DrawContext* current = &dc;
    // The height of -10 is what identifies this font after restoreDc, as the fonts under test are
    // -16 or -8. The face need not exist.
    const platform::Font before = platform::Font::create({"No Such Face Anywhere", -10, 400, false});
    dc.selectFont(before);
    dc.setTextColor(rgb(10, 20, 30));
    dc.setBackgroundColor(rgb(40, 50, 60));
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);

    FontSettings s = settings("Consolas", 12);
    s.TextColor = rgb(200, 0, 0);
    s.BackColor = rgb(0, 0, 200);
    font.drawDc = &current;
    font.configure(s);

    // Asks for an opaque background and the half height font: -16 for 12 points becomes -8.
    font.select(kGoldText, true, 1);
    EXPECT_EQ(dc.font().spec().height, -8);
    EXPECT_EQ(dc.textColor(), rgb(200, 0, 0));
    EXPECT_EQ(dc.backgroundMode(), platform::BackgroundMode::Opaque);
    EXPECT_EQ(dc.backgroundColor(), rgb(0, 0, 200));
    EXPECT_TRUE(font.opaqueBackground);
    // select keeps the context's old state in the font, so each select needs its restoreDc before
    // the next one overwrites what was saved.
    EXPECT_EQ(font.savedTextColor, rgb(10, 20, 30));
    font.restoreDc();
    EXPECT_EQ(dc.font().spec().height, -10);
    EXPECT_EQ(dc.textColor(), rgb(10, 20, 30));
    EXPECT_EQ(dc.backgroundColor(), rgb(40, 50, 60));
    EXPECT_EQ(dc.backgroundMode(), platform::BackgroundMode::Transparent);

    // Without a request and without the font's Background: transparent.
    font.selectPlain(0);
    EXPECT_FALSE(font.opaqueBackground);
    EXPECT_EQ(dc.backgroundMode(), platform::BackgroundMode::Transparent);
    font.restoreDc();

    // No target: nothing happens and nothing breaks.
    current = nullptr;
    // drawDc is still set, but the pointer it leads to is now null. Both calls have to check that,
    // and drawString reports it with false.
    font.select(kGoldText, false, 0);
    EXPECT_FALSE(font.drawString(0, 0, "x"));
}

TEST_F(GameFontTest, DrawStringAddsOutlineAndShadowAroundTheText)
{
    const ColorRef paper = rgb(0, 0, 0);
    FontSettings s = settings("DejaVu Sans", 24);
    s.Weight = 900;
    s.TextColor = rgb(255, 255, 255);
    s.OutlineColor = rgb(255, 0, 0);
    s.DropShadowColor = rgb(0, 255, 0);
    font.configure(s);

    // Draws the same text on a new black surface with the given outline, shadow and offset, and
    // returns the surface, so the painted areas can be compared.
    auto draw = [&](int outline, int shadow, int offsetX) {
        platform::Surface surface(160, 80);
        surface.fill(platform::pixelFromColor(paper));
        platform::DrawContext dc(&surface);
        platform::DrawContext* current = &dc;
        s.OutlineWidth = outline;
        s.DropShadowSize = shadow;
        s.OffsetXOverride = offsetX;
        // s is shared with the test, so all three values are set on each call and nothing is left
        // from the call before.
        font.configure(s);
        font.drawDc = &current;
        font.select(kGoldText, false, 0);
        EXPECT_TRUE(font.drawString(30, 20, "HH"));
        // Has to run while the context still exists, since it puts the old font and colours back
        // into it.
        font.restoreDc();
        // The context and the pointer to it are local to this lambda, so the font must not keep
        // pointing at them.
        font.drawDc = nullptr;
        return surface;
    };
    const platform::Surface plain = draw(0, 0, 0);
    const platform::Rect plainInk = paintedBox(plain, paper);
    ASSERT_FALSE(plainInk.isEmpty());
    // Without an outline there may be no red at all, so red found in the styled picture comes from
    // the outline.
    EXPECT_FALSE(hasPixelNear(plain, rgb(255, 0, 0)));

    const platform::Surface styled = draw(3, 6, 0);
    const platform::Rect ink = paintedBox(styled, paper);
    // The outline of 3 reaches out to the left and top. To the right and bottom the shadow of 6
    // reaches further than the outline, and it is counted from the text itself: the growth is 6
    // and not 3 + 6 = 9.
    EXPECT_EQ(ink.left, plainInk.left - 3);
    EXPECT_EQ(ink.top, plainInk.top - 3);
    EXPECT_EQ(ink.right, plainInk.right + 6);
    EXPECT_EQ(ink.bottom, plainInk.bottom + 6);
    EXPECT_TRUE(hasPixelNear(styled, rgb(255, 0, 0)));
    EXPECT_TRUE(hasPixelNear(styled, rgb(0, 255, 0)));
    // The letters must still show in their own colour on top of the shadow and outline.
    EXPECT_TRUE(hasPixelNear(styled, rgb(255, 255, 255)));

    const platform::Surface moved = draw(0, 0, -12);
    // The offset moves the whole picture 12 pixels to the left and leaves its shape and height on
    // the page unchanged.
    EXPECT_EQ(paintedBox(moved, paper), plainInk.translated(-12, 0));
}

TEST_F(GameFontTest, OpaquePassPaintsTheBackColourOnceAndUnicodeModeUsesItsOffsets)
{
    const ColorRef paper = rgb(0, 0, 0);
    FontSettings s = settings("DejaVu Sans", 16);
    s.TextColor = rgb(255, 255, 255);
    s.BackColor = rgb(0, 0, 255);
    s.Background = true;
    font.configure(s);

    platform::Surface surface(200, 80);
    surface.fill(platform::pixelFromColor(paper));
    platform::DrawContext dc(&surface);
    platform::DrawContext* current = &dc;
    font.drawDc = &current;
    // Does not ask for an opaque background, but the font's own Background setting turns it on.
    font.select(kGoldText, false, 0);
    EXPECT_TRUE(font.drawString(10, 10, "Kiev"));
    // The opaque pass is used up by the first drawString; the font and the context are transparent
    // afterwards, so a later pass cannot paint over the letters.
    EXPECT_FALSE(font.opaqueBackground);
    EXPECT_EQ(dc.backgroundMode(), platform::BackgroundMode::Transparent);
    EXPECT_TRUE(hasPixelNear(surface, rgb(0, 0, 255)));
    font.restoreDc();

    platform::Surface boxed(200, 80);
    boxed.fill(platform::pixelFromColor(paper));
    current = nullptr;
    platform::DrawContext bdc(&boxed);
    // font.drawDc leads through this pointer, so it is changed to the second surface before
    // anything is drawn there.
    current = &bdc;
    s.Background = false;
    font.configure(s);
    font.drawDc = &current;
    unicodeTextDrawing = true;
    unicodeOffsetX = 40;
    unicodeOffsetY = 20;
    font.select(kGoldText, false, 0);
    EXPECT_TRUE(font.drawString(10, 10, "Kiev"));
    font.restoreDc();
    // The Unicode settings are global. They are reset before the ASSERT below, which would
    // otherwise leave them set for later tests if it failed.
    resetDisplaySettings();
    const platform::Rect ink = paintedBox(boxed, paper);
    ASSERT_FALSE(ink.isEmpty());
    // Text at 10, 10 with the offsets 40 and 20 starts at 50, 30. The ink may begin a little
    // inside that point, so these are lower limits and not exact values.
    EXPECT_GE(ink.left, 50);
    EXPECT_GE(ink.top, 30);
}
