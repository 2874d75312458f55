// Tests of the small movement rules: flanking neighbours, the Active Disengagement test, fixed
// equipment left behind, and the hex-stack queries of the movement code.
#include "engine/move_rules.h"
#include "engine/move_stack_queries.h"

#include <gtest/gtest.h>

#include "engine/turn_state.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Each listed neighbour gets a unit of force 1, the force the query is asked about. Two closed
// sides with one open hex between them can count as three, but which pair does so depends on
// column parity: in odd column 5 it is north with south-east, in even column 6 it is north-east
// with south. The mirrored pair counts only two in each, so a change to the parity handling shows
// up in both halves of the table.
TEST(FlankingNeighbourCount, TwoSeparatedSidesCountThreeOnlyWhenTheHexBetweenIsOffTheOwnLines)
{
    struct Case {
        int column;
        int row;
        std::vector<std::pair<int, int>> closed;
        int count;
    };
    // (5, 5) is an odd column: north (5, 4), north-east (6, 4), south-east (6, 5), south (5, 6).
    // (6, 5) is an even column: north (6, 4), north-east (7, 5), south-east (7, 6), south (6, 6).
    const Case cases[] = {
        {5, 5, {}, 0},
        {5, 5, {{5, 4}, {6, 5}}, 3},          // north and south-east, north-east open
        {5, 5, {{6, 4}, {5, 6}}, 2},          // north-east and south, south-east open
        {5, 5, {{5, 4}, {5, 6}}, 2},          // north and south
        {5, 5, {{5, 4}, {6, 4}}, 2},          // touching sides
        {5, 5, {{5, 4}, {6, 4}, {6, 5}}, 3},
        {6, 5, {{7, 5}, {6, 6}}, 3},          // north-east and south, south-east open
        {6, 5, {{6, 4}, {7, 6}}, 2},          // north and south-east, north-east open
        {6, 5, {{6, 4}, {6, 6}}, 2},
    };
    // A new builder for each case keeps the units of one case out of the next. Without it, the
    // second and third cases together would close all four hexes around (5, 5).
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        for (const auto& [column, row] : c.closed)
            builder.addUnit(1, column, row);
        EXPECT_EQ(flankingNeighbourCount(c.column, c.row, 1), c.count) << c.column << "," << c.row << " closed "
                                                                       << c.closed.size();
    }
}

// No unit is placed, so the whole count comes from the map edge: north (0, -1) and the two western
// neighbours (-1, 0) and (-1, 1) do not exist, while the other three are on the map and empty.
TEST(FlankingNeighbourCount, OffMapNeighboursAreClosed)
{
    ScenarioBuilder builder;
    // The corner hex of an even column has three neighbours off the map.
    EXPECT_EQ(flankingNeighbourCount(0, 0, 1), 3);
}

// A foot unit of force 1 leaving (5, 5) for (5, 4) under the Active Disengagement rule.
struct Leaver {
    ScenarioBuilder builder;
    CUnitType* unit;

    Leaver()
    {
        builder.equipScenario();
        // The rule has to be switched on here, because with the option at 0 leaving is allowed
        // whatever the contact.
        gameOptions.option[kOptionActiveDisengagement] = 1;
        unit = builder.addUnit(0, 5, 5);
    }

    // The step is fixed, so cases vary only the surroundings and the class. Class 2, the default,
    // is subject to the rule.
    bool allowed(int movementClass = 2) { return disengagementAllowed(unit, movementClass, 5, 5, 5, 4); }
};

// The enemy's hex selects the rule being tried. (4, 5) and (5, 6) touch only the hex being left,
// while (4, 4) touches both (5, 5) and the target (5, 4). A unit in contact needs a friend staying
// behind, and if the target is in contact too, it also needs a friend already there.
TEST(DisengagementAllowed, EnemyContactAndCoverDecide)
{
    struct Case {
        const char* name;
        std::pair<int, int> enemy;     // column 999: none
        bool friendStays;              // another unit of the force stays in the hex left
        bool friendAhead;              // the target already holds one
        bool allowed;
    };
    const Case cases[] = {
        {"no enemy", {999, 999}, false, false, true},
        {"alone in contact", {4, 5}, false, false, false},
        {"covered, target away from the enemy", {5, 6}, true, false, true},
        {"covered, target in contact and empty", {4, 4}, true, false, false},
        {"covered, target in contact and held", {4, 4}, true, true, true},
    };
    for (const Case& c : cases) {
        Leaver l;
        // 999 lies off the map and only stands for no enemy, so it must not reach addUnit.
        if (c.enemy.first != 999)
            l.builder.addUnit(1, c.enemy.first, c.enemy.second);
        if (c.friendStays)
            l.builder.addUnit(0, 5, 5);
        if (c.friendAhead)
            l.builder.addUnit(0, 5, 4);
        EXPECT_EQ(l.allowed(), c.allowed) << c.name;
        // The mark is expected after every call, allowed or refused, even when no enemy is near.
        EXPECT_NE(l.unit->characteristics & kCharDisengagementTested, 0u) << c.name;
    }
}

// Each case repeats the situation refused above, a lone unit in contact with an enemy at (4, 5).
// The step can therefore be allowed only because of the one thing the case changes.
TEST(DisengagementAllowed, FreeWhenTheRuleDoesNotApply)
{
    struct Case {
        const char* name;
        void (*setup)(Leaver&);
        int movementClass;
    };
    const Case cases[] = {
        {"rule off", [](Leaver&) { gameOptions.option[kOptionActiveDisengagement] = 0; }, 2},
        {"advanced rules off", [](Leaver&) { advancedRulesOff = 1; }, 2},
        {"cease-fire", [](Leaver&) { scenarioVariables.ceaseFire = 1; }, 2},
        {"naval class", [](Leaver&) {}, 7},
        {"airmobile class", [](Leaver&) {}, 13},
        {"advanced status", [](Leaver& l) { l.unit->status = kStatusAdvanced; }, 2},
    };
    for (const Case& c : cases) {
        Leaver l;
        l.builder.addUnit(1, 4, 5);
        // The setup must run after the Leaver is built, since its constructor turns the option on
        // and would undo the "rule off" case.
        c.setup(l);
        EXPECT_TRUE(l.allowed(c.movementClass)) << c.name;
    }
}

// Only the fixed gun is left behind: its slot drops from 4 to 0 and the 4 appear in the pool of
// the unit's own force, while the 10 rifles stay with the unit.
TEST(AbandonFixedEquipment, FixedItemsGoToTheInventoryPool)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* unit = builder.addUnit(1, 3, 3);
    ScenarioBuilder::giveSlots(unit, {{kEqRifle, 10}, {kEqFixedGun, 4}});
    // Clearing the pool entry first lets the test expect exactly 4, without any stock the scenario
    // set up.
    replacementPools[1][kEqFixedGun] = {};
    abandonFixedEquipment(unit);
    EXPECT_EQ(unit->slots[0].number, 10);
    EXPECT_EQ(unit->slots[1].number, 0);
    EXPECT_EQ(replacementPools[1][kEqFixedGun].inventory, 4);
}

// A value of 3 makes both forces computer sides, 1 makes only force 1 one, and 2 does not cover
// force 0. The last two cases differ only in countTakeover: a takeover makes force 0 count as a
// computer side only when the caller asks for it.
TEST(IsComputerSide, ByComputerSidesAndTakeover)
{
    struct Case {
        int computerSides;
        int force;
        bool takeover;
        bool countTakeover;
        bool expected;
    };
    const Case cases[] = {
        {3, 0, false, false, true}, {1, 1, false, false, true}, {1, 0, false, false, false},
        {2, 0, true, true, true},   {2, 0, true, false, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        computerSides = c.computerSides;
        computerTakeover = c.takeover ? 1 : 0;
        EXPECT_EQ(isComputerSide(c.force, c.countTakeover), c.expected) << c.computerSides << " " << c.force;
    }
    // With computerSides at 3 and takeovers counted, force 0 would qualify in play, so the false
    // result comes from the map editor state alone.
    ScenarioBuilder editor;
    computerSides = 3;
    programState = kStateMapEditor;
    EXPECT_FALSE(isComputerSide(0, true));
}

// The third argument is a force filter, where 0 and 1 pick one force and 3 accepts either. The
// unit passed last is left out of the search, so a lone unit does not find itself, but passing
// nullUnit leaves nobody out and the same unit is found.
TEST(StackQueries, OtherUnitOfAForce)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* a = builder.addUnit(1, 3, 3);
    builder.addUnit(1, 3, 3);
    CUnitType* alone = builder.addUnit(0, 7, 7);
    EXPECT_TRUE(hexHasOtherUnitOf(3, 3, 1, a));
    EXPECT_TRUE(hexHasOtherUnitOf(3, 3, 3, a));
    EXPECT_FALSE(hexHasOtherUnitOf(3, 3, 0, a));
    EXPECT_FALSE(hexHasOtherUnitOf(3, 3, 2, a));  // filter 2 matches nothing
    EXPECT_FALSE(hexHasOtherUnitOf(7, 7, 0, alone));
    EXPECT_TRUE(hexHasOtherUnitOf(7, 7, 0, nullUnit));
    EXPECT_FALSE(hexHasOtherUnitOf(8, 8, 3, nullUnit));
}

// The result is nullUnit both when every unit in the stack carries the mark and when the hex is
// empty, so a caller cannot tell the two apart from it.
TEST(StackQueries, FirstUnitNotYetOverrunChecked)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* first = builder.addUnit(1, 3, 3);
    CUnitType* second = builder.addUnit(1, 3, 3);
    first->characteristics |= kCharOverrunChecked;
    EXPECT_EQ(firstStackUnitWithoutBit1000(3, 3), second);
    second->characteristics |= kCharOverrunChecked;
    EXPECT_EQ(firstStackUnitWithoutBit1000(3, 3), nullUnit);
    EXPECT_EQ(firstStackUnitWithoutBit1000(9, 9), nullUnit);
}

// Around (5, 5) each unmarked stack fails for one reason: (5, 6) is adjacent but in an exclusion
// zone, (5, 8) is three rows away, and (4, 5) is adjacent but belongs to the other force.
TEST(StackQueries, ContactMarksSkipExclusionZonesAndDistantStacks)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* beside = builder.addUnit(1, 5, 4);
    CUnitType* zoned = builder.addUnit(1, 5, 6);
    CUnitType* far = builder.addUnit(1, 5, 8);
    CUnitType* own = builder.addUnit(0, 4, 5);
    // The bit is added with an or, so the hex's other turn state is kept.
    terrainGrid[hexIndex(5, 6)].turnState |= kHexExclusionZone1;
    markAdjacentEnemyContact(5, 5, 1);
    EXPECT_NE(beside->characteristics & kCharInContact, 0u);
    EXPECT_EQ(zoned->characteristics & kCharInContact, 0u);
    EXPECT_EQ(far->characteristics & kCharInContact, 0u);
    EXPECT_EQ(own->characteristics & kCharInContact, 0u);
}

TEST(StackQueries, GroundStrengthMarksTheCountedUnits)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* a = builder.addUnit(1, 3, 3);
    CUnitType* b = builder.addUnit(1, 3, 3);
    // The call without marking has to come first, or the check that the units are still unmarked
    // would see marks left by the other call. Equal results then show that marking does not alter
    // the strength.
    const int unmarked = hexGroundStrength(3, 3, 1, false);
    EXPECT_GT(unmarked, 0);
    EXPECT_EQ(a->characteristics & kCharAttackedFromAll, 0u);
    EXPECT_EQ(hexGroundStrength(3, 3, 1, true), unmarked);
    EXPECT_EQ(a->characteristics & kCharAttackedFromAll, kCharAttackedFromAll);
    EXPECT_EQ(b->characteristics & kCharAttackedFromAll, kCharAttackedFromAll);
    EXPECT_EQ(hexGroundStrength(9, 9, 1, true), 0);
}

// The zone of the unit at (5, 4) reaches (5, 5) only once the hex is spotted, and only for a mask
// sharing the spotted bit: 0x01 matches, 0x02 does not. Force 0 has no unit there, and (5, 7) is
// too far away.
TEST(StackQueries, EnemyZoneOfControlNeedsASpottedGroundStack)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    builder.addUnit(1, 5, 4);
    EXPECT_FALSE(hexInEnemyZoc(5, 5, 1, 0x01));
    builder.spotMarks(5, 4, 0x01);
    EXPECT_TRUE(hexInEnemyZoc(5, 5, 1, 0x01));
    EXPECT_FALSE(hexInEnemyZoc(5, 5, 1, 0x02));
    EXPECT_FALSE(hexInEnemyZoc(5, 5, 0, 0x01));
    EXPECT_FALSE(hexInEnemyZoc(5, 7, 1, 0x01));
}

}  // namespace
