// The panel buttons' display option steps on the real screen: each steps its option and redraws
// the map; and the ring that marks a battle's hex for the combat dialogs.
#include "graphics/map_overlays.h"

#include <gtest/gtest.h>

#include "app/preferences.h"
#include "map_view_fixture.h"

namespace {

class MapOverlayCommandsTest : public MapViewTest {};

}  // namespace

TEST_F(MapOverlayCommandsTest, MarkerToggles_StepTheirOptionAndRedraw)
{
    struct Case {
        void (*toggle)();
        std::int32_t MapOptions::*option;
    };
    const Case cases[] = {
        {toggleBattleTimeStamps, &MapOptions::battleTimeStamps},
        {toggleBattleResultMarkers, &MapOptions::battleResults},
        {togglePlannedBattleMarkers, &MapOptions::plannedBattles},
    };
    for (const Case& c : cases) {
        mapOptions.*c.option = 1;
        calls.clear();
        scribble();
        c.toggle();
        EXPECT_EQ(mapOptions.*c.option, 2);
        EXPECT_NE(sheetAt(boxCentre(3, 3).x, boxCentre(3, 3).y), "-");  // the map was drawn again
        c.toggle();
        EXPECT_EQ(mapOptions.*c.option, 0);
        c.toggle();
        EXPECT_EQ(mapOptions.*c.option, 2);
    }
}

TEST_F(MapOverlayCommandsTest, CounterValueSet_BasesInThe3dViewsTheSetInThe2dViews)
{
    shellFileOptions.userIcon5 = true;
    std::fill(std::begin(shellFileOptions.userIcons), std::end(shellFileOptions.userIcons), 0);
    shellFileOptions.userIcons[0] = 1;  // set 1 differs from the other three
    mapOptions.unitIconKind = 3;
    mapOptions.bases3d = 1;
    stepCounterValueSet();
    EXPECT_EQ(mapOptions.unitIconKind, 2);
    EXPECT_EQ(mapOptions.bases3d, 1);
    useView(2);
    for (const int expected : {2, 1, 2}) {
        stepCounterValueSet();
        EXPECT_EQ(mapOptions.bases3d, expected);
    }
    mapOptions.bases3d = 7;
    stepCounterValueSet();
    EXPECT_EQ(mapOptions.bases3d, 1);
    EXPECT_EQ(mapOptions.unitIconKind, 2);
    shellFileOptions = ShellFileOptions{};
}

TEST_F(MapOverlayCommandsTest, BattleHexRing_AWhiteEllipseThreeHexesRound)
{
    scribble();
    const platform::ColorRef before = mapBuffer().colorAt(0, 0);
    mapScrollOrigin = {0, 0};
    circleHexOnMap(5, 4);
    const LayoutPoint at = hexToScreen(5, 4);
    const int c = hexColumnSpacing();
    const int h = hexRowHeight();
    const int middle = (at.y - 3 * h + at.y + 3 * h + 2 * (h / 2)) / 2;
    const platform::ColorRef white = platform::rgb(255, 255, 255);
    EXPECT_EQ(mapBuffer().colorAt(at.x - 3 * c + 4, middle), white);
    EXPECT_EQ(mapBuffer().colorAt(at.x - 3 * c + 3, middle), white);  // two pixels wide, on the outline
    EXPECT_EQ(mapBuffer().colorAt(at.x - 3 * c + 2, middle), before);
    EXPECT_EQ(mapBuffer().colorAt(at.x - 3 * c + 5, middle), before);
    EXPECT_EQ(mapBuffer().colorAt(at.x + c / 2, middle), before);  // not filled

    // Nothing outside the map view's part of the buffer: a ring reaching past its right edge.
    scribble();
    const int column = (mapBufferRect.x + mapBufferRect.width) / c - 1;
    circleHexOnMap(column, 4);
    const LayoutPoint far = hexToScreen(column, 4);
    const int right = far.x + 3 * c + 2 * (c / 2) + 4 - 1;
    ASSERT_GE(right, mapBufferRect.x + mapBufferRect.width);
    ASSERT_LT(right, mapBuffer().width());
    EXPECT_EQ(mapBuffer().colorAt(right, middle), before);
    EXPECT_EQ(mapBuffer().colorAt(far.x - 3 * c + 4, middle), white);
}
