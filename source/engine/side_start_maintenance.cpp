// Side-start maintenance: disease, the thaw of shallow water, rail and naval repairs, and the
// reset of the forces' transport capacities.
#include "engine/side_start_maintenance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "combat/retreat.h"
#include "equipment/equipment_record.h"
#include "equipment/equipment_texts.h"
#include "model/calendar_figures.h"
#include "model/equipment_queries.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stacks.h"
#include "model/hex_weather.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

namespace {

// The hex's stack as the evacuation walks it: the first unit and at most 8 more while the next
// is valid and has equipment. The list is taken before any unit moves, so a unit that retreats
// or is lost (and leaves the chain) cannot end or divert the walk.
int collectThawedStack(int column, int row, CUnitType* (&units)[9])
{
    int count = 0;
    CUnitType* unit = unitAt(hexUnitHead[hexIndex(column, row)]);
    if (!isUnitInTable(unit))
        return 0;
    units[count++] = unit;
    for (CUnitType* next = getNextUnitInHex(unit); count < 9 && isValidUnit(next) && unitHasEquipment(next);
         next = getNextUnitInHex(next))
        units[count++] = next;
    return count;
}

// Decides whether a status change must be announced, from the status the unit holds at the moment
// of the call. An attacking unit answers true by its status, an aircraft or helicopter by its
// class whatever its status.
bool notifiesOnStatusChange(const CUnitType* unit)
{
    const int status = unitStatus(unit);
    return status == kStatusAttack || status == kStatusLimitedAttack || status == kStatusNuclearAttack ||
           status == kStatusBridgeAttack || isAirUnit(unit) || isHelicopterUnit(unit);
}

void setStatusNotifying(CUnitType* unit, int status)
{
    // The answer has to be taken before replaceUnitStatus, because it depends on the old status.
    // Asked afterwards, a ground unit taken out of an attack would no longer count as attacking,
    // and its change would go unannounced.
    const bool notify = notifiesOnStatusChange(unit);
    replaceUnitStatus(unit, status);
    if (notify)
        notifyUnitChanged(getUnitIndex(unit));
}

bool isLiveOnMap(const CUnitType* unit)
{
    return isUnitInTable(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

// Sorts losses in pestilenceOnUnit: men and horses suffer at the full rate and can pass partly to
// the available pool, while other equipment suffers at half the rate.
bool isLivingEquipment(const EquipmentRecord& record)
{
    return hasEquipmentFlag(record, EquipmentFlag::HorseMovement) ||
           hasEquipmentFlag(record, EquipmentFlag::FastHorseMovement) ||
           hasEquipmentFlag(record, EquipmentFlag::ShockCavalry) || hasEquipmentFlag(record, EquipmentFlag::Infantry);
}

std::string equipmentName(int type)
{
    return std::string(fixedFieldText(equipmentTable[type].NAME));
}

// Brings a 64-bit sum back into the range of int, so a pool that is nearly full stays at the limit
// instead of wrapping round to a negative count.
int saturate(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

void addToPool(int& field, long long amount)
{
    field = saturate(field + amount);
}

// Gives the loss rate in percent for one unit. It starts at the force's pestilence level, and the
// factors multiply rather than add: at level 10, snow in temperature class 0, no supply and life
// aboard ship give 10 * 1.25 * 1.25 * 1.25, about 19.5.
float pestilenceRate(const CUnitType* unit, int force)
{
    float f = static_cast<float>(forceVariables.forcePestilence[force]);
    const HexRef hex = unitHexRef(unit);
    switch (hexTemperature(unit->column, unit->row)) {
    case 0: {
        // Snow counts only while the environment option and the advanced rules are on; without
        // them this temperature class still raises the rate by the smaller factor.
        const bool snow = gameOptions.option[kOptionEnvironment] != 0 && !advancedRulesAreOff() && hex.isSnowy();
        f *= snow ? 1.25f : 1.1f;
        break;
    }
    case 4:
        f *= hex.isMuddy() || hex.hexHasMarsh() ? 1.25f : 1.1f;
        break;
    default:
        break;
    }
    if (!testHexFlag(unit->column, unit->row, force))
        f *= 1.25f;
    // Aircraft and attack helicopters are left out because the same status value stands for their
    // sea interdiction mission, as resumeStandingMission shows, and not for being aboard ship.
    if (unitStatus(unit) == kStatusAtSea && !isAirUnit(unit) && !isAttackHelicopterUnit(unit))
        f *= 1.25f;
    return f;
}

// Takes losses from each slot by the unit's rate and books every lost item to one of the force's
// two pools, so that items move and none vanish. The rate and the supply mark are read once,
// before the slots, and hold for the whole unit.
void pestilenceOnUnit(CUnitType* unit, int force)
{
    const float f = pestilenceRate(unit, force);
    const bool supplied = testHexFlag(unit->column, unit->row, force);
    for (EquipmentSlot& slot : unit->slots) {
        if (slot.type < 0 || slot.type >= kEquipmentTypeCount ||
            hasEquipmentFlag(equipmentTable[slot.type], EquipmentFlag::Invalid))
            continue;
        const int n = slot.number;
        const bool living = isLivingEquipment(equipmentTable[slot.type]);
        // With a rate of 10, a slot of 25 living items gives x = 2.5, and the same number of
        // vehicles or guns gives 1.25.
        const double x = living ? n * f * 0.01 : f * 0.005 * n;
        int j = static_cast<int>(std::clamp(x, 0.0, 2147483647.0));
        // The fraction becomes a chance of one more loss, so small slots suffer in the long run as
        // the rate demands. For x = 2.5, j starts at 2 and rises to 3 on a roll of 50 or less.
        if (rnd(1, 100) <= static_cast<int>((x - j) * 100))
            ++j;
        // No more than half a slot goes in one call, however high the rate. A slot with a single
        // item therefore loses nothing, since 1 / 2 is 0.
        const int loss = std::clamp(j, 0, n / 2);
        slot.number = n - loss;
        // Out of supply, the whole loss goes to the inventory pool; the split below replaces this
        // for a supplied unit.
        int toInventory = loss;
        int toAvailable = 0;
        if (supplied) {
            if (living) {
                toInventory = loss / 2;
                // Half the loss goes to inventory, with one more by chance, and the rest is
                // available. A loss of 5 puts 2 or 3 in inventory and 3 or 2 in available. A loss
                // of 1 goes to either pool, and a loss of 0 adds nothing because both draws are
                // then 0.
                const int half = rnd(0, loss / 2);
                if (rnd(0, loss) > half)
                    ++toInventory;
                toAvailable = loss - toInventory;
            } else {
                toInventory = 0;
                toAvailable = loss;
            }
        }
        ReplacementNode& node = replacementPools[force][slot.type];
        addToPool(node.inventory, toInventory);
        addToPool(node.available, toAvailable);
        if (toInventory != 0 || toAvailable != 0)
            gameHost().logLine("SideEnd  :", getUnitFullName(unit) + " loses (d=" + std::to_string(toInventory) +
                                                 " + c=" + std::to_string(toAvailable) + ") / o=" + std::to_string(n) +
                                                 " " + equipmentName(slot.type) + ".");
    }
}

// Railroad repair units of the force in play on the map.
std::vector<const CUnitType*> railRepairUnits(int force)
{
    std::vector<const CUnitType*> units;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (isValidUnit(unit) && isRailroadRepairUnit(unit) && isUnitOnMap(unit))
            units.push_back(unit);
    }
    return units;
}

// Scores the nearest unit of the list as 6 minus its distance, with no lower limit: 2 hexes away
// gives 4, 10 hexes away gives -4. An empty list must return early, or the INT32_MIN start value
// would leak into the score and overflow there.
int bestRepairBonus(const std::vector<const CUnitType*>& units, int column, int row)
{
    if (units.empty())
        return 0;
    int best = INT32_MIN;
    for (const CUnitType* unit : units)
        best = std::max(best, 6 - hexDistanceAccumulate(unit->column, unit->row, column, row));
    return best;
}

// Each force has its own bit in the hex's supply levels, 0x04 for force 0 and 0x08 for force 1.
bool hasSecondSupplyMark(int column, int row, int force)
{
    return (terrainGrid[hexIndex(column, row)].supplyLevels & (force == 0 ? 0x04 : 0x08)) != 0;
}

// Rates a broken rail hex for repairRailNetwork. An ordinary hex starts at 1; a rail neighbour
// with the second supply mark adds 5 and one without it adds 2, which makes 8. Touching the last
// repair makes 9, and a repair unit 2 hexes away adds 4, for 13. The start value of 21 puts a
// supply point ahead of most ordinary hexes.
int railRepairScore(int column, int row, int force, int lastColumn, int lastRow,
                    const std::vector<const CUnitType*>& repairUnits)
{
    int score = isForceSupplyPoint(column, row, force) ? 21 : 1;
    // The visitor returns false in every case, so that no neighbour ends the walk early and all of
    // them add to the score.
    anyNeighbour(column, row, [&](int c, int r) {
        if (!makeHexRef(c, r).hexHasRail())
            return false;
        score += hasSecondSupplyMark(c, r, force) ? 5 : 2;
        if (isForceSupplyPoint(c, r, force))
            ++score;
        return false;
    });
    // In the first pass of repairRailNetwork there is no last repair yet; its coordinates are off
    // the map and the bonus must not be asked for.
    if (isOnMap(lastColumn, lastRow) && areHexesAdjacent(column, row, lastColumn, lastRow))
        ++score;
    return score + bestRepairBonus(repairUnits, column, row);
}

// Load in use of one kind of transport: the transport loads of the force's units carried by it. A
// load that cannot be carried counts 999,999,999, and a few of them would overflow the sum, so
// the sum stops at the largest value.
int loadInUse(int force, bool (*carried)(const CUnitType*))
{
    if (force < 0 || force > 1)
        return 0;
    long long sum = 0;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (isLiveOnMap(unit) && carried(unit))
            sum = std::min<long long>(sum + sumEquipmentValue(unit, 1), INT32_MAX);
    }
    return static_cast<int>(sum);
}

// Saves the current capacity as the last one before overwriting it; the other order would lose it.
// With {100, 80, 70} and a load of 30 the result is {100, 70, 80}. The subtraction runs in 64
// bits, because the load may be as large as INT32_MAX.
void resetCapacity(std::int32_t (&capacity)[3], int load)
{
    // {initial, current, last}
    capacity[2] = capacity[1];
    capacity[1] = static_cast<std::int32_t>(std::max<long long>(0, static_cast<long long>(capacity[0]) - load));
}

}  // namespace

// Writes the level to the log even when it is 0, then stops before any unit is visited, so a force
// without pestilence uses no random draws.
void applyPestilence(int force)
{
    if (force < 0 || force > 1)
        return;
    const int level = forceVariables.forcePestilence[force];
    gameHost().logLine("SideEnd  :", std::string(forceName(force)) + " pestilence level is " + std::to_string(level) + "%.");
    if (level == 0)
        return;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (isLiveOnMap(unit))
            pestilenceOnUnit(unit, force);
    }
}

int railRepairUnitBonus(int column, int row, int force)
{
    if (force < 0 || force > 1)
        return 0;
    return bestRepairBonus(railRepairUnits(force), column, row);
}

// Spends the force's repair points one at a time and searches the whole map again for each. The
// repeat is needed because every repair changes the scores: the restored hex now counts as a rail
// neighbour, and it becomes the last repair that the next hex may adjoin.
void repairRailNetwork(int force)
{
    if (force < 0 || force > 1)
        return;
    // Collected once for all passes, as repairing rail moves no units.
    const std::vector<const CUnitType*> repairUnits = railRepairUnits(force);
    int lastColumn = kOffMap;
    int lastRow = kOffMap;
    for (int k = forceVariables.globalRailRepair[force]; k > 0; --k) {
        int bestScore = INT32_MIN;
        int bestColumn = kOffMap;
        int bestRow = kOffMap;
        for (int column = mapMaxColumn; column >= 0; --column) {
            for (int row = mapMaxRow; row >= 0; --row) {
                const TerrainTile& tile = terrainGrid[hexIndex(column, row)];
                // The owner bit is compared directly with the force number, which relies on that
                // bit having the value 1. The hex must also be in supply for the force.
                if (!tile.has(kFeatureBrokenRail) || (tile.ownerAndWeather & kHexOwnerForce2) != force ||
                    !testHexFlag(column, row, force))
                    continue;
                const int score = railRepairScore(column, row, force, lastColumn, lastRow, repairUnits);
                // An equal score replaces the best hex on a roll above 50. With three equal hexes
                // the first and second each end up chosen in a quarter of cases and the third in
                // half. The draw is made only on a tie, so changing the scan order would also
                // change the random sequence.
                if (bestColumn == kOffMap || score > bestScore || (score == bestScore && rnd(1, 100) > 50)) {
                    bestScore = score;
                    bestColumn = column;
                    bestRow = row;
                }
            }
        }
        if (bestColumn == kOffMap)
            return;
        // Restoring the rail clears the broken rail mark, which keeps the next pass from choosing
        // this hex again.
        restoreRailAtHex(bestColumn, bestRow, false);
        lastColumn = bestColumn;
        lastRow = bestRow;
    }
}

// Repairs each damaged slot by an amount that grows with the turn's hours and shrinks with the
// ship's weight, the sum of its armour, durability and fire values. Ships of the other force and
// units that are not seagoing are passed over, so a caller may hand in a whole stack.
void repairShipAtHex(CUnitType* unit, int force, bool repairPort)
{
    if (unitForce(unit) != force || !isSeagoingNavalUnit(unit))
        return;
    // The mask holds the eight lowest marks of kCharPhaseActionBits. Any one of them drops a ship
    // in port to the slow rate, so if those marks were cleared before this call, every ship in a
    // supplied port would repair at the fast one.
    const float base = repairPort && (unit->characteristics & 0x7F4) == 0 ? 1500.0f : 150.0f;
    const int hours = hoursPerTurn(scenarioCalendar.turnLength);
    for (EquipmentSlot& slot : unit->slots) {
        if (slot.damage <= 0 || slot.type < 0 || slot.type >= kEquipmentTypeCount)
            continue;
        const EquipmentRecord& record = equipmentTable[slot.type];
        const float durability = navalClassValue0(slot.type);
        const float armour = navalClassValue1(slot.type);
        const int ap = record.effectiveAntiPersonnel;
        const int aa = record.AA;
        // A type with no durability, armour or fire at all would divide by zero: it repairs as
        // the lightest possible ship.
        const double weight = std::max(1.0, static_cast<double>(armour) + durability + ap + aa);
        // With a base of 1500, 24 hours and a weight of 100, v is 36000 / 16800, about 2.14 points
        // of damage.
        const float v = static_cast<float>(hours * base / (weight * 168));
        char line[256];
        std::snprintf(line, sizeof line, "Naval Repair %s/%s %f = %f / ((%f + %f + %d + %d) * 168 / %d",
                      getUnitFullName(unit).c_str(), equipmentName(slot.type).c_str(), static_cast<double>(v),
                      static_cast<double>(base), static_cast<double>(durability), static_cast<double>(armour), ap, aa,
                      hours);
        gameHost().logLine("SideStart:", line);
        // Works in hundredths: 2.14 becomes 214, which repairs 2 points and a third on a roll of
        // 14 or less. The limit is applied before the cast, since converting a double beyond the
        // range of int is undefined.
        int repaired = static_cast<int>(std::min(static_cast<double>(v) * 100, 2147483647.0));
        if (repaired % 100 != 0)
            repaired = repaired / 100 + (repaired % 100 >= rnd(1, 100) ? 1 : 0);
        else
            repaired /= 100;
        slot.damage = std::max(0, slot.damage - repaired);
    }
}

void repairNavalUnits(int force)
{
    if (force < 0 || force > 1)
        return;
    for (int column = mapMaxColumn; column >= 0; --column) {
        for (int row = mapMaxRow; row >= 0; --row) {
            if (hexUnitHead[hexIndex(column, row)] == kNoUnit)
                continue;
            const HexRef hex = makeHexRef(column, row);
            // The fast rate needs both an anchorage and supply for this force; it is worked out
            // once per hex and shared by the stack.
            const bool repairPort = hex.hexHasAnchorage() && testHexFlag(column, row, force);
            forEachUnitInHex(column, row, [&](CUnitType* unit) { repairShipAtHex(unit, force, repairPort); });
        }
    }
}

int railLoadInUse(int force)
{
    return loadInUse(force, [](const CUnitType* unit) { return unitStatus(unit) == kStatusOnTrain; });
}

int seaLoadInUse(int force)
{
    return loadInUse(force, [](const CUnitType* unit) { return isShipEmbarked(unit); });
}

int airLoadInUse(int force)
{
    return loadInUse(force, [](const CUnitType* unit) { return unitStatus(unit) == kStatusAirTransported; });
}

void resetTransportCapacity(int force)
{
    if (force < 0 || force > 1)
        return;
    resetCapacity(forceVariables.globalRailcap[force], railLoadInUse(force));
    resetCapacity(forceVariables.globalSeacap[force], seaLoadInUse(force));
    resetCapacity(forceVariables.globalAircap[force], airLoadInUse(force));
}


// Tells who may remain, and evacuateThawedHex asks it twice: to choose who retreats and then who
// is lost. Engineers need bridgeState(1) here, which is a different question from the
// bridgeState(0) that makes thawShallowWater skip a hex.
bool canStayInThawedHex(const CUnitType* unit, int column, int row)
{
    if (isAmphibiousUnit(unit) || isRiverineUnit(unit))
        return true;
    if (getUnitStrength(unit, kStrengthEngineering, kModePlain, 0, 0) > 0 && makeHexRef(column, row).bridgeState(1))
        return true;
    return getUnitStrength(unit, kStrengthMajorFording, kModePlain, 0, 0) > 0;
}

// Works in two passes over a list fixed beforehand. All the units that cannot stay try to retreat
// first; the second pass then eliminates those whose position shows that they are still in the
// hex.
void evacuateThawedHex(int column, int row)
{
    CUnitType* units[9];
    const int count = collectThawedStack(column, row, units);
    for (int i = 0; i < count; ++i) {
        CUnitType* unit = units[i];
        if (canStayInThawedHex(unit, column, row))
            continue;
        // A unit already marked as retreated keeps its status and sends no second notice, but it
        // still has to try to leave.
        if (unitStatus(unit) != kStatusRetreated)
            setStatusNotifying(unit, kStatusRetreated);
        attemptRetreat(unit, true, 0);
    }
    for (int i = 0; i < count; ++i) {
        CUnitType* unit = units[i];
        if (unit->column != column || unit->row != row || canStayInThawedHex(unit, column, row))
            continue;
        setStatusNotifying(unit, kStatusEliminated);
        const int force = unitForce(unit);
        for (EquipmentSlot& slot : unit->slots) {
            // The items must reach the pool before the slot is emptied below. The type and force
            // tests guard the pool's indexes; a slot with an unknown type is emptied without being
            // credited.
            if (slot.type >= 0 && slot.type < kEquipmentTypeCount && force < 2)
                replacementPools[force][slot.type].inventory += slot.number;
            slot.number = 0;
            slot.damage = 0;
        }
        liftUnitFromHex(unit, false, true);
    }
}

void thawShallowWater()
{
    for (int column = mapMaxColumn; column >= 0; --column) {
        for (int row = mapMaxRow; row >= 0; --row) {
            const HexRef hex = makeHexRef(column, row);
            // Only the present state of the hex is tested, not whether it was frozen before, so an
            // unfrozen shallow hex without such a bridge is cleared at every call.
            if (!hex.hexHasShallowWater() || hex.isFrozen() || hex.bridgeState(0))
                continue;
            evacuateThawedHex(column, row);
            // Byte 37 (the hex's entrenchment) does not survive the thaw.
            hex.tile->byteAt(37) = 0;
        }
    }
}

// Both repairRailNetwork and other callers can use this on any hex: one off the map or without
// broken rail is left alone. The map test comes first, before the tile is read.
void restoreRailAtHex(int column, int row, bool withSound)
{
    const HexRef hex = makeHexRef(column, row);
    // Without broken rail there is nothing to restore, and the hex's rail must stay as it is.
    if (!hex.isOnMap() || !hex.tile->has(kFeatureBrokenRail))
        return;
    TerrainTile& tile = *hex.tile;
    // The broken rail byte holds the value the rail had, so it must be copied back before it is
    // cleared.
    tile.byteAt(kFeatureRail) = tile.byteAt(kFeatureBrokenRail);
    tile.byteAt(kFeatureBrokenRail) = 0;
    // The rail carries its bridge again.
    if (hex.bridgeState(1))
        tile.conditionFlags &= static_cast<std::uint8_t>(~kHexBridgeDestroyed);
    if (withSound)
        playHexWorkSound("railrd repair", column, row);
}
