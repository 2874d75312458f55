// Tests of text components: sizing from the text, the length limit, replacing texts, and where
// the text is drawn inside its rectangle.
#include "ui/text_components.h"

#include "graphics/standard_bitmaps.h"
#include "support/ui_tree_fixture.h"

#include <gtest/gtest.h>

namespace {

using zarvonne::test::UiTreeTest;

// Exercises text components built on two kinds of font: the fixture's `font`, whose characters
// measure 8 x 8 pixels here, and a `GameFont` configured from a system typeface. Most tests build
// a component, change its text, font or size, and compare the preferred size with a known width or
// a fresh measure. The drawing tests set the rectangle by hand, draw on the fixture's surface and
// search its pixels for anything that is no longer the ground colour. The layout test builds the
// same panel tree twice, measuring at once or at layout, and compares the two dumps.
class TextComponents : public UiTreeTest {
protected:
    // A typeface from the machine at a size, for the measures a font's settings change.
    static FontSettings dejaVu(int size)
    {
        FontSettings settings;
        settings.typeface = "DejaVu Sans";
        settings.Size = size;
        settings.Weight = 400;
        return settings;
    }
    // The leftmost drawn column in the rows y0..y0 + 8, or -1.
    int firstDrawnColumn(int y0) const
    {
        // Columns form the outer loop, so the first hit is the leftmost one whichever row it is
        // in. Eight rows cover one line of the 8-pixel characters.
        for (int x = 0; x < surface_.width(); ++x)
            for (int y = y0; y < y0 + 8; ++y)
                if (colourAt(x, y) != kGround)
                    return x;
        return -1;
    }
};

TEST_F(TextComponents, SizesComeFromTheTextOrTheLengthLimit)
{
    struct Case {
        const char* what;
        int maxLength;
        const char* text;
        const char* shown;
        int width;
    };
    // Widths are 8 pixels per character: "Hello" gives 5 * 8 = 40. With a limit, the limit sets
    // the width, so both the cut text and the short "abc" give 10 * 8 = 80. The last text has
    // three characters in five bytes; a limit of 2 keeps the first two characters, which are three
    // bytes, and 2 * 8 = 16.
    const Case cases[] = {
        {"five characters", -1, "Hello", "Hello", 40},
        {"empty", -1, "", "", 0},
        {"cut to the limit", 10, "abcdefghijklmnopqrstuvwxyz0123", "abcdefghij", 80},
        {"a short text is as wide as the limit", 10, "abc", "abc", 80},
        {"characters, not bytes", 2, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t", 16},
    };
    for (const Case& c : cases) {
        TextComponent text(c.maxLength, 0, font, "Label", c.text);
        EXPECT_EQ(text.text, c.shown) << c.what;
        EXPECT_EQ(text.preferredWidth, c.width) << c.what;
        EXPECT_EQ(text.preferredHeight, 8) << c.what;
        EXPECT_EQ(text.alignment, 1) << c.what;
    }
}

TEST_F(TextComponents, TitlesAndSubtitlesKeepTheirMargins_ListCellsTheirTypeName)
{
    TitleComponent title(0, font, "Title", "T");
    SubtitleComponent subtitle(0, font, "Sub", "S");
    TextListComponent cell("c", 0, font, "Cell");
    EXPECT_EQ(title.marginX, 15);
    EXPECT_EQ(title.marginY, 0);
    EXPECT_EQ(subtitle.marginX, 10);
    EXPECT_EQ(subtitle.marginY, 10);
    EXPECT_STREQ(title.typeName(), "String");
    EXPECT_STREQ(cell.typeName(), "ListString");
}

TEST_F(TextComponents, SetTextDropsAnExplicitWidth_AndSetTextByIdOnlyForItsId)
{
    TextComponent text(0, font, "Label", "ab");
    // The arguments are the id, the alignment, the width and the height; -1 asks for the measured
    // size. The id 5 given here is the one `setTextById` has to match below.
    text.updateTextSize(5, 7, 300, -1);
    EXPECT_EQ(text.preferredWidth, 300);
    // A foreign id must report false and leave the text alone, so a caller can offer a new text to
    // several components and only the owner takes it.
    EXPECT_FALSE(text.setTextById(6, "wrong"));
    EXPECT_EQ(text.text, "ab");
    EXPECT_TRUE(text.setTextById(5, "abcd"));
    // Four characters of 8 pixels: the explicit 300 has given way to the measured width, while the
    // alignment 7 set with it stays.
    EXPECT_EQ(text.preferredWidth, 32);
    EXPECT_EQ(text.alignment, 7);
}

TEST_F(TextComponents, TextIsPlacedByItsAlignment_CentredTextWiderThanItsBoxStartsLeftOfIt)
{
    // A solid font picture makes each character a filled block, so the first drawn column is the
    // left edge of the text and not of some letter's stroke.
    giveSolid(zrvFontBitmap, 316, 73, platform::rgb(10, 20, 30));
    struct Case {
        int alignX;
        int boxWidth;
        int firstColumn;  // of "AB", 16 pixels wide, in a box at x 100
    };
    // The free space is the box width less 16. Alignment 0 starts at 100, 1 at 100 + (40 - 16) / 2
    // = 112, and 2 at 100 + 40 - 16 = 124. In the box of 10 the space is negative, 100 + (10 - 16)
    // / 2 = 97, and the text must not be pushed back to the box's edge.
    const Case cases[] = {{0, 40, 100}, {1, 40, 112}, {2, 40, 124}, {1, 10, 97}};
    for (const Case& c : cases) {
        // Without a fresh ground, the pixels of an earlier case further left would be found
        // instead of this one's.
        surface_.fill(platform::pixelFromColor(kGround));
        TextComponent text(0, font, "Label", "AB");
        text.x = 100;
        text.y = 20;
        text.width = c.boxWidth;
        text.height = 8;
        text.textAlignX = c.alignX;
        text.draw(0, 0, 0);
        EXPECT_EQ(firstDrawnColumn(20), c.firstColumn) << "alignment " << c.alignX << " in " << c.boxWidth;
    }
}

TEST_F(TextComponents, AConfiguredFontSizesAndDrawsAtItsFullHeight)
{
    GameFont real;
    FontSettings settings = dejaVu(20);
    settings.GoldColor = platform::rgb(0, 0, 0);
    real.drawDc = currentDrawDc;
    real.configure(settings);
    TextComponent text(0, real, "Label", "HHH");
    EXPECT_EQ(text.preferredWidth, real.measureString("HHH", 0).width);
    EXPECT_EQ(text.preferredHeight, static_cast<int>(real.lineHeight));
    text.x = 10;
    text.y = 10;
    text.width = text.preferredWidth;
    text.height = text.preferredHeight;
    text.textAlignY = 0;
    text.draw(0, 0, 0);
    // The start values are crossed on purpose: if nothing is drawn, bottom - top + 1 is 1 less the
    // surface's height, and the check below fails instead of passing on an empty picture.
    int top = surface_.height();
    int bottom = 0;
    for (int y = 0; y < surface_.height(); ++y)
        for (int x = 0; x < surface_.width(); ++x)
            if (colourAt(x, y) != kGround) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Capitals do not fill the whole line height, so the test asks only for more than half of it,
    // which a face of half the height could not reach.
    EXPECT_GT(bottom - top + 1, text.preferredHeight / 2) << "not the half-height face of the small map views";
    real.releaseGdiFonts();
}

// A component keeps its measured size, but never past a change of what it was measured from:
// the text (set directly too), the font it points to, or that font's configuration.
TEST_F(TextComponents, AKeptSizeFollowsTheTextTheFontAndItsConfiguration)
{
    FontSettings settings = dejaVu(20);
    GameFont real;
    real.drawDc = currentDrawDc;
    struct Case {
        const char* what;
        bool startOnReal;
        void (*change)(TextComponent&, GameFont& real, const FontSettings& settings);
    };
    // Each change alters the width without calling a setter, so the component has to notice it by
    // itself at the next `updateTextSize`. Setting the text directly, for example, goes from 3 * 8
    // = 24 to 5 * 8 = 40.
    const Case cases[] = {
        {"the text set directly", false, [](TextComponent& t, GameFont&, const FontSettings&) { t.text = "HHHHH"; }},
        {"another font", false, [](TextComponent& t, GameFont& r, const FontSettings&) { t.font = &r; }},
        {"its font reconfigured larger", true,
         [](TextComponent&, GameFont& r, const FontSettings& s) {
             FontSettings larger = s;
             larger.Size = 40;
             r.configure(larger);
         }},
        {"its font's spacing changed in place", true,
         [](TextComponent&, GameFont& r, const FontSettings&) { r.Spacing += 3; }},
    };
    for (const Case& c : cases) {
        // The last two cases alter the shared `real` font, so it is put back to size 20 before
        // each pass; otherwise `before` would depend on the order of the cases.
        real.configure(settings);
        TextComponent text(0, c.startOnReal ? real : font, "Label", "HHH");
        const int before = text.preferredWidth;
        // Asking again with nothing changed must give the same width. Only then does a different
        // width after the change prove that the change caused it.
        text.updateTextSize(text.id, text.alignment, -1, -1);
        ASSERT_EQ(text.preferredWidth, before) << c.what;
        c.change(text, real, settings);
        text.updateTextSize(text.id, text.alignment, -1, -1);
        EXPECT_NE(text.preferredWidth, before) << c.what;
        // A width that merely differs is not enough: it has to equal a direct measure with the
        // font and text the component holds now.
        EXPECT_EQ(text.preferredWidth, dialogTextExtent(*text.font, text.text).width) << c.what;
    }
    real.releaseGdiFonts();
    // Measures are shared between components only for the same length limit too.
    EXPECT_EQ(TextComponent(-1, 0, font, "Label", "abc").preferredWidth, 24);
    // The text and font are the same as in the line above, so a kept measure looked up by those
    // two alone would wrongly return 24 here.
    EXPECT_EQ(TextComponent(10, 0, font, "Label", "abc").preferredWidth, 80);
}

// Rows rebuilt on every click take their text's size at the first layout. Laid out, such a text
// stands exactly where one measured when built does, a size set between building and layout
// included; until then nothing was measured.
TEST_F(TextComponents, ATextSizedAtTheLayoutIsLaidOutAsOneSizedWhenBuilt)
{
    FontSettings settings = dejaVu(14);
    GameFont real;
    real.drawDc = currentDrawDc;
    real.configure(settings);
    // A marker for "leave the width alone"; it has to differ from every width the table sets,
    // `kSizeStretch` included.
    constexpr int kNone = -3;
    struct Case {
        const char* what;
        bool onReal;
        const char* text;
        int alignment;
        int widthSetAfter;  // kNone: the measured width stays
    };
    const Case cases[] = {
        {"characters of 8 x 8", false, "A line of the description", 7, kNone},
        {"a configured font", true, "A line of the description", 7, kNone},
        {"a stretched width set after asking", true, "Wide", 8, kSizeStretch},
        {"a fixed width set after asking", false, "abc", 1, 120},
        {"an empty line", true, "", 7, kNone},
    };
    for (const Case& c : cases) {
        GameFont& used = c.onReal ? real : font;
        // Builds one and the same tree either way; only the constructor and the size call of the
        // text differ, so any difference in the dumps comes from the moment of measuring.
        auto layOut = [&](bool atLayout) {
            auto root = makeRoot();
            addBox(*root, 300, 10);
            auto* row = root->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, "row"));
            addBox(*row, 20, 5);
            auto* cell = row->addChildPanel(new StaticStackPanel(true, 1, -1, -1, kSizeStretch, -1, 0, "cell"));
            TextListComponent* text = nullptr;
            if (atLayout) {
                text = cell->addChildPanel(new TextListComponent(SizeAtLayout{}, c.text, 0, used, "TextList"));
                text->updateTextSizeAtLayout(4, c.alignment);
            } else {
                text = cell->addChildPanel(new TextListComponent(c.text, 0, used, "TextList"));
                text->updateTextSize(4, c.alignment, -1, -1);
            }
            // This happens after the size was asked for and before the layout, so the late measure
            // must not overwrite a width set in between.
            if (c.widthSetAfter != kNone)
                text->preferredWidth = c.widthSetAfter;
            text->marginY = 2;
            // Pending before the layout and settled after it: this shows that the late text really
            // was not measured early, which equal dumps alone would not reveal.
            EXPECT_EQ(text->textSizePending(), atLayout) << c.what;
            root->layoutTree();
            EXPECT_FALSE(text->textSizePending()) << c.what;
            EXPECT_EQ(text->id, 4) << c.what;
            std::vector<std::string> lines = dump(*root);
            // The preferred size is added to the dump so that the measured values are compared
            // too, along with the resulting places.
            lines.push_back("preferred " + std::to_string(text->preferredWidth) + " x " +
                            std::to_string(text->preferredHeight));
            return lines;
        };
        EXPECT_EQ(layOut(true), layOut(false)) << c.what;
    }
    real.releaseGdiFonts();
}

TEST_F(TextComponents, NothingIsDrawnOnAnotherLayerOrWhenHidden)
{
    // With a font picture in place a wrong draw would leave pixels, so finding none means the
    // component held back.
    giveSolid(zrvFontBitmap, 316, 73, platform::rgb(10, 20, 30));
    TextComponent text(0, font, "Label", "AB");
    text.x = 10;
    text.y = 10;
    // The first call asks for layer 1 while the component was built for layer 0; the second asks
    // for the right layer but with the component hidden. The surface is not cleared in between, so
    // the one check at the end covers both.
    text.draw(0, 0, 1);
    text.visible = false;
    text.draw(0, 0, 0);
    EXPECT_EQ(firstDrawnColumn(10), -1);
}

}  // namespace
