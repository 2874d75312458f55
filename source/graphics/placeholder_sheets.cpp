// Stand-in pictures of the layout table's sheets, one colour per cell.
#include "graphics/placeholder_sheets.h"

namespace {

// With 32 steps the channel values run from 4 to 252, so neither 0 nor 255 occurs in green or
// blue.
constexpr int kEncodedSpan = 32;

int channelOf(int index) { return 4 + 8 * (index % kEncodedSpan); }

// Undoes channelOf for exact values only: 20 gives index 2, while 21 gives nothing, so a blended
// or scaled pixel is mostly rejected rather than taken for a nearby cell.
std::optional<int> indexOfChannel(int value)
{
    if (value < 4 || (value - 4) % 8 != 0)
        return std::nullopt;
    return (value - 4) / 8;
}

}  // namespace

// Sheet 3, column 2, row 5 gives (4, 20, 44). An index of -1, from a layout outside the table,
// gives red 0, which placeholderCellOf refuses.
platform::ColorRef placeholderCellColour(int sheet, int column, int row)
{
    return platform::rgb(1 + sheet % 254, channelOf(column), channelOf(row));
}

std::optional<PlaceholderCell> placeholderCellOf(platform::ColorRef colour)
{
    const int red = platform::getR(colour);
    const auto column = indexOfChannel(platform::getG(colour));
    const auto row = indexOfChannel(platform::getB(colour));
    if (red == 0 || red == 255 || !column || !row)
        return std::nullopt;
    return PlaceholderCell{red - 1, *column, *row};
}

// Entries are compared by address, so a copy of a table entry yields -1 even when its contents are
// equal.
int sheetLayoutIndex(const SheetLayout& layout)
{
    const auto all = sheetLayouts();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (&all[i] == &layout)
            return static_cast<int>(i);
    return -1;
}

platform::Surface buildPlaceholderSheet(const SheetLayout& layout, int viewMode)
{
    const SheetGeometry g = sheetGeometry(layout, viewMode);
    platform::Surface sheet(g.picture.width, g.picture.height);
    if (sheet.isNull())
        return sheet;
    const platform::Pixel clear = layout.format == ArtFormat::Bmp ? platform::pixelFromColor(platform::rgb(255, 255, 255))
                                                                  : platform::Pixel{0};
    sheet.fill(clear);
    const int index = sheetLayoutIndex(layout);
    // A 5 x 5 cell still has 3 x 3 coloured pixels inside its rim; smaller cells are filled
    // completely.
    const bool rim = g.cell.width >= 5 && g.cell.height >= 5;
    for (int row = 0; row < layout.rows; ++row) {
        for (int column = 0; column < layout.columns; ++column) {
            const platform::Pixel colour = platform::pixelFromColor(placeholderCellColour(index, column, row));
            const int left = g.origin.width + column * g.cell.width;
            const int top = g.origin.height + row * g.cell.height;
            for (int y = 0; y < g.cell.height; ++y) {
                // Pixels are written by plain index, so the picture size from sheetGeometry must
                // hold the origin plus all rows and columns of cells.
                platform::Pixel* line = sheet.row(top + y);
                for (int x = 0; x < g.cell.width; ++x) {
                    const bool edge = x == 0 || y == 0 || x == g.cell.width - 1 || y == g.cell.height - 1;
                    line[left + x] = rim && edge ? clear : colour;
                }
            }
        }
    }
    return sheet;
}

// An unknown name and a sheet whose surface came out null look alike to the caller.
platform::Surface buildPlaceholderSheet(std::string_view baseName, int viewMode)
{
    const SheetLayout* layout = findSheetLayout(baseName);
    return layout != nullptr ? buildPlaceholderSheet(*layout, viewMode) : platform::Surface{};
}
