// The order queries the map, the strength figures and the planner ask.
#include "model/attack_order_queries.h"

#include <algorithm>

#include "equipment/equipment_record.h"
#include "model/equipment_queries.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/map_scale.h"
#include "model/movement_allowance.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// Answers questions about a unit's retreat and ranges and about a force's nuclear strikes, reading
// the unit and equipment tables without changing them. The two range functions work alike: they
// reject units outside the table or without equipment, scan the usable slots for the longest
// scaled range, and pass it through limitByMaxRange. They differ in which range figure they read
// and in which unit classes they accept.
bool onMapWithEquipment(const CUnitType* unit)
{
    return isUnitInTable(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

int limitByMaxRange(const CUnitType* unit, int range)
{
    // A negative maxRange means no limit, while 0 is a real limit that brings the range down to 0.
    return unit->maxRange >= 0 ? std::min(range, static_cast<int>(unit->maxRange)) : range;
}

}  // namespace

bool hasRetreatedFromHex(const CUnitType* unit, int column, int row)
{
    if (!onMapWithEquipment(unit) || unit->targetColumn != column || unit->targetRow != row)
        return false;
    // Units with attack orders use the same target fields, so the status has to tell a retreat
    // from an attack.
    const int status = unitStatus(unit);
    return status == kStatusRetreated || status == kStatusRouted;
}

int countNuclearAttackOrders(int force)
{
    if (force < 0 || force > 1)
        return 0;
    int count = 0;
    for (int i = 0; i < kUnitsPerForce; ++i) {
        // The table holds one force's block after the other, so force 1 begins at index
        // kUnitsPerForce. The check on force above keeps the index inside these two blocks.
        const CUnitType* unit = &unitTable[force * kUnitsPerForce + i];
        if (isOnMap(unit->column, unit->row) && unitHasEquipment(unit) && unitStatus(unit) == kStatusNuclearAttack)
            ++count;
    }
    return count;
}

int unitAirDefenceRange(const CUnitType* unit)
{
    if (!isUnitInTable(unit) || !unitHasEquipment(unit))
        return 0;
    int best = 0;
    for (const EquipmentSlot& s : unit->slots) {
        if (s.number <= 0 || !isValidEquipment(s.type))
            continue;
        const EquipmentRecord& r = equipmentTable[s.type];
        const bool aircraft = hasEquipmentFlag(r, EquipmentFlag::LowAltitudeAircraft) ||
                              hasEquipmentFlag(r, EquipmentFlag::HighAltitudeAircraft);
        // Aircraft are measured by ARTY_RNG and everything else by SAM_RNG, so a ground item with
        // SAM_RNG 0 adds nothing.
        const int range = aircraft ? r.ARTY_RNG : r.SAM_RNG;
        best = std::max(best, range != 0 ? scaledRange(range) : 0);
    }
    return limitByMaxRange(unit, best);
}

int unitRangedSupportReach(const CUnitType* unit)
{
    if (!isUnitInTable(unit) || !unitHasEquipment(unit))
        return 0;
    if (!isAirUnit(unit) && !isAttackHelicopterUnit(unit) && !isBombardmentUnit(unit) &&
        !isHeadquartersUnit(unit) && !isCoastalArtilleryUnit(unit))
        return 0;
    const int refuel = std::clamp<int>(forceVariables.forceAirRefuel[unitForce(unit)], 1, 10);
    int best = 0;
    for (const EquipmentSlot& s : unit->slots) {
        if (s.number <= 0 || !isValidEquipment(s.type))
            continue;
        const EquipmentRecord& r = equipmentTable[s.type];
        // Any usable item reaches at least 1 hex, even when the unit has no long-range equipment.
        int candidate = 1;
        if (hasEquipmentFlag(r, EquipmentFlag::LongRange)) {
            int range = r.ARTY_RNG;
            if (hasEquipmentFlag(r, EquipmentFlag::InFlightRefueling))
                range *= refuel;
            // The refuelling factor is applied before scaling: an ARTY_RNG of 100 with a factor of
            // 3 is scaled as 300, and then 1 hex is added.
            candidate = (range != 0 ? scaledRange(range) : 0) + 1;
        }
        best = std::max(best, candidate);
    }
    return limitByMaxRange(unit, best);
}
