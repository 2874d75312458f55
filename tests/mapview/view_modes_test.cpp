// Tests of the view modes' picture sets: the mode and its metrics, the map sets loaded and freed,
// the screen layout by program state; and the view-mode switch.
#include "support/restored_globals.h"
#include "support/test_dialog.h"
#include "graphics/icon_sets.h"
#include "mapview/view_modes.h"

#include "app/menu_loading.h"

#include "model/program_state.h"
#include "graphics/bitmap_sets.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/standard_bitmaps.h"
#include "model/hex_map.h"
#include "graphics/counter_sheets.h"
#include "model/stand_in_calls.h"
#include "panels/map_panel_manager.h"
#include "graphics/map_geometry.h"
#include "graphics/map_zoom.h"
#include "options/display_preferences.h"
#include "platform/window_menus.h"
#include "graphics/picture_fixture.h"
#include "graphics/screen_fixture.h"
#include "ui/base_dialog.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "graphics/game_cursors.h"

#include <algorithm>

namespace {

class IconSetTest : public PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        restored.keep(programState, currentViewMode, screenLayout, backBufferSize);
        backBufferSize = LayoutSize{1280, 1024};
        resetMapGrid();
        currentViewMode = 0;
        setStandInObserver([this](std::string_view name) -> std::optional<int> {
            calls.emplace_back(name);
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        setStandInObserver(nullptr);
        // The layout opens the map-side panels; the next test starts without them.
        closeAllDialogs();
        closeMapPanels();
        restored.restore();
        screenSize = {};
        resetMapGrid();
        PictureTest::TearDown();
    }
    // The ids of the dialogs on the stack, bottom first, and of the shown ones.
    static std::vector<int> stackIds(bool shownOnly)
    {
        std::vector<int> ids;
        for (const auto& d : dialogStack())
            if (!shownOnly || d->visible)
                ids.push_back(d->dialogId());
        return ids;
    }

    std::vector<std::string> calls;
    zarvonne::test::RestoredGlobals restored;
};

TEST_F(IconSetTest, AModeOutsideTheViews_Is2dLarge_WithoutTheHugeSet)
{
    programState = kStateMapEditor;
    currentViewMode = 3;
    loadIconSet(9, true);
    EXPECT_EQ(currentViewMode, 0);
    EXPECT_EQ(hexColumnSpacingOf(currentViewMode), 40);
    EXPECT_EQ(hexRowHeightOf(currentViewMode), 44);
    // The 2d Large sheets are current; the 2d Huge ones wait for the Huge view, but for the
    // counter parts, which every view may draw at Huge size.
    EXPECT_EQ(tilesRoadBitmap.width(), 10 * 51);
    EXPECT_EQ(tilesRoadBitmap.saved[5].image, nullptr);
    EXPECT_NE(counterPipsBitmap.saved[5].image, nullptr);
    EXPECT_TRUE(calls.empty()) << "no layout asked for";
}

// A view switched to for good keeps the map pictures of that view and of the one it left (zooming
// back reads nothing) and frees the others'; the counter parts keep their Huge variant; a passing
// switch frees nothing. The 3d atlases go once neither view is a 3d one.
TEST_F(IconSetTest, AViewSwitch_FreesThePicturesOfViewsNotInUse)
{
    programState = kStateMapEditor;
    struct Step {
        int view;
        bool passing;
        std::vector<int> held;  // the slots of tilesRoadBitmap holding a picture afterwards
        bool atlasesKept;
    };
    const Step steps[] = {
        {0, false, {0}, false},
        {5, false, {0, 5}, false},
        {0, false, {0, 5}, false},
        {1, false, {0, 1}, false},
        {5, true, {0, 1, 5}, false},
        {1, true, {0, 1, 5}, false},
        {4, false, {1, 4}, false},
        {2, false, {2, 4}, true},
        {3, false, {2, 3}, true},
        {6, false, {3, 6}, true},
        {4, false, {4, 6}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.view);
        if (isView3d(step.view))
            ensure3dBaseBitmaps();
        loadIconSet(step.view, step.passing);
        std::vector<int> held;
        for (int slot = 0; slot < kBitmapVariantCount; ++slot)
            if (tilesRoadBitmap.saved[slot].image != nullptr)
                held.push_back(slot);
        EXPECT_EQ(held, step.held);
        EXPECT_EQ(tilesRoadBitmap.current.image, tilesRoadBitmap.saved[step.view].image);
        EXPECT_NE(counterPipsBitmap.saved[5].image, nullptr);
        EXPECT_EQ(d3EquipmentAtlases[0].hasImage(), step.atlasesKept);
    }
}

TEST_F(IconSetTest, EachViewLoadsItsOwnSheets)
{
    programState = kStateMapEditor;
    const int boxWidths[7] = {51, 27, 101, 51, 14, 102, 7};
    for (int mode = 0; mode < 7; ++mode) {
        loadIconSet(mode, true);
        EXPECT_EQ(currentViewMode, mode);
        EXPECT_EQ(tilesRoadBitmap.width(), 10 * boxWidths[mode]) << mode;
    }
    loadIconSet(-1, true);
    EXPECT_EQ(currentViewMode, 0);
}

// The planner draws a hex at 2d Huge inside a dialog whatever view the map shows: everything the
// view, the zoom and the overlays set is back afterwards, and the old pictures are current again.
TEST_F(IconSetTest, DrawingAtAFixedViewPutsViewZoomOverlaysAndPicturesBack)
{
    programState = kStateMapEditor;
    const MapOptions savedOptions = mapOptions;
    const float savedZoom = mapZoom;
    for (const int before : {1, 3, 5}) {
        loadIconSet(before, true);
        const BitmapHandle picture = tilesRoadBitmap.current.image;
        mapOptions.placeNames = 3;
        mapOptions.weather = 1;
        mapOptions.grid = 1;
        mapOptions.possession = 2;
        mapOptions.objectives = 1;
        mapZoom = 1.5f;
        int drawn = 0;
        drawAtFixedView(5, [&] {
            ++drawn;
            EXPECT_EQ(currentViewMode, 5) << before;
            EXPECT_EQ(hexBoxWidth(), 102) << before;
            EXPECT_EQ(tilesRoadBitmap.width(), 10 * 102) << before;
            EXPECT_EQ(mapZoom, 1.0f) << before;
            EXPECT_EQ(mapOptions.placeNames, 0) << before;
            EXPECT_EQ(mapOptions.weather, 0) << before;
            EXPECT_EQ(mapOptions.grid, 0) << before;
            EXPECT_EQ(mapOptions.possession, 0) << before;
            EXPECT_EQ(mapOptions.objectives, 1) << "other marks stay " << before;
        });
        EXPECT_EQ(drawn, 1) << before;
        EXPECT_EQ(currentViewMode, before);
        EXPECT_EQ(tilesRoadBitmap.current.image, picture) << before;
        EXPECT_EQ(mapZoom, 1.5f) << before;
        EXPECT_EQ(mapOptions.placeNames, 3) << before;
        EXPECT_EQ(mapOptions.weather, 1) << before;
        EXPECT_EQ(mapOptions.grid, 1) << before;
        EXPECT_EQ(mapOptions.possession, 2) << before;
    }
    EXPECT_TRUE(calls.empty()) << "the screen is not laid out again";
    mapOptions = savedOptions;
    mapZoom = savedZoom;
}

TEST_F(IconSetTest, TheLayoutFollowsTheProgramState)
{
    const std::vector<int> theTen = {38, 37, 59, 9, 39, 63, 10, 10, 72, 70};
    struct Case {
        int state;
        bool frameworkBefore;
        bool frameworkAfter;
        std::vector<int> open;
        std::vector<int> shown;
    };
    const Case cases[] = {
        // In play the standard set: unit view, air war table, bar, microview, status line, main elements.
        {kStatePlay, true, true, theTen, {38, 59, 9, 39, 63, 10}},
        {kStatePlay, false, false, theTen, {38, 59, 9, 39, 63, 10}},
        {kStateMovePlanning, true, true, theTen, {38, 59, 9, 39, 63, 10}},
        // A replay shows the status line alone over the map.
        {kStateReplay, false, true, theTen, {63}},
        {kStateMapEditor, true, false, {}, {}},
        {kStateEntryScreen, true, false, {}, {}},
    };
    for (const Case& c : cases) {
        closeMapPanels();
        programState = c.state;
        screenSize = LayoutSize{1280, 1024};
        if (c.frameworkBefore)
            computeMapOnlyLayout();
        else
            computePanelLayout();
        loadIconSet(1, false);
        EXPECT_EQ(screenLayout.frameworkPanelsOn != 0, c.frameworkAfter) << c.state;
        EXPECT_EQ(stackIds(false), c.open) << c.state;
        EXPECT_EQ(stackIds(true), c.shown) << c.state;
        // The layout is made with the new view's metrics.
        EXPECT_EQ(visibleHexColumns, mapAreaRect.width / 21) << c.state;
    }
}

// Ten dialogs are taken for the set and left alone; with one more (a dialog open over the set)
// the set is closed and opened again on top.
TEST_F(IconSetTest, TenOpenDialogsAreTheMapSidePanels_LeftAsTheyAre)
{
    programState = kStatePlay;
    screenSize = LayoutSize{1280, 1024};
    computeMapOnlyLayout();
    for (int i = 0; i < 10; ++i)
        dialogStack().push_back(std::make_shared<zarvonne::test::TestDialog>());
    loadIconSet(1, false);
    EXPECT_EQ(stackIds(false), std::vector<int>(10, 3));
    dialogStack().push_back(std::make_shared<zarvonne::test::TestDialog>());
    loadIconSet(1, false);
    ASSERT_EQ(dialogStack().size(), 21U);
    EXPECT_EQ(dialogStack()[11]->dialogId(), 38) << "the unit view first";
    EXPECT_EQ(dialogStack()[20]->dialogId(), 70) << "the unit information last";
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
        platform::setWindowMenu(mainWindow, buildMenuByName("GAME_MENU"));
    }
    void TearDown() override
    {
        currentViewMode = savedView;
        mapScrollOrigin = savedOrigin;
        setMapBounds(0, 0);
        ScreenTest::TearDown();
    }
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
    EXPECT_FALSE(switchMapViewMode(0, {.interactive = true}, recordingLoader()));
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(switchMapViewMode(0, {.force = true}, recordingLoader()));
    EXPECT_EQ(loaded, std::vector<int>{0});
}

TEST_F(ViewSwitchTest, TheNewModeIsLoaded_MarkedInTheMenu_AndThe3dViewsGetTheirBases)
{
    struct Case {
        int mode;
        int menuItem;
        bool bases;
    };
    const Case cases[] = {{1, 40261, false}, {2, 40264, true}, {3, 40265, true}, {5, 40259, false}, {0, 40260, false}};
    for (const Case& c : cases) {
        loaded.clear();
        calls.clear();
        ASSERT_TRUE(switchMapViewMode(c.mode, {}, recordingLoader()));
        EXPECT_EQ(loaded, std::vector<int>{c.mode});
        EXPECT_EQ(currentViewMode, c.mode);
        EXPECT_TRUE(menuChecks(c.menuItem)) << c.mode;
        EXPECT_EQ(d3EquipmentAtlases[0].hasImage(), c.bases) << c.mode;
        d3EquipmentAtlases[0].disposeBitmaps();
    }
}

TEST_F(ViewSwitchTest, AnInteractiveSwitchKeepsTheCentreHex)
{
    mapScrollOrigin = MapHex{40, 30};
    const MapHex centre = mapViewCenterHex();
    for (int mode : {1, 5, 4, 0}) {
        ASSERT_TRUE(switchMapViewMode(mode, {.interactive = true}, recordingLoader()));
        EXPECT_EQ(mapViewCenterHex(), centre) << mode;
    }
    EXPECT_FALSE(busyCursorShown());
}

TEST_F(ViewSwitchTest, AnInteractiveSwitchDrawsTheMapInTheNewView_AlsoAtTheCursor)
{
    const platform::Pixel stale = opaque(platform::rgb(255, 0, 255));
    for (bool atCursor : {false, true}) {
        for (int mode : {1, 0}) {
            fill(mapBackBufferDc, platform::rgb(255, 0, 255));
            cursorPos = LayoutPoint{kClient.width / 2, kClient.height / 2};
            ASSERT_TRUE(switchMapViewMode(mode, {.interactive = true, .atCursor = atCursor}, recordingLoader()));
            const platform::Surface& map = surfaceOf(mapBackBufferDc);
            EXPECT_NE(map.pixelAt(mapBufferRect.x + mapBufferRect.width / 2, mapBufferRect.y + mapBufferRect.height / 2),
                      stale)
                << "at cursor " << atCursor << " mode " << mode;
        }
    }
}

TEST(ViewCommands, EachViewCommandNamesItsMode)
{
    const std::pair<int, int> cases[] = {{40259, 5}, {40260, 0}, {40261, 1}, {40262, 4},
                                         {40263, 6}, {40264, 2}, {40265, 3}, {40258, -1}, {40266, -1}};
    for (const auto& [command, mode] : cases)
        EXPECT_EQ(viewModeOfCommand(command), mode) << command;
}

TEST_F(ViewSwitchTest, AnEmptyLoaderSwitchesNothing)
{
    EXPECT_FALSE(switchMapViewMode(2, {.interactive = true}, ViewModeLoader{}));
    EXPECT_EQ(currentViewMode, 0);
}

}  // namespace
