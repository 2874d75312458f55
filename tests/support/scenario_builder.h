// Builds a small scenario in the global tables for tests: a map, terrain and units in stacks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "equipment/equipment_record.h"
#include "model/formation_record.h"
#include "model/hex_map.h"
#include "model/unit_record.h"

namespace zarvonne::test {

// The equipment types that equipScenario() installs (records 1..14 of the equipment table).
enum ScenarioEquipment : int {
    kEqRifle = 1,      // foot infantry
    kEqTruck = 2,      // transport, motorized: a vehicle for congestion
    kEqTank = 3,       // armoured, motorized: a vehicle
    kEqGun = 4,        // static long-range gun
    kEqFixedGun = 5,   // fixed gun: a static unit
    kEqPlane = 6,      // high-altitude aircraft, night capable
    kEqShip = 7,       // light naval vessel
    kEqEngineer = 8,   // engineers
    kEqScout = 9,      // reconnaissance
    kEqHeli = 10,      // heavy transport helicopter
    kEqFording = 13,   // major fording support
    kEqRailRepair = 14,
};

// Every terrain feature has a hex of its own on the showcase map (see terrainShowcase).
struct ShowcaseHex {
    int feature;
    int column;
    int row;
};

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

    // Seeds the random generator (the draws of a test are then fixed).
    ScenarioBuilder& seed(std::uint32_t state);
    // Installs the fixture equipment types (ScenarioEquipment) into the equipment table.
    ScenarioBuilder& equipScenario();
    // Replaces the unit's slots by (type, number) pairs, each with MAX = number.
    static void giveSlots(CUnitType* unit, std::initializer_list<std::pair<int, int>> slots);
    // Owner of a hex (0 or 1), a whole map's owner, and the spot marks of byte 40.
    ScenarioBuilder& owner(int column, int row, int force);
    ScenarioBuilder& ownAll(int force);
    ScenarioBuilder& ownColumns(int firstColumn, int lastColumn, int force);
    ScenarioBuilder& spotMarks(int column, int row, std::uint8_t marks);
    ScenarioBuilder& spotAll(std::uint8_t marks);
    // A line feature (road, improved road, rail, river ...) from one hex into its neighbour: the
    // side bit is set on both hexes.
    ScenarioBuilder& link(int feature, int column, int row, int toColumn, int toRow);
    // A formation with a name, orders and its first objective in track 0.
    ScenarioBuilder& formation(int force, int index, int orders, int objectiveColumn, int objectiveRow);
    // An event with its trigger, effect, turn and value.
    ScenarioBuilder& event(int index, int trigger, int effect, int turn, int value);
    ScenarioBuilder& supplyPoint(int force, int column, int row, int supply);
    // A place name at a hex: the field is cleared, then the name copied, cut to the field's 28
    // bytes (a name of 28 bytes keeps no terminator, as a file may hold it).
    static void place(int index, int column, int row, std::string_view name);
    // The showcase: every feature 1..34 on a hex of its own, listed in showcaseHexes(); the rest of
    // the map stays open ground. Needs a map of at least 12 x 6 hexes.
    ScenarioBuilder& terrainShowcase();
    static const ShowcaseHex* showcaseHexes(int& count);

private:
    int nextUnit_[2] = {0, 0};
    CUnitType* takeUnit(int force, int iconType, int items);
};

// Puts an existing unit at the end of a hex's chain (column and row set).
void appendToHexStack(CUnitType* unit, int column, int row);

}  // namespace zarvonne::test
