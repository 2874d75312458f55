// The "Automatic Ownership" command: asked first, progress per column in the status line, the
// owners derived from the deployments and shown as flags.
#include "editor/automatic_ownership.h"

#include <gtest/gtest.h>

#include "app/preferences.h"
#include "graphics/screen_layout.h"
#include "base/game_host.h"
#include "model/hex_stack_queries.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Runs the command twice, first refused and then accepted. A refusal must leave owner, possession
// display and status line alone, while acceptance changes all three.
TEST(AutomaticOwnershipCommand, AskedFirstThenEveryColumnWithItsProgress)
{
    const MapOptions saved = mapOptions;
    struct Case {
        int answer;
        bool done;
    };
    for (const Case c : {Case{2, false}, Case{1, true}}) {
        ScenarioBuilder builder(9, 4);
        // The map's only unit belongs to force 1, so an accepted run must hand it even the far
        // corner 0,0.
        builder.equipScenario().addUnit(1, 9, 2);
        programState = kStateDeploymentEditor;
        screenLayout.frameworkPanelsOn = 1;
        mapOptions.possession = 2;
        scriptedPrompts() = ScriptedPrompts{};
        scriptedPrompts().answers = {c.answer};
        automaticOwnership();
        EXPECT_EQ(hexOwner(0, 0), c.done ? 1 : 0) << c.answer;
        EXPECT_EQ(mapOptions.possession, c.done ? 1 : 2) << "possession shown as flags";
        const auto& lines = headlessHost().statusLines[1];
        if (!c.done) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // Columns run from 9 down to 0, giving ten progress lines, and the closing message makes
        // eleven.
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_EQ(lines.front(), "Evaluating location  9,0.");
        EXPECT_EQ(lines[9], "Evaluating location  0,0.");
        EXPECT_EQ(lines.back(), "Automatic ownership calculation is complete.");
    }
    // These globals outlive the test and would affect later ones.
    screenLayout.frameworkPanelsOn = 0;
    scriptedPrompts() = ScriptedPrompts{};
    mapOptions = saved;
}

}  // namespace
