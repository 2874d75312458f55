// A game read from a file starts without what the rules kept of the previous game, and a file
// turned away leaves the game in memory as it was.
#include "files/game_load_resets.h"

#include <gtest/gtest.h>

#include <string>

#include "base/game_host.h"
#include "engine/spotting.h"
#include "engine/turn_state.h"
#include "files/new_scenario.h"
#include "files/scenario_loading.h"
#include "files/files_test_support.h"

#ifdef ZARVONNE_SCENARIOS_DIR

namespace {

const std::string kSample = std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce";

// No value the units can give: a flag still holding it was not computed for the new game.
constexpr std::uint8_t kStale = 7;

TEST(GameLoadResets, AGameReadFromAFileDropsTheUndoAndComputesItsNightAirFlags)
{
    newScenario();
    headlessHost().clear();
    undoAvailable = 1;
    forceHasNightAir[0] = forceHasNightAir[1] = kStale;
    ASSERT_TRUE(loadScenarioFile(kSample, kLoadOpenScenario));
    EXPECT_EQ(undoAvailable, 0);
    for (int force = 0; force < 2; ++force) {
        EXPECT_LE(forceHasNightAir[force], 1) << "force " << force;
    }
}

TEST(GameLoadResets, AFileThatIsNoGameLeavesTheUndoAndFlagsOfTheGameInMemory)
{
    files_test::TempFolder folder;
    const std::filesystem::path junk = folder.path() / "junk.sce";
    files_test::writeWholeFile(junk, std::string(4096, 'x'));
    newScenario();
    headlessHost().clear();
    undoAvailable = 1;
    forceHasNightAir[0] = forceHasNightAir[1] = kStale;
    EXPECT_FALSE(loadScenarioFile(junk.string(), kLoadOpenScenario));
    EXPECT_EQ(undoAvailable, 1);
    EXPECT_EQ(forceHasNightAir[0], kStale);
    EXPECT_EQ(forceHasNightAir[1], kStale);
    undoAvailable = 0;
    forceHasNightAir[0] = forceHasNightAir[1] = 0;
}

}  // namespace

#endif
