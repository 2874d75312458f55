// How far the map tables hold anything: past this corner terrainGrid and forceSupplyGrid are as a
// cleared map leaves them, so that copies and resets of a small map stay small.
#pragma once

#include <cstddef>

struct MapExtent {
    int columns;  // columns 0 .. columns - 1 may hold anything
    int rows;
};

// The extent of the tables now: what was written past the bounds together with the bounds
// themselves (everything inside the bounds may change at any time).
MapExtent usedMapExtent();
// For whatever writes the tables past the bounds (the readers of whole maps): what it may have
// written, taken as it is, or added to what was there.
void setMapContentExtent(MapExtent extent);
void widenMapContentExtent(MapExtent extent);
// The extent a table indexed like the map reaches, found by looking at it (for a grid read whole
// from a file); cellSize bytes a hex, at most a tile's.
MapExtent tableContentExtent(const void* table, std::size_t cellSize);
// The same looking only at the hexes inside `within`: where the rest is known to be clear, a small
// map costs only its own hexes.
MapExtent tableContentExtent(const void* table, std::size_t cellSize, MapExtent within);
// How far the map tables (terrainGrid and both forceSupplyGrid) hold anything within `within`, found by
// looking. A new empty map has bounds of 700 x 700 but holds nothing: looking writes nothing, so
// pages never written cost no memory, where clearing or copying them would.
MapExtent heldMapExtent(MapExtent within);
