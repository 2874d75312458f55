// The panel buttons' display option steps on the real screen: each steps its option and redraws
// the map; and the ring that marks a battle's hex for the combat dialogs.
#include "mapview/map_overlays.h"

#include <gtest/gtest.h>

#include "options/player_options.h"
#include "app/preferences.h"
#include "model/attack_orders.h"
#include "model/hex_geometry.h"
#include "map_view_fixture.h"

namespace {

// Runs the overlay commands against the fixture's map buffer and reads options and pixels back.
// Tests set the shared globals mapOptions, shellFileOptions and mapScrollOrigin directly, then
// call the command. Scribbling over the buffer first makes a redraw visible, and the colour read
// at 0,0 afterwards stands for an undrawn pixel. Tests that change shellFileOptions assign a
// default one at their end.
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
        // Starts from 1, which the toggle does not return to: the three steps give 2, 0 and 2.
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
    // Set 1 is now (1, 0) and set 2 is (0, 0). Were they equal, stepping down from 3 would pass
    // over 2 and end at 1.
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
    // A value outside the pair 1 and 2 goes to 1.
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
    // The halved sum of the ellipse's top and bottom comes to at.y + h / 2, the row of its
    // leftmost point. With h 45 that is at.y + 22.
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
    // The ellipse's right bound is exclusive, hence the - 1 for its last pixel column.
    const int right = far.x + 3 * c + 2 * (c / 2) + 4 - 1;
    // The sampled column must lie past the view but inside the buffer, otherwise the unchanged
    // pixel would not show clipping.
    ASSERT_GE(right, mapBufferRect.x + mapBufferRect.width);
    ASSERT_LT(right, mapBuffer().width());
    EXPECT_EQ(mapBuffer().colorAt(right, middle), before);
    // The ring's left side is still drawn, so clipping cuts the ring and does not drop it.
    EXPECT_EQ(mapBuffer().colorAt(far.x - 3 * c + 4, middle), white);
}

TEST_F(MapOverlayCommandsTest, RangeRings_OutsideAPassGoToTheMapBackBufferClippedToTheView)
{
    builder->equipScenario();
    CUnitType* unit = builder->addUnit(0, 9, 4, 16);
    zarvonne::test::ScenarioBuilder::giveSlots(unit, {{zarvonne::test::kEqGun, 4}});
    unit->movementLeft = 10;
    const int radius = unitFireRange(unit);
    ASSERT_GT(radius, 0);
    mapScrollOrigin = {0, 0};
    scribble();
    const platform::ColorRef artillery = platform::rgb(250, 10, 10);
    shellFileOptions.circleColors[1] = artillery;
    const platform::ColorRef before = mapBuffer().colorAt(0, 0);
    drawRangeRings(unit, kRingFire);
    auto ringPixel = [](int column, int row) {
        const LayoutPoint at = hexToScreen(column, row);
        const int s = hexColumnSpacing();
        // Each division truncates by itself: a spacing of 40 gives 20 + 2 + 1, so 23 pixels from
        // the box's left.
        return mapBuffer().colorAt(at.x + s / 2 + s / 20 + s / 40, at.y + hexRowHeight() / 2);
    };
    EXPECT_EQ(ringPixel(9, 4 - radius), artillery);
    // The corner straight east lies past the view's right edge, still inside the back buffer.
    const LayoutPoint east = hexToScreen(9 + radius, 4);
    ASSERT_GE(east.x, mapBufferRect.x + mapBufferRect.width);
    ASSERT_LT(east.x + hexColumnSpacing(), mapBuffer().width());
    // Moving radius steps in x with z held gives a side corner of the hexagon; its row comes out
    // of the conversion back from cube coordinates.
    const CubeHex corner{toCube(9, 4).x + radius, toCube(9, 4).z};
    EXPECT_EQ(ringPixel(cubeColumn(corner), cubeRow(corner)), before);
    shellFileOptions = ShellFileOptions{};
}
