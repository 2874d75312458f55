// Hex ownership: the owner of a hex changing hands, control spreading into empty hexes behind a
// force's lines, and guerrillas taking empty enemy hexes at random.
#pragma once

#include "model/terrain_tile.h"
#include "model/unit_record.h"

// Byte 45, the hex's extra distance set in the editor, also marks the hex as set apart: such a hex
// neither changes hands at random nor takes rebuilt units.
inline bool hexHasRegionMark(const TerrainTile& tile) { return tile.extraDistance != 0; }

// Gives the hex to the force. With markChanged the hex is first marked as taken this side (byte 41
// bit 0x20). A hex that changes owner loses a quarter of its entrenchment and, in play, is marked
// as changed hands this turn and takes the interdiction level of the force that lost it.
void updateHexOwnership(int column, int row, int force, bool markChanged);
// A ground unit on the map, with equipment, active on the map and not embarked by sea: the first
// unit of a hex that spreads its force's control.
bool canSpreadControl(const CUnitType* unit);
// The force's control spreads from the hexes its units hold into the empty open hexes around them.
void spreadHexOwnership(int force);
// Empty, unwatched open hexes of the enemy fall to the force by its guerrilla value.
void randomHexOwnershipChanges(int force);
