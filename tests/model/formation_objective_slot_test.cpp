// Tests of the formation's chosen objective track and the slot it is heading for.
#include "model/formation_objective_slot.h"

#include <gtest/gtest.h>

#include "model/formation_table.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// The tests pin down which slot of the force's current track a formation heads for: the first
// whose hex the force does not hold, else the last one on the map, and 99 when there is no such
// point, track or formation. The current track is a shared global, so the second test changes it
// step by step.
TEST(FormationObjectiveSlot, FirstSlotNotYetHeldElseTheLastOnTheMap)
{
    struct Case {
        const char* name;
        int ownerOfSecond;  // owner of slot 1's hex; slot 0's is held by force 0
        bool thirdOnMap;
        int slot;
    };
    const Case cases[] = {
        {"the second slot is the enemy's", 1, true, 1},
        {"all held: the last on the map", 0, true, 2},
        {"all held, slot 2 empty: the last on the map", 0, false, 1},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.ownAll(0);
        FormationRecord* f = formationAt(0, 3);
        ASSERT_NE(f, nullptr);
        // Blanking the track leaves only the points set below to decide the answer.
        for (auto& slot : f->objectives[0])
            slot = {999, 999, 0};
        f->objectives[0][0] = {2, 2, 10};
        f->objectives[0][1] = {6, 6, 10};
        if (c.thirdOnMap)
            f->objectives[0][2] = {9, 9, 10};
        // This has to follow ownAll, which would otherwise take the hex back for force 0.
        builder.owner(6, 6, c.ownerOfSecond);
        EXPECT_EQ(formationObjectiveSlot(0, 3), c.slot) << c.name;
    }
}

TEST(FormationObjectiveSlot, NoSlotForATrackOrFormationThatDoesNotExist)
{
    ScenarioBuilder builder;
    // Formation 3 holds a real point, so the 99 it gives further down can only come from the track
    // number.
    formationAt(0, 3)->objectives[0][0] = {2, 2, 10};
    for (auto& slot : formationAt(0, 4)->objectives[0])
        slot = {999, 999, 0};
    EXPECT_EQ(formationObjectiveSlot(0, 4), 99);  // nothing on the map
    EXPECT_EQ(formationObjectiveSlot(2, 3), 99);
    EXPECT_EQ(formationObjectiveSlot(0, -1), 99);
    EXPECT_EQ(formationObjectiveSlot(0, 1000000), 99);
    forceVariables.currentTrack[0] = 7;  // a damaged file or event
    EXPECT_EQ(chosenObjectiveTrack(0, 3), nullptr);
    EXPECT_EQ(formationObjectiveSlot(0, 3), 99);
    forceVariables.currentTrack[0] = -2;
    EXPECT_EQ(formationObjectiveSlot(0, 3), 99);
    forceVariables.currentTrack[0] = 0;
    // Back on track 0 the same point is found again.
    EXPECT_EQ(formationObjectiveSlot(0, 3), 0);
}

}  // namespace
