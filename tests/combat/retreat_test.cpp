// Retreat after combat, evaporation, readiness under fire, air rebasing and stack fire.
#include "combat/retreat.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

using zarvonne::test::ScenarioBuilder;

namespace {

// Icon numbers handed to addUnit. The tests rely on the icon to make a unit ground, air or naval,
// and evaporation and stack fire treat units built the same way differently because of it.
constexpr int kInfantry = 10;
constexpr int kFighter = 40;
constexpr int kDestroyer = 74;

// Counts log entries that contain the needle, not occurrences, so an entry holding it twice adds
// one. It reads the whole log of the headless host. The case loops compare exact counts per case,
// so they depend on each new ScenarioBuilder, or an explicit clear, leaving the log empty.
int countLogLines(const std::string& needle)
{
    int n = 0;
    for (const auto& entry : headlessHost().log)
        if (entry.line.find(needle) != std::string::npos)
            ++n;
    return n;
}

// The floor and the divisor are the scenario's (33 and 400 by default); a divisor of 0 or less
// counts as 1.
TEST(ReadinessUnderFire, LowersReadinessDownToTheScenarioFloor)
{
    struct Case {
        int floor;
        int divisor;
        int readiness;
        int loss;
        int expected;
    };
    const Case cases[] = {
        {33, 400, 90, 20, 86},    // 90 - 90 * 20 / 400, truncated
        {33, 400, 35, 1000, 33},  // held at the floor
        {33, 400, 100, 0, 100},
        {33, 400, 20, 10, 33},    // a unit below the floor is raised to it
        {50, 400, 60, 400, 50},
        {33, 200, 90, 20, 81},    // 90 - 90 * 20 / 200
        {10, 0, 90, 1, 10},       // 90 - 90 * 1 / 1, held at the floor
        {10, -5, 90, 1, 10},
        {0, 1000, 90, 100, 81},
    };
    for (const Case& c : cases) {
        // scenarioVariables is global, so each case writes both values before the call that reads
        // them, whatever the previous case left there.
        ScenarioBuilder builder;
        scenarioVariables.minimumReadiness = c.floor;
        scenarioVariables.readinessLossDivisor = c.divisor;
        CUnitType* unit = builder.addUnit(0, 5, 5);
        unit->readiness = c.readiness;
        // The result is the larger of the floor and readiness - readiness * loss / divisor, in
        // whole numbers. With readiness 35, loss 1000 and divisor 400 the quotient is 87, which
        // gives -52 and is raised to 33. With readiness 20 and loss 10 the quotient is 0, yet 20
        // is still raised to 33.
        readinessUnderFire(unit, 5, 5, c.loss);
        EXPECT_EQ(unit->readiness, c.expected) << c.floor << "/" << c.divisor << " " << c.readiness << " loss " << c.loss;
    }
}

// The escape search is only told: the unit with enemy ground in sight and a way out logs where
// it would escape to, and still retreats by the usual scores.
TEST(AttemptRetreat, LogsTheEscapeHexWhenThereIsOne)
{
    struct Case {
        bool enemyGround;
        int lines;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        ScenarioBuilder builder;
        // Force 0 gets the whole map first, so (5, 2), three rows from the unit, is the only enemy
        // ground when it is handed to force 1. The two cases differ in nothing else.
        builder.ownAll(0);
        if (c.enemyGround)
            builder.owner(5, 2, 1);
        CUnitType* unit = builder.addUnit(0, 5, 5);
        setUnitStatus(unit, kStatusRetreated);
        unit->fullMovement = 10;
        // Cleared after the setup, so that only lines written by attemptRetreat enter the count.
        headlessHost().log.clear();
        attemptRetreat(unit, true, 0);
        EXPECT_EQ(countLogLines("escapes to "), c.lines) << c.enemyGround;
    }
}

// The loss is scaled by the weather before it is turned into readiness: times 3 in a hot hex,
// times 1.5 in a warm one, unchanged in a cold one. In the warm case 20 becomes 30, 90 * 30 / 400
// truncates to 6, and 90 falls to 84. The test sets no floor or divisor, so the defaults apply.
TEST(ReadinessUnderFire, ChemicalsMakeHeatWorse)
{
    struct Case {
        std::uint8_t temperatureBit;
        int chemicals;
        int expected;
    };
    const Case cases[] = {
        {kHexHot, 1, 77},   // loss 20 x 3 = 60: 90 - 90 x 60 / 400
        {kHexWarm, 1, 84},  // loss 30
        {kHexHot, 0, 86},   // without chemicals the loss stands
        {kHexCold, 1, 86},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        gameOptions.option[kOptionEnvironment] = 1;
        // The index is the enemy's: the unit belongs to force 0, and it is the chemicals of force
        // 1 that raise its loss.
        forceVariables.chemicalsAvailable[1] = c.chemicals;
        builder.hexByte(5, 5, 39, c.temperatureBit);
        CUnitType* unit = builder.addUnit(0, 5, 5);
        unit->readiness = 90;
        readinessUnderFire(unit, 5, 5, 20);
        EXPECT_EQ(unit->readiness, c.expected) << int(c.temperatureBit) << " chemicals " << c.chemicals;
    }
}

// A unit with nothing in its slots is eliminated by fire of any size used here, taken off the map
// and reported. A second unit shares the hex to show that the rest of the stack stays in place.
TEST(ReadinessUnderFire, UnitWithoutItemsEvaporatesAndLeavesTheHex)
{
    ScenarioBuilder builder;
    CUnitType* unit = builder.addUnit(0, 5, 5);
    CUnitType* other = builder.addUnit(0, 5, 5);
    unit->slots[0].number = 0;
    // Empties the news queue, so that the count of one below covers the evaporation alone.
    takePostedNews();
    readinessUnderFire(unit, 5, 5, 10);
    EXPECT_EQ(unitStatus(unit), kStatusEliminated);
    EXPECT_FALSE(isUnitOnMap(unit));
    // The removed unit entered the hex first; the stack must now lead to the one that remains.
    EXPECT_EQ(hexOccupant(makeHexStackRef(5, 5)), other);
    const auto news = takePostedNews();
    // An assertion that stops the test, because the next lines index the first news item.
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, 10);
    EXPECT_NE(news[0].text.find("evaporates."), std::string::npos);
}

// The items of an evaporated unit go to one of two figures of the force's replacement pool:
// inventory when they count as destroyed, available when they come back. Being out of supply
// forces the first for a ground unit, even if the caller did not ask for it, but not for an air
// unit.
TEST(EvaporateUnit, BooksItemsAsDestroyedOrDamaged)
{
    struct Case {
        const char* name;
        int icon;
        bool inSupply;
        bool destroy;
        bool expectDestroyed;
    };
    const Case cases[] = {
        {"ground unit out of supply is always destroyed", kInfantry, false, false, true},
        {"ground unit in supply returns its items", kInfantry, true, false, false},
        {"destroy asked", kInfantry, true, true, true},
        {"air unit out of supply keeps the caller's choice", kFighter, false, false, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        // Seven items go into slot 0, so exactly one of the two pool figures must rise by 7 and
        // the other by 0.
        CUnitType* unit = builder.addUnit(0, 5, 5, c.icon, 7);
        if (c.inSupply)
            unit->characteristics |= kCharInSupply;
        const int type = unit->slots[0].type;
        // Copied before the call, since the pool entry changes in place and only the difference is
        // checked. The slot's type is also read beforehand, while the slot is still filled.
        const ReplacementNode before = replacementPools[0][type];
        evaporateUnit(unit, c.destroy, false);
        EXPECT_EQ(unitStatus(unit), kStatusEliminated) << c.name;
        EXPECT_EQ(unit->slots[0].number, 0) << c.name;
        EXPECT_EQ(replacementPools[0][type].inventory - before.inventory, c.expectDestroyed ? 7 : 0) << c.name;
        EXPECT_EQ(replacementPools[0][type].available - before.available, c.expectDestroyed ? 0 : 7) << c.name;
    }
}

// The air loss counter rises by the number of aircraft, here 4, even when destruction was not
// asked for. The second half shows what the third argument does: without it a unit that has no
// items is left alone, with it the unit is eliminated.
TEST(EvaporateUnit, AircraftCountAsRecentAirLossesAndEmptyUnitsNeedTheFlag)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* wing = builder.addUnit(1, 5, 5, kFighter);
    ScenarioBuilder::giveSlots(wing, {{zarvonne::test::kEqPlane, 4}});
    evaporateUnit(wing, false, false);
    EXPECT_EQ(forceVariables.recentAirLosses[1], 4);

    CUnitType* empty = builder.addUnit(0, 6, 6);
    empty->slots[0].number = 0;
    // The same empty unit is used for both calls. The first must change nothing, or the second
    // would prove nothing.
    evaporateUnit(empty, false, false);
    EXPECT_NE(unitStatus(empty), kStatusEliminated);
    evaporateUnit(empty, false, true);
    EXPECT_EQ(unitStatus(empty), kStatusEliminated);
}

// A unit at (5, 5) with enemies on all six neighbours.
void surround(ScenarioBuilder& builder)
{
    // These offsets hold for an odd column: the neighbours in the columns on either side lie in
    // rows 4 and 5, one row up and level. For an even column they would lie level and one row
    // down.
    for (const auto& hex : {std::pair{4, 4}, {4, 5}, {5, 4}, {5, 6}, {6, 4}, {6, 5}})
        builder.addUnit(1, hex.first, hex.second);
}

// With no way out, attemptRetreat returns false and moves nobody, but a failed quality test still
// has a price. A unit that is not yet routed becomes routed; one that already is drops to the
// readiness floor, the default 33. Twelve seeds are tried because the test is a draw.
TEST(AttemptRetreat, SurroundedUnitStaysAndMayRout)
{
    int routed = 0;
    int floored = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        ScenarioBuilder builder;
        builder.seed(seed);
        surround(builder);
        CUnitType* unit = builder.addUnit(0, 5, 5);
        unit->proficiency = 10;
        unit->readiness = 10;
        unit->supply = 10;
        CUnitType* beaten = builder.addUnit(0, 5, 5);
        beaten->proficiency = 10;
        beaten->readiness = 80;
        beaten->supply = 10;
        // Already routed, so a failed test can show only in its readiness, which starts at 80,
        // well above the floor.
        setUnitStatus(beaten, kStatusRouted);

        EXPECT_FALSE(attemptRetreat(unit, true, 0));
        EXPECT_FALSE(attemptRetreat(beaten, true, 0));
        EXPECT_EQ(unit->column, 5);
        EXPECT_EQ(beaten->column, 5);
        EXPECT_EQ(unitStatus(beaten), kStatusRouted);
        // There is no value in between: the unit either keeps its 80 or falls straight to the
        // floor.
        EXPECT_TRUE(beaten->readiness == 80 || beaten->readiness == 33);
        routed += unitStatus(unit) == kStatusRouted;
        floored += beaten->readiness == 33;
    }
    // Poor units fail their quality test most of the time.
    EXPECT_GT(routed, 4);
    // More than 4 of 12 is a loose bound; it asks that the drop is frequent, not that it hits an
    // exact rate.
    EXPECT_GT(floored, 4);
}

// Repeats the routed case with a floor of 45, which shows that the drop follows the scenario's
// value and is not fixed at 33. Both results of the draw are accepted for each seed.
TEST(AttemptRetreat, RoutedUnitFallsToTheScenarioFloor)
{
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        ScenarioBuilder builder;
        builder.seed(seed);
        scenarioVariables.minimumReadiness = 45;
        surround(builder);
        CUnitType* beaten = builder.addUnit(0, 5, 5);
        beaten->proficiency = 10;
        beaten->readiness = 80;
        beaten->supply = 10;
        setUnitStatus(beaten, kStatusRouted);
        attemptRetreat(beaten, true, 0);
        EXPECT_TRUE(beaten->readiness == 80 || beaten->readiness == 45) << seed;
    }
}

// The second argument is the move flag. Without it a surrounded unit keeps the status it was
// created with, even at a proficiency that makes routing likely, and a unit with open neighbours
// stays where it is.
TEST(AttemptRetreat, WithoutTheMoveFlagNobodyIsRoutedOrMoved)
{
    ScenarioBuilder builder;
    surround(builder);
    CUnitType* unit = builder.addUnit(0, 5, 5);
    unit->proficiency = 10;
    EXPECT_FALSE(attemptRetreat(unit, false, 0));
    EXPECT_EQ(unitStatus(unit), kStatusDefending);

    // A second scenario with no enemies; nothing from the first is read after this point.
    ScenarioBuilder open;
    CUnitType* free = open.addUnit(0, 5, 5);
    EXPECT_FALSE(attemptRetreat(free, false, 0));
    EXPECT_EQ(free->column, 5);
    EXPECT_EQ(free->row, 5);
}

// The enemy stands to the west at column 3 and the goal to the east at column 12, so the only good
// step is into column 6. Each case offers one goal, either the node or the friend, so the move can
// be credited to it.
TEST(AttemptRetreat, MovesTowardSupplyOrFriendsAndAwayFromTheEnemy)
{
    struct Case {
        const char* name;
        bool supplyNode;
        bool friendNearby;
    };
    const Case cases[] = {
        {"toward the supply node", true, false},
        {"toward a friend of the same command", false, true},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            ScenarioBuilder builder;
            builder.seed(seed).ownAll(0).equipScenario();
            builder.addUnit(1, 3, 5);
            CUnitType* unit = builder.addUnit(0, 5, 5);
            // Unit and friend are both put into formation 0, which makes the friend one of the
            // same command.
            builder.inFormation(unit, 0);
            // Set here so that the check after the retreat can show that the bit was cleared.
            unit->characteristics |= 0x1000;
            setUnitStatus(unit, kStatusRetreated);
            unit->fullMovement = 10;
            if (c.supplyNode)
                builder.supplyPoint(0, 12, 5, 100);
            if (c.friendNearby)
                builder.inFormation(builder.addUnit(0, 12, 5), 0);
            takePostedNews();

            ASSERT_TRUE(attemptRetreat(unit, true, 0)) << c.name;
            // Only the column is pinned. Column 6 holds two neighbours, rows 4 and 5, and the
            // choice between them may depend on the seed.
            EXPECT_EQ(unit->column, 6) << c.name;
            EXPECT_EQ(unit->characteristics & 0x1000, 0u) << c.name;
            EXPECT_EQ(unit->emphasis, 0) << c.name;
            const auto news = takePostedNews();
            // back() on an empty list is undefined, so the test stops here if no news was posted.
            ASSERT_FALSE(news.empty()) << c.name;
            EXPECT_EQ(news.back().kind, 11);
            EXPECT_NE(news.back().text.find("retreats."), std::string::npos);
        }
    }
}

TEST(AttemptRetreat, EqualScoresAreSharedByChance)
{
    // Enemies on the west side and a friend far to the east: the two eastern neighbours of an
    // odd column lie at the same distance from it, and either may be taken.
    int upper = 0;
    // Each pass adds to one of the two counters, depending on which eastern neighbour was taken.
    int lower = 0;
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        ScenarioBuilder builder;
        builder.seed(seed).ownAll(0).equipScenario();
        // These four enemies occupy the neighbours in columns 4 and 5, which leaves (6, 4) and (6,
        // 5) as the only ways out.
        builder.addUnit(1, 4, 4);
        builder.addUnit(1, 4, 5);
        builder.addUnit(1, 5, 4);
        builder.addUnit(1, 5, 6);
        CUnitType* unit = builder.addUnit(0, 5, 5);
        setUnitStatus(unit, kStatusRetreated);
        unit->fullMovement = 10;
        builder.inFormation(unit, 0);
        builder.inFormation(builder.addUnit(0, 15, 5), 0);
        ASSERT_TRUE(attemptRetreat(unit, true, 0));
        ASSERT_EQ(unit->column, 6);
        upper += unit->row == 4;
        lower += unit->row == 5;
    }
    // Both hexes must turn up within the 16 seeds. The seeds are fixed, so the result repeats from
    // run to run.
    EXPECT_GT(upper, 0);
    EXPECT_GT(lower, 0);
}

// Remembers the hex the map was centred on: a retreat without the move flag shows its choice there.
class CentringHost : public HeadlessHost {
public:
    // Keeps the last call only, so a caller must read the two fields before the next retreat.
    void centreMapOn(int column, int row) override
    {
        centredColumn = column;
        centredRow = row;
    }
    // -1 stands for "not centred yet" and is no column or row on the map.
    int centredColumn = -1;
    int centredRow = -1;
};

// The value 1..100 of the last rnd(1, 100) between two generator states.
int lastPercentDraw(std::uint32_t from, std::uint32_t to)
{
    // Walks the generator forward until it meets the end state, which proves that the two states
    // are linked by whole draws. The limit ends the walk if they are not.
    std::uint32_t state = from;
    for (int steps = 0; steps < 100000 && state != to; ++steps)
        nextRandomBits(state);
    // A non-fatal check, because gtest's ASSERT macros can't be used in a function that returns a
    // value.
    EXPECT_EQ(state, to);
    const std::uint32_t last = (to - 2531011u) * 3115528533u;  // one step back: 214013 * 3115528533 = 1 (mod 2^32)
    // nextRandomBits advances the state it is given, so the replay works on a copy. If no draw
    // took place between the two states, the value returned belongs to a draw made before "from".
    std::uint32_t replay = last;
    return 1 + nextRandomBits(replay) % 100;
}

TEST(AttemptRetreat, EqualScoresTakeTheLaterHexOnADrawBelowFifty)
{
    // Two open neighbours (6,4) and (6,5), the others closed by exclusion zones; the scores come
    // from the supply node, plus one for an enemy next to a candidate.
    enum Expect { Tie, Earlier, Later };
    struct Case {
        const char* name;
        int enemyColumn, enemyRow;  // -1: no enemy
        int nodeColumn, nodeRow;
        Expect expect;
    };
    // The lower score wins, and a score counts hexes to the node. With the node at (6, 1), hex (6,
    // 4) is 3 away and (6, 5) is 4 away, so the earlier one wins. An enemy at (6, 3) touches only
    // (6, 4) and lifts it to 3 + 1 = 4, which makes a tie.
    const Case cases[] = {
        {"equal distances", -1, -1, 15, 5, Tie},
        {"enemy next to the earlier hex", 6, 3, 15, 5, Later},
        {"enemy next to the later hex", 6, 6, 15, 5, Earlier},
        {"enemy next to both", 7, 5, 15, 5, Tie},
        {"one nearer to the node but next to an enemy", 6, 3, 6, 1, Tie},
        {"one nearer to the node", -1, -1, 6, 1, Earlier},
    };
    // Declared outside the loop, so it outlives every builder and serves all cases.
    CentringHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioBuilder builder;  // installs the headless host; ours follows
        setGameHost(&host);
        builder.ownAll(0).equipScenario();
        // Closed by flags and not by enemy units, because an enemy at (5, 4) or (5, 6) would touch
        // a candidate hex and change its score.
        for (const auto& [column, row] : {std::pair{4, 4}, {4, 5}, {5, 4}, {5, 6}})
            builder.hexByte(column, row, 41, kHexExclusionZone1);
        if (c.enemyColumn >= 0)
            builder.addUnit(1, c.enemyColumn, c.enemyRow);
        builder.supplyPoint(0, c.nodeColumn, c.nodeRow, 100);
        CUnitType* unit = builder.addUnit(0, 5, 5);
        setUnitStatus(unit, kStatusRetreated);
        unit->fullMovement = 10;
        // 49 and 50 are the two sides of the limit: 49 must take the later hex and 50 the earlier.
        // A tie case runs until both have been drawn.
        bool seen49 = false;
        bool seen50 = false;
        for (std::uint32_t seed = 1; seed <= 3000 && !(seen49 && seen50); ++seed) {
            // Without the move flag the unit stays at (5, 5), so one scenario serves all seeds and
            // only the generator is reset.
            rndState = seed;
            // Reset before each call, so that a retreat that centres nothing can't pass on the
            // previous choice.
            host.centredColumn = host.centredRow = -1;
            EXPECT_FALSE(attemptRetreat(unit, false, 0));
            ASSERT_EQ(host.centredColumn, 6);
            // rndState has to be read before anything else draws, since the last draw is worked
            // out from it.
            const int draw = lastPercentDraw(seed, rndState);
            int later = 0;
            if (c.expect == Tie) {
                later = draw < 50;
                seen49 = seen49 || draw == 49;
                seen50 = seen50 || draw == 50;
            } else {
                later = c.expect == Later;
                // No draw decides these cases, so there is no limit value to wait for; both flags
                // are set at seed 20 to end the loop.
                seen49 = seen50 = seed >= 20;
            }
            ASSERT_EQ(host.centredRow, later ? 5 : 4) << "seed " << seed << " draw " << draw;
        }
        EXPECT_TRUE(seen49 && seen50);
    }
    // The host is a local of this test, so it must not stay installed after the function returns.
    setGameHost(nullptr);
}

// Each of the six neighbours is closed by one of three causes: four by enemies, (6, 4) by an
// exclusion zone and (6, 5) by being unplayable. If either of the last two rules were dropped, the
// unit would have a way out.
TEST(AttemptRetreat, ExclusionZonesAndUnplayableHexesAreClosed)
{
    ScenarioBuilder builder;
    builder.addUnit(1, 4, 4);
    builder.addUnit(1, 4, 5);
    builder.addUnit(1, 5, 4);
    builder.addUnit(1, 5, 6);
    builder.hexByte(6, 4, 41, kHexExclusionZone1);
    builder.conditionFlags(6, 5, kHexNonPlayable);
    CUnitType* unit = builder.addUnit(0, 5, 5);
    EXPECT_FALSE(attemptRetreat(unit, true, 0));
    EXPECT_EQ(unit->column, 5);
}

// A unit that is off the map, nullUnit and nullptr are each turned down with false.
TEST(AttemptRetreat, InvalidUnitsAreIgnored)
{
    ScenarioBuilder builder;
    CUnitType* offMap = builder.addUnitOffMap(0);
    EXPECT_FALSE(attemptRetreat(offMap, true, 0));
    EXPECT_FALSE(attemptRetreat(nullUnit, true, 0));
    EXPECT_FALSE(attemptRetreat(nullptr, true, 0));
}

// Movement left divided by the road cost gives the rings searched: 25 / 10 is 2. The airfield two
// hexes away is reached for 20 points, which leaves 5; the one three hexes away would cost 30 and
// is not found.
TEST(RebaseAirUnit, SearchesOnlyTheRingsItsMovementReaches)
{
    struct Case {
        int baseDistance;
        bool reached;
    };
    for (const Case c : {Case{2, true}, Case{3, false}}) {
        ScenarioBuilder builder;
        builder.ownAll(0);
        scenarioVariables.roadCost = 10;
        CUnitType* wing = builder.addUnit(0, 5, 5, kFighter);
        wing->movementLeft = 25;
        // Large enough for ten rings, so the failing case also shows that the full allowance is
        // ignored when the flag is false.
        wing->fullMovement = 100;
        builder.conditionFlags(5 + c.baseDistance, 5, kHexAirfield);
        rebaseAirUnit(wing, false);
        if (c.reached) {
            EXPECT_EQ(wing->column, 7);
            EXPECT_EQ(unitStatus(wing), kStatusMoving);
            EXPECT_EQ(wing->movementLeft, 5);
            EXPECT_NE(wing->characteristics & kCharCommitted, 0u);
        } else {
            EXPECT_EQ(wing->column, 5);
            // A search that finds nothing costs nothing.
            EXPECT_EQ(wing->movementLeft, 25);
        }
    }
}

// With the flag true the search runs on fullMovement, so a wing with no movement left can still
// rebase. It pays for this by ending with the status Reorganizing and no movement.
TEST(RebaseAirUnit, FullAllowanceLeavesTheUnitReorganizing)
{
    ScenarioBuilder builder;
    builder.ownAll(0);
    CUnitType* wing = builder.addUnit(0, 5, 5, kFighter);
    wing->movementLeft = 0;
    wing->fullMovement = 30;
    // The airfield that should lose is set first, so the order in which the two were placed can't
    // explain the result.
    builder.conditionFlags(5, 8, kHexAirfield);
    builder.conditionFlags(5, 2, kHexAirfield);
    rebaseAirUnit(wing, true);
    // At equal distance the lower row of the same column comes first.
    EXPECT_EQ(wing->column, 5);
    EXPECT_EQ(wing->row, 2);
    EXPECT_EQ(unitStatus(wing), kStatusReorganizing);
    EXPECT_EQ(wing->movementLeft, 0);
    // Comparing the masked value with the whole mask requires both bits; a test against 0 would
    // pass with one.
    EXPECT_EQ(wing->characteristics & (0x400u | kCharCommitted), 0x400u | kCharCommitted);
}

// The hex holds one ground, one air and one naval unit. By default the first two are fired on,
// includeNaval adds the destroyer, and airOnly leaves just the fighter.
TEST(FireOnHexStack, FiresOnTheUnitsTheFlagsSelect)
{
    struct Case {
        bool airOnly;
        bool includeNaval;
        int expectedTargets;
    };
    const Case cases[] = {{false, false, 2}, {false, true, 3}, {true, false, 1}};
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.addUnit(1, 5, 5);
        builder.addUnit(1, 5, 5, kFighter);
        builder.addUnit(1, 5, 5, kDestroyer);
        fireOnHexStack(5, 5, 10, 6, 100, c.airOnly, c.includeNaval, false, true);
        EXPECT_EQ(countLogLines("Defending unit under fire:"), c.expectedTargets);
    }
}

// An attack too small for a whole point of attrition is settled by a draw, which gives 1 or 0.
// Each seed must log exactly one of the two.
TEST(FireOnHexStack, SmallAttackBecomesOneOrNothingByChance)
{
    int ones = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        ScenarioBuilder builder;
        builder.seed(seed);
        builder.addUnit(1, 5, 5);
        fireOnHexStack(5, 5, 3, 1, 400, false, false, false, false);
        const bool one = countLogLines("(attrit: 1)") == 1;
        EXPECT_TRUE(one || countLogLines("(attrit: 0)") == 1);
        ones += one;
    }
    // 300 against 400: the attack wins a little under half of the draws.
    EXPECT_GT(ones, 5);
    // The bounds allow 6 to 34 ones in 40 seeds, enough to show that both results occur without
    // fixing the rate.
    EXPECT_LT(ones, 35);
}

// Two thousand million still fits an int, but doubling it would not. The logged attrition must be
// held at the largest int, 2147483647, and not wrap to a negative number.
TEST(FireOnHexStack, HugeAttackDoesNotOverflow)
{
    ScenarioBuilder builder;
    builder.addUnit(1, 5, 5);
    fireOnHexStack(5, 5, 2000000000, 1, 0, false, false, false, false);
    EXPECT_EQ(countLogLines("(attrit: 2147483647)"), 1);
}

// The reset goes by hex and covers its whole stack, but changes only the status Retreated; a
// routed unit in the same hex stays routed.
TEST(ResetRetreatedUnits, OnlyRetreatedUnitsBecomeMobile)
{
    ScenarioBuilder builder;
    CUnitType* retreated = builder.addUnit(0, 5, 5);
    CUnitType* routed = builder.addUnit(0, 5, 5);
    setUnitStatus(retreated, kStatusRetreated);
    setUnitStatus(routed, kStatusRouted);
    resetRetreatedUnits(5, 5);
    EXPECT_EQ(unitStatus(retreated), kStatusMobile);
    EXPECT_EQ(unitStatus(routed), kStatusRouted);
}

}  // namespace
