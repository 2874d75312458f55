// The cut of every generated picture file.
#include "graphics/sheet_layouts.h"

#include <algorithm>

#include "graphics/button_pictures.h"
#include "graphics/oem_glyphs.h"
#include "graphics/unit_art_layouts.h"

namespace {

using Sizes = std::array<ArtSize, viewModeCount>;

constexpr Sizes kBox{kHexBoxCell, kHexBoxCell, kHexBoxCell, kHexBoxCell, kHexBoxCell, kHexBoxCell, kHexBoxCell};
constexpr Sizes kNone{};
constexpr Sizes same(ArtSize s) { return {s, s, s, s, s, s, s}; }
// By view mode: 2d Large, 2d Small, 3d Large, 3d Small, 2d Tiny, 2d Huge, 2d Ultra Tiny.
constexpr Sizes byView(ArtSize large, ArtSize small, ArtSize large3d, ArtSize small3d, ArtSize tiny, ArtSize huge,
                       ArtSize ultraTiny)
{
    return {large, small, large3d, small3d, tiny, huge, ultraTiny};
}

constexpr SheetLayout tiles(std::string_view name, std::string_view family)
{
    return {name, family, ArtFormat::Png, ArtViews::EveryView, 10, 8, kBox, kNone};
}
constexpr SheetLayout boxes(std::string_view name, std::string_view family, int columns, int rows,
                            ArtFormat format = ArtFormat::Png)
{
    return {name, family, format, ArtViews::EveryView, columns, rows, kBox, kNone};
}
constexpr SheetLayout placeSymbol(std::string_view name)
{
    // Beside a place label: the Large size also in 3d Large, the Small one in 3d Small.
    return {name, "symbols", ArtFormat::Png, ArtViews::EveryView, 1, 1,
            byView({11, 11}, {6, 6}, {11, 11}, {6, 6}, {3, 3}, {22, 22}, {3, 3}), kNone};
}
constexpr SheetLayout microtiles(std::string_view name)
{
    return {name, "microtiles", ArtFormat::Png, ArtViews::Unprefixed, 8, 8, same({2, 2}), kNone};
}
constexpr SheetLayout terrainPicture(std::string_view name)
{
    return {name, "terrain_pictures", ArtFormat::Png, ArtViews::Unprefixed, 1, 1, same({152, 102}), kNone};
}

// A picture of the windows and dialogs, drawn whole.
constexpr SheetLayout wholePicture(std::string_view name, std::string_view family, ArtSize size)
{
    return {name, family, ArtFormat::Png, ArtViews::Unprefixed, 1, 1, same(size), kNone};
}

// A sheet of button faces in one state, `cell` pixels a face, by picture number.
constexpr SheetLayout buttonSheet(std::string_view name, int cell)
{
    return {name, "buttons", ArtFormat::Png, ArtViews::Unprefixed, kButtonSheetColumns, kButtonSheetRows,
            same({cell, cell}), kNone};
}

constexpr SheetLayout bitmapFont(std::string_view name)
{
    return {name, "fonts", ArtFormat::Bmp, ArtViews::Unprefixed, kBitmapGlyphsPerRow,
            (256 + kBitmapGlyphsPerRow - 1) / kBitmapGlyphsPerRow, same({kBitmapGlyphPitch, kBitmapGlyphPitch}), same({1, 1})};
}

constexpr SheetLayout kLayouts[] = {
    // Area features: masks in columns 0 to 7, full variants in 8 and 9.
    tiles("tiles_arid", "terrain"), tiles("tiles_sandy", "terrain"), tiles("tiles_r_sandy", "terrain"),
    tiles("tiles_badlands", "terrain"), tiles("tiles_hills", "terrain"), tiles("tiles_hills_overlay", "terrain"),
    tiles("tiles_mountainous", "terrain"), tiles("tiles_impassable", "terrain"), tiles("tiles_marsh", "terrain"),
    tiles("tiles_floodedmarsh", "terrain"), tiles("tiles_rocky", "terrain"), tiles("tiles_snow", "terrain"),
    tiles("tiles_mud", "terrain"), tiles("tiles_frozen", "terrain"),
    tiles("tiles_l_cultivated", "terrain"), tiles("tiles_h_cultivated", "terrain"),
    tiles("tiles_c_forest", "forest"), tiles("tiles_d_forest", "forest"), tiles("tiles_m_forest", "forest"),
    tiles("tiles_t_forest", "forest"),
    tiles("tiles_l_urban", "urban"), tiles("tiles_h_urban", "urban"), tiles("tiles_rl_urban", "urban"),
    tiles("tiles_rh_urban", "urban"),
    tiles("tiles_s_water", "water"), tiles("tiles_d_water", "water"), tiles("tiles_sl_water", "water"),
    tiles("tiles_sc_water", "water"), tiles("tiles_dc_water", "water"),
    // Line features: masks only.
    tiles("tiles_escarpment", "lines"), tiles("tiles_major_escarpment", "lines"), tiles("tiles_dry_river", "lines"),
    tiles("tiles_river", "lines"), tiles("tiles_major_river", "lines"), tiles("tiles_canal", "lines"),
    tiles("tiles_major_canal", "lines"), tiles("tiles_fortifiedline", "lines"), tiles("tiles_road", "lines"),
    tiles("tiles_improvedroad", "lines"), tiles("tiles_railroad", "lines"), tiles("tiles_damaged_railroad", "lines"),
    tiles("tiles_road_damaged_bridge", "lines"), tiles("tiles_improvedroad_damaged_bridge", "lines"),
    tiles("tiles_railroad_damaged_bridge", "lines"), tiles("tiles_damaged_railroad_damaged_bridge", "lines"),
    tiles("tiles_road_snow", "lines"),
    // Open ground, weather, explosions and the other single marks of a hex.
    tiles("tiles_misc", "tiles_misc"),
    // Hex marks.
    boxes("hexoutline", "marks", 1, 1), boxes("brass_cursor", "marks", 1, 1), boxes("steel_cursor", "marks", 1, 1),
    boxes("movement_arrows", "marks", 8, 8), boxes("borders", "marks", 3, 6),
    boxes("supply", "marks", 1, 3, ArtFormat::Bmp),
    // Symbols and counter parts.
    placeSymbol("mapOptional0"), placeSymbol("mapOptional1"), placeSymbol("mapOptional2"),
    placeSymbol("mapOptional3"), placeSymbol("mapOptional4"), placeSymbol("mapOptional5"),
    placeSymbol("mapOptional6"), placeSymbol("mapOptional7"), placeSymbol("mapOptional8"),
    placeSymbol("mapOptional9"),
    {"arrowheads", "symbols", ArtFormat::Png, ArtViews::EveryView, 1, 8,
     byView({10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {20, 20}, {10, 10}), kNone},
    {"numbers", "symbols", ArtFormat::Png, ArtViews::EveryView, 10, 1,
     byView({6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {12, 12}, {6, 6}), kNone},
    // Bars of the movement states; the views without a size of their own copy the nearest one.
    {"counterPips", "symbols", ArtFormat::Png, ArtViews::EveryView, 4, 1,
     byView({25, 6}, {13, 3}, {25, 6}, {13, 3}, {13, 3}, {50, 12}, {13, 3}),
     byView({10, 5}, {5, 2}, {10, 5}, {5, 2}, {5, 2}, {20, 10}, {5, 2})},
    {"CounterBackgroundShadow", "symbols", ArtFormat::Png, ArtViews::EveryView, 1, 1,
     byView({35, 35}, {35, 35}, {35, 35}, {35, 35}, {35, 35}, {68, 68}, {35, 35}), kNone},
    // The mini-map: 2 x 2 pieces in a 16 x 16 picture.
    microtiles("microtiles_arid"), microtiles("microtiles_sandy"), microtiles("microtiles_hills"),
    microtiles("microtiles_mountain"), microtiles("microtiles_marsh"), microtiles("microtiles_water"),
    microtiles("microtiles_deep_water"), microtiles("microtiles_l_urban"), microtiles("microtiles_h_urban"),
    microtiles("microtiles_misc"),
    // The large pictures of one hex's terrain.
    terrainPicture("bk_open"), terrainPicture("bk_arid"), terrainPicture("bk_sandy"),
    terrainPicture("bk_sandy_rough"), terrainPicture("bk_badlands"), terrainPicture("bk_hills"),
    terrainPicture("bk_mountains"), terrainPicture("bk_mountains_impassable"), terrainPicture("bk_marsh"),
    terrainPicture("bk_marsh_flooded"), terrainPicture("bk_water_shallow"), terrainPicture("bk_water_deep"),
    terrainPicture("bk_cultivated"), terrainPicture("bk_urban_light"), terrainPicture("bk_urban_heavy"),
    terrainPicture("bk_urban_light_ruin"), terrainPicture("bk_urban_heavy_ruin"), terrainPicture("bk_river"),
    terrainPicture("bk_forest_c"), terrainPicture("bk_forest_d"), terrainPicture("bk_forest_m"),
    terrainPicture("bk_forest_t"), terrainPicture("bk_road"), terrainPicture("bk_road_improved"),
    terrainPicture("bk_railroad"),
    {"h_TerrainInfoOutline", "terrain_pictures", ArtFormat::Png, ArtViews::Unprefixed, 1, 1, same({132, 116}), kNone},
    // Backgrounds and plaques of the windows and dialogs, the title and about pictures, logos.
    wholePicture("outerPlaque", "backgrounds", {1920, 1200}),
    wholePicture("innerPlaque", "backgrounds", {1920, 1200}),
    wholePicture("groupPlaque", "backgrounds", {1920, 1200}),
    wholePicture("ZRVN4_mainbackground", "backgrounds", {1920, 1080}),
    // 18 rows of 37 characters of the document font, with 10 pixels round them.
    wholePicture("descriptionBackground", "backgrounds", {320, 300}),
    wholePicture("combatBackground1", "backgrounds", {160, 110}),
    wholePicture("combatBackground2", "backgrounds", {160, 110}),
    wholePicture("combatBackground3", "backgrounds", {380, 56}),
    wholePicture("combatBackground4", "backgrounds", {109, 295}),
    wholePicture("kdts_bitmap", "backgrounds", {440, 400}),
    wholePicture("kdtitle", "backgrounds", {580, 276}),
    wholePicture("kdzrv_about", "backgrounds", {400, 278}),
    wholePicture("ZRVN4_logo", "backgrounds", {600, 300}),
    wholePicture("TolmarLogo", "backgrounds", {200, 100}),
    wholePicture("ZRVN2_ICON", "backgrounds", {256, 256}),
    // Frames, plates and component parts, cut at fixed places by the components that use them.
    wholePicture("neutralframe256", "frames", {99, 162}),
    wholePicture("blackframe256", "frames", {99, 162}),
    wholePicture("textButtons", "frames", {60, 142}),
    wholePicture("checkBoxSmall", "frames", {16, 30}),
    wholePicture("checkBoxLarge", "frames", {32, 60}),
    wholePicture("scrollbar", "frames", {71, 56}),
    wholePicture("tabs", "frames", {220, 64}),
    wholePicture("screws", "frames", {150, 91}),
    wholePicture("boxes", "frames", {214, 281}),
    // The mark beside the weather briefing's zone picture at each zone boundary.
    wholePicture("weatherZoneMarker", "frames", {10, 10}),
    {"healthpies", "frames", ArtFormat::Png, ArtViews::Unprefixed, 16, 2, same({33, 30}), kNone},
    {"arrows", "frames", ArtFormat::Png, ArtViews::Unprefixed, 8, 1, same({16, 16}), kNone},
    // Cooperation marks down the left and the commitment frame; the "h_" sheet at double size.
    wholePicture("combatviewstuff", "frames", {47, 72}),
    wholePicture("h_combatviewstuff", "frames", {94, 144}),
    // Button faces in four states at three sizes; the plain name is a copy of the normal faces.
    buttonSheet("Standardbuttons256", 50), buttonSheet("Standardbuttons256-NORMAL", 50),
    buttonSheet("Standardbuttons256-DOWN", 50), buttonSheet("Standardbuttons256-HOVER", 50),
    buttonSheet("Standardbuttons256-DOWNHOVER", 50), buttonSheet("Standardbuttons256-smaller-NORMAL", 40),
    buttonSheet("Standardbuttons256-smaller-DOWN", 40), buttonSheet("Standardbuttons256-smaller-HOVER", 40),
    buttonSheet("Standardbuttons256-smaller-DOWNHOVER", 40), buttonSheet("Standardbuttons256-25px-NORMAL", 25),
    buttonSheet("Standardbuttons256-25px-DOWN", 25), buttonSheet("Standardbuttons256-25px-HOVER", 25),
    buttonSheet("Standardbuttons256-25px-DOWNHOVER", 25),
    // Normal, pressed, hover.
    {"widebuttons", "frames", ArtFormat::Png, ArtViews::Unprefixed, 3, 1, same({55, 20}), kNone},
    {"widetextbuttons", "frames", ArtFormat::Png, ArtViews::Unprefixed, 3, 1, same({160, 34}), kNone},
    {"doublewidetextbuttons", "frames", ArtFormat::Png, ArtViews::Unprefixed, 3, 1, same({160, 34}), kNone},
    // Unit views: the small 12-pixel symbols, and the 40-pixel cells (20 in "s_") of the unit
    // view component with its progress pips.
    {"unitview", "unit_views", ArtFormat::Png, ArtViews::Unprefixed, 5, 4, same({12, 12}), kNone},
    {"unitviewNew", "unit_views", ArtFormat::Png, ArtViews::Unprefixed, 6, 5, same({40, 40}), kNone},
    {"s_unitviewNew", "unit_views", ArtFormat::Png, ArtViews::Unprefixed, 6, 5, same({20, 20}), kNone},
    // The scenario editor's palette items, one hex-sized cell each, in every view's file.
    {"editor_items", "unit_views", ArtFormat::Png, ArtViews::EveryView, 1, 8, same({51, 44}), kNone},
    // The 8 x 8 bitmap fonts: 256 glyphs, 35 a row, 9 pixels apart from (1, 1).
    bitmapFont("zrvfont"), bitmapFont("zrvboldfont"), bitmapFont("zrvfont-pink"),
};

// The map and window pictures, then the unit pictures.
template <std::size_t Total, typename... Tables>
constexpr auto joined(const Tables&... tables)
{
    std::array<SheetLayout, Total> all{};
    std::size_t next = 0;
    ((std::copy(std::begin(tables), std::end(tables), all.begin() + next), next += std::size(tables)), ...);
    return all;
}
constexpr auto kAllLayouts = joined<std::size(kLayouts) + std::size(kUnitArtSheets) + kD3FigureLayouts.size()>(
    kLayouts, kUnitArtSheets, kD3FigureLayouts);

constexpr int kEveryViewModes[viewModeCount] = {0, 1, 2, 3, 4, 5, 6};
constexpr int kUnprefixedModes[1] = {0};

}  // namespace

std::span<const SheetLayout> sheetLayouts() { return kAllLayouts; }

const SheetLayout* findSheetLayout(std::string_view baseName)
{
    const auto it = std::find_if(kAllLayouts.begin(), kAllLayouts.end(),
                                 [&](const SheetLayout& l) { return l.baseName == baseName; });
    return it == kAllLayouts.end() ? nullptr : &*it;
}

SheetGeometry sheetGeometry(const SheetLayout& layout, int viewMode)
{
    const ViewMetrics& view = viewMetrics(layout.views == ArtViews::Unprefixed ? 0 : viewMode);
    ArtSize cell = layout.cell[view.mode];
    if (cell == kHexBoxCell)
        cell = {view.boxWidth, view.boxHeight};
    const ArtSize origin = layout.origin[view.mode];
    return {cell, origin, {origin.width + layout.columns * cell.width, origin.height + layout.rows * cell.height}};
}

std::string sheetFileName(const SheetLayout& layout, int viewMode)
{
    std::string name;
    if (layout.views == ArtViews::EveryView)
        name = viewMetrics(viewMode).prefix;
    name += layout.baseName;
    name += layout.format == ArtFormat::Bmp ? ".bmp" : ".png";
    return name;
}

std::span<const int> sheetViewModes(const SheetLayout& layout)
{
    if (layout.views == ArtViews::Unprefixed)
        return kUnprefixedModes;
    return kEveryViewModes;
}
