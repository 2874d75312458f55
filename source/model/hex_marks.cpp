// Per-side and per-turn marks of the hexes, the supply points of the two forces, entrenchment
// from the units in a hex, combat rounds, and the editor's fill flood.
#include "model/hex_marks.h"

#include <algorithm>
#include <cstdio>

#include "model/unit_relations.h"
#include "model/attack_orders.h"
#include "base/game_host.h"
#include "model/fill_region.h"
#include "model/hex_geometry.h"
#include "model/hex_stacks.h"
#include "model/map_scale.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

// Answers questions about what each force owns, sees, supplies and digs on the hexes, mostly by
// reading bits of the shared terrainGrid. Many answers depend on the program's state: outside play
// the visibility tests let everything through and the supply lookups ignore ownership.
// saveHexSideMarks copies the side marks into this array, and savedHexSideMark reads them later,
// so the copy has to be taken first. Combat rounds are stored by logBattleRoundEnd and read
// through HexRef, and markFillRegion leaves work marks that hasWorkMarkedNeighbour looks for.
std::uint8_t savedSideMarks[kHexCount];

namespace {

bool validForce(int force) { return force == 0 || force == 1; }

bool inPlayAndRunning() { return isGameInPlay() && scenarioVariables.scenarioIsOver == 0; }

// The masked bit is compared directly with force numbers 0 and 1, so the callers rely on
// kHexOwnerForce2 having the value 1.
int ownerOf(int column, int row)
{
    // An off-map hex counts as owned by force 1.
    if (!isOnMap(column, row))
        return 0;
    return terrainGrid[hexIndex(column, row)].ownerAndWeather & kHexOwnerForce2;
}

// Each force has two bits, and either will do: 0x01 or 0x04 for force 0, 0x02 or 0x08 for force 1.
// isOpenToForce accepts only the lower one, so marks of 0x04 pass here for force 0 but not there.
bool sideMarkIn(std::uint8_t marks, int force)
{
    return force == 0 ? (marks & 0x05) != 0 : (marks & 0x0A) != 0;
}

}  // namespace

// An off-map column marks a free slot. kSupplyPointsPerForce means none was found, or the force is
// invalid, and must not be used as an index.
int findFreeSupplyPointSlot(int force)
{
    if (!validForce(force))
        return kSupplyPointsPerForce;
    for (int i = 0; i < kSupplyPointsPerForce; ++i)
        if (supplyPoints[force][i].column == kOffMap)
            return i;
    return kSupplyPointsPerForce;
}

namespace {

// The first slot of the force on the hex that passes the owner rule, or -1.
int forceSupplySlot(int column, int row, int force)
{
    if (!validForce(force))
        return -1;
    // In play a supply point stops being found while the other force owns its hex, though its slot
    // stays filled. Outside play ownership is not asked.
    if (isGameInPlay() && ownerOf(column, row) != force)
        return -1;
    for (int i = 0; i < kSupplyPointsPerForce; ++i) {
        const SupplyPoint& point = supplyPoints[force][i];
        if (point.column != kOffMap && point.column == column && point.row == row)
            return i;
    }
    return -1;
}

}  // namespace

bool isForceSupplyPoint(int column, int row, int force)
{
    return forceSupplySlot(column, row, force) >= 0;
}

int supplyPointStrength(int column, int row, int force)
{
    const int slot = forceSupplySlot(column, row, force);
    return slot >= 0 ? supplyPoints[force][slot].supply : 0;
}

// A nonzero supply updates the point or creates it, and zero removes it by freeing the slot. The
// result is true on each path, so it does not tell whether a new point found a free slot.
bool setSupplyPoint(int column, int row, int force, int supply)
{
    if (!validForce(force))
        return true;
    if (isForceSupplyPoint(column, row, force)) {
        // Goes through all slots rather than stopping at the first, so duplicates on the same hex
        // are changed or removed together.
        for (SupplyPoint& point : supplyPoints[force]) {
            if (point.column != kOffMap && point.column == column && point.row == row) {
                if (supply != 0)
                    point.supply = supply;
                else
                    point.column = kOffMap;
            }
        }
    } else if (supply != 0) {
        const int slot = findFreeSupplyPointSlot(force);
        if (slot < kSupplyPointsPerForce)
            supplyPoints[force][slot] = {column, row, supply};
    }
    return true;
}

// Points on hexes the force does not own are passed over, in play or not. The strict comparison
// keeps the lowest slot on a tie, and kSupplyPointsPerForce is returned when nothing closer than
// 1998 qualifies.
int findNearestSupplyPoint(int column, int row, int force)
{
    if (!validForce(force))
        return kSupplyPointsPerForce;
    int best = kSupplyPointsPerForce;
    int bestDistance = 1998;
    for (int i = 0; i < kSupplyPointsPerForce; ++i) {
        const SupplyPoint& point = supplyPoints[force][i];
        if (point.column == kOffMap || ownerOf(point.column, point.row) != force)
            continue;
        const int distance = hexDistanceAccumulate(point.column, point.row, column, row);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

bool HexRef::isOpenToForce(int force) const
{
    if (!inPlayAndRunning() || gameOptions.option[kOptionFogOfWar] == 0 || advancedRulesAreOff() || !isOnMap())
        return true;
    const std::uint8_t marks = tile->sideMarks;
    // Any force number other than 0 or 1 is treated as seeing the hex.
    return force == 0 ? (marks & 0x01) != 0 : force == 1 ? (marks & 0x02) != 0 : true;
}

bool hexSideMark(int column, int row, int force)
{
    if (!inPlayAndRunning() || !isOnMap(column, row))
        return true;
    return sideMarkIn(terrainGrid[hexIndex(column, row)].sideMarks, force);
}

bool savedHexSideMark(int column, int row, int force)
{
    if (!inPlayAndRunning() || !isOnMap(column, row))
        return true;
    return sideMarkIn(savedSideMarks[hexIndex(column, row)], force);
}

// Copies only the hexes within the current bounds; entries beyond them keep what an earlier save
// left there.
void saveHexSideMarks()
{
    for (int c = 0; c <= mapMaxColumn; ++c)
        for (int r = 0; r <= mapMaxRow; ++r)
            savedSideMarks[hexIndex(c, r)] = terrainGrid[hexIndex(c, r)].sideMarks;
}

bool hexSupplyLevelBit(int column, int row, int force, int mask)
{
    // No bounds test is asked of callers, but the grid is never read outside itself.
    if (column < 0 || row < 0 || column > kLargestMapIndex || row > kLargestMapIndex || !validForce(force))
        return false;
    const std::uint8_t levels = terrainGrid[hexIndex(column, row)].supplyLevels;
    // The bit of force 1 sits directly above that of force 0, so callers pass the mask for force
    // 0: 0x04 is tested as 0x08 for force 1.
    return (levels & (force == 0 ? mask : mask * 2)) != 0;
}

bool testHexFlag(int column, int row, int force)
{
    const HexRef hex = makeHexRef(column, row);
    if (!validForce(force) || !hex.isPlayableHex() || hex.hexHasWater())
        return false;
    return (hex.tile->sideMarks & (force == 0 ? 0x10 : 0x20)) != 0;
}

// Requires a usable road, so a destroyed bridge on the hex makes the answer false whatever the
// marks say.
bool hexHasRefugeesOnRoad(int column, int row, int force)
{
    const HexRef hex = makeHexRef(column, row);
    if (!validForce(force) || !hex.hexHasAnyUsableRoad())
        return false;
    return (hex.tile->sideMarks & (force == 0 ? 0xC0 : 0x80)) != 0;
}

// The order of the tests decides: with the option off everything is shown, a computerSides of 3
// shows everything in play, and a side played by the computer is shown nothing. Only then do
// nearby own hexes, supply points and captures count, and last a hex marked as captured that the
// current side owns.
bool isHexOwnershipVisible(int column, int row)
{
    if (gameOptions.option[kOptionNoBorders] == 0)
        return true;
    const int side = currentSide;
    if (isGameInPlay()) {
        if (computerSides == 3)
            return true;
        if (computerSides == side)
            return false;
    }
    if (isHexOfForce(column, row, side) || findAdjacentForceHex(column, row, side) ||
        isForceSupplyPoint(column, row, 0) || isForceSupplyPoint(column, row, 1) ||
        hasCapturedNeighbourOfSide(column, row))
        return true;
    if (!isOnMap(column, row) || (terrainGrid[hexIndex(column, row)].turnState & kHexCapturedShown) == 0)
        return false;
    return ownerOf(column, row) == side;
}

// Flips the mark, so a second call undoes the first. Any zone other than 0 means the second one.
// The whole turnState byte is returned, so callers must mask out the zone bits they want.
std::uint8_t toggleExclusionZone(int column, int row, int zone)
{
    if (column < 0 || row < 0 || column > kLargestMapIndex || row > kLargestMapIndex)
        return 0;
    std::uint8_t& state = terrainGrid[hexIndex(column, row)].turnState;
    state ^= zone == 0 ? kHexExclusionZone1 : kHexExclusionZone2;
    return state;
}

bool HexRef::isTargetOfCurrentSide() const
{
    if (!isPlayableHex())
        return false;
    // The test of currentSide in the loop condition keeps a side number above 1 from indexing past
    // the units of the two forces.
    for (int i = currentSide * kUnitsPerForce; i < (currentSide + 1) * kUnitsPerForce && currentSide <= 1; ++i) {
        const CUnitType* unit = unitAt(i);
        if (hasAttackOrder(unit) && unit->targetColumn == column && unit->targetRow == row)
            return true;
    }
    return false;
}

// Adding 9 before the division rounds up: 0 tenths give 0, 10 give 1 and 11 give 2.
int HexRef::roundsUsed() const
{
    return isPlayableHex() ? (tile->roundsUsedTenths + 9) / 10 : 0;
}

int HexRef::roundsUsedTenths() const
{
    return isPlayableHex() ? tile->roundsUsedTenths : 0;
}

namespace {

// Entrenchment divisor of the map scale: finer maps dig in faster.
int entrenchmentDivisor()
{
    const float km = kmPerHex(1.0f);
    if (km == 0.25f)
        return 15;
    if (km == 0.5f)
        return 25;
    if (km == 1.0f)
        return 40;
    // The km value is limited before the conversion so that the result fits an int. At 2.5 km per
    // hex this gives 50 + 12 = 62, the half being dropped.
    return 50 + static_cast<int>(2.0f * std::min(km * km, 32765.0f));
}

// All four flags must be present together; equipment with only some of them adds nothing to
// entrenchment.
bool isDigger(int type)
{
    if (!equipmentIndexIsValid(type))
        return false;
    const EquipmentRecord& r = equipmentTable[type];
    return hasEquipmentFlag(r, EquipmentFlag::ActiveDefender) && hasEquipmentFlag(r, EquipmentFlag::SlowMovement) &&
           hasEquipmentFlag(r, EquipmentFlag::AirborneMovementAllowed) && hasEquipmentFlag(r, EquipmentFlag::Agile);
}

}  // namespace

void recomputeEntrenchment(int column, int row)
{
    if (column < 0 || row < 0 || column > kLargestMapIndex || row > kLargestMapIndex)
        return;
    int e = 0;
    if (isOnMap(column, row)) {
        long long sum = 0;
        CUnitType* unit = hexOccupant(makeHexStackRef(column, row));
        // Stops after nine units or at the first one without equipment, so units further down the
        // stack add nothing.
        for (int i = 0; i < 9 && unitHasEquipment(unit); ++i, unit = getNextUnitInHex(unit)) {
            const int status = unitStatus(unit);
            const int factor = status == kStatusEntrenched ? 1 : status == kStatusFortified ? 2 : 0;
            if (factor == 0 || !isGroundUnit(unit))
                continue;
            for (const EquipmentSlot& slot : unit->slots)
                if (isDigger(slot.type))
                    sum += static_cast<long long>(factor) * slot.number;
        }
        const long long c = sum * scenarioVariables.entrenchmentRate / 100;
        // With 40 diggers in an entrenched unit, a rate of 100 and a divisor of 62, the level is
        // 40 * 50 / 62 = 32; a fortified unit counts double and gives 64. The wide type protects
        // the products, and the clamp makes the result fit the tile's byte.
        e = static_cast<int>(std::clamp<long long>(c * 50 / entrenchmentDivisor(), 0, 100));
    }
    std::uint8_t& level = terrainGrid[hexIndex(column, row)].entrenchment;
    // In play units only ever raise it; the editors set it.
    level = static_cast<std::uint8_t>(isGameInPlay() ? std::max<int>(level, e) : e);
}

void logBattleRoundEnd(int column, int row, float rounds)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isPlayableHex())
        return;
    const int tenths = static_cast<int>(rounds * 10.0f);
    char line[80];
    std::snprintf(line, sizeof line, "Battle:[%d, %d] round end x10 %d", column, row, tenths);
    gameHost().logLine(loggingEnabled ? "OldCombat:" : "", line);
    // The fraction below a tenth is already dropped, so 2.57 rounds are stored as 25, which
    // roundsUsed reports as 3. The byte holds at most 255, while the log line shows the unlimited
    // number.
    hex.tile->roundsUsedTenths = static_cast<std::uint8_t>(std::clamp(tenths, 0, 255));
}

// Distance is measured from the given hex, not from the unit's own position. Both outputs stay
// kOffMap when nothing qualifies, and equal distances keep the lower unit index.
void findNearestOwnHeadquarters(const CUnitType* unit, int column, int row, int& outColumn, int& outRow)
{
    outColumn = kOffMap;
    outRow = kOffMap;
    if (!isUnitOnMap(unit) || !unitHasEquipment(unit))
        return;
    const int force = unitForce(unit);
    int best = 1998;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* other = unitAt(i);
        // Skips the unit itself and everything stacked in its hex, so a headquarters already there
        // is not reported.
        if (other == unit || (other->column == unit->column && other->row == unit->row) || !isValidUnit(other))
            continue;
        const int primary = iconTypeOf(other->iconId);
        const int secondary = iconTypeOf(other->secondaryIconId);
        // Icon type 0 or 1 in either the primary or the secondary icon is enough to qualify.
        if (primary != 0 && primary != 1 && secondary != 0 && secondary != 1)
            continue;
        if (unitRelation(unit, other) != 0 || !isUnitOnMap(other))
            continue;
        const int distance = hexDistanceAccumulate(other->column, other->row, column, row);
        if (distance < best) {
            best = distance;
            outColumn = other->column;
            outRow = other->row;
        }
    }
}

bool hasWorkMarkedNeighbour(int column, int row)
{
    return anyNeighbour(column, row, [](int c, int r) { return terrainGrid[hexIndex(c, r)].workMark == 1; });
}

// `marked` receives the grid indices of the filled hexes, as made by hexIndex. A barrier byte
// outside 0 to 47 leaves the list empty and the earlier work marks in place.
void markFillRegion(int column, int row, int barrierByte, std::uint8_t barrierMask, std::vector<int>& marked)
{
    marked.clear();
    if (barrierByte < 0 || barrierByte > 47)
        return;
    // The flood clears every other mark as it reads each column.
    static std::vector<std::uint8_t> seen;
    walkFillRegion(column, row, barrierByte, barrierMask, seen, [&marked](int i) {
        terrainGrid[i].workMark = 1;
        marked.push_back(i);
    });
}

// For callers that need only the work marks on the tiles; the list of indices is thrown away.
void markFillRegion(int column, int row, int barrierByte, std::uint8_t barrierMask)
{
    std::vector<int> marked;
    markFillRegion(column, row, barrierByte, barrierMask, marked);
}
