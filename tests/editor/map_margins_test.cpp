// The map's margins: shifting the content with every stored position, clipping and inserting at
// the edges, and the clean-ups with their notices in order.
#include "editor/map_margins.h"

#include "base/game_host.h"
#include "engine/undo_snapshot.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/region_labels.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using zarvonne::test::ScenarioBuilder;

class MapMarginsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        programState = kStateMapEditor;
        headlessHost().clear();
    }
    void TearDown() override { programState = kStateEntryScreen; }

    static std::vector<std::string> noticeTexts()
    {
        std::vector<std::string> texts;
        for (const auto& n : headlessHost().notices)
            texts.push_back(std::string(n.title) + ": " + std::string(n.text));
        return texts;
    }
    static TerrainTile& tileAt(int column, int row) { return terrainGrid[hexIndex(column, row)]; }
};

// A 60 x 100 map with something at (20, 30) in every table that keeps a map position.
struct Stocked {
    ScenarioBuilder builder{59, 99};
    CUnitType* unit = nullptr;
    Stocked()
    {
        builder.feature(20, 30, kFeatureForest, 0x40).feature(59, 99, kFeatureRocky, 0x40);
        unit = builder.addUnit(0, 20, 30);
        unit->targetColumn = 21;
        unit->targetRow = 31;
        builder.formation(0, 0, 1, 20, 30);
        builder.supplyPoint(1, 20, 30, 50);
        ScenarioBuilder::place(3, 20, 30, "Vell");
        builder.event(5, 1, 3, 0, 0);      // a location trigger
        eventTable[5].column = 20;
        eventTable[5].row = 30;
        builder.event(6, 3, 51, 0, 0);     // orders and emphasis in the location fields
        eventTable[6].column = 7;
        eventTable[6].row = 2;
    }
};

}  // namespace

TEST_F(MapMarginsTest, InsertingRowsOnTop_MovesTheMapAndEveryPosition)
{
    Stocked s;
    // A point at the end of another force's last track, behind empty points: a track is looked
    // over whole, not up to its first empty point.
    formationTable[1][kFormationsPerForce - 1].objectives[kObjectiveTracks - 1][kObjectivesPerTrack - 1] = {20, 30, 7};
    shiftMap(0, 10);
    EXPECT_EQ(mapMaxRow, 109);
    EXPECT_EQ(mapMaxColumn, 59);
    EXPECT_EQ(tileAt(20, 40).byteAt(kFeatureForest), 0x40);
    EXPECT_EQ(tileAt(59, 109).byteAt(kFeatureRocky), 0x40);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(tileAt(20, r).byteAt(kFeatureForest), 0) << r;
    EXPECT_EQ(hexUnitHead[hexIndex(20, 40)], getUnitIndex(s.unit));
    EXPECT_EQ(hexUnitHead[hexIndex(20, 30)], kNoUnit);
    struct Position {
        const char* what;
        int column;
        int row;
    };
    const Position moved[] = {
        {"unit", s.unit->column, s.unit->row},
        {"target", s.unit->targetColumn - 1, s.unit->targetRow - 1},
        {"objective", formationTable[0][0].objectives[0][0].column, formationTable[0][0].objectives[0][0].row},
        {"objective behind empty points",
         formationTable[1][kFormationsPerForce - 1].objectives[kObjectiveTracks - 1][kObjectivesPerTrack - 1].column,
         formationTable[1][kFormationsPerForce - 1].objectives[kObjectiveTracks - 1][kObjectivesPerTrack - 1].row},
        {"supply point", supplyPoints[1][0].column, supplyPoints[1][0].row},
        {"place", placeNames[3].column, placeNames[3].row},
        {"event", eventTable[5].column, eventTable[5].row},
    };
    for (const Position& p : moved) {
        EXPECT_EQ(p.column, 20) << p.what;
        EXPECT_EQ(p.row, 40) << p.what;
    }
    // The orders and emphasis of an effect 51 are no location.
    EXPECT_EQ(eventTable[6].column, 7);
    EXPECT_EQ(eventTable[6].row, 2);
}

// The undo's snapshot tells which tracks need no reading; a point written after it, behind empty
// points, in a full track or at the map's edges, moves all the same, with and without the watch.
TEST_F(MapMarginsTest, ShiftAfterASnapshot_MovesEveryObjectivePoint)
{
    struct Written {
        int force;
        int formation;
        int track;
        int point;
        int column;
        int row;
    };
    struct Case {
        const char* what;
        bool fullTrack;  // every point of the first one's track set, the rest as given
        std::vector<Written> points;
    };
    const Case cases[] = {
        {"the last point of the last track, behind empty points", false,
         {{1, kFormationsPerForce - 1, kObjectiveTracks - 1, kObjectivesPerTrack - 1, 20, 30}}},
        {"the first point of the first track", false, {{0, 0, 0, 0, 20, 30}}},
        {"points with gaps between them", false, {{0, 17, 2, 3, 5, 6}, {0, 17, 2, 50, 7, 8}, {0, 17, 2, 97, 9, 10}}},
        {"a full track", true, {{1, 250, 1, 0, 11, 12}}},
        {"points at the map's corners", false, {{0, 900, 4, 10, 0, 0}, {0, 900, 4, 11, 59, 99}, {1, 3, 0, 40, 59, 0}}},
    };
    for (const bool watch : {true, false}) {
        setUndoWriteTracking(watch);
        for (const Case& c : cases) {
            for (const bool beforeSnapshot : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + (beforeSnapshot ? ", before the snapshot" : ", after it") +
                             (watch ? "" : ", no watch"));
                ScenarioBuilder builder{59, 99};
                const auto write = [&] {
                    if (c.fullTrack) {
                        const Written& w = c.points.front();
                        for (Objective& point : formationTable[w.force][w.formation].objectives[w.track])
                            point = {w.column, w.row, 4};
                    }
                    for (const Written& w : c.points)
                        formationTable[w.force][w.formation].objectives[w.track][w.point] = {w.column, w.row, 5};
                };
                if (beforeSnapshot)
                    write();
                saveUndoSnapshot();
                if (!beforeSnapshot)
                    write();
                shiftMap(6, 4);
                for (const Written& w : c.points) {
                    const Objective& moved = formationTable[w.force][w.formation].objectives[w.track][w.point];
                    EXPECT_EQ(moved.column, w.column + 6) << w.formation << " " << w.point;
                    EXPECT_EQ(moved.row, w.row + 4) << w.formation << " " << w.point;
                }
                if (c.fullTrack) {
                    const Written& w = c.points.front();
                    for (const Objective& point : formationTable[w.force][w.formation].objectives[w.track])
                        EXPECT_EQ(point.column, w.column + 6);
                }
            }
        }
    }
    setUndoWriteTracking(true);
}

// Every unit with equipment moves with the map, by its place and by its target, the first and the
// last of the table among them; one without equipment, or with neither a place nor a target, keeps
// its numbers. With a few units on the map and with enough that their pages count as written at
// once; an undo then brings every unit back.
TEST_F(MapMarginsTest, Shift_MovesEveryEquippedUnitAndTarget_AndUndoBringsThemBack)
{
    for (const int crowd : {3, 300}) {
        SCOPED_TRACE(std::to_string(crowd) + " units on the map");
        ScenarioBuilder builder{59, 99};
        std::vector<CUnitType*> onMap;
        for (int i = 0; i < crowd; ++i)
            onMap.push_back(builder.addUnit(i % 2, i % 50, i % 90));
        ASSERT_EQ(getUnitIndex(onMap.front()), 0);
        CUnitType& last = unitTable[kUnitCount - 1];
        ScenarioBuilder::giveSlots(&last, {{1, 5}});
        last.targetColumn = 40;
        last.targetRow = 41;
        CUnitType* aiming = builder.addUnitOffMap(1);
        aiming->targetColumn = 2;
        aiming->targetRow = 3;
        CUnitType* idle = builder.addUnitOffMap(0);
        CUnitType* bare = builder.addUnit(0, 30, 31);
        bare->targetColumn = 32;
        bare->targetRow = 33;
        ScenarioBuilder::giveSlots(bare, {});
        const std::vector<CUnitType> before(std::begin(unitTable), std::end(unitTable));
        saveUndoSnapshot();

        shiftMap(6, 4);
        struct Expected {
            const CUnitType* unit;
            int column;
            int row;
            int targetColumn;
            int targetRow;
        };
        std::vector<Expected> expected{
            {&last, kOffMap, kOffMap, 46, 45},
            {aiming, kOffMap, kOffMap, 8, 7},
            {idle, kOffMap, kOffMap, kOffMap, kOffMap},
            {bare, 30, 31, 32, 33},
        };
        for (int i = 0; i < crowd; ++i)
            expected.push_back({onMap[static_cast<std::size_t>(i)], i % 50 + 6, i % 90 + 4, kOffMap, kOffMap});
        for (const Expected& e : expected) {
            EXPECT_EQ(e.unit->column, e.column) << getUnitIndex(e.unit);
            EXPECT_EQ(e.unit->row, e.row) << getUnitIndex(e.unit);
            EXPECT_EQ(e.unit->targetColumn, e.targetColumn) << getUnitIndex(e.unit);
            EXPECT_EQ(e.unit->targetRow, e.targetRow) << getUnitIndex(e.unit);
        }
        undoLastAction(false);
        EXPECT_EQ(std::memcmp(unitTable, before.data(), sizeof unitTable), 0);
    }
}

TEST_F(MapMarginsTest, ClipThenInsertOnTheRight_BringsTheColumnsBack_UnitsTakenOff)
{
    Stocked s;
    s.builder.feature(57, 10, kFeatureHills, 0x40);
    CUnitType* edge = s.builder.addUnit(1, 57, 10);
    setMapSize(mapMaxColumn - 5, mapMaxRow);
    cleanUpOffMap();
    EXPECT_EQ(edge->column, kOffMap);
    EXPECT_EQ(edge->targetColumn, kOffMap);  // its old place became its target, also off the map
    EXPECT_EQ(hexUnitHead[hexIndex(57, 10)], kNoUnit);
    setMapSize(mapMaxColumn + 5, mapMaxRow);
    EXPECT_EQ(mapMaxColumn, 59);
    EXPECT_EQ(tileAt(57, 10).byteAt(kFeatureHills), 0x40);
    EXPECT_EQ(s.unit->column, 20);
}

TEST_F(MapMarginsTest, ClippingTheLeft_ShiftsBack_AndTheCleanUpsNoticeInOrder)
{
    Stocked s;
    s.builder.place(4, 1, 1, "Corner");
    s.builder.supplyPoint(0, 2, 2, 10);
    s.builder.formation(0, 1, 1, 3, 3);
    CUnitType* west = s.builder.addUnit(0, 3, 5);
    eventTable[7] = eventTable[5];
    eventTable[7].column = 1;
    shiftMap(-10, 0);
    EXPECT_EQ(mapMaxColumn, 49);
    EXPECT_EQ(tileAt(10, 30).byteAt(kFeatureForest), 0x40);
    EXPECT_EQ(tileAt(59, 99).byteAt(kFeatureRocky), 0x40);  // beyond the new bounds: kept
    EXPECT_EQ(s.unit->column, 10);
    EXPECT_EQ(west->column, -7);
    cleanUpOffMap();
    EXPECT_EQ(west->column, kOffMap);
    EXPECT_EQ(placeNames[4].column, kOffMap);
    EXPECT_EQ(placeNames[4].name[0], '\0');
    EXPECT_EQ(placeNames[3].column, 10);
    EXPECT_EQ(supplyPoints[0][0].column, kOffMap);
    EXPECT_EQ(formationTable[0][1].objectives[0][0].column, kOffMap);
    EXPECT_EQ(eventTable[7].column, -9);  // events are only reported
    EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"Notice: Off map|units have|been undeployed.",
                                                       "Notice: Off map|objectives have|been removed.",
                                                       "Notice: Off map|place names have|been removed.",
                                                       "Notice: Off map supply|points have|been removed."}));
}

TEST_F(MapMarginsTest, EventsOutsideTheMap_AreOnlyReported)
{
    Stocked s;
    setMapSize(19, 19);
    headlessHost().clear();
    checkEventsOnMap();
    EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"Notice: Please review|the event list."}));
    EXPECT_EQ(eventTable[5].column, 20);
    // Free records and effect 51's codes are no location.
    eventTable[5].column = kOffMap;
    headlessHost().clear();
    checkEventsOnMap();
    EXPECT_TRUE(noticeTexts().empty());
}

TEST_F(MapMarginsTest, SetMapSize_KeepsTheBoundsWithin20And700Hexes)
{
    ScenarioBuilder builder{59, 39};
    struct Case {
        int column;
        int row;
        int wantColumn;
        int wantRow;
    };
    const Case cases[] = {{9, 9, 19, 19}, {799, 39, 699, 39}, {-5, 1000, 19, 699}, {40, 30, 40, 30}};
    for (const Case& c : cases) {
        setMapSize(c.column, c.row);
        EXPECT_EQ(mapMaxColumn, c.wantColumn) << c.column;
        EXPECT_EQ(mapMaxRow, c.wantRow) << c.row;
    }
}

TEST_F(MapMarginsTest, Boundaries_DoneAppliesTheSize_CancelKeepsEverything)
{
    struct Case {
        std::vector<int> choices;
        std::vector<int> numbers;
        int wantColumn;
        int wantRow;
    };
    const Case cases[] = {
        {{1, 3}, {10}, 19, 59},        // X 10 gives 20 columns
        {{1, 2, 3}, {800, 45}, 699, 44},
        {{1, 2, 4}, {30, 30}, 59, 59},  // Cancel after edits: nothing changes
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder{59, 59};
        ScriptedPrompts& prompts = scriptedPrompts();
        prompts = ScriptedPrompts{};
        prompts.answers.assign(c.choices.begin(), c.choices.end());
        prompts.numberAnswers.assign(c.numbers.begin(), c.numbers.end());
        setMapBoundaries();
        EXPECT_EQ(mapMaxColumn, c.wantColumn) << c.choices.size();
        EXPECT_EQ(mapMaxRow, c.wantRow) << c.choices.size();
        ASSERT_FALSE(prompts.asked.empty());
        EXPECT_EQ(prompts.asked[0].title, "Map Boundaries");
        EXPECT_EQ(prompts.asked[0].buttons, (std::vector<std::string>{"X boundary: 60", "Y boundary: 60", "Done", "Cancel"}));
    }
    scriptedPrompts() = ScriptedPrompts{};
}

namespace {

// The shift as a walk over every hex: where a hex's bytes and stack head come from, or that it is
// cleared (a margin let in) or kept (beyond the bounds after a clip). The oracle of the block copy.
void referenceShift(const std::vector<TerrainTile>& tiles, const std::vector<std::int16_t>& heads, int dx, int dy,
                    int maxColumn, int maxRow, std::vector<TerrainTile>& outTiles, std::vector<std::int16_t>& outHeads)
{
    outTiles = tiles;
    outHeads = heads;
    const bool clipping = dx <= 0 && dy <= 0;
    for (int c = 0; c < kMapSize; ++c)
        for (int r = 0; r < kMapSize; ++r) {
            const int sc = c - dx;
            const int sr = r - dy;
            const bool inGrid = sc >= 0 && sr >= 0 && sc < kMapSize && sr < kMapSize;
            const bool onMap = c <= maxColumn && r <= maxRow;
            const auto to = static_cast<std::size_t>(hexIndex(c, r));
            if (clipping) {
                if (onMap && inGrid) {
                    outTiles[to] = tiles[static_cast<std::size_t>(hexIndex(sc, sr))];
                    outHeads[to] = heads[static_cast<std::size_t>(hexIndex(sc, sr))];
                }
            } else if (inGrid && sc <= maxColumn && sr <= maxRow) {
                outTiles[to] = tiles[static_cast<std::size_t>(hexIndex(sc, sr))];
                outHeads[to] = heads[static_cast<std::size_t>(hexIndex(sc, sr))];
            } else {
                outTiles[to] = TerrainTile{};
                outHeads[to] = static_cast<std::int16_t>(kNoUnit);
            }
        }
}

}  // namespace

TEST_F(MapMarginsTest, ShiftMap_MovesEveryHexAsTheHexByHexWalkDoes)
{
    struct Case {
        int maxColumn;
        int maxRow;
        int dx;
        int dy;
    };
    const Case cases[] = {
        {599, 699, 100, 0},  // a hundred columns on the left of a map short of the grid
        // Sideways on maps of full height, where whole columns move: more columns than the grid
        // keeps, the map ending before the last source column, clips to and past the least width.
        {690, 699, 20, 0}, {300, 699, 50, 0},   {699, 699, -30, 0}, {400, 699, -10, 0},
        {25, 699, -10, 0}, {699, 699, 0, 0},
        {59, 99, 10, 0},   {59, 99, 0, 10},  {59, 99, 6, 4},    {59, 99, -10, 0}, {59, 99, 0, -7},
        {59, 99, -6, -3},  {59, 99, 8, -5},  {59, 99, -4, 9},   {690, 695, 20, 10},
        {699, 699, -30, -40},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder(c.maxColumn, c.maxRow);
        // Every hex different, beyond the bounds too, and every stack head.
        std::uint32_t dice = static_cast<std::uint32_t>(c.dx * 131 + c.dy * 17 + c.maxColumn);
        for (int i = 0; i < kHexCount; ++i) {
            dice = dice * 1664525u + 1013904223u;
            terrainGrid[i].byteAt(static_cast<int>(dice % 48)) = static_cast<std::uint8_t>(dice >> 24);
            terrainGrid[i].byteAt(kFeatureForest) = static_cast<std::uint8_t>(i);
            hexUnitHead[i] = static_cast<std::int16_t>(i % 19997);
        }
        const std::vector<TerrainTile> tiles(std::begin(terrainGrid), std::end(terrainGrid));
        const std::vector<std::int16_t> heads(std::begin(hexUnitHead), std::end(hexUnitHead));
        std::vector<TerrainTile> expectedTiles;
        std::vector<std::int16_t> expectedHeads;
        referenceShift(tiles, heads, c.dx, c.dy, std::clamp(c.maxColumn + c.dx, 19, 699),
                       std::clamp(c.maxRow + c.dy, 19, 699), expectedTiles, expectedHeads);
        labelRegions();  // the labels of the map before the shift, which it must replace
        shiftMap(c.dx, c.dy);
        const std::string what = std::to_string(c.dx) + ", " + std::to_string(c.dy) + " on " +
                                 std::to_string(c.maxColumn) + " x " + std::to_string(c.maxRow);
        EXPECT_EQ(std::memcmp(terrainGrid, expectedTiles.data(), sizeof terrainGrid), 0) << what;
        EXPECT_EQ(std::memcmp(hexUnitHead, expectedHeads.data(), sizeof hexUnitHead), 0) << what;
        // The labels as a labelling from cleared layers gives them for the shifted map.
        const std::vector<std::uint16_t> shifted(&regionLabels[0][0], &regionLabels[0][0] + kRegionLayers * kHexCount);
        std::memset(regionLabels, 0, sizeof regionLabels);
        labelRegions();
        EXPECT_EQ(std::memcmp(shifted.data(), regionLabels, sizeof regionLabels), 0) << what << ": labels";
    }
}
