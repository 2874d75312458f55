// Hex-stack queries and scenario rule values that the combat support rules need from the data
// model and the map code.
#include "model/pending_combat-support.h"

#include <algorithm>

#include "equipment/equipment_record.h"
#include "model/attack_orders.h"
#include "model/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/random_numbers.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

int sizeValue(const CUnitType* unit)
{
    return std::max(1, unitStackSize(unit));
}

}  // namespace



// stand-in until the map display issue lands
int collectHexStackUnits(bool, bool withEquipmentOnly, int, int column, int row, CUnitType* (&list)[9])
{
    std::fill(std::begin(list), std::end(list), nullptr);
    int count = 0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if (count >= 9 || (withEquipmentOnly && !unitHasEquipment(unit)))
            return;
        list[count++] = unit;
    });
    return count;
}

// stand-in until the map display issue lands
int stackValue(CUnitType* const (&list)[9])
{
    int total = 0;
    for (const CUnitType* unit : list)
        if (isUnitInTable(unit))
            total += sizeValue(unit);
    return total;
}

// stand-in until the map display issue lands
CUnitType* pickWeightedStackUnit(CUnitType* const* list, int count, bool skipFixed)
{
    int total = 0;
    for (int i = 0; i < count; ++i)
        if (isUnitInTable(list[i]) && !(skipFixed && isCoastalArtilleryUnit(list[i])))
            total += sizeValue(list[i]);
    if (total == 0)
        return nullptr;
    int draw = rnd(1, total);
    for (int i = 0; i < count; ++i) {
        if (!isUnitInTable(list[i]) || (skipFixed && isCoastalArtilleryUnit(list[i])))
            continue;
        draw -= sizeValue(list[i]);
        if (draw <= 0)
            return list[i];
    }
    return nullptr;
}

// stand-in until the map display issue lands
CUnitType* pickWeightedHexUnit(int column, int row)
{
    CUnitType* list[9];
    const int count = collectHexStackUnits(false, false, 0, column, row, list);
    return pickWeightedStackUnit(list, count, false);
}

// stand-in until the data model issue lands
int readinessUnderFireFloor()
{
    return 33;
}

// stand-in until the data model issue lands
int readinessLossDivisor()
{
    return 400;
}

// stand-in until the data model issue lands
bool isReconUnit(const CUnitType* unit)
{
    if (!isValidUnit(unit))
        return false;
    for (const EquipmentSlot& slot : unit->slots)
        if (slot.number > 0 && equipmentIndexIsValid(slot.type) &&
            hasEquipmentFlag(equipmentTable[slot.type], EquipmentFlag::Reconnaissance))
            return true;
    return false;
}

// stand-in until the data model issue lands
bool airUnitCanStrikeAt(const CUnitType* unit, int column, int row)
{
    if (!isAirUnit(unit))
        return false;
    return isAirGroundAttackUnit(unit) || isNavalStrikeAirUnit(unit, column, row);
}

// stand-in until the map display issue lands
void destroyBridgeAtHex(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (hex.isOnMap() && hex.bridgeState(0))
        hex.tile->conditionFlags |= kHexBridgeDestroyed;
}

// stand-in until the application shell issue lands
bool noDelayOption = false;


// stand-in until the data model issue lands
int simplifiedRulesSwitch = 0;

// stand-in until the map display issue lands
void animateMapEffect(int, int, const char* name)
{
    gameHost().playSound(name, 0.0f);
}

// stand-in until the application shell issue lands
void openTurnReport(const std::string&, int, int, int, int) {}
