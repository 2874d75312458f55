// Tests of moving the selected unit: the route found and its cost spent, group columns, naval
// groups, fixed weapons, the entry check and the queries on the step list.
#include "engine/move_execution.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/hex_entry.h"
#include "engine/move_path.h"
#include "engine/movement_costs.h"
#include "engine/path_step_list.h"
#include "engine/turn_state.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/lift_log.h"
#include "model/playback_records.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Units of force 1 at (2, 5) on open ground the force owns, in a formation ready to move.
struct Column {
    ScenarioBuilder builder;
    std::vector<CUnitType*> units;

    // The units are stacked in one hex and share one formation. State 1 is what makes that
    // formation ready to move, and without it the entry check refuses. A count of 0 leaves units
    // empty and selects nullUnit, for tests that add their own.
    explicit Column(int count = 1, int movement = 20)
    {
        builder.equipScenario().ownAll(0).formation(0, 0, kOrdersManual, 10, 5);
        scenarioCalendar.startHour = 6;
        formationAt(0, 0)->state = 1;
        for (int i = 0; i < count; ++i)
            units.push_back(add(2, 5, movement));
        selectedUnit = units.empty() ? nullUnit : units[0];
    }

    // The new unit joins the formation but is not appended to units; the caller keeps the pointer.
    CUnitType* add(int column, int row, int movement)
    {
        CUnitType* unit = builder.addUnit(0, column, row);
        unit->fullMovement = unit->movementLeft = movement;
        builder.inFormation(unit, 0);
        return unit;
    }

    // Plans from the unit's present hex and leaves the result in the shared pathStepList, which
    // the move and the list queries then read. A Column made with no units must be given the unit
    // explicitly, since units[0] would not exist.
    bool route(int column, int row, CUnitType* unit = nullptr)
    {
        unit = unit != nullptr ? unit : units[0];
        return computeMovePath(unit->column, unit->row, column, row, unit, true, kPathKindOrdinary);
    }
};

bool at(const CUnitType* unit, int column, int row)
{
    return unit->column == column && unit->row == row;
}

TEST(MoveSelectedUnitTo, FollowsTheRouteAndSpendsItsCost)
{
    Column c;
    ASSERT_TRUE(c.route(6, 5));
    // The cost has to be read now, because the move empties the list.
    const int cost = sumPathCost(false);
    EXPECT_GT(cost, 0);
    int steps = 0;
    // Entry 0 is the starting hex, so steps are counted from 1 up to the end marker. Going from
    // column 2 to column 6 takes four.
    for (int i = 1; pathStepList.entry[i].column != kRouteEndColumn; ++i)
        ++steps;
    EXPECT_EQ(steps, 4);

    // False comes back although the unit arrives, so the result is no sign of a failed move; the
    // position is what shows success.
    EXPECT_FALSE(moveSelectedUnitTo(6, 5, false, kMoveSingle));
    EXPECT_TRUE(at(c.units[0], 6, 5));
    EXPECT_EQ(c.units[0]->movementLeft, 20 - cost);
    EXPECT_EQ(hexUnitHead[hexIndex(2, 5)], kNoUnit);
    // The list reads as empty after the move.
    EXPECT_EQ(pathStepList.entry[0].column, kRouteEndColumn);
    ASSERT_FALSE(headlessHost().postedMessages.empty());
    EXPECT_EQ(headlessHost().postedMessages.back(), GameMessage::RefreshAfterMove);
}

TEST(MoveSelectedUnitTo, AGroupMovesInAStaggeredColumn)
{
    Column c(3);
    playMode = 'y';  // every entry leaves a playback record, in order
    ASSERT_TRUE(c.route(6, 5));
    std::vector<std::pair<int, int>> route;
    // The route is copied before the move, which leaves the list reading as empty.
    for (int i = 1; i <= 4; ++i)
        route.push_back({pathStepList.entry[i].column, pathStepList.entry[i].row});

    moveSelectedUnitTo(6, 5, false, kMoveGroup);

    // (unit, step): the first unit leads, each next one a step behind.
    const std::pair<int, int> expected[] = {{0, 0}, {0, 1}, {1, 0}, {0, 2}, {1, 1}, {2, 0},
                                            {0, 3}, {1, 2}, {2, 1}, {1, 3}, {2, 2}, {2, 3}};
    // Three units times four steps. The records come in waves in which unit plus step is constant,
    // with the leading unit first in each wave: the third wave is (0, 2), (1, 1), (2, 0).
    ASSERT_EQ(playbackRecordCount, 12);
    for (int i = 0; i < 12; ++i) {
        const auto [unit, step] = expected[i];
        EXPECT_EQ(playbackRecords[i].unit, getUnitIndex(c.units[unit])) << i;
        EXPECT_EQ(playbackRecords[i].column2, route[step].first) << i;
        EXPECT_EQ(playbackRecords[i].row2, route[step].second) << i;
    }
    for (const CUnitType* unit : c.units)
        EXPECT_TRUE(at(unit, 6, 5));
}

TEST(MoveSelectedUnitTo, OnlyTheSelectedUnitMovesAloneOrIsRefused)
{
    struct Case {
        const char* name;
        void (*setup)(Column&);
        int moveKind;
        bool selectedMoves;
        bool othersMove;
    };
    const Case cases[] = {
        {"single move", [](Column&) {}, kMoveSingle, true, false},
        {"group move", [](Column&) {}, kMoveGroup, true, true},
        {"move kind 4", [](Column&) {}, kMoveNothing, false, false},
        {"other unit attacking", [](Column& c) { c.units[1]->status = kStatusAttack; }, kMoveGroup, true, false},
        {"other formation not ready",
         [](Column& c) {
             c.builder.formation(0, 1, kOrdersManual, 10, 5);
             c.builder.inFormation(c.units[1], 1);
         },
         kMoveGroup, true, false},
    };
    for (const Case& k : cases) {
        Column c(2);
        // The second unit is the one selected; it leads whatever its place in the stack.
        std::swap(c.units[0], c.units[1]);
        selectedUnit = c.units[0];
        k.setup(c);
        // The route is planned for the refused move kind as well, so standing still there is due
        // to the kind and not to a missing route.
        ASSERT_TRUE(c.route(5, 5)) << k.name;
        moveSelectedUnitTo(5, 5, false, k.moveKind);
        EXPECT_EQ(at(c.units[0], 5, 5), k.selectedMoves) << k.name;
        EXPECT_EQ(at(c.units[1], 5, 5), k.othersMove) << k.name;
    }
}

TEST(MoveSelectedUnitTo, TheOwnHexMovesNothing)
{
    Column c;
    // A route to another hex is left in the list on purpose: asking for the unit's own hex must
    // not carry it out or spend points.
    c.route(6, 5);
    EXPECT_FALSE(moveSelectedUnitTo(2, 5, true, kMoveSingle));
    EXPECT_TRUE(at(c.units[0], 2, 5));
    EXPECT_EQ(c.units[0]->movementLeft, 20);
    EXPECT_TRUE(headlessHost().sounds.empty());
}

TEST(MoveSelectedUnitTo, FixedWeaponsAreLeftOnlyWhenThePlayerAgrees)
{
    for (bool yes : {false, true}) {
        Column c;
        ScenarioBuilder::giveSlots(c.units[0], {{kEqRifle, 10}, {kEqFixedGun, 2}});
        // The pool starts empty, so after a yes it holds exactly the 2 abandoned guns. After a no
        // the guns stay in their slot, the pool stays at 0 and the unit does not move.
        replacementPools[0][kEqFixedGun] = {};
        headlessHost().answerYes = yes;
        ASSERT_TRUE(c.route(4, 5));
        moveSelectedUnitTo(4, 5, false, kMoveSingle);
        ASSERT_EQ(headlessHost().questions.size(), 1u);
        EXPECT_EQ(headlessHost().questions[0].title, "FIXED UNIT");
        EXPECT_EQ(headlessHost().questions[0].text, "Abandon all|fixed weapons|to move?");
        EXPECT_EQ(at(c.units[0], 4, 5), yes);
        EXPECT_EQ(c.units[0]->slots[1].number, yes ? 0 : 2);
        EXPECT_EQ(replacementPools[0][kEqFixedGun].inventory, yes ? 2 : 0);
    }
}

// The guns are all the unit has, so abandoning them would leave nothing to move. The answer is no
// without the player being asked.
TEST(MoveSelectedUnitTo, AUnitOfFixedWeaponsOnlyCannotMove)
{
    Column c;
    ScenarioBuilder::giveSlots(c.units[0], {{kEqFixedGun, 2}});
    EXPECT_FALSE(confirmAbandonFixedWeapons(c.units[0]));
    EXPECT_TRUE(headlessHost().questions.empty());
}

TEST(MoveSelectedUnitTo, ANavalGroupSailsTogether)
{
    // Starts without units, because the ships need deep water under their route and their
    // equipment before a path is planned. Selecting the first ship and passing it to route() is
    // therefore done by hand.
    Column c(0);
    for (int column = 1; column <= 8; ++column)
        c.builder.feature(column, 5, kFeatureDeepWater);
    CUnitType* first = c.add(2, 5, 20);
    CUnitType* second = c.add(2, 5, 20);
    ScenarioBuilder::giveSlots(first, {{kEqShip, 2}});
    ScenarioBuilder::giveSlots(second, {{kEqShip, 3}});
    selectedUnit = first;
    ASSERT_TRUE(c.route(6, 5, first));
    moveSelectedUnitTo(6, 5, false, kMoveGroup);
    EXPECT_TRUE(at(first, 6, 5));
    EXPECT_TRUE(at(second, 6, 5));
    // Both ships started with 20 points, so equal remainders show that each was charged the same
    // for the voyage.
    EXPECT_EQ(first->movementLeft, second->movementLeft);
}

TEST(MoveSelectedUnitTo, AHelicopterUnitIsLiftedFromItsStartHex)
{
    Column c;
    CUnitType* heli = c.units[0];
    heli->iconId = 110;  // transport helicopters
    ScenarioBuilder::giveSlots(heli, {{kEqHeli, 4}});
    // Filling the log with a value other than kNoUnit makes it visible that the lift clears the
    // entries instead of finding them empty.
    for (LiftLogEntry& entry : liftLog.entries)
        entry.unit = 7;
    int told = 0;
    addUnitChangeListener([&](int) { ++told; });
    ASSERT_TRUE(c.route(4, 5));
    moveSelectedUnitTo(4, 5, false, kMoveSingle);
    clearUnitChangeListeners();
    EXPECT_EQ(liftOrigin.column, 2);
    EXPECT_EQ(liftOrigin.row, 5);
    for (const LiftLogEntry& entry : liftLog.entries)
        EXPECT_EQ(entry.unit, kNoUnit);
    EXPECT_GT(told, 0);
    EXPECT_TRUE(at(heli, 4, 5));
}

// With 2 points left the hex four steps away is out of reach. The player's request fails and
// leaves an empty route, while the computer, playing the moving force when the value is 0, gets
// the route anyway.
TEST(ComputeMovePath, TheComputerMayPlanBeyondTheMovementLeft)
{
    for (int sides : {2, 0}) {
        Column c(1, 2);
        computerSides = sides;
        EXPECT_EQ(c.route(6, 5), sides == 0) << sides;
        if (sides == 2) {
            EXPECT_EQ(pathStepList.entry[1].column, kRouteEndColumn);
        }
    }
}

TEST(CheckUnitEntry, WhetherTheUnitGetsThereThisTurn)
{
    struct Case {
        const char* name;
        void (*setup)(Column&);
        int column;
        int row;
        bool ownHexAnswer;
        bool expected;
    };
    const Case cases[] = {
        {"within reach", [](Column&) {}, 6, 5, false, true},
        {"too far", [](Column& c) { c.units[0]->movementLeft = 2; }, 6, 5, false, false},
        {"own hex answers the caller's", [](Column&) {}, 2, 5, true, true},
        {"own hex, other answer", [](Column&) {}, 2, 5, false, false},
        {"attack order", [](Column& c) { c.units[0]->status = kStatusAttack; }, 6, 5, false, false},
        {"formation not ready", [](Column&) { formationAt(0, 0)->state = 2; }, 6, 5, false, false},
        {"scenario over", [](Column&) { scenarioVariables.scenarioIsOver = 1; }, 6, 5, false, false},
        {"impassable target", [](Column& c) { c.builder.feature(6, 5, kFeatureDeepWater); }, 6, 5, false, false},
    };
    for (const Case& k : cases) {
        Column c;
        // The unit starts with no destination set, so the answer depends only on the hex asked
        // about and on what the case sets up afterwards.
        c.units[0]->targetColumn = c.units[0]->targetRow = kOffMap;
        k.setup(c);
        EXPECT_EQ(checkUnitEntry(c.units[0], k.column, k.row, k.ownHexAnswer), k.expected) << k.name;
    }
}

// A route planned before another unit moved is not the one the move pays: an enemy passing
// through its first hex takes it, and entering enemy ground costs more. A yes from the entry
// check must still mean the unit gets there.
TEST(CheckUnitEntry, AnAllowedMoveIsCarriedOutAfterAnotherUnitMoved)
{
    Column c;
    CUnitType* unit = c.units[0];
    unit->characteristics = 0x4;  // has moved: no first-step cap
    ASSERT_TRUE(checkUnitEntry(unit, 4, 5, false));
    // A copy, because later planning and moves overwrite the shared list. checkUnitEntry has left
    // its route there, which is also what the next line sums.
    const PathStep first = pathStepList.entry[1];
    const int planned = sumPathCost(false);

    // The enemy begins one hex above the first step, goes in and comes back out. It ends up off
    // the route, but the hex it passed through now belongs to it, so only the ownership has
    // changed.
    CUnitType* enemy = c.builder.addUnit(1, first.column, first.row - 1);
    enemy->fullMovement = enemy->movementLeft = 40;
    enemy->characteristics = 0x4;
    MoveProgress progress;
    resolveHexEntry(progress, enemy, first.column, first.row, kEntryMoving, false, false, 0);
    resolveHexEntry(progress, enemy, first.column, first.row - 1, kEntryMoving, true, false, 0);
    ASSERT_EQ(hexOwner(first.column, first.row), 1);

    // The unit gets exactly the old price. If the old route now costs more, this is no longer
    // enough, and a check that relied on the old cost would promise too much.
    unit->movementLeft = planned;
    const bool allowed = checkUnitEntry(unit, 4, 5, false);
    if (allowed)
        moveSelectedUnitTo(4, 5, false, kMoveSingle);
    // Either answer is acceptable; what must hold is that the unit arrives when the check said yes
    // and stays away when it said no.
    EXPECT_EQ(at(unit, 4, 5), allowed) << "allowed " << allowed << ", stands at " << unit->column << "," << unit->row
                                       << " with " << unit->movementLeft << " of " << planned << " left";
}

// Writes a route of (column, row, cost) entries after the start (3, 3).
void writeRoute(std::initializer_list<PathStep> steps)
{
    pathStepList.entry[0] = {3, 3, 0};
    int i = 1;
    for (const PathStep& step : steps)
        pathStepList.entry[i++] = step;
    // The end marker goes directly after the last step, which hides leftovers from a longer
    // earlier route.
    pathStepList.entry[i] = {kRouteEndColumn, kRouteEndColumn, 0};
}

TEST(StepListQueries, SumsStepAtCostAndDestination)
{
    ScenarioBuilder builder;
    writeRoute({{3, 4, 2}, {3, 5, static_cast<std::int16_t>(kBlockedByEnemy)}, {3, 6, 3}});
    EXPECT_EQ(sumPathCost(false), 2 + kBlockedByEnemy + 3);
    // With true, reaching the step blocked by an enemy drops the 2 points summed before it and
    // starts again from its own cost.
    EXPECT_EQ(sumPathCost(true), kBlockedByEnemy + 3);  // later steps still add
    // Summing also writes to the list: writeRoute gave the end entry a cost of 0, and it is
    // kImpassable after the sums.
    EXPECT_EQ(pathStepList.entry[4].cost, kImpassable);

    writeRoute({{3, 4, 2}, {3, 5, 3}, {3, 6, 1}});
    struct AtCost {
        int points;
        int row;
    };
    // The running costs are 2, 5 and 6, and the answer is the first step whose running cost
    // exceeds the points. So 1 point gives row 4, 2 points already give row 5, and 5 give row 6. A
    // negative value gives the start, and more than the total gives the last step.
    for (const AtCost& a : {AtCost{-1, 3}, AtCost{0, 4}, AtCost{1, 4}, AtCost{2, 5}, AtCost{4, 5}, AtCost{5, 6},
                            AtCost{99, 6}})
        EXPECT_EQ(pathStepAtCost(a.points).row, a.row) << a.points;

    EXPECT_TRUE(isPathDestination(3, 6, false));
    EXPECT_FALSE(isPathDestination(3, 5, false));
    // Only the last step counts as the destination, and an impassable one is accepted just when
    // the flag is true. The flag does not help when the step before it is impassable too, as the
    // next route shows.
    writeRoute({{3, 4, 2}, {3, 5, static_cast<std::int16_t>(kImpassable)}});
    EXPECT_FALSE(isPathDestination(3, 5, false));
    EXPECT_TRUE(isPathDestination(3, 5, true));
    writeRoute({{3, 4, static_cast<std::int16_t>(kImpassable)}, {3, 5, static_cast<std::int16_t>(kImpassable)}});
    EXPECT_FALSE(isPathDestination(3, 5, true));
}

TEST(StepListQueries, ReadersStopAtTheirLimitOnAnUnendedList)
{
    ScenarioBuilder builder;
    // Overwrites the end marker along with the rest, so the readers have only their own limit to
    // stop them.
    for (PathStep& step : pathStepList.entry)
        step = {1, 1, 1};
    // One less than the number of entries read, because entry 0 is the start and its cost is not
    // added.
    EXPECT_EQ(sumPathCost(false), kPathStepsRead - 1);
    EXPECT_EQ(pathStepAtCost(1 << 20).cost, 1);
    EXPECT_TRUE(isPathDestination(1, 1, false));
}

}  // namespace
