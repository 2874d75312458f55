// Per-side and per-turn marks of the hexes, the supply points of the two forces, entrenchment
// from the units in a hex, combat rounds, and the editor's fill flood.
#pragma once

#include <cstdint>
#include <vector>

#include "model/hex_map.h"
#include "model/unit_record.h"

// A copy of every hex's side marks (byte 40), taken at side start; not saved.
extern std::uint8_t savedSideMarks[kHexCount];

// Supply points. The first slot of force f with column 999; 499 when the table is full.
int findFreeSupplyPointSlot(int force);
// A slot of the force holds the hex and, in play, the hex's owner is the force (off the map
// counts as owned by force 1).
bool isForceSupplyPoint(int column, int row, int force);
// The supply of the first such slot; 0 when none.
int supplyPointStrength(int column, int row, int force);
// Sets, changes (every slot on the hex) or, with supply 0, frees the force's point at the hex.
bool setSupplyPoint(int column, int row, int force, int supply);
// The nearest point of the force on a hex it owns; 499 when none.
int findNearestSupplyPoint(int column, int row, int force);

// Spotted (either mark) by the force; true off the map, outside play or when the game is over.
bool hexSideMark(int column, int row, int force);
bool savedHexSideMark(int column, int row, int force);
void saveHexSideMarks();
// Byte 42 & mask for force 0, & (mask * 2) for force 1; mask is the level bit 0x01/0x04/0x10/0x40.
bool hexSupplyLevelBit(int column, int row, int force, int mask);
// A dry, playable hex inside the force's supply net.
bool testHexFlag(int column, int row, int force);
bool hexHasRefugeesOnRoad(int column, int row, int force);
// Whether the player may see who owns the hex under the No Borders option.
bool isHexOwnershipVisible(int column, int row);
// Toggles exclusion zone 1 (zone 0) or 2 (any other zone); the new turn-state byte. The caller
// passes an on-map hex.
std::uint8_t toggleExclusionZone(int column, int row, int zone);

// Entrenchment from the entrenched and fortified diggers in the hex.
void recomputeEntrenchment(int column, int row);
// Logs the end of a battle round and stores the rounds fought, in tenths.
void logBattleRoundEnd(int column, int row, float rounds);
// The nearest headquarters of the unit's formation (or any, without Advanced Rules); 999 when none.
void findNearestOwnHeadquarters(const CUnitType* unit, int column, int row, int& outColumn, int& outRow);
// Marks (byte 46) the region of the map joined to the start hex through hexes whose barrier byte
// holds none of the mask's bits; every other hex's mark is cleared.
void markFillRegion(int column, int row, int barrierByte, std::uint8_t barrierMask = 0xFF);
// The same, and the marked hexes as grid indices, in the order the fill reached them.
void markFillRegion(int column, int row, int barrierByte, std::uint8_t barrierMask, std::vector<int>& marked);
bool hasWorkMarkedNeighbour(int column, int row);
