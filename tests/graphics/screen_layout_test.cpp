// Screen layout: the rectangles of both arrangements from the client size.
#include "graphics/map_zoom.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/view_metrics.h"
#include "model/program_state.h"

#include <gtest/gtest.h>

namespace {

// Runs the two layout calculations on chosen client and buffer sizes and compares the global
// rectangles they leave behind with fixed numbers. The helper writes the sizes to globals, calls
// one calculation, and the test body then reads the results from other globals. That state
// outlives a test, so the buffer size is saved before each one and put back after it, while the
// client size is cleared and the zoom returned to 1. The map state test touches none of this and
// runs without the fixture.
class ScreenLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = backBufferSize;
        // The expected hex counts divide by 40 and 44, which depend on the view mode, so the mode
        // is fixed here.
        currentViewMode = 0;
    }
    void TearDown() override
    {
        backBufferSize = saved_;
        screenSize = {};
        setZoomFactor(1.0f);
    }
    void layOut(LayoutSize client, LayoutSize buffer, bool classic)
    {
        // Both sizes must be in place before the calculation, which takes no arguments and may
        // itself shrink screenSize.
        backBufferSize = buffer;
        screenSize = client;
        if (classic)
            computePanelLayout();
        else
            computeMapOnlyLayout();
    }
    LayoutSize saved_;
};

TEST_F(ScreenLayoutTest, ClassicPanels_At1280x1024_GiveTheKnownRectangles)
{
    layOut({1280, 1024}, {1280, 1024}, true);
    EXPECT_EQ(screenLayout.frameworkPanelsOn, 0);
    EXPECT_EQ(screenLayout.screenLayoutReady, 1);
    // The map area is the frame below less 14 pixels on each side: 8 + 14 = 22, 1104 - 28 = 1076,
    // 976 - 28 = 948.
    EXPECT_EQ(mapAreaRect, (LayoutRect{22, 22, 1076, 948}));
    EXPECT_EQ(mapViewFrame, (LayoutRect{8, 8, 1104, 976}));
    EXPECT_EQ(edgeScrollRect, (LayoutRect{0, 0, 1112, 1024}));
    EXPECT_EQ(statusLineRect, (LayoutRect{8, 984, 1264, 32}));
    EXPECT_EQ(classicStatusLineRect, statusLineRect);
    EXPECT_EQ(controlPanelLeft, 1112);
    EXPECT_EQ(controlPanelTop, 8);
    EXPECT_EQ(controlPanelWidth, 160);
    EXPECT_EQ(unitBoxRect.rect, (LayoutRect{1112, 8, 160, 110}));
    EXPECT_EQ(hexBoxRect, (LayoutRect{1112, 118, 160, 38}));
    EXPECT_EQ(controlPanelButtonTop(), 163) << "the buttons start below the turn box";
    EXPECT_EQ(microviewRect.rect, (LayoutRect{1112, 824, 160, 160}));
    EXPECT_EQ(microviewRect.innerX, 1126);
    EXPECT_EQ(microviewRect.innerY, 838);
    // Integer division drops a partly visible hex: 26 columns and 21 rows.
    EXPECT_EQ(visibleHexColumns, 1076 / 40);
    EXPECT_EQ(visibleHexRows, 948 / 44);
    EXPECT_EQ(mapPixelOffsetBase, (LayoutPoint{51 - 40, 0}));
    // The zone cells over W - 168 = 1112 are 1112 / 3 + 1 wide.
    EXPECT_EQ(scrollZones[kZoneNorthWest], (LayoutRect{0, 0, 371, 342}));
    // Rows follow the same rule, 1024 / 3 + 1 = 342. The added pixel lets three cells cover the
    // whole span: 3 * 371 = 1113 for 1112.
    EXPECT_EQ(scrollZones[kZoneEast], (LayoutRect{742, 342, 371, 342}));
    EXPECT_EQ(scrollZones[kZoneSouthWest], (LayoutRect{0, 684, 371, 342}));
}

TEST_F(ScreenLayoutTest, FrameworkPanels_At1280x1024_GiveTheMapTheWholeArea)
{
    layOut({1280, 1024}, {1280, 1024}, false);
    EXPECT_EQ(screenLayout.frameworkPanelsOn, 1);
    EXPECT_EQ(mapAreaRect, (LayoutRect{0, 0, 1280, 1024}));
    EXPECT_EQ(mapViewFrame, mapAreaRect);
    EXPECT_EQ(edgeScrollRect, (LayoutRect{32, 32, 1216, 960}));
    EXPECT_EQ(statusLineRect, (LayoutRect{8, 1016, 1264, 0}));
    EXPECT_EQ(controlPanelLeft, 1280);
    // Without the side panel the zones span the full width: 1280 / 3 + 1 = 427, so the third
    // column starts at 854.
    EXPECT_EQ(scrollZones[kZoneSouthEast], (LayoutRect{854, 684, 427, 342}));
    EXPECT_EQ(visibleHexColumns, 1280 / 40);
}

TEST_F(ScreenLayoutTest, ClientLargerThanTheBackBuffer_IsCutToTheBuffer)
{
    layOut({1600, 1200}, kMinimumBackBufferSize, false);
    EXPECT_EQ(screenSize, (LayoutSize{1152, 864}));
    EXPECT_EQ(layoutArea, screenSize);
    EXPECT_EQ(plaqueOrigin, (LayoutPoint{0, 0}));
    EXPECT_EQ(mapAreaRect, (LayoutRect{0, 0, 1152, 864}));
}

TEST_F(ScreenLayoutTest, EndsWithMapZoomOne_AndTheBufferRectOfTheMapArea)
{
    layOut({800, 600}, kMinimumBackBufferSize, true);
    // Leaves a zoom other than 1 behind, so the second layout has something to reset.
    setZoomFactor(1.5f);
    layOut({800, 600}, kMinimumBackBufferSize, true);
    EXPECT_EQ(mapZoom, 1.0f);
    EXPECT_EQ(mapBufferRect, mapAreaRect);
    EXPECT_EQ(setMapZoom(1.0f), 1.0f);
}

TEST_F(ScreenLayoutTest, HexMetricLookups_FollowTheSharedViewTable)
{
    for (const ViewMetrics& m : viewMetricsTable) {
        EXPECT_EQ(hexBoxWidthOf(m.mode), m.boxWidth) << m.name;
        EXPECT_EQ(hexBoxHeightOf(m.mode), m.boxHeight) << m.name;
        EXPECT_EQ(hexColumnSpacingOf(m.mode), m.columnSpacing) << m.name;
        EXPECT_EQ(hexRowHeightOf(m.mode), m.rowHeight) << m.name;
    }
}

TEST(MapStates, AreThePlayEditorAndReplayStates)
{
    const bool expected[] = {true, true, false, true, false, true, true};
    for (int state = 0; state < 7; ++state)
        EXPECT_EQ(isMapState(state), expected[state]) << state;
}

}  // namespace
