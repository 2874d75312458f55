// Formation tracks on the map: the link between two hexes, a formation's path through its
// objectives, every formation's path with the selected one on top, and the formation lines overlay.
#include "mapview/objective_track_lines.h"

#include <gtest/gtest.h>

#include "model/program_state.h"
#include "model/play_state.h"
#include "mapview/map_overlays.h"
#include "map_marks_fixture.h"
#include "model/formation_table.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

using zarvonne::test::ScenarioBuilder;

namespace {

class ObjectiveTrackLinesTest : public MapMarksTest {
protected:
    void TearDown() override
    {
        selectedFormation = nullptr;
        selectedUnit = nullUnit;
        mapView = MapViewOverlays{};
        MapMarksTest::TearDown();
    }
    // The middle of the link from one hex's centre to another's.
    platform::ColorRef midway(int c0, int r0, int c1, int r1) const
    {
        const LayoutPoint a = hexToScreen(c0, r0);
        const LayoutPoint b = hexToScreen(c1, r1);
        return surface_.colorAt((a.x + b.x) / 2 + 40 / 2 + 4, (a.y + b.y) / 2 + 44 / 2);
    }
    static void setTrack(FormationRecord* formation, std::initializer_list<MapHex> hexes)
    {
        for (Objective& o : formation->objectives[0])
            o = {999, 0, 0};
        int slot = 0;
        for (const MapHex& h : hexes)
            formation->objectives[0][slot++] = {h.column, h.row, 0};
    }
};

}  // namespace

TEST_F(ObjectiveTrackLinesTest, Link_ALineWithAHeadAndNothingForTheSameHexOrAnEmptySlot)
{
    ScenarioBuilder builder(11, 7);
    const platform::ColorRef red = kUnitLinkColour;
    drawHexLink(3, 3, 3, 3, red);
    drawHexLink(999, 3, 5, 3, red);
    drawHexLink(3, 3, 999, 0, red);
    drawHexLink(2, 3, 12, 3, red);  // one end off the map
    EXPECT_TRUE(untouched());
    drawHexLink(2, 3, 8, 3, red);
    EXPECT_EQ(midway(2, 3, 8, 3), red);
    // The head: 12 wide across the line, just short of the end's centre.
    const LayoutPoint end = hexToScreen(8, 3);
    const int tipX = end.x + 40 / 2 + 4;
    const int tipY = end.y + 44 / 2;
    EXPECT_EQ(surface_.colorAt(tipX - 10, tipY - 4), red);
    EXPECT_EQ(surface_.colorAt(tipX - 10, tipY + 4), red);
    EXPECT_NE(surface_.colorAt(tipX - 40, tipY - 4), red);  // the line itself is two pixels wide
}

TEST_F(ObjectiveTrackLinesTest, FormationPath_FromObjectiveToObjectiveOfTheCurrentTrack)
{
    ScenarioBuilder builder(11, 7);
    builder.formation(0, 1, 0, 1, 1);
    FormationRecord* formation = formationAt(0, 1);
    setTrack(formation, {{1, 1}, {5, 1}, {5, 5}});
    EXPECT_EQ(lastObjectiveSlot(0, formation), 2);
    currentSide = 0;
    drawFormationPath(formation);
    EXPECT_EQ(midway(1, 1, 5, 1), kFormationPathColour);
    EXPECT_EQ(midway(5, 1, 5, 5), kFormationPathColour);
    EXPECT_NE(midway(5, 5, 1, 1), kFormationPathColour);  // the track does not close

    setTrack(formation, {});
    EXPECT_EQ(lastObjectiveSlot(0, formation), 98);
    setTrack(formation, {{1, 1}, {40, 1}, {5, 5}});  // an objective off the map
    EXPECT_EQ(lastObjectiveSlot(0, formation), 2);
    // Nothing on the map: the path would run to slot 98, yet links between off-map entries stay out.
    setTrack(formation, {{12, 1}, {-1, 1}, {20, 5}});  // across the map from edge to edge
    EXPECT_EQ(lastObjectiveSlot(0, formation), 98);
    surface_.fill(platform::pixelFromColor(kGround));
    drawFormationPath(formation);
    EXPECT_TRUE(untouched());
    setTrack(formation, {{1, 1}, {40, 1}, {5, 5}});
    forceVariables.currentTrack[0] = 7;  // a track number from a hostile file
    EXPECT_EQ(lastObjectiveSlot(0, formation), 98);
    surface_.fill(platform::pixelFromColor(kGround));
    drawFormationPath(formation);
    EXPECT_TRUE(untouched());
    forceVariables.currentTrack[0] = 0;
}

TEST_F(ObjectiveTrackLinesTest, FormationLines_OneFormationWithItsUnitLinksOrEveryPathSelectedOnTop)
{
    ScenarioBuilder builder(11, 7);
    builder.formation(0, 1, 0, 1, 1).formation(0, 2, 0, 1, 1);
    CUnitType* a = builder.addUnit(0, 8, 5);
    CUnitType* b = builder.addUnit(0, 2, 5);
    builder.inFormation(a, 1).inFormation(b, 2);
    setTrack(formationAt(0, 1), {{1, 1}, {5, 1}});
    setTrack(formationAt(0, 2), {{1, 1}, {5, 1}, {9, 1}});
    currentSide = 0;
    selectedUnit = a;
    selectedFormation = formationAt(0, 1);

    mapView.formationLineMode = 1;
    drawFormationLines();
    EXPECT_EQ(midway(8, 5, 1, 1), kUnitLinkColour);  // the unit to its formation's first objective
    EXPECT_EQ(midway(1, 1, 5, 1), kFormationPathColour);
    EXPECT_NE(midway(5, 1, 9, 1), kFormationPathColour);  // another formation's path
    EXPECT_NE(midway(2, 5, 1, 1), kUnitLinkColour);

    surface_.fill(platform::pixelFromColor(kGround));
    mapView.formationLineMode = 2;
    drawFormationLines();
    EXPECT_EQ(midway(1, 1, 5, 1), kSelectedPathColour);  // shared by both, the selected one on top
    EXPECT_EQ(midway(5, 1, 9, 1), kFormationPathColour);

    surface_.fill(platform::pixelFromColor(kGround));
    selectedFormation = nullptr;  // no formation selected: no lines
    drawFormationLines();
    EXPECT_TRUE(untouched());
}
