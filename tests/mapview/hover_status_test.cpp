// Tests of the edge-scroll direction: the mouse zones in both layouts, the keypad, the limits at
// the map's edges in every view; and the predicates input handlers ask.
#include "mapview/edge_scroll.h"
#include "mapview/hover_status.h"

#include "graphics/map_geometry.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/hex_map.h"

#include <gtest/gtest.h>

namespace {

constexpr int N = 0, NE = 1, E = 2, SE = 3, S = 4, SW = 5, W = 6, NW = 7, NONE = 8;

class EdgeScrollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedBackBuffer = backBufferSize;
        savedLayout = screenLayout;
        savedOrigin = mapScrollOrigin;
        savedViewMode = currentViewMode;
        savedMap = {mapMaxColumn, mapMaxRow};
        backBufferSize = LayoutSize{1280, 1024};
    }
    void TearDown() override
    {
        backBufferSize = savedBackBuffer;
        screenLayout = savedLayout;
        mapScrollOrigin = savedOrigin;
        currentViewMode = savedViewMode;
        mapMaxColumn = savedMap.column;
        mapMaxRow = savedMap.row;
        screenSize = {};
    }
    static void layOut(bool frameworkPanels)
    {
        currentViewMode = 0;
        screenSize = LayoutSize{1280, 1024};
        if (frameworkPanels)
            computeMapOnlyLayout();
        else
            computePanelLayout();
    }

    LayoutSize savedBackBuffer;
    ScreenLayout savedLayout;
    MapHex savedOrigin;
    int savedViewMode = 0;
    MapHex savedMap;
};

// 1280 x 1024: with framework panels the map view is the whole area and the band outside
// (32, 32, 1216, 960) scrolls; with the classic panels the map view is (22, 22, 1076, 948) and the
// frame around it up to (0, 0, 1112, 1024) scrolls. Zone cells are 427 (371) by 342.
TEST_F(EdgeScrollTest, TheMouseZones_InBothLayouts)
{
    struct Case {
        bool framework;
        int x;
        int y;
        int expected;
    };
    const Case cases[] = {
        {true, 640, 512, NONE},  // the middle
        {true, 640, 10, N},      // top edge, in no zone: north by default
        {true, 1270, 10, NE},    {true, 1270, 512, E}, {true, 1270, 1015, SE}, {true, 640, 1015, S},
        {true, 10, 1015, SW},    {true, 10, 512, W},   {true, 10, 10, NW},
        {true, 427, 10, NW},     // the shared edge of two cells belongs to the later zone
        {true, 854, 10, NE},
        {true, 31, 512, W},      {true, 32, 512, NONE},  // the inner rectangle includes its edges
        {true, 1248, 512, NONE}, {true, 1249, 512, E},
        {true, 1279, 512, E},    {true, 1280, 512, NONE},  // the map view ends a pixel earlier
        {true, 640, -1, NONE},
        {false, 500, 500, NONE},  // inside the map view
        {false, 10, 500, W},      {false, 500, 10, N},      {false, 1105, 10, NE},  {false, 1105, 500, E},
        {false, 1105, 1000, SE},  {false, 500, 1000, S},    {false, 10, 1000, SW},  {false, 10, 10, NW},
        {false, 21, 500, W},      {false, 22, 500, NONE},   {false, 1097, 500, NONE}, {false, 1098, 500, E},
        {false, 1112, 500, E},    {false, 1113, 500, NONE},  // the control panel column does not scroll
        {false, 500, 1024, S},    {false, 500, 1025, NONE},
    };
    for (const Case& c : cases) {
        layOut(c.framework);
        EXPECT_EQ(mouseEdgeScrollDirection(LayoutPoint{c.x, c.y}), c.expected)
            << (c.framework ? "framework " : "classic ") << c.x << "," << c.y;
    }
}

TEST_F(EdgeScrollTest, TheKeypadDigits_AndNothingElse)
{
    layOut(true);
    mapMaxColumn = 200;
    mapMaxRow = 200;
    mapScrollOrigin = MapHex{50, 50};
    // Source 0 is the mouse.
    const int expected[10] = {NONE, SW, S, SE, W, NONE, E, NW, N, NE};
    for (int digit = 1; digit <= 9; ++digit)
        EXPECT_EQ(edgeScrollDirection(digit), expected[digit]) << digit;
    EXPECT_EQ(edgeScrollDirection(10), NONE);
    EXPECT_EQ(edgeScrollDirection(-3), NONE);
}

// The keypad passes through the same limits as the mouse.
TEST_F(EdgeScrollTest, TheKeypadStopsBeyondTheMargin)
{
    layOut(true);
    mapMaxColumn = 200;
    mapMaxRow = 200;
    mapScrollOrigin = MapHex{-12, 50};
    EXPECT_EQ(edgeScrollDirection(4), NONE);
    EXPECT_EQ(edgeScrollDirection(7), N);
    EXPECT_EQ(edgeScrollDirection(6), E);
}

TEST_F(EdgeScrollTest, LimitScrollDirection_BeyondEachEdge)
{
    constexpr int kColumns = 50, kRows = 40;  // the largest origins
    struct Case {
        int column;
        int row;
        int direction;
        int expected;
    };
    // 2d Large: the origin may pass each edge by 10.
    const Case cases[] = {
        {-12, 5, W, NONE},   {-12, 5, NW, N},     {-12, 5, SW, S},   {-12, 5, N, N},    {-12, 5, E, E},
        {-12, -3, NW, NONE},  // north is blocked too once the row is above -1
        {-11, 5, W, W},       // exactly at the margin
        {5, -12, N, NONE},   {5, -12, NE, E},     {5, -12, NW, W},   {5, -12, S, S},
        {60, -12, NE, NONE},  // beyond the right range: east is gone as well
        {5, 51, S, NONE},    {5, 51, SE, E},      {5, 51, SW, W},    {5, 50, S, S},
        {61, 5, E, NONE},    {61, 5, NE, N},      {61, 5, SE, S},    {60, 5, E, E},
        {61, 45, SE, NONE},   // south is beyond its range too
        {-12, -12, NW, NONE}, {-12, -12, NE, E},  {-12, -12, SW, S}, {-12, -12, SE, SE},
        {5, 5, NONE, NONE},
    };
    currentViewMode = 0;
    for (const Case& c : cases) {
        mapScrollOrigin = MapHex{c.column, c.row};
        EXPECT_EQ(limitScrollDirection(c.direction, kColumns, kRows), c.expected)
            << c.column << "," << c.row << " direction " << c.direction;
    }
}

TEST_F(EdgeScrollTest, TheMarginDependsOnTheView)
{
    const int margins[7] = {10, 5, 10, 20, 40, 5, 80};
    for (int mode = 0; mode < 7; ++mode) {
        currentViewMode = mode;
        EXPECT_EQ(scrollMarginOf(mode), margins[mode]);
        const int m = margins[mode];
        mapScrollOrigin = MapHex{-m - 1, 5};
        EXPECT_EQ(limitScrollDirection(W, 50, 40), W) << mode;
        mapScrollOrigin = MapHex{-m - 2, 5};
        EXPECT_EQ(limitScrollDirection(W, 50, 40), NONE) << mode;
        mapScrollOrigin = MapHex{50 + m, 5};
        EXPECT_EQ(limitScrollDirection(E, 50, 40), E) << mode;
        mapScrollOrigin = MapHex{50 + m + 1, 5};
        EXPECT_EQ(limitScrollDirection(E, 50, 40), NONE) << mode;
    }
    EXPECT_EQ(scrollMarginOf(9), 10);
}

TEST(ModalPanel, ThePopupBoxCountsAsModal)
{
    popupBoxOpen = 0;
    EXPECT_FALSE(modalPanelOpen());
    popupBoxOpen = 1;
    EXPECT_TRUE(modalPanelOpen());
    popupBoxOpen = 0;
}

}  // namespace
