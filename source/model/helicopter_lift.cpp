// Helicopter lift within reach, spent and given back.
#include "model/helicopter_lift.h"

#include <algorithm>
#include <vector>

#include "model/equipment_queries.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/lift_log.h"
#include "model/map_scale.h"
#include "model/program_state.h"
#include "model/strength_figures.h"
#include "model/transport.h"
#include "model/unit_table.h"

namespace {

constexpr int kLiftStrengthKind = 15;
constexpr int kHelicopterReachKm = 200;

struct RingHex {
    int column;
    int row;
};

// The box of side 2 * reach + 1 around the centre, clipped to the map: every hex within reach
// lies in it, since a step moves at most one column and one row.
struct ReachBox {
    int firstColumn;
    int lastColumn;
    int firstRow;
    int lastRow;
};

ReachBox reachBox(int column, int row, int reach)
{
    return {std::max(column - reach, 0), std::min(column + reach, static_cast<int>(mapMaxColumn)),
            std::max(row - reach, 0), std::min(row + reach, static_cast<int>(mapMaxRow))};
}

// The hexes within `reach` of the centre grouped by distance, each ring in the order the lift
// rules walk it: columns left to right, rows top to bottom. Distances carry the extra distance of
// rough hexes, so a ring is not a geometric ring; every hex of ring i lies in the box of side
// 2i + 1 around the centre, and one pass over the largest box (clipped to the map) sorts them all.
std::vector<std::vector<RingHex>> ringsAround(int column, int row, int reach)
{
    std::vector<std::vector<RingHex>> rings(static_cast<std::size_t>(std::max(reach, 0)) + 1);
    const ReachBox box = reachBox(column, row, reach);
    for (int c = box.firstColumn; c <= box.lastColumn; ++c) {
        for (int r = box.firstRow; r <= box.lastRow; ++r) {
            const int distance = hexDistanceAccumulate(column, row, c, r);
            if (distance <= reach)
                rings[static_cast<std::size_t>(distance)].push_back({c, r});
        }
    }
    return rings;
}

int liftWeight(const CUnitType* unit) { return sumEquipmentValue(unit, kTransportHelicopter); }

// Sums the lift offered by the force's stacks within reach until `need` is covered; the order
// does not change whether it is.
int gatherLift(int column, int row, int force, int need, int reach)
{
    int sum = 0;
    const ReachBox box = reachBox(column, row, reach);
    for (int c = box.firstColumn; c <= box.lastColumn; ++c) {
        for (int r = box.firstRow; r <= box.lastRow; ++r) {
            if (hexDistanceAccumulate(column, row, c, r) > reach)
                continue;
            CUnitType* stacked = hexOccupant(makeHexStackRef(c, r));
            if (!unitHasEquipment(stacked) || unitForce(stacked) != force)
                continue;
            for (int steps = 0; unitHasEquipment(stacked) && steps < kLongestStackWalk; ++steps) {
                sum += useHelicopterLift(stacked, 0);
                if (sum >= need)
                    return sum;
                stacked = getNextUnitInHex(stacked);
            }
        }
    }
    return sum;
}

}  // namespace

int getAirmobileLiftRange(const CUnitType* unit)
{
    if (!unitHasEquipment(unit) || getUnitDisplayStrength(unit, kLiftStrengthKind) == 0)
        return 0;
    return scaledRange(kHelicopterReachKm);
}

int helicopterReach(const CUnitType* unit)
{
    const int need = liftWeight(unit);
    if (need <= 0 || !isUnitOnMap(unit))
        return 0;
    const int reach = scaledRange(kHelicopterReachKm);
    return gatherLift(unit->column, unit->row, unitForce(unit), need, reach) >= need ? reach : 0;
}

int scanRadiusForStrength(int column, int row, int force, int need)
{
    if (!isOnMap(column, row))
        return 0;
    return gatherLift(column, row, force, need, scaledRange(kHelicopterReachKm));
}

void spendHelicopterLift(const CUnitType* unit)
{
    liftLog.count = 0;
    for (LiftLogEntry& entry : liftLog.entries)
        entry.unit = kNoUnit;
    int need = liftWeight(unit);
    if (need == 0 || !isUnitOnMap(unit))
        return;
    const int force = unitForce(unit);
    const auto rings = ringsAround(unit->column, unit->row, scaledRange(kHelicopterReachKm));
    for (const auto& ring : rings) {
        if (need == 0)
            break;
        for (const RingHex& hex : ring) {
            forEachUnitInHex(hex.column, hex.row, [&](CUnitType* helicopters) {
                // useHelicopterLift answers the lift there was, so need may fall below 0; then
                // nobody else gives any.
                if (need > 0 && unitHasEquipment(helicopters) && unitForce(helicopters) == force)
                    need -= useHelicopterLift(helicopters, need);
            });
        }
    }
}

void releaseHelicopterLift()
{
    const int count = std::clamp<int>(liftLog.count, 0, kLiftLogEntries);
    for (int i = 0; i < count; ++i) {
        CUnitType* helicopters = unitAt(liftLog.entries[i].unit);
        if (isUnitInTable(helicopters) && unitHasEquipment(helicopters))
            helicopters->liftUsed -= liftLog.entries[i].amount;
    }
}
