// Tests of the walks over formations and units: formation steps with wrap, formation order of a
// force's units, the filtered unit cycle, the impossible empty formation and the order of battle.
#include "engine/formation_navigation.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

TEST(FormationNavigation, NextFormationWrapsAndStaysWhenAlone)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    // Formations 4 and 9 each hold a unit on the map, while 6 holds only one off it. A step
    // forward from 4 therefore lands on 6, or on 9 when onMapOnly is set.
    builder.inFormation(builder.addUnit(0, 2, 2), 4).inFormation(builder.addUnit(0, 3, 3), 9);
    builder.inFormation(builder.addUnitOffMap(0), 6);
    struct Case {
        const char* name;
        int from;
        int step;
        bool onMapOnly;
        int expected;
    };
    // The starting formation need not hold units itself: a forward step from the empty 1999, or
    // from kNoFormation, gives 4, the lowest with units.
    const Case cases[] = {
        {"forward", 4, 1, false, 6},
        {"forward on the map only", 4, 1, true, 9},
        {"from the last formation wraps to the lowest", 1999, 1, false, 4},
        {"from the last with units wraps", 9, 1, false, 4},
        {"backward", 9, -1, false, 6},
        {"backward from the lowest wraps to the highest", 4, -1, false, 9},
        {"from none forward", kNoFormation, 1, false, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextFormationWithUnits(0, c.from, c.step, c.onMapOnly), c.expected) << c.name;
    EXPECT_EQ(firstFormationWithUnits(0, false), 4);
    EXPECT_EQ(firstFormationWithUnits(1, false), kNoFormation);

    // The answers below need formations 4, 6 and 9 of the first scenario to be gone; otherwise a
    // step from 7 would reach 9 forward or 6 backward.
    ScenarioBuilder alone;
    alone.equipScenario().inFormation(alone.addUnit(0, 2, 2), 7);
    EXPECT_EQ(nextFormationWithUnits(0, 7, 1, false), 7) << "the only formation with units";
    EXPECT_EQ(nextFormationWithUnits(0, 7, -1, false), 7);
}

TEST(FormationNavigation, SelectFormationUnitSelectsTheFirstUnitOfTheNext)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* a = builder.addUnit(0, 2, 2);
    CUnitType* b = builder.addUnit(0, 3, 3);
    CUnitType* c = builder.addUnit(0, 4, 4);
    builder.inFormation(a, 1).inFormation(b, 5).inFormation(c, 5);
    // The walk starts from this global, so it must be set before the first call. The second call
    // answers 1 rather than 5 again because the first one moved the selection on to formation 5.
    selectedFormation = formationAt(0, 1);
    EXPECT_EQ(selectFormationUnit(1, true), 5);
    EXPECT_EQ(selectedUnit, b);
    EXPECT_EQ(selectFormationUnit(1, true), 1) << "wraps";
    EXPECT_EQ(selectedUnit, a);
}

TEST(FormationNavigation, StepInFormationOrderWrapsToTheFirstUnit)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* first = builder.addUnit(0, 2, 2);
    CUnitType* second = builder.addUnitOffMap(0);
    CUnitType* last = builder.addUnit(0, 4, 4);
    // In formation order the units run first, second, last, across formations 3 and 8; second is
    // off the map and is passed over when the third argument is true.
    builder.inFormation(first, 3).inFormation(second, 3).inFormation(last, 8);
    EXPECT_EQ(stepUnitInFormationOrder(first, true, false), second);
    EXPECT_EQ(stepUnitInFormationOrder(first, true, true), last) << "on the map only";
    EXPECT_EQ(stepUnitInFormationOrder(last, true, false), first) << "from the last unit of the last formation";
    EXPECT_EQ(stepUnitInFormationOrder(first, false, false), last) << "backward wraps";
    EXPECT_EQ(stepUnitInFormationOrder(nullUnit, true, false), nullUnit);

    ScenarioBuilder alone;
    alone.equipScenario();
    CUnitType* only = alone.addUnit(0, 2, 2);
    alone.inFormation(only, 0);
    EXPECT_EQ(stepUnitInFormationOrder(only, true, false), only) << "the unit itself when alone";
}

TEST(FormationNavigation, AnEmptyFormationStopsTheProgramInOrder)
{
    ScenarioBuilder builder;
    builder.equipScenario().formation(0, 2, kOrdersAttack, 999, 999);
    EXPECT_EQ(firstValidFormationUnit(0, 2, false, 0), nullUnit) << "exit code 0 only answers none";
    programState = kStateReplay;
    EXPECT_EQ(firstValidFormationUnit(0, 2, false, 7), nullUnit) << "a replay only answers none";
    programState = kStatePlay;
    // Throwing hands control back to the test in place of ending the program, so the saves and the
    // notice made on the way can be checked.
    setEmptyFormationExit([] { throw std::runtime_error("stopped"); });
    EXPECT_THROW(firstValidFormationUnit(0, 2, false, 7), std::runtime_error);
    // EXPECT_THROW does not leave the test on failure, so the throwing handler is dropped either
    // way and cannot reach later tests.
    setEmptyFormationExit(nullptr);
    const HeadlessHost& host = headlessHost();
    // The counts cover all three calls, so the first two saved nothing and showed no notice.
    // ASSERT_EQ ends the test before a list that is too short gets indexed.
    ASSERT_EQ(host.savedGames.size(), 2u);
    EXPECT_EQ(host.savedGames[0], "nvuDebugAfter");
    EXPECT_EQ(host.savedGames[1], "nvuDebugBefore");
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0].title, "-ERROR-");
}

// Links the units into a cycle in the order given.
void linkCycle(std::initializer_list<CUnitType*> units)
{
    // The last unit links back to the first, and a single unit links to itself. The assignment
    // replaces the whole field, top bit included, so a set-aside mark has to be added after
    // linking.
    const auto* begin = units.begin();
    for (const auto* it = begin; it != units.end(); ++it)
        (*it)->cycleLink = static_cast<std::uint32_t>(getUnitIndex(it + 1 != units.end() ? *(it + 1) : *begin));
}

TEST(FormationNavigation, FindNextUnitMatchingFollowsTheCycleAndItsFilters)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* a = builder.addUnit(0, 2, 2);
    CUnitType* spent = builder.addUnit(0, 3, 3);
    CUnitType* setAside = builder.addUnit(0, 4, 4);
    CUnitType* d = builder.addUnit(0, 5, 5);
    for (CUnitType* u : {a, spent, setAside, d})
        u->movementLeft = 10;
    spent->movementLeft = 0;
    linkCycle({a, spent, setAside, d});
    // The top bit marks the unit as set aside; the low 31 bits still hold the index of d, so the
    // cycle stays whole.
    setAside->cycleLink |= 0x80000000u;
    EXPECT_EQ(findNextUnitMatching(a, 1, 0), setAside) << "filter 0 passes over a unit without movement";
    EXPECT_EQ(findNextUnitMatching(a, 1, 1), d) << "filter 1 also over a unit set aside";
    EXPECT_EQ(findNextUnitMatching(a, 1, 3), spent) << "filter 3: any unit on the map";
    EXPECT_EQ(findNextUnitMatching(d, -1, 1), a) << "backward along the predecessors";
    EXPECT_EQ(findNextUnitMatching(a, 1, 2), a) << "nothing matches: the unit itself";
    EXPECT_FALSE(unitMatchesFilter(a, 9));

    // A looping chain that never comes back to the unit still ends.
    spent->cycleLink = static_cast<std::uint32_t>(getUnitIndex(setAside));
    // From a the walk now enters a loop of spent and setAside. Filter 2 matches neither, so a walk
    // that ended only on meeting a again would run forever.
    setAside->cycleLink = static_cast<std::uint32_t>(getUnitIndex(spent));
    EXPECT_EQ(findNextUnitMatching(a, 1, 2), a);
}

TEST(FormationNavigation, OrderOfBattleNeedsEveryUnitInAFormationAndBothForces)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    builder.inFormation(builder.addUnit(0, 2, 2), 0).inFormation(builder.addUnit(1, 5, 5), 0);
    EXPECT_TRUE(orderOfBattleIsComplete());
    CUnitType* loose = builder.addUnit(1, 6, 6);
    EXPECT_FALSE(orderOfBattleIsComplete()) << "a unit with equipment in no formation";
    builder.inFormation(loose, 1);
    EXPECT_TRUE(orderOfBattleIsComplete());

    // Every unit here is in a formation, so the false answer comes from force 1 having none.
    ScenarioBuilder oneSided;
    oneSided.equipScenario().inFormation(oneSided.addUnit(0, 2, 2), 0);
    EXPECT_FALSE(orderOfBattleIsComplete());
}

}  // namespace
