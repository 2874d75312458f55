// Movement costs: what a step from one hex into an adjacent one costs a unit of a movement class,
// and the small cost rules around it (roads, rail, rivers, congestion, escarpments, battles).
#include "engine/movement_costs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/force_hex_grids.h"
#include "engine/search_caches.h"
#include "engine/side_start_units.h"
#include "engine/spotting.h"
#include "engine/terrain_price_table.h"
#include "engine/weather.h"
#include "equipment/equipment_record.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stacks.h"
#include "model/hex_weather.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/supply_levels.h"
#include "model/unit_classes.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

std::uint64_t runningSearchNumber = 0;

namespace {

constexpr int kClassVerySlow = 1;
constexpr int kClassFoot = 2;
constexpr int kClassMixed = 3;
constexpr int kClassMotorized = 4;
constexpr int kClassNaval = 7;
constexpr int kClassAir = 8;
constexpr int kClassNavalAir = 9;
constexpr int kClassRiverine = 10;
constexpr int kClassRailroad = 11;
constexpr int kClassAirborne = 12;
constexpr int kClassAirmobile = 13;
constexpr int kClassSeaborne = 14;

MoveCost uniform(int cost, int spentBefore)
{
    const auto c = static_cast<std::int16_t>(cost);
    return {c, c, c, static_cast<std::int16_t>(spentBefore)};
}

MoveCost special(int cost)
{
    const auto c = static_cast<std::int16_t>(cost);
    return {c, c, c, 0};
}

bool isSpecial(int cost)
{
    return cost >= kExclusionZoneCost || cost == kNotReached;
}

// Additions stop at the special range, so a cost never creeps into it.
void add(int& cost, int amount)
{
    if (cost < kExclusionZoneCost)
        cost = std::min(cost + amount, kImpassable);
}

const TerrainTile& tileAt(int column, int row)
{
    return terrainGrid[hexIndex(column, row)];
}

int hexOwner(int column, int row)
{
    return tileAt(column, row).ownerAndWeather & kHexOwnerForce2;
}

bool changedHandsThisTurn(int column, int row)
{
    return (tileAt(column, row).turnState & kHexCaptured) != 0;
}

bool inExclusionZone(int column, int row)
{
    return (tileAt(column, row).turnState & (kHexExclusionZone1 | kHexExclusionZone2)) != 0;
}

int countForceUnits(int column, int row, int force)
{
    int count = 0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if (unitForce(unit) == force)
            ++count;
    });
    return count;
}

const CUnitType* topUnit(int column, int row)
{
    return unitAt(hexUnitHead[hexIndex(column, row)]);
}

// How long what a search reads of the map stays true: inside a sharing window nothing a step price
// reads changes, so the figures kept by one search serve every search of the window; elsewhere
// they serve one search. (Versions are even, search numbers odd.)
std::uint64_t pricingEpoch()
{
    return searchSharingOpen() ? 2 * movementStateVersion() : 2 * runningSearchNumber + 1;
}

bool isVehicleType(int type)
{
    if (type < 0 || type >= kEquipmentTypeCount)
        return false;
    const EquipmentRecord& record = equipmentTable[type];
    return hasEquipmentFlag(record, EquipmentFlag::Transport) ||
           hasEquipmentFlag(record, EquipmentFlag::MotorizedMovement) ||
           hasEquipmentFlag(record, EquipmentFlag::SlowMotorizedMovement) ||
           hasEquipmentFlag(record, EquipmentFlag::FastMotorizedMovement);
}

int vehiclesOf(const CUnitType* unit)
{
    int vehicles = 0;
    for (const EquipmentSlot& slot : unit->slots)
        if (slot.number > 0 && isVehicleType(slot.type))
            vehicles += slot.number;
    return vehicles;
}

// A unit's vehicles, counted once per unit and route search (or sharing window): its equipment
// does not change meanwhile, and congestion counts every unit of every hex a route may enter.
class VehicleMemo {
public:
    int of(const CUnitType* unit)
    {
        if (runningSearchNumber == 0 || !isUnitInTable(unit))
            return vehiclesOf(unit);
        if (searchOf_.empty()) {
            searchOf_.assign(kUnitCount, 0);
            vehicles_.assign(kUnitCount, 0);
        }
        const int index = getUnitIndex(unit);
        const std::uint64_t epoch = pricingEpoch();
        if (searchOf_[index] != epoch) {
            searchOf_[index] = epoch;
            vehicles_[index] = vehiclesOf(unit);
        }
        return vehicles_[index];
    }

    std::size_t bytes() const { return searchOf_.capacity() * sizeof(std::uint64_t) + vehicles_.capacity() * sizeof(int); }

private:
    std::vector<std::uint64_t> searchOf_;
    std::vector<int> vehicles_;
};

VehicleMemo vehicleMemo;

// The hex's top unit is a seen enemy of the force, and the stack holds a ground unit.
bool holdsSeenEnemyGround(int column, int row, int force, std::uint8_t sightMask)
{
    const CUnitType* top = topUnit(column, row);
    if (!unitHasEquipment(top) || unitForce(top) == force || unitForce(top) > 1)
        return false;
    if ((tileAt(column, row).sideMarks & sightMask) == 0)
        return false;
    bool ground = false;
    forEachUnitInHex(column, row, [&](CUnitType* unit) { ground = ground || isGroundUnit(unit); });
    return ground;
}

// A neighbour of the hex whose top unit is a seen enemy holding a ground unit.
bool enemyZocAt(int column, int row, int force, std::uint8_t sightMask)
{
    return anyNeighbour(column, row,
                        [&](int c, int r) { return holdsSeenEnemyGround(c, r, force, sightMask); });
}

// Within one route search (or sharing window) the map does not change, so whether a hex lies in
// an enemy zone of control is worked out once per hex: a hex is priced from up to six neighbours
// and again as the hex a step leaves. With the search caches on, whether a hex holds a seen enemy
// ground stack is kept as well: each is asked for by up to six hexes. The marks hold a stamp of
// the epoch and the answers known.
class ZocMemo {
public:
    bool at(int column, int row, int force, std::uint8_t sightMask)
    {
        if (runningSearchNumber == 0)
            return enemyZocAt(column, row, force, sightMask);
        if (const std::uint64_t epoch = pricingEpoch(); epoch != number_ || force != force_ || sightMask != mask_) {
            begin(epoch);
            force_ = force;
            mask_ = sightMask;
        }
        std::uint32_t& mark = current(hexIndex(column, row));
        if ((mark & kZocKnown) == 0) {
            const bool zoc =
                searchCaches.enabled
                    ? anyNeighbour(column, row, [&](int c, int r) { return holdsEnemyGround(c, r); })
                    : enemyZocAt(column, row, force, sightMask);
            mark |= kZocKnown | (zoc ? kInZoc : 0u);
        }
        return (mark & kInZoc) != 0;
    }

    // Asks the processor to fetch the hex's mark: the hex left by the steps about to be priced.
    void prefetch(int index) const
    {
        if (!marks_.empty())
            __builtin_prefetch(marks_.data() + index);
    }

    std::size_t bytes() const { return marks_.capacity() * sizeof(std::uint32_t); }

private:
    static constexpr std::uint32_t kZocKnown = 1;
    static constexpr std::uint32_t kInZoc = 2;
    static constexpr std::uint32_t kHolderKnown = 4;
    static constexpr std::uint32_t kHolder = 8;
    static constexpr int kStampShift = 4;

    // The hex's mark, cleared when it is of an older epoch.
    std::uint32_t& current(int index)
    {
        std::uint32_t& mark = marks_[static_cast<std::size_t>(index)];
        if ((mark >> kStampShift) != stamp_)
            mark = stamp_ << kStampShift;
        return mark;
    }

    bool holdsEnemyGround(int column, int row)
    {
        std::uint32_t& mark = current(hexIndex(column, row));
        if ((mark & kHolderKnown) == 0)
            mark |= kHolderKnown | (holdsSeenEnemyGround(column, row, force_, mask_) ? kHolder : 0u);
        return (mark & kHolder) != 0;
    }

    void begin(std::uint64_t number)
    {
        if (marks_.empty())
            marks_.assign(kHexCount, 0);
        number_ = number;
        if (++stamp_ >= (1u << (32 - kStampShift))) {
            std::fill(marks_.begin(), marks_.end(), 0u);
            stamp_ = 1;
        }
    }

    std::vector<std::uint32_t> marks_;
    std::uint64_t number_ = 0;
    std::uint32_t stamp_ = 0;
    int force_ = -1;
    std::uint8_t mask_ = 0;
};

ZocMemo zocMemo;

// The last present of river, super river, canal and Suez canal gives the bits.
int riverBits(const TerrainTile& tile)
{
    int bits = 0;
    for (int feature : {kFeatureRiver, kFeatureSuperRiver, kFeatureCanal, kFeatureSuezCanal})
        if (tile.has(feature))
            bits = tile.byteAt(feature);
    return bits;
}

ForceHexGrids stackGrids;

// The kept stack figures of the hex for the force while a route search runs with the caches on;
// null otherwise (then every figure is read from the stacks).
HexStackFigures* keptFigures(int column, int row, int force)
{
    if (runningSearchNumber == 0 || !searchCaches.enabled || force < 0 || force > 1 || !isOnMap(column, row))
        return nullptr;
    stackGrids.holdFor(pricingEpoch());
    return &stackGrids.at(force, hexIndex(column, row));
}

std::uint8_t upTo255(int count)
{
    return static_cast<std::uint8_t>(std::min(count, 255));
}

int ownUnitsIn(int column, int row, int force)
{
    HexStackFigures* kept = keptFigures(column, row, force);
    if (kept == nullptr)
        return countForceUnits(column, row, force);
    if ((kept->known & HexStackFigures::kOwnUnits) == 0) {
        kept->ownUnits = upTo255(countForceUnits(column, row, force));
        kept->known |= HexStackFigures::kOwnUnits;
    }
    return kept->ownUnits;
}

std::int64_t forceFordingIn(int column, int row, int kind, int force)
{
    HexStackFigures* kept = keptFigures(column, row, force);
    if (kept == nullptr)
        return hexForceStrengthOfKind(column, row, kind, force);
    const bool major = kind == kStrengthMajorFording;
    const std::uint8_t bit = major ? HexStackFigures::kMajorFording : HexStackFigures::kMinorFording;
    std::int64_t& strength = major ? kept->majorFording : kept->minorFording;
    if ((kept->known & bit) == 0) {
        strength = hexForceStrengthOfKind(column, row, kind, force);
        kept->known |= bit;
    }
    return strength;
}

// A fording strength (major fording or crossing) at the hex: the force's units there and the moving
// unit's own (`ownStrength` when its profile gives it); a line of communication brings none.
std::int64_t fordingStrength(int kind, const CUnitType* unit, int column, int row, int force, bool networkMode,
                             const std::int64_t* ownStrength)
{
    const std::int64_t own = networkMode ? 0 : ownStrength ? *ownStrength : getUnitStrength(unit, kind, kModePlain, 0, 0);
    return own + forceFordingIn(column, row, kind, force);
}

struct Traffic {
    int vehicles = 0;
    int contributors = 0;  // units with vehicles
};

// The vehicles of the hex's units of the force (of every unit with anyForce).
Traffic trafficIn(int column, int row, bool anyForce, int force)
{
    Traffic traffic;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if (!anyForce && unitForce(unit) != force)
            return;
        const int v = vehicleMemo.of(unit);
        if (v > 0) {
            traffic.vehicles += v;
            ++traffic.contributors;
        }
    });
    return traffic;
}

int trafficControlIn(int column, int row)
{
    int trafficControl = 0;
    forEachUnitInHex(column, row,
                     [&](CUnitType* unit) { trafficControl += getUnitStrength(unit, kStrengthPolice, kModePlain, 0, 0); });
    return trafficControl;
}

// The vehicles the entering unit adds to a hex's traffic.
int enteringVehicles(const CUnitType* enteringUnit)
{
    return isValidUnit(enteringUnit) && isUnitOnMap(enteringUnit) && unitHasEquipment(enteringUnit)
               ? vehicleMemo.of(enteringUnit)
               : 0;
}

// Road congestion from the hex's traffic and the entering unit's vehicles: 1..3. Traffic control
// only matters in a congested hex; it is the dearer figure, so it is asked last.
template <class TrafficControl>
int congestionOf(Traffic traffic, int entering, TrafficControl&& trafficControl)
{
    if (entering > 0) {
        traffic.vehicles += entering;
        ++traffic.contributors;
    }
    if (traffic.contributors < 2)
        return 1;
    const int threshold = vehicleCongestionThreshold();
    if (traffic.vehicles <= threshold || threshold <= 0)
        return 1;
    const long long multiplier =
        (static_cast<long long>(threshold / 2 + traffic.vehicles) * (100 - trafficControl())) / (threshold * 100LL);
    return static_cast<int>(std::clamp<long long>(multiplier, 1, 3));
}



void logBattleMovement(const char* line)
{
    writeBattleMovementLine(line);
}

BattleLineCapture* openCapture = nullptr;

}  // namespace

BattleLineCapture::BattleLineCapture(std::vector<std::string>& lines, bool silent)
    : outer_(openCapture), lines_(lines), silent_(silent)
{
    openCapture = this;
}

BattleLineCapture::~BattleLineCapture()
{
    openCapture = outer_;
}

void writeBattleMovementLine(const char* line)
{
    if (openCapture != nullptr) {
        openCapture->lines_.emplace_back(line);
        if (openCapture->silent_)
            return;
    }
    gameHost().logLine("OldCombat:", line);
}

int scenarioRoadCost()
{
    return std::max(1, scenarioVariables.roadCost);
}

bool isRoadMovementClass(int movementClass)
{
    return movementClass >= kClassVerySlow && movementClass <= kClassMotorized;
}

namespace {

// hexsideBitToward names the bit by the direction from its first hex to its second; seen from
// (column, row) that is the side facing the first hex.
inline int sideToward(int column, int row, int towardColumn, int towardRow)
{
    const int dc = column - towardColumn;
    const int dr = row - towardRow;
    if (dc < -1 || dc > 1 || dr < -1 || dr > 1)
        return hexsideBitToward(towardColumn, towardRow, column, row);
    // Between near hexes the bit depends only on the offset and the first column's parity, and
    // route searches ask it for every step: it is worked out once for each of the 18 cases.
    static const std::array<int, 18> nearSides = [] {
        std::array<int, 18> sides{};
        for (int parity = 0; parity < 2; ++parity)
            for (int c = -1; c <= 1; ++c)
                for (int r = -1; r <= 1; ++r)
                    sides[static_cast<std::size_t>(parity * 9 + (c + 1) * 3 + (r + 1))] =
                        hexsideBitToward(2 + parity, 2, 2 + parity + c, 2 + r);
        return sides;
    }();
    return nearSides[static_cast<std::size_t>((towardColumn & 1) * 9 + (dc + 1) * 3 + (dr + 1))];
}

}  // namespace

int hexSideToward(int column, int row, int towardColumn, int towardRow)
{
    return sideToward(column, row, towardColumn, towardRow);
}

bool hexsideFeatureBetween(int column, int row, int otherColumn, int otherRow, int feature)
{
    if (feature != kFeatureEscarpment && feature != kFeatureMajorEscarpment)
        return true;
    if (!isOnMap(column, row) || !isOnMap(otherColumn, otherRow))
        return false;
    return (tileAt(column, row).byteAt(feature) & hexSideToward(column, row, otherColumn, otherRow)) != 0 ||
           (tileAt(otherColumn, otherRow).byteAt(feature) & hexSideToward(otherColumn, otherRow, column, row)) != 0;
}

namespace {

bool crossesHexsideOf(int feature, int column, int row, int otherColumn, int otherRow)
{
    const HexRef a = makeHexRef(column, row);
    const HexRef b = makeHexRef(otherColumn, otherRow);
    const bool present = (a.isPlayableHex() && a.tile->has(feature)) || (b.isPlayableHex() && b.tile->has(feature));
    return present && hexsideFeatureBetween(column, row, otherColumn, otherRow, feature);
}

}  // namespace

bool crossesHexsideKind19(int column, int row, int otherColumn, int otherRow)
{
    return crossesHexsideOf(kFeatureEscarpment, column, row, otherColumn, otherRow);
}

bool crossesHexsideKind20(int column, int row, int otherColumn, int otherRow)
{
    return crossesHexsideOf(kFeatureMajorEscarpment, column, row, otherColumn, otherRow);
}

bool crossesAnyEscarpment(int column, int row, int otherColumn, int otherRow)
{
    const HexRef first = makeHexRef(column, row);
    if (!first.isPlayableHex())
        return false;
    if (first.tile->has(kFeatureMajorEscarpment) &&
        hexsideFeatureBetween(column, row, otherColumn, otherRow, kFeatureMajorEscarpment))
        return true;
    return first.tile->has(kFeatureEscarpment) &&
           hexsideFeatureBetween(column, row, otherColumn, otherRow, kFeatureEscarpment);
}

int hexStackingCount(int column, int row, const CUnitType* enteringUnit)
{
    if (advancedRulesAreOff() || !isOnMap(column, row))
        return 1;
    const bool anyForce = !isUnitInTable(enteringUnit);
    const Traffic traffic = trafficIn(column, row, anyForce, unitForce(enteringUnit));
    return congestionOf(traffic, enteringVehicles(enteringUnit), [&] { return trafficControlIn(column, row); });
}

namespace {

// The side bits of the road a road mover follows into the hex (the plain road before the improved
// one); 0 where no road can be used.
int usableRoadBits(const HexRef& hex)
{
    if (!hex.isPlayableHex() || hex.bridgeState(1))
        return 0;
    if (hex.tile->has(kFeatureRoad))
        return hex.tile->byteAt(kFeatureRoad);
    if (hex.tile->has(kFeatureImprovedRoad))
        return hex.tile->byteAt(kFeatureImprovedRoad);
    return 0;
}

// The road cost into the hex when its road does (sideOpen) or does not run through the side
// crossed; 0 when no road applies.
int roadCostInto(int toColumn, int toRow, int force, int congestion, int movementClass, bool sideOpen)
{
    if (!isRoadMovementClass(movementClass))
        return 0;
    const HexRef hex = makeHexRef(toColumn, toRow);
    if (!hex.isPlayableHex() || hex.bridgeState(1))
        return 0;
    const bool refugees = hexHasRefugeesOnRoad(toColumn, toRow, force);
    int factor = 1;
    if (hex.tile->has(kFeatureRoad))
        factor = hex.isMuddy() || refugees ? 2 : 1;
    else if (hex.tile->has(kFeatureImprovedRoad))
        factor = refugees ? 2 : 1;
    else
        return 0;
    return sideOpen ? congestion * factor : 0;
}

}  // namespace

int roadMoveCost(int toColumn, int toRow, int fromColumn, int fromRow, int force, int congestion, int movementClass)
{
    const bool sideOpen =
        (usableRoadBits(makeHexRef(toColumn, toRow)) & hexSideToward(toColumn, toRow, fromColumn, fromRow)) != 0;
    return roadCostInto(toColumn, toRow, force, congestion, movementClass, sideOpen);
}

int railMoveCost(int toColumn, int toRow, int fromColumn, int fromRow, int force, const CUnitType* unit,
                 bool networkMode)
{
    if (!networkMode && !hasRailMovementClass(unit))
        return 0;
    const HexRef hex = makeHexRef(toColumn, toRow);
    if (!hex.isPlayableHex() || hex.bridgeState(1) || hexOwner(toColumn, toRow) != force)
        return kImpassable;
    if ((hex.tile->byteAt(kFeatureRail) & hexSideToward(toColumn, toRow, fromColumn, fromRow)) == 0)
        return kImpassable;
    return scenarioRoadCost();
}

int riverineMoveCost(int toColumn, int toRow, int fromColumn, int fromRow)
{
    const HexRef to = makeHexRef(toColumn, toRow);
    const HexRef from = makeHexRef(fromColumn, fromRow);
    if (!to.isOnMap() || !from.isOnMap())
        return kImpassable;
    if (hexWeatherLevel(toColumn, toRow) <= 1 && (to.hexHasFloodedMarsh() || to.isRiverFrozen() || to.isFrozen()))
        return kImpassable;
    if (to.hexHasShallowWater() || to.hexHasFloodedMarsh()) {
        const int cost = to.hexHasFloodedMarsh() ? 2 : 1;
        if (from.hexHasShallowWater() || from.hexHasFloodedMarsh())
            return cost;
        return (riverBits(*from.tile) & hexSideToward(fromColumn, fromRow, toColumn, toRow)) != 0 ? cost : kImpassable;
    }
    return (riverBits(*to.tile) & hexSideToward(toColumn, toRow, fromColumn, fromRow)) != 0 ? 1 : kImpassable;
}

MoveCost applyBattleDelay(const CUnitType* unit, int toColumn, int toRow, int cost, int spentBefore)
{
    MoveCost result = uniform(cost, spentBefore);
    if (isSpecial(cost))
        return result;
    const HexRef hex = makeHexRef(toColumn, toRow);
    if (!hex.isPlayableHex() || hex.tile->roundsUsedTenths == 0 || !isUnitInTable(unit) || unit->fullMovement <= 0)
        return result;
    const int full = unit->fullMovement;
    const float round = static_cast<float>(hex.tile->roundsUsedTenths) * 0.1f;
    const int spent = spentBefore + (full - unit->movementLeft);
    const float arrival = static_cast<float>((spent + cost) * 10) / static_cast<float>(full);
    char line[256];
    if (round <= arrival + 0.099f) {
        std::snprintf(line, sizeof line,
                      "BattleMovement (%d, %d) skipped %4.2f = 10 * (%d spent + %d into Hex) / %d Total MP", toColumn,
                      toRow, static_cast<double>(arrival), spent, cost, full);
        logBattleMovement(line);
        return result;
    }
    const float nextMp = (round - 0.099f) * static_cast<float>(full) * 0.1f + 0.099f;
    std::snprintf(line, sizeof line, "BattleMovement (%d, %d) round %4.2f, spent %d, hexCost %d, StartMP %d",
                  toColumn, toRow, static_cast<double>(round), spent, cost, full);
    logBattleMovement(line);
    std::snprintf(line, sizeof line,
                  "BattleMovement (%d, %d) delayed %4.2f = 10 * (%d spent + %d into Hex) / %d Total MP", toColumn,
                  toRow, static_cast<double>(arrival), spent, cost, full);
    logBattleMovement(line);
    std::snprintf(line, sizeof line, "BattleMovement (%d, %d) %4.2f nextMp = %4.2f round * %d StartMP / 10", toColumn,
                  toRow, static_cast<double>(nextMp), static_cast<double>(round), full);
    logBattleMovement(line);
    const int delayed = std::clamp(static_cast<int>(nextMp - static_cast<float>(spent)), 0, kExclusionZoneCost - 1);
    result.effectiveCost = static_cast<std::int16_t>(delayed);
    result.searchCost = static_cast<std::int16_t>(delayed);
    return result;
}

MoveCost landMoveCostForUnit(const CUnitType* unit, int fromColumn, int fromRow, int toColumn, int toRow,
                             bool enemyTest)
{
    return landMoveCost(fromColumn, fromRow, toColumn, toRow, unit, unitForce(unit) & 1, enemyTest, 0, 0, false, 0);
}

namespace {

// The movement a unit may still spend; the retreated and routed always have a point to flee
// with. 0: none.
int movementToSpend(const CUnitType* unit)
{
    if (unit->movementLeft > 0)
        return unit->movementLeft;
    const int status = unitStatus(unit);
    return (status == kStatusRetreated || status == kStatusRouted) && unit->fullMovement > 0 ? 1 : 0;
}

// Everything the price of entering a hex reads of the moving unit, with the force, class and
// enemy test asked: two units with equal profiles pay the same to enter any hex.
struct MoverProfile {
    int force = -1;
    int movementClass = 0;  // as asked; 0: the unit's own
    int ownClass = 0;       // the unit's own class when asked with 0
    int unitForce = -1;     // the force whose traffic the unit joins
    bool enemyTest = false;
    bool inTable = false;
    bool usable = false;        // valid and equipped
    bool canSpend = false;      // movement left, or fleeing
    bool joinsTraffic = false;  // valid, on the map and equipped
    bool amphibious = false;
    bool mountain = false;
    bool ski = false;
    bool engineers = false;
    int transportPercent = 0;
    int fullMovement = 0;
    int vehicles = 0;
    std::int64_t majorFording = 0;
    std::int64_t minorFording = 0;

    bool operator==(const MoverProfile&) const = default;
};

MoverProfile moverProfile(const CUnitType* unit, int force, bool enemyTest, int movementClass)
{
    MoverProfile profile;
    profile.force = force;
    profile.movementClass = movementClass;
    profile.enemyTest = enemyTest;
    profile.inTable = isUnitInTable(unit);
    profile.unitForce = unitForce(unit);
    profile.usable = isValidUnit(unit) && unitHasEquipment(unit);
    if (!profile.usable)
        return profile;
    profile.ownClass = movementClass == 0 ? getUnitMovementClass(unit, false) : 0;
    profile.canSpend = movementToSpend(unit) != 0;
    profile.joinsTraffic = isUnitOnMap(unit);
    profile.vehicles = profile.joinsTraffic ? vehicleMemo.of(unit) : 0;
    profile.amphibious = isAmphibiousUnit(unit);
    profile.mountain = isMountainUnit(unit);
    profile.ski = isSkiUnit(unit);
    profile.engineers = getUnitStrength(unit, kStrengthEngineering, kModePlain, 0, 0) > 0;
    profile.transportPercent = unit->transportPercent;
    profile.fullMovement = unit->fullMovement;
    profile.majorFording = getUnitStrength(unit, kStrengthMajorFording, kModePlain, 0, 0);
    profile.minorFording = getUnitStrength(unit, kStrengthCrossing, kModePlain, 0, 0);
    return profile;
}

// hexStackingCount for a step price: from the kept figures while they serve, and the entering
// unit's own from its profile when one is given.
int congestionIn(int column, int row, const CUnitType* enteringUnit, const MoverProfile* profile)
{
    const bool inTable = profile != nullptr ? profile->inTable : isUnitInTable(enteringUnit);
    const int force = profile != nullptr ? profile->unitForce : unitForce(enteringUnit);
    HexStackFigures* kept = inTable ? keptFigures(column, row, force) : nullptr;
    if (kept == nullptr)
        return hexStackingCount(column, row, enteringUnit);
    if (advancedRulesAreOff())
        return 1;
    if ((kept->known & HexStackFigures::kTraffic) == 0) {
        const Traffic traffic = trafficIn(column, row, false, force);
        kept->vehicles = traffic.vehicles;
        kept->contributors = upTo255(traffic.contributors);
        kept->known |= HexStackFigures::kTraffic;
    }
    const int entering = profile != nullptr ? profile->vehicles : enteringVehicles(enteringUnit);
    return congestionOf({kept->vehicles, kept->contributors}, entering, [&] {
        if ((kept->known & HexStackFigures::kTrafficControl) == 0) {
            kept->trafficControl = trafficControlIn(column, row);
            kept->known |= HexStackFigures::kTrafficControl;
        }
        return kept->trafficControl;
    });
}

// What a step's price reads of the side it crosses: whether the entered hex's road runs through
// it, and the escarpment on it (the major one first).
struct CrossedSide {
    bool roadOpen = false;
    bool majorEscarpment = false;
    bool escarpment = false;  // an escarpment without a major one

    int variant() const { return (roadOpen ? 3 : 0) + (majorEscarpment ? 1 : escarpment ? 2 : 0); }
};
constexpr int kSideVariants = 6;

// Whether the tile has an escarpment byte of either kind: most have none, and then no side of
// the hex is an escarpment.
bool hasEscarpmentByte(const TerrainTile& tile)
{
    return (tile.byteAt(kFeatureMajorEscarpment) | tile.byteAt(kFeatureEscarpment)) != 0;
}

// The escarpments of a side known to be one of a hex with an escarpment byte.
void readEscarpments(CrossedSide& side, int fromColumn, int fromRow, int toColumn, int toRow)
{
    side.majorEscarpment = crossesHexsideKind20(fromColumn, fromRow, toColumn, toRow);
    side.escarpment = !side.majorEscarpment && crossesHexsideKind19(fromColumn, fromRow, toColumn, toRow);
}

// With the road bits of the entered hex (usableRoadBits) given.
CrossedSide crossedSide(int fromColumn, int fromRow, int toColumn, int toRow, int roadBitsOfTo)
{
    CrossedSide side;
    side.roadOpen = (roadBitsOfTo & sideToward(toColumn, toRow, fromColumn, fromRow)) != 0;
    // Most sides have no escarpment byte on either hex: nothing more to read.
    if (isOnMap(fromColumn, fromRow) && isOnMap(toColumn, toRow) && !hasEscarpmentByte(tileAt(fromColumn, fromRow)) &&
        !hasEscarpmentByte(tileAt(toColumn, toRow)))
        return side;
    readEscarpments(side, fromColumn, fromRow, toColumn, toRow);
    return side;
}

// Between two hexes on the map, with the entered hex's side bit facing the hex left and what is
// known of the entered hex given: only the tile of the hex left is read (it stays in the caches
// while its six steps are priced), and the other only when one of them has an escarpment byte.
CrossedSide crossedSideOnMap(int fromColumn, int fromRow, int toColumn, int toRow, int roadBitsOfTo, int sideBit,
                             bool escarpmentInTo)
{
    CrossedSide side;
    side.roadOpen = (roadBitsOfTo & sideBit) != 0;
    if (escarpmentInTo || hasEscarpmentByte(tileAt(fromColumn, fromRow)))
        readEscarpments(side, fromColumn, fromRow, toColumn, toRow);
    return side;
}

CrossedSide crossedSide(int fromColumn, int fromRow, int toColumn, int toRow)
{
    return crossedSide(fromColumn, fromRow, toColumn, toRow, usableRoadBits(makeHexRef(toColumn, toRow)));
}

// The price of entering a hex as far as it depends on the hex, the unit and the side crossed:
// a whole step (a special value, a cost that is the same for all three figures, or a cost that
// may wait for a battle in the hex) or a cost that the hex left, zones of control and enemy
// ground still change.
enum class EntryKind : std::uint8_t { Unknown, Special, Uniform, Delayed, Continued };
struct EntryPrice {
    EntryKind kind;
    int cost;
};

MoveCost wholeStep(const EntryPrice& price, const CUnitType* unit, int toColumn, int toRow, int spentBefore)
{
    switch (price.kind) {
    case EntryKind::Uniform:
        return uniform(price.cost, spentBefore);
    case EntryKind::Delayed:
        return applyBattleDelay(unit, toColumn, toRow, price.cost, spentBefore);
    default:
        return special(price.cost);
    }
}

// With a profile (of this unit, force, class and enemy test) what the price reads of the unit comes
// from it.
EntryPrice priceEntryAfresh(int fromColumn, int fromRow, int toColumn, int toRow, const CUnitType* unit, int force,
                            bool enemyTest, int movementClass, bool networkMode, const CrossedSide& side,
                            const MoverProfile* profile)
{
    const EntryPrice impassable{EntryKind::Special, kImpassable};
    const EntryPrice blocked{EntryKind::Special, kBlockedByEnemy};
    if (force < 0 || force > 1)
        return impassable;
    // 1. A unit of its own needs equipment.
    if (!networkMode && !(profile ? profile->usable : isValidUnit(unit) && unitHasEquipment(unit)))
        return impassable;
    // 4 (first, so that no tile is read off the map). Adjacent hexes, both on the map.
    if (!isOnMap(toColumn, toRow) || !isOnMap(fromColumn, fromRow) ||
        !areHexesAdjacent(fromColumn, fromRow, toColumn, toRow))
        return impassable;
    const int ceaseFire = scenarioVariables.ceaseFire;
    const int enemy = 1 - force;
    // 2. No entering enemy land during a cease-fire.
    if (ceaseFire != 0 && !networkMode && hexOwner(toColumn, toRow) == enemy)
        return impassable;
    // 3. Movement left; the retreated and routed always have a point to flee with.
    if (!networkMode && !(profile ? profile->canSpend : movementToSpend(unit) != 0))
        return impassable;
    const int roadCost = scenarioRoadCost();
    const HexRef to = makeHexRef(toColumn, toRow);
    // 5. What the force sees.
    const std::uint8_t sightMask = kSpotFull[force];
    const bool seen = (to.tile->sideMarks & sightMask) != 0;
    // 6. The class.
    int cls = movementClass;
    if (cls == 0 && !networkMode)
        cls = profile ? profile->ownClass : getUnitMovementClass(unit, false);
    // 7. Air and airborne movement pays the road cost everywhere.
    if (cls == kClassAirborne) {
        if (ownUnitsIn(toColumn, toRow, force) >= 9)
            return impassable;
        return {EntryKind::Uniform, roadCost};
    }
    if (cls == kClassAir || cls == kClassNavalAir)
        return {EntryKind::Uniform, roadCost};
    // 8. Exclusion zones.
    const bool toExcluded = inExclusionZone(toColumn, toRow);
    if (!networkMode && toExcluded)
        return impassable;
    if (networkMode && toExcluded != inExclusionZone(fromColumn, fromRow))
        return impassable;
    const CUnitType* occupant = topUnit(toColumn, toRow);
    const bool enemyOnTop = unitHasEquipment(occupant) && unitForce(occupant) == enemy;
    // 9. Airmobile.
    if (cls == kClassAirmobile) {
        if (ownUnitsIn(toColumn, toRow, force) >= 9)
            return impassable;
        return {EntryKind::Uniform, seen && enemyOnTop ? 3 : 1};
    }
    // 10.
    if (!to.isPlayableHex())
        return impassable;
    // 11. The occupant.
    if (unitHasEquipment(occupant)) {
        if (unitForce(occupant) == force) {
            if (!networkMode && ownUnitsIn(toColumn, toRow, force) >= 9)
                return impassable;
        } else if (enemyTest && seen) {
            if (cls == kClassNaval || cls == kClassSeaborne)
                return to.hexHasDeepWater() || !isWaterBarrierHex(to) ? impassable : blocked;
            if (cls == kClassRiverine)
                return impassable;
            return blocked;
        }
    }
    // 12. Riverine movement follows the rivers alone.
    if (cls == kClassRiverine)
        return {EntryKind::Delayed, riverineMoveCost(toColumn, toRow, fromColumn, fromRow)};
    // 13. Congestion.
    const CUnitType* congestionUnit = networkMode ? nullUnit : unit;
    const int congestion = isRoadMovementClass(cls) ? congestionIn(toColumn, toRow, congestionUnit, networkMode ? nullptr : profile) : 0;
    // 14. Base cost.
    int cost = 0;
    switch (cls) {
    case kClassVerySlow:
    case kClassNaval:
    case kClassSeaborne:
        cost = 1;
        break;
    case kClassFoot:
        cost = congestion;
        break;
    case kClassMixed:
    case kClassMotorized: {
        const int m = congestion;
        const int scaled = networkMode ? m * 150 / 100 : (100 - unit->transportPercent) * m * 3 / 100;
        cost = std::max(m, std::min(2 * m, scaled));
        break;
    }
    case kClassRailroad: {
        const int rail = railMoveCost(toColumn, toRow, fromColumn, fromRow, force, unit, networkMode);
        return {rail >= kExclusionZoneCost ? EntryKind::Special : EntryKind::Uniform, rail};
    }
    default:
        return impassable;
    }
    const bool naval = cls == kClassNaval || cls == kClassSeaborne;
    const bool amphibious = !networkMode && (profile ? profile->amphibious : isAmphibiousUnit(unit));
    const bool motorizedClass = cls == kClassMixed || cls == kClassMotorized;

    // 15. Roads.
    bool road = false;
    if (isRoadMovementClass(cls) || networkMode) {
        const int roadCostHere = roadCostInto(toColumn, toRow, force, congestion, cls, side.roadOpen);
        if (roadCostHere != 0) {
            cost = roadCostHere;
            road = true;
        }
    }

    if (!road) {
        // 16. Water and ports.
        const bool port = (to.tile->conditionFlags & kHexAnchorage) != 0;
        const bool frozenShallow = to.hexHasShallowWater() && to.isFrozen();
        const bool water = to.hexHasDeepWater() || to.hexHasShallowWater() || port;
        bool landRules = !water || frozenShallow;
        if (water && !frozenShallow) {
            bool portRule = false;
            if (naval) {
                if (to.hexHasDeepWater())
                    return {EntryKind::Uniform, 1};
                if (to.hexHasShallowWater())
                    return impassable;
                portRule = true;
            } else if (port) {
                portRule = true;
            } else if (amphibious && to.hexHasShallowWater()) {
                cost = 1;
                landRules = true;
            } else if (to.hexHasAnyUsableRoad()) {
                landRules = true;
            } else {
                if (to.hexHasSuperRiver() || to.hexHasSuezCanal()) {
                    const std::int64_t fording = fordingStrength(kStrengthMajorFording, unit, toColumn, toRow, force, networkMode,
                                    profile ? &profile->majorFording : nullptr);
                    if (fording >= 30)
                        return {EntryKind::Delayed, 2};
                    if (fording >= 20)
                        return {EntryKind::Delayed, 3};
                    if (fording >= 10)
                        return {EntryKind::Delayed, 4};
                }
                const bool bridgeDown = (to.tile->conditionFlags & kHexBridgeDestroyed) != 0;
                if (bridgeDown && hexTotalStrengthKind8(toColumn, toRow) > 0)
                    return {EntryKind::Delayed, 3};
                if (networkMode && bridgeDown && hexHasSupplyUnit(toColumn, toRow))
                    return {EntryKind::Delayed, 3};
                return impassable;
            }
            if (portRule) {
                if (hexOwner(toColumn, toRow) == force || !enemyTest)
                    return {EntryKind::Delayed, roadCost};
                if (seen && !enemyOnTop)
                    return {EntryKind::Delayed, roadCost};
                return blocked;
            }
        }
        if (naval && landRules)
            return impassable;

        // 17. Land terrain.
        if (landRules) {
            const bool mountain = !networkMode && (profile ? profile->mountain : isMountainUnit(unit));
            const int groundClass = hexTemperature(toColumn, toRow);
            if ((to.hexHasSuperRiver() || to.hexHasSuezCanal()) && !amphibious && !to.isFrozen() && !port) {
                const std::int64_t fording = fordingStrength(kStrengthMajorFording, unit, toColumn, toRow, force, networkMode,
                                    profile ? &profile->majorFording : nullptr);
                if (fording >= 30)
                    add(cost, 1);
                else if (fording >= 20)
                    add(cost, 2);
                else if (fording >= 10)
                    add(cost, 3);
                else if (!networkMode &&
                         (profile ? profile->engineers : getUnitStrength(unit, kStrengthEngineering, kModePlain, 0, 0) > 0) &&
                         to.bridgeState(1))
                    add(cost, 3);
                else if (enemyTest)
                    return impassable;
                else if (enemyOnTop && seen)
                    add(cost, 3);
                else
                    return impassable;
            }
            if (side.majorEscarpment) {
                if (!mountain)
                    return impassable;
                add(cost, 2);
            } else if (side.escarpment) {
                add(cost, mountain ? 1 : motorizedClass ? 3 : 2);
            }
            if (to.hexHasAlpine())
                return impassable;
            if (to.hexHasMountains())
                add(cost, mountain ? 1 : motorizedClass ? 3 : 2);

            if (to.hexHasFloodedMarsh()) {
                if (amphibious) {
                    add(cost, groundClass == 0 ? 1 : 2);
                } else {
                    const bool dryNeighbour = anyNeighbour(toColumn, toRow, [](int c, int r) {
                        return makeHexRef(c, r).hexAllowsLandMovement();
                    });
                    if (groundClass != 0 || !dryNeighbour)
                        return impassable;
                    add(cost, 1);
                }
            } else if (to.hexHasDunes()) {
                if (motorizedClass)
                    return impassable;
                if (cost < kExclusionZoneCost)
                    cost = mountain ? cost + 2 : 3 * cost;
            } else if (to.hexHasBadlands()) {
                if (motorizedClass)
                    return impassable;
                if (to.hexHasMarsh())
                    add(cost, groundClass == 0 ? 1 : 2);
                else if (to.hexHasForest())
                    add(cost, 2);
                else if (to.hexHasHills())
                    add(cost, 1);
                else if (to.hexHasLightWoods())
                    add(cost, 1);
                if (cost < kExclusionZoneCost)
                    cost = mountain ? cost + 2 : 3 * cost;
            } else if (to.hexHasMarsh()) {
                add(cost, groundClass == 0 ? 1 : motorizedClass ? 3 : 2);
            } else if (to.hexHasForest()) {
                add(cost, to.hexHasJungle() ? 3 : 2);
            } else if ((to.hexHasHills() || to.hexHasWadi()) && !mountain) {
                add(cost, motorizedClass ? 2 : 1);
            } else if (to.hexHasBocage()) {
                add(cost, 2);
            } else if (to.hexHasCropland() || to.hexHasSand() || to.hexHasDenseUrban() || to.hexHasLightWoods()) {
                add(cost, 1);
            }

            const bool ski = !networkMode && (profile ? profile->ski : isSkiUnit(unit));
            if (to.isMuddy())
                add(cost, cls == kClassFoot ? 2 : 3);
            else if (to.isSnowy())
                add(cost, ski ? 1 : cls == kClassFoot ? 2 : 3);
            else if (to.hexHasRocky())
                add(cost, cls == kClassFoot ? 1 : 2);

            if ((to.hexHasRiver() || to.hexHasCanal()) && !amphibious && !to.isRiverFrozen()) {
                const std::int64_t fording = fordingStrength(kStrengthCrossing, unit, toColumn, toRow, force, networkMode,
                                    profile ? &profile->minorFording : nullptr);
                if (fording <= 10)
                    add(cost, 2);
                else if (fording <= 20)
                    add(cost, 1);
            }
        }
    }

    // 18. Contamination.
    if ((to.tile->conditionFlags & kHexContaminated) != 0) {
        if (!networkMode) {
            add(cost, std::max(1, (unit->fullMovement / roadCost) / 2));
        } else {
            const int radius = forceVariables.roadSupplyRadius[force];
            add(cost, radius != 0 ? std::max(1, radius / 2) : 1);
        }
    }
    // 19. Points are held multiplied by the road cost; a motorized unit on an improved road at a
    // cost of 1 escapes the multiplication.
    const bool improvedRoadRun = road && cost == 1 && to.tile->has(kFeatureImprovedRoad) && cls == kClassMotorized;
    if (!improvedRoadRun && cost < kExclusionZoneCost)
        cost = static_cast<int>(std::min<long long>(static_cast<long long>(cost) * roadCost, kImpassable));
    return {EntryKind::Continued, cost};
}

TerrainPriceTable terrainPrices;

// Whether the price of entering the hex follows from its terrain, the side crossed and the
// mover's terrain traits alone: no unit in it (stacks, traffic, fording support), no water or
// anchorage (their prices read the stacks and the neighbours), no contamination (it reads the
// mover's full movement), no exclusion zone and no refugees on its road.
bool terrainDecidesEntry(const TerrainTile& tile, int index)
{
    if (isUnitInTable(unitAt(hexUnitHead[index])))
        return false;
    for (int feature : {kFeatureFloodedMarsh, kFeatureShallowWater, kFeatureDeepWater, kFeatureRiver,
                        kFeatureSuperRiver, kFeatureCanal, kFeatureSuezCanal})
        if (tile.has(feature))
            return false;
    return (tile.conditionFlags & (kHexAnchorage | kHexContaminated)) == 0 &&
           (tile.turnState & (kHexExclusionZone1 | kHexExclusionZone2)) == 0 && (tile.sideMarks & 0xC0) == 0;
}

// The figures of the whole map a terrain price reads: the road cost and whether weather applies.
std::uint64_t terrainWorld()
{
    const bool weather = gameOptions.option[kOptionEnvironment] != 0 && !advancedRulesAreOff();
    return (static_cast<std::uint64_t>(scenarioRoadCost()) << 2) | (weather ? 2u : 0u) | 1u;
}

// What a terrain price reads of the mover: its class, mountain and ski troops, and for the mixed
// and motorized classes the base cost its transport gives in an uncongested hex.
std::uint32_t terrainKey(int cls, const MoverProfile& profile)
{
    std::uint32_t band = 0;
    if (cls == kClassMixed || cls == kClassMotorized)
        band = static_cast<std::uint32_t>(std::max(1, std::min(2, (100 - profile.transportPercent) * 3 / 100)));
    return (static_cast<std::uint32_t>(cls) & 0xFFu) | (profile.mountain ? 0x100u : 0u) | (profile.ski ? 0x200u : 0u) |
           (band << 10);
}

// The entry price for a kept-price miss in a route search with the caches on (the profile is the
// search's unit's): a hex whose terrain alone decides it is priced once per mover key and kept for
// later units and searches while its terrain stays the same. Fresh prices never come here.
EntryPrice priceEntry(int fromColumn, int fromRow, int toColumn, int toRow, const CUnitType* unit, int force,
                      bool enemyTest, int movementClass, bool networkMode, const CrossedSide& side,
                      const MoverProfile* profile)
{
    const auto afresh = [&] {
        return priceEntryAfresh(fromColumn, fromRow, toColumn, toRow, unit, force, enemyTest, movementClass,
                                networkMode, side, profile);
    };
    if (profile == nullptr || networkMode || !searchCaches.enabled || !profile->usable || !profile->canSpend ||
        force < 0 || force > 1 || scenarioVariables.ceaseFire != 0 || !isOnMap(toColumn, toRow) ||
        !isOnMap(fromColumn, fromRow) || !areHexesAdjacent(fromColumn, fromRow, toColumn, toRow))
        return afresh();
    const int cls = movementClass != 0 ? movementClass : profile->ownClass;
    if (cls == kClassRiverine || cls == kClassRailroad)
        return afresh();
    const int index = hexIndex(toColumn, toRow);
    const TerrainTile& tile = terrainGrid[index];
    if (!terrainDecidesEntry(tile, index))
        return afresh();
    terrainPrices.holdFor(terrainWorld());
    const std::uint32_t key = terrainKey(cls, *profile);
    const std::uint64_t signature = terrainSignature(tile);
    const TerrainPriceTable::Price kept = terrainPrices.find(key, index, side.variant(), signature);
    if (kept.kind != 0)
        return {static_cast<EntryKind>(kept.kind), kept.cost};
    const EntryPrice entry = afresh();
    if (entry.cost >= std::numeric_limits<std::int16_t>::min() && entry.cost <= std::numeric_limits<std::int16_t>::max())
        terrainPrices.keep(key, index, side.variant(), signature,
                           {static_cast<std::uint8_t>(entry.kind), static_cast<std::int16_t>(entry.cost)});
    return entry;
}

// What the rest of a step's price reads of the entered hex (on the map): enemy ground or ground
// taken this turn, and a battle that may delay the entry.
constexpr int kEnemyGround = 1;
constexpr int kBattleHex = 2;

int enteredHexFacts(int toColumn, int toRow, int force)
{
    int facts = 0;
    if (hexOwner(toColumn, toRow) == 1 - force || changedHandsThisTurn(toColumn, toRow))
        facts |= kEnemyGround;
    const HexRef hex = makeHexRef(toColumn, toRow);
    if (hex.isPlayableHex() && hex.tile->roundsUsedTenths != 0)
        facts |= kBattleHex;
    return facts;
}

// What the rest of a step's price reads of the moving unit and the scenario: the same for every
// step of a route search, where it is worked out once (with both zone-of-control additions, for
// leaving a zone into a hex outside one and into a hex inside one); a single step works out only
// what it needs.
struct RestOfStep {
    bool networkMode = false;
    bool ceaseFire = false;
    bool zocAndGround = false;  // the enemy test is on and the unit is not attacking
    bool zoc = false;           // zones of control hold the unit
    bool zocKnown = false;      // the two additions below are worked out
    std::uint8_t sightMask = 0;
    int roadCost = 1;
    int fullInRoadCost = 0;
    int divisor = 1;
    int zocCost = 0;
    int handicap = 0;
    int zocIntoFree = 0;
    int zocIntoZoc = 0;
    bool groundKnown = false;  // the enemy-ground addition below is worked out
    int enemyGround = 0;
    const CUnitType* unit = nullptr;
    bool capFirstStep = false;  // the first step cap applies when leaving (capColumn, capRow)
    int capColumn = -1;
    int capRow = -1;
};

int zocAddition(const RestOfStep& rest, bool intoZoc)
{
    long long v = static_cast<long long>(rest.fullInRoadCost) * rest.zocCost * 25 / 100 / rest.divisor;
    if (intoZoc)
        v *= 2;
    v = (200 - rest.handicap) * v / 200;
    const long long step = std::min<long long>(rest.fullInRoadCost, v);
    const long long extra = rest.zocCost == 100 ? std::max<long long>(1, step) : step;
    return static_cast<int>(std::clamp<long long>(extra * rest.roadCost, -kImpassable, kImpassable));
}

int enemyGroundAddition(const RestOfStep& rest)
{
    const int rate = scenarioVariables.hexConversionRate;
    const auto w = static_cast<std::int16_t>(static_cast<long long>(rest.fullInRoadCost) * 1000 / rest.divisor *
                                             rate / 100 / 100);
    const int k = rate != 0 ? 1 : 0;
    return std::max(k, std::min<int>(rest.unit->fullMovement, w)) * rest.roadCost;
}

RestOfStep restOfStepFor(const CUnitType* unit, int force, bool enemyTest, int zocPercent, bool networkMode)
{
    RestOfStep rest;
    rest.networkMode = networkMode;
    rest.ceaseFire = scenarioVariables.ceaseFire != 0;
    rest.sightMask = kSpotFull[force];
    if (networkMode)
        return rest;
    rest.unit = unit;
    rest.roadCost = scenarioRoadCost();
    // 21. Zones of control and enemy ground.
    const int status = unitStatus(unit);
    rest.zocAndGround = enemyTest && status != kStatusAttack && status != kStatusLimitedAttack;
    if (rest.zocAndGround) {
        rest.divisor = std::max(1, 100 + zocPercent);
        rest.fullInRoadCost = unit->fullMovement / rest.roadCost;
        rest.zoc = status != kStatusAdvanced && !rest.ceaseFire;
        rest.zocCost = forceVariables.ZOCCost[force];
        rest.handicap = handicapDifference(force);
    }
    // 22. The first step out of its own hex never costs more than the movement left.
    rest.capFirstStep = (unit->characteristics & 0x7F4) == 0;
    rest.capColumn = unit->column;
    rest.capRow = unit->row;
    return rest;
}

// `facts` are the entered hex's enteredHexFacts; zocAt(true) answers whether the hex left lies in
// an enemy zone of control, zocAt(false) the hex entered.
template <class ZocAt>
MoveCost finishStep(int fromColumn, int fromRow, int toColumn, int toRow, const CUnitType* unit,
                    const RestOfStep& rest, int spentBefore, int cost, int facts, ZocAt&& zocAt)
{
    if (rest.networkMode) {
        // 20.
        if (rest.ceaseFire && (facts & kEnemyGround) != 0)
            add(cost, 100);
    } else {
        if (rest.zocAndGround) {
            if (rest.zoc && zocAt(true)) {
                const bool intoZoc = zocAt(false);
                if (rest.zocKnown)
                    add(cost, intoZoc ? rest.zocIntoZoc : rest.zocIntoFree);
                else
                    add(cost, zocAddition(rest, intoZoc));
            }
            if ((facts & kEnemyGround) != 0) {
                if (rest.ceaseFire)
                    return special(kImpassable);
                add(cost, rest.groundKnown ? rest.enemyGround : enemyGroundAddition(rest));
            }
        }
        if (rest.capFirstStep && rest.capColumn == fromColumn && rest.capRow == fromRow && cost < kExclusionZoneCost)
            cost = std::min(cost, movementToSpend(unit));
    }

    // 23.
    if (cost >= kImpassable)
        return special(kImpassable);
    if (cost == kBlockedByEnemy)
        return special(kBlockedByEnemy);
    // Without a battle in the hex the delay leaves the cost as it is.
    if ((facts & kBattleHex) == 0)
        return uniform(cost, spentBefore);
    return applyBattleDelay(unit, toColumn, toRow, cost, spentBefore);
}

}  // namespace

MoveCost landMoveCost(int fromColumn, int fromRow, int toColumn, int toRow, const CUnitType* unit, int force,
                      bool enemyTest, int movementClass, int zocPercent, bool networkMode, int spentBefore)
{
    const EntryPrice entry = priceEntryAfresh(fromColumn, fromRow, toColumn, toRow, unit, force, enemyTest,
                                              movementClass, networkMode, crossedSide(fromColumn, fromRow, toColumn, toRow),
                                              nullptr);
    if (entry.kind != EntryKind::Continued)
        return wholeStep(entry, unit, toColumn, toRow, spentBefore);
    const RestOfStep rest = restOfStepFor(unit, force, enemyTest, zocPercent, networkMode);
    return finishStep(fromColumn, fromRow, toColumn, toRow, unit, rest, spentBefore, entry.cost,
                      enteredHexFacts(toColumn, toRow, force), [&](bool left) {
                          return left ? zocMemo.at(fromColumn, fromRow, force, rest.sightMask)
                                      : zocMemo.at(toColumn, toRow, force, rest.sightMask);
                      });
}

namespace {

// Within one route search the map and the moving unit do not change, so the price of entering a
// hex is worked out once per side variant (road through the side or not, escarpments) and kept
// for the rest of the search: a search prices most hexes from two or three neighbours. Inside a
// sharing window the prices serve every later search of a unit with the same profile.
class EntryMemo {
public:
    static constexpr std::int8_t kUnknown = -1;
    // What a hex's facts byte holds beyond enteredHexFacts: whether its zone-of-control answer is
    // kept, and the answer.
    static constexpr std::int8_t kZocKnown = 4;
    static constexpr std::int8_t kInZoc = 8;
    // What a hex's road bits byte holds beyond the six side bits: whether its tile has an
    // escarpment byte.
    static constexpr std::int8_t kEscarpment = 64;

    // Half a cache line a hex: a step reads one, and the lines of a large map stay in the caches.
    // Entry prices are at most the impassable value, but a hostile road cost could give more:
    // such a price is not kept (its kind stays unknown) and is worked out at every step.
    struct alignas(32) Hex {
        std::uint32_t stamp = 0;
        std::int8_t roadBits = kUnknown;  // usableRoadBits of the six side bits and kEscarpment; unknown
        std::int8_t facts = kUnknown;     // enteredHexFacts and the zone-of-control bits; unknown
        std::array<std::int8_t, 6> variant{kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown};
        std::array<std::int16_t, kSideVariants> cost{};
        std::array<EntryKind, kSideVariants> kind{};  // Unknown: not kept
    };
    static_assert(sizeof(Hex) == 32);

    // Called at every step of a search before anything is read: the first step of a search
    // decides whether what earlier searches kept still holds. Inside a sharing window the moving
    // unit's own record may still differ between searches (the sharing key holds it for that
    // reason): such a change counts as a change of the movement state.
    void startSearch(const CUnitType* unit, int force, bool enemyTest, int movementClass)
    {
        if (runningSearchNumber != search_)
            beginSearch(unit, force, enemyTest, movementClass);
    }

    // What is kept of the hex, or null when the figures differ from the ones the memo was begun
    // with (then nothing is kept).
    Hex* hex(int index, const CUnitType* unit, int force, bool enemyTest, int movementClass)
    {
        if (unit != unit_ || force != force_ || enemyTest != enemyTest_ || movementClass != class_)
            return nullptr;
        return &hexOfSearch(index);
    }

    // What is kept of the hex for the search begun (startSearch with its own figures).
    Hex& hexOfSearch(int index)
    {
        Hex& hex = hexes_[static_cast<std::size_t>(index)];
        if (hex.stamp != stamp_) {
            // Copied from a constant: a fresh Hex built on the stack would cost every step an
            // aligned frame.
            static const Hex fresh{};
            std::memcpy(static_cast<void*>(&hex), &fresh, sizeof(Hex));
            hex.stamp = stamp_;
        }
        return hex;
    }

    // Asks the processor to fetch the kept lines of the hex's six neighbours (a hex inside the
    // grid's edge) before they are priced.
    void prefetchAround(int index) const
    {
        const Hex* hex = hexes_.data() + index;
        for (int column = -1; column <= 1; ++column) {
            __builtin_prefetch(hex + column * kMapSize - 1);
            __builtin_prefetch(hex + column * kMapSize + 1);
        }
    }

    // Whether the hex left lies in an enemy zone of control: a search prices the steps out of one
    // hex one after another, so the last answer is kept.
    template <class Ask>
    bool leftHexInZoc(int index, Ask&& ask)
    {
        if (index != leftIndex_ || stamp_ != leftStamp_) {
            leftIndex_ = index;
            leftStamp_ = stamp_;
            leftInZoc_ = ask();
        }
        return leftInZoc_;
    }

    // The profile of the running search's unit.
    const MoverProfile& profile() const { return profile_; }

    // Memory held, for the benchmarks.
    std::size_t bytes() const { return hexes_.capacity() * sizeof(Hex); }

private:
    [[gnu::noinline]] void beginSearch(const CUnitType* unit, int force, bool enemyTest, int movementClass)
    {
        search_ = runningSearchNumber;
        const bool inTable = isUnitInTable(unit);
        std::uint64_t epoch = pricingEpoch();
        if (epoch == epoch_ && unit == unit_ && inTable && std::memcmp(&record_, unit, sizeof(CUnitType)) != 0) {
            noteMovementStateChange();
            epoch = pricingEpoch();
        }
        const MoverProfile profile = moverProfile(unit, force, enemyTest, movementClass);
        if (epoch != epoch_ || !(profile == profile_))
            begin();
        epoch_ = epoch;
        profile_ = profile;
        unit_ = unit;
        force_ = force;
        enemyTest_ = enemyTest;
        class_ = movementClass;
        if (inTable)
            std::memcpy(&record_, unit, sizeof(CUnitType));
    }

    void begin()
    {
        if (hexes_.empty())
            hexes_.assign(kHexCount, Hex{});
        if (++stamp_ == 0) {
            std::fill(hexes_.begin(), hexes_.end(), Hex{});
            stamp_ = 1;
        }
    }

    std::vector<Hex> hexes_;
    std::uint64_t search_ = 0;
    std::uint64_t epoch_ = 0;
    std::uint32_t stamp_ = 0;
    const CUnitType* unit_ = nullptr;
    int force_ = -1;
    bool enemyTest_ = false;
    int class_ = 0;
    int leftIndex_ = -1;
    std::uint32_t leftStamp_ = 0;
    bool leftInZoc_ = false;
    MoverProfile profile_;
    CUnitType record_{};
};

EntryMemo entryMemo;

// The rest of a step's price for the running search, worked out at its first step that needs it.
class RestOfStepMemo {
public:
    const RestOfStep& of(const CUnitType* unit, int force, bool enemyTest, int zocPercent)
    {
        if (runningSearchNumber != search_ || unit != unit_ || force != force_ || enemyTest != enemyTest_ ||
            zocPercent != zocPercent_) {
            search_ = runningSearchNumber;
            unit_ = unit;
            force_ = force;
            enemyTest_ = enemyTest;
            zocPercent_ = zocPercent;
            rest_ = restOfStepFor(unit, force, enemyTest, zocPercent, false);
            if (rest_.zoc) {
                rest_.zocIntoFree = zocAddition(rest_, false);
                rest_.zocIntoZoc = zocAddition(rest_, true);
                rest_.zocKnown = true;
            }
            if (rest_.zocAndGround) {
                rest_.enemyGround = enemyGroundAddition(rest_);
                rest_.groundKnown = true;
            }
        }
        return rest_;
    }

private:
    std::uint64_t search_ = 0;
    const CUnitType* unit_ = nullptr;
    int force_ = -1;
    bool enemyTest_ = false;
    int zocPercent_ = 0;
    RestOfStep rest_;
};

RestOfStepMemo restOfStep;

bool fitsKeptCost(int cost)
{
    return cost >= std::numeric_limits<std::int16_t>::min() && cost <= std::numeric_limits<std::int16_t>::max();
}

}  // namespace

namespace {

// The parts of a kept step price that run once per hex or side, out of line so that the common
// step stays short.

// The side variant toward the hex left and the entry price for it, worked out and kept.
[[gnu::noinline]] EntryPrice keepEntryPrice(EntryMemo::Hex& kept, std::size_t direction, int fromColumn, int fromRow,
                                           int toColumn, int toRow, const CUnitType* unit, int force, bool enemyTest,
                                           int movementClass)
{
    if (kept.roadBits < 0)
        kept.roadBits = static_cast<std::int8_t>((usableRoadBits(makeHexRef(toColumn, toRow)) & 63) |
                                                 (hasEscarpmentByte(tileAt(toColumn, toRow)) ? EntryMemo::kEscarpment : 0));
    const CrossedSide side = crossedSideOnMap(fromColumn, fromRow, toColumn, toRow, kept.roadBits & 63, 1 << direction,
                                              (kept.roadBits & EntryMemo::kEscarpment) != 0);
    if (kept.variant[direction] < 0)
        kept.variant[direction] = static_cast<std::int8_t>(side.variant());
    const auto variant = static_cast<std::size_t>(kept.variant[direction]);
    if (kept.kind[variant] != EntryKind::Unknown)
        return {kept.kind[variant], kept.cost[variant]};
    const EntryPrice entry =
        priceEntry(fromColumn, fromRow, toColumn, toRow, unit, force, enemyTest, movementClass, false, side,
                   &entryMemo.profile());
    if (fitsKeptCost(entry.cost)) {
        kept.kind[variant] = entry.kind;
        kept.cost[variant] = static_cast<std::int16_t>(entry.cost);
    }
    return entry;
}

[[gnu::noinline]] void keepFacts(EntryMemo::Hex& kept, int toColumn, int toRow, int force)
{
    kept.facts = static_cast<std::int8_t>(enteredHexFacts(toColumn, toRow, force));
}

[[gnu::noinline]] void keepZoc(EntryMemo::Hex& kept, int toColumn, int toRow, int force, std::uint8_t sightMask)
{
    kept.facts = static_cast<std::int8_t>(kept.facts | EntryMemo::kZocKnown |
                                          (zocMemo.at(toColumn, toRow, force, sightMask) ? EntryMemo::kInZoc : 0));
}

[[gnu::noinline]] MoveCost freshStep(int fromColumn, int fromRow, int toColumn, int toRow, const CUnitType* unit,
                                     int force, bool enemyTest, int movementClass, int zocPercent, int spentBefore)
{
    return landMoveCost(fromColumn, fromRow, toColumn, toRow, unit, force, enemyTest, movementClass, zocPercent, false,
                        spentBefore);
}

}  // namespace

namespace {

// The price of a step from what is kept of the entered hex; `direction` is the bit index of its
// side facing the hex left. `restOfStepNow()` gives the rest of the step for the search.
template <class Rest>
MoveCost keptStep(EntryMemo::Hex& kept, std::size_t direction, int fromColumn, int fromRow, int toColumn, int toRow,
                  const CUnitType* unit, int force, bool enemyTest, int movementClass, int spentBefore,
                  Rest&& restOfStepNow)
{
    const std::int8_t variant = kept.variant[direction];
    EntryPrice entry{EntryKind::Unknown, 0};
    if (variant >= 0)
        entry = {kept.kind[static_cast<std::size_t>(variant)], kept.cost[static_cast<std::size_t>(variant)]};
    if (entry.kind == EntryKind::Unknown)
        entry = keepEntryPrice(kept, direction, fromColumn, fromRow, toColumn, toRow, unit, force, enemyTest,
                               movementClass);
    if (entry.kind != EntryKind::Continued)
        return wholeStep(entry, unit, toColumn, toRow, spentBefore);
    if (kept.facts < 0)
        keepFacts(kept, toColumn, toRow, force);
    const RestOfStep& rest = restOfStepNow();
    return finishStep(fromColumn, fromRow, toColumn, toRow, unit, rest, spentBefore, entry.cost,
                      kept.facts & (kEnemyGround | kBattleHex), [&](bool left) {
                          if (left)
                              return entryMemo.leftHexInZoc(hexIndex(fromColumn, fromRow), [&] {
                                  return zocMemo.at(fromColumn, fromRow, force, rest.sightMask);
                              });
                          if ((kept.facts & EntryMemo::kZocKnown) == 0)
                              keepZoc(kept, toColumn, toRow, force, rest.sightMask);
                          return (kept.facts & EntryMemo::kInZoc) != 0;
                      });
}

// The river and rail classes read more of the hex left than the side crossed: their steps are
// never kept.
bool keepsStepsOf(const CUnitType* unit, int movementClass)
{
    const int cls = movementClass != 0 || !isValidUnit(unit) ? movementClass : getUnitMovementClass(unit, false);
    return cls != kClassRiverine && cls != kClassRailroad;
}

// The land route search begun by beginLandSearchSteps: what its steps would otherwise check
// again at every step.
struct LandSearchSteps {
    const CUnitType* unit = nullptr;
    int force = 0;
    bool enemyTest = false;
    int movementClass = 0;
    int zocPercent = 0;
    const RestOfStep* rest = nullptr;  // worked out at the first step that needs it
};

LandSearchSteps landSearch;

}  // namespace

MoveCost landMoveCostInSearch(int fromColumn, int fromRow, int toColumn, int toRow, const CUnitType* unit, int force,
                              bool enemyTest, int movementClass, int zocPercent, int spentBefore)
{
    if (runningSearchNumber == 0 || !searchCaches.enabled)
        return landMoveCost(fromColumn, fromRow, toColumn, toRow, unit, force, enemyTest, movementClass, zocPercent,
                            false, spentBefore);
    entryMemo.startSearch(unit, force, enemyTest, movementClass);
    if (!keepsStepsOf(unit, movementClass) || !isOnMap(fromColumn, fromRow) || !isOnMap(toColumn, toRow) ||
        !areHexesAdjacent(fromColumn, fromRow, toColumn, toRow))
        return freshStep(fromColumn, fromRow, toColumn, toRow, unit, force, enemyTest, movementClass, zocPercent,
                         spentBefore);
    EntryMemo::Hex* kept = entryMemo.hex(hexIndex(toColumn, toRow), unit, force, enemyTest, movementClass);
    if (kept == nullptr)
        return freshStep(fromColumn, fromRow, toColumn, toRow, unit, force, enemyTest, movementClass, zocPercent,
                         spentBefore);
    // The side crossed, by the bit of the entered hex that faces the hex left.
    const int sideBit = sideToward(toColumn, toRow, fromColumn, fromRow);
    const auto direction = static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(sideBit)));
    return keptStep(*kept, direction, fromColumn, fromRow, toColumn, toRow, unit, force, enemyTest, movementClass,
                    spentBefore, [&]() -> const RestOfStep& { return restOfStep.of(unit, force, enemyTest, zocPercent); });
}

bool beginLandSearchSteps(const CUnitType* unit, int force, bool enemyTest, int movementClass, int zocPercent)
{
    if (runningSearchNumber == 0 || !searchCaches.enabled)
        return false;
    entryMemo.startSearch(unit, force, enemyTest, movementClass);
    if (!keepsStepsOf(unit, movementClass))
        return false;
    landSearch = {unit, force, enemyTest, movementClass, zocPercent, nullptr};
    return true;
}

void prefetchLandSearchSteps(int column, int row)
{
    if (column > 0 && row > 0 && column < kLargestMapIndex && row < kLargestMapIndex) {
        entryMemo.prefetchAround(hexIndex(column, row));
        zocMemo.prefetch(hexIndex(column, row));
    }
}

MoveCost landSearchStep(int fromColumn, int fromRow, int toColumn, int toRow, int side, int spentBefore)
{
    const LandSearchSteps& s = landSearch;
    if (!isOnMap(fromColumn, fromRow))
        return freshStep(fromColumn, fromRow, toColumn, toRow, s.unit, s.force, s.enemyTest, s.movementClass,
                         s.zocPercent, spentBefore);
    return keptStep(entryMemo.hexOfSearch(hexIndex(toColumn, toRow)), static_cast<std::size_t>(side), fromColumn,
                    fromRow, toColumn, toRow, s.unit, s.force, s.enemyTest, s.movementClass, spentBefore,
                    []() -> const RestOfStep& {
                        if (landSearch.rest == nullptr)
                            landSearch.rest = &restOfStep.of(landSearch.unit, landSearch.force, landSearch.enemyTest,
                                                             landSearch.zocPercent);
                        return *landSearch.rest;
                    });
}

std::size_t stepPriceMemoryBytes()
{
    return entryMemo.bytes() + stackGrids.bytes() + zocMemo.bytes() + vehicleMemo.bytes() + terrainPrices.bytes();
}

bool everyLandEntrySpecial(int column, int row, const CUnitType* unit, int force, bool enemyTest, int movementClass)
{
    // The checks of priceEntryAfresh that read nothing of the hex left or the side crossed, in
    // its order; each one that ends a step there with a blocked or impassable price.
    if (force < 0 || force > 1 || !isValidUnit(unit) || !unitHasEquipment(unit) || !isOnMap(column, row))
        return true;
    if (scenarioVariables.ceaseFire != 0 && hexOwner(column, row) == 1 - force)
        return true;
    if (movementToSpend(unit) == 0)
        return true;
    const int cls = movementClass != 0 ? movementClass : getUnitMovementClass(unit, false);
    if (cls == kClassAirborne)
        return ownUnitsIn(column, row, force) >= 9;
    if (cls == kClassAir || cls == kClassNavalAir)
        return false;
    if (inExclusionZone(column, row))
        return true;
    if (cls == kClassAirmobile)
        return ownUnitsIn(column, row, force) >= 9;
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isPlayableHex())
        return true;
    const CUnitType* occupant = topUnit(column, row);
    if (!unitHasEquipment(occupant))
        return false;
    if (unitForce(occupant) == force)
        return ownUnitsIn(column, row, force) >= 9;
    return enemyTest && (hex.tile->sideMarks & kSpotFull[force]) != 0;
}
