// Placeholder sheets: every sheet of the layout table in every view it has, the right size, each
// cell's middle naming its own sheet, column and row, the rim transparent.
#include "graphics/placeholder_sheets.h"

#include <gtest/gtest.h>

#include <string>

// Checks generated sheets by reading their pixels back: sheetGeometry says where a cell lies,
// buildPlaceholderSheet paints it, and placeholderCellOf turns the colour found there into sheet,
// column and row again. The tests cover that round trip for the whole layout table, the rim around
// a cell, and colours or names that stand for nothing.
TEST(PlaceholderSheets, EverySheetAndView_HasItsSizeAndNamedCells)
{
    const auto layouts = sheetLayouts();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const SheetLayout& layout = layouts[i];
        for (int mode : sheetViewModes(layout)) {
            const std::string where = std::string(layout.baseName) + " mode " + std::to_string(mode);
            const SheetGeometry g = sheetGeometry(layout, mode);
            const platform::Surface sheet = buildPlaceholderSheet(layout, mode);
            // A null sheet ends the test here, before its size and pixels are read.
            ASSERT_FALSE(sheet.isNull()) << where;
            EXPECT_EQ(sheet.width(), g.picture.width) << where;
            EXPECT_EQ(sheet.height(), g.picture.height) << where;
            for (int row = 0; row < layout.rows; ++row) {
                for (int column = 0; column < layout.columns; ++column) {
                    const int x = g.origin.width + column * g.cell.width + g.cell.width / 2;
                    const int y = g.origin.height + row * g.cell.height + g.cell.height / 2;
                    const auto cell = placeholderCellOf(sheet.colorAt(x, y));
                    ASSERT_TRUE(cell.has_value()) << where;
                    // The colour holds wrapped numbers, so the expected ones wrap too: sheet 254
                    // reads as 0 and column 33 as 1. A colour therefore names a cell only up to
                    // these remainders.
                    EXPECT_EQ(*cell, (PlaceholderCell{static_cast<int>(i % 254), column % 32, row % 32})) << where;
                }
            }
        }
    }
}

TEST(PlaceholderSheets, Rim_IsWhiteInBmpSheetsAndClearInPngSheets)
{
    struct Case {
        const char* name;
        int mode;
        platform::Pixel rim;
    };
    const Case cases[] = {
        {"supply", 0, 0xFFFFFFFFu},   // BMP: pure white, the masked pictures' transparent colour
        {"tiles_hills", 5, 0u},       // PNG: fully transparent
        {"hexoutline", 1, 0u},
    };
    for (const Case& c : cases) {
        const SheetLayout* layout = findSheetLayout(c.name);
        ASSERT_NE(layout, nullptr) << c.name;
        const SheetGeometry g = sheetGeometry(*layout, c.mode);
        const platform::Surface sheet = buildPlaceholderSheet(*layout, c.mode);
        EXPECT_EQ(sheet.pixelAt(g.origin.width, g.origin.height), c.rim) << c.name;
        // The right edge is probed one row down, so this pixel belongs to the side of the rim and
        // not to its top row.
        EXPECT_EQ(sheet.pixelAt(g.origin.width + g.cell.width - 1, g.origin.height + 1), c.rim) << c.name;
        // One pixel in from the corner the cell is already opaque, which in the PNG sheets shows
        // that the rim there is a single pixel wide.
        EXPECT_EQ(platform::pixelAlpha(sheet.pixelAt(g.origin.width + 1, g.origin.height + 1)), 255) << c.name;
    }
}

TEST(PlaceholderSheets, ColoursOutsideTheEncoding_NameNoCell)
{
    // White matters most here: it is the rim colour of BMP sheets, so reading it as a cell would
    // give the rim a name.
    for (platform::ColorRef c : {platform::rgb(255, 255, 255), platform::rgb(0, 0, 0), platform::rgb(5, 5, 4),
                                 platform::rgb(5, 4, 255)})
        EXPECT_FALSE(placeholderCellOf(c).has_value()) << std::hex << c;
    // An unknown name gives a null surface, which callers can test for with isNull.
    EXPECT_TRUE(buildPlaceholderSheet("no_such_sheet", 0).isNull());
}
