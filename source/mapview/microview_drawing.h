// Drawing the mini-map: the cells of the hexes from the microtile sheets, the frame box with its
// scroll arrows, the objective slot numbers, the range rings, the view rectangle, and bringing
// the mini-maps up to date after a change.
#pragma once

#include "mapview/microview.h"
#include "model/unit_record.h"

// The whole mini-map (nothing while it is hidden).
void drawMicroview(Microview& view);
// Every cell of the part, then the objective slot numbers.
void drawMicroviewCells(Microview& view, int firstColumn, int firstRow, int imageX, int imageY, int columns,
                        int rows);
// One hex's 2 by 2 pixels at (x, y), in the fixed order of its layers.
void drawMicroviewHex(const Microview& view, int column, int row, int x, int y);
void drawMicroviewObjectiveSlots(Microview& view);
// Works out the view rectangle and draws it (the classic mini-map keeps the pixels under it first).
void drawMicroviewFrame(Microview& view);
// Puts the pixels under the classic view rectangle back.
void eraseMicroviewViewRect(Microview& view);
void drawMicroviewCropCircles(Microview& view);
void drawMicroviewRangeRing(Microview& view, const CUnitType* unit);
// drawMicroview, then its frame box shown in the window.
void drawAndPresentMicroview(Microview& view);
// After a change at one hex: its cell redrawn, or a mini-map that does not show it centred on it
// while the player's side moves.
void refreshMicroviewHex(Microview& view, int column, int row, bool noPresent);
void refreshMicroviewsHex(int column, int row, bool noPresent);
// Both mini-maps drawn anew and presented.
void refreshMicroview();
// The view rectangles of both mini-maps, drawn again or erased (before the map view moves).
void redrawMicroviewViewRect();
void eraseMicroviewViewRects();
// Asks which force shows red units and redraws the classic mini-map.
void chooseMicroviewIcons();
