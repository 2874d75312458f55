// Questions asked of one hex's stack: counts by side and class, air base room, the nine-unit
// lists the fire rules pick from, rotating the stack, and whether a unit may be placed there.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/unit_record.h"

// Nine entries; an empty entry is null.
using StackList = std::array<CUnitType*, 9>;

// The force owning the hex (0 or 1); 0 off the map.
int hexOwner(int column, int row);
// The hex's first unit has equipment: somebody holds it.
bool hexIsHeld(int column, int row);
// The hex's first unit belongs to the force opposed to the unit's.
bool hexTopIsEnemyOf(int column, int row, const CUnitType* unit);
// Stack size up to 9 when the first unit belongs to the side (3 = either), else 0.
int countHexStackOfSide(int column, int row, int side);
// Airfield room (3, for the owning side) plus the room of the carriers there; side 3 = either.
int airBaseCapacity(int column, int row, int side);
// An air unit may be based here: an airfield of its force with fewer than 3 air units (4 when
// it already stands there); the deployment editor ignores the owner.
bool hexHasAirBaseRoom(int column, int row, const CUnitType* unit);
bool navalAirHasRoom(int column, int row, const CUnitType* unit);
// The same capacity under the name the movement and battle rules use, and their count of
// naval-air units (movement class 9) in the hex.
int hexNavalAirCapacity(int column, int row, int force);
int countNavalAirUnits(int column, int row);
// Sets the battle mark of the hex (kind 0 attacked, 1 bombarded) this turn.
bool markHexBattle(int column, int row, int kind);

// The land and/or seaborne units of the stack (coastal artillery in play always), in chain order.
void collectHexStackUnits(bool takeLand, bool takeSeaborne, int column, int row, std::span<CUnitType*, 9> list);
// A unit of the list drawn at random, weighted by stacking size (units on the map with
// equipment; with skipCoastal coastal artillery weighs nothing); null when all weigh 0. A
// stack list has nine entries; a battle's attacker slots are weighed the same way.
CUnitType* pickWeightedStackUnit(std::span<CUnitType* const> list, bool skipCoastal);
// The same pick over every unit of the hex, land and seaborne.
CUnitType* pickStackUnitAt(int column, int row);
// Summed stacking size of the units the weighted pick would weigh.
int stackValue(std::span<CUnitType* const> list);
// Carriers (serviceable carrier items of naval units) of the hex's stack that flew missions
// this phase (the fired mark), and setting that mark on every unit of the stack with one.
int hexFiredCarrierCapacity(int column, int row);
void markHexCarriersFired(int column, int row);
// Summed stacking size of the seaborne members of the list, at least 1.
int stackNavalSize(const StackList& list);
// Moves the first unit to the bottom of the stack; false when the second is not a partner.
bool rotateHexStack(int column, int row, bool redraw);

// A ground unit active on the map (at sea only as an air unit or attack helicopter).
bool isActiveGroundUnit(const CUnitType* unit);
// Whether the unit may be placed in, or enter, the hex; `mode` is passed to the movement class.
bool hexAcceptsUnit(int column, int row, const CUnitType* unit, bool mode);

// Questions over the first nine present units of a playable hex; 0 or false off the map or on a
// hex that is not playable.
// An air unit or an attack, transport or recon helicopter with night-capable equipment.
bool hexHasNightAirUnit(int column, int row);
// Railroad repair units.
int countRailRepairUnitsInHex(int column, int row);
// Police strength (kind 17) of the stack; 0 under the simplified rules.
std::int64_t hexTotalStrengthKind17(int column, int row);
// The largest full movement allowance among the stack's ground units.
int hexStackMaxGroundMovement(int column, int row);
// A present unit of the side to move that is not an air unit stands on deep water with an attack
// order on the hex that it can carry out.
bool hexAttackedFromDeepWater(int column, int row);
// Summed stacking size of the present units of a collected list, 1 when that is 0.
int sumStackListSize(const StackList& list);
// The escarpment (major escarpment) feature of a playable hex on the map.
bool hexHasEscarpment(int column, int row);
bool hexHasMajorEscarpment(int column, int row);
