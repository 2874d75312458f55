// The air reconnaissance range of a hex's stack.
#include "model/air_recon_range.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/attack_order_queries.h"
#include "model/calendar_figures.h"
#include "model/equipment_queries.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/map_scale.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// Works out how far the stack in a hex sees from the air, as the smaller of two figures in
// hundredths of a hex. One walk over the units and their equipment slots collects three sums:
// reach weighted by item count, the item count itself, and a count weighted by readiness. The
// first two give the average reach, the third a range that grows with the square root of its sum.
// countsForAirRecon decides which units enter the sums, and the figures are logged before the
// result is turned into whole hexes.
bool countsForAirRecon(const CUnitType* unit)
{
    const int status = unitStatus(unit);
    return status == kStatusEntrenched ||
           (status == kStatusAtSea && (isAirUnit(unit) || isAttackHelicopterUnit(unit)));
}

}  // namespace

int spottingRangeBetween(int column, int row, int force, bool roundByChance)
{
    if (!isOnMap(column, row) || force < 0 || force > 1)
        return 0;
    const CUnitType* head = hexOccupant(makeHexStackRef(column, row));
    if (!isUnitInTable(head) || unitForce(head) != force)
        return 0;
    // Short night turns leave only all-weather equipment able to look.
    const bool nightOnly = isCurrentTurnNight() && scenarioCalendar.turnLength <= 1;
    // The lower bound of 1 keeps a refuelling factor of 0 from wiping out the range it multiplies.
    const int refuel = std::clamp<int>(forceVariables.forceAirRefuel[force], 1, 10);
    long long s1 = 0;
    long long s2 = 0;
    double s3 = 0.0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if (!countsForAirRecon(unit))
            return;
        for (const EquipmentSlot& slot : unit->slots) {
            if (slot.number <= 0 || !isValidEquipment(slot.type))
                continue;
            const EquipmentRecord& record = equipmentTable[slot.type];
            if (nightOnly && !hasEquipmentFlag(record, EquipmentFlag::AllWeather))
                continue;
            int reach = 0;
            if (hasEquipmentFlag(record, EquipmentFlag::LongRange)) {
                int range = record.ARTY_RNG;
                if (hasEquipmentFlag(record, EquipmentFlag::InFlightRefueling))
                    range *= refuel;
                reach = scaledRange(range);
            }
            // Equipment without the LongRange flag has reach 0 and so still counts with 1 hex.
            int x = reach + 1;
            if (unit->maxRange >= 0)
                x = std::min(x, unitRangedSupportReach(unit));
            s1 += static_cast<long long>(slot.number) * x;
            s2 += slot.number;
            // For example, 200 items at readiness 100 add 200 * 100 * 0.005 = 100, whose root of
            // 10 gives a raw range of 50000 below.
            s3 += unit->readiness * static_cast<double>(slot.number) * 0.005;
        }
    });
    // With nothing counted there is no average, and the division by s2 below would fail.
    if (s2 == 0)
        return 0;
    const int raw = static_cast<int>(std::sqrt(s3) * 5000.0);
    const long long a = raw != 0 ? scaledRange(raw) : 0;
    // Multiplying first keeps two decimals: s1 = 30 and s2 = 20 give 150, which is 1.5 hexes.
    const long long b = s1 * 100 / s2;
    const int m = static_cast<int>(std::min(a, b));
    char line[160];
    std::snprintf(line, sizeof line, "    Spotting range (%d, %d) %d = min(%f/%f, scaledRange(50*sqrt(%f))", column,
                  row, m / 100, static_cast<double>(s1), static_cast<double>(s2), s3);
    gameHost().logLine("Spotting :", line);
    // Without the chance rounding the fraction is dropped, so 199 gives 1.
    return roundByChance ? percentOfRandomRounded(m, 1) : m / 100;
}
