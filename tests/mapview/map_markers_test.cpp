// Scenario marks of a hex: the supply-source picture row and value, possession border segments,
// objective slots, the water-region debug label and the combat-rounds text.
#include "mapview/map_markers.h"

#include <gtest/gtest.h>

#include <optional>

#include "model/program_state.h"
#include "model/play_state.h"
#include "graphics/hexside_bits.h"
#include "graphics/screen_text.h"
#include "map_marks_fixture.h"
#include "model/formation_table.h"
#include "model/region_labels.h"
#include "model/scenario_state.h"
#include "model/supply_levels.h"

using zarvonne::test::ScenarioBuilder;

namespace {

// Draws scenario marks into a plain surface and reads them back. A test builds a small scenario,
// sets the globals the mark depends on, picks a view if it needs one, calls the drawing function
// and looks up which placeholder cell a pixel came from. Program state, options, flags and labels
// are globals, so tests put back by hand what would leak into the next one. Cases that share one
// surface refill it with the ground colour first, because the "nothing drawn" check counts ground
// pixels. The tests at the end use no surface and compare returned labels and text.
constexpr int kColumn = 4;
constexpr int kRow = 3;

// How a possession border is drawn: alone, inside a whole pass's listing of the 9 x 9 map and
// the hexes around it, and inside a listing whose first column and row are the hex's (its
// neighbours lie outside, so the hex reads the map).
enum class Listing { none, wholeMap, startsAtTheHex };
constexpr Listing kListings[] = {Listing::none, Listing::wholeMap, Listing::startsAtTheHex};

// The caller owns the scope through the optional, so the listing lasts until that optional is
// destroyed. Listing::none leaves it empty, and drawing then runs without a listing.
void listPossession(std::optional<PossessionHexesScope>& scope, Listing listing, int column, int row)
{
    if (listing == Listing::wholeMap)
        scope.emplace(-2, -3, 14, 16);
    else if (listing == Listing::startsAtTheHex)
        scope.emplace(column, row, 4, 4);
}

const char* listingName(Listing listing)
{
    return listing == Listing::none ? "alone" : listing == Listing::wholeMap ? "listed" : "at the listing's edge";
}

// Adds a lookup at the centre of a hex box to the shared fixture. The centre is a dependable
// sampling point because a mark shifted by two or three pixels still covers it, and the colour
// there names sheet, column and row at once.
class MapMarkersTest : public MapMarksTest {
protected:
    // The centre of a hex box drawn at (x, y) in the current view.
    std::optional<PlaceholderCell> cellInBoxAt(int x, int y) const
    {
        const ViewMetrics& m = viewMetrics(currentViewMode);
        return cellAt(x + m.boxWidth / 2, y + m.boxHeight / 2);
    }
};

}  // namespace

TEST_F(MapMarkersTest, SupplySource_RowByTheMarkedForces)
{
    // The 0x10 bit marks a source of the first force and 0x20 one of the second. The row follows
    // the colour of the marked force, not of the hex's owner: with marks 0x10, icons 0 and 4 and
    // owner 1, the expected row is 0, from icon 0, where the owner's icon 4 would give row 1.
    struct Case {
        std::uint8_t marks;
        int icon0;
        int icon1;
        int owner;
        int side;
        int row;  // -1: nothing drawn
    };
    const Case cases[] = {
        {0x30, 0, 4, 0, 0, 2},  // both forces' sources: row 2 whatever their colours
        {0x30, 4, 0, 1, 1, 2},
        {0x30, 0, 0, 0, 0, 2},
        {0x10, 0, 4, 0, 0, 0},
        {0x10, 4, 0, 0, 0, 1},
        {0x20, 0, 4, 1, 1, 1},
        {0x20, 4, 0, 1, 1, 0},
        {0x10, 400, 0, 0, 0, 1},  // a colour beyond the sheet keeps to its rows
        {0x10, 0, 4, 1, 1, 0},    // the first force's mark on a hex of the second
        {0x10, 0, 4, 1, 0, -1},   // drawn only for the owner
        {0x00, 0, 4, 0, 0, -1},
        {0x0F, 0, 4, 0, 0, -1},   // the spotting marks are not sources
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder(9, 9);
        builder.owner(kColumn, kRow, c.owner).spotMarks(kColumn, kRow, c.marks);
        forceVariables.microUnitIcon[0] = c.icon0;
        forceVariables.microUnitIcon[1] = c.icon1;
        // Without the refill, a mark left by the previous case would fail the untouched() check,
        // or pass for the mark this case expects.
        surface_.fill(platform::pixelFromColor(kGround));
        drawSupplySourceMark(kColumn, kRow, 10, 10, c.side);
        // A negative row means the surface must still be pure ground, so there is no cell to look
        // up and the case ends here.
        if (c.row < 0) {
            EXPECT_TRUE(untouched()) << int(c.marks) << " side " << c.side;
            continue;
        }
        EXPECT_EQ(cellInBoxAt(10, 10), (PlaceholderCell{sheetIndex("supply"), 0, c.row}))
            << int(c.marks) << " icons " << c.icon0 << "/" << c.icon1;
    }
}

// The hexes keep the builder's default owner, the first force, and are drawn for side 0. Ownership
// therefore can't be what suppresses the marks; the terrain, the non-playable flag or the position
// has to.
TEST_F(MapMarkersTest, SupplySource_NeverOnWaterOrUnplayableOrOffTheMap)
{
    ScenarioBuilder builder(9, 9);
    builder.spotMarks(1, 1, 0x10).feature(1, 1, kFeatureShallowWater);
    builder.spotMarks(2, 1, 0x10).feature(2, 1, kFeatureDeepWater);
    builder.spotMarks(3, 1, 0x10).conditionFlags(3, 1, kHexNonPlayable);
    drawSupplySourceMark(1, 1, 0, 0, 0);
    drawSupplySourceMark(2, 1, 0, 0, 0);
    drawSupplySourceMark(3, 1, 0, 0, 0);
    // Columns -1 and 10 both lie outside the 9 x 9 map. The function has to reject them itself,
    // since the caller passes them unchecked.
    drawSupplySourceMark(-1, 4, 0, 0, 0);
    drawSupplySourceMark(10, 4, 0, 0, 0);
    EXPECT_TRUE(untouched());
}

TEST_F(MapMarkersTest, SupplySource_InEveryViewTheCellOfTheViewsSize)
{
    for (int view = 0; view < viewModeCount; ++view) {
        ScenarioBuilder builder(9, 9);
        // With both source bits set the row is 2 whatever the colours, so this test can leave the
        // forces' icons alone and vary nothing but the view.
        builder.spotMarks(kColumn, kRow, 0x30);
        // setView also rebuilds the placeholder sheets under the view's prefix, so it has to come
        // before the drawing; otherwise the cells would have the size of the previous view.
        setView(view);
        surface_.fill(platform::pixelFromColor(kGround));
        drawSupplySourceMark(kColumn, kRow, 100, 100, 0);
        const ViewMetrics& m = viewMetrics(view);
        // 2d Huge draws three pixels lower, 3d Large two to the right.
        const int x = 100 + (view == 2 ? 2 : 0) + m.boxWidth / 2;
        // The sampling point moves with the view's own offset. In view 5, whose box is 102 x 88,
        // it is x = 100 + 51 = 151 and y = 100 + 3 + 44 = 147.
        const int y = 100 + (view == 5 ? 3 : 0) + m.boxHeight / 2;
        EXPECT_EQ(cellAt(x, y), (PlaceholderCell{sheetIndex("supply"), 0, 2})) << "view " << view;
    }
}

TEST_F(MapMarkersTest, SupplyValue_BelowTheThresholdInTheWarningColour)
{
    configureFont(SupplyFont, 12);
    struct Case {
        // A grid value of 900 gives 900 * 100 / 10,000 = 9, one below the threshold, while 1,000
        // gives exactly 10. The two cases together pin the comparison as "less than 10", not "at
        // most 10".
        int grid;  // per 10,000 of a delivery of 100
        platform::ColorRef shown;
        platform::ColorRef notShown;
    };
    const Case cases[] = {
        {10 * 100, kText, kAlternateText},       // 10: the threshold itself is ordinary
        {9 * 100, kAlternateText, kText},        // 9: warning
        {100 * 100, kText, kAlternateText},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder(9, 9);
        builder.spotMarks(kColumn, kRow, 0x10);
        // The displayed value depends on this option, the force's supply, its handicap and the
        // grid entry of the hex, so all of them are set before the percentage is read.
        gameOptions.option[kOptionNewSupplyRules] = 1;
        forceNames[0].supply = 100;
        forceVariables.globalHandicap[0] = 100;
        forceSupplyGrid[0][hexIndex(kColumn, kRow)] = c.grid;
        // Checks the input of the drawing first. If the percentage itself were off, the colour
        // checks below would fail for a reason that has nothing to do with the threshold.
        ASSERT_EQ(hexSupplyPercent(kColumn, kRow, 0), c.grid / 100);
        surface_.fill(platform::pixelFromColor(kGround));
        drawSupplySourceMark(kColumn, kRow, 10, 10, 0);
        EXPECT_GT(countColour(c.shown), 0) << c.grid;
        EXPECT_EQ(countColour(c.notShown), 0) << c.grid;
        // The warning colour is a switch on the shared font. It has to be off again after drawing,
        // or later text in the same font would come out in the warning colour too.
        EXPECT_FALSE(SupplyFont.useAlternateTextColor);
    }
    // The option is a global and would otherwise stay on for the tests that follow.
    gameOptions.option[kOptionNewSupplyRules] = 0;
}

TEST_F(MapMarkersTest, SupplyPoints_TheForcesRowAndRowTwoForBothInEveryView)
{
    struct Case {
        bool first;
        bool second;
        int row;
    };
    // With icon 4 for the first force and icon 0 for the second, a point of the first alone gives
    // row 1 and one of the second alone row 0. Points of both on one hex give row 2, as for the
    // supply sources.
    const Case cases[] = {{true, false, 1}, {false, true, 0}, {true, true, 2}};
    for (int view = 0; view < viewModeCount; ++view) {
        for (const Case& c : cases) {
            ScenarioBuilder builder(9, 9);
            if (c.first)
                builder.supplyPoint(0, kColumn, kRow, 50);
            if (c.second)
                builder.supplyPoint(1, kColumn, kRow, 50);
            forceVariables.microUnitIcon[0] = 4;
            forceVariables.microUnitIcon[1] = 0;
            programState = kStateDeploymentEditor;  // in play a point counts only on its force's hex
            setView(view);
            // Alone, and inside a whole pass's listing of the supply point hexes.
            for (const bool listed : {false, true}) {
                // Destroyed at the end of each pass of the loop, so the listing never outlives the
                // scenario whose supply points it was opened for.
                std::optional<SupplyPointHexesScope> listing;
                if (listed)
                    listing.emplace();
                surface_.fill(platform::pixelFromColor(kGround));
                // Two neighbouring hexes without a point are drawn first at the same position.
                // Only because they leave the surface untouched can the cell found later be
                // credited to the hex that has the point.
                drawSupplyPointMarks(kColumn + 1, kRow, 100, 100, 0);
                drawSupplyPointMarks(kColumn, kRow + 1, 100, 100, 0);
                ASSERT_TRUE(untouched()) << "view " << view << (listed ? " listed" : "");
                drawSupplyPointMarks(kColumn, kRow, 100, 100, 0);
                const ViewMetrics& m = viewMetrics(view);
                // The 3d views draw the cell's left half, where their mark sits, a quarter in.
                const int x = 100 + (isView3d(view) ? m.boxWidth / 4 + m.boxWidth / 4 : m.boxWidth / 2);
                const int y = 100 + (view == 5 ? 3 : 0) + m.boxHeight / 2;
                EXPECT_EQ(cellAt(x, y), (PlaceholderCell{sheetIndex("supply"), 0, c.row}))
                    << "view " << view << (listed ? " listed" : "");
                if (isView3d(view)) {
                    // The half cell spans the box from one quarter to three quarters. Two pixels
                    // past that right end there must be bare ground, which shows that the right
                    // half of the cell was not drawn.
                    EXPECT_EQ(cellAt(100 + 3 * m.boxWidth / 4 + 2, y), std::nullopt) << "view " << view;
                }
            }
        }
    }
    ScenarioBuilder builder(9, 9);
    // In play a point on a hex held by the other force does not count, so this draws nothing,
    // although the same point is drawn in the deployment editor.
    builder.supplyPoint(1, kColumn, kRow, 50);  // in play on a hex of the first force
    surface_.fill(platform::pixelFromColor(kGround));
    drawSupplyPointMarks(kColumn, kRow, 100, 100, 0);
    drawSupplyPointMarks(kColumn + 1, kRow, 100, 100, 0);
    drawSupplyPointMarks(-1, kRow, 100, 100, 0);
    EXPECT_TRUE(untouched());
}

// Each hex draws only its own side of a shared hexside, in its own force's colour. The sheet
// column tells the colour and the sheet row is the side number, so a single pixel checks both.
TEST_F(MapMarkersTest, PossessionBorders_OneSegmentOnEachSideOfTheHexside)
{
    for (const Listing listing : kListings)
        for (int side = 0; side < kHexSideCount; ++side) {
            for (const int column : {4, 5}) {  // both column parities
                // In a hex grid with shifted columns the row of a diagonal neighbour depends on
                // whether the column is odd or even, which is why columns 4 and 5 are both tried.
                const auto [nc, nr] = neighbourAcross(column, kRow, side);
                // Everything is the first force's but the neighbour: the hex lines that one side.
                ScenarioBuilder builder(9, 9);
                builder.ownAll(0).owner(nc, nr, 1);
                // Gives the second force a colour different from the first's. The same hexside
                // then reads sheet column 0 when drawn from the first force's hex and column 1
                // from the second's.
                forceVariables.microUnitIcon[1] = 4;
                surface_.fill(platform::pixelFromColor(kGround));
                {
                    // The block closes the listing before the owners are changed for the second
                    // half, so possession listed for this scenario can't be used for the next.
                    std::optional<PossessionHexesScope> scope;
                    listPossession(scope, listing, column, kRow);
                    drawPossessionBorders(column, kRow, 0, 0);
                }
                EXPECT_EQ(cellInBoxAt(0, 0), (PlaceholderCell{sheetIndex("borders"), 0, side}))
                    << "side " << side << " column " << column << " " << listingName(listing);
                // Everything is the second force's but the hex: the neighbour lines the side facing
                // it, in the second force's colour.
                ScenarioBuilder other(9, 9);
                other.ownAll(1).owner(column, kRow, 0);
                forceVariables.microUnitIcon[1] = 4;
                surface_.fill(platform::pixelFromColor(kGround));
                {
                    std::optional<PossessionHexesScope> scope;
                    // The hex being drawn is now the neighbour, so the listing that starts at the
                    // hex must start there as well, to keep the hexes before it outside.
                    listPossession(scope, listing, nc, nr);
                    drawPossessionBorders(nc, nr, 0, 0);
                }
                // Seen from the neighbour, the shared hexside has the opposite number: if the hex
                // lined its north side above, the neighbour lines its south side here.
                EXPECT_EQ(cellInBoxAt(0, 0), (PlaceholderCell{sheetIndex("borders"), 1, oppositeSide(side)}))
                    << "side " << side << " column " << column << " " << listingName(listing);
            }
        }
}

TEST_F(MapMarkersTest, PossessionBorders_NoneTowardWaterUnplayableOrOffTheMapOrOwnHexes)
{
    ScenarioBuilder builder(9, 9);
    // The hex is surrounded by foreign hexes to begin with, so each of its six sides would get a
    // segment if the changes below did not rule it out.
    builder.ownAll(1).owner(kColumn, kRow, 0);
    const int sides[3] = {kSideN, kSideNE, kSideSE};
    for (int k = 0; k < 3; ++k) {
        const auto [c, r] = neighbourAcross(kColumn, kRow, sides[k]);
        if (k == 0)
            builder.feature(c, r, kFeatureShallowWater);
        else if (k == 1)
            builder.feature(c, r, kFeatureDeepWater);
        else
            builder.conditionFlags(c, r, kHexNonPlayable);
    }
    // The remaining three neighbours go to the hex's own force. All six sides are then covered,
    // three by terrain or the flag and three by ownership.
    for (int side : {kSideS, kSideSW, kSideNW}) {
        const auto [c, r] = neighbourAcross(kColumn, kRow, side);
        builder.owner(c, r, 0);
    }
    for (const Listing listing : kListings) {
        std::optional<PossessionHexesScope> scope;
        listPossession(scope, listing, kColumn, kRow);
        drawPossessionBorders(kColumn, kRow, 0, 0);
        // The corner and its neighbours on the map belong to the same force, so a segment here
        // could only come from treating a position off the map as a foreign hex.
        drawPossessionBorders(0, 0, 100, 0);  // a corner: its neighbours off the map are skipped
        drawPossessionBorders(-1, 3, 200, 0);
        EXPECT_TRUE(untouched()) << listingName(listing);
    }
}

TEST_F(MapMarkersTest, ObjectiveHex_ByProgramState)
{
    ScenarioBuilder builder(9, 9);
    // Byte 44 holds the objective value of a hex. Both hexes get the same value 5, so the water
    // alone makes the difference between them.
    builder.hexByte(1, 1, 44, 5).hexByte(2, 1, 44, 5).feature(2, 1, kFeatureShallowWater);
    // Gives a formation of the second force an objective at (6, 6), a hex without a value of its
    // own. It counts in the deployment editor but not in play, while the valued hex (1, 1) behaves
    // the other way round.
    builder.formation(1, 3, 0, 6, 6);
    struct Case {
        int state;
        int column;
        int row;
        bool objective;
    };
    const Case cases[] = {
        {kStatePlay, 1, 1, true},           {kStatePlay, 2, 1, false},  // water
        {kStateMovePlanning, 1, 1, true},   {kStatePlay, 6, 6, false},
        {kStateDeploymentEditor, 6, 6, true}, {kStateDeploymentEditor, 1, 1, false},
        {kStateMapEditor, 1, 1, false},     {kStatePlay, -1, 1, false},
    };
    for (const Case& c : cases) {
        programState = c.state;
        EXPECT_EQ(isObjectiveHex(makeHexRef(c.column, c.row)), c.objective)
            << "state " << c.state << " at " << c.column << "," << c.row;
    }
    programState = kStatePlay;
}

TEST_F(MapMarkersTest, ObjectiveMark_TheOwnersFlagBySizeAndTheValueInPlay)
{
    // Each variant of the flag sheet: a pixel's colour names its source position and the variant.
    const int sizes[6][2] = {{180, 480}, {90, 240}, {0, 0}, {0, 0}, {0, 0}, {360, 960}};
    for (const int slot : {0, 1, 5}) {
        auto image = std::make_shared<platform::Surface>(sizes[slot][0], sizes[slot][1]);
        for (int y = 0; y < sizes[slot][1]; ++y)
            for (int x = 0; x < sizes[slot][0]; ++x)
                image->setColorAt(x, y, platform::rgb(x & 0xFF, y & 0xFF, 100 + slot));
        flagsBitmap.saved[slot] = UberBitmapImage{image, nullptr, false, false, sizes[slot][0], sizes[slot][1], slot, "flags"};
    }
    configureFont(ObjectiveFont, 9);
    struct Case {
        int view;
        int flagX;  // where the flag's top-left pixel lands, from the box
        int flagY;
        int slot;
        int pitchY;
        bool value;
    };
    // The flag is centred in the box: for view 0 with a 25 x 15 flag in a 51 x 44 box, that is 13
    // right and 14 down. View 4 has the smallest box, 14 x 12, and shows the flag without the
    // value.
    const Case cases[] = {
        {0, (51 - 25) / 2, (44 - 15) / 2, 0, 20, true},  {2, (101 - 25) / 2, (42 - 15) / 2, 0, 20, true},
        {5, (102 - 25) / 2, (88 - 15) / 2, 0, 20, true}, {1, (27 - 12) / 2, (24 - 7) / 2, 1, 10, true},
        {3, (51 - 12) / 2, (22 - 7) / 2, 1, 10, true},   {4, (14 - 12) / 2, (12 - 7) / 2, 1, 10, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder(9, 9);
        builder.owner(kColumn, kRow, 1).hexByte(kColumn, kRow, 44, 7);
        // Flags are numbered down the columns. The large sheet holds 480 / 20 = 24 rows, so 27 is
        // one full column plus 3. Its top-left pixel is at (30, 60) there and at (15, 30) in the
        // half-size sheet.
        forceNames[1].flag = 27;  // column 1, row 3 of the sheet
        setView(c.view);
        surface_.fill(platform::pixelFromColor(kGround));
        drawObjectiveMark(kColumn, kRow, 100, 100);
        EXPECT_EQ(surface_.colorAt(100 + c.flagX, 100 + c.flagY),
                  platform::rgb((c.slot == 0 ? 30 : 15) & 0xFF, (3 * c.pitchY) & 0xFF, 100 + c.slot))
            << "view " << c.view;
        EXPECT_EQ(countColour(kText) > 0, c.value) << "view " << c.view;
    }
    // Outside play the flag alone; a hex without a value none at all.
    ScenarioBuilder builder(9, 9);
    builder.hexByte(kColumn, kRow, 44, 7);
    setView(0);
    surface_.fill(platform::pixelFromColor(kGround));
    drawObjectiveMark(kColumn + 1, kRow, 100, 100);
    EXPECT_TRUE(untouched());
    programState = kStateDeploymentEditor;
    // In the editor the hex counts through a formation's objective, not through its byte 44, so a
    // formation has to be given one before a flag can appear.
    builder.formation(0, 1, 0, kColumn, kRow);
    drawObjectiveMark(kColumn, kRow, 100, 100);
    EXPECT_FALSE(untouched());
    EXPECT_EQ(countColour(kText), 0);
    programState = kStatePlay;
    // The saved entries share ownership of the test's pictures. Clearing them and the current
    // entry frees the pictures and keeps later tests from drawing these flags.
    for (const int slot : {0, 1, 5})
        flagsBitmap.saved[slot] = UberBitmapImage{};
    flagsBitmap.current = UberBitmapImage{};
}

TEST_F(MapMarkersTest, ObjectiveSlotLabel_SlotsBelow99Only)
{
    configureFont(ObjectiveFont, 10);
    ScenarioBuilder builder(9, 9);
    builder.formation(0, 2, 0, 8, 8);
    FormationRecord* formation = formationAt(0, 2);
    // Index 98 is the 99th slot, and the label counts from one, so the text is "Obj 99".
    formation->objectives[0][98] = {kColumn, kRow, 0};
    selectedFormation = formation;
    currentSide = 0;
    programState = kStateDeploymentEditor;

    drawObjectiveSlotLabel(20, 20, kColumn, kRow);
    // The label is "Obj 99", centred in the box, one pixel above the middle.
    platform::Surface expected(surface_.width(), surface_.height());
    expected.fill(platform::pixelFromColor(kGround));
    {
        platform::DrawContext other(&expected);
        DrawContext* saved = drawTargetDc;
        // Text goes to the current drawing context, so it is redirected for the measuring and
        // rendering and put back before the block ends, while the local context still exists.
        drawTargetDc = &other;
        const platform::Size size = measureText("Obj 99", ObjectiveFont, 0);
        renderText(2, "Obj 99", 20 + (51 - size.width) / 2, 20 + (44 - size.height) / 2 - 1, ObjectiveFont, 0);
        drawTargetDc = saved;
    }
    EXPECT_EQ(differingPixels(surface_, expected), 0);
    // Guards the comparison above: two empty pictures would also be equal, so some text must
    // really have been drawn.
    EXPECT_GT(countColour(kText), 0);

    surface_.fill(platform::pixelFromColor(kGround));
    drawObjectiveSlotLabel(20, 20, kColumn + 1, kRow);  // no slot there
    programState = kStatePlay;                           // and not in play
    drawObjectiveSlotLabel(20, 20, kColumn, kRow);
    EXPECT_TRUE(untouched());
    // The selection is a global pointer to this scenario's formation and must not carry over into
    // another test.
    selectedFormation = nullptr;
}

// Later rules replace the text of earlier ones. With labels 7 and 3, "U7" gives way to "*3";
// adding water body 2 and shallow value 63 gives "S263", which is S, 2 and 63 run together, not
// the number 263.
TEST(MapMarkersText, WaterRegionDebug_TheLastApplicableLabel)
{
    struct Case {
        WaterRegionValues regions;
        std::uint8_t shallow;
        std::uint8_t deep;
        std::uint8_t byte35;
        std::uint8_t byte36;
        const char* text;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 0, 0, 0, 0, ""},
        {{7, 0, 0, 0, 0}, 0, 0, 0, 0, "U7"},
        {{7, 3, 0, 0, 0}, 0, 0, 0, 0, "*3"},
        {{7, 3, 2, 0, 0}, 63, 0, 0, 0, "S263"},
        {{7, 3, 2, 0, 0}, 0, 9, 0, 0, "D29"},
        {{0, 0, 2, 5, 0}, 63, 0, 0, 0, "L5"},
        {{0, 0, 0, 5, 0}, 0, 0, 12, 0, "FS12"},
        {{0, 0, 0, 0, 0}, 0, 0, 12, 34, "FD34"},
        {{0, 0, 0, 0, 1}, 0, 0, 12, 34, "SC12"},
        {{0, 0, 0, 0, 2}, 0, 0, 12, 34, "DC34"},
        {{0, 0, 0, 4, 3}, 0, 0, 12, 34, "LC12"},  // a lake coast ends as LC and byte 35
        {{0, 0, 0, 0, 9}, 0, 0, 12, 34, "FD34"},  // a kind outside 1 to 3 adds nothing
    };
    for (const Case& c : cases) {
        TerrainTile tile{};
        tile.byteAt(kFeatureShallowWater) = c.shallow;
        tile.byteAt(kFeatureDeepWater) = c.deep;
        tile.shallowShoreCode = c.byte35;
        tile.deepShoreCode = c.byte36;
        EXPECT_EQ(waterRegionDebugText(c.regions, tile), c.text) << c.text;
    }
}

TEST(MapMarkersText, WaterRegions_ReadFromTheRegionLabelsOnTheMapOnly)
{
    ScenarioBuilder builder(9, 9);
    const int i = hexIndex(2, 3);
    for (int layer = 0; layer < kRegionLayers; ++layer)
        regionLabels[layer][i] = static_cast<std::uint16_t>(10 + layer);
    const WaterRegionValues w = waterRegionsAt(2, 3);
    EXPECT_EQ(w.firstLabel, 10);
    EXPECT_EQ(w.secondLabel, 11);
    EXPECT_EQ(w.waterBody, 12);
    EXPECT_EQ(w.lake, 13);
    EXPECT_EQ(w.kind, 14);
    EXPECT_EQ(waterRegionsAt(10, 3).lake, 0);
    EXPECT_EQ(waterRegionsAt(-1, 3).lake, 0);
    // The labels are global and not tied to the builder's lifetime, so they are cleared for the
    // tests that follow.
    clearRegionLabels();
}

TEST(MapMarkersText, RoundsLabel_OnPlayableHexesWithRoundsUsed)
{
    ScenarioBuilder builder(9, 9);
    // Byte 47 counts rounds in tenths: 25 is 2.5 rounds and reads as round 3, while an exact 10
    // stays round 1. The second hex has the same 25 and is silent only because it is not playable.
    builder.hexByte(1, 1, 47, 25).hexByte(2, 1, 47, 25).conditionFlags(2, 1, kHexNonPlayable);
    builder.hexByte(3, 1, 47, 10);
    EXPECT_EQ(hexRoundsLabel(1, 1), "Round 3: ");  // tenths rounded up
    EXPECT_EQ(hexRoundsLabel(3, 1), "Round 1: ");
    EXPECT_EQ(hexRoundsLabel(2, 1), "");
    EXPECT_EQ(hexRoundsLabel(4, 1), "");
    EXPECT_EQ(hexRoundsLabel(-3, 1), "");
    EXPECT_EQ(hexRoundsLabel(4, 900), "");
}
