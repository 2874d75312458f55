// Tests of the computer player's air staff: missions by phase and the strike searches.
#include "opponent/air_missions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scenario_events.h"
#include "engine/turn_state.h"
#include "equipment/equipment_record.h"
#include "model/attack_orders.h"
#include "model/calendar_figures.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_geometry.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_classes.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "support/scenario_builder.h"
#include "support/icon_types.h"

namespace {

using namespace zarvonne::test;

// Aircraft of the fixture: a pure fighter, a fighter that intercepts, the same without night
// equipment, and a bomber that fights no air battles.
constexpr int kEqFighter = 20;
constexpr int kEqInterceptor = 21;
constexpr int kEqDayInterceptor = 22;
constexpr int kEqBomber = 23;

// Number of the formation of side 0 that SetUp puts under static orders. Units in it are the ones
// the planner and the strikes must leave alone.
constexpr int kStaticFormation = 1;

// Fixture for the air staff: a map split down the middle between the two sides, four kinds of
// aircraft and full supply on both sides. Nearly everything it touches is global, so SetUp writes
// all of it anew and TearDown puts back what later tests could notice. Tests that loop over cases
// replace the builder and call SetUp again themselves, so SetUp must not count on running once.
class AirStaff : public ::testing::Test {
protected:
    // The map size is a parameter so that a derived fixture can ask for a larger map; the builder
    // is made here, before SetUp reads the map's bounds.
    explicit AirStaff(int maxColumn = 19, int maxRow = 19) : builder(maxColumn, maxRow) {}

    void SetUp() override
    {
        // With the last column at 19 the integer half is 9, so side 0 owns columns 0 to 9 and side
        // 1 columns 10 to 19.
        builder.equipScenario().spotAll(0x0F).ownColumns(0, mapMaxColumn / 2, 0).ownColumns(mapMaxColumn / 2 + 1,
                                                                                              mapMaxColumn, 1);
        using F = EquipmentFlag;
        for (int type : {kEqFighter, kEqInterceptor, kEqDayInterceptor, kEqBomber}) {
            EquipmentRecord& plane = equipmentTable[type];
            // Starts from a blank record, so figures changed by an earlier test or case do not
            // survive, and only the values set below count.
            plane = EquipmentRecord{};
            for (F flag : {F::HighAltitudeAircraft, F::LongRange, F::AllWeather})
                setEquipmentFlag(plane, flag, true);
            plane.ARTY_RNG = 100;
            plane.effectiveDefense = 10;
        }
        equipmentTable[kEqFighter].AA = 20;
        equipmentTable[kEqInterceptor].AA = 20;
        // This flag is all that separates the interceptor from the pure fighter; both have the
        // same anti-air figure.
        setEquipmentFlag(equipmentTable[kEqInterceptor], EquipmentFlag::ActiveDefender, true);
        // Copied only after the interceptor is finished, so that the two differ in the all-weather
        // flag and nothing else.
        equipmentTable[kEqDayInterceptor] = equipmentTable[kEqInterceptor];
        setEquipmentFlag(equipmentTable[kEqDayInterceptor], EquipmentFlag::AllWeather, false);
        // The bomber is the one aircraft here with a figure against ground targets, and its
        // anti-air figure stays 0.
        equipmentTable[kEqBomber].effectiveAntiPersonnel = 10;

        forceVariables.globalAirHandicap[0] = 100;
        forceVariables.globalAirHandicap[1] = 100;
        forceNames[0].supply = 100;
        forceNames[1].supply = 100;
        for (int force = 0; force < 2; ++force)
            for (int f = 0; f < 2; ++f)
                formationTable[force][f].state = 1;
        builder.formation(0, kStaticFormation, kOrdersStatic, 0, 0);
        // The loop above covers this formation too, but the state is set again after the builder
        // has written the formation.
        formationTable[0][kStaticFormation].state = 1;
        scenarioCalendar.turnLength = 2;
        scenarioCalendar.currentTurn = 0;
        turnRoundsUsed = 0;
        computerTakeover = 0;
        GorrinIntelligence = 0;
        // The cached capabilities were worked out from the equipment, which has just been
        // replaced, so old entries must go.
        clearUnitCapabilityCache();
        clearStrikeProtection();
    }
    void TearDown() override
    {
        scenarioCalendar = savedCalendar;
        turnRoundsUsed = 0;
        computerTakeover = 0;
        GorrinIntelligence = 0;
        poGeneralOrders = kPoStand;
        poGeneralEmphasis = 1;
        clearStrikeProtection();
        clearUnitCapabilityCache();
        // A listener may hold a reference to a local variable of its test, so it must be gone
        // before another test changes a unit.
        clearUnitChangeListeners();
    }

    // Places a unit with one kind of equipment and every condition figure at 100, so that a test
    // has to state only what differs. The formation is number 0 of the unit's force unless another
    // is given.
    CUnitType* unitOf(int force, int column, int row, int icon, int type, int items = 10, int formation = 0)
    {
        CUnitType* unit = builder.addUnit(force, column, row, icon, items);
        ScenarioBuilder::giveSlots(unit, {{type, items}});
        builder.inFormation(unit, formation);
        unit->readiness = 100;
        unit->supply = 100;
        unit->proficiency = 100;
        unit->maxRange = -1;
        // A plain assignment clears the previous status in the high half as well, and by itself it
        // tells no listener.
        unit->status = kStatusMobile;
        return unit;
    }
    CUnitType* infantry(int force, int column, int row) { return unitOf(force, column, row, kIconInfantry, kEqRifle); }
    // An intact road bridge over a river.
    void bridge(int column, int row) { builder.feature(column, row, kFeatureRoad).feature(column, row, kFeatureRiver); }

    ScenarioBuilder builder;
    // Members are initialized in the order they are declared, so this copy holds the calendar as
    // it stands after the builder has been constructed and before SetUp changes it.
    ScenarioCalendar savedCalendar = scenarioCalendar;
};

// Compares the current status only, so a status remembered in the high half of the word does not
// matter.
int countWithStatus(const std::vector<CUnitType*>& units, int status)
{
    int n = 0;
    for (const CUnitType* u : units)
        n += unitStatus(u) == status ? 1 : 0;
    return n;
}

TEST_F(AirStaff, SetAirMission_SetsStatusAndOnlyItsMissionBit)
{
    struct Case {
        int status;
        std::uint32_t bit;
    };
    // For an air unit the ground statuses stand for missions: defending is interdiction,
    // entrenched air superiority, fortified combat support and at sea sea interdiction. Mobile
    // means rest and has no mission bit.
    const Case cases[] = {
        {kStatusDefending, kChar2Interdiction},   {kStatusEntrenched, kChar2AirSuperiority},
        {kStatusFortified, kChar2CombatSupport},  {kStatusAtSea, kChar2SeaInterdiction},
        {kStatusMobile, 0},
    };
    for (const Case& c : cases) {
        CUnitType* wing = unitOf(0, 3, 3, kIconLightBomber, kEqBomber);
        // Starts with every mission bit set and one bit that is no mission. Afterwards only the
        // new mission's bit may remain, and the other one must survive.
        wing->characteristics2 = kChar2AirMissions | 0x1;
        setAirMission(wing, c.status);
        EXPECT_EQ(unitStatus(wing), c.status);
        EXPECT_EQ(wing->characteristics2, c.bit | 0x1u) << "status " << c.status;
    }
    // A unit held out of play is not shown on the map and keeps what it had.
    CUnitType* held = unitOf(0, 4, 4, kIconLightBomber, kEqBomber);
    held->characteristics |= kCharHeldOutOfPlay;
    held->characteristics2 = kChar2SeaInterdiction;
    setAirMission(held, kStatusDefending);
    EXPECT_EQ(unitStatus(held), kStatusMobile);
    EXPECT_EQ(held->characteristics2, kChar2SeaInterdiction);
}

TEST_F(AirStaff, SetAirMission_LogsAStatusThatShowsNoMission)
{
    CUnitType* foot = infantry(0, 3, 3);
    // Empties the log first, so that the single line counted below can only come from this
    // assignment.
    headlessHost().clear();
    setAirMission(foot, kStatusFortified);
    ASSERT_EQ(headlessHost().log.size(), 1u);
    EXPECT_NE(headlessHost().log[0].line.find(" status = "), std::string::npos);

    CUnitType* wing = unitOf(0, 4, 4, kIconLightBomber, kEqBomber);
    // An aircraft given a status that stands for a mission is the ordinary case and writes no
    // line.
    headlessHost().clear();
    setAirMission(wing, kStatusDefending);
    EXPECT_TRUE(headlessHost().log.empty());
}

TEST_F(AirStaff, GroundAttackMission_AboveTheThresholdIsPlainInterdiction)
{
    CUnitType* wing = unitOf(0, 3, 3, kIconLightBomber, kEqBomber);
    // Puts a status in both halves of the word, so that the comparison below also shows the high
    // half being cleared.
    wing->status = static_cast<std::uint32_t>(kStatusMobile) << 16 | kStatusAttack;
    wing->characteristics2 = kChar2SeaInterdiction;
    int notified = 0;
    addUnitChangeListener([&](int) { ++notified; });
    assignGroundAttackMission(wing, true, 0);  // every draw is above 0
    EXPECT_EQ(wing->status, static_cast<std::uint32_t>(kStatusDefending));  // the previous half goes too
    EXPECT_EQ(wing->characteristics2, kChar2Interdiction);
    // Asks for at least one notice and not for an exact number, since the mission may reach the
    // listeners in more than one step.
    EXPECT_GE(notified, 1);
}

TEST_F(AirStaff, GroundAttackMission_WithEnemyShipsTheSecondDrawChoosesSeaInterdiction)
{
    struct Start {
        std::uint32_t word;
        std::uint32_t seaWord;  // the status word after sea interdiction
    };
    const auto word = [](int previous, int current) {
        return static_cast<std::uint32_t>(previous) << 16 | static_cast<std::uint32_t>(current);
    };
    // An attack order keeps the status before it; any other status becomes the previous one.
    const Start starts[] = {
        {word(kStatusMobile, kStatusAttack), word(kStatusMobile, kStatusAtSea)},
        {word(0, kStatusFortified), word(kStatusFortified, kStatusAtSea)},
    };
    bool sawSea = false;
    bool sawLand = false;
    for (const Start& start : starts) {
        // Twelve seeds give both outcomes a chance to turn up; the two flags checked at the end
        // make sure that neither branch went untested.
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            CUnitType* wing = unitOf(0, 3, 3, kIconLightBomber, kEqBomber);
            wing->status = start.word;
            // Replays the two draws on a copy of the seed. The first is thrown away, because a
            // threshold of 100 lets every draw from 1 to 100 through, and the second chooses the
            // sea at 50 or less.
            std::uint32_t copy = seed;
            rndFrom(copy, 1, 100);
            const bool sea = rndFrom(copy, 1, 100) <= 50;
            rndState = seed;
            assignGroundAttackMission(wing, true, 100);
            if (sea) {
                sawSea = true;
                EXPECT_EQ(wing->status, start.seaWord) << "seed " << seed;
                EXPECT_EQ(wing->characteristics2, kChar2SeaInterdiction);
            } else {
                sawLand = true;
                EXPECT_EQ(unitStatus(wing), kStatusDefending) << "seed " << seed;
                EXPECT_EQ(wing->characteristics2, kChar2Interdiction);
            }
            EXPECT_EQ(rndState, copy);  // exactly two draws
        }
    }
    EXPECT_TRUE(sawSea);
    EXPECT_TRUE(sawLand);
}

TEST_F(AirStaff, GroundAttackMission_LeavesUnitsWithoutGroundAttackAlone)
{
    // Runs through low, middle and full thresholds with and without ships, so that no path through
    // the draws gives a pure fighter a ground mission.
    for (int threshold : {0, 50, 100}) {
        for (bool ships : {false, true}) {
            CUnitType* fighter = unitOf(0, 3, 3, kIconFighter, kEqFighter);
            fighter->status = kStatusFortified;
            fighter->characteristics2 = kChar2CombatSupport;
            assignGroundAttackMission(fighter, ships, threshold);
            EXPECT_EQ(fighter->status, static_cast<std::uint32_t>(kStatusFortified));
            EXPECT_EQ(fighter->characteristics2, kChar2CombatSupport);
        }
    }
}

TEST_F(AirStaff, IsOnlyBridgeNearby_OtherBridgesOffTheLinesCount)
{
    struct Case {
        const char* name;
        bool river;
        int otherColumn;  // -1: no other bridge
        int otherRow;
        bool expected;
    };
    // Another bridge counts when it is up to four columns and rows away and shares neither the row
    // nor the column. So (13, 13) and (6, 14) spoil the answer, while (12, 10), (10, 13) and the
    // more distant (15, 15) do not. Without a river the hex itself is no bridge, and the answer is
    // true even with a bridge nearby.
    const Case cases[] = {
        {"no river", false, 13, 13, true},
        {"alone", true, -1, -1, true},
        {"three diagonally", true, 13, 13, false},
        {"four diagonally", true, 6, 14, false},
        {"same row", true, 12, 10, true},
        {"same column", true, 10, 13, true},
        {"five away", true, 15, 15, true},
    };
    for (const Case& c : cases) {
        // A new scenario for each case removes the bridges of the one before.
        builder = ScenarioBuilder{};
        builder.feature(10, 10, kFeatureRoad);
        if (c.river)
            builder.feature(10, 10, kFeatureRiver);
        if (c.otherColumn >= 0)
            bridge(c.otherColumn, c.otherRow);
        EXPECT_EQ(isOnlyBridgeNearby(10, 10), c.expected) << c.name;
    }
}

TEST_F(AirStaff, BridgeStrike_TakesTheNearestEnemyBridgeItCanFireOn)
{
    CUnitType* wing = unitOf(0, 5, 10, kIconLightBomber, kEqBomber);
    // Makes sure the chosen bridge is within reach, so that a failure below points to the choice
    // and not to the range.
    ASSERT_GE(unitFireRange(wing), 5);
    // A far and a near enemy bridge, and a nearer one of our own.
    ASSERT_LT(hexDistance(5, 10, 5, 13), hexDistance(5, 10, 9, 8));
    ASSERT_LT(hexDistance(5, 10, 9, 8), hexDistance(5, 10, 14, 14));
    // Enemy infantry stands on all three bridges, so it is the owner of the hex that rules out (5,
    // 13), not the lack of enemies there.
    for (auto [c, r, force] : {std::tuple{14, 14, 1}, std::tuple{9, 8, 1}, std::tuple{5, 13, 0}}) {
        bridge(c, r);
        builder.owner(c, r, force);
        infantry(1, c, r);
    }
    const std::optional<int> near = strikeCandidateScore(StrikeSearch::Bridges, wing, 9, 8, false);
    ASSERT_TRUE(near.has_value());
    // The score falls by one for each hex of distance, so the highest score belongs to the nearest
    // bridge.
    EXPECT_EQ(*near, 990 - hexDistance(5, 10, 9, 8));
    EXPECT_FALSE(strikeCandidateScore(StrikeSearch::Bridges, wing, 5, 13, false).has_value());

    EXPECT_TRUE(strikeEnemyBridges(wing, false));
    EXPECT_EQ(unitStatus(wing), kStatusAttack);
    EXPECT_EQ(wing->targetColumn, 9);
    EXPECT_EQ(wing->targetRow, 8);

    // A unit under static orders finds the bridge but gets no order.
    CUnitType* held = unitOf(0, 5, 11, kIconLightBomber, kEqBomber, 10, kStaticFormation);
    // A true result means that a target was found, not that an order was given; callers who need
    // to know must look at the status.
    EXPECT_TRUE(strikeEnemyBridges(held, false));
    EXPECT_EQ(unitStatus(held), kStatusMobile);
}

TEST_F(AirStaff, NavalStrike_PrefersMoreShipsLessAlreadyTargeted)
{
    builder.feature(10, 6, kFeatureDeepWater).feature(10, 13, kFeatureDeepWater);
    // One ship to the north and two to the south, both groups on deep water and within the
    // bomber's range.
    unitOf(1, 10, 6, kIconDestroyer, kEqShip);
    unitOf(1, 10, 13, kIconDestroyer, kEqShip);
    unitOf(1, 10, 13, kIconDestroyer, kEqShip);
    CUnitType* wing = unitOf(0, 7, 9, kIconLightBomber, kEqBomber);
    ASSERT_GE(unitFireRange(wing), hexDistance(7, 9, 10, 13));
    StrikeTarget target = findStrikeTarget(StrikeSearch::Naval, wing, false);
    EXPECT_EQ(target.column, 10);
    EXPECT_EQ(target.row, 13);
    // The score is the number of ships, as long as no unit of ours is aimed at the hex.
    EXPECT_EQ(target.score, 2);

    // Two of ours already on the bigger group leave it worth less than the single ship.
    for (int i = 0; i < 2; ++i) {
        CUnitType* other = unitOf(0, 7, 8, kIconLightBomber, kEqBomber);
        // Written directly, so that the two units count as attackers of (10, 13) without a search
        // of their own.
        other->status = kStatusAttack;
        other->targetColumn = 10;
        other->targetRow = 13;
    }
    EXPECT_TRUE(strikeEnemyNaval(wing, false));
    EXPECT_EQ(wing->targetColumn, 10);
    EXPECT_EQ(wing->targetRow, 6);
    EXPECT_EQ(unitStatus(wing), kStatusAttack);
}

TEST_F(AirStaff, BaseStrike_NeverChoosesAnEventProtectedHexAndScoresExclusionZonesZero)
{
    CUnitType* wing = unitOf(0, 8, 10, kIconLightBomber, kEqBomber);
    for (auto [c, r] : {std::pair{11, 6}, std::pair{11, 14}, std::pair{12, 10}}) {
        ASSERT_LE(hexDistance(8, 10, c, r), unitFireRange(wing));
        unitOf(1, c, r, kIconFighter, kEqFighter);
    }
    // With this bit set the hex stays a candidate but scores 0. An event-protected hex differs: it
    // gives no score at all, so it can't be picked even when nothing better exists.
    builder.hexByte(12, 10, 41, 0x08);
    EXPECT_EQ(strikeCandidateScore(StrikeSearch::Bases, wing, 12, 10, false), 0);
    const std::optional<int> open = strikeCandidateScore(StrikeSearch::Bases, wing, 11, 6, false);
    ASSERT_TRUE(open.has_value());
    EXPECT_GT(*open, 0);

    // An armed "1 attacks" event at (11, 6) protects it and its neighbours.
    builder.event(1, 12, 1, 0, 1);
    eventTable[1].column = 11;
    eventTable[1].row = 6;
    eventTable[1].state = kEventEnabled;
    // Protection is worked out from the events at this call, so it has to come after the event has
    // been armed.
    markStrikeProtection(0);
    EXPECT_FALSE(strikeCandidateScore(StrikeSearch::Bases, wing, 11, 6, false).has_value());
    // Equal scores are settled by a random draw, so several seeds are tried. Only (11, 14) may
    // win, as (11, 6) is protected and (12, 10) scores 0.
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        rndState = seed;
        const StrikeTarget target = findStrikeTarget(StrikeSearch::Bases, wing, false);
        EXPECT_EQ(target.column, 11);
        EXPECT_EQ(target.row, 14);
    }
    // The event is still armed, yet the hex becomes a candidate again: the search reads the stored
    // marks, not the events.
    clearStrikeProtection();
    EXPECT_TRUE(strikeCandidateScore(StrikeSearch::Bases, wing, 11, 6, false).has_value());
}

TEST_F(AirStaff, BaseStrike_WeighingTheAirOverABaseLeavesTheUnitsThereAsTheyWere)
{
    CUnitType* wing = unitOf(0, 8, 10, kIconLightBomber, kEqBomber);
    std::vector<CUnitType*> based;
    for (auto [c, r] : {std::pair{11, 6}, std::pair{11, 14}, std::pair{12, 10}}) {
        CUnitType* fighter = unitOf(1, c, r, kIconFighter, kEqFighter);
        // A figure other than the fixture's 100, so that a proficiency changed or reset during the
        // search would show.
        fighter->proficiency = 60;
        based.push_back(fighter);
    }
    // Takes away whatever news the setup posted, so that the check at the end sees only what the
    // searches post.
    takePostedNews();
    for (bool checkSupport : {false, true}) {
        rndState = 4;
        // Requires a target, because a search that scored no base would leave the units untouched
        // and prove nothing.
        ASSERT_NE(findStrikeTarget(StrikeSearch::Bases, wing, checkSupport).column, kOffMap);
    }
    for (const CUnitType* fighter : based) {
        EXPECT_EQ(fighter->proficiency, 60);
        EXPECT_EQ(fighter->characteristics, 0u);
    }
    EXPECT_TRUE(takePostedNews().empty());
}

// A larger map, so that the unit's range covers only part of it.
class AirStaffWideMap : public AirStaff {
protected:
    AirStaffWideMap() : AirStaff(59, 59) {}
};

// The search of a whole map, hex by hex, as the reference the range box must match.
StrikeTarget wholeMapWalk(StrikeSearch search, const CUnitType* unit, bool checkSupport)
{
    StrikeTarget best;
    // Columns on the outside and rows inside: the order decides which of two equal hexes is met
    // first, and so which draws are made.
    for (int c = 0; c <= mapMaxColumn; ++c) {
        for (int r = 0; r <= mapMaxRow; ++r) {
            const std::optional<int> score = strikeCandidateScore(search, unit, c, r, checkSupport);
            // The draw happens only on an equal score, and 1 to 5 of 10 lets the later hex replace
            // the earlier one. A search that met an extra tie or missed one would leave the random
            // state different.
            if (score && (*score > best.score || (*score == best.score && rnd(1, 10) < 6)))
                best = {c, r, *score};
        }
    }
    return best;
}

// Compares the search limited to the unit's range with the plain walk over the map, both for the
// target found and for the random state left behind.
TEST_F(AirStaffWideMap, RangeBoxSearch_MatchesTheWholeMapWalkAndItsDraws)
{
    // Scoring a base asks the air support over it, which varies the supporting units' proficiency
    // once; so each walk starts from a freshly built scenario.
    int inRange = 0;
    int beyond = 0;
    // Builds the same scenario every time and returns the new bomber. Units from an earlier build
    // must not be used after it, so the caller fetches the pointer again.
    const auto build = [&]() -> CUnitType* {
        builder = ScenarioBuilder(59, 59);
        SetUp();
        inRange = 0;
        beyond = 0;
        // The bomber reaches well inside the map, so that many targets lie beyond it.
        CUnitType* wing = unitOf(0, 25, 30, kIconLightBomber, kEqBomber);
        const int range = unitFireRange(wing);
        const auto count = [&](int c, int r) { (hexDistance(25, 30, c, r) <= range ? inRange : beyond) += 1; };
        // The layout has a random state of its own with a fixed seed, so each build places the
        // same targets, whatever the seed of the search is.
        std::uint32_t layout = 77;
        for (int i = 0; i < 60; ++i) {
            const int c = rndFrom(layout, 15, 45);
            const int r = rndFrom(layout, 15, 45);
            // Leaves out the bomber's own hex, which would otherwise become enemy ground or deep
            // water.
            if (c == 25 && r == 30)
                continue;
            builder.owner(c, r, 1);
            if (i % 2 == 0) {
                unitOf(1, c, r, kIconFighter, kEqFighter);
            } else {
                builder.feature(c, r, kFeatureDeepWater);
                unitOf(1, c, r, kIconDestroyer, kEqShip);
            }
            count(c, r);
        }
        // Targets on the first and last row the range reaches.
        for (auto [c, r] : {std::pair{25, 30 - range}, std::pair{25, 30 + range}}) {
            builder.owner(c, r, 1).feature(c, r, kFeatureDeepWater);
            unitOf(1, c, r, kIconFighter, kEqFighter);
            unitOf(1, c, r, kIconDestroyer, kEqShip);
            count(c, r);
        }
        // Bridges along rows eight apart, so that each is the only one near itself.
        for (int r : {22, 30, 38}) {
            // Three columns apart along one row is no conflict, since bridges in the same row do
            // not count against each other; rows eight apart are beyond the four that do. The run
            // 16, 19, 22, 25 meets the bomber's column, hence the check below.
            for (int c = 16; c <= 44; c += 3) {
                if (c == 25 && r == 30)
                    continue;
                bridge(c, r);
                builder.owner(c, r, 1);
                infantry(1, c, r);
                count(c, r);
            }
        }
        return wing;
    };
    // The first build is made for its counts: there must be several targets on both sides of the
    // range limit, or the comparison would show little.
    ASSERT_GE(unitFireRange(build()), 4);
    ASSERT_GT(inRange, 4);
    ASSERT_GT(beyond, 4);
    for (StrikeSearch search : {StrikeSearch::Bases, StrikeSearch::Naval, StrikeSearch::Bridges}) {
        for (bool checkSupport : {false, true}) {
            for (std::uint32_t seed = 1; seed <= 3; ++seed) {
                const CUnitType* wing = build();
                rndState = seed;
                const StrikeTarget expected = wholeMapWalk(search, wing, checkSupport);
                // Kept before the second build, so that it holds only the draws of the reference
                // walk.
                const std::uint32_t after = rndState;
                wing = build();
                rndState = seed;
                const StrikeTarget found = findStrikeTarget(search, wing, checkSupport);
                const auto where = ::testing::Message()
                                   << "search " << static_cast<int>(search) << " support " << checkSupport << " seed "
                                   << seed;
                EXPECT_EQ(found.column, expected.column) << where;
                EXPECT_EQ(found.row, expected.row) << where;
                EXPECT_EQ(found.score, expected.score) << where;
                // The same target is not enough: the search must also use the same draws, or
                // everything random after it would turn out differently.
                EXPECT_EQ(rndState, after) << where;
                // Without the support check a target has to exist, which keeps two empty results
                // from passing as a match.
                if (!checkSupport) {
                    EXPECT_NE(found.column, kOffMap) << where;
                }
            }
        }
    }
}

// The planner over a whole side.

TEST_F(AirStaff, Plan_LowAverageReadinessRestsEveryUnitFreeToRest)
{
    CUnitType* tired = unitOf(0, 3, 3, kIconFighter, kEqFighter);
    // Together with the 60 of the second unit this gives an average readiness of 50.
    tired->readiness = 40;
    tired->status = kStatusEntrenched;
    CUnitType* held = unitOf(0, 3, 4, kIconLightBomber, kEqBomber, 10, kStaticFormation);
    held->readiness = 60;
    held->status = kStatusFortified;
    // Later than the first phase, so the rest at the start of a turn can't be what takes the
    // fighter off its mission.
    turnRoundsUsed = 2;
    planPoAirMissions();
    EXPECT_EQ(unitStatus(tired), kStatusMobile);
    // The unit under static orders keeps its mission, although its readiness went into the same
    // low average.
    EXPECT_EQ(unitStatus(held), kStatusFortified);
}

TEST_F(AirStaff, Plan_FightersCoverTwiceTheEnemyFighterStrengthThenRest)
{
    CUnitType* bogey = unitOf(1, 15, 10, kIconFighter, kEqFighter);
    std::vector<CUnitType*> wings;
    for (int i = 0; i < 8; ++i)
        wings.push_back(unitOf(0, 3, 2 + i, kIconFighter, kEqInterceptor));
    // The cache is filled before the strengths are asked for here and emptied again before the
    // planner runs, so the planner starts without it.
    buildUnitCapabilityCache();
    const int twiceBogies = 2 * (1 + getUnitStrength(bogey, kStrengthAntiAirHigh, kModePlain, 0, 0));
    const int each = getUnitStrength(wings[0], kStrengthActiveAntiAirHigh, kModePlain, 0, 0);
    ASSERT_GT(each, 0);
    int expected = 0;
    // Counts how many wings it takes until their strength reaches the goal, rounding up. If the
    // goal were 42 and each wing gave 20, the sums 0, 20 and 40 would all fall short, and three
    // wings would be sent.
    for (int covered = 0; covered < twiceBogies && expected < 8; covered += each)
        ++expected;
    // Some wings must be left over, or the test could not show that the rest stay down.
    ASSERT_LT(expected, 8);
    clearUnitCapabilityCache();

    rndState = 5;
    planPoAirMissions();
    EXPECT_EQ(countWithStatus(wings, kStatusEntrenched), expected);
    EXPECT_EQ(countWithStatus(wings, kStatusMobile), 8 - expected);
    for (const CUnitType* w : wings)
        EXPECT_EQ(w->characteristics2 & kChar2AirMissions,
                  unitStatus(w) == kStatusEntrenched ? kChar2AirSuperiority : 0u);
}

TEST_F(AirStaff, Plan_StrikesWithoutEnemyAirAndWithheldAgainstSuperiorInterceptors)
{
    struct Case {
        const char* name;
        bool enemyInterceptors;
        int computerSides;
        int intelligence;
        int enemySupply;
        bool interdiction;
    };
    // The strike is withheld in one case only: a computer side at intelligence 0 against
    // interceptors in good supply. Changing any one of these, to a human side, intelligence 2 or
    // an enemy supply of 69, lets the bomber fly.
    const Case cases[] = {
        {"no enemy air, human side", false, 2, 0, 100, true},
        {"no enemy air, computer side", false, 0, 0, 100, true},
        {"enemy interceptors, computer side without fighters", true, 0, 0, 100, false},
        {"enemy interceptors, human side strikes their bases", true, 2, 0, 100, true},
        {"enemy interceptors, computer side at intelligence 2", true, 0, 2, 100, true},
        {"enemy interceptors short of supply", true, 0, 0, 69, true},
    };
    for (const Case& c : cases) {
        builder = ScenarioBuilder{};
        SetUp();
        computerSides = c.computerSides;
        GorrinIntelligence = c.intelligence;
        forceNames[1].supply = c.enemySupply;
        if (c.enemyInterceptors)
            unitOf(1, 18, 18, kIconFighter, kEqInterceptor);
        CUnitType* wing = unitOf(0, 2, 2, kIconLightBomber, kEqBomber);
        rndState = 3;
        planPoAirMissions();
        // Interdiction, or a strike found from it.
        EXPECT_EQ(unitStatus(wing) != kStatusMobile, c.interdiction) << c.name << " status " << unitStatus(wing);
    }
}

TEST_F(AirStaff, Plan_ReadinessRestsEmphasisFollowsItAndMissionsLastWithinTheTurn)
{
    struct Case {
        const char* name;
        int readiness;
        int roundsUsed;
        bool invading;
        int status;
        int emphasis;
    };
    // A fighter-bomber icon with pure fighters: no phase changes its mission once the enemy has
    // no fighters, so what it ends with shows the readiness rules and the turn's first rest.
    const Case cases[] = {
        {"tired rests", 33, 3, false, kStatusMobile, 0},
        {"tired flies during an invasion", 33, 3, true, kStatusFortified, 0},
        {"fresh keeps its mission", 81, 3, false, kStatusFortified, 2},
        {"ready", 61, 3, false, kStatusFortified, 1},
        {"barely ready", 60, 3, false, kStatusFortified, 0},
        {"first phase of the turn rests first", 81, 0, false, kStatusMobile, 2},
    };
    for (const Case& c : cases) {
        builder = ScenarioBuilder{};
        SetUp();
        // With the other wing at 33 the average is (33 + 100) / 2, or 66, so the wing is judged by
        // its own readiness. Static orders keep this unit from being changed.
        unitOf(0, 2, 2, kIconFighter, kEqFighter, 10, kStaticFormation);  // holds the average up
        CUnitType* wing = unitOf(0, 3, 3, kIconFighterBomber, kEqFighter);
        wing->readiness = c.readiness;
        wing->status = kStatusFortified;
        // Starts in the middle, so that both the 0 and the 2 expected above are real changes.
        // Readiness 61 keeps the 1 and 60 already lowers it to 0.
        wing->emphasis = 1;
        if (c.invading) {
            // Our own infantry on deep water is what the planner takes for an invasion under way.
            builder.feature(6, 6, kFeatureDeepWater);
            infantry(0, 6, 6);
        }
        turnRoundsUsed = c.roundsUsed;
        rndState = 11;
        planPoAirMissions();
        EXPECT_EQ(unitStatus(wing), c.status) << c.name;
        // Emphasis is checked for wings that keep flying and for the first phase, where the rest
        // comes from the turn and not from tiredness.
        if (c.status != kStatusMobile || c.roundsUsed == 0) {
            EXPECT_EQ(wing->emphasis, c.emphasis) << c.name;
        }
    }
}

TEST_F(AirStaff, Plan_ShortNightTurnsSendOnlyDayInterceptorsUp)
{
    scenarioCalendar.turnLength = 0;  // six hours
    scenarioCalendar.startHour = 0;
    // Four turns of six hours after midnight it is midnight again; the assertion below confirms
    // that this counts as night.
    scenarioCalendar.currentTurn = 4;
    ASSERT_TRUE(isNightTurn(scenarioCalendar, 4));
    CUnitType* day = unitOf(0, 3, 3, kIconFighter, kEqDayInterceptor);
    CUnitType* night = unitOf(0, 3, 4, kIconFighter, kEqInterceptor);
    CUnitType* bomber = unitOf(0, 3, 5, kIconGenericAir, kEqBomber);
    // Changes the shared equipment record and so every unit that carries it; the next SetUp builds
    // the record again.
    setEquipmentFlag(equipmentTable[kEqBomber], EquipmentFlag::AllWeather, false);  // no night equipment
    ASSERT_FALSE(hasNightCapableEquipment(bomber));
    planPoAirMissions();
    // The day interceptor goes up although no enemy fighter is there, which is the one case here
    // where lacking night equipment sends a unit out instead of keeping it down.
    EXPECT_EQ(unitStatus(day), kStatusEntrenched);
    EXPECT_EQ(unitStatus(night), kStatusMobile);  // no enemy fighters to cover against
    EXPECT_EQ(unitStatus(bomber), kStatusMobile);
}

TEST_F(AirStaff, Plan_AHumanSidesPlanningStandsItsGeneralOrders)
{
    for (int sides : {2, 0}) {
        computerSides = sides;
        // Set again on each pass, because planning for the human side overwrites both values. For
        // the computer side they must come through unchanged.
        poGeneralOrders = kPoBanzai;
        poGeneralEmphasis = 2;
        planPoAirMissions();
        EXPECT_EQ(poGeneralOrders, sides == 2 ? kPoStand : kPoBanzai);
        EXPECT_EQ(poGeneralEmphasis, sides == 2 ? 1 : 2);
    }
}

}  // namespace
