// The supply traces of one force: the floods from its supply points by rail, by road and (under
// the old rules) by tiers of going, the reach of its supply units, and the levels and class bits
// they leave on the map.
#pragma once

#include <cstdint>

// The supply floods kept between traces, one object each.
enum class SupplyPathKind { Rail, Road, SupplyUnit, Old };

// One hex of a supply flood.
//
// | field          | meaning                                                              |
// |----------------|----------------------------------------------------------------------|
// | totalSearch    | the new rules: the hex's supply value; others: the search value      |
// | totalCost      | sum of the step costs from the source (supply units: the coverage)   |
// | stepCostIn     | cost of the step that entered the hex; -1 while not reached          |
// | parentColumn   | hex the route came from; -1 for none                                 |
// | parentRow      |                                                                      |
// | sourceIndex    | supply point (supply units: unit index) that feeds the hex; -1 none  |
// | sourceStrength | that point's strength; -1 for none                                   |
// | tierCost       | cost spent since the route last rose to a higher tier                |
// | tier           | tier the hex was reached with, 2..6; 0 while not reached             |
//
// The values are 32 bits wide: supply points stronger than 297 overflowed 16-bit values.
struct SupplyCell {
    std::int32_t totalSearch;
    std::int32_t totalCost;
    std::int32_t stepCostIn;
    std::int16_t parentColumn;
    std::int16_t parentRow;
    std::int32_t sourceIndex;
    std::int32_t sourceStrength;
    std::int32_t tierCost;
    std::uint8_t tier;
    std::uint8_t marks;  // 1 closed, 2 reached
};

// Clears and sets the force's class bits of hex byte 42 and its layer of the supply grid, by the
// new supply rules or the old ones as the game option says.
void traceSupplyPaths(int force);
// The force's (0 or 1) supply levels and net: its paths traced (with the advanced rules) and the
// levels settled from them.
void updateSupplyLevels(int force);

// Tests of what follows a trace (the fringe, each unit's supply) lay the levels down by hand and
// put in a trace that leaves them; nullptr restores the floods.
using SupplyTraceOverride = void (*)(int force);
void setSupplyTraceOverride(SupplyTraceOverride trace);

// Floods the map from the force's sources with one object; the old object also levels and
// checks every hex.
void runSupplyPath(SupplyPathKind kind, int force);
// The reach of the force's supply units: afterwards the supply-unit object's totalCost is the
// road supply radius within that radius of a supply unit, else 0.
void supplyUnitCoverage(int force);
// The force's levels and class bits from the rail, road and supply-unit objects.
void computeSupplyLevels(int force);
// The level at a network distance from a point of the strength: 11,000 decaying by 1.375 every
// road supply radius, at least 1, at most 110 times the strength.
int supplyDecayLevel(int distance, int strength, int force);
// The class bits of one hex from its level, with the consistency check of the new rules.
void markSupplyClass(int force, int column, int row);

// What the last flood of an object left at a hex.
const SupplyCell& supplyPathCell(SupplyPathKind kind, int column, int row);
