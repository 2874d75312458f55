// Tests of the game components: silhouette places, tab sizes and their drawing, the chart cell's
// fill and its borrowed face, and indexes outside their tables.
#include "ui/game_components.h"

#include "graphics/standard_bitmaps.h"
#include "support/ui_tree_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zarvonne::test {
namespace {

using GameComponents = UiTreeTest;

// Silhouettes stand fifteen to a column, 50 pixels apart across and 20 down, so the column is the
// index divided by 15 and the row is the remainder. Index 31 gives column 2 and row 1, hence (100,
// 20); index 14 ends the first column at 14 * 20 = 280.
TEST_F(GameComponents, EquipmentIconsRunDownColumnsOfFifteen)
{
    struct Case {
        int icon;
        int x;
        int y;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{14, 0, 280}, Case{15, 50, 0}, Case{31, 100, 20}}) {
        const EquipmentIconComponent icon(3, c.icon);
        EXPECT_EQ(icon.iconX, c.x) << c.icon;
        EXPECT_EQ(icon.iconY, c.y) << c.icon;
    }
    // The sheet's pixels now tell their own places, so sourceAt can name the sheet pixel that a
    // drawn pixel came from. A point 7 right of and 5 below the icon's corner must read (100 + 7,
    // 20 + 5).
    giveCoordinates(equipment256Bitmap, 400, 300);
    EquipmentIconComponent icon(3, 31);
    icon.x = icon.y = 0;
    icon.visible = false;  // the select dialogs draw every silhouette of a page
    icon.draw(10, 10, 0);
    EXPECT_EQ(sourceAt(10 + 7, 10 + 5), (SourcePlace{107, 25}));
    IconComponent plain(100, 20);
    plain.x = plain.y = 0;
    plain.visible = false;
    plain.draw(200, 200, 0);
    EXPECT_EQ(sourceAt(207, 205), std::nullopt) << "a plain icon draws only when visible";
}

TEST_F(GameComponents, TabSizesFollowTheirCaptions)
{
    // Captions measure 8 x 8 per character here.
    const bool tabFontWasWindows = ButtonTabFont.windowsFont;
    // The expected sizes count on 8 pixels per character, so the shared font's flag is cleared
    // first and put back at the end for the tests that follow.
    ButtonTabFont.windowsFont = false;
    const TabbarComponentHorizontal across("Supply", "supplyTab");
    EXPECT_EQ(across.preferredWidth, 6 * 8 + 8);
    EXPECT_EQ(across.preferredHeight, 40);
    EXPECT_STREQ(across.name, "supplyTab");
    const TabbarComponentVertical upright("Supply", false);
    // The caption's length goes into the height of an upright tab, 6 * 8 + 8 = 56, while the width
    // is the fixed sum 46.
    EXPECT_EQ(upright.preferredWidth, 31 + 15);
    EXPECT_EQ(upright.preferredHeight, 6 * 8 + 8);
    EXPECT_EQ(upright.drawLayer, 0);
    EXPECT_EQ(TabbarComponentVertical("Air", true).drawLayer, 1) << "the selected tab draws over the others";
    ButtonTabFont.windowsFont = tabFontWasWindows;
}

TEST_F(GameComponents, ASelectedTabStandsLowerAndTakesTheSelectedPieces)
{
    giveCoordinates(tabsBitmap, 220, 64);
    TabbarComponentHorizontal tab("", "tab");
    tab.x = tab.y = 0;
    tab.width = 40;
    tab.height = 20;
    tab.draw(50, 50, 0);
    ASSERT_TRUE(sourceAt(50 + 10, 51).has_value());
    // The source column tells the pieces apart: 119 and beyond belong to the plain body, smaller
    // columns to the selected one.
    EXPECT_GE(sourceAt(50 + 10, 51)->x, 119) << "the plain body";
    EXPECT_EQ(sourceAt(50 + 10, 51)->y, 0);

    // Without this wipe the first drawing would still cover row 52, and the shift of the selected
    // tab could not be seen.
    surface_.fill(platform::pixelFromColor(kGround));
    tab.isSelectedTab = true;
    tab.draw(50, 50, 0);
    EXPECT_EQ(sourceAt(50 + 10, 52), std::nullopt) << "two pixels lower";
    ASSERT_TRUE(sourceAt(50 + 10, 53).has_value());
    EXPECT_LT(sourceAt(50 + 10, 53)->x, 119) << "the selected body";
}

TEST_F(GameComponents, AVerticalTabDrawsOnlyInItsLayer)
{
    giveCoordinates(boxesBitmap, 214, 281);
    TabbarComponentVertical tab("", true);
    tab.x = tab.y = 0;
    tab.width = 46;
    tab.height = 40;
    // A selected tab has draw layer 1, so the pass for layer 0 must leave the surface bare. That
    // is why no wipe is needed before the second pass.
    tab.draw(20, 20, 0);
    EXPECT_EQ(sourceAt(20 + 20, 20 + 20), std::nullopt);
    tab.draw(20, 20, 1);
    EXPECT_EQ(sourceAt(20 + 13, 20 + 20), std::nullopt) << "15 pixels in, its rim a pixel left of that";
    ASSERT_TRUE(sourceAt(20 + 20, 20 + 20).has_value());
    EXPECT_GE(sourceAt(20 + 20, 20 + 20)->y, 171) << "the selected rows";
}

TEST_F(GameComponents, AChartCellFillsItsColourAndGivesTheFontBack)
{
    CombatChartCellComponent cell(0x336699, 60, 9, 700, true, false, "3:1", "odds");
    EXPECT_EQ(cell.cellHeight, 28);
    EXPECT_EQ(cell.preferredHeight, 24);
    EXPECT_EQ(cell.marginY, 0);
    EXPECT_EQ(cell.marginX, 2);
    const CombatChartCellComponent wide(0x000000, 60, 9, 400, false, true, "", "wide");
    EXPECT_EQ(wide.preferredWidth, 64);
    EXPECT_EQ(wide.marginX, 0);

    // The cell draws its text with a real face, into the test's surface.
    const DrawTargetHolder savedTarget = TextButtonFont.drawDc;
    // The font carries its own draw target, which must be swapped for the surface that colourAt
    // reads and restored at the end.
    TextButtonFont.drawDc = initialDrawDc();
    // The typeface is copied, not pointed at: a pointer into the font would compare the field with
    // itself after the draw and prove nothing.
    char face[32];
    std::memcpy(face, TextButtonFont.typeface, sizeof face);
    const int size = TextButtonFont.Size;
    cell.x = cell.y = 0;
    cell.draw(20, 20, 0);
    const platform::ColorRef fill = platform::rgb(0x33, 0x66, 0x99);
    EXPECT_EQ(colourAt(21, 21), fill);
    // The cell covers 60 by 28 pixels from (20, 20), so (79, 47) is its last pixel, and column 80
    // and row 48 already show the ground.
    EXPECT_EQ(colourAt(20 + 59, 20 + 27), fill) << "28 pixels tall";
    EXPECT_EQ(colourAt(20 + 60, 21), kGround);
    EXPECT_EQ(colourAt(21, 20 + 28), kGround);
    int textPixels = 0;
    for (int y = 20; y < 48; ++y)
        for (int x = 20; x < 80; ++x)
            textPixels += colourAt(x, y) != fill ? 1 : 0;
    EXPECT_GT(textPixels, 0) << "the odds drawn in the cell's face";
    EXPECT_STREQ(TextButtonFont.typeface, face);
    EXPECT_EQ(TextButtonFont.Size, size);
    EXPECT_FALSE(TextButtonFont.isWindowsFont()) << "every setting comes back";
    TextButtonFont.drawDc = savedTarget;
}

TEST_F(GameComponents, IndexesOutsideTheirTablesDrawNothing)
{
    giveCoordinates(equipment256Bitmap, 400, 300);
    for (int index : {-1, 5001, 1 << 20}) {
        EquipmentButtonComponent equipment(index);
        equipment.x = equipment.y = 0;
        equipment.draw(10, 10, 0);
        // The negative index is passed on as it is; the other two passes use 128 * 110 + 3 = 14083
        // for the palette.
        IconPaletteButtonComponent palette(index < 0 ? index : 128 * 110 + 3);
        palette.x = palette.y = 0;
        palette.draw(100, 10, 0);
        D3IconComponent image(index);
        image.draw(0, 0, 0);
    }
    // One check after the loop covers all three passes, since nothing wipes the surface between
    // them.
    EXPECT_EQ(sourceAt(20, 15), std::nullopt);
    EXPECT_EQ(sourceAt(110, 20), std::nullopt);
    const D3IconComponent none(-1);
    // An index outside the table still leaves the image with a defined place.
    EXPECT_EQ(none.drawX, 480);
    EXPECT_EQ(none.drawY, 140);
}

}  // namespace
}  // namespace zarvonne::test
