// Questions asked of one hex's stack: counts by side and class, air base room, the nine-unit
// lists the fire rules pick from, rotating the stack, and whether a unit may be placed there.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/unit_record.h"

// Nine entries; an empty entry is null.
using StackList = std::array<CUnitType*, 9>;

// The stacking limit: no walk of a stack visits more units than this.
constexpr int kStackLimit = 9;

// Visits the hex's units from the first down the chain, at most nine, while each is a valid unit
// with equipment (a unit without equipment ends the walk); the next link is read before the visit,
// so the visitor may move the unit. A visit answering true stops the walk; the answer is whether
// one did. Nothing is visited off the map.
template <typename Visit>
bool walkPresentStack(int column, int row, Visit&& visit)
{
    if (!isOnMap(column, row))
        return false;
    CUnitType* unit = unitAt(hexUnitHead[hexIndex(column, row)]);
    for (int steps = 0; steps < kStackLimit && isValidUnit(unit) && unitHasEquipment(unit); ++steps) {
        CUnitType* next = getNextUnitInHex(unit);
        if (visit(unit))
            return true;
        unit = next;
    }
    return false;
}

// The same walk over a playable hex only, every unit visited.
template <typename Visit>
void forEachPresentUnitInHex(int column, int row, Visit&& visit)
{
    if (makeHexRef(column, row).isPlayableHex())
        walkPresentStack(column, row, [&](CUnitType* unit) {
            visit(unit);
            return false;
        });
}

// The predicate holds for one of the first nine present units of a playable hex's stack; false
// off the map and on a hex that is not playable.
template <typename Predicate>
bool anyHexUnitMatches(int column, int row, Predicate&& predicate)
{
    return makeHexRef(column, row).isPlayableHex() &&
           walkPresentStack(column, row, std::forward<Predicate>(predicate));
}

// A unit the stack questions count: valid as well as on the map with equipment, as the stack walk
// asks (a unit whose slots all have a maximum of 0 is a broken record, not a present unit).
bool isPresentOnMap(const CUnitType* unit);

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
// An air unit or attack helicopter at sea (status 23, flying patrols), or any unit in status 4.
bool hexHasPatrollingAirUnit(int column, int row);
// A seagoing naval unit, or a unit at sea that is not an air unit or attack helicopter.
bool hexHasNavalOrEmbarkedUnit(int column, int row);
// Present units down the chain from the first, at most 18 (twice the stacking limit, so a stack
// read from a file with too many units still shows as overfull); 0 off the map and on a hex that
// is not playable.
int countStackUnits(int column, int row);
// Railroad repair units.
int countRailRepairUnitsInHex(int column, int row);
// Police strength (kind 17) of the stack; 0 under the simplified rules.
std::int64_t hexTotalStrengthKind17(int column, int row);
// The largest full movement allowance among the stack's ground units.
int hexStackMaxGroundMovement(int column, int row);
// Summed stacking size of the present units of a collected list, 1 when that is 0.
int sumStackListSize(const StackList& list);
// The escarpment (major escarpment) feature of a playable hex on the map.
bool hexHasEscarpment(int column, int row);
bool hexHasMajorEscarpment(int column, int row);
