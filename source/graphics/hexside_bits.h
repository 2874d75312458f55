// Hexside bits of the map pictures: a line or area feature's mask names the sides it reaches,
// 0x01 N, 0x02 NE, 0x04 SE, 0x08 S, 0x10 SW, 0x20 NW. The neighbour across each side, and the one
// conversion from the game's direction codes.
#pragma once

#include <array>

enum HexSide : int { kSideN = 0, kSideNE, kSideSE, kSideS, kSideSW, kSideNW };
inline constexpr int kHexSideCount = 6;

constexpr int hexsideBit(int side) { return 1 << side; }
constexpr int oppositeSide(int side) { return (side + 3) % kHexSideCount; }

// The column and row across a side. Even columns sit half a row lower than odd ones. Inline: the
// map passes ask it six times for every hex in view.
inline std::array<int, 2> neighbourAcross(int column, int row, int side)
{
    // The side columns' upper neighbour: the same row for an even (lower) column, the row above
    // for an odd one.
    const bool even = (column % 2) == 0;
    const int upper = even ? row : row - 1;
    switch (side) {
    case kSideN: return {column, row - 1};
    case kSideNE: return {column + 1, upper};
    case kSideSE: return {column + 1, upper + 1};
    case kSideS: return {column, row + 1};
    case kSideSW: return {column - 1, upper + 1};
    case kSideNW: return {column - 1, upper};
    default: return {column, row};
    }
}

// The side toward which a game direction code points (4 N, 5 NE, 7 SE, 0 S, 1 SW, 3 NW, as the
// model's hexDirection answers); -1 for a code that names no side (2, 6, anything else).
int hexSideForDirection(int directionCode);
// The picture bit of that side; 0 for a code that names no side.
int hexsideBitForDirection(int directionCode);
