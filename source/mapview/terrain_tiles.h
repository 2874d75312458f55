// The ground of the map view kept as drawn tiles of the whole map: a full pass copies the ground
// and draws only what lies over it. A tile is drawn again when the look of a hex that meets it
// changed since it was drawn (the hex's bytes, the neighbours and labels its pictures depend on)
// or when the look of the whole view changed (view, pictures, ground-condition and hills
// options, the viewing side). Tiles are kept for what was seen lately, at most a fixed number.
// Each tile also keeps the map bytes its looks came from, so an unchanged tile costs a byte
// comparison; and the whole view's ground is kept composed, one copy while no tile changed.
#pragma once

#include <cstddef>

#include "platform/geometry.h"

namespace platform {
class DrawContext;
}

// The side of a square tile in map pixels.
inline constexpr int kTerrainTileSide = 256;

// Paints the ground of every position meeting the map buffer rectangle into dc (the map buffer),
// the same pixels as drawing each position's ground in the pass order over the cleared view;
// only inside `within` (buffer coordinates) when given.
void drawGroundFromTiles(platform::DrawContext& dc);
void drawGroundFromTiles(platform::DrawContext& dc, const platform::Rect& within);

// Whether full passes take the ground from the tiles (on unless turned off); the tiles held stay.
bool terrainTilesOn();
void setTerrainTilesOn(bool on);
// Lets go of every tile.
void dropTerrainTiles();
// The tiles held now; the most that may be held for the present view size.
std::size_t terrainTilesHeld();
std::size_t terrainTileLimit();
// How many tiles have been drawn since the program started.
std::size_t terrainTilesDrawn();
