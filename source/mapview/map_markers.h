// Marks that belong to the scenario rather than to the ground, drawn into the current drawing
// context at a hex's box position: supply sources, possession flags and borders, objectives and
// objective slots, the water-region debug label and the combat-rounds text of a hex.
#pragma once

#include <string>

#include "model/hex_map.h"

class ViewHexListing;

// A supply value below this is written in the warning style. No file stores a threshold of its
// own, so every scenario uses the value a new one starts with.
inline constexpr int kSupplyWarningThreshold = 10;

// A force's map colour, saved with the scenario: 0 blue, 4 red (the mini-map's units, the supply
// row and the border column).
int forceIconColour(int force);
// The top row of the force's unit dot in "microtiles_misc" (column 2): 0 for blue, 8 for red; a
// colour other than 0 counts as red, as it does in the battle reports.
int forceUnitDotRow(int force);

// The row of "supply" for a hex marked as in the supply net of the forces (byte 40 bits 0x10 and
// 0x20): 2 when both, else the marked force's icon colour / 4; -1 when neither.
int supplySourceRow(int sideMarks);

// The supply-state mark: only on an on-map, playable hex without water, owned by `side`, with a
// supply-net mark; the picture row by supplySourceRow, then the side's supply value when not 0.
void drawSupplySourceMark(int column, int row, int x, int y, int side);

// One segment of "borders" on each side of the hex that faces a playable dry neighbour owned by
// the other force; the neighbour draws the other half of the line.
void drawPossessionBorders(int column, int row, int x, int y);
// While one lives, possession borders read the hexes of the given block (a pass's view and a
// hex around it) from a listing of one byte a hex, made on first use, instead of six tiles for
// every hex. Nothing may change an owner or a hex's terrain meanwhile.
class PossessionHexesScope {
public:
    PossessionHexesScope(int firstColumn, int firstRow, int columns, int rows);
    ~PossessionHexesScope();
    PossessionHexesScope(const PossessionHexesScope&) = delete;
    PossessionHexesScope& operator=(const PossessionHexesScope&) = delete;
};
// The dry playable hexes of one column of the listing's block that may face a neighbour of the
// other owner: the only ones with a border to draw. Reads the possession listing when one is in
// force.
void listPossessionBorderHexesInColumn(ViewHexListing& listing, int column);
// The small flag of the hex's owner (the first force off the map) at (x, y).
void drawOwnerFlag(int column, int row, int x, int y);

// While one lives, the hexes holding a supply point of either force are listed once, so a whole
// pass does not search both tables at every hex. Nothing may add a supply point meanwhile.
class SupplyPointHexesScope {
public:
    SupplyPointHexesScope();
    ~SupplyPointHexesScope();
    SupplyPointHexesScope(const SupplyPointHexesScope&) = delete;
    SupplyPointHexesScope& operator=(const SupplyPointHexesScope&) = delete;
};

// The hexes holding a supply point of either force.
void listSupplyPointHexes(ViewHexListing& listing);
// The supply points of the two forces on a hex: the "supply" picture of the force that has one
// (row 2 when both have), and under the new supply rules the side's supply value.
void drawSupplyPointMarks(int column, int row, int x, int y, int side);

// Whether the hex carries an objective: in play a dry, playable hex with an objective value; in
// the deployment editor a hex holding an objective slot below 99 of any formation.
bool isObjectiveHex(const HexRef& hex);
// The hexes holding an objective slot of any formation in the forces' current tracks.
void listObjectiveSlotHexes(ViewHexListing& listing);
// The owner's flag centred in the box and, in play in the views that have room, the value.
void drawObjectiveMark(int column, int row, int x, int y);
// "Obj n" for the hex's slot in the selected formation's track (deployment editor and planning).
void drawObjectiveSlotLabel(int x, int y, int column, int row);

// The region labels of one hex (model/region_labels.h): the two labels of the labelling passes
// (non-playable and land areas), the water body, the lake number and the coast kind (1 shallow,
// 2 deep, 3 lake). All 0 off the map.
struct WaterRegionValues {
    int firstLabel = 0;
    int secondLabel = 0;
    int waterBody = 0;
    int lake = 0;
    int kind = 0;
};
WaterRegionValues waterRegionsAt(int column, int row);
// The last applicable label of a hex's water regions ("" when none applies); drawn centred.
std::string waterRegionDebugText(const WaterRegionValues& regions, const TerrainTile& tile);
void drawWaterRegionDebugLabel(int column, int row, int x, int y);

// "Round n: " for an on-map, playable hex where combat rounds were used this turn; else "".
std::string hexRoundsLabel(int column, int row);
