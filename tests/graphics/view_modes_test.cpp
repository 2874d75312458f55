// Tests of the view modes' picture sets: the mode and its metrics, the map sets loaded (2d Huge's
// first for 2d Large), the screen layout by program state; and the view-mode switch.
#include "support/test_dialog.h"
#include "graphics/icon_sets.h"
#include "graphics/view_modes.h"

#include "app/menu_loading.h"

#include "model/program_state.h"
#include "graphics/bitmap_sets.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/standard_bitmaps.h"
#include "model/hex_map.h"
#include "graphics/counter_sheets.h"
#include "model/stand_in_calls.h"
#include "graphics/map_geometry.h"
#include "platform/window_menus.h"
#include "picture_fixture.h"
#include "screen_fixture.h"
#include "ui/base_dialog.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/game_cursors.h"

#include <algorithm>

namespace {

class IconSetTest : public PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        savedState = programState;
        savedView = currentViewMode;
        savedLayout = screenLayout;
        savedBackBuffer = backBufferSize;
        backBufferSize = LayoutSize{1280, 1024};
        resetMapGrid();
        currentViewMode = 0;
        // The observer holds a pointer to this fixture, so it must be removed before the fixture
        // goes away.
        setStandInObserver([this](std::string_view name) -> std::optional<int> {
            calls.emplace_back(name);
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        // Removed first, so that closing the dialogs below no longer writes to the log.
        setStandInObserver(nullptr);
        // The layout switch opens the status-line panel; the next test starts without it.
        closeAllDialogs();
        programState = savedState;
        currentViewMode = savedView;
        screenLayout = savedLayout;
        backBufferSize = savedBackBuffer;
        screenSize = {};
        resetMapGrid();
        PictureTest::TearDown();
    }
    std::vector<std::string> panelCalls() const
    {
        std::vector<std::string> kept;
        for (const std::string& c : calls)
            if (c.find("Panel") != std::string::npos)
                kept.push_back(c);
        return kept;
    }

    std::vector<std::string> calls;
    int savedState = 0;
    int savedView = 0;
    ScreenLayout savedLayout;
    LayoutSize savedBackBuffer;
};

TEST_F(IconSetTest, AModeOutsideTheViews_Is2dLarge_WithTheHugeSetLoadedToo)
{
    programState = kStateMapEditor;
    // Starts from a mode other than 0; otherwise the fixture's own 0 would pass the check below
    // even if the loader left the mode alone.
    currentViewMode = 3;
    // With true as the second argument the loader swaps the pictures without touching the screen
    // layout, which the empty call log at the end confirms.
    loadIconSet(9, true);
    EXPECT_EQ(currentViewMode, 0);
    EXPECT_EQ(hexColumnSpacingOf(currentViewMode), 40);
    EXPECT_EQ(hexRowHeightOf(currentViewMode), 44);
    // The 2d Large sheets are current, the 2d Huge ones kept beside them.
    EXPECT_EQ(tilesRoadBitmap.width(), 10 * 51);
    EXPECT_NE(tilesRoadBitmap.saved[5].image, nullptr);
    EXPECT_TRUE(calls.empty()) << "no layout asked for";
}

TEST_F(IconSetTest, EachViewLoadsItsOwnSheets)
{
    programState = kStateMapEditor;
    // Indexed by mode. Modes 0 and 3 both have boxes 51 wide, so the sheet width cannot tell those
    // two apart and the check of the mode itself is needed as well.
    const int boxWidths[7] = {51, 27, 101, 51, 14, 102, 7};
    for (int mode = 0; mode < 7; ++mode) {
        loadIconSet(mode, true);
        EXPECT_EQ(currentViewMode, mode);
        EXPECT_EQ(tilesRoadBitmap.width(), 10 * boxWidths[mode]) << mode;
    }
    loadIconSet(-1, true);
    EXPECT_EQ(currentViewMode, 0);
}

TEST_F(IconSetTest, TheLayoutFollowsTheProgramState)
{
    struct Case {
        int state;
        bool frameworkBefore;
        bool frameworkAfter;
        std::vector<std::string> panels;
    };
    // Play is listed from both starting layouts because it keeps the one it finds. Replay starts
    // without the framework panels and must turn them on; the map editor and the entry screen
    // start with them, must turn them off and ask nothing of the side panels.
    const Case cases[] = {
        {kStatePlay, true, true, {"reopenMapSidePanelsIfIncomplete", "refreshMapSidePanels"}},
        {kStatePlay, false, false, {"reopenMapSidePanelsIfIncomplete", "refreshMapSidePanels"}},
        {kStateMovePlanning, true, true, {"reopenMapSidePanelsIfIncomplete", "refreshMapSidePanels"}},
        {kStateReplay, false, true,
         {"reopenMapSidePanelsIfIncomplete", "resetMapSidePanels"}},
        {kStateMapEditor, true, false, {}},
        {kStateEntryScreen, true, false, {}},
    };
    for (const Case& c : cases) {
        programState = c.state;
        screenSize = LayoutSize{1280, 1024};
        if (c.frameworkBefore)
            computeMapOnlyLayout();
        else
            computePanelLayout();
        // Cleared after the starting layout is made, so that only calls from the load itself are
        // compared.
        calls.clear();
        loadIconSet(1, false);
        EXPECT_EQ(screenLayout.frameworkPanelsOn != 0, c.frameworkAfter) << c.state;
        EXPECT_EQ(panelCalls(), c.panels) << c.state;
        // The layout is made with the new view's metrics.
        EXPECT_EQ(visibleHexColumns, mapAreaRect.width / 21) << c.state;
    }
}

TEST_F(IconSetTest, TenOpenDialogsAreTheMapSidePanels_LeftAsTheyAre)
{
    programState = kStatePlay;
    screenSize = LayoutSize{1280, 1024};
    computeMapOnlyLayout();
    // The count of open dialogs decides: with exactly ten the load makes no panel calls, with an
    // eleventh it makes them again.
    for (int i = 0; i < 10; ++i)
        dialogStack().push_back(std::make_shared<zarvonne::test::TestDialog>());
    calls.clear();
    loadIconSet(1, false);
    EXPECT_EQ(panelCalls(), std::vector<std::string>{});
    // The log is not cleared in between. The first load left no panel calls in it, so the list
    // below belongs to the second load.
    dialogStack().push_back(std::make_shared<zarvonne::test::TestDialog>());
    loadIconSet(1, false);
    closeAllDialogs();
    EXPECT_EQ(panelCalls(), (std::vector<std::string>{"reopenMapSidePanelsIfIncomplete", "refreshMapSidePanels"}));
}

// The switch runs on a real window with a menu bar; the loader is recorded.
class ViewSwitchTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        savedView = currentViewMode;
        savedOrigin = mapScrollOrigin;
        currentViewMode = 0;
        setMapBounds(199, 199);
        // menuChecks reads the menu of this window, so the bar has to be attached before a switch
        // can mark an item.
        platform::setWindowMenu(mainWindow, buildMenuByName("GAME_MENU"));
    }
    void TearDown() override
    {
        currentViewMode = savedView;
        mapScrollOrigin = savedOrigin;
        setMapBounds(0, 0);
        ScreenTest::TearDown();
    }
    // Notes the mode and then runs the real loader, so that the current mode and the pictures do
    // change. The returned function refers to the fixture and must not outlive the test.
    ViewModeLoader recordingLoader()
    {
        return [this](int mode) {
            loaded.push_back(mode);
            loadIconSet(mode, false);
        };
    }
    bool menuChecks(int id) const { return platform::windowMenu(mainWindow)->isChecked(id); }

    std::vector<int> loaded;
    int savedView = 0;
    MapHex savedOrigin;
};

TEST_F(ViewSwitchTest, SwitchingToTheCurrentModeLoadsNothing_UnlessForced)
{
    EXPECT_FALSE(switchMapViewMode(0, true, false, false, recordingLoader()));
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(calls.empty());
    // The third argument forces the load even though mode 0 is already current.
    EXPECT_TRUE(switchMapViewMode(0, false, true, false, recordingLoader()));
    EXPECT_EQ(loaded, std::vector<int>{0});
}

TEST_F(ViewSwitchTest, TheNewModeIsLoaded_MarkedInTheMenu_AndThe3dViewsGetTheirBases)
{
    struct Case {
        int mode;
        int menuItem;
        bool bases;
    };
    // Each row differs from the mode before it, starting from the fixture's 0, so every switch
    // succeeds without being forced. Keep that when adding rows.
    const Case cases[] = {{1, 40261, false}, {2, 40264, true}, {3, 40265, true}, {5, 40259, false}, {0, 40260, false}};
    for (const Case& c : cases) {
        loaded.clear();
        calls.clear();
        ASSERT_TRUE(switchMapViewMode(c.mode, false, false, false, recordingLoader()));
        EXPECT_EQ(loaded, std::vector<int>{c.mode});
        EXPECT_EQ(currentViewMode, c.mode);
        EXPECT_TRUE(menuChecks(c.menuItem)) << c.mode;
        EXPECT_EQ(d3EquipmentAtlases[0].hasImage(), c.bases) << c.mode;
        // Emptied after each row; otherwise the bases loaded for mode 3 would still be there when
        // mode 5 expects none.
        d3EquipmentAtlases[0].disposeBitmaps();
    }
}

TEST_F(ViewSwitchTest, AnInteractiveSwitchKeepsTheCentreHex)
{
    mapScrollOrigin = MapHex{40, 30};
    // Taken once, before the first switch. Each mode is compared with this same hex, so small
    // shifts cannot add up unnoticed over the four switches.
    const MapHex centre = mapViewCenterHex();
    for (int mode : {1, 5, 4, 0}) {
        ASSERT_TRUE(switchMapViewMode(mode, true, false, false, recordingLoader()));
        EXPECT_EQ(mapViewCenterHex(), centre) << mode;
    }
    EXPECT_FALSE(busyCursorShown());
}

TEST_F(ViewSwitchTest, AnInteractiveSwitchDrawsTheMapInTheNewView_AlsoAtTheCursor)
{
    const platform::Pixel stale = opaque(platform::rgb(255, 0, 255));
    for (bool atCursor : {false, true}) {
        // Ending on mode 0 makes the second pass start where the first did, so both modes are real
        // changes each time.
        for (int mode : {1, 0}) {
            // The buffer is filled with magenta before the switch; if the middle pixel still has
            // that colour afterwards, nothing was drawn there.
            fill(mapBackBufferDc, platform::rgb(255, 0, 255));
            cursorPos = LayoutPoint{kClient.width / 2, kClient.height / 2};
            ASSERT_TRUE(switchMapViewMode(mode, true, false, atCursor, recordingLoader()));
            const platform::Surface& map = surfaceOf(mapBackBufferDc);
            EXPECT_NE(map.pixelAt(mapBufferRect.x + mapBufferRect.width / 2, mapBufferRect.y + mapBufferRect.height / 2),
                      stale)
                << "at cursor " << atCursor << " mode " << mode;
        }
    }
}

TEST(ViewCommands, EachViewCommandNamesItsMode)
{
    // The command numbers do not follow the order of the modes, and the numbers just below and
    // above the range, 40258 and 40266, give -1.
    const std::pair<int, int> cases[] = {{40259, 5}, {40260, 0}, {40261, 1}, {40262, 4},
                                         {40263, 6}, {40264, 2}, {40265, 3}, {40258, -1}, {40266, -1}};
    for (const auto& [command, mode] : cases)
        EXPECT_EQ(viewModeOfCommand(command), mode) << command;
}

TEST_F(ViewSwitchTest, AnEmptyLoaderSwitchesNothing)
{
    // Mode 2 is not the current one, so the refusal comes from the empty loader and not from an
    // unchanged mode.
    EXPECT_FALSE(switchMapViewMode(2, true, false, false, ViewModeLoader{}));
    EXPECT_EQ(currentViewMode, 0);
}

}  // namespace
