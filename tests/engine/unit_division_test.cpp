// Tests of dividing units into sub-units and recombining them.
#include "engine/unit_division.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "model/figures_fixture.h"
#include "model/formation_table.h"
#include "model/hex_stacks.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Checks that a unit splits into two or three sub-units sharing its equipment, and that these
// merge back into the same parent. The fixture holds one standard unit at hex 5,5, and the tests
// divide it, look its sub-units up through their parent index, and read the global unit table and
// hex stacks for the result. Prompt answers are scripted, so a test queues its answer before it
// calls the division. Tests that loop over cases call SetUp again to start each one from the
// undivided unit.
class UnitDivision : public ::testing::Test {
protected:
    // Held in an optional so that SetUp can replace the whole scenario in the middle of a test;
    // builder and unit are set anew with it, so pointers kept from an earlier case must not be
    // reused.
    std::optional<ScenarioBuilder> fresh;
    ScenarioBuilder* builder = nullptr;
    CUnitType* unit = nullptr;

    void SetUp() override
    {
        fresh.emplace();
        builder = &*fresh;
        installFixtureEquipment();
        scriptedPrompts().answers.clear();
        scriptedPrompts().asked.clear();
        unit = builder->addUnit(0, 5, 5);
        builder->inFormation(unit, 0);
        giveSlots(unit, {{kRifle, 5}, {kTruck, 7}});
        unit->slots[0].damage = 3;
        unit->size = 6;
        unit->proficiency = 50;
        unit->readiness = 80;
        unit->supply = 90;
        // A parent index equal to the unit's own index marks a unit that is not a sub-unit.
        unit->parent = getUnitIndex(unit);
        // At 20 characters the name is longer than the 16 a sub-unit name may have, so division
        // has to cut it.
        setUnitName(unit, "Twentieth Rifle Regt");
    }

    std::vector<CUnitType*> stackAt(int column, int row)
    {
        std::vector<CUnitType*> units;
        forEachUnitInHex(column, row, [&](CUnitType* u) { units.push_back(u); });
        return units;
    }

    // Scans only the first force's part of the table and returns the sub-units in table order,
    // lowest index first. The parent is skipped by address because its own parent index points to
    // itself.
    std::vector<CUnitType*> subUnitsOf(const CUnitType* parent)
    {
        std::vector<CUnitType*> subs;
        for (int i = 0; i < kUnitsPerForce; ++i)
            if (&unitTable[i] != parent && unitTable[i].parent == getUnitIndex(parent))
                subs.push_back(&unitTable[i]);
        return subs;
    }
};

TEST_F(UnitDivision, DealsEquipmentOutRoundTheSubUnits)
{
    struct Case {
        int answer;
        std::vector<int> rifles, trucks;
        int size;
    };
    // Every slot is dealt afresh from sub-unit 1: among three, 5 rifles give 2, 2, 1 and 7 trucks
    // give 3, 2, 2. Had the trucks gone on from where the rifles stopped, the third sub-unit would
    // get the extra one.
    const Case cases[] = {
        {3, {2, 2, 1}, {3, 2, 2}, 4},  // size 6 into three loses two steps
        {2, {3, 2}, {4, 3}, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(canDivideUnit(unit));
        // The answer is the button's position counted from 1. With the buttons Cancel, 2 and 3 it
        // equals the number of sub-units for every choice but Cancel.
        scriptedPrompts().answers = {c.answer};
        CUnitType* first = divideUnit(unit, false, true);
        ASSERT_NE(first, unit);
        std::vector<CUnitType*> subs = subUnitsOf(unit);
        ASSERT_EQ(subs.size(), c.rifles.size());
        // Sub-unit 1 is the first returned; the free slots are taken from the top of the table.
        EXPECT_EQ(subs.back(), first);
        for (std::size_t i = 0; i < subs.size(); ++i) {
            // Read backwards, since sub-unit 1 has the highest index: with three sub-units, i = 0
            // takes subs[2].
            const CUnitType* sub = subs[subs.size() - 1 - i];
            EXPECT_EQ(sub->slots[0].number, c.rifles[i]) << "answer " << c.answer << " sub " << i;
            EXPECT_EQ(sub->slots[1].max, c.trucks[i]) << "answer " << c.answer << " sub " << i;
            // Damage is not dealt out like the items; sub-unit 1 takes all 3 points.
            EXPECT_EQ(sub->slots[0].damage, i == 0 ? 3 : 0);
            EXPECT_EQ(sub->size, c.size);
            EXPECT_EQ(sub->proficiency, 40);  // 8/10 in play
            EXPECT_EQ(unitStatus(sub), kStatusDefending);
            EXPECT_EQ(sub->column, 5);
            EXPECT_EQ(getUnitFormationIndex(sub), 0);
            EXPECT_TRUE(isDividedSubUnit(sub));
            EXPECT_LE(unitName(sub).size(), 16u);
            // The slash and the first twelve characters of the parent's name take 13 places,
            // leaving three of the 16 for the rest.
            EXPECT_NE(unitName(sub).find("/Twentieth Ri"), std::string_view::npos) << unitName(sub);
        }
        // The parent keeps its table entry while divided, but off the map and with its rifle slot
        // emptied, so those rifles are not counted twice.
        EXPECT_EQ(unitStatus(unit), kStatusDivided);
        EXPECT_EQ(unit->column, kOffMap);
        EXPECT_EQ(unit->slots[0].number + unit->slots[0].max + unit->slots[0].damage, 0);
        EXPECT_EQ(countSubUnits(unit), static_cast<int>(c.rifles.size()));
        // Sub-unit n ends on top of the hex; the parent has left the chain.
        std::vector<CUnitType*> stack = stackAt(5, 5);
        ASSERT_EQ(stack.size(), subs.size());
        EXPECT_EQ(stack.back(), first);
    }
}

TEST_F(UnitDivision, CancelAndUnattendedDefault)
{
    // Answer 1 is the Cancel button, which must hand back the same unit unchanged; the unattended
    // division below relies on that.
    scriptedPrompts().answers = {1};
    EXPECT_EQ(divideUnit(unit, false, true), unit);
    EXPECT_EQ(unitStatus(unit), kStatusDefending);
    ASSERT_EQ(scriptedPrompts().asked.size(), 1u);
    EXPECT_EQ(scriptedPrompts().asked[0].title, "Divide Unit");
    EXPECT_EQ(scriptedPrompts().asked[0].text, "Create how|many sub|units?");
    EXPECT_EQ(scriptedPrompts().asked[0].buttons, (std::vector<std::string>{"Cancel", "2", "3"}));

    // Without asking, three sub-units.
    divideUnit(unit, false, false);
    EXPECT_EQ(countSubUnits(unit), 3);
}

TEST_F(UnitDivision, RefusedCases)
{
    struct Case {
        const char* what;
        void (*change)(CUnitType*);
    };
    // Each row spoils one condition of the standard unit. The sub-unit row needs a parent index
    // other than the unit's own, so it takes 0, or 1 if the unit itself is entry 0.
    const Case cases[] = {
        {"sub-unit", [](CUnitType* u) { u->parent = 0 == getUnitIndex(u) ? 1 : 0; }},
        {"two items", [](CUnitType* u) { giveSlots(u, {{kRifle, 2}}); }},
        {"size 0", [](CUnitType* u) { u->size = 0; }},
        {"on train", [](CUnitType* u) { u->status = kStatusOnTrain; }},
        {"game over", [](CUnitType*) { scenarioVariables.scenarioIsOver = 1; }},
        {"map editor", [](CUnitType*) { programState = kStateMapEditor; }},
        {"headquarters", [](CUnitType* u) { u->iconId = 0; }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(unit);
        EXPECT_FALSE(canDivideUnit(unit)) << c.what;
    }
}

TEST_F(UnitDivision, CrowdedHexRefusesDivision)
{
    // Six more units make seven in the hex; the same unit alone there may be divided.
    for (int i = 0; i < 6; ++i)
        giveSlots(builder->addUnit(0, 5, 5), {{kRifle, 3}});
    EXPECT_FALSE(canDivideUnit(unit));
}

TEST_F(UnitDivision, RecombinesAveragesAndFreesTheSlots)
{
    CUnitType* first = divideUnit(unit, false, false);
    std::vector<CUnitType*> subs = subUnitsOf(unit);
    ASSERT_EQ(subs.size(), 3u);
    // The sum 121 gives an average of 40 in whole numbers, and 40 * 10 / 8 undoes the cut to 8/10
    // made by the division. Readiness 20 and supply 0 lie below the floors of 33 and 1 expected
    // further down.
    const int proficiencies[] = {40, 40, 41};
    for (int i = 0; i < 3; ++i) {
        subs[i]->proficiency = proficiencies[i];
        subs[i]->readiness = 20;
        subs[i]->supply = 0;
    }
    scenarioVariables.minimumReadiness = 33;
    ASSERT_TRUE(canRecombineUnit(first));

    CUnitType* parent = recombineUnit(first, false);
    EXPECT_EQ(parent, unit);
    EXPECT_EQ(parent->proficiency, 50);  // (121 / 3) * 10 / 8
    EXPECT_EQ(parent->readiness, 33);
    EXPECT_EQ(parent->supply, 1);
    EXPECT_EQ(parent->slots[0].number, 5);
    EXPECT_EQ(parent->slots[1].max, 7);
    EXPECT_EQ(parent->slots[0].damage, 3);
    EXPECT_EQ(unitStatus(parent), kStatusMobile);
    EXPECT_EQ(parent->column, 5);
    EXPECT_NE(parent->characteristics & kCharCommitted, 0u);
    EXPECT_EQ(stackAt(5, 5), std::vector<CUnitType*>{parent});
    // The pointers stay usable because they refer to table entries. Each freed entry must point to
    // itself again, or it would still count as a sub-unit of the parent.
    for (CUnitType* sub : subs) {
        EXPECT_FALSE(isValidUnit(sub));
        EXPECT_EQ(sub->parent, getUnitIndex(sub));
    }
    EXPECT_EQ(countSubUnits(parent), 0);
}

TEST_F(UnitDivision, DivideAndRecombineRelinkTheCycleAndRepairMixedStacks)
{
    // The unit cycle names every unit of the force on the map in table order; a stack elsewhere
    // holding both forces is sorted out by the check of every stack.
    currentSide = 0;
    CUnitType* other = builder->addUnit(0, 9, 9);
    CUnitType* enemy = builder->addUnit(1, 12, 12);
    CUnitType* intruder = builder->addUnit(0, 12, 12);
    // Collects the link of each unit that belongs in the cycle, in table order, with the set-aside
    // flag masked off.
    auto cycleOrder = [] {
        std::vector<int> linked;
        for (int i = 0; i < kUnitsPerForce; ++i)
            if (isValidUnit(&unitTable[i]) && isUnitOnMap(&unitTable[i]) && unitHasEquipment(&unitTable[i]))
                linked.push_back(static_cast<int>(unitTable[i].cycleLink & ~kCycleSetAside));
        return linked;
    };
    divideUnit(unit, false, false);
    std::vector<CUnitType*> subs = subUnitsOf(unit);
    ASSERT_EQ(subs.size(), 3u);
    EXPECT_EQ(unitStatus(enemy), kStatusEliminated) << "the stack of both forces was repaired";
    EXPECT_EQ(stackAt(12, 12), std::vector<CUnitType*>{intruder});
    std::vector<int> expected;
    for (int i = 0; i < kUnitsPerForce; ++i)
        if (isValidUnit(&unitTable[i]) && isUnitOnMap(&unitTable[i]) && unitHasEquipment(&unitTable[i]))
            expected.push_back(i);
    ASSERT_GE(expected.size(), 5u);
    // Each link names the next unit, so the expected links are the indices moved up by one: units
    // a, b, c link to b, c and kNoUnit.
    expected.erase(expected.begin());
    expected.push_back(kNoUnit);
    EXPECT_EQ(cycleOrder(), expected);

    // Recombining may start from any sub-unit; subs[0] is the last one created, not the one
    // divideUnit returned.
    recombineUnit(subs[0], false);
    EXPECT_EQ(cycleOrder(), (std::vector<int>{getUnitIndex(other), getUnitIndex(intruder), kNoUnit}));
}

TEST_F(UnitDivision, RecombineNeedsEverySubUnitInTheHex)
{
    CUnitType* first = divideUnit(unit, false, false);
    std::vector<CUnitType*> subs = subUnitsOf(unit);
    // Lifting comes before appending, so the sub-unit leaves its old stack before it joins the one
    // a column away. The other two stay in 5,5.
    liftUnitFromHex(subs[0], false, false);
    appendToHexStack(subs[0], 6, 5);
    EXPECT_FALSE(canRecombineUnit(first));
    // An undivided unit has nothing to recombine.
    EXPECT_FALSE(canRecombineUnit(unit));
    // This unit was never divided, unlike the fixture's unit above, which is a divided parent by
    // now; the call leaves it where it stands.
    EXPECT_EQ(recombineUnit(builder->addUnit(0, 1, 1), false)->column, 1);
}

TEST_F(UnitDivision, AFullForceTableLeavesTheUnitWhole)
{
    // Only two free slots are left in the force.
    for (int i = 0; i < kUnitsPerForce; ++i)
        if (!isValidUnit(&unitTable[i]))
            unitTable[i].status = kStatusEliminated;
    // Status 0 marks an entry as free, while an eliminated unit still occupies its own. Three
    // sub-units are wanted and two entries are free, so nothing may be created: the rifles stay
    // and the top entry, the first to be taken, remains unused.
    unitTable[kUnitsPerForce - 1].status = 0;
    unitTable[kUnitsPerForce - 2].status = 0;
    EXPECT_EQ(divideUnit(unit, false, false), unit);
    EXPECT_EQ(unit->slots[0].number, 5);
    EXPECT_FALSE(isValidUnit(&unitTable[kUnitsPerForce - 1]));
}

TEST_F(UnitDivision, CentreHexOfTheSubUnits)
{
    struct Case {
        int force;
        std::vector<std::pair<int, int>> places;
        int column, row;
    };
    // The centre is the average rounded down: columns 4 and 7 give 5, rows 4 and 9 give 6. In the
    // third case the average would be 6,2, but the hex shared by two of the three sub-units is
    // expected instead.
    const std::vector<Case> cases = {
        {0, {{4, 4}, {7, 9}}, 5, 6},
        {1, {{4, 4}, {7, 9}}, 5, 6},  // force 2 the same: the parent is never counted
        {0, {{4, 4}, {8, 2}, {8, 2}}, 8, 2},
        {0, {{3, 3}, {6, 6}, {9, 3}}, 6, 4},
    };
    for (const Case& c : cases) {
        ScenarioBuilder fresh;
        installFixtureEquipment();
        CUnitType* parent = fresh.addUnitOffMap(c.force);
        parent->status = kStatusDivided;
        std::vector<CUnitType*> subs;
        for (auto [column, row] : c.places) {
            CUnitType* sub = fresh.addUnit(c.force, column, row);
            sub->parent = getUnitIndex(parent);
            subs.push_back(sub);
        }
        // The function takes no unit and works from the global selection, here a sub-unit rather
        // than the parent.
        selectedUnit = subs[0];
        int column = 0, row = 0;
        getSubunitsCenterHex(column, row);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(row, c.row);
    }
    selectedUnit = nullUnit;
    int column = 0, row = 0;
    getSubunitsCenterHex(column, row);
    EXPECT_EQ(column, kOffMap);
}

}  // namespace
