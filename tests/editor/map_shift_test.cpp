// The map editor's shift of the view after the map changed size: nothing when it did not, else the
// middle kept, the clean-ups of what fell outside in their order, and the redraw.
#include "editor/map_shift.h"

#include "base/game_host.h"
#include "mapview/map_view_fixture.h"
#include "model/hex_map.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

#include <gtest/gtest.h>

namespace {

class MapShiftTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        computerSides = 2;
        mapScrollOrigin = {0, 0};
        headlessHost().clear();
    }
};

TEST_F(MapShiftTest, MapShift_NothingWhenTheMapIsUnchanged_ElseMiddleChecksInOrderAndRedraw)
{
    scriptedPrompts() = ScriptedPrompts{};
    mapScrollOrigin = {3, 3};
    finishMapShift(1, true);  // no count given
    EXPECT_EQ(mapScrollOrigin, (MapHex{3, 3}));

    zarvonne::test::ScenarioBuilder wide(59, 39);
    zarvonne::test::ScenarioBuilder::place(0, 55, 5, "Far");
    zarvonne::test::ScenarioBuilder::place(1, 5, 5, "Near");
    scriptedPrompts().numberAnswers.push_back(10);
    headlessHost().clear();
    scribble();
    finishMapShift(1, true);
    // 400 x 300 in 2d Large: 10 columns and 6 rows; the range 39, 33 halved.
    EXPECT_EQ(mapMaxColumn, 49);
    EXPECT_EQ(mapScrollOrigin, (MapHex{19, 16}));
    EXPECT_EQ(cursorHex, (MapHex{9, 8}));
    // What the smaller map left outside is cleaned up, and said so.
    ASSERT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().notices[0].text, "Off map|place names have|been removed.");
    EXPECT_EQ(placeNames[0].column, kOffMap);
    EXPECT_EQ(placeNames[1].column, 5);
    EXPECT_NE(centreColour(21, 18), kScribble);
    scriptedPrompts() = ScriptedPrompts{};
}

}  // namespace
