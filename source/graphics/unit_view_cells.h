// The cells of the unit view sheets ("unitviewNew", 40-pixel cells, and its half-size "s_"
// copy): the unit view component's picture index to (column, row), and what each index shows.
// The 12 x 12 progress pips lie in column 5 at rows 0 (empty), 1 (filled) and 2 (highlight).
#pragma once

#include <array>

struct UnitViewCell {
    int column;
    int row;
};

inline constexpr std::array<UnitViewCell, 25> kUnitViewCells{{
    {0, 0}, {0, 1}, {0, 2},                  // 0 attack, 1 defence, 2 movement
    {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4},  // 3 … 7 condition, best first
    {2, 0}, {2, 1},                          // 8 condition, 9 condition hidden
    {2, 2}, {2, 3}, {2, 4},                  // 10 … 12 plain
    {3, 0}, {3, 1}, {3, 2}, {3, 3},          // 13 board a train, 14 aircraft, 15 ships, 16 disembark
    {4, 0},                                  // 17 board helicopters
    {4, 1}, {4, 2},                          // 18, 19 plain
    {5, 3},                                  // 20 the round display, a plain disc
    {5, 1},                                  // 21 a filled pip
    {3, 4}, {4, 4}, {5, 4},                  // 22 proficiency, 23 readiness, 24 supply
}};

inline constexpr int kUnitViewCellSize = 40;
inline constexpr int kUnitViewPipSize = 12;
inline constexpr int kUnitViewPipX = 214;
inline constexpr int kUnitViewPipY[3] = {14, 54, 94};  // empty, filled, highlight
// The condition levels, best first: indices 3 … 9, the last one hidden.
inline constexpr int kUnitViewFirstCondition = 3;
inline constexpr int kUnitViewConditionLevels = 7;
