// The map view following the selected unit: centring only when it is not wholly visible, and the
// cursor frame moved to its hex.
#include "mapview/selected_unit_view.h"

#include <gtest/gtest.h>

#include "graphics/map_geometry.h"
#include "graphics/map_zoom.h"
#include "graphics/view_metrics.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// The view's geometry is set by hand in globals, with no pictures loaded, and those globals
// outlive each test, so TearDown resets the selection, scroll origin and cursor.
class SelectedUnitViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        currentViewMode = 0;
        mapAreaRect = {30, 20, 800, 600};
        mapBufferRect = mapAreaRect;
        const ViewMetrics& m = viewMetrics(0);
        mapPixelOffset = LayoutPoint{m.boxWidth - m.columnSpacing, m.boxHeight - m.rowHeight};
        mapZoom = 1.0f;
        zoomOffset = {};
        mapScrollOrigin = {10, 10};
    }
    void TearDown() override
    {
        selectedUnit = nullUnit;
        mapScrollOrigin = {};
        cursorHex = {kNoCursorHex, 0};
    }
    // Big enough that hex 150,150 is on the map yet far outside an 800 by 600 view scrolled to
    // 10,10.
    ScenarioBuilder builder_{199, 199};
};

TEST_F(SelectedUnitViewTest, CentresOnlyOnAUnitOutOfSight)
{
    // Five columns and rows past the scroll origin, so in view: the call must return false and
    // leave the origin at 10,10.
    selectedUnit = builder_.addUnit(0, 15, 15);
    EXPECT_FALSE(centerOnSelectedUnit()) << "already visible";
    EXPECT_EQ(mapScrollOrigin, (MapHex{10, 10}));
    selectedUnit = builder_.addUnit(0, 150, 150);
    EXPECT_TRUE(centerOnSelectedUnit());
    // Checks visibility rather than an exact origin, so the test does not depend on how centring
    // rounds.
    EXPECT_TRUE(isHexWhollyVisible(150, 150));
    selectedUnit = builder_.addUnitOffMap(0);
    EXPECT_FALSE(centerOnSelectedUnit());
}

TEST_F(SelectedUnitViewTest, TheCursorFrameGoesToTheUnit)
{
    selectedUnit = builder_.addUnit(0, 15, 16);
    moveCursorToSelectedUnit();
    EXPECT_EQ(cursorHex, (MapHex{15, 16}));
    // With no unit selected the frame stays at 15,16 instead of being cleared.
    selectedUnit = nullUnit;
    moveCursorToSelectedUnit();
    EXPECT_EQ(cursorHex, (MapHex{15, 16}));
}

}  // namespace
