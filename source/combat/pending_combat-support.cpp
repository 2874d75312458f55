// Battle records, fire, attrition and engagement operations that the combat support rules call.
#include "combat/pending_combat-support.h"

#include <algorithm>

#include "combat/retreat.h"
#include "combat/unit_relations.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

// stand-in until combat-battles lands
bool evaporateStrandedNavalAir(int column, int row)
{
    CUnitType* found = nullptr;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if (found == nullptr && isAirUnit(unit) && getUnitMovementClass(unit, false) == 9)
            found = unit;
    });
    if (found == nullptr)
        return false;
    evaporateUnit(found, true, false);
    liftUnitFromHex(found, false, true);
    return true;
}

// stand-in until combat-battles lands
int attackerCooperationLevel(int, int)
{
    return 100;
}

// stand-in until combat-battles lands
int defenderCooperationLevel(int, int)
{
    return 100;
}

// stand-in until combat-battles lands
CUnitType* attackLeadUnit(int, int)
{
    return nullptr;
}

// stand-in until combat-fire lands
void smiteUnit(CUnitType* unit, int attack, int, bool, bool, bool)
{
    // One item of the first slot per whole hundred of attack, enough to see fire land.
    int slot = 0;
    if (attack < 100 || !firstEquipmentSlot(unit, false, slot))
        return;
    unit->slots[slot].number = std::max(0, unit->slots[slot].number - attack / 100);
}

// stand-in until combat-fire lands
void setUnitBattleRole(CUnitType*, int, bool) {}

// stand-in until combat-fire lands
void setBattleRoleLogged(const CUnitType*) {}

// stand-in until combat-fire lands
int densityLimitedStrength(int strength, int, int)
{
    return strength;
}

// stand-in until combat-fire lands
int hexCombatPercent(int, int, const CUnitType*, int, bool, bool)
{
    return 100;
}

// stand-in until combat-fire lands
int waterBarrierPercent(int column, int row, int value)
{
    const HexRef hex = makeHexRef(column, row);
    const bool wide = hex.hexHasSuperRiver() || hex.hexHasSuezCanal();
    return std::clamp(wide ? value / 30 : value / 10, 1, 100);
}

// stand-in until combat-fire lands
void addToCombatInventory(CUnitType*, int) {}

// stand-in until combat-fire lands
void addInventoryLosses(int, int, int, int, int) {}

// stand-in until combat-fire lands
void applyEquipmentLoss(CUnitType* unit, int slot, int count)
{
    if (!isUnitInTable(unit) || slot < 0 || slot >= kSlotsPerUnit || count <= 0)
        return;
    EquipmentSlot& s = unit->slots[slot];
    const int lost = std::min(count, std::max(0, s.number));
    s.number -= lost;
    const int force = unitForce(unit);
    if (force < 2 && s.type >= 0 && s.type < kEquipmentTypeCount)
        replacementPools[force][s.type].inventory += lost;
}

// stand-in until combat-fire lands
bool retreatIsBlocked(const CUnitType* unit)
{
    if (!isUnitOnMap(unit))
        return true;
    const int force = unitForce(unit);
    return !anyNeighbour(unit->column, unit->row, [&](int c, int r) {
        const CUnitType* head = hexOccupant(makeHexStackRef(c, r));
        return makeHexRef(c, r).isPlayableHex() && (!isUnitInTable(head) || unitForce(head) == force);
    });
}

// stand-in until combat-fire lands
bool combatSupportReacts(const CUnitType* unit, int, bool, bool)
{
    return isUnitOnMap(unit) && unitHasEquipment(unit);
}

// stand-in until combat-fire lands
void markHexUnitsEngaged(int, int, int) {}

// stand-in until combat-fire lands
int markUnitEngaged(CUnitType*)
{
    return 0;
}

// stand-in until combat-fire lands
void markDefendersEngaged(BattleLocation&, int) {}

// stand-in until combat-fire lands
void markAttackersEngaged(BattleLocation&, int) {}

// stand-in until combat-fire lands
int defenderStrengthOfKind(const BattleLocation& battle, int kind, bool, bool skipShips, bool airOnly, int extra)
{
    int total = 0;
    for (const CUnitType* unit : battle.targets) {
        if (!isUnitInTable(unit) || !unitHasEquipment(unit) || (skipShips && isSeagoingNavalUnit(unit)) ||
            (airOnly && !isAirUnit(unit)))
            continue;
        total += getUnitStrength(unit, kind, kModeDefending, 0, extra);
    }
    return total;
}

// stand-in until combat-fire lands
void antiAircraftFireOnUnit(BattleLocation&, CUnitType*, bool, bool, bool) {}
