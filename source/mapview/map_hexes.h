// Painting one hex: its terrain, the marks of the display options, the cursor frame, the planned
// path and the units, in their fixed order; the side whose view the map shows.
#pragma once

class ViewHexListing;

namespace platform {
class DrawContext;
}

// The byte-40 marks of a force's sightings: 5 for the first force, 10 for the second.
int sideMarksOf(int force);
// The marks of the side whose view the map shows (the human's while the computer plays its own).
int viewingSideMarks();

// Everything of one hex at its box position (x, y); `terrainOnly` stops after the terrain,
// `drawDirect` draws into the outer pass's target when the pass is nested.
void drawMapHexes(int column, int row, int x, int y, bool terrainOnly, bool drawDirect);
// The ground of one position: the terrain of an on-map hex, the off-map cell elsewhere. It
// depends on the map and the look of the view only, never on units, marks or the cursor.
void drawHexGround(platform::DrawContext& dc, int column, int row, int x, int y);
// What goes over the ground of one position: the option marks, the cursor frame, the planned
// path, the units and the formation overlays.
void drawHexAboveGround(int column, int row, int x, int y);
// The positions of the listing's block where drawHexAboveGround may draw anything, under the
// options and state of now: every layer lists its own hexes; a hex left out draws nothing.
void listHexesAboveGround(ViewHexListing& listing);
