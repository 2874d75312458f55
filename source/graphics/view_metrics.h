// The seven map views: the size of a hex's picture box, the spacing of columns and rows, the
// picture-file prefix and the menu command of each. The drawing code, the art generator and the
// tests all read this one table.
#pragma once

#include <array>
#include <string_view>

struct ViewMetrics {
    int mode;                 // the view mode number (0 2d Large … 6 2d Ultra Tiny)
    std::string_view name;    // as the view menu names it
    std::string_view prefix;  // prefix of the view's picture files
    int boxWidth;             // picture box of one hex, also one cell of every tile sheet
    int boxHeight;
    int columnSpacing;        // distance between neighbouring columns
    int rowHeight;            // distance between neighbouring hexes of one column
    int divisor;              // scale of the view against 2d Huge
    int menuCommand;          // the menu command that switches to the view
};

inline constexpr int viewModeCount = 7;

inline constexpr std::array<ViewMetrics, viewModeCount> viewMetricsTable{{
    {0, "2d Large", "", 51, 44, 40, 44, 2, 40260},
    {1, "2d Small", "s_", 27, 24, 21, 24, 4, 40261},
    {2, "3d Large", "d3_", 101, 42, 78, 42, 2, 40264},
    {3, "3d Small", "s_d3_", 51, 22, 41, 22, 4, 40265},
    {4, "2d Tiny", "t_", 14, 13, 10, 12, 8, 40262},
    {5, "2d Huge", "h_", 102, 88, 80, 88, 1, 40259},
    {6, "2d Ultra Tiny", "u_", 7, 6, 5, 6, 16, 40263},
}};

// The metrics of a view mode; a mode outside 0 to 6 reads as 2d Large.
constexpr const ViewMetrics& viewMetrics(int mode)
{
    return viewMetricsTable[(mode >= 0 && mode < viewModeCount) ? mode : 0];
}

// True for the two slanted views, whose figures overlap their neighbours.
constexpr bool isView3d(int mode) { return mode == 2 || mode == 3; }
