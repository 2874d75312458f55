// Rail repair targets, fords and rail destinations of the computer player's engineers and trains.
#include "opponent/engineer_objectives.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/turn_state.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_stack_queries.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "support/scenario_builder.h"

using namespace zarvonne::test;

namespace {

// Icon the tests give a unit to make it a rail repair unit. The case with another repair unit on
// the break depends on isRailroadRepairUnit accepting it.
constexpr int kRailRepairIcon = 93;

// A 20 x 20 map owned by force 0, which moves; formation 0 of force 0 is being moved, with the
// unit given to `unit()` as the selected unit.
struct Fixture {
    ScenarioBuilder b;
    CUnitType* mover = nullptr;

    // Writes the global play state directly, because the functions under test take no map, side or
    // unit as arguments. A new fixture for each case starts from this state again.
    Fixture()
    {
        b.equipScenario();
        b.ownAll(0);
        currentSide = 0;
        computerSides = 0;  // the computer plays force 0
        // Track 0 is the row of objectives that track() fills and that the reference rule reads.
        forceVariables.currentTrack[0] = 0;
        setFormationOrders(formationAt(0, 0), kOrdersAttack);
        selectedFormation = formationAt(0, 0);
        selectedFormation->state = 1;  // ready: its units may move
    }
    // Puts a unit of force 0 into formation 0 and selects it. A second call selects the new unit
    // and leaves the earlier one on the map and in the formation, so a test that calls this twice
    // plans for the later unit.
    CUnitType* unit(int column, int row, int icon = 10)
    {
        mover = b.addUnit(0, column, row, icon);
        b.inFormation(mover, 0);
        selectedUnit = mover;
        return mover;
    }
    // Fills the slots of track 0 from slot 0 in the order given, which matters because the
    // searches walk the legs from one slot to the next. Slots past the list are left as they were.
    void track(std::initializer_list<std::pair<int, int>> slots)
    {
        int i = 0;
        for (const auto& [c, r] : slots)
            formationAt(0, 0)->objectives[0][i++] = {c, r, 10};
    }
    // A break carries both features: the hex still counts as rail, and the repair rule looks for
    // the broken one.
    void brokenRail(int column, int row) { b.feature(column, row, kFeatureRail).feature(column, row, kFeatureBrokenRail); }
};

// Builds a road over a river with the bridge flagged as destroyed, which the ford searches below
// prefer to a plain river crossing.
void blownBridge(ScenarioBuilder& b, int column, int row)
{
    b.feature(column, row, kFeatureRiver).feature(column, row, kFeatureRoad);
    b.conditionFlags(column, row, kHexBridgeDestroyed);
}

// Compares the position only; the third field of the objective is ignored.
bool at(const Objective& o, int column, int row) { return o.column == column && o.row == row; }

// The rail repair rule walked over the whole map, as a reference for the bounded walk.
Objective referenceRailRepairTarget(const CUnitType* unit, int slack)
{
    // The unit's own hex is the answer both when it already stands on a break and when no break
    // qualifies. Callers tell the two apart by looking at the hex.
    Objective result{unit->column, unit->row, 0};
    if (makeHexRef(unit->column, unit->row).tile->has(kFeatureBrokenRail))
        return result;
    const int force = unitForce(unit);
    const Objective* track = formationAt(force, unitFormationIndex[getUnitIndex(unit)])->objectives[0];
    // Carries nothing from one slot to the next, since the walk returns at the first slot that
    // yields a candidate.
    int best = 999;
    for (int i = 0; i < 99; ++i) {
        // An empty slot is passed over and does not end the walk, so slots behind a gap still
        // count.
        if (!isOnMap(track[i].column, track[i].row))
            continue;
        // Slot 98 is the last one and has no successor to read. A slot without a valid successor
        // has no leg, and then the ellipse test below is dropped and the whole map is open to it.
        const bool second = i < 98 && isOnMap(track[i + 1].column, track[i + 1].row);
        // Integer arithmetic from left to right: a leg of 7 with slack 1 gives 7 * 3 / 2 = 10.
        // Slack is applied here and again in the comparison, so a leg of 10 with slack 10 gives
        // 150 here and a limit of 1,500 there.
        const int a = second ? hexDistanceAccumulate(track[i].column, track[i].row, track[i + 1].column,
                                                     track[i + 1].row) * 3 / 2 * slack
                             : 0;
        bool found = false;
        forEachHex([&](HexRef hex) {
            const int c = hex.column, r = hex.row;
            if (!hex.isPlayableHex() || !hex.tile->has(kFeatureBrokenRail) || hexOwner(c, r) != force ||
                findAdjacentForceHex(c, r, 1 - force))
                return;
            // Walks the whole stack on the hex, because one repair unit anywhere in it takes the
            // break. The moving unit cannot block itself: had it stood on a break, the function
            // would have returned at the top.
            for (CUnitType* u = unitAt(hexUnitHead[hexIndex(c, r)]); isUnitInTable(u); u = unitAt(u->next))
                if (isRailroadRepairUnit(u))
                    return;
            // A hex whose two distances add up to the limit itself is still inside, since only a
            // larger sum is rejected.
            if (second && a * slack < hexDistanceAccumulate(c, r, track[i].column, track[i].row) +
                                          hexDistanceAccumulate(c, r, track[i + 1].column, track[i + 1].row))
                return;
            int d = hexDistanceAccumulate(unit->column, unit->row, c, r);
            // One neighbouring rail hex that carries this force's bit in supplyLevels is enough. A
            // marked hex without rail does not count.
            const bool marked = anyNeighbour(c, r, [&](int nc, int nr) {
                const HexRef n = makeHexRef(nc, nr);
                return n.hexHasRail() && (n.tile->supplyLevels & (1 << force)) != 0;
            });
            // Doubling is a handicap and not an exclusion: an unmarked break 3 away counts as 6
            // and loses to a marked one at 5, but would beat a marked one at 7.
            if (!marked)
                d *= 2;
            // On equal distance the hex visited first by forEachHex stays. The comparison by
            // position further down therefore needs the bounded walk to settle ties the same way.
            if (d < best) {
                best = d;
                result = {c, r, 0};
                found = true;
            }
        });
        // The first slot with a candidate decides, even if a later leg has a break nearer to the
        // unit.
        if (found)
            return result;
    }
    return {unit->column, unit->row, 0};
}

}  // namespace

TEST(RailRepairTarget, StaysOnBrokenRail)
{
    Fixture f;
    f.track({{15, 15}});
    f.brokenRail(5, 5);
    // A second break next door gives the search somewhere to go, so staying put is a real choice.
    f.brokenRail(6, 5);
    f.unit(5, 5, kRailRepairIcon);
    for (int slack : {1, 10})
        EXPECT_TRUE(at(railRepairTarget(slack), 5, 5));
    // 999, 999 lies off the map and stands for no objective, so a changed value shows that the
    // function wrote its answer.
    Objective objective{999, 999, 0};
    EXPECT_TRUE(railRepairObjective(objective));
    EXPECT_TRUE(at(objective, 5, 5)) << "not move";
}

TEST(RailRepairTarget, SlackWidensTheEllipseAroundALeg)
{
    // The leg (5, 10)-(15, 10) is 10 long: with slack 1 a hex is in when its distances to the two
    // slots add up to 15 at most, with slack 10 to 1,500. (10, 10) lies inside; (10, 2), two hexes
    // from the unit, only inside the wide one.
    struct Case {
        int slack;
        int column;
        int row;
    };
    // With slack 1 only (10, 10) qualifies, its distances being 5 + 5 = 10, although it is 10
    // hexes from the unit. With slack 10 both are in and the distance from the unit decides, 2
    // against 10.
    const Case cases[] = {{1, 10, 10}, {10, 10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slack);
        Fixture f;
        f.track({{5, 10}, {15, 10}});
        f.brokenRail(10, 10);
        f.brokenRail(10, 2);
        f.unit(10, 0, kRailRepairIcon);
        EXPECT_TRUE(at(railRepairTarget(c.slack), c.column, c.row));
    }
}

TEST(RailRepairTarget, PrefersBreaksNextToTheSidesRailNetwork)
{
    struct Case {
        const char* what;
        bool marked;
        int column;
        int row;
    };
    // With the mark the scores are 5 against 3 * 2 = 6. Without it both are doubled, 10 against 6,
    // and the order turns round.
    const Case cases[] = {
        {"next to marked rail, 5 away, beats 3 away unmarked", true, 10, 15},
        {"without the mark the nearer break wins", false, 10, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // A single slot has no leg, so no ellipse narrows the choice and only the weighted
        // distance counts.
        f.track({{10, 19}});
        f.brokenRail(10, 15);
        f.brokenRail(10, 13);
        // This rail touches the break at (10, 15) but not the one at (10, 13), so the mark can
        // favour only the farther break.
        f.b.feature(10, 16, kFeatureRail);
        if (c.marked)
            f.b.hexByte(10, 16, 42, 0x01);
        f.unit(10, 10, kRailRepairIcon);
        EXPECT_TRUE(at(railRepairTarget(1), c.column, c.row));
    }
}

TEST(RailRepairTarget, SkipsBreaksItMayNotWorkOn)
{
    using Setup = void (*)(Fixture&);
    struct Case {
        const char* what;
        Setup setup;
    };
    // Each setup spoils the only break on the map in one way, so a rule that failed to apply would
    // send the unit to (12, 12).
    const Case cases[] = {
        {"held by the enemy", [](Fixture& f) { f.b.owner(12, 12, 1); }},
        {"enemy unit adjacent", [](Fixture& f) { f.b.addUnit(1, 12, 13); }},
        {"another repair unit there", [](Fixture& f) { f.b.addUnit(0, 12, 12, kRailRepairIcon); }},
        {"not playable", [](Fixture& f) { f.b.conditionFlags(12, 12, kHexNonPlayable); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.track({{15, 15}});
        f.brokenRail(12, 12);
        f.unit(3, 3, kRailRepairIcon);
        // The setups add units through the builder and not through unit(), so the repair unit at
        // (3, 3) stays selected.
        c.setup(f);
        EXPECT_TRUE(at(railRepairTarget(10), 3, 3));
        Objective objective{999, 999, 0};
        // The target is the unit's own hex, as in StaysOnBrokenRail, but here that hex has no
        // break, so the function must report that it found nothing.
        EXPECT_FALSE(railRepairObjective(objective));
    }
}

TEST(RailRepairTarget, BoundedWalkMatchesTheWholeMapWalk)
{
    // A fixed seed gives the same number sequence on each run, so a failing round can be repeated.
    // Taking the remainder avoids the standard distributions, whose results depend on the library.
    std::mt19937 random(7);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        Fixture f;
        const int slots = 1 + pick(4);
        for (int i = 0; i < slots; ++i)
            formationAt(0, 0)->objectives[0][i] = {pick(20), pick(20), 10};
        for (int i = 0; i < 12; ++i)
            f.brokenRail(pick(20), pick(20));
        // Rail and mark are drawn for separate hexes, so some marks can fall on hexes without
        // rail, where they must not shorten the distance.
        for (int i = 0; i < 6; ++i) {
            f.b.feature(pick(20), pick(20), kFeatureRail);
            f.b.hexByte(pick(20), pick(20), 42, 0x01);
        }
        for (int i = 0; i < 5; ++i)
            f.b.hexByte(pick(20), pick(20), 45, static_cast<std::uint8_t>(pick(4)));
        f.b.addUnit(1, pick(20), pick(20));
        CUnitType* unit = f.unit(pick(20), pick(20), kRailRepairIcon);
        // On a break the answer is fixed and tested above. The skip comes after the last draw of
        // the round, so it does not shift the numbers of later rounds.
        if (makeHexRef(unit->column, unit->row).tile->has(kFeatureBrokenRail))
            continue;
        for (int slack : {1, 10}) {
            const Objective expected = referenceRailRepairTarget(unit, slack);
            const Objective got = railRepairTarget(slack);
            EXPECT_TRUE(at(got, expected.column, expected.row))
                << "slack " << slack << ": " << got.column << "," << got.row << " instead of " << expected.column
                << "," << expected.row;
        }
    }
}

TEST(FordSearchAround, SearchesOnlyFromWaterOrCityAndPrefersBlownBridges)
{
    struct Case {
        const char* what;
        int centreFeature;
        bool bridge;  // a blown bridge in ring 3
        bool river;   // a river in ring 1
        bool allowSecondary;
        int column;  // 999: none
        int row;
    };
    // The blown bridge three hexes out wins over the river next to the centre. The river is taken
    // only when the secondary search is allowed, and a centre on open ground yields nothing even
    // with both present.
    const Case cases[] = {
        {"river centre: the blown bridge over the nearer river", kFeatureRiver, true, true, true, 10, 13},
        {"river centre: the crossing when no bridge", kFeatureRiver, false, true, true, 10, 9},
        {"no secondary search asked", kFeatureRiver, false, true, false, 999, 999},
        {"dense urban centre searches", kFeatureDenseUrban, true, false, false, 10, 13},
        {"open ground centre does not", kFeatureCropland, true, true, true, 999, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.b.feature(10, 10, c.centreFeature);
        if (c.bridge)
            blownBridge(f.b, 10, 13);
        if (c.river)
            f.b.feature(10, 9, kFeatureRiver);
        const Objective found = fordSearchAround(10, 10, c.allowSecondary, false, 4);
        EXPECT_TRUE(at(found, c.column, c.row)) << found.column << "," << found.row;
    }
}

TEST(FindNeededFord, SingleObjectiveLooksOnlyAroundIt)
{
    Fixture f;
    f.track({{15, 10}});
    // The objective itself has to be a river hex, since the search starts only from water or a
    // city.
    f.b.feature(15, 10, kFeatureRiver);
    blownBridge(f.b, 15, 12);
    blownBridge(f.b, 4, 10);  // beside the unit, far from the objective
    f.b.feature(4, 11, kFeatureRiver);
    f.unit(3, 10, 10);
    // The bridge at (15, 12) is two hexes from the objective, so a range of 2 reaches it and a
    // range of 1 does not. The bridge beside the unit would be nearer to it but must not be chosen
    // in either call.
    EXPECT_TRUE(at(findNeededFord(true, true, 2), 15, 12));
    EXPECT_TRUE(at(findNeededFord(true, true, 1), 999, 999)) << "nothing within one ring of the objective";
}

TEST(FindNeededFord, PrimarySearchWalksTheLegUpToTheFirstInsecureObjective)
{
    // A river with blown bridges runs down column 8, crossed by the leg (2, 10)-(14, 10).
    struct Case {
        const char* what;
        bool enemyAtSecond;  // makes slot 1 the first insecure one
        int column;          // 8: any bridge of the river
    };
    const Case cases[] = {
        {"leg to the insecure objective crosses the river", true, 8},
        {"all objectives secure: no search, the unit's hex", false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // The river fills the whole column from edge to edge, so a leg from column 2 to column 14
        // has to cross it.
        for (int r = 0; r <= 19; ++r)
            blownBridge(f.b, 8, r);
        f.track({{2, 10}, {14, 10}});
        if (c.enemyAtSecond) {
            // Ownership and an enemy unit both make the second objective insecure. Without them
            // force 0 holds the whole map, and no leg is left to search.
            f.b.ownColumns(12, 19, 1);
            f.b.addUnit(1, 14, 10);
        }
        f.unit(3, 3, 10);
        const Objective got = findNeededFord(true, false, 2);
        EXPECT_EQ(got.column, c.column) << got.column << "," << got.row;
        // Here the answer for no search is the unit's own hex (3, 3), not the off-map 999, 999
        // that a search without a result gives.
        if (c.column == 3) {
            EXPECT_EQ(got.row, 3);
        } else {
            // Several bridges near the crossing at (8, 10) would do, so the test bounds the
            // distance and leaves the row open.
            EXPECT_LE(hexDistance(got.column, got.row, 8, 10), 3) << "a crossing of the leg";
        }
    }
}

TEST(FindNeededFord, SecondarySearchTakesOnlyDryCrossingsOfTheSide)
{
    struct Case {
        const char* what;
        int owner;
        int column;
        int row;
    };
    const Case cases[] = {
        {"own river crossing", 0, 8, 9},
        {"enemy-held crossing is none", 1, 999, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.b.feature(8, 10, kFeatureRiver);
        f.b.feature(8, 9, kFeatureRiver);
        // Hands the objective hex and hexes around it to the owner of the case. For owner 0 this
        // changes nothing, since the fixture already gave that force the whole map.
        f.b.owner(8, 9, c.owner);
        f.b.owner(8, 10, c.owner);
        f.b.owner(8, 11, c.owner);
        f.b.owner(7, 10, c.owner);
        f.b.owner(9, 10, c.owner);
        f.b.owner(7, 9, c.owner);
        f.b.owner(9, 9, c.owner);
        f.track({{8, 10}});
        f.unit(2, 2, 10);
        EXPECT_TRUE(at(findNeededFord(false, false, 1), c.column, c.row));
    }
}

TEST(EngineerObjective, SendsEngineersToTheCrossing)
{
    Fixture f;
    f.b.feature(8, 10, kFeatureRiver);
    f.b.feature(8, 9, kFeatureRiver);
    f.track({{8, 10}});
    CUnitType* engineer = f.unit(8, 5, 10);
    // The equipment makes this unit an engineer; its icon is the ordinary one.
    ScenarioBuilder::giveSlots(engineer, {{kEqEngineer, 4}});
    engineer->fullMovement = engineer->movementLeft = 60;
    Objective objective{999, 999, 0};
    ASSERT_TRUE(engineerObjective(objective));
    EXPECT_TRUE(at(objective, 8, 9));
}

namespace {

// Formation 0 with two secure objectives east of the unit, and a computer player allowed to plan.
struct RailFixture : Fixture {
    RailFixture()
    {
        // This global outlives the fixture, so the tests that use it set it back to 0 at their
        // end.
        computerTakeover = 1;
        track({{8, 10}, {14, 10}});
        CUnitType* u = unit(2, 10);
        u->fullMovement = 20;
        // Full and remaining allowance differ on purpose of the restore test: if one were written
        // back into the other, the values 20 and 7 would show it.
        u->movementLeft = 7;
    }
};

}  // namespace

TEST(RailObjective, NeedsPlanningAndAnOpenRailNetwork)
{
    struct Case {
        const char* what;
        int takeover;
        int intelligence;
        int enemyInterdiction;
        bool found;
    };
    // Either takeover or a planning intelligence is enough, and neither helps once enemy
    // interdiction reaches 5. The values 4 and 5 sit on both sides of that limit.
    const Case cases[] = {
        {"takeover", 1, 0, 0, true},
        {"intelligence 1", 0, 1, 0, true},
        {"enemy interdiction 4", 1, 0, 4, true},
        {"intelligence 0 without takeover", 0, 0, 0, false},
        {"intelligence 4 counts as 0", 0, 4, 0, false},
        {"enemy interdiction 5", 1, 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RailFixture f;
        computerTakeover = static_cast<std::uint8_t>(c.takeover);
        GorrinIntelligence = c.intelligence;
        forceVariables.interdiction[1] = c.enemyInterdiction;
        // The fixture lays no rail, so mode 2 names a destination without needing a ride that
        // works.
        const Objective objective = railObjective(2);
        EXPECT_EQ(isOnMap(objective.column, objective.row), c.found) << objective.column << "," << objective.row;
        if (c.found) {
            EXPECT_TRUE(at(objective, 14, 10))
                << "the most advanced secure objective, not " << objective.column << "," << objective.row;
        }
    }
    GorrinIntelligence = 0;
    computerTakeover = 0;
}

TEST(RailObjective, TrialOnTheTrainLeavesTheUnitAsItWas)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        RailFixture f;
        // Modes 0 and 1 try the ride on the unit itself, so its status is noted before the call.
        // The returned objective does not matter here.
        const std::uint32_t status = f.mover->status;
        railObjective(mode);
        EXPECT_EQ(f.mover->status, status);
        EXPECT_EQ(f.mover->movementLeft, 7);
        EXPECT_EQ(f.mover->fullMovement, 20);
    }
    computerTakeover = 0;
}

TEST(RailObjective, SkipsUnitsOffTheMapOrWithoutEquipment)
{
    RailFixture f;
    CUnitType* empty = f.unit(3, 10);
    ScenarioBuilder::giveSlots(empty, {});
    EXPECT_EQ(railObjective(2).column, 999);
    computerTakeover = 0;
}

TEST(RailObjective, BoardingTrialRidesFartherThanAFullMarch)
{
    // Rail along row 10 from the unit at (2, 10) to both objectives; (14, 10) lies 12 hexes away.
    struct Case {
        int mode;
        int full;
        bool found;
    };
    // The pairs enclose the limit for the 12-hex ride: mode 0 takes it at a full allowance of 8
    // but not at 12, mode 1 at 11 but not at 13.
    const Case cases[] = {{0, 8, true}, {0, 12, false}, {1, 11, true}, {1, 13, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", full allowance " << c.full);
        RailFixture f;
        // The links run one hex past each step up to (16, 10), and the marks cover columns 2 to
        // 15, so both objectives lie on marked rail.
        for (int col = 2; col < 16; ++col) {
            f.b.link(kFeatureRail, col, 10, col + 1, 10);
            f.b.hexByte(col, 10, 42, 0x01);
        }
        f.mover->fullMovement = c.full;
        const Objective objective = railObjective(c.mode);
        EXPECT_EQ(isOnMap(objective.column, objective.row), c.found) << objective.column << "," << objective.row;
        if (c.found) {
            EXPECT_TRUE(at(objective, 14, 10));
        }
    }
    computerTakeover = 0;
}

TEST(RailObjective, OnlySlotsOnTheMapJudgeTheRide)
{
    // The slot after the last one is no place to measure the ride against, even for a unit that
    // stands nearer the far corner of the map than the objectives do.
    RailFixture f;
    // Replaces the fixture's unit as the selected one, so the allowances have to be set again for
    // it.
    CUnitType* unit = f.unit(18, 18);
    unit->fullMovement = 20;
    unit->movementLeft = 7;
    const Objective objective = railObjective(2);
    EXPECT_TRUE(at(objective, 14, 10)) << objective.column << "," << objective.row;
    computerTakeover = 0;
}

TEST(FerryEngineerObjective, BlownBridgeFirstThenACrossing)
{
    struct Case {
        const char* what;
        int orders;
        bool bridge;
        int column;
        int row;
    };
    // The bridge at (9, 12) is farther from both the unit and the objective than the river at (9,
    // 9), so it can win only by being a blown bridge.
    const Case cases[] = {
        {"blown bridge under Consolidate", kLocalConsolidate, true, 9, 12},
        {"blown bridge under Push forward", kLocalPushForward, true, 9, 12},
        {"only a river: the crossing", kLocalConsolidate, false, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.b.feature(9, 10, kFeatureRiver);
        f.b.feature(9, 9, kFeatureRiver);
        if (c.bridge)
            blownBridge(f.b, 9, 12);
        f.track({{9, 10}});
        CUnitType* ferry = f.unit(9, 3, 84);
        ScenarioBuilder::giveSlots(ferry, {{kEqFording, 4}});
        ferry->fullMovement = ferry->movementLeft = 60;
        Objective objective{999, 999, 0};
        ASSERT_TRUE(ferryEngineerObjective(c.orders, objective));
        EXPECT_TRUE(at(objective, c.column, c.row)) << objective.column << "," << objective.row;
    }
}

TEST(EngineerObjectives, NoSelectedUnitFindsNothing)
{
    Fixture f;
    f.track({{8, 10}, {14, 10}});
    f.brokenRail(5, 5);
    blownBridge(f.b, 8, 11);
    // Breaks, bridges, objectives and takeover are all in place, so the missing unit is the one
    // reason left for finding nothing.
    selectedUnit = nullUnit;
    computerTakeover = 1;
    EXPECT_FALSE(isOnMap(railRepairTarget(10).column, 0));
    EXPECT_FALSE(isOnMap(railObjective(2).column, 0));
    Objective objective{999, 999, 0};
    EXPECT_FALSE(railRepairObjective(objective));
    EXPECT_FALSE(engineerObjective(objective));
    // A failed call leaves the caller's objective untouched.
    EXPECT_EQ(objective.column, 999);
    computerTakeover = 0;
}
