// Lines drawn from kept shaped glyphs: every pixel as the line drawn afresh, over many fonts,
// colours, clips, spacings and backgrounds; texts that cannot be kept are drawn afresh.
#include "platform/draw_context.h"
#include "platform/fonts.h"
#include "platform/fonts_qt.h"
#include "platform/platform_app.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Compares two ways of getting the same text result, a kept one and one worked out afresh. Each
// LineCase is one line of text with its font, colours, clips and transform; drawLineCase paints it
// on a patterned surface, and firstDifference compares two such surfaces pixel by pixel.
// setShapedTextKept and setPieceWidthsKept switch the keeping for the whole process, so a test
// sets the switch before it draws or measures. The later tests do the same for line widths, with
// QFontMetrics as the reference.
struct LineCase {
    const char* name;
    FontSpec font;
    // Added to the advance of each character; a negative value draws them closer together.
    int charExtra;
    std::string text;
    ColorRef textColor;
    BackgroundMode mode;
    std::optional<Rect> clipBox;   // textOutClipped's box
    std::optional<Rect> dcClip;    // the context's clip
    Point at;
    Point offset;                  // a translation of the world
    double turn = 0;               // degrees the world is turned by, after the translation
};

constexpr ColorRef kInk = rgb(250, 240, 30);

// Every pixel different from its neighbours, so a shift by one pixel shows.
void paintBackdrop(Surface& s)
{
    // One step to the right changes red by 7, one step down changes it by 1; the mask keeps each
    // channel within a byte.
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            s.setColorAt(x, y, rgb((x * 7 + y) & 0xFF, (y * 5 + x * 3) & 0xFF, (x * y) & 0xFF));
}

// Starts from the same backdrop every time, so two results for one case can differ only by the way
// the text was drawn.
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
    // The order matters: the world is turned about its origin first and then moved, so offset is
    // where that origin lands on the surface. With neither a turn nor an offset no transform is
    // set at all.
    if (c.turn != 0)
        dc.setTransform(Transform::rotation(c.turn).then(Transform::translation(c.offset.x, c.offset.y)));
    else if (c.offset != Point{0, 0})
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
    // Goes row by row, so the answer is the topmost difference and the leftmost in its row. Only
    // the size of a is used, so both surfaces must have the same size.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixelAt(x, y) != b.pixelAt(x, y)) {
                std::ostringstream where;
                where << '(' << x << ',' << y << ')';
                return where.str();
            }
    return {};
}

// Paints the backdrop again and counts the pixels that no longer match it. Ink that happens to
// equal the backdrop is not counted, so the number is a lower bound.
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
    // The switch outlives the test, so keeping is turned on again for whatever runs next.
    void TearDown() override { setShapedTextKept(true); }
};

}  // namespace

TEST_F(TextDrawing, KeptLinesDrawTheSamePixelsAsLinesDrawnAfresh)
{
    const FontSpec sans{"DejaVu Sans", -13, 400, false};
    const FontSpec bold{"DejaVu Sans", -16, 700, false};
    const FontSpec italic{"DejaVu Sans", -11, 400, true};
    const FontSpec serif{"DejaVu Serif", -20, 400, false};
    // A face that is not installed, so the font has to fall back to another one; its height is
    // positive where the others are negative.
    const FontSpec cell{"No Such Face Anywhere", 14, 400, false};
    const FontSpec tiny{"DejaVu Sans", -7, 400, false};
    // The rows vary what could move or cut a glyph by a pixel. Some lines cannot be kept, such as
    // those with a tab, right-to-left text or a slanted world, and must still come out the same.
    // With both clips only their overlap is drawn: x 0 to 100 and x 40 to 240 leave x 40 to 100.
    // Offsets for turned lines leave room in the direction of the text: a line turned by -90
    // starts at y 70 of 80 and runs up.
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
        {"turned up as a tab label", bold, 0, "Reports", kInk, BackgroundMode::Transparent, {}, {}, {0, 0},
         {20, 70}, -90},
        {"turned down", serif, 0, "AVATAR Wo", rgb(0, 0, 0), BackgroundMode::Transparent, {}, {}, {3, 0}, {60, 2},
         90},
        {"turned up, opaque and clipped", sans, 1, "Map display", kInk, BackgroundMode::Opaque,
         Rect{0, 10, 60, 50}, {}, {0, 0}, {30, 75}, -90},
        {"turned half way round", italic, 0, "Units", kInk, BackgroundMode::Transparent, {}, {}, {0, 0}, {120, 40},
         180},
        {"turned at an angle", sans, 0, "Slanted", kInk, BackgroundMode::Transparent, {}, {}, {0, 0}, {60, 60}, -30},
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
        // With keeping off the line is shaped for this one drawing, which makes it the reference.
        setShapedTextKept(false);
        const Surface fresh = drawLineCase(c, font);
        setShapedTextKept(true);
        // The first drawing with keeping on stores the line where it can be stored, and the second
        // reuses it; both paths have to match the reference.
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
        // Quarter turns are kept in both directions; a half turn and a slant are not.
        double turn = 0;
    } cases[] = {
        {"Anti Personnel Strength", true},
        {"\xC3\x89t\xC3\xA9", true},
        {"a\tb", false},
        {"two\nlines", false},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", false},
        {"12 \xD8\xB3", false},
        {"\xE2\x80\x8F" "abc", false},
        {"Turned up", true, -90},
        {"Turned down", true, 90},
        {"Upside down", false, 180},
        {"Slanted", false, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Turning the switch off empties the store. Without this, lines kept by earlier cases
        // would be counted below.
        setShapedTextKept(false);
        setShapedTextKept(true);
        Surface s(100, 20);
        DrawContext dc(&s);
        dc.selectFont(font);
        // Moves the origin to the middle of the 100 x 20 surface, so that turned text still falls
        // on it.
        if (c.turn != 0)
            dc.setTransform(Transform::rotation(c.turn).then(Transform::translation(50, 10)));
        dc.textOut(0, 0, c.text);
        // The store was empty and one line was drawn, so the count is exactly 1 or 0.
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
    // Every text is different, so each needs an entry of its own. The check below holds only while
    // the limit is no more than 3000.
    for (int i = 0; i < 3000; ++i)
        dc.textOut(0, 0, "line " + std::to_string(i));
    EXPECT_EQ(shapedLinesKept(), shapedLineLimit());

    // A font dropped while its line is kept, then another made in its place: the new font's
    // line is its own, not the kept one of the same text.
    const LineCase c{"", {}, 0, "Anti Armor", kInk, BackgroundMode::Transparent, {}, {}, {2, 2}, {}};
    {
        // The inner block ends the life of this font while its line is still in the store.
        const Font small = Font::create({"DejaVu Sans", -8, 400, false});
        drawLineCase(c, small);
    }
    const Font large = Font::create({"DejaVu Sans", -24, 700, false});
    // If the store confused the two fonts, the small bold-less line would appear here in place of
    // the large one.
    const Surface kept = drawLineCase(c, large);
    // The reference is drawn last, because turning the switch off earlier would have emptied the
    // store and hidden a mix-up.
    setShapedTextKept(false);
    const Surface fresh = drawLineCase(c, large);
    EXPECT_EQ(firstDifference(fresh, kept), "");
}

namespace {

// A line's width measured whole by the toolkit, as the plain path does.
int shapedWidth(const Font& font, const std::string& text)
{
    // An empty text is 0 wide without asking the toolkit.
    return text.empty() ? 0 : QFontMetrics(qtFontFor(font, 0)).horizontalAdvance(qtText(text));
}

// The faces the program ships: sans and serif faces with kerning pairs, some of them with a space.
std::vector<Font> shippedFaces()
{
    // The fonts must be added before any of them is created by name below. A missing file is
    // reported as a failure, but the rest of the list is still built.
    for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSerif-Bold.ttf", "Caladea-Italic.ttf"}) {
        const std::string path = bundledFontFile(file);
        EXPECT_FALSE(path.empty()) << file;
        if (!path.empty())
            addPrivateFont(path);
    }
    // Sizes, weights and the sign of the height differ, so that rounding is tested on more than
    // one scale.
    return {
        Font::create({"DejaVu Sans", -12, 400, false}),
        Font::create({"DejaVu Sans", -17, 700, false}),
        Font::create({"Liberation Sans", -13, 400, false}),
        Font::create({"Liberation Serif", 19, 700, false}),
        Font::create({"Caladea", -11, 400, true}),
    };
}

}  // namespace

TEST_F(TextDrawing, LineWidthsComposedFromPiecesMatchTheLineShapedWhole)
{
    // Turns on the path under test, in which a width is added up from the kept widths of pieces of
    // the line.
    setPieceWidthsKept(true);
    // Chosen for places where adding up pieces can go wrong: spaces at either end, kerning pairs
    // across a space or a full stop, ligatures, and text with tabs, control characters or other
    // scripts.
    const std::vector<std::string> lines = {
        "News line 12: a unit of the other force was seen near the river.",
        "AVAST Ye, To War! Try \"Typo\" 'Ya' V. W. Y.",
        "  two leading spaces and two  inside and trailing  ",
        " ",
        "x",
        "Te ", " Te", "r. y, f. \"A\" (T) [V] {W}",
        "LT AV Yo Wa PA 1/2 11 77 0.5 -- ... <= -> !=",
        // Ligatures of two and three letters.
        "fi fl ff ffi ffl fff fj ft Th st ct",
        "Tab\there", "Caf\xC3\xA9 au lait", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D world", "a\x01" "b",
    };
    for (const Font& font : shippedFaces()) {
        // Names the face really in use, so a failure shows whether a fallback took its place.
        SCOPED_TRACE(font.actualFace() + " " + std::to_string(font.spec().height));
        // Twice: the second answer comes from the kept pieces.
        for (int pass = 0; pass < 2; ++pass)
            for (const std::string& line : lines)
                EXPECT_EQ(font.textExtent(line).width, shapedWidth(font, line)) << '"' << line << '"';
        // The extra is added once for each of the five characters, the space and the last one
        // included: 5 * 3 = 15 more.
        EXPECT_EQ(font.textExtent("Te Te", 3).width, shapedWidth(font, "Te Te") + 5 * 3);
    }
    // Off, lines are measured whole: the same widths.
    setPieceWidthsKept(false);
    const Font font = Font::create({"Liberation Sans", -13, 400, false});
    EXPECT_EQ(font.textExtent(lines[1]).width, shapedWidth(font, lines[1]));
    // The switch is shared by the process, so it is left on for the tests that follow.
    setPieceWidthsKept(true);
}

// Every pair of printable characters, so that a face kerning or joining any of them shows up:
// such a pair must be measured as one piece.
TEST_F(TextDrawing, EveryPairOfCharactersMeasuresAsTheWholeLine)
{
    setPieceWidthsKept(true);
    for (const Font& font : shippedFaces()) {
        SCOPED_TRACE(font.actualFace());
        // Counts the failures of one face, and starts again at 0 for the next.
        int wrong = 0;
        // 0x20 to 0x7E are 95 characters, so each face measures 95 * 95 = 9025 lines. The end
        // value 0x7F still fits a signed char, so the loop variable does not overflow.
        for (char a = 0x20; a < 0x7F; ++a)
            for (char b = 0x20; b < 0x7F; ++b) {
                // The letters on both sides keep the pair inside the line, so that a space in it
                // is neither leading nor trailing.
                const std::string line = std::string("x") + a + b + "o";
                // wrong goes up only when the widths differ. Just the first five lines are
                // printed, but the counting goes on, so the check after the loops shows the full
                // number.
                if (font.textExtent(line).width != shapedWidth(font, line) && ++wrong <= 5)
                    ADD_FAILURE() << '"' << line << '"';
            }
        EXPECT_EQ(wrong, 0);
    }
}
