// Where the game's direction codes meet the drawing code's numberings: the direction from a hex
// toward a neighbouring target as the counters, borders and movement arrows number it, the
// hexside and its picture bit, and the cell of the eight-way arrowhead sheet.
#pragma once

// The model's hexDirection (target first, then the hex) answers 0 north, 1 north-east,
// 3 south-east, 4 south, 5 south-west and 7 north-west of the hex. The drawing code numbers the
// same directions 0 north, 1 north-east, 2 north-west, 3 south-east, 4 south, 5 south-west.
struct HexFacing {
    int direction;      // drawing direction 0..5 as above; -1 when the code names no side
    int side;           // HexSide (kSideN … kSideNW); -1 when none
    int hexsideBit;     // 0x01 N, 0x02 NE, 0x04 SE, 0x08 S, 0x10 SW, 0x20 NW; 0 when none
    int hexsideRow;     // row of a sheet that holds one cell per side in bit order (N … NW)
    int arrowheadCell;  // cell of the arrowhead sheet (0 N, 1 NE, 2 E … 7 NW by eighths)
};

// The one conversion from a model direction code (hexDirection(target, hex)). A code that names
// no side (the same hex, 2, 6, anything else) points north-west, as the counter arrows draw it,
// with direction 2 and no side or bit.
HexFacing hexFacingForCode(int modelCode);
// The same for a target and a hex: the facing of the target seen from the hex.
HexFacing hexFacingToward(int targetColumn, int targetRow, int column, int row);
