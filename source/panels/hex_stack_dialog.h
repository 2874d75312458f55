// The "GROUP COMPOSITION" dialog of one hex as the map opens it (C, F2, a double click, the unit
// menu), and the grid its large counters stand in.
#pragma once

#include "model/unit_record.h"

#include <vector>

class UberBitmap;

// Opens the dialog of the hex; the dialog stack owns it from then on.
void openStackDialog(int column, int row);

// The grid: position i of the stack (0 the top) lies in cell (i mod 3, i div 3) of 96 by 66.
inline constexpr int kStackCellWidth = 96;
inline constexpr int kStackCellHeight = 66;
inline constexpr int kStackColumns = 3;
// The drawing area holds three rows: a stack never shows more than nine counters.
inline constexpr int kStackCellsShown = 9;

// The hit box of a cell relative to the drawing area, bounds included.
struct StackCellBox {
    int left;
    int top;
    int right;
    int bottom;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
StackCellBox stackCellHitBox(int position);
// Where the large counter of a position is drawn, relative to the drawing area.
struct StackCellOrigin {
    int x;
    int y;
};
StackCellOrigin stackCellCounterOrigin(int position);

// The first units of a hex's chain in stack order, at most the nine the grid shows; none off the map.
std::vector<CUnitType*> shownStackUnits(int column, int row);
// The position whose cell holds (x, y), or -1; only counts positions that hold a unit.
int stackPositionAt(int column, int row, int x, int y);
// The hex's first unit belongs to the side to move.
bool stackHexIsOwn(int column, int row);

// The sheet of the large cooperation marks (28 by 48, a row of 48 per level).
UberBitmap& largeCooperationMarks();
