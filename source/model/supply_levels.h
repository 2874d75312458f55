// Supply levels of the map: each force's levels 1 (best) to 4 per hex and its supply net, the
// reach of supply units, and the supply figures read from them.
#pragma once

#include <cstdint>

#include "model/hex_map.h"
#include "model/unit_record.h"

// Per force and hex the supply value of the new supply rules (10,000 = full); saved with the game.
extern std::int32_t forceSupplyGrid[2][kHexCount];
// Hexes reached by a supply unit in the current pass; all zero between operations.
extern std::uint8_t supplyReachGrid[kHexCount];

// The most supply a unit holds: a ground unit that is not committed fills up to it, above the 100
// of the others, and keeps it in a saved game.
constexpr int kMostUnitSupply = 150;

// Supply movement types of isSupplyBlocked.
enum SupplyMoveType : int {
    kSupplyBySea = 0,
    kSupplyAny = 1,
    kSupplyByRail = 2,
    kSupplyType3 = 3,
    kSupplyType4 = 4,
    kSupplyUnitReach = 5,
    kSupplyOverland = 6,
};

// The best level (1..4) of the force at the hex; 0 when none.
int bestSupplyLevel(int column, int row, int force);

// The levels of the force once its supply paths are traced: without the advanced rules every hex
// is level 1 and in the net; else the levels spread, supply units raise what they reach (old
// supply rules), exclusion zones are level 2, and the net marks follow the levels.
void settleSupplyLevels(int force);
void spreadSupplyLevels();
void spreadSupplyReach(int column, int row, int force, int radius);
bool markSupplyReach(int column, int row, int force, int type);
bool hasReachMarkedNeighbour(int column, int row);
void clearSupplyReach();
bool isSupplyBlocked(int column, int row, int type, int force);
bool crossingAvailable(int column, int row, int type, int force);
bool hexHasSupplyUnit(int column, int row);
int hexSupplyPercent(int column, int row, int force);
int supplyDeliveryPercent(int force, int interdiction, int which);
int forceTransportSupplyRatio(int force, int which);

// The two sums behind the transport ratio of a force: the transport capacity (the force's
// capacities and 3 per transport item of its uncommitted units) and the supply need of its units
// on the map. Passes over a whole force take them once and keep them up to date, so that each
// unit's supply figure costs a few byte reads instead of a sweep of the force.
struct TransportTotals {
    long long capacity = 0;
    long long need = 0;
    int ratio() const;
};
TransportTotals forceTransportTotals(int force, int which);
// Whether the unit's transport items count for the capacity (not committed, and not in reserve
// unless the computer plays the force).
bool unitTransportCounts(const CUnitType* unit);
// The same figures with the ratio already known.
int supplyDeliveryPercentGiven(int force, int interdiction, int ratio);
int hexSupplyPercentGiven(int column, int row, int force, int ratio);
void updateUnitsInSupplyFlag();
// The in-supply mark of one unit: its hex is in the force's net, or is playable water.
bool unitHexGivesSupply(const CUnitType* unit);
