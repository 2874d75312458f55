// The description of a hex in play and in the editors, and the objective found at a hex.
#include "mapview/hex_description.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/undo_snapshot.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/hex_texts.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

namespace zarvonne::test {
namespace {

// Builds small scenarios in the global model state and checks the text hexDescription gives for a
// hex, and the objective findObjectiveAtHex reports there. The table test runs its cases on hex
// (5, 5), laying the common settings and then the case's own changes over a new ScenarioBuilder.
// The lookup tests share formationTable and forceVariables.currentTrack with the code under test.
// They compare its answers with a plain walk over the same tables, before and after writes that
// follow an undo snapshot, with write tracking on and off.
class HexDescriptionTest : public ::testing::Test {
protected:
    // The base the cases start from: fog of war and the environment rule on, advanced rules in
    // force, and temperature 5 in three weather zones, at which the water cases show nothing
    // frozen. The table test also calls this by hand for each case, because weather and options
    // are globals that the case before may have changed.
    void SetUp() override
    {
        gameOptions.option[kOptionFogOfWar] = 1;
        gameOptions.option[kOptionEnvironment] = 1;
        advancedRulesOff = 0;
        zoneWeather[0].temperature = 5;
        zoneWeather[1].temperature = 5;
        zoneWeather[2].temperature = 5;
        // With both points off the map no hex reads as a reentry until a case sets one.
        forceVariables.reconstitutionPoint[0][0] = kOffMap;
        forceVariables.reconstitutionPoint[1][0] = kOffMap;
    }
    ScenarioBuilder builder;
};

// The state is the value for programState. The setUp function runs last, so it can override
// anything the fixture's SetUp has put in place.
struct Case {
    const char* name;
    int state;
    std::function<void(ScenarioBuilder&)> setUp;
    const char* expected;
};

TEST_F(HexDescriptionTest, DescribesHexesInPlayAndInTheEditors)
{
    // The spotting cases split the marks by side: 0x01 gives spotted and 0x04 observed for the
    // side to move, while 0x0A, which is 0x02 and 0x08 together, belongs to the other side and
    // leaves the hex unknown.
    const Case cases[] = {
        {"unseen open land under fog", kStatePlay, [](ScenarioBuilder&) {}, "open,(unknown)"},
        {"spotted", kStatePlay, [](ScenarioBuilder& b) { b.spotMarks(5, 5, 0x01); }, "open,(spotted)"},
        {"observed only", kStatePlay, [](ScenarioBuilder& b) { b.spotMarks(5, 5, 0x04); }, "open,(observed)"},
        {"the other side's marks do not count", kStatePlay, [](ScenarioBuilder& b) { b.spotMarks(5, 5, 0x0A); },
         "open,(unknown)"},
        {"highest ground feature wins in play", kStatePlay,
         [](ScenarioBuilder& b) { b.feature(5, 5, kFeatureHills).feature(5, 5, kFeatureMountains); },
         "mountains,entrenchment:30%,(unknown)"},
        {"every ground feature in the editor", kStateMapEditor,
         [](ScenarioBuilder& b) { b.feature(5, 5, kFeatureHills).feature(5, 5, kFeatureMountains); },
         "hills,mountains,entrenchment:30%"},
        {"light woods before forest", kStatePlay,
         [](ScenarioBuilder& b) { b.feature(5, 5, kFeatureForest).feature(5, 5, kFeatureLightWoods); },
         "light woods,entrenchment:15%,(unknown)"},
        {"jungle before every forest", kStatePlay,
         [](ScenarioBuilder& b) {
             // The jungle is set between the two forests, so the result can't come from the first
             // or the last feature written.
             b.feature(5, 5, kFeatureForest).feature(5, 5, kFeatureJungle).feature(5, 5, kFeatureEvergreenForest);
         },
         "jungle,entrenchment:15%,(unknown)"},
        {"ruins and towns, bocage over cropland, rough ground in order", kStatePlay,
         [](ScenarioBuilder& b) {
             // Two pairs compete here: the ruin hides the plain town and the bocage hides the
             // cropland. Rocky and wadi are both kept, and rocky is named first although wadi is
             // set first, so the order of the text doesn't follow the order of the writes.
             b.feature(5, 5, kFeatureUrban).feature(5, 5, kFeatureUrbanRuin).feature(5, 5, kFeatureCropland);
             b.feature(5, 5, kFeatureBocage).feature(5, 5, kFeatureWadi).feature(5, 5, kFeatureRocky);
         },
         "urban ruin,bocage/hedgerow,rocky,wadi,entrenchment:15%,(unknown)"},
        {"water hides the land features but not roads, rail and marks", kStatePlay,
         [](ScenarioBuilder& b) {
             // Forest, town and river all vanish from the text under shallow water, while road,
             // rail and the anchorage stay. The water cases here also end without a knowledge mark
             // such as (unknown).
             b.feature(5, 5, kFeatureShallowWater).feature(5, 5, kFeatureForest).feature(5, 5, kFeatureUrban);
             b.feature(5, 5, kFeatureRiver).feature(5, 5, kFeatureRoad).feature(5, 5, kFeatureRail);
             b.conditionFlags(5, 5, kHexAnchorage);
         },
         "shallow water,road,rail,anchorage,entrenchment:15%"},
        {"deep water", kStatePlay, [](ScenarioBuilder& b) { b.feature(5, 5, kFeatureDeepWater); }, "deep water"},
        {"frozen shallow water", kStatePlay,
         [](ScenarioBuilder& b) {
             // Hex (5, 5) takes its weather from zone 0 here. The next case gets 5 back from
             // SetUp.
             zoneWeather[0].temperature = 0;
             b.feature(5, 5, kFeatureShallowWater);
         },
         "frozen shallow water"},
        {"frozen river and canal at weather level 1", kStatePlay,
         [](ScenarioBuilder& b) {
             // Temperature 1 is already enough for an ordinary river and canal. The wide waters
             // further down need 0.
             zoneWeather[0].temperature = 1;
             b.feature(5, 5, kFeatureRiver).feature(5, 5, kFeatureCanal);
         },
         "frozen canal,frozen river,(unknown)"},
        {"no frozen river under the simple rules", kStatePlay,
         [](ScenarioBuilder& b) {
             // The same temperature as in the case before, so only the advanced rules make the
             // difference. Switching them off also turns the knowledge mark to (spotted), though
             // no spot mark is set.
             zoneWeather[0].temperature = 1;
             advancedRulesOff = 1;
             b.feature(5, 5, kFeatureRiver);
         },
         "river,(spotted)"},
        {"frozen marsh", kStatePlay,
         [](ScenarioBuilder& b) {
             // The very cold mark in byte 39 freezes the marsh by itself: the zone stays at
             // temperature 5.
             b.feature(5, 5, kFeatureMarsh).hexByte(5, 5, 39, kHexVeryCold);
         },
         "frozen marsh,very cold,(unknown)"},
        {"snowy never very cold", kStatePlay,
         [](ScenarioBuilder& b) { b.conditionFlags(5, 5, kHexSnowy).hexByte(5, 5, 39, kHexVeryCold); },
         "open,snowy,(unknown)"},
        {"refugees on the road of the side to move", kStatePlay,
         [](ScenarioBuilder& b) {
             // Bit 0x40 of byte 40 is the refugee mark of the first force and 0x80 that of the
             // second. The text shows only the mark of the side to move.
             b.link(kFeatureRoad, 5, 5, 5, 6).hexByte(5, 5, 40, 0x40);
         },
         "road(refugees),(unknown)"},
        {"force 2 sees only its own refugee mark", kStatePlay,
         [](ScenarioBuilder& b) {
             // SetUp doesn't put currentSide back. The later cases, which expect side 0 to move,
             // rely on the new builder for that.
             currentSide = 1;
             b.link(kFeatureImprovedRoad, 5, 5, 5, 6).hexByte(5, 5, 40, 0x40);
         },
         "improved road,(unknown)"},
        {"force 2's refugee mark", kStatePlay,
         [](ScenarioBuilder& b) {
             currentSide = 1;
             b.link(kFeatureImprovedRoad, 5, 5, 5, 6).hexByte(5, 5, 40, 0x80);
         },
         "improved road(refugees),(unknown)"},
        {"wide waters freeze only at the coldest", kStatePlay,
         [](ScenarioBuilder& b) {
             // At 0 the Suez canal and the super river freeze; two cases later the same hex at 1
             // keeps both open.
             zoneWeather[0].temperature = 0;
             b.feature(5, 5, kFeatureSuezCanal).feature(5, 5, kFeatureSuperRiver);
         },
         "frozen Suez canal,frozen super river,(unknown)"},
        {"wide waters stay open at weather level 1", kStatePlay,
         [](ScenarioBuilder& b) {
             zoneWeather[0].temperature = 1;
             b.feature(5, 5, kFeatureSuezCanal).feature(5, 5, kFeatureSuperRiver);
         },
         "Suez canal,super river,(unknown)"},
        {"non playable: marks, no knowledge", kStatePlay,
         [](ScenarioBuilder& b) { b.conditionFlags(5, 5, kHexNonPlayable | kHexBridgeDestroyed); },
         "open,non playable,bridge destroyed"},
        {"excluded in play", kStatePlay, [](ScenarioBuilder& b) { b.hexByte(5, 5, 41, kHexExclusionZone2); },
         "excluded,(unknown)"},
        {"excluded for both in the editor", kStateMapEditor,
         [](ScenarioBuilder& b) { b.feature(5, 5, kFeatureHills).hexByte(5, 5, 41, kHexExclusionZone1 | kHexExclusionZone2); },
         "hills,excluded(1)(2),entrenchment:15%"},
        {"objective, entrenchment of an owned hex, distance", kStatePlay,
         [](ScenarioBuilder& b) {
             // Byte 44 holds the objective's value, 37 the entrenchment and 45 the extra distance,
             // so 25, 40 and 3 appear as written. The entrenchment is told because side 0, the one
             // to move, owns the hex; the next case gives it to side 1 and the figure disappears.
             b.hexByte(5, 5, 44, 25).hexByte(5, 5, 37, 40).hexByte(5, 5, 45, 3).owner(5, 5, 0);
         },
         "open,objective(25),entrenchment:40%,distance+3,(unknown)"},
        {"the enemy's entrenchment stays hidden", kStatePlay,
         [](ScenarioBuilder& b) { b.hexByte(5, 5, 37, 40).owner(5, 5, 1); }, "open,(unknown)"},
        {"fog of war off shows it", kStatePlay,
         [](ScenarioBuilder& b) {
             // Without fog the owner no longer matters for the entrenchment, and the hex counts as
             // spotted with no mark set.
             gameOptions.option[kOptionFogOfWar] = 0;
             b.hexByte(5, 5, 37, 40).owner(5, 5, 1);
         },
         "open,entrenchment:40%,(spotted)"},
        {"objective and reentry in the deployment editor", kStateDeploymentEditor,
         [](ScenarioBuilder& b) {
             // In this editor a formation's objective point makes the hex an objective, and byte
             // 44 supplies the number printed. The reentry comes from the second force's
             // reconstitution point standing on the same hex.
             b.formation(1, 3, 0, 5, 5).hexByte(5, 5, 44, 7);
             forceVariables.reconstitutionPoint[1][0] = 5;
             forceVariables.reconstitutionPoint[1][1] = 5;
         },
         "open,objective(7),reentry"},
    };
    // The order in the loop matters: the new builder clears what the last case left on hex (5, 5),
    // SetUp lays the common base, and the case's own changes come last. Running SetUp after them
    // would undo a case's temperature or fog setting.
    for (const Case& c : cases) {
        ScenarioBuilder fresh;
        SetUp();
        programState = c.state;
        c.setUp(fresh);
        EXPECT_EQ(hexDescription(5, 5), c.expected) << c.name;
    }
}

TEST_F(HexDescriptionTest, OffTheMapAndLongTexts)
{
    // Just past two edges: the largest valid column is mapMaxColumn itself, and rows start at 0.
    EXPECT_EQ(hexDescription(mapMaxColumn + 1, 0), "Off map");
    EXPECT_EQ(hexDescription(0, -1), "Off map");
    programState = kStateMapEditor;
    // The map editor names every ground feature it finds, so setting them all, with all eight
    // condition flags and a distance of 200, asks for a very long text.
    for (int feature = 1; feature <= kLastTerrainFeature; ++feature)
        builder.feature(2, 2, feature);
    builder.conditionFlags(2, 2, 0xFF).hexByte(2, 2, 45, 200);
    const std::string text = hexDescription(2, 2);
    // A ceiling, not an exact length. The next check is a starts-with test: rfind from position 0
    // can match only at 0, so the limit must not cost the text its beginning.
    EXPECT_LE(text.size(), 131u);
    EXPECT_EQ(text.rfind("arid,sand,dunes", 0), 0u);
}

// Pins the tie rules when several points stand on one hex: the lower force first, then the lower
// formation number, then the higher slot within that formation.
TEST_F(HexDescriptionTest, ObjectiveAtHexTakesTheLowestFormationAndTheHighestSlot)
{
    EXPECT_FALSE(findObjectiveAtHex(4, 4).found());
    builder.formation(1, 9, 0, 4, 4).formation(1, 2, 0, 1, 1);
    FormationRecord& second = formationTable[1][2];
    // The points must go into the track the force is using now, since the lookup reads only that
    // one.
    const int track = forceVariables.currentTrack[1];
    // Formation 2 now has the hex in slots 1 and 5 and formation 9 has it too. The answer is
    // formation 2, slot 5.
    second.objectives[track][1] = Objective{4, 4, 0};
    second.objectives[track][5] = Objective{4, 4, 0};
    const ObjectiveAtHex found = findObjectiveAtHex(4, 4);
    EXPECT_EQ(found.force, 1);
    EXPECT_EQ(found.formation, 2);
    EXPECT_EQ(found.slot, 5);
    // Formation 40 has a higher number than 2 but belongs to force 0, and the force decides first.
    builder.formation(0, 40, 0, 4, 4);
    EXPECT_EQ(findObjectiveAtHex(4, 4).force, 0);

    // In the deployment editor the formation's point is enough. In play the same hex shows nothing
    // until byte 44 holds a value, and shallow water hides it again even with the value 10 in
    // place.
    programState = kStateDeploymentEditor;
    EXPECT_TRUE(hexShowsObjective(4, 4));
    EXPECT_FALSE(hexShowsObjective(6, 6));
    programState = kStatePlay;
    EXPECT_FALSE(hexShowsObjective(4, 4));
    builder.hexByte(4, 4, 44, 10);
    EXPECT_TRUE(hexShowsObjective(4, 4));
    builder.feature(4, 4, kFeatureShallowWater);
    EXPECT_FALSE(hexShowsObjective(4, 4));
}

// The lookup as a plain walk over every formation's current track.
ObjectiveAtHex objectiveByPlainWalk(int column, int row)
{
    // The loop order gives the lowest force and then the lowest formation. The choice among slots
    // is left to objectiveIndexAt, where kNoObjective or more means no match.
    for (int force = 0; force < 2; ++force)
        for (int formation = 0; formation < kFormationsPerForce; ++formation)
            if (const int slot = objectiveIndexAt(&formationTable[force][formation], column, row, force);
                slot < kNoObjective)
                return {force, formation, slot};
    return {};
}

// Changes a record through read(), so the new bytes are stored by the kernel and not by an
// instruction of the program. The byte count is checked because a read into memory the kernel
// can't write to fails and leaves the record as it was. The function returns void because the
// ASSERT macros need that.
void readFormationByKernel(FormationRecord& into, const FormationRecord& bytes)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // Writing and reading both go through the raw descriptor, so nothing waits in the stream's
    // buffer and no flush is needed.
    const int fd = fileno(file);
    ASSERT_EQ(write(fd, &bytes, sizeof bytes), static_cast<ssize_t>(sizeof bytes));
    // The write leaves the offset at the end of the file; without the rewind the read would return
    // 0 bytes.
    ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
    EXPECT_EQ(read(fd, &into, sizeof into), static_cast<ssize_t>(sizeof into));
    std::fclose(file);
}

// The parameter says whether undo write tracking is on. The answers must be the same either way.
class ObjectiveLookup : public ::testing::TestWithParam<bool> {
protected:
    // Tracking is a global switch, so the run that turns it off must not leave it off for the
    // tests that follow.
    void TearDown() override { setUndoWriteTracking(true); }
};

// Looks up a set of hexes twice in each case, once after a write that follows the snapshot and
// once after the case's own write. Anything the lookup keeps from the first round must not outlive
// the second write.
TEST_P(ObjectiveLookup, AnswersAsThePlainWalkAfterWritesOfEveryKind)
{
    struct Case {
        const char* what;
        std::function<void()> between;  // written after the snapshot, between two lookups
    };
    // Returns the track's array by reference, so the cases below write straight into
    // formationTable.
    const auto track = [](int force, int formation, int t) -> Objective(&)[kObjectivesPerTrack] {
        return formationTable[force][formation].objectives[t];
    };
    // In the track switch, formation 1200's slot 7 on track 3 takes over hex (4, 4), because
    // formation 5's point lies on track 0 and stops counting. The out-of-range case uses
    // kObjectiveTracks, one past the last track index.
    const Case cases[] = {
        {"nothing written", [] {}},
        {"a point in an empty track far in the table", [&] { track(1, 1999, 0)[98] = {6, 6, 0}; }},
        {"a point beside one written after the snapshot", [&] { track(0, 6, 0)[3] = {7, 7, 0}; }},
        {"the point at the hex blanked", [&] { track(0, 5, 0)[0] = {kOffMap, kOffMap, 0}; }},
        {"the current track switched to one written before the snapshot",
         [] { forceVariables.currentTrack[0] = 3; }},
        {"the current track out of range", [] { forceVariables.currentTrack[1] = kObjectiveTracks; }},
        {"an undo", [] { undoLastAction(false); }},
        {"a formation read from a file by the kernel",
         [&] {
             // The point is added to a copy, so (8, 8) reaches the table only through the kernel's
             // read.
             FormationRecord read = formationTable[1][1500];
             read.objectives[0][40] = {8, 8, 0};
             readFormationByKernel(formationTable[1][1500], read);
         }},
        {"a new scenario",
         [] {
             // A second builder starts while the loop's own is still alive, replacing the scenario
             // between two lookups.
             ScenarioBuilder fresh;
             fresh.formation(1, 700, 0, 4, 4);
             programState = kStateDeploymentEditor;
         }},
    };
    struct Hex {
        int column;
        int row;
    };
    // The blank point of an empty track stands at (kOffMap, kOffMap): looked up there, every track counts.
    const Hex hexes[] = {{4, 4}, {2, 2}, {6, 6}, {7, 7}, {8, 8}, {4, 5}, {kOffMap, kOffMap}, {kOffMap, 4}};
    const auto lookUpEverywhere = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const Hex& h : hexes) {
            // The expected answer is worked out from the tables at each call, so it keeps nothing
            // from earlier rounds.
            const ObjectiveAtHex want = objectiveByPlainWalk(h.column, h.row);
            const ObjectiveAtHex got = findObjectiveAtHex(h.column, h.row);
            EXPECT_EQ(got.force, want.force) << h.column << "," << h.row;
            EXPECT_EQ(got.formation, want.formation) << h.column << "," << h.row;
            EXPECT_EQ(got.slot, want.slot) << h.column << "," << h.row;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScenarioBuilder fresh;
        programState = kStateDeploymentEditor;
        fresh.formation(0, 900, 0, 2, 2);
        // Written before the snapshot on a track not yet in use; the track switch case later makes
        // it count.
        track(0, 1200, 3)[7] = {4, 4, 0};
        // The mode has to be chosen before the snapshot is taken. The assertion after it stops a
        // Watched run from passing while tracking is in fact off.
        setUndoWriteTracking(GetParam());
        saveUndoSnapshot();
        ASSERT_EQ(undoWriteTrackingActive(), GetParam());
        // The click's own write: a point in formation 5.
        track(0, 5, 0)[0] = {4, 4, 0};
        lookUpEverywhere("after the click");
        c.between();
        lookUpEverywhere("after the write");
    }
}

// With the empty prefix the tests are listed under ObjectiveLookup alone, and the suffix tells the
// two runs apart.
INSTANTIATE_TEST_SUITE_P(, ObjectiveLookup, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Watched" : "Unwatched";
                         });

}  // namespace
}  // namespace zarvonne::test
