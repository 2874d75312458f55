// Movement costs: what a step from one hex into an adjacent one costs a unit of a movement class,
// and the small cost rules around it (roads, rail, rivers, congestion, escarpments, battles).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/hex_map.h"
#include "model/unit_record.h"

// Each route search is numbered while it runs (0 when none runs). Nothing changes the map
// during a search, so step prices may keep what they read of a hex for the rest of it.
extern std::uint64_t runningSearchNumber;

// Special cost values shared by costs, step lists and path grids.
constexpr int kImpassable = 19999;
constexpr int kBlockedByEnemy = 19998;
constexpr int kExclusionZoneCost = 19997;
constexpr int kNotReached = -1;

// True for the special step costs: exclusion zone, blocked by enemy, impassable, not reached.
// Inline: the route search asks it on every priced step.
constexpr bool isSpecialCost(int value)
{
    return (value >= kExclusionZoneCost && value <= kImpassable) || value == kNotReached;
}
// A route total above this is never expanded.
constexpr int kLargestRouteCost = 19989;

struct MoveCost {
    std::int16_t cost;
    std::int16_t effectiveCost;  // with the wait for a battle in the entered hex
    std::int16_t searchCost;     // what a path search minimises
    std::int16_t spentBefore;
};

// The cost of stepping from (fromColumn, fromRow) into the adjacent (toColumn, toRow). A class of
// 0 takes the unit's own; networkMode prices a line of communication of the force (the unit may
// be the null unit); zocPercent is added to 100 in the zone-of-control divisors.
MoveCost landMoveCost(int fromColumn, int fromRow, int toColumn, int toRow, const CUnitType* unit, int force,
                      bool enemyTest, int movementClass, int zocPercent, bool networkMode, int spentBefore);
// True only where every step of a land unit into the hex is priced blocked or impassable,
// whichever adjacent hex it comes from (what the hex holds, not the side crossed, decides it).
bool everyLandEntrySpecial(int column, int row, const CUnitType* unit, int force, bool enemyTest, int movementClass);
// The same price (outside network mode) for a step of a route search: what the step reads of the
// entered hex is kept for the later steps into that hex of the search, or of every search of the
// same unit inside a sharing window. The search-cache switch turns the keeping off.
MoveCost landMoveCostInSearch(int fromColumn, int fromRow, int toColumn, int toRow, const CUnitType* unit, int force,
                              bool enemyTest, int movementClass, int zocPercent, int spentBefore);
// The steps of a land route search with the caches on, settled once when it starts (the unit, its
// force and class, the enemy test and the zone-of-control allowance as landMoveCostInSearch takes
// them): false when its steps are not kept (caches off, no search running, a river or rail class);
// then landMoveCostInSearch prices each step.
bool beginLandSearchSteps(const CUnitType* unit, int force, bool enemyTest, int movementClass, int zocPercent);
// A step of the search begun, into the adjacent (toColumn, toRow) on the map, at the price
// landMoveCostInSearch gives; `side` is the bit index (hexSideToward) of the entered hex's side
// facing the hex left.
MoveCost landSearchStep(int fromColumn, int fromRow, int toColumn, int toRow, int side, int spentBefore);
// Fetches ahead what the search begun keeps of the hex's neighbours, before the steps out of it
// are priced.
void prefetchLandSearchSteps(int column, int row);
// The memory the figures kept for step prices hold (sized for the largest map), for benchmarks.
std::size_t stepPriceMemoryBytes();
// The unit's own force and class, outside network mode.
MoveCost landMoveCostForUnit(const CUnitType* unit, int fromColumn, int fromRow, int toColumn, int toRow,
                             bool enemyTest);

// The cost along a road into the entered hex from the hex left; 0 when no road applies.
int roadMoveCost(int toColumn, int toRow, int fromColumn, int fromRow, int force, int congestion, int movementClass);
// 0 (no rail movement), the road cost, or impassable.
int railMoveCost(int toColumn, int toRow, int fromColumn, int fromRow, int force, const CUnitType* unit,
                 bool networkMode);
// 1, 2 or impassable.
int riverineMoveCost(int toColumn, int toRow, int fromColumn, int fromRow);
// Road congestion of the hex for a unit entering it (the null unit: every unit there counts): 1..3.
int hexStackingCount(int column, int row, const CUnitType* enteringUnit);
// The wait for a battle still being fought in the entered hex.
MoveCost applyBattleDelay(const CUnitType* unit, int toColumn, int toRow, int cost, int spentBefore);
// Writes one battle-delay line to the log (and to the open capture).
void writeBattleMovementLine(const char* line);
// While one is alive, the battle-delay lines go to its list as well: a search that another path
// object may adopt keeps them, for the adopter to write in their place. A silent capture keeps
// them from the log (a search run only to be compared).
class BattleLineCapture {
public:
    BattleLineCapture(std::vector<std::string>& lines, bool silent);
    ~BattleLineCapture();
    BattleLineCapture(const BattleLineCapture&) = delete;
    BattleLineCapture& operator=(const BattleLineCapture&) = delete;

private:
    BattleLineCapture* outer_;
    std::vector<std::string>& lines_;
    bool silent_;
    friend void writeBattleMovementLine(const char* line);
};

// The side between the two hexes carries the hexside feature on either hex; any feature other than
// escarpment and major escarpment answers true.
bool hexsideFeatureBetween(int column, int row, int otherColumn, int otherRow, int feature);
bool crossesHexsideKind19(int column, int row, int otherColumn, int otherRow);
bool crossesHexsideKind20(int column, int row, int otherColumn, int otherRow);
bool crossesAnyEscarpment(int column, int row, int otherColumn, int otherRow);
// The side of (column, row) that faces the adjacent (towardColumn, towardRow), as the line
// features store it: 1 toward row - 1, 8 toward row + 1, 2 and 4 toward the next column's upper
// and lower neighbour, 32 and 16 toward the previous column's.
int hexSideToward(int column, int row, int towardColumn, int towardRow);
bool isRoadMovementClass(int movementClass);
// The road cost of the scenario; a value below 1 (from a damaged file) counts as 1.
int scenarioRoadCost();
