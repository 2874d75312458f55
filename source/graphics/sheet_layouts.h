// How the generated picture files are cut: per base name the family that draws it, its file
// format, whether it exists once per map view (with the view's prefix) or once, and the grid of
// cells in it. The art generator writes by this table, the tests check the pictures against it
// and the drawing code cuts cells by it.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "graphics/view_metrics.h"

enum class ArtFormat : unsigned char {
    Png,  // 32-bit with alpha
    Bmp,  // 24-bit; pure white is transparent
};

enum class ArtViews : unsigned char {
    EveryView,   // one file per map view, named with the view's prefix
    Unprefixed,  // one file, named as the base name
};

struct ArtSize {
    int width;
    int height;
    bool operator==(const ArtSize&) const = default;
};

// A size of {0, 0} in `cell` stands for the view's hex box.
inline constexpr ArtSize kHexBoxCell{0, 0};

struct SheetLayout {
    std::string_view baseName;
    std::string_view family;
    ArtFormat format;
    ArtViews views;
    int columns;
    int rows;
    std::array<ArtSize, viewModeCount> cell;    // by view mode
    std::array<ArtSize, viewModeCount> origin;  // where the grid starts in the picture
};

// One picture file of a layout in one view: the sizes resolved.
struct SheetGeometry {
    ArtSize cell;
    ArtSize origin;
    ArtSize picture;  // origin plus the grid
};

std::span<const SheetLayout> sheetLayouts();
// Null when no layout has that base name.
const SheetLayout* findSheetLayout(std::string_view baseName);
// Modes outside the table read as 2d Large; an unprefixed layout answers its one size.
SheetGeometry sheetGeometry(const SheetLayout& layout, int viewMode);
// "s_tiles_road.png", "supply.bmp", "bk_open.png"…
std::string sheetFileName(const SheetLayout& layout, int viewMode);
// The view modes a layout has a file for: all seven, or 2d Large alone for an unprefixed one.
std::span<const int> sheetViewModes(const SheetLayout& layout);
