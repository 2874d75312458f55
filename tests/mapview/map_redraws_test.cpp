// The map view's entry points: single-hex redraws and "noupdate", the cursor frame, redrawing the
// map only with unit overlays, centring, the hex animation, key scrolling and clicks.
#include "mapview/map_redraws.h"

#include "model/program_state.h"
#include "engine/undo_snapshot.h"
#include "map_view_fixture.h"
#include "editor/deployment_editor.h"
#include "mapview/edge_scroll.h"
#include "graphics/main_window_messages.h"
#include "platform/virtual_keys.h"
#include "engine/unit_selection.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/player_prompts.h"
#include "model/scenario_state.h"
#include "panels/terrain_palette.h"
#include "model/unit_table.h"

#include <vector>

namespace {

// Calls the map view's entry points and reads the outcome from the buffer, the scroll origin, the
// clicked hexes and the headless host's records of sounds and pauses. Set-up puts the view at hex
// 0,0 and empties those records. Redraw tests scribble over the buffer first, so a hex still in
// kScribble was not painted. Input tests supply scripted messages or a cursor position, and the
// last test compares byte copies of the game tables around an undo.
class MapRedrawsTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        computerSides = 2;
        mapScrollOrigin = {0, 0};
        headlessHost().clear();
    }
};

TEST_F(MapRedrawsTest, RedrawHex_PaintsOnlyItsBox_NothingUnderNoUpdateOrOffTheMap)
{
    scribble();
    redrawHex(4, 4);
    EXPECT_EQ(cellNameAtHex(4, 4), cellName("tiles_misc", 8, 0));
    EXPECT_EQ(centreColour(6, 6), kScribble);

    scribble();
    playerOptions.noUpdate = true;
    redrawHex(4, 4);
    EXPECT_EQ(centreColour(4, 4), kScribble);
    playerOptions.noUpdate = false;

    // Scrolling two columns past the west edge brings column -1 into view, so the redraw is
    // refused for being off the map and not for being off the screen.
    mapScrollOrigin = {-2, 0};
    scribble();
    redrawHex(-1, 4);
    // The map's last column is 11, so this is the first one beyond it.
    redrawHex(12, 4);
    EXPECT_EQ(centreColour(-1, 4), kScribble);
}

TEST_F(MapRedrawsTest, SetCursorHex_RepaintsTheOldAndTheNewHex)
{
    programState = kStateDeploymentEditor;
    // A full draw first, so that the hexes hold map pixels when the frame moves on.
    drawMapView(kRedrawAll);
    // Samples 3 pixels in from the box's corner, where the cursor frame shows and the hex's centre
    // does not interfere.
    const auto corner = [](int column, int row) {
        const LayoutPoint p = hexToScreen(column, row);
        return cellNameAt(p.x + 3, p.y + 3);
    };
    setCursorHex(3, 3, true);
    EXPECT_EQ(corner(3, 3), cellName("brass_cursor", 0, 0));
    setCursorHex(5, 5, true);
    EXPECT_EQ(corner(5, 5), cellName("brass_cursor", 0, 0));
    EXPECT_NE(corner(3, 3), cellName("brass_cursor", 0, 0));
    setCursorHex(6, 6, false);  // stored, not drawn
    EXPECT_EQ(cursorHex, (MapHex{6, 6}));
    EXPECT_NE(corner(6, 6), cellName("brass_cursor", 0, 0));
}

TEST_F(MapRedrawsTest, RedrawMapWithUnitOverlaysOnly_NothingWithoutRingsOrTheOneFormationLine)
{
    scribble();
    // Mode 2 does not count as a unit overlay here, so the restricted redraw leaves the buffer
    // alone; mode 1 does count.
    mapView.formationLineMode = 2;
    redrawMap(kRedrawAll, true);
    EXPECT_EQ(centreColour(4, 4), kScribble);
    mapView.formationLineMode = 1;
    redrawMap(kRedrawAll, true);
    EXPECT_NE(centreColour(4, 4), kScribble);
    scribble();
    // Clears the formation line mode, leaving the range rings as the one reason to redraw.
    mapView = {};
    mapView.rangeRingMode = 2;
    redrawMap(kRedrawAll, true);
    EXPECT_NE(centreColour(4, 4), kScribble);
}

TEST_F(MapRedrawsTest, CenterMapOnHex_CentresAndDrawsOnlyOnTheMap)
{
    // Hex (40, 40) lies off the 12 x 10 map, so the origin must not move.
    centerMapOnHex(40, 40);
    EXPECT_EQ(mapScrollOrigin, (MapHex{0, 0}));
    scribble();
    // Half the visible hexes are taken off the target: 6 - 10 / 2 = 1 and 5 - 6 / 2 = 2.
    centerMapOnHex(6, 5);
    // 400 x 300 in 2d Large: 10 columns and 6 rows of the 12 x 10 map, two beyond its edges.
    EXPECT_EQ(mapScrollOrigin, (MapHex{1, 2}));
    EXPECT_NE(centreColour(6, 5), kScribble);
}

TEST_F(MapRedrawsTest, Animation_SixFramesWithTheSoundThenTheHexAgain)
{
    playHexAnimation(4, 4, "explosion1");
    EXPECT_EQ(headlessHost().sounds, (std::vector<std::string>{"explosion1"}));
    // Six frames of 25 ms make 150 ms.
    EXPECT_EQ(headlessHost().sleptMs, 6 * 25);
    EXPECT_EQ(cellNameAtHex(4, 4), cellName("tiles_misc", 8, 0));  // the hex is repainted at the end

    // Shift held skips the pauses.
    headlessHost().clear();
    platform::clearMessageQueue();
    platform::appendScriptedInput(platform::Message{mainWindow, platform::WM_KEYDOWN, platform::VK_SHIFT, 0});
    platform::Message m;
    // Peeking takes the scripted key-down in before the animation starts, without removing the
    // message.
    platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE);
    playHexAnimation(4, 4, "explosion1");
    EXPECT_EQ(headlessHost().sleptMs, 0);
    // Releases Shift, which would otherwise stay held for the tests that follow.
    platform::resetInputState();

    headlessHost().clear();
    playHexAnimation(-3, 4, "explosion1");
    EXPECT_TRUE(headlessHost().sounds.empty());
}

TEST_F(MapRedrawsTest, KeyScrolling_StepsWhileTheKeyIsDownAndStopsAtTheEdge)
{
    // The fixture's 12 columns leave too little room to reach the fastest repeat, so a map with
    // columns up to 59 takes its place.
    zarvonne::test::ScenarioBuilder wide(59, 9);
    mapScrollOrigin = {0, 0};
    platform::clearMessageQueue();
    platform::appendScriptedInput(platform::Message{mainWindow, platform::WM_KEYDOWN, platform::VK_RIGHT, 0});
    platform::Message m;
    platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE);
    const std::uint64_t start = platform::tickCount64();
    scrollMapWhileHeld(2);  // east, until the view reaches two columns beyond the map's edge
    // Steps of two columns at 0, 200, 350, 450, 500, 550 ... ms, until the margin stops them.
    const int steps = mapScrollOrigin.column / 2;
    // More than four steps are needed to reach the 50 ms pace, and this also keeps the unsigned
    // steps - 4 below from wrapping.
    ASSERT_GT(steps, 4);
    // The waits lie between steps, with none after the last: five steps take 200 + 150 + 100 + 50
    // = 500 ms.
    EXPECT_EQ(platform::tickCount64() - start, 200u + 150u + 100u + 50u * static_cast<unsigned>(steps - 4));
    EXPECT_EQ(edgeScrollDirection(6), kNoScrollDirection);
    EXPECT_TRUE(pending(kMsgArmDelayedRedraw));
}

TEST_F(MapRedrawsTest, Click_OutsideTheMapAreaDoesNothing_InsideRecordsTheHexAndAsksTheHandler)
{
    mapAreaRect = LayoutRect{0, 0, 300, 200};
    cursorPos = {350, 100};
    // A known earlier hex: the click outside must leave it, and the click inside must move it to
    // the second entry.
    clickedHex[0] = {1, 1};
    EXPECT_EQ(clickMapAtCursor(true), 0);
    EXPECT_EQ(clickedHex[0], (MapHex{1, 1}));

    const LayoutPoint box = hexToScreen(4, 4);
    // The offset lands near the middle of the hex's box, away from edges shared with its
    // neighbours.
    cursorPos = {box.x + 25, box.y + 22};
    EXPECT_EQ(clickMapAtCursor(true), 1);
    EXPECT_EQ(clickedHex[0], (MapHex{4, 4}));
    EXPECT_EQ(clickedHex[1], (MapHex{1, 1}));
    EXPECT_GT(undoSnapshotBytes(), 0u);

    programState = kStateMapEditor;
    currentTerrainItem = kFeatureHills;
    clickMapAtCursor(false);
    EXPECT_EQ(terrainGrid[hexIndex(4, 4)].byteAt(kFeatureHills), 0x40);  // the editor drew
    currentTerrainItem = 0;
}

// The game tables a click may change, as bytes.
std::vector<unsigned char> gameTables()
{
    std::vector<unsigned char> bytes;
    // Appends a table's raw memory. The order of the calls is fixed, so two copies can be compared
    // byte by byte.
    const auto add = [&bytes](const void* table, std::size_t size) {
        const auto* first = static_cast<const unsigned char*>(table);
        bytes.insert(bytes.end(), first, first + size);
    };
    add(terrainGrid, sizeof terrainGrid);
    // Sized by the unit count, where the other tables are measured whole with sizeof.
    add(unitTable, sizeof(CUnitType) * kUnitCount);
    add(hexUnitHead, sizeof hexUnitHead);
    add(formationTable, sizeof formationTable);
    return bytes;
}

TEST_F(MapRedrawsTest, RightClick_InTheEditorIsUndoneToTheByte)
{
    // Ownership changes the terrain, removal the units and the stack.
    for (const int mode : {kModeToggleOwnership, kModeRemoveUnit}) {
        programState = kStateDeploymentEditor;
        interactionMode = mode;
        mapAreaRect = LayoutRect{0, 0, 400, 300};
        CUnitType* unit = builder->addUnit(0, 4, 4);
        selectUnit(unit);
        const LayoutPoint box = hexToScreen(4, 4);
        cursorPos = {box.x + 25, box.y + 22};
        // Cleared so that a 1 after the click comes from this click.
        undoAvailable = 0;
        // Taken after the unit is placed and selected, so the difference is the click's work
        // alone.
        const std::vector<unsigned char> before = gameTables();
        EXPECT_EQ(clickMapAtCursor(true), 1) << mode;
        ASSERT_EQ(undoAvailable, 1) << mode;
        // Equal tables after the undo prove something only if the click had changed them.
        ASSERT_TRUE(gameTables() != before) << "mode " << mode << " changed nothing to undo";
        undoLastAction(false);
        EXPECT_TRUE(gameTables() == before) << mode;
        // The selection must come back as well, to the same unit, even after the mode that removes
        // it.
        EXPECT_EQ(selectedUnit, unit) << mode;
    }
}

}  // namespace
