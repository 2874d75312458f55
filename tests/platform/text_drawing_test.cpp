// Lines drawn from kept shaped glyphs: every pixel as the line drawn afresh, over many fonts,
// colours, clips, spacings and backgrounds; texts that cannot be kept are drawn afresh.
#include "platform/draw_context.h"
#include "platform/fonts.h"
#include "platform/fonts_qt.h"
#include "platform/platform_app.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

struct LineCase {
    const char* name;
    FontSpec font;
    int charExtra;
    std::string text;
    ColorRef textColor;
    BackgroundMode mode;
    std::optional<Rect> clipBox;   // textOutClipped's box
    std::optional<Rect> dcClip;    // the context's clip
    Point at;
    Point offset;                  // a translation of the world
};

constexpr ColorRef kInk = rgb(250, 240, 30);

// Every pixel different from its neighbours, so a shift by one pixel shows.
void paintBackdrop(Surface& s)
{
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            s.setColorAt(x, y, rgb((x * 7 + y) & 0xFF, (y * 5 + x * 3) & 0xFF, (x * y) & 0xFF));
}

Surface drawLineCase(const LineCase& c, const Font& font)
{
    Surface s(240, 80);
    paintBackdrop(s);
    DrawContext dc(&s);
    dc.selectFont(font);
    dc.setCharacterExtra(c.charExtra);
    dc.setTextColor(c.textColor);
    dc.setBackgroundColor(rgb(10, 60, 120));
    dc.setBackgroundMode(c.mode);
    if (c.dcClip)
        dc.setClipRect(*c.dcClip);
    if (c.offset != Point{0, 0})
        dc.setTransform(Transform::translation(c.offset.x, c.offset.y));
    if (c.clipBox)
        dc.textOutClipped(c.at.x, c.at.y, c.text, *c.clipBox);
    else
        dc.textOut(c.at.x, c.at.y, c.text);
    return s;
}

// The first pixel where two surfaces differ, as text for the failure message; empty when equal.
std::string firstDifference(const Surface& a, const Surface& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixelAt(x, y) != b.pixelAt(x, y)) {
                std::ostringstream where;
                where << '(' << x << ',' << y << ')';
                return where.str();
            }
    return {};
}

int changedPixels(const Surface& drawn)
{
    Surface backdrop(drawn.width(), drawn.height());
    paintBackdrop(backdrop);
    int n = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            n += drawn.pixelAt(x, y) != backdrop.pixelAt(x, y) ? 1 : 0;
    return n;
}

class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureToolkit();
        setShapedTextKept(true);
    }
    void TearDown() override { setShapedTextKept(true); }
};

}  // namespace

TEST_F(TextDrawing, KeptLinesDrawTheSamePixelsAsLinesDrawnAfresh)
{
    const FontSpec sans{"DejaVu Sans", -13, 400, false};
    const FontSpec bold{"DejaVu Sans", -16, 700, false};
    const FontSpec italic{"DejaVu Sans", -11, 400, true};
    const FontSpec serif{"DejaVu Serif", -20, 400, false};
    const FontSpec cell{"No Such Face Anywhere", 14, 400, false};
    const FontSpec tiny{"DejaVu Sans", -7, 400, false};
    const std::vector<LineCase> cases = {
        {"plain", sans, 0, "1st Rifle Bn", kInk, BackgroundMode::Transparent, {}, {}, {4, 10}, {}},
        {"kerning pairs", serif, 0, "AVATAR Ta Wo Yo LT", rgb(0, 0, 0), BackgroundMode::Transparent, {}, {}, {2, 20}, {}},
        {"bold opaque", bold, 0, "UNIT REPORT", rgb(255, 255, 255), BackgroundMode::Opaque, {}, {}, {10, 30}, {}},
        {"italic", italic, 0, "Anti Armor Strength (HEAT)", rgb(200, 0, 0), BackgroundMode::Transparent, {}, {}, {0, 0}, {}},
        {"character extra", sans, 2, "Defense 12", kInk, BackgroundMode::Transparent, {}, {}, {3, 40}, {}},
        {"negative extra opaque", bold, -1, "Mission", rgb(0, 255, 0), BackgroundMode::Opaque, {}, {}, {3, 40}, {}},
        {"cell height fallback face", cell, 1, "Weather zone 3", kInk, BackgroundMode::Opaque, {}, {}, {5, 5}, {}},
        {"tiny", tiny, 0, "Combat radius: 12 hexes (60 km)", kInk, BackgroundMode::Transparent, {}, {}, {1, 70}, {}},
        {"accents and ligatures", serif, 0, "\xC3\x89t\xC3\xA9 ffi fl \xE2\x80\x94 d\xC3\xA9j\xC3\xA0", rgb(30, 30, 200),
         BackgroundMode::Transparent, {}, {}, {0, 30}, {}},
        {"combining marks", sans, 0, "e\xCC\x81 a\xCC\x88 n\xCC\x83", kInk, BackgroundMode::Transparent, {}, {}, {20, 20}, {}},
        {"clipped by a box", bold, 0, "Extended bombardment range", kInk, BackgroundMode::Opaque,
         Rect{30, 32, 120, 41}, {}, {10, 30}, {}},
        {"clipped by the context", serif, 0, "Shell Weight", rgb(0, 0, 0), BackgroundMode::Transparent, {},
         Rect{0, 0, 60, 36}, {8, 20}, {}},
        {"both clips", sans, 1, "Anti air range", kInk, BackgroundMode::Opaque, Rect{0, 0, 100, 50},
         Rect{40, 0, 240, 80}, {20, 30}, {}},
        {"partly off the surface", serif, 0, "Durability Armor", kInk, BackgroundMode::Opaque, {}, {}, {180, 70}, {}},
        {"before the surface", sans, 0, "Accuracy Agility", kInk, BackgroundMode::Transparent, {}, {}, {-30, -4}, {}},
        {"translated world", bold, 0, "Speed 30 knots", rgb(255, 0, 255), BackgroundMode::Opaque, {}, {}, {4, 4},
         {37, 19}},
        {"translated and clipped", sans, 0, "Speed 55 km/wk", kInk, BackgroundMode::Transparent, {},
         Rect{0, 0, 90, 80}, {4, 4}, {50, 30}},
        {"spaces only", sans, 0, "    ", kInk, BackgroundMode::Opaque, {}, {}, {4, 4}, {}},
        {"tab and line break", sans, 0, "a\tb\nc", kInk, BackgroundMode::Transparent, {}, {}, {4, 4}, {}},
        {"right to left", serif, 0, "abc \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 12", kInk, BackgroundMode::Transparent, {}, {},
         {4, 20}, {}},
        {"arabic", sans, 0, "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", kInk, BackgroundMode::Opaque, {}, {}, {40, 20}, {}},
        {"direction mark", sans, 0, "\xE2\x80\xAE" "abc", kInk, BackgroundMode::Transparent, {}, {}, {4, 20}, {}},
        {"invalid bytes", sans, 0, "ab\xFF\xFE" "cd", kInk, BackgroundMode::Transparent, {}, {}, {4, 20}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Font font = Font::create(c.font);
        setShapedTextKept(false);
        const Surface fresh = drawLineCase(c, font);
        setShapedTextKept(true);
        const Surface firstKept = drawLineCase(c, font);
        const Surface again = drawLineCase(c, font);
        EXPECT_EQ(firstDifference(fresh, firstKept), "");
        EXPECT_EQ(firstDifference(fresh, again), "");
        // Equal pictures of nothing would prove nothing: every case puts some ink down.
        EXPECT_GT(changedPixels(fresh), 0);
    }
}

TEST_F(TextDrawing, OnlyLeftToRightLinesWithoutControlsAreKept)
{
    const Font font = Font::create({"DejaVu Sans", -12, 400, false});
    const struct {
        const char* text;
        bool kept;
    } cases[] = {
        {"Anti Personnel Strength", true},
        {"\xC3\x89t\xC3\xA9", true},
        {"a\tb", false},
        {"two\nlines", false},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", false},
        {"12 \xD8\xB3", false},
        {"\xE2\x80\x8F" "abc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        setShapedTextKept(false);
        setShapedTextKept(true);
        Surface s(100, 20);
        DrawContext dc(&s);
        dc.selectFont(font);
        dc.textOut(0, 0, c.text);
        EXPECT_EQ(shapedLinesKept(), c.kept ? 1u : 0u);
    }
}

TEST_F(TextDrawing, KeptLinesAreBoundedAndFollowTheirOwnFont)
{
    setShapedTextKept(false);
    setShapedTextKept(true);
    Surface s(200, 40);
    DrawContext dc(&s);
    dc.selectFont(Font::create({"DejaVu Sans", -9, 400, false}));
    for (int i = 0; i < 3000; ++i)
        dc.textOut(0, 0, "line " + std::to_string(i));
    EXPECT_EQ(shapedLinesKept(), shapedLineLimit());

    // A font dropped while its line is kept, then another made in its place: the new font's
    // line is its own, not the kept one of the same text.
    const LineCase c{"", {}, 0, "Anti Armor", kInk, BackgroundMode::Transparent, {}, {}, {2, 2}, {}};
    {
        const Font small = Font::create({"DejaVu Sans", -8, 400, false});
        drawLineCase(c, small);
    }
    const Font large = Font::create({"DejaVu Sans", -24, 700, false});
    const Surface kept = drawLineCase(c, large);
    setShapedTextKept(false);
    const Surface fresh = drawLineCase(c, large);
    EXPECT_EQ(firstDifference(fresh, kept), "");
}
