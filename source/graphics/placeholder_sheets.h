// Stand-in pictures for the sheets of the layout table: the right size and cells, every cell a
// colour of its own that names the sheet, column and row it belongs to, so a pixel read back from
// a drawing tells which cell was drawn. Tests use them as fixtures; the picture cache draws them
// while a sheet's file is in no folder.
#pragma once

#include <optional>
#include <string_view>

#include "graphics/sheet_layouts.h"
#include "platform/surface.h"

struct PlaceholderCell {
    int sheet;  // index in sheetLayouts()
    int column;
    int row;
    bool operator==(const PlaceholderCell&) const = default;
};

// Encoding: red = sheet index + 1, green = 4 + 8 x column, blue = 4 + 8 x row (sheets count
// modulo 254, columns and rows modulo 32: a probe names the cell within the sheet drawn). Never
// pure white, so masked pictures keep every cell.
platform::ColorRef placeholderCellColour(int sheet, int column, int row);
// The cell a drawn pixel came from; nothing for a colour no cell has.
std::optional<PlaceholderCell> placeholderCellOf(platform::ColorRef colour);

// Index of a layout in sheetLayouts(); -1 for one outside the table.
int sheetLayoutIndex(const SheetLayout& layout);

// The sheet as drawn in a view mode. A cell of at least 5 x 5 pixels keeps a one-pixel rim that
// is transparent: pure white in BMP sheets (their transparent colour), alpha 0 in PNG ones, as is
// the space before the grid's origin.
platform::Surface buildPlaceholderSheet(const SheetLayout& layout, int viewMode);
// By base name; a null surface for a name outside the table.
platform::Surface buildPlaceholderSheet(std::string_view baseName, int viewMode);
