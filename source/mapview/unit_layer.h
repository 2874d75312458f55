// What lies over a hex's terrain: the formation highlight, the combat-percentage mark, the stack
// of counters (2d views) or the figure (3d views), and every map mark set to float over the
// counters; and the cells of the planned-path arrows.
#pragma once

#include "graphics/tile_cells.h"

#include <string>
#include <vector>

#include "model/unit_record.h"

class ViewHexListing;

// The unit layer of a hex at its box position, into the current drawing context.
void drawUnitLayer(int column, int row, int x, int y);
// The "movement_arrows" cell of path step s: the entry and exit sides of a step on the way, the
// arrowhead of the direction travelled on the last step, the stop mark (3, 6) otherwise.
TileCell pathStepArrowCell(int step);
// Cell (3, row) of the arrowhead from one hex toward a neighbour; the stop mark for hexes that
// are not neighbours.
TileCell arrowheadCellTowards(int fromColumn, int fromRow, int toColumn, int toRow);
// The hexside bit of b's side that faces a (0 when they are not neighbours).
int hexsideBitBetween(int columnA, int rowA, int columnB, int rowB);
// The hexes of the shown planned path and the preview's target mark.
void listPathMarkHexes(ViewHexListing& listing);
// The hexes of one column of the listing's block holding a unit: the only ones with a stack, a
// figure or a unit's marks to draw.
void listUnitHexesInColumn(ViewHexListing& listing, int column);
// The step number of the hex on the shown planned path (0 none).
int plannedPathStepAt(int column, int row);
// The text of a path cost: as it stands for classes that count whole points, else in road-cost
// units with one decimal below 10 ("2.5", "12", "13" for road cost 10); empty at or above 19998.
std::string pathCostText(int cost, int roadCost, bool wholePoints);
// The cost of path step s as text, centred in the box at (x, y), in the map font.
void drawPathCost(int step, int x, int y);
// The units whose counters a 2d hex shows, top unit first (at most maxCountersShown); `spotted`
// reveals guerrillas.
std::vector<const CUnitType*> shownCounters(int column, int row, bool spotted);
