// The cut of the unit pictures: counter masters in three sizes, counter numbers, condition dots,
// flags and roundels, equipment silhouettes, 3d bases and the 3d figures of every picture name
// in every tint. Part of the layout table of every generated picture (sheet_layouts.h).
#pragma once

#include "graphics/d3_picture_names.h"
#include "graphics/sheet_layouts.h"

namespace unit_art_layouts_detail {

constexpr std::array<ArtSize, viewModeCount> same(ArtSize s) { return {s, s, s, s, s, s, s}; }

constexpr SheetLayout sheet(std::string_view name, std::string_view family, int columns, int rows, ArtSize cell,
                            ArtFormat format = ArtFormat::Png)
{
    return {name, family, format, ArtViews::Unprefixed, columns, rows, same(cell), {}};
}

}  // namespace unit_art_layouts_detail

// Counter masters: 16 symbols a row, 8 rows, in the Large, Huge ("h_") and Small ("s_") cells.
inline constexpr int kCounterSheetColumns = 16;
inline constexpr int kCounterSheetRows = 8;
inline constexpr ArtSize kCounterCellLarge{31, 31};
inline constexpr ArtSize kCounterCellHuge{62, 62};
inline constexpr ArtSize kCounterCellSmall{17, 16};
// Flags: column n / 24, row n mod 24.
inline constexpr int kFlagSheetColumns = 6;
inline constexpr int kFlagSheetRows = 24;
// Roundels: column n mod 22, row n / 22.
inline constexpr int kRoundelSheetColumns = 22;
inline constexpr int kRoundelSheetRows = 6;
// Equipment silhouettes: column n / 15, row n mod 15.
inline constexpr int kEquipmentSheetColumns = 20;
inline constexpr int kEquipmentSheetRows = 15;
// A 3d figure: six frames facing N, NE, SE, S, SW, NW side by side.
inline constexpr int kD3FigureFrames = 6;
inline constexpr ArtSize kD3FigureFrame{60, 44};

inline constexpr SheetLayout kUnitArtSheets[] = {
#define ZARVONNE_COUNTER_MASTER(name)                                                                              \
    unit_art_layouts_detail::sheet(name, "counters", kCounterSheetColumns, kCounterSheetRows, kCounterCellLarge), \
        unit_art_layouts_detail::sheet("h_" name, "counters", kCounterSheetColumns, kCounterSheetRows,            \
                                       kCounterCellHuge),                                                         \
        unit_art_layouts_detail::sheet("s_" name, "counters", kCounterSheetColumns, kCounterSheetRows,            \
                                       kCounterCellSmall)
    ZARVONNE_COUNTER_MASTER("CounterBackground"),
    ZARVONNE_COUNTER_MASTER("CounterOutsideColorMask"),
    ZARVONNE_COUNTER_MASTER("CounterInsideColorMask"),
    ZARVONNE_COUNTER_MASTER("CounterUnits"),
#undef ZARVONNE_COUNTER_MASTER
    // Digits, size marks, the emphasis pip and the status marks in one strip.
    unit_art_layouts_detail::sheet("CounterNumbers", "counters", 1, 1, {320, 7}),
    unit_art_layouts_detail::sheet("h_CounterNumbers", "counters", 1, 1, {644, 14}),
    unit_art_layouts_detail::sheet("supplystate", "counters", 1, 1, {84, 29}),
    unit_art_layouts_detail::sheet("flags", "flags", kFlagSheetColumns, kFlagSheetRows, {30, 20}),
    unit_art_layouts_detail::sheet("s_flags", "flags", kFlagSheetColumns, kFlagSheetRows, {15, 10}),
    unit_art_layouts_detail::sheet("h_flags", "flags", kFlagSheetColumns, kFlagSheetRows, {60, 40}),
    unit_art_layouts_detail::sheet("FlagRoundels", "flags", kRoundelSheetColumns, kRoundelSheetRows, {25, 25}),
    unit_art_layouts_detail::sheet("h_FlagRoundels", "flags", kRoundelSheetColumns, kRoundelSheetRows, {50, 50}),
    unit_art_layouts_detail::sheet("equipment256", "equipment", kEquipmentSheetColumns, kEquipmentSheetRows, {50, 20}),
    // One slanted base plate per colour group.
    unit_art_layouts_detail::sheet("d3_bases", "figures", 1, 22, {56, 32}),
    unit_art_layouts_detail::sheet("s_d3_bases", "figures", 1, 22, {28, 16}),
};

namespace unit_art_layouts_detail {

constexpr auto figureLayouts()
{
    std::array<SheetLayout, kD3PictureCount * kD3TintCount> layouts{};
    for (int n = 0; n < kD3PictureCount; ++n)
        for (int t = 0; t < kD3TintCount; ++t)
            layouts[n * kD3TintCount + t] =
                sheet(d3FigureFileBaseName(n, t), "figures", kD3FigureFrames, 1, kD3FigureFrame, ArtFormat::Bmp);
    return layouts;
}

}  // namespace unit_art_layouts_detail

// Every 3d figure, picture by picture, the four tints of a picture together.
inline constexpr auto kD3FigureLayouts = unit_art_layouts_detail::figureLayouts();
