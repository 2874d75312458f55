// Tests of frictional air support: which aircraft answer, what they pay, and the fire they meet.
#include "engine/frictional_air.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/spotting.h"
#include "combat/fire_targets.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/scenario_state.h"
#include "support/air_war_fixture.h"

using namespace zarvonne::test;

namespace {

// Passing 0 to rfind allows a match only at the start of a line, so text that merely contains the
// prefix further on is not counted. The log belongs to the shared host, so a count is per case
// only while each new ScenarioBuilder starts with an empty log.
int countLines(const std::string& prefix)
{
    int n = 0;
    for (const auto& entry : headlessHost().log)
        if (entry.line.rfind(prefix, 0) == 0)
            ++n;
    return n;
}

// Aircraft of force 1 that always answer a call at (10, 10): a long reach and sure reactions.
ScenarioBuilder sureAnswers()
{
    ScenarioBuilder b(19, 19);
    equipAirWar(b);
    // The range is set after equipAirWar so that the fixture's own setup cannot overwrite it.
    equipmentTable[kEqPlane].ARTY_RNG = 1000;
    forceVariables.forceElectronicSupport[1] = 300;
    // The fixed seed makes each case begin from the same random sequence, so cases differ only by
    // what they set themselves.
    b.seed(21);
    return b;
}

}  // namespace

// An aircraft answers only when its status matches the key of the call: status 3 answers key 3,
// status 4 answers key 4, and status 5 ignores a call with key 3. The caller is force 1, so
// targetForce 0 is an enemy and 1 a friend. Flak needs both a ground-attack call and an enemy
// target.
TEST(FrictionalAirSupport, WhoAnswersAndWhatItMeets)
{
    struct Case {
        const char* what;
        int status;
        int key;
        int targetForce;
        int bombard;          // the aircraft's anti-personnel figure, which makes its bombardment
        bool answers;
        bool antiAircraftFire;
        bool penetration;
    } cases[] = {
        {"ground attack against the enemy meets its flak", 3, 3, 0, 10, true, true, true},
        {"ground attack over its own unit draws no flak", 3, 3, 1, 10, true, false, false},
        {"no ground strength: never answers a ground-attack call", 3, 3, 0, 0, false, false, false},
        {"air superiority penetrates, without flak", 4, 4, 0, 10, true, false, true},
        {"another mission does not answer", 5, 3, 0, 10, false, false, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder b = sureAnswers();
        // This has to follow sureAnswers, which sets up the equipment. A figure of 0 leaves the
        // aircraft with nothing to bombard with, and it then stays out of the call altogether.
        equipmentTable[kEqPlane].effectiveAntiPersonnel = c.bombard;
        CUnitType* target = b.addUnit(c.targetForce, 10, 10);
        addAircraft(b, 1, 12, 10, c.status);
        const FrictionalSupportTotals totals = frictionalAirSupport(1, 10, 10, target, c.key, true, true);
        EXPECT_EQ(countLines("Air Support:"), c.answers ? 1 : 0) << c.what;
        EXPECT_EQ(countLines("Begin frictional anti aircraft fire."), c.antiAircraftFire ? 1 : 0) << c.what;
        // Penetration is checked only for having happened, since one answer may log several
        // attempts; the answer itself and the flak must each appear exactly once.
        EXPECT_EQ(countLines("Attempt Penetration:") > 0, c.penetration) << c.what;
        // A key 4 answer puts its strength in slot 2 and leaves slot 6 at zero, while a key 3
        // answer fills slot 6.
        if (c.answers && c.key == 4) {
            EXPECT_GT(totals.fireKindTotal[2], 0) << c.what;
            EXPECT_EQ(totals.fireKindTotal[6], 0) << c.what;
        }
        if (c.answers && c.key == 3) {
            EXPECT_GT(totals.fireKindTotal[6], 0) << c.what;
        }
        if (!c.answers) {
            EXPECT_EQ(totals.fireKindTotal[6] + totals.fireKindTotal[2], 0) << c.what;
        }
    }
}

// One answer costs a point of supply and a point of readiness, kept between floors of 1 and 33 and
// a ceiling of 100. So 50 becomes 49, supply 1 and readiness 33 stay put, and 150 comes out as
// 100, not 149.
TEST(FrictionalAirSupport, AnsweringWearsTheAircraftDownToItsFloors)
{
    struct Case {
        int supply;
        int readiness;
        int supplyAfter;
        int readinessAfter;
    } cases[] = {
        {50, 50, 49, 49},
        {1, 33, 1, 33},
        {150, 150, 100, 100},
    };
    for (const Case& c : cases) {
        ScenarioBuilder b = sureAnswers();
        CUnitType* target = b.addUnit(0, 10, 10);
        CUnitType* bomber = addAircraft(b, 1, 12, 10, 3);
        bomber->supply = c.supply;
        bomber->readiness = c.readiness;
        frictionalAirSupport(1, 10, 10, target, 3, true, true);
        EXPECT_EQ(bomber->supply, c.supplyAfter) << c.supply;
        EXPECT_EQ(bomber->readiness, c.readinessAfter) << c.readiness;
    }
}

// With no aircraft on the map the seven totals must come back as zeros, and the naval attack must
// report false.
TEST(FrictionalAirSupport, NoAircraftGivesZeroTotals)
{
    ScenarioBuilder b(9, 9);
    CUnitType* target = b.addUnit(0, 5, 5);
    const FrictionalSupportTotals totals = frictionalAirSupport(1, 5, 5, target, 3, true, true);
    for (int kind = 0; kind < 7; ++kind)
        EXPECT_EQ(totals.fireKindTotal[kind], 0);
    EXPECT_FALSE(frictionalNavalAirAttack(1, 5, 5, target, true));
}

TEST(FrictionalNavalAirAttack, SeaInterdictionAircraftStrikeTheShipsOfTheHex)
{
    struct Case {
        const char* what;
        bool shipThere;
    } cases[] = {
        {"a ship in the hex is fired on", true},
        {"an empty sea hex is not", false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder b = sureAnswers();
        b.feature(10, 10, kFeatureDeepWater);
        // Without a ship the call comes for a unit elsewhere.
        CUnitType* target = c.shipThere ? b.addUnit(0, 10, 10, 65, 3) : b.addUnit(0, 2, 2, 65, 3);
        ScenarioBuilder::giveSlots(target, {{kEqShip, 3}});
        CUnitType* aircraft = addAircraft(b, 1, 10, 12, kMissionSeaInterdiction);
        // An active formation and a sighted hex let it fire.
        b.formation(1, 0, 0, 10, 12).inFormation(aircraft, 0);
        formationAt(1, 0)->state = 1;
        b.spotMarks(10, 10, kSpotAll);
        // Whether an aircraft answers is a random test whose chance grows with the naval
        // attrition divider; at 1000 the one ship in reach is always answered.
        scenarioVariables.navalAttritionDivider = 1000;
        // Checking the fire conditions on their own first separates a wrong setup from a fault in
        // the naval attack. Without a ship the hex offers no target, so the answer must be false
        // there.
        ASSERT_EQ(canFireOnHex(aircraft, 10, 10), c.shipThere) << c.what;
        // Lines logged during setup or by the check above must not count as fire from the attack.
        headlessHost().log.clear();
        frictionalNavalAirAttack(1, 10, 10, target, true);
        bool firedOnShip = false;
        for (const auto& entry : headlessHost().log)
            firedOnShip = firedOnShip || entry.line.find("Target Unit") != std::string::npos;
        EXPECT_EQ(firedOnShip, c.shipThere) << c.what;
    }
}
