// Tests of the stack questions: counting, the nine-unit lists, the weighted pick, rotating, and
// whether a hex accepts a unit.
#include "model/hex_stack_queries.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

class HexStackQueries : public ::testing::Test {
protected:
    void SetUp() override { builder.equipScenario(); }
    CUnitType* unitAtHex(int force, int column, int row, int icon = 10, int type = kEqRifle)
    {
        CUnitType* unit = builder.addUnit(force, column, row, icon);
        ScenarioBuilder::giveSlots(unit, {{type, 10}});
        return unit;
    }
    ScenarioBuilder builder;
};

TEST_F(HexStackQueries, TwelveUnitsCountAsNine)
{
    for (int i = 0; i < 12; ++i)
        unitAtHex(0, 3, 3);
    EXPECT_EQ(countHexStackOfSide(3, 3, 0), 9);
    EXPECT_EQ(countHexStackOfSide(3, 3, 3), 9);
    EXPECT_EQ(countHexStackOfSide(3, 3, 1), 0);
    EXPECT_EQ(countHexStackOfSide(3, 3, 2), 0);
    StackList list;
    collectHexStackUnits(true, false, 3, 3, list);
    for (CUnitType* entry : list)
        EXPECT_NE(entry, nullptr);
}

TEST_F(HexStackQueries, AcceptingAUnit)
{
    CUnitType* mover = unitAtHex(0, 2, 2);
    unitAtHex(1, 4, 4);
    builder.feature(6, 6, kFeatureDeepWater);
    for (int i = 0; i < 9; ++i)
        unitAtHex(0, 8, 8);
    struct Case {
        int column;
        int row;
        bool accepted;
    };
    const Case cases[] = {
        {3, 3, true},    // open ground
        {4, 4, false},   // the enemy holds it
        {6, 6, false},   // deep water for a foot unit
        {8, 8, false},   // nine units already
        {2, 2, true},    // its own hex
        {-1, 2, false},  // off the map
    };
    for (const Case& c : cases)
        EXPECT_EQ(hexAcceptsUnit(c.column, c.row, mover, false), c.accepted) << c.column << "," << c.row;
}

TEST_F(HexStackQueries, WeightedPickAmongShipsAndNothingAmongLandUnits)
{
    unitAtHex(1, 5, 5, 75, kEqShip);  // destroyer, stacking size 1000
    unitAtHex(1, 5, 5, 77, kEqShip);  // carrier, 150000
    StackList list;
    collectHexStackUnits(true, true, 5, 5, list);
    int carriers = 0;
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        rndState = seed * 2654435761u;  // spread: small states give small first draws
        const CUnitType* picked = pickWeightedStackUnit(list, false);
        ASSERT_NE(picked, nullptr);
        carriers += picked == list[1] ? 1 : 0;
    }
    EXPECT_GT(carriers, 40);  // the carrier is 150 times the weight
    EXPECT_EQ(stackNavalSize(list), 151000);

    unitAtHex(0, 7, 7);
    StackList land;
    collectHexStackUnits(true, true, 7, 7, land);
    EXPECT_EQ(pickWeightedStackUnit(land, false), nullptr);
    EXPECT_EQ(stackNavalSize(land), 1);
}

// The lists keep the land units, the seaborne ones (ships, troops embarked on them), or both;
// coastal artillery in play is always kept.
TEST_F(HexStackQueries, CollectingFiltersLandAndSeaborneUnits)
{
    CUnitType* rifles = unitAtHex(0, 5, 5);
    CUnitType* ship = unitAtHex(0, 5, 5, 75, kEqShip);
    CUnitType* embarked = unitAtHex(0, 5, 5);
    replaceUnitStatus(embarked, kStatusAtSea);
    CUnitType* coastal = unitAtHex(0, 5, 5, 62, kEqGun);
    struct Case {
        bool takeLand;
        bool takeSeaborne;
        std::vector<CUnitType*> expected;
    };
    const Case cases[] = {
        {true, false, {rifles, coastal}},
        {false, true, {ship, embarked, coastal}},
        {true, true, {rifles, ship, embarked, coastal}},
        {false, false, {coastal}},
    };
    for (const Case& c : cases) {
        StackList list;
        collectHexStackUnits(c.takeLand, c.takeSeaborne, 5, 5, list);
        std::vector<CUnitType*> got;
        for (CUnitType* unit : list)
            if (unit != nullptr)
                got.push_back(unit);
        EXPECT_EQ(got, c.expected) << c.takeLand << "/" << c.takeSeaborne;
    }
}

// Each unit weighs its stacking size: ships by class, troops at sea and coastal guns by their
// items, land units nothing. Skipping coastal artillery takes its weight away.
TEST_F(HexStackQueries, WeightsAndStackValue)
{
    CUnitType* coastal = unitAtHex(0, 5, 5, 62, kEqGun);
    CUnitType* destroyer = unitAtHex(0, 5, 5, 75, kEqShip);
    unitAtHex(0, 5, 5);
    StackList list;
    collectHexStackUnits(true, true, 5, 5, list);
    const int coastalSize = unitStackSize(coastal);
    ASSERT_GT(coastalSize, 0);
    EXPECT_EQ(stackValue(list), coastalSize + 1000);

    // rnd(1, total) lands in the coastal guns' share when it is at most their size (they come
    // first in the list); with them skipped the destroyer is the only choice.
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        rndState = seed * 2654435761u;
        std::uint32_t copy = rndState;
        const int draw = rndFrom(copy, 1, coastalSize + 1000);
        EXPECT_EQ(pickWeightedStackUnit(list, false), draw <= coastalSize ? coastal : destroyer) << seed;
        EXPECT_EQ(rndState, copy);
        EXPECT_EQ(pickWeightedStackUnit(list, true), destroyer);
    }
}

// A battle's 72 attacker slots are weighed whole: a ship in a late slot is found.
TEST_F(HexStackQueries, WeighsLongListsWhole)
{
    CUnitType* slots[72] = {};
    CUnitType* ship = unitAtHex(1, 6, 6, 74, kEqShip);
    slots[40] = ship;
    slots[3] = unitAtHex(1, 7, 7);  // a land unit weighs nothing
    EXPECT_EQ(pickWeightedStackUnit(slots, false), ship);
    EXPECT_EQ(stackValue(slots), 5000);
    CUnitType* none[72] = {};
    EXPECT_EQ(pickWeightedStackUnit(none, false), nullptr);
}

// Carriers that flew this phase carry the fired mark; the hex's fired capacity counts their
// serviceable carrier items only.
TEST_F(HexStackQueries, FiredCarrierCapacity)
{
    setEquipmentFlag(equipmentTable[kEqShip], EquipmentFlag::CarrierNaval, true);
    CUnitType* carrier = unitAtHex(0, 5, 5, 77, kEqShip);
    ScenarioBuilder::giveSlots(carrier, {{kEqShip, 2}});
    CUnitType* rifles = unitAtHex(0, 5, 5);
    EXPECT_EQ(hexFiredCarrierCapacity(5, 5), 0);
    markHexCarriersFired(5, 5);
    EXPECT_NE(carrier->characteristics & 0x400u, 0u);
    EXPECT_EQ(rifles->characteristics & 0x400u, 0u);
    EXPECT_EQ(hexFiredCarrierCapacity(5, 5), 2);
    carrier->slots[0].damage = 67;  // one carrier no longer serviceable
    EXPECT_EQ(hexFiredCarrierCapacity(5, 5), 1);
    EXPECT_EQ(hexFiredCarrierCapacity(-1, 5), 0);
    markHexCarriersFired(-1, 5);
}

TEST_F(HexStackQueries, RotatingMovesTheFirstUnitToTheBottom)
{
    CUnitType* a = unitAtHex(0, 4, 4);
    CUnitType* b = unitAtHex(0, 4, 4);
    CUnitType* c = unitAtHex(0, 4, 4);
    ASSERT_TRUE(rotateHexStack(4, 4, false));
    EXPECT_EQ(hexUnitHead[hexIndex(4, 4)], getUnitIndex(b));
    EXPECT_EQ(c->next, getUnitIndex(a));
    EXPECT_EQ(a->next, kNoUnit);
    EXPECT_FALSE(rotateHexStack(9, 9, false));  // empty hex
}

}  // namespace

namespace {

TEST_F(HexStackQueries, StackQuestionsAreEmptyOffTheMapAndOnUnplayableHexes)
{
    CUnitType* plane = unitAtHex(0, 4, 4, 41, kEqPlane);
    CUnitType* foot = unitAtHex(0, 4, 4);
    foot->fullMovement = 70;
    plane->fullMovement = 900;  // not a ground unit: not counted
    builder.feature(4, 4, kFeatureEscarpment).feature(5, 5, kFeatureMajorEscarpment);
    EXPECT_TRUE(hexHasNightAirUnit(4, 4));
    EXPECT_EQ(hexStackMaxGroundMovement(4, 4), 70);
    EXPECT_TRUE(hexHasEscarpment(4, 4));
    EXPECT_FALSE(hexHasMajorEscarpment(4, 4));
    EXPECT_TRUE(hexHasMajorEscarpment(5, 5));

    builder.conditionFlags(4, 4, kHexNonPlayable);
    EXPECT_FALSE(hexHasNightAirUnit(4, 4));
    EXPECT_EQ(hexStackMaxGroundMovement(4, 4), 0);
    EXPECT_FALSE(hexHasEscarpment(4, 4));
    for (const auto& [column, row] : {std::pair{-1, 4}, std::pair{4, 999}}) {
        EXPECT_FALSE(hexHasEscarpment(column, row));
        EXPECT_EQ(countRailRepairUnitsInHex(column, row), 0);
        EXPECT_EQ(hexTotalStrengthKind17(column, row), 0);
    }
}

TEST_F(HexStackQueries, SumStackListSize_IsOneForAListThatWeighsNothing)
{
    StackList list{};
    EXPECT_EQ(sumStackListSize(list), 1);
    list[0] = unitAtHex(0, 2, 2, 10, kEqShip);
    list[1] = nullUnit;
    EXPECT_EQ(sumStackListSize(list), std::max(1, unitStackSize(list[0])));
}

}  // namespace

namespace {

// The match questions look at the first nine present units only; a unit without equipment ends
// the stack for them, and a hex that is not playable has none.
TEST_F(HexStackQueries, MatchesSeeTheFirstNinePresentUnits)
{
    struct Case {
        const char* name;
        int column;
        int row;
        bool matched;
    };
    // (3, 3): nine rifles, then a ship tenth. (4, 4): a rifle, an empty unit, then a ship.
    // (5, 5): a ship third. (6, 6): a ship on a hex that is not playable.
    for (int i = 0; i < 9; ++i)
        unitAtHex(0, 3, 3);
    unitAtHex(0, 3, 3, 75, kEqShip);
    unitAtHex(0, 4, 4);
    builder.addUnit(0, 4, 4, 10, 0);
    unitAtHex(0, 4, 4, 75, kEqShip);
    unitAtHex(0, 5, 5);
    unitAtHex(0, 5, 5);
    unitAtHex(0, 5, 5, 75, kEqShip);
    unitAtHex(0, 6, 6, 75, kEqShip);
    builder.conditionFlags(6, 6, kHexNonPlayable);
    const Case cases[] = {
        {"tenth unit unseen", 3, 3, false},
        {"past a unit without equipment", 4, 4, false},
        {"third unit", 5, 5, true},
        {"not playable", 6, 6, false},
        {"off the map", -1, 5, false},
        {"empty hex", 9, 9, false},
    };
    for (const Case& c : cases) {
        int visits = 0;
        const bool matched = anyHexUnitMatches(c.column, c.row, [&](const CUnitType* unit) {
            ++visits;
            return isSeagoingNavalUnit(unit);
        });
        EXPECT_EQ(matched, c.matched) << c.name;
        EXPECT_LE(visits, kStackLimit) << c.name;
        EXPECT_EQ(hexHasNavalOrEmbarkedUnit(c.column, c.row), c.matched) << c.name;
    }
}

// Which unit in which status makes a hex hold patrolling aircraft, ships or troops at sea, and
// night fliers.
TEST_F(HexStackQueries, PatrolNavalAndNightMatchesByKindAndStatus)
{
    struct Case {
        const char* name;
        int icon;
        int equipment;
        int status;
        bool patrolling;
        bool naval;
        bool nightAir;
    };
    const Case cases[] = {
        {"air unit at sea", 41, kEqPlane, kStatusAtSea, true, false, true},
        {"air unit at its base", 41, kEqPlane, kStatusDefending, false, false, true},
        {"attack helicopter at sea", 108, kEqHeli, kStatusAtSea, true, false, false},
        {"rifles in status 4", 10, kEqRifle, kStatusEntrenched, true, false, false},
        {"rifles embarked", 10, kEqRifle, kStatusAtSea, false, true, false},
        {"rifles ashore", 10, kEqRifle, kStatusDefending, false, false, false},
        {"destroyer", 75, kEqShip, kStatusDefending, false, true, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder fresh;
        fresh.equipScenario();
        CUnitType* unit = fresh.addUnit(0, 5, 5, c.icon);
        ScenarioBuilder::giveSlots(unit, {{c.equipment, 4}});
        replaceUnitStatus(unit, c.status);
        EXPECT_EQ(hexHasPatrollingAirUnit(5, 5), c.patrolling) << c.name;
        EXPECT_EQ(hexHasNavalOrEmbarkedUnit(5, 5), c.naval) << c.name;
        EXPECT_EQ(hexHasNightAirUnit(5, 5), c.nightAir) << c.name;
    }
}

// The count follows the chain past the stacking limit, up to twice it, and stops at a unit without
// equipment.
TEST_F(HexStackQueries, CountStackUnitsStopsAtEighteenAndAtAnEmptyUnit)
{
    for (int i = 0; i < 20; ++i)
        unitAtHex(0, 3, 3);
    for (int i = 0; i < 12; ++i)
        unitAtHex(1, 4, 4);
    unitAtHex(0, 5, 5);
    unitAtHex(0, 5, 5);
    builder.addUnit(0, 5, 5, 10, 0);
    unitAtHex(0, 5, 5);
    unitAtHex(0, 6, 6);
    builder.conditionFlags(6, 6, kHexNonPlayable);
    EXPECT_EQ(countStackUnits(3, 3), 18);
    EXPECT_EQ(countStackUnits(4, 4), 12);
    EXPECT_EQ(countStackUnits(5, 5), 2);
    EXPECT_EQ(countStackUnits(6, 6), 0);
    EXPECT_EQ(countStackUnits(9, 9), 0);
    EXPECT_EQ(countStackUnits(-4, 5), 0);
}

}  // namespace

namespace {

// An airfield takes three air units, four when the unit asking already stands there; outside the
// deployment editor only the owner's units are based there.
TEST_F(HexStackQueries, AirBaseRoomByCountOwnerAndState)
{
    builder.conditionFlags(5, 5, kHexAirfield).owner(5, 5, 0);
    CUnitType* based = unitAtHex(0, 5, 5, 41, kEqPlane);
    unitAtHex(0, 5, 5, 41, kEqPlane);
    unitAtHex(0, 5, 5, 41, kEqPlane);
    CUnitType* arriving = unitAtHex(0, 2, 2, 41, kEqPlane);
    CUnitType* enemy = unitAtHex(1, 2, 3, 41, kEqPlane);
    struct Case {
        const char* name;
        const CUnitType* unit;
        bool room;
    };
    const Case cases[] = {
        {"three there, one of them asks", based, true},
        {"three there, a newcomer asks", arriving, false},
        {"the other force's unit in play", enemy, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hexHasAirBaseRoom(5, 5, c.unit), c.room) << c.name;
    // With two there a newcomer fits; in the deployment editor the owner does not matter.
    liftUnitFromHex(based, false, true);
    EXPECT_TRUE(hexHasAirBaseRoom(5, 5, arriving));
    EXPECT_FALSE(hexHasAirBaseRoom(5, 5, enemy));
    programState = kStateDeploymentEditor;
    EXPECT_TRUE(hexHasAirBaseRoom(5, 5, enemy));
    programState = kStatePlay;
    EXPECT_FALSE(hexHasAirBaseRoom(2, 2, arriving));  // no airfield
    EXPECT_EQ(airBaseCapacity(5, 5, 0), 3);
    EXPECT_EQ(airBaseCapacity(5, 5, 1), 0);
    EXPECT_EQ(airBaseCapacity(5, 5, 3), 3);
}

TEST_F(HexStackQueries, NoRotationUnderAForeignSecondUnitOrALoneUnit)
{
    CUnitType* own = unitAtHex(0, 4, 4);
    CUnitType* foreign = builder.addUnit(1, 4, 4);
    ScenarioBuilder::giveSlots(foreign, {{kEqRifle, 10}});
    EXPECT_FALSE(rotateHexStack(4, 4, false));
    EXPECT_EQ(hexUnitHead[hexIndex(4, 4)], getUnitIndex(own));
    EXPECT_EQ(own->next, getUnitIndex(foreign));
    unitAtHex(0, 6, 6);
    EXPECT_FALSE(rotateHexStack(6, 6, false));
}

// The class counts look at every unit of a playable hex.
TEST_F(HexStackQueries, NavalAndRailRepairCounts)
{
    unitAtHex(0, 5, 5, 75, kEqShip);
    unitAtHex(0, 5, 5, 74, kEqShip);
    unitAtHex(0, 5, 5, 93, kEqRailRepair);
    unitAtHex(0, 5, 5);
    EXPECT_EQ(countNavalUnitsInHex(5, 5), 2);
    EXPECT_EQ(countRailRepairUnitsInHex(5, 5), 1);
    builder.conditionFlags(5, 5, kHexNonPlayable);
    EXPECT_EQ(countNavalUnitsInHex(5, 5), 0);
    EXPECT_EQ(countRailRepairUnitsInHex(5, 5), 0);
}

// River craft keep to rivers and shallow water, and never to a hex that is not playable.
TEST_F(HexStackQueries, RiverCraftNeedARiverOrShallowsOnAPlayableHex)
{
    CUnitType* boats = unitAtHex(0, 2, 2, 76);
    builder.feature(4, 4, kFeatureRiver).feature(5, 5, kFeatureShallowWater).feature(6, 6, kFeatureRiver);
    builder.conditionFlags(6, 6, kHexNonPlayable);
    struct Case {
        int column;
        int row;
        bool accepted;
    };
    const Case cases[] = {
        {4, 4, true},   // river
        {5, 5, true},   // shallow water
        {3, 3, false},  // open ground
        {6, 6, false},  // river on a hex that is not playable
    };
    for (const Case& c : cases)
        EXPECT_EQ(hexAcceptsUnit(c.column, c.row, boats, false), c.accepted) << c.column << "," << c.row;
}

}  // namespace

namespace {

// A record with items on hand but no maximum in any slot is broken: the stack questions leave it
// out although it stands on the map with equipment.
TEST_F(HexStackQueries, SumStackListSize_LeavesOutARecordWithoutMaximums)
{
    CUnitType* unit = unitAtHex(0, 2, 2, 10, kEqShip);
    const StackList list{unit};
    const int weight = std::max(1, unitStackSize(unit));
    for (EquipmentSlot& slot : unit->slots)
        slot.max = 0;
    ASSERT_TRUE(isOnMapWithEquipment(unit));
    EXPECT_EQ(sumStackListSize(list), 1);
    unit->slots[0].max = 10;
    EXPECT_EQ(sumStackListSize(list), weight);
}

}  // namespace
