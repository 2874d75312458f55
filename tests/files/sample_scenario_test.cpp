// The sample scenario shipped in the Scenarios folder: the build's conversion of the authored
// exchange file loads as a scenario with everything a new player expects to find in it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "files/game_saves.h"
#include "files/new_scenario.h"
#include "files/scenario_completeness.h"
#include "files/scenario_file_stream.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

#ifdef ZARVONNE_SCENARIOS_DIR

namespace {

// The paths come from macros that the build defines. The .sce file is the converted scenario that
// the game loads, and the .gam file is the authored source it is made from. Without
// ZARVONNE_SCENARIOS_DIR this whole file compiles to nothing.
const std::string kSample = std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce";
const std::string kSource = std::string(ZARVONNE_SOURCE_DIR) + "/data/scenarios/Verrin Crossing.gam";

TEST(SampleScenario, AuthoredFile_IsWellFormed)
{
    // The command's status is zero only when xmllint ran and accepted the file, so a machine
    // without the tool fails this test too. The single quotes keep the space in the file name from
    // splitting it into two arguments, and --nonet keeps the parser off the network.
    EXPECT_EQ(std::system(("xmllint --noout --nonet '" + kSource + "'").c_str()), 0);
}

TEST(SampleScenario, Loads_WithEveryTerrainFeatureBothForcesAndEvents)
{
    newScenario();
    // The recorded alerts are cleared just before the load, so the check for an empty list below
    // speaks of this load alone.
    headlessHost().clear();
    ASSERT_TRUE(loadScenarioFile(kSample, kLoadOpenScenario));
    EXPECT_TRUE(headlessHost().alerts.empty());
    EXPECT_EQ(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name), "Verrin Crossing");
    EXPECT_EQ(mapMaxColumn, 39);
    EXPECT_EQ(mapMaxRow, 29);
    // The loop starts at 1 and includes kLastTerrainFeature, so one feature missing from the map
    // fails the test and is named by its number.
    for (int feature = 1; feature <= kLastTerrainFeature; ++feature) {
        EXPECT_TRUE(anyHexHasFeature(feature)) << "feature " << feature;
    }
    int towns = 0;
    for (const PlaceRecord& place : placeNames) {
        const HexRef hex = makeHexRef(place.column, place.row);
        // The map test comes first and short-circuits, so the terrain of a place that lies off the
        // map is not queried. Two names on the same urban hex count as two towns.
        if (hex.isOnMap() && (hex.hexHasUrban() || hex.hexHasDenseUrban())) {
            ++towns;
        }
    }
    EXPECT_GE(towns, 2);
    for (int force = 0; force < 2; ++force) {
        int formations = 0;
        for (const FormationRecord& formation : formationTable[force]) {
            formations += formationHasLiveUnits(&formation, false) ? 1 : 0;
        }
        // A set keeps one entry per icon type, so the check below measures variety: ten units
        // sharing one icon type count once.
        std::set<int> iconTypes;
        for (int i = 0; i < kUnitsPerForce; ++i) {
            // Both forces share one unit table, with the second force starting at kUnitsPerForce.
            // Unit i of force 1 is therefore at kUnitsPerForce + i.
            const CUnitType* unit = unitAt(force * kUnitsPerForce + i);
            if (unitHasEquipment(unit)) {
                iconTypes.insert(iconTypeOf(unit->iconId));
            }
        }
        EXPECT_GE(formations, 2) << "force " << force;
        EXPECT_GE(iconTypes.size(), 4u) << "force " << force;
    }
    int events = 0;
    for (const EventRecord& event : eventTable) {
        events += eventIsDefined(event) ? 1 : 0;
    }
    EXPECT_GE(events, 4);
}

// The operational-scale sample, generated at build time: a large map and two armies in real
// formations, with every kind of unit the computer player plans for.
TEST(SampleScenario, OperationalSample_LoadsAtFullScale)
{
    newScenario();
    headlessHost().clear();
    ASSERT_TRUE(loadScenarioFile(std::string(ZARVONNE_SCENARIOS_DIR) + "/Harrow Front.sce", kLoadOpenScenario));
    EXPECT_TRUE(headlessHost().alerts.empty());
    EXPECT_EQ(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name), "Harrow Front");
    EXPECT_EQ(mapMaxColumn, 149);
    EXPECT_EQ(mapMaxRow, 149);
    for (int feature = 1; feature <= kLastTerrainFeature; ++feature) {
        EXPECT_TRUE(anyHexHasFeature(feature)) << "feature " << feature;
    }
    for (int force = 0; force < 2; ++force) {
        int units = 0;
        int reinforcements = 0;
        int formations = 0;
        for (const FormationRecord& formation : formationTable[force]) {
            formations += formationHasLiveUnits(&formation, false) ? 1 : 0;
        }
        // Pairs a label with the predicate that recognises the kind and a running count. The array
        // is built inside the force loop, so the counts start from zero for each force.
        struct Kind {
            const char* name;
            bool (*test)(const CUnitType*);
            int count = 0;
        };
        Kind kinds[] = {{"headquarters", isHeadquartersUnit}, {"artillery", isArtilleryUnit},
                        {"armour", isArmoredIconUnit},        {"air", isAirUnit},
                        {"naval", isSeagoingNavalUnit},       {"engineers", isEngineerUnit}};
        for (int i = 0; i < kUnitsPerForce; ++i) {
            const CUnitType* unit = unitAt(force * kUnitsPerForce + i);
            // Slots without equipment must be skipped before the reinforcement count. An unused
            // slot that is not on the map would otherwise pass for a waiting unit.
            if (!unitHasEquipment(unit)) {
                continue;
            }
            ++units;
            reinforcements += isUnitOnMap(unit) ? 0 : 1;
            // The predicates are tried independently, with no stop at the first match, so one unit
            // may add to several kinds.
            for (Kind& kind : kinds) {
                kind.count += kind.test(unit) ? 1 : 0;
            }
        }
        EXPECT_GE(units, 1500) << "force " << force;
        EXPECT_GE(formations, 150) << "force " << force;
        EXPECT_GE(reinforcements, 20) << "force " << force;
        for (const Kind& kind : kinds) {
            EXPECT_GE(kind.count, 10) << kind.name << " of force " << force;
        }
    }
    int events = 0;
    for (const EventRecord& event : eventTable) {
        events += eventIsDefined(event) ? 1 : 0;
    }
    EXPECT_GE(events, 5);
    // The tables are global and this scenario is large, so it is dropped here instead of being
    // left for whatever runs next in the same process.
    newScenario();
}

// The header's file kind as stored: 2 for a complete scenario.
int storedFileType(const std::string& path)
{
    ScenarioFileReader reader;
    // The buffer ends right after the four-byte kind: offset 288 plus 4 gives 292. Copying with
    // memcpy avoids reading an integer through a byte pointer.
    std::uint8_t head[292];
    // Stays -1 when the file cannot be opened or is shorter than 292 bytes, which matches neither
    // of the kinds the test compares with, 0 and 2.
    std::int32_t type = -1;
    if (reader.open(path) && reader.read(head, sizeof head)) {
        std::memcpy(&type, head + 288, sizeof type);
    }
    return type;
}

TEST(SampleScenario, IsCompleteByTheGamesOwnRules_AndABadEventMarksItIncomplete)
{
    newScenario();
    ASSERT_TRUE(loadScenarioFile(kSample, kLoadOpenScenario));
    const std::string_view description = boundedText(scenarioFile.header.description, sizeof scenarioFile.header.description);
    EXPECT_EQ(computeScenarioFlagWord(description, eventCombinationAllowed) & kCriticalScenarioFlags, 0u);
    EXPECT_EQ(storedFileType(kSample), 2);

    // An occupation trigger reads its value as a radius: a victory effect cannot share it.
    EventRecord& event = eventTable[1];
    // The event must already be defined, so that the two assignments below spoil an event that
    // counts and do not half-fill an empty slot.
    ASSERT_TRUE(eventIsDefined(event));
    event.trigger = 2;
    event.effect = 2;
    EXPECT_NE(computeScenarioFlagWord(description, eventCombinationAllowed) & (1u << 24), 0u);
    const std::string saved = std::string(ZARVONNE_SCENARIOS_DIR) + "/../bad-event-check.sce";
    // Writing an incomplete scenario still succeeds. The outcome shows only in the stored kind,
    // which drops from the 2 of the shipped file to 0.
    ASSERT_TRUE(writeGameFile(kFileScenario, saved));
    EXPECT_EQ(storedFileType(saved), 0);
    std::remove(saved.c_str());
}

}  // namespace

#endif
