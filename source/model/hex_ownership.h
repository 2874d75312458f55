// Hex ownership: the owner of a hex changing hands, control spreading into empty hexes behind a
// force's lines, and guerrillas taking empty enemy hexes at random.
#pragma once

#include <cstdint>
#include <functional>

#include "model/terrain_tile.h"
#include "model/unit_record.h"

// Byte 45, the hex's extra distance set in the editor, also marks the hex as set apart: such a hex
// neither changes hands at random nor takes rebuilt units.
inline bool hexHasRegionMark(const TerrainTile& tile) { return tile.extraDistance != 0; }

// Gives the hex to the force (0 or 1); true when the owner changed. With markChanged the hex is
// first marked as taken this side (byte 41 bit 0x20), even when it stays with its owner. A hex
// that changes owner loses a quarter of its entrenchment and, in play, may lose its rail line, is
// marked as changed hands this turn and takes the interdiction level of the force that lost it.
// A hex off the map and a force other than 0 or 1 change nothing.
bool updateHexOwnership(int column, int row, int force, bool markChanged);
// A hex with rail taken by the force loses the rail line by the force's rail destruction chance;
// never under the simple rules.
bool rollRailBreak(int column, int row, int force);
// The rail of the hex becomes broken rail.
void breakRailAtHex(int column, int row);
// Byte 41 bits: taken with the mark (0x20), changed owner during play (0x01); false off the map.
bool hexCapturedMark(int column, int row);
bool hexStateBit0(int column, int row);
// A playable land hex with a playable land neighbour that the other force owns.
bool bordersOtherForce(int column, int row);

// The first unit met in rings 1..radius around the hex that heads a playable hex without water;
// the null unit when none.
CUnitType* nearestUnitInRings(int column, int row, int radius);
// Every playable land hex goes to the force of its top unit, else to the force of the nearest
// unit in rings of max(columns, rows) x 3 / 2 (nearestUnitInRings); a hex with no unit in reach
// keeps its owner. Columns from the last to the first; `columnStarted` (when set) is told each.
void assignOwnershipFromDeployments(const std::function<void(int column)>& columnStarted = {});

// The same nearest unit as nearestUnitInRings for every hex at once: for each hex the index of the
// unit a ring scan of `radius` would meet first (kNoUnit when none), at column x (mapMaxRow + 1)
// + row. One distance pass over the map and one ring walk per hex at its distance, so a map with
// few units costs about as much as a crowded one.
void nearestUnitsByRings(int radius, std::int32_t* result);
// A ground unit on the map, with equipment, active on the map and not embarked by sea: the first
// unit of a hex that spreads its force's control.
bool canSpreadControl(const CUnitType* unit);
// The force's control spreads from the hexes its units hold into the empty open hexes around them.
void spreadHexOwnership(int force);
// Empty, unwatched open hexes of the enemy fall to the force by its guerrilla value.
void randomHexOwnershipChanges(int force);
