// Map overlays: the arrowhead's size, range rings (radius, pen and colour per kind, hexagon or
// ellipse), the conditions that keep overlays off the map, the ring kinds of a unit, and the
// option steps of the panel buttons.
#include "mapview/map_overlays.h"

#include <gtest/gtest.h>

#include "app/options_ini.h"
#include "options/player_options.h"
#include "app/shell_test_folder.h"
#include "model/program_state.h"
#include "engine/turn_state.h"
#include "map_marks_fixture.h"
#include "model/attack_order_queries.h"
#include "model/attack_orders.h"
#include "equipment/equipment_record.h"
#include "model/hex_geometry.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

using zarvonne::test::ScenarioBuilder;

namespace {

// Checks arrows, range rings, the conditions that suppress them and the option steps, by drawing
// on the fixture's surface and reading single pixels or colour counts. A ring test builds a
// scenario, places a unit, sets the globals the drawing reads (playerOptions, shellFileOptions,
// mapView, selectedUnit) and then draws. The fixture puts those globals back after each test,
// while the plain step tests save and restore what they change. Ring positions are computed from
// the hex geometry, so the expected pixels follow the view's scale.
constexpr platform::ColorRef kRed = platform::rgb(255, 0, 0);

// Surface fixture for the drawing tests. It copies three option globals before a test and writes
// them back afterwards; other globals a test touches, such as computerSides or equipmentTable, are
// left to the test itself.
class MapOverlaysTest : public MapMarksTest {
protected:
    void SetUp() override
    {
        MapMarksTest::SetUp();
        // The copies are taken after the base set-up and before setView, so they hold the state
        // that set-up left.
        savedPlayer_ = playerOptions;
        savedShell_ = shellFileOptions;
        savedView_ = mapView;
        setView(6);  // 2d Ultra Tiny: long rings fit on the surface
    }
    void TearDown() override
    {
        playerOptions = savedPlayer_;
        shellFileOptions = savedShell_;
        mapView = savedView_;
        // The units came from a ScenarioBuilder local to the test, already destroyed here, so the
        // selection must not outlast it.
        selectedUnit = nullUnit;
        MapMarksTest::TearDown();
    }

    // A gun of the first force at (column, 30) with movement left.
    CUnitType* gun(ScenarioBuilder& builder, int column = 40)
    {
        builder.equipScenario();
        CUnitType* unit = builder.addUnit(0, column, 30, 16);  // a field artillery unit
        // The fire range comes from these slots; a unit with its slots emptied has no rings at
        // all.
        ScenarioBuilder::giveSlots(unit, {{zarvonne::test::kEqGun, 4}});
        // With movement left the fire ring takes the artillery colour; at 0 it takes the inactive
        // one.
        unit->movementLeft = 10;
        // -1 means no held range, so the fire ring lies at the gun's full reach.
        unit->maxRange = -1;
        return unit;
    }

    // The point the rings pass through for a hex.
    static platform::Point ringPoint(int column, int row)
    {
        const LayoutPoint at = hexToScreen(column, row);
        const int s = hexColumnSpacing();
        // The divisions truncate one by one: a spacing of 40 gives an offset of 20 + 2 + 1 = 23,
        // while below 20 the last two terms are 0 and the point is simply the middle.
        return {at.x + s / 2 + s / 20 + s / 40, at.y + hexRowHeight() / 2};
    }
    platform::ColorRef pixel(platform::Point p) const { return surface_.colorAt(p.x, p.y); }

    void clear() { surface_.fill(platform::pixelFromColor(kGround)); }

    PlayerOptions savedPlayer_;
    ShellFileOptions savedShell_;
    MapViewOverlays savedView_;
};

}  // namespace

TEST_F(MapOverlaysTest, Arrow_HeadIsWidthWideAndWidthOverTanLong)
{
    for (const bool filled : {true, false}) {
        clear();
        // Pen and brush share one colour, so the outline and the filling both count as part of the
        // head in the scan below.
        dc_.selectPen(platform::solidPen(kRed));
        dc_.selectBrush(platform::solidBrush(kRed));
        dc_.moveTo({10, 50});
        // The angle is 45 degrees, whose tangent is 1, so a head 12 wide is also 12 long: from the
        // tip at 110 back to 98, and from 44 to 56 across the line at 50. At x 103, 7 back from
        // the tip, it reaches 3.5 either side, so row 47 lies just inside its edge and clear of
        // the shaft.
        drawArrowTo(ArrowSpec{12, 0.7853981633974483, filled}, dc_, {110, 50});
        EXPECT_EQ(dc_.currentPosition(), (platform::Point{110, 50}));
        // The head: base 12 back from the tip at x 98, its corners 6 either side of the line.
        int left = surface_.width(), top = surface_.height(), bottom = 0;
        // Starting at x 60 also takes in part of the shaft, which does not disturb the top and
        // bottom because it runs along the head's middle row.
        for (int y = 0; y < surface_.height(); ++y)
            for (int x = 60; x < surface_.width(); ++x)
                if (surface_.colorAt(x, y) == kRed) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_EQ(top, 44) << filled;
        EXPECT_EQ(bottom, 56) << filled;
        // Either of two rows is accepted for the upper corner, since rounding of the sloping edge
        // may move its pixel by one.
        EXPECT_EQ(surface_.colorAt(98, 45) == kRed || surface_.colorAt(98, 44) == kRed, true) << filled;
        EXPECT_NE(surface_.colorAt(97, 44), kRed) << filled;
        // Filled, the head is solid; drawn as lines, its middle stays empty.
        EXPECT_EQ(surface_.colorAt(103, 47) == kRed, filled);
    }
}

TEST_F(MapOverlaysTest, RangeRing_AHexagonThroughHexCentresOrAnEllipse)
{
    constexpr int kRadius = 7;
    for (const int column : {40, 41}) {  // both column parities
        ScenarioBuilder builder(79, 59);
        CUnitType* unit = gun(builder, column);
        playerOptions.hexagonalCropCircles = true;
        clear();
        drawRangeRing(unit, kRadius, platform::solidPen(kRed));
        // Corners: the hexes straight north and south, and the four side corners.
        CubeHex centre = toCube(column, 30);
        // Scales each unit step by the radius to reach a corner: from a centre (x, z), a step of
        // (1, 0) leads to (x + 7, z).
        for (const CubeHex& step : kRingSteps) {
            const CubeHex corner{centre.x + kRadius * step.x, centre.z + kRadius * step.z};
            EXPECT_EQ(pixel(ringPoint(cubeColumn(corner), cubeRow(corner))), kRed)
                << "corner " << cubeColumn(corner) << "," << cubeRow(corner);
        }
        // Checks the north corner without kRingSteps, at row 30 - 7 = 23. Row 24 and the centre
        // must stay clear, so the ring is neither a row too small nor filled.
        EXPECT_EQ(pixel(ringPoint(column, 30 - kRadius)), kRed);
        EXPECT_NE(pixel(ringPoint(column, 30 - kRadius + 1)), kRed);
        EXPECT_NE(pixel(ringPoint(column, 30)), kRed);

        playerOptions.hexagonalCropCircles = false;
        clear();
        drawRangeRing(unit, kRadius, platform::solidPen(kRed));
        const LayoutPoint at = hexToScreen(column, 30);
        const int c = hexColumnSpacing();
        const int h = hexRowHeight();
        // Comes to at.y + h / 2, the height at which the ellipse is widest.
        const int middle = (at.y - kRadius * h + at.y + kRadius * h + 2 * (h / 2)) / 2;
        // The ellipse's box is shifted 4 pixels right and its right bound is exclusive. With a
        // spacing of 5 the outermost pixels are at.x - 31 and at.x + 35 + 4 + 4 - 1 = at.x + 42.
        EXPECT_EQ(surface_.colorAt(at.x - kRadius * c + 4, middle), kRed);
        EXPECT_EQ(surface_.colorAt(at.x + kRadius * c + 4 + 2 * (c / 2) - 1, middle), kRed);
        EXPECT_NE(surface_.colorAt(at.x - kRadius * c + 3, middle), kRed);
    }
}

TEST_F(MapOverlaysTest, FireRings_ColourByTheGunsStateAndADottedRingAtItsFullReach)
{
    struct Case {
        bool selected;
        int mode;
        int movement;
        int maxRange;  // -1 none; else the reach the gun is held to, below its full reach
        platform::ColorRef colour;
        bool dottedRing;
    };
    // Three distinct colours, so the pixel read back tells which entry of circleColors was chosen.
    const platform::ColorRef current = platform::rgb(10, 20, 30);
    const platform::ColorRef artillery = platform::rgb(200, 0, 0);
    const platform::ColorRef inactive = platform::rgb(0, 0, 1);
    // The last row has a selected unit without movement: in mode 2 the current unit's colour wins
    // over the inactive one. The two rows held to a reach of 1 expect a solid ring there and a
    // dotted one at the full reach.
    const Case cases[] = {
        {false, 2, 10, -1, artillery, false}, {false, 2, 0, -1, inactive, false},
        {true, 2, 10, -1, current, false},    {true, 1, 10, -1, artillery, false},  // mode 1: its own colour
        {false, 2, 10, 1, artillery, true},   {true, 2, 0, 1, current, true},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder(79, 59);
        CUnitType* unit = gun(builder);
        unit->movementLeft = c.movement;
        unit->maxRange = c.maxRange;
        const int full = unitMaxFireRange(unit);
        // A full reach of 1 would equal the held reach in the last two rows and leave no room for
        // a second ring.
        ASSERT_GT(full, 1);
        // Up to 25 the corners straight north and south, rows 5 and 55, stay on a map whose last
        // row is 59.
        ASSERT_LE(full, 25);
        selectedUnit = c.selected ? unit : nullUnit;
        mapView.rangeRingMode = c.mode;
        shellFileOptions.circleColors[0] = current;
        shellFileOptions.circleColors[1] = artillery;
        shellFileOptions.circleColors[2] = inactive;
        // The pixels sampled below are hexagon corners, so the ellipse must be off.
        playerOptions.hexagonalCropCircles = true;
        clear();
        drawRangeRings(unit, kRingFire);
        const int radius = c.maxRange >= 0 ? c.maxRange : full;
        EXPECT_EQ(pixel(ringPoint(40, 30 - radius)), c.colour) << "radius " << radius;
        // The dotted ring's gaps take the opposite colour.
        EXPECT_EQ(countColour(platform::invertColor(c.colour)) > 0, c.dottedRing);
        if (c.dottedRing) {
            // The south corner may fall on a dot or in a gap, so both colours are accepted.
            EXPECT_EQ(pixel(ringPoint(40, 30 + full)) == c.colour ||
                          pixel(ringPoint(40, 30 + full)) == platform::invertColor(c.colour),
                      true);
        }
    }
}

TEST_F(MapOverlaysTest, RangeRings_AKindOutsideTheFiveDrawsNothing)
{
    ScenarioBuilder builder(79, 59);
    CUnitType* unit = gun(builder);
    // The kinds run from 0 to 4, so -1 and 5 are the nearest values outside either end.
    for (const int kind : {-1, 5, 99})
        drawRangeRings(unit, kind);
    // Here the kind is valid and the null unit alone must stop the drawing.
    drawRangeRings(nullUnit, kRingFire);
    EXPECT_TRUE(untouched());
}

TEST_F(MapOverlaysTest, CropCircles_NothingUnderNoupdateOrWhileTheComputerMovesTheSide)
{
    struct Case {
        bool noUpdate;
        int computer;    // computerSides
        int takeover;    // the computer carries out the human's planned moves
        bool drawn;
    };
    // Values 1 and 2 of computerSides let the rings be drawn, 0 and 3 do not. The last row keeps 2
    // and shows that takeover alone hides them.
    const Case cases[] = {
        {false, 2, 0, true}, {true, 2, 0, false}, {false, 3, 0, false}, {false, 0, 0, false},
        {false, 1, 0, true}, {false, 2, 1, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder(79, 59);
        CUnitType* unit = gun(builder);
        selectedUnit = unit;
        mapView.rangeRingMode = 1;
        playerOptions.noUpdate = c.noUpdate;
        computerSides = c.computer;
        computerTakeover = static_cast<std::uint8_t>(c.takeover);
        clear();
        drawCropCircles();
        EXPECT_EQ(!untouched(), c.drawn) << c.noUpdate << " " << c.computer << " " << c.takeover;
        // The fixture does not restore this flag. Left at 1 by the last row, it would keep the
        // mode 0 check below blank for the wrong reason.
        computerTakeover = 0;
    }
    // Mode 0 draws nothing at all.
    ScenarioBuilder builder(79, 59);
    selectedUnit = gun(builder);
    mapView.rangeRingMode = 0;
    playerOptions.noUpdate = false;
    clear();
    drawCropCircles();
    EXPECT_TRUE(untouched());
}

TEST_F(MapOverlaysTest, RingKinds_AnUnseenEnemyGetsNone)
{
    ScenarioBuilder builder(79, 59);
    CUnitType* unit = gun(builder);
    gameOptions.option[kOptionFogOfWar] = 1;
    // The gun belongs to side 0, so side 1 is now the enemy looking at it.
    currentSide = 1;
    // The second force has not spotted the gun's hex.
    builder.spotMarks(40, 30, 0x01);
    EXPECT_TRUE(rangeRingKindsOf(unit, 1).empty());
    // Bit 0x01 is the first force's mark and 0x02 the second's; adding the latter makes the gun
    // visible to side 1.
    builder.spotMarks(40, 30, 0x03);
    EXPECT_EQ(rangeRingKindsOf(unit, 1), std::vector<int>{kRingFire});
    computerSides = 3;  // watching the computer play both sides shows everything
    builder.spotMarks(40, 30, 0x01);
    EXPECT_EQ(rangeRingKindsOf(unit, 1), std::vector<int>{kRingFire});
    // Leaves the mode that shows everything, so that the next result rests on the unit being the
    // viewer's own.
    computerSides = 2;
    currentSide = 0;  // the viewer's own unit
    EXPECT_EQ(rangeRingKindsOf(unit, 2), std::vector<int>{kRingFire});
    ScenarioBuilder::giveSlots(unit, {});
    EXPECT_TRUE(rangeRingKindsOf(unit, 2).empty());  // no equipment, no rings
    // Fog of war is a global the fixture does not save, so it is switched off by hand.
    gameOptions.option[kOptionFogOfWar] = 0;
}

TEST(MapOverlaySteps, FormationLineMode_WritesBothKeys)
{
    ShellTestFolder folder;
    // The section starts without keys, so the values read back below can only have been written by
    // setFormationLineMode.
    ShellTestFolder::write(folder.doc("Zarvo 4.ini"), "[Options]\r\n");
    const MapViewOverlays saved = mapView;
    struct Case {
        int mode;
        const char* one;
        const char* all;
    };
    // The order matters: mode 2 finds OneFormationLine at Y from mode 1 and must turn it to N, and
    // mode 0 must do the same for AllFormationLines.
    for (const Case& c : {Case{1, "Y", "N"}, Case{2, "N", "Y"}, Case{0, "N", "N"}}) {
        setFormationLineMode(c.mode);
        EXPECT_EQ(mapView.formationLineMode, c.mode);
        EXPECT_EQ(readOptionText("OneFormationLine", ""), c.one) << c.mode;
        EXPECT_EQ(readOptionText("AllFormationLines", ""), c.all) << c.mode;
    }
    mapView = saved;
}

TEST(MapOverlaySteps, FloatingMarkerToggles_TwoBecomesZeroAnythingElseTwo)
{
    EXPECT_EQ(toggledFloatingOption(2), 0);
    EXPECT_EQ(toggledFloatingOption(1), 2);
    EXPECT_EQ(toggledFloatingOption(0), 2);
    // From 1 the steps are 2 and then 0, so a toggled option does not come back to 1.
    EXPECT_EQ(toggledFloatingOption(toggledFloatingOption(1)), 0);
}

TEST(MapOverlaySteps, CounterValueSets_StepDownPassingOverRepeatsOfTheFirst)
{
    const ShellFileOptions saved = shellFileOptions;
    // One step: the user sets and the sixth flag are the inputs, from is the set shown and to the
    // one expected next.
    struct Case {
        int sets[8];  // user sets 1 to 4, two values each
        bool sixth;
        int from;
        int to;
    };
    // Values 1 to 4 are the user sets, with 5 and 6 above them. From 0 or 1 the step wraps to 6,
    // or to 5 when the sixth is off. In the sixth row set 4 is (1, 4), the same as set 1, so the
    // step from 5 passes over 4 and lands on 3. In the last row set 2 is (2, 4) and shares just
    // one value, so it is kept.
    const Case cases[] = {
        {{1, 4, 2, 5, 3, 6, 7, 8}, true, 1, 6},  {{1, 4, 2, 5, 3, 6, 7, 8}, false, 1, 5},
        {{1, 4, 2, 5, 3, 6, 7, 8}, true, 0, 6},  {{1, 4, 2, 5, 3, 6, 7, 8}, true, 6, 5},
        {{1, 4, 2, 5, 3, 6, 7, 8}, true, 5, 4},  {{1, 4, 2, 5, 3, 6, 1, 4}, true, 5, 3},
        {{1, 4, 1, 4, 1, 4, 1, 4}, true, 5, 1},  {{1, 4, 2, 5, 1, 4, 7, 8}, true, 4, 2},
        {{1, 4, 1, 4, 3, 6, 7, 8}, true, 3, 1},  {{1, 4, 2, 5, 3, 6, 7, 8}, true, 2, 1},
        {{1, 4, 2, 4, 3, 6, 7, 8}, true, 3, 2},  // both values must repeat
    };
    for (const Case& c : cases) {
        std::copy(std::begin(c.sets), std::end(c.sets), shellFileOptions.userIcons);
        shellFileOptions.userIcon5 = c.sixth;
        EXPECT_EQ(previousCounterValueSet(c.from), c.to) << "from " << c.from;
    }
    shellFileOptions = saved;
}

TEST_F(MapOverlaysTest, AirDefenceRing_ARangeOfOneOnlyForTheSelectedUnitsMode)
{
    ScenarioBuilder builder(79, 59);
    CUnitType* unit = gun(builder);
    // A reference into the global table: the changes to SAM_RNG outlive the unit, which is why the
    // test sets it to 0 at its end.
    EquipmentRecord& record = equipmentTable[zarvonne::test::kEqGun];
    int reach = 0;
    // Searches for the first equipment range that gives the unit a reach of exactly 1, so the test
    // does not depend on how unitAirDefenceRange scales it. The assertion after the loop catches a
    // search that found none.
    for (int range = 1; range < 200 && reach != 1; ++range) {
        record.SAM_RNG = range;
        reach = unitAirDefenceRange(unit);
    }
    ASSERT_EQ(reach, 1);
    // Mode 1 lists the ring of range 1 after the fire ring; mode 2 leaves it out.
    EXPECT_EQ(rangeRingKindsOf(unit, 1), (std::vector<int>{kRingFire, kRingAirDefence}));
    EXPECT_EQ(rangeRingKindsOf(unit, 2), std::vector<int>{kRingFire});

    // Its ring: solid, in the anti-aircraft colour, the current unit's colour when selected in mode 2.
    record.SAM_RNG = 200;
    const int radius = unitAirDefenceRange(unit);
    ASSERT_GT(radius, 1);
    ASSERT_LE(radius, 25);
    const platform::ColorRef current = platform::rgb(10, 20, 30);
    const platform::ColorRef antiAircraft = platform::rgb(0, 250, 250);
    shellFileOptions.circleColors[0] = current;
    shellFileOptions.circleColors[4] = antiAircraft;
    for (const bool selected : {false, true}) {
        selectedUnit = selected ? unit : nullUnit;
        mapView.rangeRingMode = 2;
        clear();
        drawRangeRings(unit, kRingAirDefence);
        const platform::ColorRef colour = selected ? current : antiAircraft;
        EXPECT_EQ(pixel(ringPoint(40, 30 - radius)), colour);
        EXPECT_EQ(countColour(platform::invertColor(colour)), 0);  // solid
    }
    record.SAM_RNG = 0;
}

TEST_F(MapOverlaysTest, SpottingRing_DashedInTheNavalSpottingColour)
{
    ScenarioBuilder builder(79, 59);
    builder.equipScenario();
    // Lays a 21 by 21 patch of deep water with the ship's hex in its middle, before the ship is
    // placed.
    for (int c = 30; c <= 50; ++c)
        for (int r = 20; r <= 40; ++r)
            builder.feature(c, r, kFeatureDeepWater);
    CUnitType* ship = builder.addUnit(0, 40, 30, 65);  // a naval task force
    ScenarioBuilder::giveSlots(ship, {{zarvonne::test::kEqShip, 3}});
    // The naval spotting ring comes first in the ship's list, ahead of other kinds.
    ASSERT_EQ(rangeRingKindsOf(ship, 2).front(), kRingNavalSpotting);
    const platform::ColorRef naval = platform::rgb(0, 200, 0);
    shellFileOptions.circleColors[5] = naval;
    mapView.rangeRingMode = 2;
    clear();
    drawRangeRings(ship, kRingNavalSpotting);
    // Colours are counted over the whole surface because a fixed point on a dashed ring could be
    // either a dash or a gap.
    EXPECT_GT(countColour(naval), 0);
    EXPECT_GT(countColour(platform::invertColor(naval)), 0);  // the dashes' gaps
}
