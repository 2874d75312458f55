// The mini-map: what it shows for a map size, its cells probed on the placeholder microtile sheets,
// the bands and hover texts, the scroll loops under the test clock, the classic quick scroll and
// the view rectangle.
#include "mapview/classic_microview.h"
#include "mapview/microview.h"
#include "mapview/microview_drawing.h"
#include "mapview/microview_gestures.h"
#include "mapview/microview_input.h"
#include "map_view_fixture.h"
#include "model/player_prompts.h"
#include "model/scenario_records.h"
#include "model/stand_in_calls.h"
#include "panels/hover_texts.h"
#include "platform/virtual_keys.h"
#include "graphics/game_cursors.h"
#include "support/active_window.h"

#include <random>
#include <vector>

namespace {

using zarvonne::test::ScenarioBuilder;

// Shared setup for the mini-map tests: a 200 by 200 picture of its own, a draw context on it, and
// a view whose frame covers pixels 20 to 179 both ways. Tests size the map with useMap, draw
// through the view, then read the picture back by placeholder colour.
class MicroviewTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        loadMicrotiles();
        screenArrowheadsBitmap.Make("arrowheads", "");
        picture = platform::Surface(200, 200);
        dc = std::make_unique<platform::DrawContext>(&picture);
        target = dc.get();
        view = Microview{};
        // The view takes the address of the pointer, not the context itself, so the member target
        // has to stay in place for as long as the view draws.
        view.targetDc = &target;
        view.frameX = 20;
        view.frameY = 20;
        view.frameWidth = 160;
        view.frameHeight = 160;
        // The icon choices are global and chooseMicroviewIcons changes them, so the earlier values
        // are kept here for TearDown to put back.
        savedIcons[0] = forceVariables.microUnitIcon[0];
        savedIcons[1] = forceVariables.microUnitIcon[1];
        // An icon value is a row of the misc sheet's second column: 0 gives cell (1, 0) for the
        // first force and 4 gives cell (1, 4) for the second, which lets a probe tell the two
        // forces apart.
        forceVariables.microUnitIcon[0] = 0;
        forceVariables.microUnitIcon[1] = 4;
        // Rain is drawn only while this option is on, so the weather cases depend on it; one case
        // turns it off to show that.
        gameOptions.option[kOptionEnvironment] = 1;
        // In the map editor units show without spot marks, so tests that add a unit need no marks
        // unless they switch to play.
        programState = kStateMapEditor;
    }
    void TearDown() override
    {
        forceVariables.microUnitIcon[0] = savedIcons[0];
        forceVariables.microUnitIcon[1] = savedIcons[1];
        gameOptions.option[kOptionEnvironment] = 0;
        // Some tests copy the fixture's view into this global, target address included. Clearing
        // it keeps it from pointing into a fixture that is gone.
        classicMicroview = Microview{};
        setPlayerPrompts(nullptr);
        // The context was built on the address of picture, so it goes while that surface still
        // exists.
        dc.reset();
        MapViewTest::TearDown();
    }

    // Replaces the map and recomputes the view's columns, rows and image corner for it. The
    // arguments are the largest column and row, not counts: 39 gives columns 0 to 39. The first
    // column and row are left for the test to set.
    void useMap(int maxColumn, int maxRow)
    {
        // The old builder is destroyed before the new one is constructed; assigning alone would
        // construct the new one first and destroy the old one after it.
        builder.reset();
        builder = std::make_unique<ScenarioBuilder>(maxColumn, maxRow);
        computeMicroviewExtent(view);
    }

    // Turns a pixel's colour back into the placeholder sheet and the cell it came from, as "sheet
    // (column, row)". A colour that belongs to no sheet, such as the magenta fill, gives "-".
    std::string pictureCell(int x, int y) const
    {
        const std::optional<PlaceholderCell> cell = placeholderCellOf(picture.colorAt(x, y));
        if (!cell)
            return "-";
        return std::string(sheetLayouts()[cell->sheet].baseName) + " (" + std::to_string(cell->column) + ", " +
               std::to_string(cell->row) + ")";
    }
    // The piece a hex's cell shows: drawn alone at (40, 40), both pixel rows read.
    std::string hexPiece(int column, int row)
    {
        // Magenta is no placeholder colour, so a pixel the drawing leaves untouched reads back as
        // "-" instead of as an earlier piece.
        picture.fill(platform::pixelFromColor(platform::rgb(255, 0, 255)));
        drawMicroviewHex(view, column, row, 40, 40);
        // A cell is two pixels square, so its top left and bottom right pixels cover both rows and
        // both columns. When they agree one name is returned; otherwise both are, joined by " / ",
        // which fails a comparison with a single piece.
        const std::string top = pictureCell(40, 40);
        return top == pictureCell(41, 41) ? top : top + " / " + pictureCell(41, 41);
    }

    // The part drawn at (x, y) over a background that varies pixel by pixel, directly or with each
    // piece drawn as a picture (a clipped context).
    platform::Surface cellsDrawn(bool clipped, int firstColumn, int firstRow, int x, int y)
    {
        // Red follows x, green follows y and blue their product, so a blend that reads its
        // background from the wrong place gives another colour. Pixel (20, 30) gets blue 88, from
        // 600 & 0xFF.
        for (int py = 0; py < picture.height(); ++py)
            for (int px = 0; px < picture.width(); ++px)
                picture.setColorAt(px, py, platform::rgb(px, py, (px * py) & 0xFF));
        // The clip is the whole picture and cuts nothing off; its presence alone is what selects
        // drawing piece by piece.
        if (clipped)
            dc->setClipRect(picture.bounds());
        drawMicroviewCells(view, firstColumn, firstRow, x, y, 40, 40);
        dc->clearClip();
        // A copy is returned because the next call paints over the same picture.
        return picture.clone();
    }
    // The pixels where the cells blended in memory differ from the pieces drawn as pictures.
    int blendedDiffersFromPieces(int firstColumn, int firstRow, int x, int y)
    {
        // Both runs repaint the background first, so the second does not blend over what the first
        // left behind.
        const platform::Surface direct = cellsDrawn(false, firstColumn, firstRow, x, y);
        const platform::Surface pieces = cellsDrawn(true, firstColumn, firstRow, x, y);
        // The count goes up only where two pixels differ, since the increment sits after the &&
        // test. The first difference is reported with its position and values, and the rest are
        // just counted, so one bad cell does not flood the log.
        int differing = 0;
        for (int py = 0; py < picture.height(); ++py)
            for (int px = 0; px < picture.width(); ++px)
                if (direct.pixelAt(px, py) != pieces.pixelAt(px, py) && differing++ == 0) {
                    ADD_FAILURE() << "first difference at (" << px << ", " << py << "): " << std::hex
                                  << direct.pixelAt(px, py) << " instead of " << pieces.pixelAt(px, py);
                }
        return differing;
    }

    platform::Surface picture;
    std::unique_ptr<platform::DrawContext> dc;
    DrawContext* target = nullptr;
    Microview view;
    int savedIcons[2] = {0, 0};
};

TEST_F(MicroviewTest, Extent_ComesFromTheLargestColumnAndRow_AndCentresTheImage)
{
    struct Case {
        int maxColumn, maxRow;
        int columns, rows, imageX, imageY;
    };
    // A cell takes two pixels and at most 66 fit each way, 132 of the frame's 160 pixels. The
    // image corner is the frame corner plus half of what is left: 49 columns take 98 pixels and
    // leave (160 - 98) / 2 = 31, 66 columns leave 14, and an empty extent lands on the middle, 80.
    const Case cases[] = {
        {49, 39, 49, 39, 20 + 31, 20 + 41},  // fits: columns 0..48, rows 0..38
        {699, 699, 66, 66, 20 + 14, 20 + 14},
        {0, 0, 0, 0, 20 + 80, 20 + 80},
        {100, 10, 66, 10, 20 + 14, 20 + 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxColumn) + " x " + std::to_string(c.maxRow));
        useMap(c.maxColumn, c.maxRow);
        EXPECT_EQ(view.columns, c.columns);
        EXPECT_EQ(view.rows, c.rows);
        EXPECT_EQ(view.imageX, c.imageX);
        EXPECT_EQ(view.imageY, c.imageY);
    }
    // With the whole extent shown from column and row 0, no direction has anything left to scroll
    // to.
    useMap(49, 39);
    const MicroviewCell last = microviewCell(view, view.columns - 1, view.rows - 1);
    EXPECT_EQ(last.column, 48);
    EXPECT_EQ(last.row, 38);
    for (const int d : {kMicroNorth, kMicroEast, kMicroSouth, kMicroWest})
        EXPECT_FALSE(canScrollMicroview(view, d)) << d;
}

TEST_F(MicroviewTest, Cells_OddColumnsStandHigher_AndAnOddFirstColumnReachesARowUp)
{
    useMap(699, 699);
    struct Case {
        int firstColumn, i, j;
        int column, row, dx, dy;
    };
    // With an even first column, an even map column stands at 2j + 1 and an odd one at 2j. With an
    // odd first column everything moves up a pixel and every second column starts one row earlier:
    // from column 1, cell (1, 0) is column 2, row -1, two pixels above the image corner.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 1},  {0, 1, 0, 1, 0, 2, 0},  {0, 2, 3, 2, 3, 4, 7},
        {1, 0, 0, 1, 0, 0, -1}, {1, 1, 0, 2, -1, 2, -2}, {1, 1, 1, 2, 0, 2, 0},
    };
    for (const Case& c : cases) {
        view.firstColumn = c.firstColumn;
        const MicroviewCell cell = microviewCell(view, c.i, c.j);
        // Comparing whole vectors prints all four values on a failure, and taking positions
        // relative to the image corner keeps the table free of the frame's place.
        EXPECT_EQ((std::vector<int>{cell.column, cell.row, cell.x - view.imageX, cell.y - view.imageY}),
                  (std::vector<int>{c.column, c.row, c.dx, c.dy}))
            << c.firstColumn << " " << c.i << " " << c.j;
    }
}

TEST_F(MicroviewTest, Scrolling_StepsByTwoUntilTheLastColumnsShow_CentringKeepsInsideTheMap)
{
    useMap(699, 699);
    EXPECT_FALSE(canScrollMicroview(view, kMicroWest));
    scrollMicroviewStep(view, kMicroEast);
    EXPECT_EQ(view.firstColumn, 2);
    // Scrolling east is allowed while the first column is below 699 - 66 = 633. From 632 a step of
    // two therefore lands on 634, one past that limit, and only then is the direction closed.
    view.firstColumn = 632;
    EXPECT_TRUE(canScrollMicroview(view, kMicroEast));
    scrollMicroviewStep(view, kMicroEast);
    EXPECT_EQ(view.firstColumn, 634);
    EXPECT_FALSE(canScrollMicroview(view, kMicroEast));
    scrollMicroviewStep(view, kMicroEast);
    EXPECT_EQ(view.firstColumn, 634);
    scrollMicroviewStep(view, kMicroNorth);  // nothing: already at the top
    EXPECT_EQ(view.firstRow, 0);
    view.firstRow = 1;
    view.firstColumn = 1;
    scrollMicroviewStep(view, kMicroNorth);  // from an odd row: to the top, not a row above the map
    scrollMicroviewStep(view, kMicroWest);
    EXPECT_EQ(view.firstRow, 0);
    EXPECT_EQ(view.firstColumn, 0);

    struct Case {
        int column, row, firstColumn, firstRow;
    };
    // Centring puts the hex 33 cells in, half of 66, and then clamps to 0 to 633: 350 gives 317, 3
    // gives 0, and 699 gives 666 cut back to 633. Unlike a step it does not reach 634. Hexes off
    // the map are clamped the same way.
    for (const Case& c : {Case{350, 350, 317, 317}, Case{3, 699, 0, 633}, Case{-50, 20, 0, 0}, Case{9999, 0, 633, 0}}) {
        centerMicroview(view, c.column, c.row);
        EXPECT_EQ(view.firstColumn, c.firstColumn) << c.column;
        EXPECT_EQ(view.firstRow, c.firstRow) << c.row;
    }
    // With the framework panels off the centre is read from the classic view, so the view is
    // copied there first. First column 317 plus half the width, 33, gives back the 350 asked for.
    classicMicroview = view;
    screenLayout.frameworkPanelsOn = 0;
    centerMicroview(classicMicroview, 350, 350);
    EXPECT_EQ(microviewCentreHex(), (MapHex{350, 350}));
    useMap(49, 39);
    centerMicroview(view, 40, 30);  // the whole map fits: nothing to move
    EXPECT_EQ(view.firstColumn, 0);
    EXPECT_EQ(view.firstRow, 0);
}

// Stacks features on one hex and checks which piece ends up on top. Each pair in the table fixes
// one step of the drawing order, so a change of order shows up as the name of the lower piece.
TEST_F(MicroviewTest, HexCell_EachLayerInItsOrder)
{
    const std::string misc = "microtiles_misc";
    // Takes the piece's pixel position on its sheet and names its cell, which is two pixels
    // square: (14, 12) becomes cell (7, 6).
    const auto piece = [](std::string_view sheet, int x, int y) {
        return std::string(sheet) + " (" + std::to_string(x / 2) + ", " + std::to_string(y / 2) + ")";
    };
    struct Case {
        const char* name;
        std::function<void(ScenarioBuilder&, int, int)> setUp;
        std::string expected;
    };
    // On the sheets with a piece per mask, the pieces run down the columns from mask 1, eight to a
    // column. Mask 5 is index 4, so column 0, row 4, pixel (0, 8). Mask 63 is index 62, so column
    // 7, row 6, pixel (14, 12). Mask 9 starts the second column.
    const Case cases[] = {
        {"plain", [](ScenarioBuilder&, int, int) {}, piece(misc, 0, 0)},
        {"arid mask 5", [](ScenarioBuilder& b, int c, int r) { b.feature(c, r, kFeatureArid, 5); }, piece("microtiles_arid", 0, 8)},
        {"hills over arid", [](ScenarioBuilder& b, int c, int r) { b.feature(c, r, kFeatureArid, 5).feature(c, r, kFeatureHills, 63); },
         piece("microtiles_hills", 14, 12)},
        {"cropland", [](ScenarioBuilder& b, int c, int r) { b.feature(c, r, kFeatureCropland); }, piece(misc, 0, 10)},
        {"forest", [](ScenarioBuilder& b, int c, int r) { b.feature(c, r, kFeatureForest); }, piece(misc, 0, 10)},
        {"dense urban over forest",
         [](ScenarioBuilder& b, int c, int r) { b.feature(c, r, kFeatureForest).feature(c, r, kFeatureDenseUrban, 9); },
         piece("microtiles_h_urban", 2, 0)},
        {"river over town", [](ScenarioBuilder& b, int c, int r) { b.feature(c, r, kFeatureUrban, 1).feature(c, r, kFeatureRiver, 3); },
         piece(misc, 0, 2)},
        {"water over river",
         [](ScenarioBuilder& b, int c, int r) { b.feature(c, r, kFeatureRiver, 3).feature(c, r, kFeatureShallowWater, 3); },
         piece("microtiles_water", 0, 4)},
        {"deep water", [](ScenarioBuilder& b, int c, int r) { b.feature(c, r, kFeatureDeepWater, 63); },
         piece("microtiles_deep_water", 14, 12)},
        {"road over water", [](ScenarioBuilder& b, int c, int r) { b.feature(c, r, kFeatureDeepWater, 63).feature(c, r, kFeatureRoad, 9); },
         piece(misc, 0, 4)},
        {"improved road", [](ScenarioBuilder& b, int c, int r) { b.feature(c, r, kFeatureImprovedRoad, 9); }, piece(misc, 0, 6)},
        {"rail over road", [](ScenarioBuilder& b, int c, int r) { b.feature(c, r, kFeatureRoad, 9).feature(c, r, kFeatureRail, 9); },
         piece(misc, 0, 8)},
        {"broken rail", [](ScenarioBuilder& b, int c, int r) { b.feature(c, r, kFeatureBrokenRail, 9); }, piece(misc, 0, 10)},
        {"port over rail", [](ScenarioBuilder& b, int c, int r) { b.feature(c, r, kFeatureRail, 9).conditionFlags(c, r, kHexAnchorage); },
         piece(misc, 0, 12)},
        {"not playable", [](ScenarioBuilder& b, int c, int r) { b.conditionFlags(c, r, kHexNonPlayable | kHexAirfield); },
         piece(misc, 0, 14)},
        {"first force's unit", [](ScenarioBuilder& b, int c, int r) { b.feature(c, r, kFeatureRoad, 9).addUnit(0, c, r); },
         piece(misc, 2, 0)},
        {"second force's unit", [](ScenarioBuilder& b, int c, int r) { b.addUnit(1, c, r); }, piece(misc, 2, 8)},
        {"heavy rain under the unit (option 1)",
         [](ScenarioBuilder& b, int c, int r) {
             // Weather option 1 puts the rain beneath the units, so the unit's piece is the one
             // left on top.
             mapOptions.weather = 1;
             b.hexByte(c, r, 39, kHexHeavyPrecipitation).addUnit(1, c, r);
         },
         piece(misc, 2, 8)},
        {"light rain (option 1)",
         [](ScenarioBuilder& b, int c, int r) {
             mapOptions.weather = 1;
             b.hexByte(c, r, 39, kHexLightPrecipitation);
         },
         piece(misc, 4, 0)},
        {"heavy rain over the unit (option 2)",
         [](ScenarioBuilder& b, int c, int r) {
             mapOptions.weather = 2;
             // Both rain flags are set, and the heavy piece at (4, 2) wins over the light one at
             // (4, 0). Under option 2 it also covers the unit.
             b.hexByte(c, r, 39, kHexHeavyPrecipitation | kHexLightPrecipitation).addUnit(1, c, r);
         },
         piece(misc, 4, 2)},
        {"rain without the Environment rule",
         [](ScenarioBuilder& b, int c, int r) {
             mapOptions.weather = 2;
             // The rain flag and the weather option are both set, so the rule being off is the
             // only thing that can leave the hex plain.
             gameOptions.option[kOptionEnvironment] = 0;
             b.hexByte(c, r, 39, kHexHeavyPrecipitation);
         },
         piece(misc, 0, 0)},
        {"units hidden by the option",
         [](ScenarioBuilder& b, int c, int r) {
             mapOptions.unitVisibility = 0;
             b.addUnit(1, c, r);
         },
         piece(misc, 0, 0)},
    };
    // Each case on a hex of its own.
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The options go back to their defaults before each setup runs, because some of the setups
        // change them and would otherwise decide the next case too.
        mapOptions = MapOptions{};
        gameOptions.option[kOptionEnvironment] = 1;
        // Cases fill the map ten to a row, so case 13 uses column 3, row 1. Features left by one
        // case cannot reach the next one's hex.
        const int column = k % 10, row = k / 10;
        ++k;
        c.setUp(*builder, column, row);
        EXPECT_EQ(hexPiece(column, row), c.expected);
    }
    // A hex outside the map, negative coordinates included, is drawn with the same piece as one
    // that is not playable.
    EXPECT_EQ(hexPiece(12, 4), piece(misc, 0, 14));  // off the map
    EXPECT_EQ(hexPiece(-1, -1), piece(misc, 0, 14));
}

TEST_F(MicroviewTest, HexCell_AClippedContextGetsTheSamePixels_AndKeepsItsClip)
{
    builder->feature(3, 3, kFeatureHills, 63).feature(3, 3, kFeatureRoad, 9).addUnit(1, 3, 3);
    // The cell is drawn once without a clip to learn the expected piece; the unit on top covers
    // the hills and the road.
    const std::string direct = hexPiece(3, 3);
    // A width of 41 covers x from 0 to 40, so of a cell drawn at 40 only the left pixel column may
    // change. The right one has to stay magenta, which shows that the drawing respects the
    // caller's clip and does not replace it.
    dc->setClipRect(platform::Rect::fromSize(0, 0, 41, 200));  // the cell's left column only
    picture.fill(platform::pixelFromColor(platform::rgb(255, 0, 255)));
    drawMicroviewHex(view, 3, 3, 40, 40);
    EXPECT_EQ(pictureCell(40, 41), direct);
    EXPECT_EQ(pictureCell(41, 41), "-");
    dc->clearClip();
}

// The cells are blended in memory, and a hex whose ground is opaque takes the pixels of an earlier
// hex with the same ground. A clipped context draws each piece as a picture instead: both must
// give the same picture, for opaque and half-transparent pieces, over a background that varies.
TEST_F(MicroviewTest, Cells_BlendedInMemoryMatchEachPieceDrawnAsAPicture)
{
    platform::Surface& misc = *microtileSheets[0]->current.image;
    // The sheet is shared global state and the loop below halves its pixels, so a clean copy is
    // kept to start each case from and to put back at the end.
    const platform::Surface keptMisc = misc.clone();
    struct Case {
        const char* name;
        bool halfTransparent;  // the misc sheet's pieces at half opacity
        int weather;
        int unitVisibility;
    };
    const Case cases[] = {
        {"opaque pieces, weather under the units", false, 1, 1},
        {"opaque pieces, weather over the units", false, 2, 1},
        {"opaque pieces, units hidden", false, 1, 0},
        {"half-transparent pieces", true, 1, 1},
        {"half-transparent pieces, units hidden", true, 0, 0},
    };
    // A fixed seed and a plain remainder give the same map on each run and with each standard
    // library; the results of the library's own distributions may differ between implementations.
    std::mt19937 random(66);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int column = 0; column < 40; ++column)
        for (int row = 0; row < 40; ++row) {
            // Few kinds of ground, so that many hexes repeat an earlier one.
            const int kind = pick(12);
            // The kind alone decides both feature and mask, so hexes of equal kind repeat the same
            // feature: kind 9 gives feature 2 with mask 55. Kind 10 is left plain, and kind 11 is
            // made not playable further down.
            if (kind < 10)
                builder->feature(column, row, 1 + kind % 4, static_cast<std::uint8_t>(1 + kind * 6));
            if (kind == 3 || kind == 7)
                builder->feature(column, row, kFeatureForest);
            if (kind == 5)
                builder->feature(column, row, kFeatureUrban, 9).feature(column, row, kFeatureRoad, 9);
            if (kind == 6)
                builder->feature(column, row, kFeatureShallowWater, 63).feature(column, row, kFeatureRiver, 3);
            if (kind == 8)
                builder->conditionFlags(column, row, kHexAnchorage);
            if (kind == 11)
                builder->conditionFlags(column, row, kHexNonPlayable);
            // Rain and units are drawn at random apart from the kind, so hexes with the same
            // ground carry different things on it. Reusing an earlier hex's pixels must not bring
            // its unit along.
            if (pick(4) == 0)
                builder->hexByte(column, row, 39, pick(2) == 0 ? kHexHeavyPrecipitation : kHexLightPrecipitation);
            if (pick(9) == 0)
                builder->addUnit(pick(2), column, row);
        }
    // Where the part is drawn: inside the picture, from an odd column reaching past the top-left
    // corner, and past the bottom-right corner (cells cut by the edge).
    struct Placement {
        int firstColumn, firstRow, x, y;
    };
    // Forty cells take 80 pixels of the 200. From x = 161 only 39 pixels remain, which is nineteen
    // whole cells and half of the next, so the cut runs through a cell.
    const Placement placements[] = {{0, 0, 10, 10}, {3, 5, -7, -3}, {1, 0, 161, 163}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the kept sheet; otherwise a second half-transparent case would
        // halve pixels that were already halved.
        misc = keptMisc.clone();
        if (c.halfTransparent)
            for (int y = 0; y < misc.height(); ++y)
                for (int x = 0; x < misc.width(); ++x) {
                    const platform::Pixel p = misc.pixelAt(x, y);
                    // Halves the four bytes of a pixel at once. The shift pushes each byte's
                    // lowest bit into the byte below, and the mask clears it there: 0xFF804020
                    // shifts to 0x7FC02010 and is masked to 0x7F402010.
                    misc.setPixelAt(x, y, (p >> 1) & 0x7F7F7F7Fu);
                }
        mapOptions.weather = c.weather;
        mapOptions.unitVisibility = c.unitVisibility;
        for (const Placement& at : placements) {
            SCOPED_TRACE("at " + std::to_string(at.x) + ", " + std::to_string(at.y));
            // The count is checked with EXPECT, so a mismatch lets the loop go on and the shared
            // sheet is still restored after it.
            EXPECT_EQ(blendedDiffersFromPieces(at.firstColumn, at.firstRow, at.x, at.y), 0);
        }
    }
    misc = keptMisc.clone();
    mapOptions = MapOptions{};
}

// A whole 40 by 40 map of grounds that each look different, more of them than the cells keep, so
// that some must share a kept slot; among them hexes whose only set byte is the interdiction byte,
// the first hex drawn included, which no kept ground depends on. Each hex must still show its own.
TEST_F(MicroviewTest, Cells_GroundsSharingAKeptSlotShowTheirOwnPixels)
{
    useMap(39, 39);
    mapOptions = MapOptions{};
    for (int column = 0; column < 40; ++column)
        for (int row = 0; row < 40; ++row) {
            // Numbers the hexes 0 to 1599 column by column. The remainder by 9 picks the feature
            // and the quotient the mask, from 1 to 64: hex 25 gets the feature seven after
            // kFeatureArid, with mask 3. Every tenth hex, hex 0 among them, gets only byte 0 set.
            const int n = column * 40 + row;
            if (n % 10 == 0)
                builder->hexByte(column, row, 0, 0xFF);
            else
                builder->feature(column, row, kFeatureArid + n % 9, static_cast<std::uint8_t>(1 + n / 9 % 64));
        }
    struct Placement {
        int firstColumn, firstRow, x, y;
    };
    // Whole; from an odd column and row past the map's bottom edge and the picture's top; cut by
    // the picture's right edge through a cell and by its bottom edge.
    const Placement placements[] = {{0, 0, 10, 10}, {1, 3, 40, -5}, {0, 0, 151, 178}};
    for (const Placement& at : placements) {
        SCOPED_TRACE("at " + std::to_string(at.x) + ", " + std::to_string(at.y));
        EXPECT_EQ(blendedDiffersFromPieces(at.firstColumn, at.firstRow, at.x, at.y), 0);
    }
}

TEST_F(MicroviewTest, HexCell_InPlayShowsUnitsOnlyUnderTheViewersMarks)
{
    programState = kStatePlay;
    currentSide = 0;
    computerSides = 2;
    builder->addUnit(1, 4, 4);
    builder->addUnit(1, 5, 5);
    // The first force's marks are 5 and the second's 10, which share no bits. Setting 5 here
    // therefore shows the hex to side 0 alone, while hex (4, 4) keeps no marks and looks empty.
    builder->spotMarks(5, 5, 5);
    EXPECT_EQ(hexPiece(4, 4), "microtiles_misc (0, 0)");
    EXPECT_EQ(hexPiece(5, 5), "microtiles_misc (1, 4)");
    currentSide = 1;  // the second force's own marks are 10
    // The unit belongs to the second force, yet its hex reads as plain: what counts is whether the
    // hex carries the viewing side's marks, not who owns the unit.
    EXPECT_EQ(hexPiece(5, 5), "microtiles_misc (0, 0)");
}

TEST_F(MicroviewTest, IconChoice_TheForceAnsweredShowsRed)
{
    ScriptedPrompts prompts;
    // The prompts object lives in this test's body and is only pointed to; TearDown clears the
    // pointer.
    setPlayerPrompts(&prompts);
    builder->addUnit(0, 2, 2);
    builder->addUnit(1, 3, 3);
    // Answers count the forces from 1, so 2 is the second force. Its unit then takes the red cell
    // (1, 4) and the other force's takes (1, 0); answering 1 swaps the two.
    prompts.answers = {2};
    chooseMicroviewIcons();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, "MICROVIEW ICONS");
    EXPECT_EQ(prompts.asked[0].text, "Show which|force using|red icons?");
    EXPECT_EQ(hexPiece(3, 3), "microtiles_misc (1, 4)");
    EXPECT_EQ(hexPiece(2, 2), "microtiles_misc (1, 0)");
    prompts.answers = {1};
    chooseMicroviewIcons();
    EXPECT_EQ(hexPiece(3, 3), "microtiles_misc (1, 0)");
    EXPECT_EQ(hexPiece(2, 2), "microtiles_misc (1, 4)");
    forceVariables.microUnitIcon[0] = 77;  // a hostile file's value still picks one of the two
    EXPECT_EQ(hexPiece(2, 2), "microtiles_misc (1, 4)");
}

TEST_F(MicroviewTest, HitTestsAndHoverTexts)
{
    useMap(699, 699);
    struct Case {
        int firstColumn, firstRow;
        int key, x, y;
        int direction;
        std::string status;
    };
    const int last = 699 - 66 + 1;  // a first row or column past which nothing scrolls
    // The image covers 34 to 165 both ways, so 25 and 175 fall in the bands around it. A key of 0
    // means the mouse position decides; with an arrow key the position is ignored. A band that
    // cannot scroll gives no direction, as does the image itself, and only the hover text tells
    // the two apart.
    const Case cases[] = {
        {10, 10, 0, 100, 25, kMicroNorth, "Scroll microview north."},
        {10, 10, 0, 100, 175, kMicroSouth, "Scroll microview south."},
        {10, 10, 0, 175, 100, kMicroEast, "Scroll microview east."},
        {10, 10, 0, 25, 100, kMicroWest, "Scroll microview west."},
        {0, 0, 0, 100, 25, kMicroNone, "The microview can not scroll in this direction."},
        {0, 0, 0, 25, 100, kMicroNone, "The microview can not scroll in this direction."},
        {last, last, 0, 175, 100, kMicroNone, "The microview can not scroll in this direction."},
        {last, last, 0, 100, 175, kMicroNone, "The microview can not scroll in this direction."},
        {10, 10, platform::VK_UP, 0, 0, kMicroNorth, ""},
        {0, 0, platform::VK_UP, 0, 0, kMicroNone, ""},
        {10, 10, platform::VK_RIGHT, 0, 0, kMicroEast, ""},
        {last, 10, platform::VK_RIGHT, 0, 0, kMicroNone, ""},
        {10, 10, platform::VK_DOWN, 0, 0, kMicroSouth, ""},
        {10, 10, platform::VK_LEFT, 0, 0, kMicroWest, ""},
        {10, 10, platform::VK_HOME, 0, 0, kMicroNone, ""},
        {10, 10, 0, 100, 100, kMicroNone, "Click to center on this location."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " at " + std::to_string(c.x) + "," + std::to_string(c.y) + " from " +
                     std::to_string(c.firstColumn) + "," + std::to_string(c.firstRow));
        view.firstColumn = c.firstColumn;
        view.firstRow = c.firstRow;
        EXPECT_EQ(microviewHitTest(view, c.key, c.x, c.y), c.direction);
        // Key cases carry no real mouse position, so only the mouse cases have a hover text to
        // check.
        if (c.key != 0)
            continue;
        std::string status, detail;
        const platform::Cursor* cursor = nullptr;
        ASSERT_TRUE(microviewHoverText(view, LayoutPoint{c.x, c.y}, status, detail, cursor));
        EXPECT_EQ(status, c.status);
    }

    // Over the image: the hex under the mouse and its description.
    view.firstColumn = 10;
    view.firstRow = 20;
    // From column 10 and row 20 this is column 15, row 27. Going from the cell to its pixel and
    // back to the hex checks that the two conversions are inverses.
    const MicroviewCell cell = microviewCell(view, 5, 7);
    const MapHex hex = microviewHexAtPoint(view, LayoutPoint{cell.x, cell.y});
    EXPECT_EQ(hex, (MapHex{cell.column, cell.row}));
    // Every pixel of a cell names its own hex, in both kinds of column and with an odd first column.
    for (const int first : {10, 11})
        for (const int i : {5, 6})
            for (const int d : {0, 1, 2, 3}) {
                // The number d runs over the cell's four pixels, d % 2 across and d / 2 down. The
                // first column 11 brings in the cells that belong to the row above.
                view.firstColumn = first;
                const MicroviewCell c = microviewCell(view, i, 7);
                EXPECT_EQ(microviewHexAtPoint(view, LayoutPoint{c.x + d % 2, c.y + d / 2}), (MapHex{c.column, c.row}))
                    << first << " " << i << " " << d;
            }
    // The cell and hex found earlier were computed from first column 10, so it is put back before
    // they are used again.
    view.firstColumn = 10;
    std::string status, detail;
    const platform::Cursor* cursor = nullptr;
    ASSERT_TRUE(microviewHoverText(view, LayoutPoint{cell.x, cell.y}, status, detail, cursor));
    const std::string location =
        std::string("Location ").append(std::to_string(hex.column)).append(",").append(std::to_string(hex.row)).append(", ");
    // A reverse search limited to position 0 finds the text only at the start, so this tests a
    // prefix. The rest of the description depends on the hex.
    EXPECT_EQ(detail.rfind(location, 0), 0u)
        << detail;
    EXPECT_EQ(detail.back(), '.');

    // A panel's record counts from its screen origin.
    view.screenX = 300;
    EXPECT_EQ(microviewHexAtPoint(view, LayoutPoint{cell.x + 300, cell.y}), hex);
    EXPECT_FALSE(microviewHoverText(view, LayoutPoint{cell.x, cell.y}, status, detail, cursor));
    EXPECT_EQ(microviewHexAtPoint(view, LayoutPoint{cell.x, cell.y}), (MapHex{kNoMicroHex, kNoMicroHex}));
    view.screenX = 0;

    // Nothing in the replay.
    programState = kStateReplay;
    // This point lies in the north band, and the first row of 20 leaves room to scroll, so it is
    // the replay state that withholds the text.
    EXPECT_FALSE(microviewHoverText(view, LayoutPoint{100, 25}, status, detail, cursor));
}

TEST_F(MicroviewTest, Drawing_ArrowsOnlyWhereItScrolls)
{
    useMap(699, 699);
    view.firstColumn = 100;
    picture.fill(platform::pixelFromColor(platform::rgb(255, 0, 255)));
    drawMicroview(view);
    // The arrows are 10 pixels square, so adding 5 probes near the middle of one, away from its
    // edge. Both middles come to 100: 20 + 75 + 5.
    const int midY = view.frameY + (view.frameHeight - 10) / 2 + 5;
    const int midX = view.frameX + (view.frameWidth - 10) / 2 + 5;
    EXPECT_EQ(pictureCell(view.frameX + view.frameWidth - 18 + 5, midY), "arrowheads (0, 2)");
    EXPECT_EQ(pictureCell(view.frameX + 8 + 5, midY), "arrowheads (0, 6)");
    EXPECT_EQ(pictureCell(midX, view.frameY + 6 + 5), "arrowheads (0, 0)");
    EXPECT_EQ(pictureCell(midX, view.frameY + view.frameHeight - 18 + 5), "arrowheads (0, 4)");
    EXPECT_EQ(pictureCell(view.imageX + 40, view.imageY + 40), "microtiles_misc (0, 0)");

    useMap(49, 39);
    // The smaller map fits whole, so the first column of 100 would be past its end. The frame has
    // not moved, so the same probe points still hold, and now they must find bare background.
    view.firstColumn = 0;
    picture.fill(platform::pixelFromColor(platform::rgb(255, 0, 255)));
    drawMicroview(view);
    EXPECT_EQ(pictureCell(view.frameX + view.frameWidth - 18 + 5, midY), "-");
    EXPECT_EQ(pictureCell(midX, view.frameY + 6 + 5), "-");
}

TEST_F(MicroviewTest, KeyLoop_StepsAfter200_150_100_ThenEvery50ms_UntilItCannotScroll)
{
    // The loop reads keyboard and window messages, so without an active window the timings would
    // mean nothing and the test is skipped.
    if (!zarvonne::test::activateMainWindow())
        GTEST_SKIP() << "the offscreen window was not activated";
    platform::Message m;
    useMap(79, 79);  // east while the first column is below 13: seven steps
    // Empties the queue of messages left from the setup, since a waiting one could end the loop
    // early. The limit of 50 keeps a queue that refills itself from hanging the test.
    for (int i = 0; i < 50 && platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_REMOVE); ++i)
        platform::dispatchMessage(m);
    platform::appendScriptedInput(platform::Message{mainWindow, platform::WM_KEYDOWN, platform::VK_RIGHT, 0});
    // Looks at the queue without taking the message out, so the scripted key press is picked up
    // before the clock reading the times are measured from.
    platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE);
    const std::uint64_t start = platform::tickCount64();
    std::vector<std::uint64_t> times;
    // The time is noted before the step, so the list holds the moments the loop called back. The
    // step has to move the view, because the loop ends once the view can no longer scroll that
    // way.
    runMicroviewScrollLoop(
        view, kMicroEast,
        [&](int d) {
            times.push_back(platform::tickCount64() - start);
            scrollMicroviewStep(view, d);
        },
        false);
    // The waits of 200, 150 and 100 add up to 200, 350 and 450, and then 50 is added each time.
    // The seventh step starts from column 12, still below 13, and ends at 14.
    EXPECT_EQ(times, (std::vector<std::uint64_t>{200, 350, 450, 500, 550, 600, 650}));
    EXPECT_EQ(view.firstColumn, 14);

    // A wake message waiting ends the loop before any step.
    view.firstColumn = 0;
    times.clear();
    platform::postMessage(mainWindow, platform::WM_USER);
    // This step does not scroll, so the view would stay able to move east for good; only the
    // waiting message can end the loop.
    runMicroviewScrollLoop(view, kMicroEast, [&](int) { times.push_back(0); }, false);
    EXPECT_TRUE(times.empty());
    // The right key was pressed and not released, so the input state is reset to keep it from
    // being held down in later tests.
    platform::resetInputState();
}

TEST_F(MicroviewTest, MouseLoop_EndsOnTheWakeMessage)
{
    if (!zarvonne::test::activateMainWindow())
        GTEST_SKIP() << "the offscreen window was not activated";
    platform::Message m;
    useMap(699, 699);
    cursorPos = LayoutPoint{175, 100};  // the east band
    int steps = 0;
    // No direction is given, so the loop has to find east from the cursor. The third step posts
    // the wake message, and no fourth may follow it: three steps of two leave the first column at
    // 6.
    runMicroviewScrollLoop(
        view, kMicroNone,
        [&](int d) {
            scrollMicroviewStep(view, d);
            if (++steps == 3)
                platform::postMessage(mainWindow, platform::WM_USER);
        },
        false);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(view.firstColumn, 6);
}

// Runs the global classic view on a map of 200 by 200 hexes and reads the drawing buffer, not the
// base fixture's own picture. It starts in play on the first force's turn.
class ClassicMicroviewTest : public MicroviewTest {
protected:
    void SetUp() override
    {
        MicroviewTest::SetUp();
        useView(0, true);  // the classic layout: framework panels off
        captureSurface = platform::Surface(160, 160);
        programState = kStatePlay;
        currentSide = 0;
        computerSides = 2;
        builder.reset();
        builder = std::make_unique<ScenarioBuilder>(199, 199);
        // Scatters roads and rivers three columns and five rows apart, so a strip of cells moved
        // by the wrong distance does not look the same as a right one.
        for (int c = 0; c < 200; c += 3)
            for (int r = 0; r < 200; r += 5)
                builder->feature(c, r, (c + r) % 2 == 0 ? kFeatureRoad : kFeatureRiver, 9);
        // These are the first force's marks. In play units show only under the viewer's marks, so
        // without them the units added here and later would stay hidden.
        builder->spotAll(5);
        builder->addUnit(1, 40, 40);
        // The layout follows the map's size, so it comes after the new map has been built.
        layOutClassicMicroview();
        mapScrollOrigin = {2, 2};
    }
    void TearDown() override
    {
        captureSurface = platform::Surface{};
        MicroviewTest::TearDown();
    }
    static platform::Surface& drawing() { return *drawingBufferDc()->target(); }
    // Copies the image with a margin of two pixels on each side, so image pixel (0, 0) is at (2,
    // 2) in the copy. The margin takes in cells that reach above the image corner.
    static platform::Surface imageCopy()
    {
        const Microview& v = classicMicroview;
        platform::Surface copy(2 * v.columns + 4, 2 * v.rows + 4);
        for (int y = 0; y < copy.height(); ++y)
            for (int x = 0; x < copy.width(); ++x)
                copy.setPixelAt(x, y, drawing().pixelAt(v.imageX - 2 + x, v.imageY - 2 + y));
        return copy;
    }
    // The pixels of every cell, in cell order (what lies between the cells is the backdrop's).
    static std::vector<platform::Pixel> cellPixels()
    {
        const Microview& v = classicMicroview;
        std::vector<platform::Pixel> pixels;
        for (int i = 0; i < v.columns; ++i)
            for (int j = 0; j < v.rows; ++j) {
                const MicroviewCell c = microviewCell(v, i, j);
                for (int d = 0; d < 4; ++d)
                    pixels.push_back(drawing().pixelAt(c.x + d % 2, c.y + d / 2));
            }
        return pixels;
    }
    // Counts differing pixels over the size of the first surface, so the second must be at least
    // as large.
    static int differences(const platform::Surface& a, const platform::Surface& b)
    {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixelAt(x, y) != b.pixelAt(x, y) ? 1 : 0;
        return n;
    }
};

TEST_F(ClassicMicroviewTest, OneStepScroll_EqualsAFullRedrawAtTheNewOrigin)
{
    for (const int direction : {kMicroEast, kMicroSouth, kMicroWest, kMicroNorth}) {
        SCOPED_TRACE(direction);
        centerMicroview(classicMicroview, 100, 100);
        // Centring on 100 gives a first column of 67, which is already odd; setting the low bit
        // keeps it odd whatever the centring gives.
        classicMicroview.firstColumn |= 1;  // the odd first column as well: its cells reach a row up
        drawMicroview(classicMicroview);
        scrollClassicMicroviewStep(direction);
        // The cells are read before the full redraw paints over them in the same buffer; the
        // redraw at the new origin is then the reference.
        const std::vector<platform::Pixel> stepped = cellPixels();
        drawMicroview(classicMicroview);
        const std::vector<platform::Pixel> full = cellPixels();
        ASSERT_EQ(stepped.size(), full.size());
        int differing = 0;
        for (std::size_t p = 0; p < full.size(); ++p)
            differing += stepped[p] != full[p] ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(ClassicMicroviewTest, ViewRectangle_FollowsTheMap_AndEraseGivesTheImageBack)
{
    centerMicroview(classicMicroview, 20, 20);
    drawMicroview(classicMicroview);
    const Microview& v = classicMicroview;
    ASSERT_EQ(v.viewRectShown, 1);
    // Centring on 20 is clamped to first column 0, so a map origin at column 2 puts the rectangle
    // 4 pixels into the image. It is probed one pixel below its corner, on the left edge.
    EXPECT_EQ(v.viewX, v.imageX + 2 * (mapScrollOrigin.column - v.firstColumn));
    EXPECT_EQ(drawing().colorAt(v.viewX, v.viewY + 1), platform::rgb(0, 0, 0));

    eraseMicroviewViewRects();
    const platform::Surface bare = imageCopy();
    // The same pixel as above, seen in the copy: 2 for the margin, and one more downwards for the
    // probe's offset.
    EXPECT_NE(bare.colorAt(v.viewX - v.imageX + 2, v.viewY - v.imageY + 3), platform::rgb(0, 0, 0));
    // Drawing the rectangle and erasing it again must leave each pixel as it was, or traces would
    // build up as the map moves.
    redrawMicroviewViewRect();
    eraseMicroviewViewRects();
    EXPECT_EQ(differences(bare, imageCopy()), 0);

    // A map scroll moves the rectangle with it.
    mapScrollOrigin = {12, 8};
    // The view is a reference to the global, so it shows the new position at once: origin (12, 8)
    // puts the rectangle 24 pixels across and 16 down from the image corner.
    redrawMicroviewViewRect();
    EXPECT_EQ(v.viewX, v.imageX + 2 * (12 - v.firstColumn));
    EXPECT_EQ(v.viewY, v.imageY + 2 * (8 - v.firstRow));
    EXPECT_EQ(drawing().colorAt(v.viewX, v.viewY + 1), platform::rgb(0, 0, 0));
}

TEST_F(ClassicMicroviewTest, RefreshAtAHexOutsideThePart_RecentresOnlyOnThePlayersTurn)
{
    centerMicroview(classicMicroview, 20, 20);
    drawMicroview(classicMicroview);
    const platform::Surface before = imageCopy();
    computerSides = 0;  // the computer moves the first force, whose turn it is
    // Hex 180 lies beyond the 66 columns shown from 0. During the computer's move the view must
    // stay where it is, and as the hex has no cell in it, no pixel changes.
    refreshMicroviewsHex(180, 180, true);
    EXPECT_EQ(classicMicroview.firstColumn, 0);
    EXPECT_EQ(differences(before, imageCopy()), 0);

    computerSides = 2;
    refreshMicroviewsHex(180, 180, true);
    // Centring would give 180 - 33 = 147, which the clamp brings down to 133.
    EXPECT_EQ(classicMicroview.firstColumn, 199 - 66);  // centred as far as the map's edge allows
    EXPECT_NE(differences(before, imageCopy()), 0);

    // A hex in the part: only its cell changes.
    builder->addUnit(0, 160, 160);
    refreshMicroviewsHex(160, 160, true);
    const Microview& v = classicMicroview;
    const int i = 160 - v.firstColumn;
    // The first column 133 is odd, so every second shown column starts a row higher. Column 160 is
    // the 27th after the first and is one of those, so its row is found one cell further down, at
    // 160 - 133 + 1 = 28.
    const MicroviewCell cell = microviewCell(v, i, 160 - v.firstRow + ((i & 1) && (v.firstColumn & 1) ? 1 : 0));
    const std::optional<PlaceholderCell> shown = placeholderCellOf(drawing().colorAt(cell.x, cell.y));
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(sheetLayouts()[shown->sheet].baseName, "microtiles_misc");
    EXPECT_EQ(shown->column, 1);
    EXPECT_EQ(shown->row, 0);
}

TEST_F(ClassicMicroviewTest, Click_CentresTheMapOnTheHexUnderTheCursor)
{
    centerMicroview(classicMicroview, 60, 60);
    drawMicroview(classicMicroview);
    // Centring on 60 makes 27 the first column and row, so this cell is hex (37, 39), well away
    // from the centre; the map has to move for the check to pass.
    const MicroviewCell cell = microviewCell(classicMicroview, 10, 12);
    cursorPos = LayoutPoint{cell.x, cell.y};
    classicMicroviewClickIfShown();
    EXPECT_EQ(mapViewCenterHex(), (MapHex{cell.column, cell.row}));

    // Outside the image nothing happens.
    const MapHex centre = mapViewCenterHex();
    // Inside the frame but outside the image, where no hex lies under the cursor.
    cursorPos = LayoutPoint{classicMicroview.frameX + 2, classicMicroview.frameY + 2};
    classicMicroviewClick();
    EXPECT_EQ(mapViewCenterHex(), centre);
}

TEST_F(ClassicMicroviewTest, WindowGestures_TakeClicksInTheBox_FollowDrags_AndDescribeTheHex)
{
    centerMicroview(classicMicroview, 60, 60);
    drawMicroview(classicMicroview);
    const MicroviewCell cell = microviewCell(classicMicroview, 10, 12);
    const MapHex hex{cell.column, cell.row};
    cursorPos = LayoutPoint{cell.x, cell.y};
    EXPECT_EQ(classicMicroviewHexAt(cursorPos), hex);
    // The click is both taken and acted on: the return value says that the box used it, and the
    // map is then centred on the hex.
    ASSERT_TRUE(classicMicroviewTakesClick(0));
    EXPECT_EQ(mapViewCenterHex(), hex);

    std::string first;
    std::string second;
    loadCursors();  // the finger over the image comes from the cursor table
    EXPECT_NE(hoverStatusTexts(first, second), nullptr);
    EXPECT_EQ(second, "Click to center on this location.");
    EXPECT_EQ(first.rfind("Location " + std::to_string(hex.column) + "," + std::to_string(hex.row) + ", ", 0), 0u)
        << first;

    // Beside the framework panels the box is not there: the click and the hover go to the map.
    screenLayout.frameworkPanelsOn = 1;
    EXPECT_FALSE(classicMicroviewTakesClick(0));
    // The texts are emptied first, because the earlier hover's wording would otherwise still be
    // there and fail the check.
    first.clear();
    second.clear();
    hoverStatusTexts(first, second);
    EXPECT_NE(second, "Click to center on this location.");
    screenLayout.frameworkPanelsOn = 0;

    // One pixel up and left of the frame corner is already outside the box, so the click is
    // refused.
    cursorPos = LayoutPoint{classicMicroview.frameX - 1, classicMicroview.frameY - 1};
    EXPECT_FALSE(classicMicroviewTakesClick(0));

    followMicroviewDrag(100, 90);
    // A drag centres the views on the hex given: 100 and 90 give first column 67 and first row 57,
    // and adding 33 to each gives the hex back.
    EXPECT_EQ(microviewsCentreHex(), (MapHex{100, 90}));
}

}  // namespace
