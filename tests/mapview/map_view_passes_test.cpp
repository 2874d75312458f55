// Whole-view passes: the filters of the kinds, overlays once per outermost pass, the 3d figures
// over their neighbours, and the one-step scroll and single-hex redraws giving the same picture as
// a full pass.
#include "model/program_state.h"
#include "graphics/main_window_messages.h"
#include "mapview/terrain_tiles.h"
#include "model/hex_stack_links.h"
#include "model/hex_stacks.h"
#include "mapview/microview.h"
#include "mapview/unit_layer.h"
#include "engine/move_preview.h"
#include "engine/path_step_list.h"
#include "model/play_state.h"
#include "graphics/flag_icons.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/view_metrics.h"
#include "mapview/map_hexes.h"
#include "map_view_fixture.h"

#include <cstring>
#include <functional>
#include <vector>

namespace {

using MapViewPassTest = MapViewTest;

// Each kind is asked about every position from (-2, -2) to (13, 11), which reaches past the
// fixture's 11, 9 map on each side, so a filter that accepts a position off the map shows up. The
// hits are collected column by column and compared as a list, so an expected list must be in that
// order too.
TEST_F(MapViewPassTest, Filters_ByKind)
{
    builder->addUnit(0, 2, 2);
    builder->addUnit(1, 3, 3);
    builder->conditionFlags(4, 4, kHexAirfield).conditionFlags(5, 5, kHexAnchorage);
    // Hex (6, 6) is an airfield that is also non-playable. It is missing from the airfield kind's
    // expected list, so that filter has to refuse it although the airfield flag is set.
    builder->conditionFlags(6, 6, kHexAirfield | kHexNonPlayable).hexByte(7, 7, 44, 5);
    currentSide = 1;
    struct Case {
        int kind;
        std::vector<MapHex> accepted;
    };
    const Case cases[] = {
        {kRedrawUnitHexes, {{2, 2}, {3, 3}}},
        {kRedrawUnitLayerOnly, {{2, 2}, {3, 3}}},
        {kRedrawSideToMoveUnitHexes, {{3, 3}}},
        {kRedrawAirfieldHexes, {{4, 4}}},
        {kRedrawPortHexes, {{5, 5}}},
        {kRedrawObjectiveHexes, {{7, 7}}},
    };
    for (const Case& c : cases) {
        std::vector<MapHex> accepted;
        for (int column = -2; column < 14; ++column)
            for (int row = -2; row < 12; ++row)
                if (redrawKindAccepts(c.kind, column, row))
                    accepted.push_back({column, row});
        EXPECT_EQ(accepted, c.accepted) << "kind " << c.kind;
    }
    for (const int allLike : {0, 2, 3, 9, -1})
        EXPECT_TRUE(redrawKindAccepts(allLike, -1, 40)) << allLike;
}

TEST_F(MapViewPassTest, All_DrawsOffMapPositionsAndEveryHex)
{
    // This origin brings positions left of and above the map into the view. The off-map position
    // (-1, 0) must show cell (1, 1) of tiles_misc and the map hex (4, 4) cell (8, 0); for the
    // corner hex (0, 0) just the ten characters of the sheet's name are compared.
    mapScrollOrigin = {-2, -2};
    scribble();
    drawMapView(kRedrawAll);
    EXPECT_EQ(cellNameAtHex(-1, 0), cellName("tiles_misc", 1, 1));
    EXPECT_EQ(cellNameAtHex(0, 0).substr(0, 10), "tiles_misc");
    EXPECT_EQ(cellNameAtHex(4, 4), cellName("tiles_misc", 8, 0));
    EXPECT_TRUE(pending(kMsgPresent));
}

TEST_F(MapViewPassTest, UnitHexes_OnAMapWithoutUnits_DrawsNothingButAsksForPresentation)
{
    scribble();
    // A presentation request already in the queue would satisfy the last check by itself. With the
    // queue emptied, a pending kMsgPresent has to come from the pass below, which must ask for it
    // even though no hex got through its filter.
    platform::clearMessageQueue();
    const platform::ColorRef before = mapBuffer().colorAt(100, 100);
    drawMapView(kRedrawUnitHexes);
    EXPECT_EQ(mapBuffer().colorAt(100, 100), before);
    EXPECT_TRUE(pending(kMsgPresent));
}

TEST_F(MapViewPassTest, OverlayModes_BackWhenThePassesEnd)
{
    // While hexes are drawn the overlay modes read 0; every pass, in every view, puts them back.
    builder->addUnit(0, 3, 3);
    for (const int view : {0, 2}) {
        useView(view);
        // The two modes get different non-zero values, so a pass that leaves them at 0 or mixes
        // them up fails. The filtered pass runs straight after the full one and can put the values
        // back only if the full pass did so too.
        mapView.rangeRingMode = 1;
        mapView.formationLineMode = 2;
        drawMapView(kRedrawAll);
        drawMapView(kRedrawUnitHexes);
        EXPECT_EQ(mapView.rangeRingMode, 1) << view;
        EXPECT_EQ(mapView.formationLineMode, 2) << view;
        EXPECT_EQ(drawMapViewNesting, 0) << view;
    }
}

TEST_F(MapViewPassTest, ThreeDViews_FiguresOverlapTheHexesDrawnAfterThem)
{
    for (const int view : {2, 3}) {
        useView(view);
        zarvonne::test::ScenarioBuilder fresh(11, 9);
        fresh.addUnit(0, 4, 4);
        load3dBaseBitmaps();  // the figures: the default picture's placeholder
        mapScrollOrigin = {0, 0};
        scribble();
        drawMapView(kRedrawAll);
        // The figure reaches up into the box of the hex north of it, which is drawn later in the
        // column; it must still show there.
        const LayoutPoint p = hexToScreen(4, 4);
        // The probe starts at the centre of the box and goes up 8 + 18 = 26 pixels in view 2, or 4
        // + 9 = 13 in view 3. The check that follows makes sure this is above the box's top edge;
        // at a point inside the box the sheet's name would say nothing about the overlap.
        const int x = p.x + hexBoxWidth() / 2;
        const int y = p.y + hexBoxHeight() / 2 - (view == 2 ? 8 : 4) - (view == 2 ? 18 : 9);
        EXPECT_LT(y, p.y) << "view " << view;
        EXPECT_EQ(sheetAt(x, y), "i00000g") << "view " << view;
    }
}

TEST_F(MapViewPassTest, ScrollSteps_GiveTheSamePictureAsAFullPass_InEveryViewAndBothLayouts)
{
    builder->addUnit(0, 3, 3);
    builder->addUnit(1, 5, 4);
    builder->feature(4, 4, kFeatureForest, 63).feature(6, 2, kFeatureRiver, 9).feature(2, 6, kFeatureRoad, 18);
    // The list holds each direction from 0 to 8 at least once, 8 being the step that stays where
    // it is. The odd directions change the column by one, so both odd and even origin columns come
    // up.
    const int steps[] = {2, 3, 4, 5, 6, 7, 0, 1, 2, 4, 4, 6, 0, 1, 3, 5, 7, 8};
    for (const bool panels : {false, true}) {
        for (int view = 0; view < viewModeCount; ++view) {
            useView(view, panels);
            mapScrollOrigin = {-1, -1};
            scribble();
            drawMapView(kRedrawAll);
            for (const int direction : steps) {
                scrollMapOneStep(direction);
                // Both pictures come from the same back buffer, so the scrolled one is copied
                // before the scribble wipes it. After the scribble, a pixel the full pass fails to
                // paint stands out, and the result of that pass is the picture from which the next
                // step scrolls.
                const std::vector<platform::Pixel> scrolled = viewPixels();
                const MapHex origin = mapScrollOrigin;
                scribble();
                drawMapView(kRedrawAll);
                ASSERT_EQ(mapScrollOrigin, origin);
                ASSERT_EQ(firstDifference(scrolled, viewPixels()), "")
                    << "view " << view << (panels ? " classic" : " map-only") << " after direction " << direction
                    << " at origin " << origin.column << "," << origin.row;
            }
        }
    }
}

TEST_F(MapViewPassTest, ScrollOrigin_MovesByTheDirectionTable)
{
    struct Case {
        int direction;
        MapHex from, to;
    };
    // For directions 1, 3, 5 and 7 the change of row depends on whether the starting column is
    // even or odd: direction 1 takes (4, 4) to (5, 3) but (5, 4) to (6, 4). Directions 2 and 6
    // move two columns, so the parity stays and the row with it.
    const Case cases[] = {
        {0, {4, 4}, {4, 3}}, {1, {4, 4}, {5, 3}}, {1, {5, 4}, {6, 4}}, {2, {4, 4}, {6, 4}},
        {3, {4, 4}, {5, 4}}, {3, {5, 4}, {6, 5}}, {4, {4, 4}, {4, 5}}, {5, {4, 4}, {3, 4}},
        {5, {5, 4}, {4, 5}}, {6, {4, 4}, {2, 4}}, {7, {4, 4}, {3, 3}}, {7, {5, 4}, {4, 4}},
        {8, {4, 4}, {4, 4}},
    };
    for (const Case& c : cases) {
        mapScrollOrigin = c.from;
        scrollMapOneStep(c.direction);
        EXPECT_EQ(mapScrollOrigin, c.to) << "direction " << c.direction << " from " << c.from.column;
    }
}

TEST_F(MapViewPassTest, ScrollEast_RepaintsOnlyTheUncoveredStrip)
{
    mapScrollOrigin = {0, 0};
    drawMapView(kRedrawAll);
    calls.clear();
    // A marker pixel in the kept part moves with the picture and is not painted over.
    mapBuffer().setColorAt(300, 150, platform::rgb(255, 0, 255));
    // The classic mini-map's view rectangle follows the step.
    screenLayout.frameworkPanelsOn = 0;
    layOutClassicMicroview();
    scrollMapOneStep(2);
    // Direction 2 moves the origin two columns, and the kept part of the picture slides 80 pixels
    // to the left, so the marker set at 300 must turn up at 220.
    EXPECT_EQ(mapBuffer().colorAt(300 - 80, 150), platform::rgb(255, 0, 255));
    const Microview& mini = classicMicroview;
    EXPECT_EQ(mini.viewRectShown, 1);
    // The mini-map uses two pixels for each column. The origin column went from 0 to 2, so the
    // rectangle's left edge must stand at imageX + 2 * (2 - firstColumn).
    EXPECT_EQ(mini.viewX, mini.imageX + 2 * (mapScrollOrigin.column - mini.firstColumn));
    classicMicroview = Microview{};
}

TEST_F(MapViewPassTest, HexRedraws_GiveTheSamePictureAsAFullPass_InEveryViewLayoutAndGroundSource)
{
    // Neighbours whose boxes overlap the changed hexes carry units and marks: a hex redrawn on its
    // own must not lay its ground over them, nor leave a counter that left standing out of its box.
    struct Change {
        const char* name;
        std::function<void()> change;
        std::vector<MapHex> redrawn;
    };
    // The ground hex by hex is the tests' reference: once, in the map-only layout.
    const struct {
        bool tiles, panels;
    } setups[] = {{true, false}, {true, true}, {false, false}};
    for (const auto& [tiles, panels] : setups)
        for (int view = 0; view < viewModeCount; ++view) {
            builder = std::make_unique<zarvonne::test::ScenarioBuilder>(11, 9);
            CUnitType* mover = builder->addUnit(0, 4, 4);
            builder->addUnit(1, 5, 4);
            builder->addUnit(0, 4, 3);
            builder->addUnit(1, 3, 4);
            builder->conditionFlags(5, 5, kHexAirfield).conditionFlags(3, 3, kHexAnchorage);
            useView(view, panels);
            load3dBaseBitmaps();
            setTerrainTilesOn(tiles);
            mapScrollOrigin = {1, 1};
            cursorHex = {5, 3};
            // The changes add up in the order of this list: the port, for instance, is marked on
            // (4, 4) after the unit has left it. Where something moves, both the old and the new
            // hex are redrawn, as redrawing just the new one would leave the old frame or counter
            // standing.
            const Change changes[] = {
                {"the hex drawn again unchanged", [] {}, {{4, 4}}},
                {"the cursor frame moved", [] { cursorHex = {4, 5}; }, {{5, 3}, {4, 5}}},
                {"a unit moved to a neighbour",
                 [mover] {
                     liftUnitFromHex(mover, false, true);
                     appendUnitToHexStack(5, 5, mover);
                 },
                 {{4, 4}, {5, 5}}},
                {"a forest planted under a neighbour's counter", [this] { builder->feature(4, 3, kFeatureForest, 63); },
                 {{4, 3}}},
                {"a port marked", [this] { builder->conditionFlags(4, 4, kHexAnchorage); }, {{4, 4}}},
            };
            scribble();
            drawMapView(kRedrawAll);
            for (const Change& c : changes) {
                c.change();
                for (const MapHex hex : c.redrawn)
                    redrawHex(hex.column, hex.row, true, false, true);
                const std::vector<platform::Pixel> redrawn = viewPixels();
                scribble();
                drawMapView(kRedrawAll);
                ASSERT_EQ(firstDifference(redrawn, viewPixels()), "")
                    << "view " << view << (panels ? " classic" : " map-only")
                    << (tiles ? " ground from tiles" : " ground hex by hex") << ": " << c.name;
            }
        }
    // The choice of ground source outlives the test. The last setup switched the tiles off, so
    // they are switched on again, and tiles made from this test's maps are dropped.
    setTerrainTilesOn(true);
    dropTerrainTiles();
}

// The first and last positions a full pass visits (the odd columns' first row lies half a row
// higher) and one well inside, for an odd origin column.
std::vector<MapHex> viewEdgeHexes()
{
    // The divisions round down, and the added amounts take in positions that are partly visible at
    // the far edges. With a spacing of 40, a view 820 pixels wide gives 20 + 1 = 21 columns, and
    // from origin column 3 the last hex of the list lies in column 3 + 21 = 24.
    const int columns = mapBufferRect.width / hexColumnSpacing() + 1;
    const int rows = mapBufferRect.height / hexRowHeight() + 2;
    const MapHex o = mapScrollOrigin;
    return {{o.column, o.row},
            {o.column + 1, o.row - 1},
            {o.column + columns / 2, o.row + rows / 2},
            {o.column + columns - 1, o.row + rows - 1},
            {o.column + columns, o.row + rows}};
}

// The tiny views' unit dots, the supply and border sheets as placeholders, and every size of the
// flags one plain colour.
void loadMarkSheets(int view)
{
    loadMicrotiles();
    const std::string prefix(viewMetrics(view).prefix);
    for (UberBitmap* sheet : {&supplyTilesBitmap, &bordersBitmap})
        sheet->Make(sheet->baseName(), prefix);
    // The table is indexed by slot; the zero rows for slots 2, 3 and 4, which are not loaded here,
    // keep slot 5 at index 5. Each loaded slot gets its own shade, for example blue 30 + 5 = 35
    // for slot 5.
    const int sizes[6][2] = {{180, 480}, {90, 240}, {0, 0}, {0, 0}, {0, 0}, {360, 960}};
    for (const int slot : {0, 1, 5}) {
        auto image = std::make_shared<platform::Surface>(sizes[slot][0], sizes[slot][1]);
        image->fill(platform::pixelFromColor(platform::rgb(10, 20, 30 + slot)));
        flagsBitmap.saved[slot] =
            UberBitmapImage{image, nullptr, false, false, sizes[slot][0], sizes[slot][1], slot, "flags"};
    }
}

TEST_F(MapViewPassTest, AboveGroundListing_GivesTheFrameOfEveryPositionVisited_InEveryView)
{
    // Each case puts its marks on the view's edge positions after a first pass, so the second
    // pass also shows a listing made afresh for hexes changed since. Each mark must change the
    // frame in some view: a listing that leaves its hexes out then fails.
    struct Case {
        const char* name;
        std::function<void(zarvonne::test::ScenarioBuilder&, const std::vector<MapHex>&)> mark;
    };
    using Builder = zarvonne::test::ScenarioBuilder;
    // Turns a mark for one hex into a mark for the whole list, the form the table stores. The
    // function is captured by copy because the returned one is called after eachHex has ended.
    const auto eachHex = [](auto&& apply) {
        return [apply](Builder& b, const std::vector<MapHex>& hexes) {
            for (const MapHex h : hexes)
                apply(b, h);
        };
    };
    const Case cases[] = {
        {"units", eachHex([](Builder& b, MapHex h) { b.addUnit(0, h.column, h.row); })},
        {"ports and airfields under the counters",
         eachHex([](Builder& b, MapHex h) { b.conditionFlags(h.column, h.row, kHexAnchorage | kHexAirfield); })},
        {"ports and airfields over the counters", eachHex([](Builder& b, MapHex h) {
             mapOptions.ports = mapOptions.airfields = 2;
             b.conditionFlags(h.column, h.row, kHexAnchorage | kHexAirfield);
         })},
        {"objectives under the counters", eachHex([](Builder& b, MapHex h) { b.hexByte(h.column, h.row, 44, 5); })},
        {"objectives over the counters", eachHex([](Builder& b, MapHex h) {
             mapOptions.objectives = 2;
             b.hexByte(h.column, h.row, 44, 5);
         })},
        {"supply points", eachHex([](Builder& b, MapHex h) { b.supplyPoint(0, h.column, h.row, 5); })},
        {"supply state", eachHex([](Builder& b, MapHex h) {
             mapOptions.supply = 2;
             b.hexByte(h.column, h.row, 40, 0x11);  // in the supply net, and seen by the side
         })},
        {"possession borders", eachHex([](Builder& b, MapHex h) {
             b.hexByte(h.column, h.row, 39, kHexOwnerForce2).hexByte(h.column, h.row, 40, 0x01);
         })},
        {"exclusion zones", eachHex([](Builder& b, MapHex h) {
             b.hexByte(h.column, h.row, 41, kHexExclusionZone1 | kHexExclusionZone2);
         })},
        {"extra distance", eachHex([](Builder& b, MapHex h) { b.hexByte(h.column, h.row, 45, 1); })},
        {"combat rounds used", eachHex([](Builder& b, MapHex h) {
             mapOptions.battleTimeStamps = 1;
             b.hexByte(h.column, h.row, 47, 10);
         })},
        {"the cursor frame", [](Builder& b, const std::vector<MapHex>& hexes) {
             cursorHex = hexes[2];
             b.hexByte(hexes[2].column, hexes[2].row, 40, static_cast<std::uint8_t>(viewingSideMarks()));
         }},
        {"a planned path", [](Builder& b, const std::vector<MapHex>& hexes) {
             // With the origin at (3, 3) the second edge hex is (4, 2), so the route runs from the
             // unit down through (4, 3) and (4, 4) to (4, 5).
             selectedUnit = b.addUnit(0, hexes[1].column, hexes[1].row);
             showRouteFrom(hexes[1]);
         }},
    };
    const auto frame = [this](bool listed) {
        setAboveGroundListingEnabled(listed);
        scribble();
        drawMapView(kRedrawAll);
        return viewPixels();
    };
    for (const Case& c : cases) {
        bool shown = false;
        for (int view = 0; view < viewModeCount; ++view) {
            // The map is large so that the far edge hexes of views with small hexes still lie on
            // it and can take a mark. The origin (3, 3) does the same for the near edge, where the
            // list goes one row higher than the origin.
            builder = std::make_unique<zarvonne::test::ScenarioBuilder>(199, 199);
            useView(view);
            loadMarkSheets(view);
            mapOptions = MapOptions{};
            mapOptions.placeNames = 0;  // labels reach every hex of the big views
            mapScrollOrigin = {3, 3};
            cursorHex = MapHex{kNoCursorHex, 0};
            // This frame is drawn with the listing on and before the marks, so a listing already
            // exists that knows nothing of them. The last frame of the round must not reuse it.
            const std::vector<platform::Pixel> bare = frame(true);
            c.mark(*builder, viewEdgeHexes());
            const std::vector<platform::Pixel> everyPosition = frame(false);
            shown = shown || firstDifference(bare, everyPosition) != "";
            EXPECT_EQ(firstDifference(everyPosition, frame(true)), "") << c.name << " in view " << view;
            // The selected unit and the step list belong to this round's scenario. Both are
            // cleared before the next round, or its bare picture could already show a path and
            // refer to a unit of the old map.
            selectedUnit = nullUnit;
            forgetPathPreview();
            endPathStepListAt(0);
        }
        EXPECT_TRUE(shown) << c.name << " draws nothing in any view";
    }
    setAboveGroundListingEnabled(true);
    for (const int slot : {0, 1, 5})
        flagsBitmap.saved[slot] = UberBitmapImage{};
    flagsBitmap.current = UberBitmapImage{};
}

}  // namespace
