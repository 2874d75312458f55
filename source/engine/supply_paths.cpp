// The supply traces of one force: the floods from its supply points by rail, by road and (under
// the old rules) by tiers of going, the reach of its supply units, and the levels and class bits
// they leave on the map.
#include "engine/supply_paths.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/air_log.h"
#include "engine/movement_costs.h"
#include "engine/supply_open_buckets.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/supply_levels.h"
#include "base/text_helpers.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// stepCost returns this for a step that cannot be taken. It lies above kRouteLimit, so a hex
// opened at this cost is thrown away when it is popped.
constexpr int kImpassable = 19999;
constexpr int kRouteLimit = 19989;
// A lower tier is better, and 0 in a cell means that no route has opened it. The open list serves
// the tiers in this order for the Old and SupplyUnit floods.
constexpr int kRailTier = 2;
constexpr int kRoadTier = 3;
constexpr int kFairTier = 4;
constexpr int kRoughTier = 5;
constexpr int kOutTier = 6;
constexpr std::uint8_t kClosed = 1;
constexpr std::uint8_t kReached = 2;
constexpr int kSupplyIcon = 123;

// Full, three quarters, half and quarter class bits of the first force; the second force's are
// one place higher.
constexpr std::uint8_t kClassBits[4] = {0x01, 0x04, 0x10, 0x40};
constexpr std::uint8_t kForce1Classes = 0x55;

// For example, class index 1 gives 0x04 for force 0 and 0x08 for force 1, so both forces share one
// byte without overlap.
std::uint8_t classBit(int classIndex, int force)
{
    return static_cast<std::uint8_t>(kClassBits[classIndex] << (force == 0 ? 0 : 1));
}
std::uint8_t classMask(int force) { return static_cast<std::uint8_t>(kForce1Classes << (force == 0 ? 0 : 1)); }
std::uint8_t simplifiedMark(int force) { return force == 0 ? 0x10 : 0x20; }

// Never below 1, because computeDecayLevel divides by it.
int roadRadius(int force) { return std::max(1, forceVariables.roadSupplyRadius[force]); }

// Callers compare the masked flag directly with a force index of 0 or 1.
int hexOwner(int column, int row) { return terrainGrid[hexIndex(column, row)].ownerAndWeather & kHexOwnerForce2; }

// The hex distance to the off-map goal (-1, -1) that every flood aims at, with the half-row
// offset of column -1 taken by truncating division as the search always did.
int distanceToNoGoal(int column, int row)
{
    const int shifted = row - (column + column % 2) / 2;
    const int goalShifted = -1 - (-1 + (-1 % 2)) / 2;
    return (std::abs(column + 1) + std::abs(shifted - goalShifted) + std::abs((column + shifted) - (-1 + goalShifted))) /
           2;
}

// A supply point's strength (0 stands for 100); -1 for a free entry, off the map, on a hex the
// force does not own, or with a negative strength that only a damaged file can hold.
int usablePointStrength(int force, int point)
{
    const SupplyPoint& entry = supplyPoints[force][point];
    // The map check has to come first, since hexOwner indexes the terrain grid with these
    // coordinates.
    if (!isOnMap(entry.column, entry.row) || hexOwner(entry.column, entry.row) != force || entry.supply < 0)
        return -1;
    return entry.supply == 0 ? 100 : entry.supply;
}

constexpr SupplyCell kUnreachedCell{0, 0, -1, -1, -1, -1, -1, 0, 0, 0};

// One flood of a given kind. run seeds the cells through reset, then keeps popping the front hex,
// prices the steps to its neighbours with stepCost and records the better routes with openNode.
// The cells stay filled after the run, because the level passes and supplyPathCell read them
// later.
class SupplyFlood {
public:
    explicit SupplyFlood(SupplyPathKind kind);

    // The cells cover the map's columns; a flood that runs off the map (only figures a damaged
    // file holds let it) gets the columns it reaches as it reaches them, unreached as after a reset.
    // Past the cells every hex reads as unreached.
    SupplyCell& cell(int index)
    {
        const auto at = static_cast<std::size_t>(index);
        // Growing may move all the cells, so a SupplyCell reference must not be held across a call
        // that can reach a new column.
        if (at >= cells_.size() && index >= 0 && index < kHexCount)
            cells_.resize((at / kMapSize + 1) * kMapSize, kUnreachedCell);
        return cells_[at];
    }
    const SupplyCell& cell(int index) const
    {
        return static_cast<std::size_t>(index) < cells_.size() ? cells_[static_cast<std::size_t>(index)]
                                                                : kUnreachedCell;
    }
    // False until the first run of this flood.
    bool allocated() const { return !cells_.empty(); }
    void run(int force);

private:
    // The SupplyUnit flood counts as false here, although it is run together with Rail and Road:
    // it spreads by rising cost, as Old does, and not by falling supply level.
    bool isNewRules() const { return kind_ == SupplyPathKind::Rail || kind_ == SupplyPathKind::Road; }
    void reset(int force);
    int stepCost(int column, int row, int toColumn, int toRow, const SupplyCell& from, int force, int& tier) const;
    int oldTier(const SupplyCell& from, int toColumn, int toRow, int cost, int force) const;
    void openNode(int from, int to, int tier, int cost, std::int64_t value, bool accumulate);

    SupplyPathKind kind_;
    std::vector<SupplyCell> cells_;
    SupplyOpenBuckets& list_;  // one list serves every flood: only one runs at a time
    int force_ = 0;
};

SupplyOpenBuckets& sharedSupplyBuckets()
{
    static SupplyOpenBuckets buckets;
    return buckets;
}

SupplyFlood::SupplyFlood(SupplyPathKind kind) : kind_(kind), list_(sharedSupplyBuckets()) {}

// There is one flood per kind and not per force, so running a kind for one force overwrites what
// it held for the other. Passes that read the cells must come before the next run.
SupplyFlood& floodOf(SupplyPathKind kind)
{
    static SupplyFlood rail(SupplyPathKind::Rail);
    static SupplyFlood road(SupplyPathKind::Road);
    static SupplyFlood units(SupplyPathKind::SupplyUnit);
    static SupplyFlood old(SupplyPathKind::Old);
    switch (kind) {
    case SupplyPathKind::Rail:
        return rail;
    case SupplyPathKind::Road:
        return road;
    case SupplyPathKind::SupplyUnit:
        return units;
    default:
        return old;
    }
}

void SupplyFlood::reset(int force)
{
    force_ = force;
    // The map's columns and the one past its last (its neighbours are looked at): a small map's
    // floods stay small, and three of them are kept between turns.
    const std::size_t wanted = static_cast<std::size_t>(std::clamp(mapMaxColumn + 2, 1, kMapSize)) * kMapSize;
    // Also true when the last flood ran off the map and grew its cells, which brings them back to
    // the map's size.
    if (cells_.size() != wanted) {
        cells_.assign(wanted, SupplyCell{});
        cells_.shrink_to_fit();
    }
    // totalSearch is not cleared: openNode writes it whenever it opens a hex, and run reads it
    // only for opened hexes.
    for (SupplyCell& c : cells_) {
        c.stepCostIn = -1;
        c.parentColumn = -1;
        c.parentRow = -1;
        c.totalCost = 0;
        c.marks = 0;
        c.tierCost = 0;
        c.tier = 0;
        c.sourceIndex = -1;
        c.sourceStrength = -1;
    }
    // Rail and Road keys are supply levels, so the highest comes first; the other two use costs,
    // lowest first within each tier.
    list_.reset(isNewRules() ? SupplyOpenBuckets::Order::KeyFalling : SupplyOpenBuckets::Order::TierThenKeyRising);

    if (kind_ == SupplyPathKind::SupplyUnit) {
        for (int index = force * kUnitsPerForce; index < (force + 1) * kUnitsPerForce; ++index) {
            const CUnitType* unit = unitAt(index);
            const bool supplyIcon = iconTypeOf(unit->iconId) == kSupplyIcon ||
                                    (unit->secondaryIconId != -1 && iconTypeOf(unit->secondaryIconId) == kSupplyIcon);
            if (!isValidUnit(unit) || !supplyIcon || !isOnMap(unit->column, unit->row) || !unitHasEquipment(unit))
                continue;
            const int at = hexIndex(unit->column, unit->row);
            // The road tier here only has to be non-zero and below kOutTier: supplyUnitCoverage
            // skips cells of tier 0, and each step away from the seed gets kOutTier from stepCost.
            openNode(at, at, kRoadTier, 0, 0, false);
            cell(at).sourceIndex = index;
        }
        return;
    }
    for (int point = 0; point < kSupplyPointsPerForce; ++point) {
        const int strength = usablePointStrength(force, point);
        if (strength < 0)
            continue;
        const int at = hexIndex(supplyPoints[force][point].column, supplyPoints[force][point].row);
        // When two points share a hex, the later one in the table replaces the index and strength
        // of the earlier.
        cell(at).sourceIndex = point;
        cell(at).sourceStrength = strength;
        // The strength goes into the search total, which orders the list; totalCost, the figure
        // the route limit tests, still starts at 0.
        if (kind_ == SupplyPathKind::Old)
            openNode(at, at, kRailTier, 0, strength, false);
        else
            openNode(at, at, kind_ == SupplyPathKind::Rail ? kRailTier : kRoadTier, 0,
                     static_cast<std::int64_t>(strength) * 100, false);
    }
}

// Records a route into a hex and queues it, replacing any route it had. For Rail and Road, value
// is the supply level and becomes the key as it is. For the other kinds it is what this step adds
// to the search total, or for an Old seed the point's strength.
void SupplyFlood::openNode(int from, int to, int tier, int cost, std::int64_t value, bool accumulate)
{
    const SupplyCell parent = cell(from);  // a copy: a seed is its own parent
    SupplyCell& hex = cell(to);
    hex.marks = static_cast<std::uint8_t>((hex.marks & ~kClosed) | kReached);
    hex.parentColumn = static_cast<std::int16_t>(from / kMapSize);
    hex.parentRow = static_cast<std::int16_t>(from % kMapSize);
    hex.sourceIndex = parent.sourceIndex;
    hex.stepCostIn = cost;
    // The full route cost from the source, kept apart from tierCost, which covers only the stretch
    // within the current tier.
    hex.totalCost = parent.totalCost + cost;
    if (isNewRules()) {
        hex.sourceStrength = parent.sourceStrength;
        hex.totalSearch = static_cast<std::int32_t>(value);
        hex.tier = static_cast<std::uint8_t>(tier);
        list_.insert(to, tier, value);
        return;
    }
    if (kind_ == SupplyPathKind::Old)
        hex.sourceStrength = parent.sourceStrength;
    // Dropping to a worse tier starts the count again, so each tier gets its own allowance. From a
    // road hex with tierCost 3, a step of cost 1 into the fair tier leaves tierCost 1; a step that
    // stays on the road tier would leave 4. With accumulate set, the parent's figures carry on
    // even across tiers.
    if (!accumulate && parent.tier < tier) {
        hex.totalSearch = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -2147483647LL, 2147483647LL));
        hex.tierCost = cost;
    } else {
        // Saturating: only a damaged file's strengths come near the limit.
        hex.totalSearch = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(parent.totalSearch + value, -2147483647LL, 2147483647LL));
        hex.tierCost = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(static_cast<std::int64_t>(parent.tierCost) + cost, -2147483647LL, 2147483647LL));
    }
    hex.tier = static_cast<std::uint8_t>(tier);
    // Adds the distance only to the key and not to the stored total, so it does not pile up along
    // the route.
    list_.insert(to, tier, static_cast<std::int64_t>(hex.totalSearch) + distanceToNoGoal(to / kMapSize, to % kMapSize));
}

// Picks the tier a route has after one step, from the tier it is in, the cost spent in that tier
// and the going that isSupplyBlocked lets through. With a radius of 3, a road route at tierCost 2
// taking a step of cost 1 stays on the road tier (2 + 1 <= 3). At tierCost 3 the next step falls
// to the fair tier, if going 4 fits. Returns 0 when the hex cannot be entered.
int SupplyFlood::oldTier(const SupplyCell& from, int toColumn, int toRow, int cost, int force) const
{
    const int r = roadRadius(force);
    const int a = from.tierCost;
    const auto fits = [&](int going) { return !isSupplyBlocked(toColumn, toRow, going, force); };
    switch (from.tier) {
    case kRailTier:
        // The rail tier has no distance limit. Leaving it for worse going costs the tier at once
        // when that single step is longer than the radius.
        if (fits(2))
            return kRailTier;
        if (fits(3))
            return cost > r ? kOutTier : kRoadTier;
        if (fits(4))
            return cost > r ? kOutTier : kFairTier;
        if (fits(5))
            return cost > r ? kOutTier : kRoughTier;
        break;
    case kRoadTier:
        if (a + cost <= r && fits(3))
            return kRoadTier;
        // Reached when the allowance is spent. At radius 3, tierCost 2 and step cost 2 neither
        // test holds (4 > 3, 2 < 3), so the route goes straight to kOutTier if going 5 fits.
        if (a >= r && fits(4))
            return kFairTier;
        if (a + cost <= r && fits(4))
            return kFairTier;
        break;
    case kFairTier:
        if (a + cost <= r && fits(4))
            return kFairTier;
        if (a >= r && fits(5))
            return kRoughTier;
        if (a + cost <= r && fits(5))
            return kRoughTier;
        break;
    case kRoughTier:
        // The step's own cost is not added here: a rough route passes its tier one hex further.
        if (a <= r && fits(5))
            return kRoughTier;
        break;
    default:
        break;
    }
    // Routes already in kOutTier come here directly and have no distance limit of their own in
    // this function.
    return fits(5) ? kOutTier : 0;
}

// Prices one step and sets the tier it leads to. Returns early without touching tier for blocked
// steps and outside play, so the caller must set a default first; run passes kOutTier.
int SupplyFlood::stepCost(int column, int row, int toColumn, int toRow, const SupplyCell& from, int force,
                          int& tier) const
{
    if (!isOnMap(toColumn, toRow) || !areHexesAdjacent(column, row, toColumn, toRow))
        return kImpassable;
    // Outside play every adjacent step on the map is free, and units and terrain are not looked
    // at.
    if (!isGameInPlay())
        return 0;
    const int enemy = 1 - force;
    const CUnitType* occupant = hexOccupant(makeHexStackRef(toColumn, toRow));
    const bool ownOccupant = isUnitInTable(occupant) && unitForce(occupant) == force;
    // Under a cease-fire the Rail and Road floods may pass any hex the force owns, whoever stands
    // there or next to it; only hexes it does not own are tested for enemy neighbours.
    if (isNewRules() && scenarioVariables.ceaseFire != 0) {
        if (hexOwner(toColumn, toRow) != force && isAnyNeighbourOfForce(toColumn, toRow, enemy))
            return kImpassable;
    } else if (!ownOccupant) {
        const bool enemyOccupant = isUnitInTable(occupant) && unitForce(occupant) == enemy;
        if (enemyOccupant || isAnyNeighbourOfForce(toColumn, toRow, enemy))
            return kImpassable;
    }
    if (kind_ == SupplyPathKind::Old) {
        // Both ends of the step count: extra distances of 1 and 2 give a cost of 1 + 1 + 2 = 4.
        const int cost = 1 + terrainGrid[hexIndex(column, row)].extraDistance +
                         terrainGrid[hexIndex(toColumn, toRow)].extraDistance;
        tier = oldTier(from, toColumn, toRow, cost, force);
        return tier == 0 ? kImpassable : cost;
    }
    // Only a route still in the rail tier can continue by rail, and such a step is free. Once a
    // route has left the rail it carries kOutTier and cannot join it again; Road seeds start in
    // kRoadTier and so never take this branch.
    if (isNewRules() && from.tier == kRailTier) {
        const MoveCost rail = landMoveCost(column, row, toColumn, toRow, nullUnit, force, true, 11, 0, true, 0);
        if (rail.cost == scenarioVariables.roadCost) {
            tier = kRailTier;
            return 0;
        }
    }
    tier = kOutTier;
    return landMoveCost(column, row, toColumn, toRow, nullUnit, force, true, 4, 0, true, 0).cost;
}

void SupplyFlood::run(int force)
{
    reset(force);
    // The supply units' flood ends at the road radius, while the others run on to the general
    // route limit.
    const int limit = kind_ == SupplyPathKind::SupplyUnit ? roadRadius(force) : kRouteLimit;
    int current = -1;  // the start lies off the map: the first hex comes from the list
    for (;;) {
        if (current >= 0) {
            const int column = current / kMapSize;
            const int row = current % kMapSize;
            // Looks at the whole 3 by 3 block, which also holds hexes that do not touch this one;
            // the adjacency test below drops those. The bounds are the grid's and not the map's.
            for (int c = std::max(column - 1, 0); c <= std::min(column + 1, kLargestMapIndex); ++c) {
                for (int r = std::max(row - 1, 0); r <= std::min(row + 1, kLargestMapIndex); ++r) {
                    const int index = hexIndex(c, r);
                    // A closed hex has been popped and its neighbours worked through, so its route
                    // is final.
                    if (index == current || (cell(index).marks & kClosed) != 0)
                        continue;
                    // Taken only after the line above has touched the neighbour's cell. That call
                    // may grow the cells, which would leave an earlier reference dangling.
                    const SupplyCell& from = cell(current);
                    int tier = kOutTier;
                    const int cost = stepCost(column, row, c, r, from, force, tier);
                    // An adjacent hex that cannot be entered is not skipped here. For Rail, Road
                    // and SupplyUnit it is opened with kImpassable as its cost, so stepCostIn
                    // records the failure, which computeSupplyLevels later tests with
                    // isSpecialCost.
                    if (cost == kImpassable && !areHexesAdjacent(column, row, c, r))
                        continue;
                    if (kind_ == SupplyPathKind::Old && isSpecialCost(cost))
                        continue;
                    const bool reached = (cell(index).marks & kReached) != 0;
                    if (isNewRules()) {
                        // Routes are compared by the level they deliver and not by cost, since
                        // their points may differ in strength. One radius away from a point of
                        // strength 100 the level is 8000, which beats 5500 on the very hex of a
                        // point of strength 50.
                        const int value = supplyDecayLevel(from.totalCost + cost, from.sourceStrength, force);
                        if (!reached ||
                            value > supplyDecayLevel(cell(index).totalCost, cell(index).sourceStrength, force))
                            openNode(current, index, tier, cost, value, false);
                    } else if (!reached) {
                        openNode(current, index, tier, cost, cost, false);
                    } else if (kind_ == SupplyPathKind::SupplyUnit) {
                        if (static_cast<std::int64_t>(from.totalSearch) + cost < cell(index).totalSearch)
                            openNode(current, index, tier, cost, cost, false);
                    } else if (tier <= cell(index).tier && from.tierCost + cost < cell(index).tierCost) {
                        openNode(current, index, tier, cost, cost, true);
                    }
                }
            }
            SupplyCell& done = cell(current);
            // Replaces the marks, so kReached goes too. After the run, a finished hex is known by
            // its tier and stepCostIn.
            done.marks = kClosed;
        }
        int next = -1;
        int tier = 0;
        std::int64_t key = 0;
        // Entries beyond the limit are dropped without being closed, so a better route found later
        // can still open the same hex.
        while (list_.pop(next, tier, key)) {
            const std::int32_t total = cell(next).totalCost;
            if (total >= 0 && total <= limit)
                break;
            next = -1;
        }
        // The list has run dry, which is the only way the flood ends.
        if (next < 0)
            return;
        current = next;
    }
}

// Turns the Old flood's tier for one hex into a class bit and a supply figure. The bit follows the
// tier alone: a fair hex of a point of strength 50 keeps the three quarters bit, although its
// figure is 7500 * 50 / 100 = 3750.
void levelOldHex(int force, int column, int row)
{
    const int index = hexIndex(column, row);
    const SupplyCell& hex = floodOf(SupplyPathKind::Old).cell(index);
    TerrainTile& tile = terrainGrid[index];
    // Clears only this force's four bits; the other force's share the byte.
    tile.supplyLevels &= static_cast<std::uint8_t>(~classMask(force));
    std::int64_t level = 0;
    switch (hex.tier) {
    case kRailTier:
        // The rail net carries a point's full supply whatever its strength.
        tile.supplyLevels |= classBit(0, force);
        forceSupplyGrid[force][index] = 10000;
        return;
    case kRoadTier:
        level = 10000;
        tile.supplyLevels |= classBit(0, force);
        break;
    case kFairTier:
        level = 7500;
        tile.supplyLevels |= classBit(1, force);
        break;
    case kRoughTier:
        level = 5000;
        tile.supplyLevels |= classBit(2, force);
        break;
    case kOutTier:
        level = 2500;
        tile.supplyLevels |= classBit(3, force);
        break;
    default:
        break;
    }
    // The cell's source and its tier should agree; a mismatch is logged and the work goes on.
    if (hex.sourceIndex >= 0 && level == 0)
        logCategoryLine("Supply   :", printfText("SUPPLY ERROR:Not Supplied (%d,%d), %d, %x", column, row,
                                                    hex.tier, tile.supplyLevels));
    if (hex.sourceIndex < 0 && level != 0)
        logCategoryLine("Supply   :", printfText("SUPPLY ERROR:Supplied (%d,%d), %d, %x", column, row, hex.tier,
                                                    tile.supplyLevels));
    // A stored strength of 0 leaves the figure unscaled, which matches its meaning of 100.
    if (hex.sourceIndex >= 0 && hex.sourceIndex < kSupplyPointsPerForce &&
        supplyPoints[force][hex.sourceIndex].supply != 0) {
        level = supplyPoints[force][hex.sourceIndex].supply * level / 100;
        // Scaling never goes below a quarter: 2500 at strength 50 would be 1250 and is lifted to
        // 2500 again.
        if (level <= 2500)
            level = 2500;
    }
    forceSupplyGrid[force][index] = static_cast<std::int32_t>(std::min<std::int64_t>(level, 2147483647LL));
}

// Works out the class bit from the tier a second time and logs a difference; it changes nothing on
// the map.
void checkOldHex(int force, int column, int row)
{
    const int index = hexIndex(column, row);
    const int tier = floodOf(SupplyPathKind::Old).cell(index).tier;
    const std::uint8_t bits = terrainGrid[index].supplyLevels & classMask(force);
    std::uint8_t expected = 0;
    if (tier == kRailTier || tier == kRoadTier)
        expected = classBit(0, force);
    else if (tier >= kFairTier && tier <= kOutTier)
        expected = classBit(tier - kRoadTier, force);
    if (bits != expected)
        logCategoryLine("Supply   :", printfText("ERROR:Supply Different (%d,%d), %d, %x", column, row, tier,
                                                    terrainGrid[index].supplyLevels));
}

}  // namespace

namespace {

// The level falls by a factor of 1.375 for each radius of distance. At strength 100 it is 11,000
// at the source, 8000 at one radius and 5818 at two. The result is at least 1, which lets the memo
// use 0 for an empty slot.
int computeDecayLevel(int distance, int strength, int r)
{
    const double level = 11000.0 / std::pow(1.375, static_cast<double>(distance) / r) * (strength * 0.01);
    // The bound is tested before the cast, because converting a double too large for the integer
    // type is undefined.
    std::int64_t v = level >= 2147483647.0 ? 2147483647LL : static_cast<std::int64_t>(level);
    if (v <= 1)
        v = 1;
    // The cap of 110 times the strength is the level at distance 0, so a negative distance cannot
    // raise it further.
    return static_cast<int>(std::min<std::int64_t>(v, std::max<std::int64_t>(1, 110LL * strength)));
}

// The floods ask for the same few strengths over and over: the levels of each strength and
// radius are kept by distance, so each one costs a power only once.
struct DecayMemo {
    int strength = -1;
    int radius = -1;
    std::vector<int> levels;  // by distance; 0 = not yet computed
};

// A popped route costs at most 19,989, and one impassable step brings it to 39,988, which still
// falls inside the 40,000 slots.
constexpr int kMemoDistances = 2 * 19999 + 2;
constexpr std::size_t kMemoCount = 16;

}  // namespace

// Looks up the level for a route distance, computing it on first use. The memo is keyed by
// strength and radius, so two forces with the same radius share it and a changed radius simply
// finds another table.
int supplyDecayLevel(int distance, int strength, int force)
{
    const int r = roadRadius(force == 1 ? 1 : 0);
    if (distance < 0 || distance >= kMemoDistances)
        return computeDecayLevel(distance, strength, r);
    static std::vector<DecayMemo> memos;
    static std::size_t lastUsed = 0;
    DecayMemo* memo = nullptr;
    // Neighbouring queries mostly repeat the same source, so the last table is tried before the
    // search.
    if (lastUsed < memos.size() && memos[lastUsed].strength == strength && memos[lastUsed].radius == r) {
        memo = &memos[lastUsed];
    } else {
        for (std::size_t i = 0; i < memos.size() && memo == nullptr; ++i) {
            if (memos[i].strength == strength && memos[i].radius == r) {
                memo = &memos[i];
                lastUsed = i;
            }
        }
        if (memo == nullptr) {
            // A full set is thrown away as a whole and not one by one; the tables fill again as
            // levels are asked for.
            if (memos.size() >= kMemoCount)
                memos.clear();
            memos.push_back({strength, r, std::vector<int>(kMemoDistances, 0)});
            lastUsed = memos.size() - 1;
            memo = &memos.back();
        }
    }
    int& level = memo->levels[static_cast<std::size_t>(distance)];
    if (level == 0)
        level = computeDecayLevel(distance, strength, r);
    return level;
}

void runSupplyPath(SupplyPathKind kind, int force)
{
    if (force < 0 || force > 1)
        return;
    floodOf(kind).run(force);
    // The other kinds only leave their cells filled; computeSupplyLevels turns those into levels
    // once all three floods are done.
    if (kind != SupplyPathKind::Old)
        return;
    for (int c = mapMaxColumn; c >= 0; --c) {
        for (int r = mapMaxRow; r >= 0; --r) {
            levelOldHex(force, c, r);
            checkOldHex(force, c, r);
        }
    }
}

// Runs the supply units' flood and then overwrites each total with the distance its cover saves:
// the radius where a supply unit reaches, 0 elsewhere. After this, totalCost in that flood is no
// longer a route cost.
void supplyUnitCoverage(int force)
{
    if (force < 0 || force > 1)
        return;
    SupplyFlood& flood = floodOf(SupplyPathKind::SupplyUnit);
    flood.run(force);
    const int radius = roadRadius(force);
    for (int c = mapMaxColumn; c >= 0; --c) {
        for (int r = mapMaxRow; r >= 0; --r) {
            SupplyCell& hex = flood.cell(hexIndex(c, r));
            // As an unsigned number a negative total becomes very large and so counts as out of
            // reach.
            const std::uint32_t t = static_cast<std::uint32_t>(hex.totalCost);
            // A total of 0 counts as cover only where a supply unit stands. The cells skipped here
            // already hold 0.
            if ((t == 0 && !hexHasSupplyUnit(c, r)) || hex.tier == 0)
                continue;
            // With a radius of 5, a cost of 3 becomes 5, and the 19,999 of a blocked hex becomes
            // 0.
            hex.totalCost = t > static_cast<std::uint32_t>(radius) ? 0 : radius;
        }
    }
}

// Combines the three floods into one level per hex. They must all have been run for this force,
// with supplyUnitCoverage done, because the SupplyUnit totals are read here as savings.
void computeSupplyLevels(int force)
{
    if (force < 0 || force > 1)
        return;
    const SupplyFlood& rail = floodOf(SupplyPathKind::Rail);
    const SupplyFlood& road = floodOf(SupplyPathKind::Road);
    const SupplyFlood& units = floodOf(SupplyPathKind::SupplyUnit);
    if (!rail.allocated() || !road.allocated() || !units.allocated())
        return;
    for (int c = mapMaxColumn; c >= 0; --c) {
        for (int r = mapMaxRow; r >= 0; --r) {
            const int index = hexIndex(c, r);
            const SupplyCell& byRail = rail.cell(index);
            const SupplyCell& byRoad = road.cell(index);
            const int cover = units.cell(index).totalCost;
            const bool railReached = !isSpecialCost(byRail.stepCostIn);
            const bool roadReached = !isSpecialCost(byRoad.stepCostIn);
            int level = 0;
            // Cover shortens the route but never below 0: with a radius of 4, a rail cost of 6
            // counts as 2, and a cost of 3 as 0.
            if (railReached)
                level = supplyDecayLevel(std::max(0, byRail.totalCost - cover), byRail.sourceStrength, force);
            if (roadReached)
                level = std::max(level,
                                 supplyDecayLevel(std::max(0, byRoad.totalCost - cover), byRoad.sourceStrength, force));
            if (railReached || roadReached)
                level = std::max(level, 1);
            // Stored before the call below, which reads the level back from the grid.
            forceSupplyGrid[force][index] = level;
            markSupplyClass(force, c, r);
        }
    }
}

// Sets the class bits from the level already in forceSupplyGrid. It also checks that level against
// the last Rail and Road floods, so the check means something only while those belong to the same
// force.
void markSupplyClass(int force, int column, int row)
{
    if ((force != 0 && force != 1) || !isOnMap(column, row))
        return;
    const int index = hexIndex(column, row);
    TerrainTile& tile = terrainGrid[index];
    tile.supplyLevels &= static_cast<std::uint8_t>(~classMask(force));
    // The mark is only taken away here, never set.
    tile.sideMarks &= static_cast<std::uint8_t>(~simplifiedMark(force));
    const int level = forceSupplyGrid[force][index];
    // Only exactly 10,000 is full: a stronger point's 11,000 near its source is three quarters.
    if (level == 10000)
        tile.supplyLevels |= classBit(0, force);
    else if (level >= 7500)
        tile.supplyLevels |= classBit(1, force);
    else if (level >= 5000)
        tile.supplyLevels |= classBit(2, force);
    else if (level >= 1)
        tile.supplyLevels |= classBit(3, force);
    // Before the first Rail and Road runs there is nothing to compare with; the class bits are
    // already set by then.
    const SupplyFlood& rail = floodOf(SupplyPathKind::Rail);
    const SupplyFlood& road = floodOf(SupplyPathKind::Road);
    if (!rail.allocated() || !road.allocated())
        return;
    const bool reached = !isSpecialCost(rail.cell(index).stepCostIn) || !isSpecialCost(road.cell(index).stepCostIn);
    if (!reached && level != 0)
        logCategoryLine("Supply   :",
                        printfText("SUPPLY ERROR:Supplied (%d,%d), %x", column, row, tile.supplyLevels));
    if (reached && level == 0)
        logCategoryLine("Supply   :",
                        printfText("SUPPLY ERROR:Not Supplied (%d,%d), %x", column, row, tile.supplyLevels));
}

namespace {
SupplyTraceOverride traceOverride = nullptr;
}  // namespace

// Passing nullptr brings the built-in trace back.
void setSupplyTraceOverride(SupplyTraceOverride trace)
{
    traceOverride = trace;
}

void traceSupplyPaths(int force)
{
    if (force < 0 || force > 1)
        return;
    // The override replaces the whole trace, under both rule sets, and is only called with force 0
    // or 1.
    if (traceOverride != nullptr) {
        traceOverride(force);
        return;
    }
    if (gameOptions.option[kOptionNewSupplyRules] != 0) {
        // Rail and Road do not depend on each other, but coverage must be finished before the
        // levels are computed from it.
        runSupplyPath(SupplyPathKind::Rail, force);
        runSupplyPath(SupplyPathKind::Road, force);
        supplyUnitCoverage(force);
        computeSupplyLevels(force);
    } else {
        runSupplyPath(SupplyPathKind::Old, force);
    }
}

// The trace is skipped when the advanced rules are off, while settleSupplyLevels runs either way
// and comes last, after any fresh levels.
void updateSupplyLevels(int force)
{
    if (!advancedRulesAreOff())
        traceSupplyPaths(force);
    settleSupplyLevels(force);
}

// Gives the cell of the latest run of that kind, whichever force it was for. The reference points
// into the flood's own storage, so it should be read before the next run or before another lookup
// makes the cells grow.
const SupplyCell& supplyPathCell(SupplyPathKind kind, int column, int row)
{
    SupplyFlood& flood = floodOf(kind);
    // A flood that has never run, or a position off the grid, reads as unreached.
    if (!flood.allocated() || column < 0 || row < 0 || column >= kMapSize || row >= kMapSize)
        return kUnreachedCell;
    return flood.cell(hexIndex(column, row));
}
