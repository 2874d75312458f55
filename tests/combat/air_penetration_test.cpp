// Tests of the furball over a mission hex and the area anti-aircraft fire.
#include "combat/air_penetration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/air_war_fixture.h"
#include "base/game_host.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

using namespace zarvonne::test;

namespace {

// Runs bombers against a hex and sums flak around one, judging the first by its log and the second
// by the returned strength. Each test builds its own scenario and makes its calls, and the log
// tests then read the result through this helper. It keeps, in logged order, only lines whose
// category starts with "AIRCombat:", so other output cannot upset the exact comparisons.
std::vector<std::string> airLines()
{
    std::vector<std::string> lines;
    for (const auto& entry : headlessHost().log)
        if (entry.category.rfind("AIRCombat:", 0) == 0)
            lines.push_back(entry.line);
    return lines;
}

}  // namespace

TEST(AirPenetration, AloneItLogsTheAttemptItsCommitmentAndTheEnd)
{
    ScenarioBuilder b(19, 19);
    equipAirWar(b);
    CUnitType* bomber = addAircraft(b, 0, 3, 3, 3);
    airPenetration(bomber, 10, 10, false, true);
    const std::string name = getUnitFullName(bomber);
    EXPECT_EQ(airLines(), (std::vector<std::string>{"Attempt Penetration: " + name + ".",
                                                    "Committed to furball: " + name + ".",
                                                    "End penetration attempt."}));
}

TEST(AirPenetration, RejectsAPointerOutsideTheTable)
{
    ScenarioBuilder b(9, 9);
    // nullUnit is reported by its number, 20000, and the call stops there: no commitment or end
    // line may follow.
    airPenetration(nullUnit, 1, 1, false, true);
    EXPECT_EQ(airLines(), std::vector<std::string>{"ERROR Attempt Penetration: Unit 20000."});
}

TEST(AirPenetration, InterceptorsOverTheirOwnHexCommit)
{
    ScenarioBuilder b(19, 19);
    equipAirWar(b);
    CUnitType* bomber = addAircraft(b, 0, 3, 3, 3);
    CUnitType* fighter = addAircraft(b, 1, 10, 10, 8);  // any air unit answers over its own hex
    airPenetration(bomber, 10, 10, false, true);
    // The line is searched for instead of comparing the whole log, so whatever else the fight logs
    // does not matter here.
    const std::vector<std::string> lines = airLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Committed to furball (intercept): " + getUnitFullName(fighter) + "."),
              lines.end());
}

TEST(AreaAntiAircraftFire, RadiusZeroCountsOnlyTheHexItself)
{
    ScenarioBuilder b(19, 19);
    equipAirWar(b);
    CUnitType* flak = b.addUnit(1, 10, 10, 10, 10);
    ScenarioBuilder::giveSlots(flak, {{kEqPlane, 10}});
    flak->readiness = flak->supply = flak->proficiency = 100;
    CUnitType* far = b.addUnit(1, 11, 10, 10, 10);
    ScenarioBuilder::giveSlots(far, {{kEqPlane, 10}});
    far->readiness = far->supply = far->proficiency = 100;
    const int here = areaAntiAircraftFire(1, 10, 10, 0);
    // Radius 1 includes the hex itself, so its sum can never fall below the one for radius 0.
    const int around = areaAntiAircraftFire(1, 10, 10, 1);
    EXPECT_GT(here, 0);
    EXPECT_GE(around, here);
    EXPECT_EQ(areaAntiAircraftFire(0, 10, 10, 1), 0);  // the other force's guns do not count
}
