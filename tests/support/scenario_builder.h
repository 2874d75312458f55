// Builds a small scenario in the global tables for tests: a map, terrain and units in stacks.
#pragma once

#include <cstdint>

#include "model/formation_record.h"
#include "model/hex_map.h"
#include "model/unit_record.h"

namespace zarvonne::test {

// Constructing one resets the whole game state to an empty scenario of the given map size
// (default 20 x 20 hexes): blank unit and formation tables, an empty map, cleared events and
// places, default rule variables and switches, program state play, side 0, random states 0,
// and a cleared headless host.
class ScenarioBuilder {
public:
    explicit ScenarioBuilder(int maxColumn = 19, int maxRow = 19);

    // Sets a byte of the hex (a feature index 1..34 or any offset 0..47).
    ScenarioBuilder& hexByte(int column, int row, int offset, std::uint8_t value);
    ScenarioBuilder& feature(int column, int row, int feature, std::uint8_t value = 1);
    ScenarioBuilder& conditionFlags(int column, int row, std::uint8_t flags);

    // A live unit of the force at the hex, appended at the end of the hex's stack: `items`
    // items of equipment type 1 in slot 0, status defending, the given icon type.
    CUnitType* addUnit(int force, int column, int row, int iconType = 10, int items = 10);
    // The same unit kept off the map (status not deployed).
    CUnitType* addUnitOffMap(int force, int iconType = 10, int items = 10);
    // Appends the unit to a formation of its force and rebuilds the force's formation index.
    ScenarioBuilder& inFormation(CUnitType* unit, int formationIndex);

private:
    int nextUnit_[2] = {0, 0};
    CUnitType* takeUnit(int force, int iconType, int items);
};

// Puts an existing unit at the end of a hex's chain (column and row set).
void appendToHexStack(CUnitType* unit, int column, int row);

}  // namespace zarvonne::test
