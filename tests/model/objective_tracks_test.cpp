// Tests of the objective tracks: where a hex is inserted, closing gaps, the track queries and the
// arrival of a formation's undeployed units at its first objective.
#include "model/objective_tracks.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/formation_table.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;
using Points = std::vector<std::pair<int, int>>;

// Sets up formation 0 of force 0 with the given points at the head of its current track and
// returns its record. The other slots of that track are emptied first; the formation's other
// tracks are not touched here. There must be no more points than kObjectivesPerTrack.
FormationRecord* trackOwner(ScenarioBuilder& builder, const Points& points)
{
    builder.formation(0, 0, kOrdersAttack, kOffMap, kOffMap);
    FormationRecord* formation = formationAt(0, 0);
    Objective* track = currentObjectiveTrack(0, formation);
    for (Objective* e = track; e != track + kObjectivesPerTrack; ++e)
        *e = Objective{kOffMap, 0, 0};
    for (std::size_t n = 0; n < points.size(); ++n)
        track[n] = Objective{points[n].first, points[n].second, 0};
    return formation;
}

// Stops at the first empty slot, so points behind a gap are not reported; a track with gaps has to
// be compacted before this gives its full content. The current track number must be valid, because
// the track pointer is used unchecked.
Points usedPoints(const FormationRecord* formation)
{
    Points points;
    const Objective* track = currentObjectiveTrack(0, formation);
    for (int n = 0; n < kObjectivesPerTrack && track[n].column != kOffMap; ++n)
        points.emplace_back(track[n].column, track[n].row);
    return points;
}

TEST(InsertObjective, PlacesTheHexByTheTrackAroundIt)
{
    struct Case {
        const char* name;
        Points before;
        std::pair<int, int> hex;
        Points after;
    };
    // The names count objectives from 0. A hex equal to an existing objective does not simply
    // repeat it once the track has two or more points: at (6, 2), followed by (10, 6), the new
    // point is the midpoint (8, 4). For (4, 8) the detours before and after (4, 4) are equally
    // long, so it takes slot 1, the lower one.
    const Case cases[] = {
        {"the first objective", {}, {4, 4}, {{4, 4}}},
        {"at the lone objective: a second entry on the same hex", {{4, 4}}, {4, 4}, {{4, 4}, {4, 4}}},
        {"after the last objective in the west: one hex toward the centre", {{2, 3}, {3, 3}}, {3, 3},
         {{2, 3}, {3, 3}, {4, 4}}},
        {"after the last objective near the east edge: one column west", {{2, 3}, {18, 3}}, {18, 3},
         {{2, 3}, {18, 3}, {17, 4}}},
        {"at objective 3 of six: halfway to objective 4", {{0, 0}, {2, 0}, {4, 0}, {6, 2}, {10, 6}, {12, 6}}, {6, 2},
         {{0, 0}, {2, 0}, {4, 0}, {6, 2}, {8, 4}, {10, 6}, {12, 6}}},
        {"between objectives 3 and 4 it becomes objective 4", {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {10, 0}, {12, 0}},
         {8, 0}, {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}, {12, 0}}},
        {"far beyond the last objective it is appended", {{0, 0}, {2, 0}, {4, 0}}, {15, 15},
         {{0, 0}, {2, 0}, {4, 0}, {15, 15}}},
        {"equal detours go to the lowest slot", {{0, 4}, {4, 4}, {8, 4}}, {4, 8}, {{0, 4}, {4, 8}, {4, 4}, {8, 4}}},
    };
    for (const Case& c : cases) {
        // A new scenario for every case keeps the points of one case out of the next.
        ScenarioBuilder builder;
        FormationRecord* formation = trackOwner(builder, c.before);
        insertObjective(0, formation, c.hex.first, c.hex.second);
        EXPECT_EQ(usedPoints(formation), c.after) << c.name;
    }
}

TEST(InsertObjective, AFullTrackTakesNothing)
{
    ScenarioBuilder builder;
    // Fills every slot with a different hex, 20 to a row, so an overwritten slot would show in the
    // comparison.
    Points full;
    for (int n = 0; n < kObjectivesPerTrack; ++n)
        full.emplace_back(n % 20, n / 20);
    FormationRecord* formation = trackOwner(builder, full);
    EXPECT_FALSE(currentTrackHasRoom(0, formation));
    // With no free slot the answer is one past the last index, so it must be checked before it is
    // used as an index.
    EXPECT_EQ(firstFreeObjectiveSlot(0, formation), kObjectivesPerTrack);
    insertObjective(0, formation, 19, 19);
    EXPECT_EQ(usedPoints(formation), full);
}

TEST(ObjectiveTracks, GapsCloseInOrderInEveryTrack)
{
    ScenarioBuilder builder;
    FormationRecord* formation = trackOwner(builder, {{1, 1}});
    Objective* track = currentObjectiveTrack(0, formation);
    // Points now stand in slots 0, 3 and 7; compacting has to move them to 0, 1 and 2 in the same
    // order.
    track[3] = Objective{3, 3, 7};
    track[7] = Objective{7, 7, 0};
    // Written through the record itself, because currentObjectiveTrack reaches only the current
    // track, here track 0.
    formation->objectives[4][5] = Objective{5, 5, 0};
    EXPECT_TRUE(trackHasGap(formation));
    EXPECT_EQ(firstFreeObjectiveSlot(0, formation), 1);
    compactObjectiveTrack(formation);
    EXPECT_FALSE(trackHasGap(formation));
    EXPECT_EQ(usedPoints(formation), (Points{{1, 1}, {3, 3}, {7, 7}}));
    EXPECT_EQ(track[1].value, 7) << "a point keeps its value when it moves";
    EXPECT_EQ(track[3].value, 0) << "the slot it left is empty with no value";
    EXPECT_EQ(formation->objectives[4][0].column, 5) << "every track, not only the current one";
}

TEST(ObjectiveTracks, BadTrackNumbersAndFormationsAnswerNothing)
{
    ScenarioBuilder builder;
    FormationRecord* formation = trackOwner(builder, {{1, 1}});
    // Track 9 does not exist, so the lookup gives null and the insertion below has to return
    // without writing.
    forceVariables.currentTrack[0] = 9;
    EXPECT_EQ(currentObjectiveTrack(0, formation), nullptr);
    EXPECT_FALSE(currentTrackHasRoom(0, formation));
    insertObjective(0, formation, 2, 2);
    // The valid number must be back before usedPoints runs, since that helper would otherwise read
    // through a null track.
    forceVariables.currentTrack[0] = 0;
    EXPECT_EQ(usedPoints(formation), (Points{{1, 1}}));
    EXPECT_EQ(currentObjectiveTrack(0, static_cast<FormationRecord*>(nullptr)), nullptr);
    EXPECT_EQ(currentObjectiveTrack(2, formation), nullptr);
}

TEST(TargetFormationUnitsAt, OnlyUndeployedUnitsArriveOnTurnZero)
{
    ScenarioBuilder builder;
    builder.equipScenario().formation(0, 0, kOrdersAttack, kOffMap, kOffMap);
    CUnitType* waiting = builder.addUnitOffMap(0);
    CUnitType* arriving = builder.addUnitOffMap(0);
    replaceUnitStatus(arriving, kStatusArrivingOnTurn);
    // Entry 5 tells an untouched unit from one that was given entry 0.
    arriving->entry = 5;
    CUnitType* placed = builder.addUnit(0, 2, 2);
    // All three units join the same formation, so their state alone decides which of them gets the
    // target.
    for (CUnitType* unit : {waiting, arriving, placed})
        builder.inFormation(unit, 0);
    targetFormationUnitsAt(formationAt(0, 0), 6, 7);
    EXPECT_EQ(unitStatus(waiting), kStatusArrivingOnTurn);
    EXPECT_EQ(waiting->targetColumn, 6);
    EXPECT_EQ(waiting->targetRow, 7);
    EXPECT_EQ(waiting->entry, 0);
    EXPECT_EQ(arriving->entry, 5) << "units in any other status are left alone";
    EXPECT_NE(placed->targetColumn, 6);
}

TEST(ObjectiveValues, TheHighestEntryAtTheHexOfEachFormationTakesTheValue)
{
    ScenarioBuilder builder;
    // The hex (3, 3) stands in slots 0 and 2; the value must go to slot 2 and leave slot 0 at 0.
    FormationRecord* formation = trackOwner(builder, {{3, 3}, {4, 4}, {3, 3}});
    // A formation of the other force with its objective on the same hex shows that the value is
    // set once per formation, not once per hex.
    builder.formation(1, 2, kOrdersAttack, 3, 3);
    EXPECT_TRUE(anyObjectiveAt(3, 3));
    EXPECT_FALSE(anyObjectiveAt(9, 9));
    setObjectiveValueAt(3, 3, 42);
    const Objective* track = currentObjectiveTrack(0, formation);
    EXPECT_EQ(track[0].value, 0);
    EXPECT_EQ(track[2].value, 42);
    EXPECT_EQ(currentObjectiveTrack(1, formationAt(1, 2))[0].value, 42);
}

}  // namespace
