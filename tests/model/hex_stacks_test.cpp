// Tests of the hex stacks: walks, bounded walks on broken chains, mixed stacks, map presence.
#include "model/hex_stacks.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;

// The tests build stacks through ScenarioBuilder, damage the next links, positions, sides or
// statuses by hand, and then check both what the stack functions return and what they report.
// stackOf turns a walk into a list that can be compared, and logMentions searches the headless
// host's log for a piece of a message. The log, the program state, the side to move and the unit
// table are globals shared with the code under test. A test that changes one of them midway
// therefore puts it back, or clears the log, before the next check that depends on it.
bool logMentions(std::string_view text)
{
    for (const auto& entry : headlessHost().log)
        if (entry.line.find(text) != std::string::npos)
            return true;
    return false;
}

// Units are gathered in the order the walk meets them, so comparing with a literal list checks the
// chain's order as well as its members.
std::vector<CUnitType*> stackOf(int column, int row)
{
    std::vector<CUnitType*> units;
    forEachUnitInHex(column, row, [&units](CUnitType* u) { units.push_back(u); });
    return units;
}

TEST(HexStacks, PreviousAndHead)
{
    ScenarioBuilder builder;
    CUnitType* a = builder.addUnit(0, 3, 3);
    CUnitType* b = builder.addUnit(0, 3, 3);
    CUnitType* c = builder.addUnit(0, 3, 3);
    // The first unit of a chain is its own predecessor. A caller recognises the head by comparing
    // the result with the unit it passed in, not by looking for nullUnit.
    EXPECT_EQ(getPreviousUnitInHex(a), a);
    EXPECT_EQ(getPreviousUnitInHex(c), b);
    EXPECT_EQ(findStackHead(c), a);
    EXPECT_EQ(stackOf(3, 3), (std::vector<CUnitType*>{a, b, c}));
    // nullUnit answers both for the step past the last unit and for the index kNoUnit, so one
    // comparison ends a walk.
    EXPECT_EQ(getNextUnitInHex(c), nullUnit);
    EXPECT_EQ(getUnitByIndex(kNoUnit), nullUnit);
    EXPECT_TRUE(headlessHost().log.empty());
}

TEST(HexStacks, ACycleReadFromAFileEndsEveryWalk)
{
    ScenarioBuilder builder;
    CUnitType* a = builder.addUnit(0, 3, 3);
    CUnitType* b = builder.addUnit(0, 3, 3);
    CUnitType* stray = builder.addUnit(0, 3, 3);
    b->next = getUnitIndex(a);  // A -> B -> A: the stray unit is no longer reachable

    // No link leads to the stray unit, so the search goes round A and B until its bound stops it.
    // Which of the two it holds at that moment depends on the bound, so either is accepted.
    CUnitType* previous = getPreviousUnitInHex(stray);
    EXPECT_TRUE(previous == a || previous == b);
    EXPECT_TRUE(logMentions("circle"));

    // Without clearing, the message left by the search above would satisfy the second check even
    // if the forward walk reported nothing.
    headlessHost().clear();
    // The walk may hand out A and B repeatedly before it gives up, so only the upper bound is
    // checked, not the list itself.
    EXPECT_LE(stackOf(3, 3).size(), static_cast<std::size_t>(kLongestStackWalk));
    EXPECT_TRUE(logMentions("circle"));
}

TEST(HexStacks, FindStackHeadBreaksACycleThroughTheUnit)
{
    ScenarioBuilder builder;
    CUnitType* a = builder.addUnit(0, 5, 5);
    CUnitType* b = builder.addUnit(0, 5, 5);
    CUnitType* c = builder.addUnit(0, 5, 5);
    // The head's chain never reaches c, and c and b point at each other.
    a->next = kNoUnit;
    // Going back from c leads to b and from b to c again, with no way to the hex's real head. The
    // result only has to be a unit of the table, and the damage has to be logged.
    c->next = getUnitIndex(b);
    b->next = getUnitIndex(c);
    CUnitType* head = findStackHead(c);
    EXPECT_TRUE(isUnitInTable(head));
    EXPECT_FALSE(headlessHost().log.empty());
}

TEST(HexStacks, UnitMissingFromItsHexChainIsReportedNotFatal)
{
    ScenarioBuilder builder;
    CUnitType* a = builder.addUnit(0, 3, 3);
    CUnitType* lost = builder.addUnit(0, 4, 4);
    // Only the coordinates change; the chain of (4, 4) still holds the unit and that of (3, 3)
    // holds just a. The search for a predecessor runs off the end of that chain and returns its
    // last unit, a.
    lost->column = 3;
    lost->row = 3;
    EXPECT_EQ(getPreviousUnitInHex(lost), a);
    EXPECT_TRUE(logMentions("not in the stack"));
}

TEST(HexStacks, AirTransportedEnemyDoesNotMixTheStack)
{
    ScenarioBuilder builder;
    CUnitType* carried = builder.addUnit(1, 6, 6);
    CUnitType* infantry = builder.addUnit(0, 6, 6);
    // The carried enemy was added first and heads the chain. Its status exempts it from the mixed
    // stack check, so it stays the head and nothing is logged.
    replaceUnitStatus(carried, kStatusAirTransported);
    EXPECT_EQ(findStackHead(infantry), carried);
    EXPECT_TRUE(headlessHost().log.empty());
}

TEST(HexStacks, MixedStackLosesTheSideNotToMove)
{
    ScenarioBuilder builder;
    // The side to move decides who stays, not the order in the chain: the enemy is the head here,
    // yet it is the one removed.
    currentSide = 0;
    CUnitType* enemy = builder.addUnit(1, 6, 6);
    CUnitType* own = builder.addUnit(0, 6, 6);
    CUnitType* head = findStackHead(own);
    EXPECT_EQ(head, own);
    EXPECT_EQ(stackOf(6, 6), (std::vector<CUnitType*>{own}));
    EXPECT_EQ(unitStatus(enemy), kStatusEliminated);
    EXPECT_EQ(enemy->column, kOffMap);
    // The removed unit's column becomes kOffMap, while its target column keeps the hex it was
    // taken from.
    EXPECT_EQ(enemy->targetColumn, 6);
    EXPECT_TRUE(logMentions("MIXED GROUP 2"));
    EXPECT_TRUE(logMentions("Mixed stack repair removes"));
}

TEST(HexStacks, MixedStackRepairEvaporatesTheRemovedUnits)
{
    // The removed unit's items are booked as evaporation books them: back to the pool as damaged
    // when the unit was in supply, destroyed when it was not.
    for (const bool inSupply : {true, false}) {
        ScenarioBuilder builder;
        currentSide = 0;
        CUnitType* enemy = builder.addUnit(1, 6, 6, 10, 7);
        if (inSupply)
            enemy->characteristics |= kCharInSupply;
        else
            enemy->characteristics &= ~kCharInSupply;
        // Set beforehand so that the check after the repair can see the flag being cleared.
        enemy->characteristics |= kCharHeldOutOfPlay;
        CUnitType* own = builder.addUnit(0, 6, 6);
        const int type = enemy->slots[0].type;
        // A copy taken before the repair, so only the difference counts. With 7 items, a unit in
        // supply adds 7 to available and 0 to inventory; out of supply it is the other way round.
        const ReplacementNode before = replacementPools[1][type];
        headlessHost().clear();
        // Empties the news queue, so that the check for no news sees only what the repair itself
        // posts.
        takePostedNews();
        findStackHead(own);
        EXPECT_EQ(unitStatus(enemy), kStatusEliminated);
        EXPECT_EQ(enemy->characteristics & kCharHeldOutOfPlay, 0u);
        EXPECT_EQ(enemy->slots[0].number, 0) << inSupply;
        EXPECT_EQ(replacementPools[1][type].available - before.available, inSupply ? 7 : 0);
        EXPECT_EQ(replacementPools[1][type].inventory - before.inventory, inSupply ? 0 : 7);
        EXPECT_TRUE(takePostedNews().empty()) << "no news of a repair";
        // The game is saved on both sides of the repair, and comparing the whole list fixes the
        // order and rules out a further save.
        EXPECT_EQ(headlessHost().savedGames, (std::vector<std::string>{"kq_debugBefore", "kq_debugAfter"}));
        ASSERT_EQ(headlessHost().notices.size(), 1u);
        EXPECT_EQ(headlessHost().notices[0].title, "MIXED GROUP 2");
        EXPECT_EQ(stackOf(6, 6), (std::vector<CUnitType*>{own}));
    }
}

// The same mixed stack as in the tests above, but in the replay state nothing is removed: the
// enemy remains the head and keeps its status.
TEST(HexStacks, ReplayStateSkipsTheMixCheck)
{
    ScenarioBuilder builder;
    programState = kStateReplay;
    CUnitType* enemy = builder.addUnit(1, 6, 6);
    CUnitType* own = builder.addUnit(0, 6, 6);
    EXPECT_EQ(findStackHead(own), enemy);
    EXPECT_EQ(unitStatus(enemy), kStatusDefending);
}

TEST(HexStacks, GarbageLinksNeverHangAWalk)
{
    // Links as a damaged file may hold them: other units of the hex, other hexes, no unit,
    // out-of-range values and negative ones, mixed forces.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        ScenarioBuilder builder;
        std::vector<CUnitType*> units;
        for (int i = 0; i < 24; ++i)
            units.push_back(builder.addUnit(i % 3 == 0 ? 1 : 0, 5, 5));
        std::uint32_t state = seed;
        for (CUnitType* unit : units) {
            // The fixed seeds make a failing run repeatable. The shift drops the lowest bits,
            // which repeat after short periods in this kind of generator.
            state = state * 1103515245u + 12345u;
            // Picks 0 to 23 link to a unit of the hex, possibly to the unit itself; 24 gives -7,
            // 25 gives 32000, and 26 to 29 end the chain.
            const int pick = static_cast<int>((state >> 8) % 30);
            unit->next = pick < 24 ? getUnitIndex(units[pick]) : (pick == 24 ? -7 : (pick == 25 ? 32000 : kNoUnit));
        }
        // Coming back at all is what the walks are tested for; only findStackHead has a result to
        // check. It can also remove units of a mixed stack, so later passes may run on a changed
        // chain.
        for (CUnitType* unit : units) {
            getPreviousUnitInHex(unit);
            EXPECT_TRUE(isUnitInTable(findStackHead(unit)));
            forEachUnitInHex(5, 5, [](CUnitType*) {});
            forEachStackedUnitFrom(unit, [](CUnitType*) {});
        }
    }
}

TEST(HexStacks, ForEachStackedUnitFromMakesAtMostNineCalls)
{
    ScenarioBuilder builder;
    std::vector<CUnitType*> units;
    for (int i = 0; i < 12; ++i)
        units.push_back(builder.addUnit(0, 2, 2));
    // Starting at units[1], ten units with equipment remain: 1, 2 and 4 to 11. Nine calls reach
    // units[10], so the limit, not the end of the chain, stops the walk.
    units[3]->slots[0].number = 0;
    std::vector<CUnitType*> seen;
    forEachStackedUnitFrom(units[1], [&seen](CUnitType* u) { seen.push_back(u); });
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[0], units[1]);
    EXPECT_EQ(seen[2], units[4]);  // the one without equipment is passed over
}

TEST(MapPresence, ActiveAndShownUnits)
{
    ScenarioBuilder builder;
    CUnitType* unit = builder.addUnit(0, 2, 2);
    EXPECT_TRUE(isActiveOnMap(unit));
    EXPECT_TRUE(isUnitShownOnMap(unit, true));
    unit->characteristics |= kCharHeldOutOfPlay;
    EXPECT_FALSE(isActiveOnMap(unit));
    EXPECT_FALSE(isUnitShownOnMap(unit, false));
    // Clears the held-out mark, so that the cases below depend on the status and the program state
    // alone.
    unit->characteristics = 0;

    struct Case {
        int status;
        int state;
        bool shown;
    };
    // An undeployed unit appears only in the deployment editor. In play, embarked units and those
    // in a port attack are shown, while units at sea and routed ones are not.
    const Case cases[] = {
        {kStatusNotDeployed, kStatePlay, false}, {kStatusNotDeployed, kStateDeploymentEditor, true},
        {kStatusEmbarked, kStatePlay, true},     {kStatusAtSea, kStatePlay, false},
        {kStatusRouted, kStatePlay, false},      {kStatusPortAttack, kStatePlay, true},
    };
    for (const Case& c : cases) {
        programState = c.state;
        replaceUnitStatus(unit, c.status);
        EXPECT_EQ(isUnitShownOnMap(unit, false), c.shown) << c.status << " in " << c.state;
    }
    // The loop leaves the last case's state and status behind, so both are restored before the
    // next conditions are tried one at a time.
    programState = kStatePlay;
    replaceUnitStatus(unit, kStatusDefending);
    // The second argument makes a difference here: with advanced rules off, true hides the unit
    // and false still shows it.
    advancedRulesOff = 1;
    EXPECT_FALSE(isUnitShownOnMap(unit, true));
    EXPECT_TRUE(isUnitShownOnMap(unit, false));
    advancedRulesOff = 0;
    // The mark is on the hex, not on the unit: a unit that was shown a moment ago disappears with
    // its own record unchanged.
    builder.hexByte(2, 2, 41, kHexExclusionZone2);
    EXPECT_FALSE(isUnitShownOnMap(unit, false));
}

TEST(MapPresence, AirUnitOfAFormationInReserveIsHidden)
{
    ScenarioBuilder builder;
    CUnitType* fighter = builder.addUnit(0, 2, 2, 41);
    builder.inFormation(fighter, 4);
    // Only the formation's state changes between the two checks, from 1 to 3; the fighter's own
    // status and hex stay as they were.
    formationAt(0, 4)->state = 1;
    EXPECT_TRUE(isUnitShownOnMap(fighter, false));
    formationAt(0, 4)->state = 3;
    EXPECT_FALSE(isUnitShownOnMap(fighter, false));
    EXPECT_EQ(getUnitFormation(fighter), formationAt(0, 4));
    EXPECT_EQ(getUnitFormation(nullUnit), nullptr);
}

TEST(CopyUnitRecord, CopiesEverythingButThePadding)
{
    ScenarioBuilder builder;
    CUnitType* source = builder.addUnit(0, 2, 2);
    setUnitName(source, "Guards");
    source->maxRange = 4;
    CUnitType copy{};
    // A marker in the target's padding: it must survive the copy, which assigning the whole record
    // would not ensure.
    copy.padding[0] = 9;
    copyUnitRecord(&copy, source);
    EXPECT_EQ(unitName(&copy), "Guards");
    EXPECT_EQ(copy.maxRange, 4);
    EXPECT_EQ(copy.slots[0].number, source->slots[0].number);
    EXPECT_EQ(copy.padding[0], 9);
}

TEST(CountSubUnitsInHex, CountsFormedSubUnitsOnly)
{
    ScenarioBuilder builder;
    CUnitType* parent = builder.addUnit(0, 2, 2);
    CUnitType* sub1 = builder.addUnit(0, 2, 2);
    CUnitType* sub2 = builder.addUnit(0, 2, 2);
    builder.addUnit(0, 2, 2);
    // The parent link is a table index, not a pointer. The fourth unit shares the hex but has no
    // such link, so the count is 2 and not 3.
    sub1->parent = sub2->parent = getUnitIndex(parent);
    EXPECT_EQ(countSubUnitsInHex(parent, 2, 2), 2);
    // sub2 keeps its parent link, so the drop from 2 to 1 comes from its status alone.
    replaceUnitStatus(sub2, kStatusRetreated);
    EXPECT_EQ(countSubUnitsInHex(parent, 2, 2), 1);
}

}  // namespace
