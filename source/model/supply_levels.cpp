// Supply levels of the map: each force's levels 1 (best) to 4 per hex and its supply net, the
// reach of supply units, and the supply figures read from them.
#include "model/supply_levels.h"

#include <algorithm>
#include <vector>

#include "model/equipment_queries.h"
#include "model/hex_geometry.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_classes.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

// Settles each force's supply levels on the hexes, then turns them into delivery percentages and
// unit supply flags. settleSupplyLevels first spreads level 4 to occupied hexes beside supplied
// ones, then under the old rules raises the hexes that supply units reach, and last derives the
// net marks from the finished levels. The reach flood works in supplyReachGrid, one scratch grid
// shared by both forces, which has to be zero before a pass because marked hexes are skipped.
// Percentages combine a force-wide transport ratio with the hex's interdiction and its level, or
// its forceSupplyGrid value under the new rules. updateUnitsInSupplyFlag reads the net marks, so
// it belongs after settling.
std::int32_t forceSupplyGrid[2][kHexCount];
std::uint8_t supplyReachGrid[kHexCount];

namespace {

// Each level owns two neighbouring bits of supplyLevels, the lower for force 0 and the upper for
// force 1. Level 2 is 0x04 for force 0 and, shifted by levelBit, 0x08 for force 1.
constexpr std::uint8_t kLevel1 = 0x01;
constexpr std::uint8_t kLevel2 = 0x04;
constexpr std::uint8_t kLevel3 = 0x10;
constexpr std::uint8_t kLevel4 = 0x40;
// All four level bits of force 0; levelMask shifts them to 0xAA for force 1.
constexpr std::uint8_t kForce1Levels = 0x55;

bool validForce(int force) { return force == 0 || force == 1; }
bool newSupplyRules() { return gameOptions.option[kOptionNewSupplyRules] != 0; }

// The level bit of force 0 moved to the force's place.
std::uint8_t levelBit(std::uint8_t bit, int force) { return static_cast<std::uint8_t>(force == 0 ? bit : bit << 1); }
std::uint8_t levelMask(int force) { return levelBit(kForce1Levels, force); }
std::uint8_t netMark(int force) { return force == 0 ? 0x10 : 0x20; }

// Tests against the largest map index, not the size of the current map, so a hex that passes may
// still lie beyond mapMaxColumn or mapMaxRow.
bool inGrid(int column, int row)
{
    return column >= 0 && row >= 0 && column <= kLargestMapIndex && row <= kLargestMapIndex;
}

template <typename Visit>
void forEachMapHex(Visit visit)
{
    for (int c = 0; c <= mapMaxColumn; ++c)
        for (int r = 0; r <= mapMaxRow; ++r)
            visit(c, r, terrainGrid[hexIndex(c, r)]);
}

// Gives 0 or 1, because the owner flag is bit 0, so the result compares directly with a force
// index.
int ownerOf(const HexRef& hex) { return hex.tile->ownerAndWeather & kHexOwnerForce2; }

bool isSupplyIconUnit(const CUnitType* unit)
{
    return isValidUnit(unit) && (iconTypeOf(unit->iconId) == 123 ||
                                 (unit->secondaryIconId != -1 && iconTypeOf(unit->secondaryIconId) == 123));
}

}  // namespace

int bestSupplyLevel(int column, int row, int force)
{
    if (!inGrid(column, row) || !validForce(force))
        return 0;
    const std::uint8_t levels = terrainGrid[hexIndex(column, row)].supplyLevels;
    const std::uint8_t bits[4] = {kLevel1, kLevel2, kLevel3, kLevel4};
    // Settling adds level bits without removing worse ones, so a hex can carry several; scanning
    // from level 1 makes the best one win. For force 0 the byte 0x14 holds levels 2 and 3 and
    // yields 2.
    for (int level = 0; level < 4; ++level)
        if ((levels & levelBit(bits[level], force)) != 0)
            return level + 1;
    return 0;
}

void clearSupplyReach()
{
    std::fill(std::begin(supplyReachGrid), std::end(supplyReachGrid), 0);
}

void settleSupplyLevels(int force)
{
    if (!validForce(force))
        return;
    if (advancedRulesAreOff()) {
        forEachMapHex([force](int, int, TerrainTile& tile) {
            tile.sideMarks |= netMark(force);
            tile.supplyLevels |= levelBit(kLevel1, force);
        });
        return;
    }
    // Handles both forces whichever was passed, and comes before the supply units' reach so that a
    // fresh level 4 can still be raised to 3.
    spreadSupplyLevels();
    if (!newSupplyRules()) {
        clearSupplyReach();
        for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
            const CUnitType* unit = unitAt(i);
            if (isSupplyIconUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit))
                spreadSupplyReach(unit->column, unit->row, force, forceVariables.roadSupplyRadius[force]);
        }
        forEachMapHex([force](int c, int r, TerrainTile& tile) {
            if (supplyReachGrid[hexIndex(c, r)] == 0)
                return;
            // The copy and the else chain limit the rise to one step: level 3 becomes 2, not 1. A
            // reached hex with no level stays without one.
            const std::uint8_t levels = tile.supplyLevels;
            if ((levels & levelBit(kLevel2, force)) != 0)
                tile.supplyLevels |= levelBit(kLevel1, force);
            else if ((levels & levelBit(kLevel3, force)) != 0)
                tile.supplyLevels |= levelBit(kLevel2, force);
            else if ((levels & levelBit(kLevel4, force)) != 0)
                tile.supplyLevels |= levelBit(kLevel3, force);
        });
    }
    forEachMapHex([force](int, int, TerrainTile& tile) {
        // Zones get level 2 before the net marks are set, so they join the net; one that already
        // had level 1 keeps that as its best.
        if ((tile.turnState & (kHexExclusionZone1 | kHexExclusionZone2)) != 0)
            tile.supplyLevels |= levelBit(kLevel2, force);
        if ((tile.supplyLevels & levelMask(force)) != 0)
            tile.sideMarks |= netMark(force);
        else
            tile.sideMarks &= static_cast<std::uint8_t>(~netMark(force));
    });
    clearSupplyReach();
}

// Gives level 4 to a hex that has no level for its occupant's force but touches a hex that has
// one. The first pass only notes such hexes and the second writes the levels; otherwise a new
// level 4 would feed its neighbours in the same call and supply would run on along a line of
// units.
void spreadSupplyLevels()
{
    // One mark and one value per hex and force; released on every way out.
    std::vector<std::uint8_t> marks(2 * static_cast<std::size_t>(kHexCount), 0);
    std::vector<std::int32_t> values(2 * static_cast<std::size_t>(kHexCount), 0);
    const bool nsr = newSupplyRules();
    for (int c = mapMaxColumn; c >= 0; --c) {
        for (int r = mapMaxRow; r >= 0; --r) {
            const int index = hexIndex(c, r);
            const CUnitType* occupant = hexOccupant(makeHexStackRef(c, r));
            for (int g = 0; g < 2; ++g) {
                const std::size_t slot = static_cast<std::size_t>(g) * kHexCount + index;
                marks[slot] = 0;
                if ((terrainGrid[index].supplyLevels & levelMask(g)) != 0 || !isUnitInTable(occupant) ||
                    unitForce(occupant) != g)
                    continue;
                // The box of nine takes in hexes that do not touch this one, hence the adjacency
                // test.
                for (int nc = c - 1; nc <= c + 1; ++nc) {
                    for (int nr = r - 1; nr <= r + 1; ++nr) {
                        if (!isOnMap(nc, nr) || !areHexesAdjacent(c, r, nc, nr))
                            continue;
                        const int neighbour = hexIndex(nc, nr);
                        if ((terrainGrid[neighbour].supplyLevels & levelMask(g)) == 0)
                            continue;
                        marks[slot] = 1;
                        if (nsr) {
                            // A quarter of the neighbour's value, but not less than the hex
                            // already has: beside 10,000 an own value of 0 gives 2,500 and one of
                            // 3,000 stays 3,000. The product is 64-bit because four times a stored
                            // value may pass the int32 range. The result waits in values, since
                            // other hexes still read this grid during the pass.
                            const long long own = static_cast<long long>(forceSupplyGrid[g][index]) * 4;
                            values[slot] =
                                static_cast<std::int32_t>(std::max<long long>(own, forceSupplyGrid[g][neighbour]) / 4);
                        } else {
                            // This pass does not read the grid under the old rules, so it can be
                            // written at once.
                            forceSupplyGrid[g][index] = 2500;
                        }
                    }
                }
            }
        }
    }
    for (int c = mapMaxColumn; c >= 0; --c) {
        for (int r = mapMaxRow; r >= 0; --r) {
            const int index = hexIndex(c, r);
            for (int g = 0; g < 2; ++g) {
                const std::size_t slot = static_cast<std::size_t>(g) * kHexCount + index;
                if (marks[slot] == 0)
                    continue;
                terrainGrid[index].supplyLevels |= levelBit(kLevel4, g);
                if (nsr)
                    forceSupplyGrid[g][index] = values[slot];
            }
        }
    }
}

bool hasReachMarkedNeighbour(int column, int row)
{
    return anyNeighbour(column, row, [](int c, int r) { return supplyReachGrid[hexIndex(c, r)] != 0; });
}

// Returns true only when it newly marks the hex, which is how spreadSupplyReach knows whether to
// go on. Outside play, or for kSupplyAny, an unmarked hex on the map is marked with no further
// test.
bool markSupplyReach(int column, int row, int force, int type)
{
    if (!isOnMap(column, row) || supplyReachGrid[hexIndex(column, row)] != 0)
        return false;
    if (isGameInPlay() && type != kSupplyAny) {
        if (isSupplyBlocked(column, row, type, force) || !hasReachMarkedNeighbour(column, row))
            return false;
        const CUnitType* occupant = hexOccupant(makeHexStackRef(column, row));
        const int enemy = 1 - force;
        // A friendly occupant holds the hex open despite enemies nearby. Without one, an enemy in
        // the hex or next to it stops the reach.
        if (!isUnitInTable(occupant) || unitForce(occupant) != force) {
            if ((isUnitInTable(occupant) && unitForce(occupant) == enemy) || findAdjacentForceHex(column, row, enemy))
                return false;
        }
    }
    supplyReachGrid[hexIndex(column, row)] = 1;
    return true;
}

// Floods outward from the start hex, which is marked without the tests of markSupplyReach. A start
// that is already marked ends the call.
void spreadSupplyReach(int column, int row, int force, int radius)
{
    if (!isOnMap(column, row) || supplyReachGrid[hexIndex(column, row)] != 0)
        return;
    supplyReachGrid[hexIndex(column, row)] = 1;
    int c0 = 0, c1 = mapMaxColumn, r0 = 0, r1 = mapMaxRow;
    // A radius below 1 means no limit and leaves the whole map as the search box.
    if (radius >= 1) {
        c0 = std::clamp(column - radius, 0, mapMaxColumn);
        c1 = std::clamp(column + radius, 0, mapMaxColumn);
        r0 = std::clamp(row - radius, 0, mapMaxRow);
        r1 = std::clamp(row + radius, 0, mapMaxRow);
    }
    const auto offer = [&](int c, int r, int limit) {
        if (radius >= 1 && hexDistanceAccumulate(column, row, c, r) > limit)
            return false;
        return markSupplyReach(c, r, force, kSupplyUnitReach);
    };
    // The distance limit grows by one per round up to the radius, then stays there while detours
    // inside it still mark hexes: radius 3 gives 1, 2, 3, 3 and so on. During play a hex needs a
    // marked neighbour, so a round that marks nothing leaves nothing to build on.
    for (int d = 1;; d = radius >= 1 ? std::min(d + 1, radius) : d + 1) {
        bool marked = false;
        // Four sweeps in different directions let one round follow winding paths that a single
        // scan order would need many rounds for. The |= keeps calling offer after a hit, where ||
        // would skip the remaining hexes.
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r)
                marked |= offer(c, r, d);
        for (int c = c0; c <= c1; ++c)
            for (int r = r1; r >= r0; --r)
                marked |= offer(c, r, d);
        for (int c = c1; c >= c0; --c)
            for (int r = r0; r <= r1; ++r)
                marked |= offer(c, r, d);
        for (int c = c1; c >= c0; --c)
            for (int r = r1; r >= r0; --r)
                marked |= offer(c, r, d);
        if (!marked)
            break;
    }
}

bool crossingAvailable(int column, int row, int type, int force)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isPlayableHex())
        return false;
    if (type == kSupplyOverland && hex.hexAllowsLandMovement())
        return true;
    if (hex.bridgeState(0))
        return true;
    const bool major = hex.hexHasSuperRiver() || hex.hexHasSuezCanal();
    const bool minor = hex.hexHasRiver() || hex.hexHasCanal();
    // With no bridge and no river or canal there is nothing to cross, so for types other than
    // overland the caller has to judge the ground itself.
    if (!major && !minor)
        return false;
    // A minor river opens when either the river or the hex is frozen, a major one only when the
    // hex is.
    if (type == kSupplyOverland && ((!major && hex.isRiverFrozen()) || hex.isFrozen()))
        return true;
    if (ownerOf(hex) != force)
        return false;
    // The force's units in the hex can stand in for a bridge, by major fording strength on a super
    // river or Suez canal and by crossing strength elsewhere. A strength of 50 passes for
    // kSupplyType4 but not for kSupplyType3.
    const std::int64_t g = hexForceStrengthOfKind(column, row, major ? kStrengthMajorFording : kStrengthCrossing, force);
    if (type == kSupplyType3)
        return g > 66;
    if (type == kSupplyType4)
        return g > 33;
    return g > 0;
}

bool isSupplyBlocked(int column, int row, int type, int force)
{
    const HexRef hex = makeHexRef(column, row);
    // Exclusion zones are tested first and stop even kSupplyAny; the map test before it guards the
    // read of the tile.
    if (hex.isOnMap() && (hex.tile->turnState & (kHexExclusionZone1 | kHexExclusionZone2)) != 0)
        return true;
    if (!hex.isOnMap())
        return type != kSupplyAny;
    const bool owned = ownerOf(hex) == force;
    const auto townOrPort = [&hex] {
        return hex.hexHasUsableImprovedRoad() || hex.hexHasUrban() || hex.hexHasDenseUrban() || hex.hexHasRail() ||
               hex.hexHasAirfield() || hex.hexHasAnchorage();
    };
    switch (type) {
    case kSupplyBySea:
        if (!hex.isNavalHex())
            return true;
        return hex.hexHasAnchorage() && ownerOf(hex) != currentSide;
    case kSupplyAny:
        return false;
    case kSupplyByRail:
        return !(hex.hexHasRail() && owned && !hex.bridgeState(1));
    case kSupplyType3:
        // The hex has to be passable overland, then offer a route, and then be owned. Mud cancels
        // only the plain road: townOrPort still accepts an improved road or rail.
        if (!crossingAvailable(column, row, kSupplyOverland, force))
            return true;
        if ((hex.hexHasUsableRoad() && !hex.isMuddy()) || crossingAvailable(column, row, kSupplyType3, force) ||
            townOrPort())
            return !owned;
        return true;
    case kSupplyType4:
        if (!crossingAvailable(column, row, kSupplyOverland, force))
            return true;
        // Wider than kSupplyType3: a usable road counts even in mud, and frozen shallows, cropland
        // and open ground serve too.
        if (hex.hexHasUsableRoad() || crossingAvailable(column, row, kSupplyType4, force) || townOrPort() ||
            (hex.hexHasShallowWater() && hex.isFrozen()) || hex.hexHasCropland() || hex.isOpenGroundHex())
            return !owned;
        return true;
    case kSupplyUnitReach:
        // A crossing settles the answer before the ground is looked at. Ownership matters here
        // only inside the crossing's strength test.
        if (crossingAvailable(column, row, kSupplyType4, force))
            return false;
        if (!hex.hexAllowsLandMovement())
            return true;
        return (hex.hexHasBadlands() || hex.hexHasDunes()) && !hex.hexHasUsableRoad() &&
               !hex.hexHasUsableImprovedRoad() && !hex.hexHasRail();
    case kSupplyOverland:
        return !(hex.hexAllowsLandMovement() || crossingAvailable(column, row, kSupplyOverland, force));
    default:
        return true;
    }
}

bool hexHasSupplyUnit(int column, int row)
{
    if (!isOnMap(column, row))
        return false;
    CUnitType* unit = hexOccupant(makeHexStackRef(column, row));
    // Looks at no more than nine units and stops at the first one without equipment.
    for (int i = 0; i < 9 && unitHasEquipment(unit); ++i, unit = getNextUnitInHex(unit))
        if (isSupplyIconUnit(unit))
            return true;
    return false;
}

int TransportTotals::ratio() const
{
    // Clamped before narrowing so that a large capacity over a small need cannot overflow int; a
    // need of 0 gives 0 instead of a division by zero. Capacity 200 and need 60 give 50.
    return need != 0 ? static_cast<int>(std::clamp<long long>(capacity * 15 / need, -2147483647LL, 2147483647LL)) : 0;
}

bool unitTransportCounts(const CUnitType* unit)
{
    const int force = unitForce(unit);
    // A computerSides of 3 matches either force.
    const bool computerPlays = isGameInPlay() && (computerSides == 3 || computerSides == force);
    const int status = unitStatus(unit);
    return (unit->characteristics & kCharCommitted) == 0 &&
           ((status != kStatusTacticalReserve && status != kStatusLocalReserve) || computerPlays);
}

TransportTotals forceTransportTotals(int force, int which)
{
    TransportTotals totals;
    if (!validForce(force) || which < 0 || which > 2)
        return totals;
    // The cast on the first term makes the whole sum 64-bit.
    totals.capacity = static_cast<long long>(forceVariables.globalSeacap[force][which]) +
                      forceVariables.globalAircap[force][which] + forceVariables.globalRailcap[force][which];
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (!isUnitOnMap(unit) || !unitHasEquipment(unit))
            continue;
        if (unitTransportCounts(unit)) {
            for (const EquipmentSlot& slot : unit->slots)
                if (equipmentIndexIsValid(slot.type) &&
                    hasEquipmentFlag(equipmentTable[slot.type], EquipmentFlag::Transport))
                    totals.capacity += 3LL * slot.number;
        }
        // Added even for units whose transport does not count, so committing a unit lowers the
        // capacity but leaves the need.
        totals.need += sumEquipmentValue(unit, kTransportSupply);
    }
    return totals;
}

int forceTransportSupplyRatio(int force, int which)
{
    return forceTransportTotals(force, which).ratio();
}

int supplyDeliveryPercentGiven(int force, int interdiction, int ratio)
{
    if (!validForce(force))
        return 0;
    const int handicap = isGameInPlay() ? forceVariables.globalHandicap[force] : 100;
    const long long t = static_cast<long long>(ratio) + forceNames[force].supply;
    // The interdiction comes from the file: doubled in 64 bits so a huge value cannot overflow.
    const long long cut = std::min(2LL * interdiction, 50LL);
    // Ratio 50, force supply 30, handicap 100 and interdiction 10 give 80 * (100 - 20) / 100 = 64.
    // From interdiction 25 upward the cut stays at 50.
    return static_cast<int>(std::clamp<long long>(t * (handicap - cut) / 100, 0, 100));
}

int supplyDeliveryPercent(int force, int interdiction, int which)
{
    if (!validForce(force))
        return 0;
    return supplyDeliveryPercentGiven(force, interdiction, forceTransportSupplyRatio(force, which));
}

int hexSupplyPercent(int column, int row, int force)
{
    if (!inGrid(column, row) || !validForce(force))
        return 0;
    return hexSupplyPercentGiven(column, row, force, forceTransportSupplyRatio(force, 2));
}

int hexSupplyPercentGiven(int column, int row, int force, int ratio)
{
    if (!inGrid(column, row) || !validForce(force))
        return 0;
    const HexRef hex = makeHexRef(column, row);
    const int index = hexIndex(column, row);
    const int p = supplyDeliveryPercentGiven(force, terrainGrid[index].interdiction, ratio);
    // The grid value replaces both the level and the terrain cut: 64 percent at 2,500 gives 16.
    if (newSupplyRules())
        return static_cast<int>(static_cast<long long>(p) * forceSupplyGrid[force][index] / 10000);
    int value = 0;
    // Levels 1 and 2 return before the terrain cut, while 3 and 4 go through it. With p at 80 the
    // four levels give 80, 60, 40 and 20, and mud lowers the 40 to 26.
    switch (bestSupplyLevel(column, row, force)) {
    case 1: return p;
    case 2: return p * 3 / 4;
    case 3: value = p / 2; break;
    case 4: value = p / 4; break;
    default: return 0;
    }
    if (hex.hexHasMarsh() || hex.isMuddy() || hex.isSnowy() || hex.hexHasFloodedMarsh() || hex.hexHasMountains())
        value = value * 2 / 3;
    return value;
}

bool unitHexGivesSupply(const CUnitType* unit)
{
    const HexRef hex = makeHexRef(unit->column, unit->row);
    if (!hex.isOnMap())
        return false;
    const int force = unitForce(unit);
    return (hex.tile->sideMarks & netMark(force)) != 0 || (hex.isPlayableHex() && hex.hexHasWater());
}

void updateUnitsInSupplyFlag()
{
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitType* unit = unitAt(i);
        // Units off the map or without equipment keep the flag they had.
        if (!isUnitOnMap(unit) || !unitHasEquipment(unit))
            continue;
        if (unitHexGivesSupply(unit))
            unit->characteristics |= kCharInSupply;
        else
            unit->characteristics &= ~kCharInSupply;
    }
}
