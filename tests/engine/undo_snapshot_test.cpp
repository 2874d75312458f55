// Tests of the undo snapshot: every block and value comes back, the generator repeats its draws,
// one level only, the playback records of an undone action, and every table byte for byte after
// writes of every kind, with the copies of only the written pages and with whole copies.
#include "engine/undo_snapshot.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/disembarking.h"
#include "engine/move_placement.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "engine/turn_playback.h"
#include "engine/turn_sequence.h"
#include "engine/turn_state.h"
#include "engine/unit_selection.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/helicopter_lift.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/lift_log.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/transport.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"
#include "support/temp_folder.h"

namespace {

using namespace zarvonne::test;

TEST(UndoSnapshot, RestoresEveryBlockAndValue)
{
    ScenarioBuilder builder;
    builder.seed(1234);
    CUnitType* unit = builder.addUnit(0, 4, 4);
    builder.inFormation(unit, 3).supplyPoint(1, 7, 7, 50).event(12, 1, 5, 3, 9);
    selectUnit(unit);
    forceVariables.nukesAvailable[1][1] = 3;
    replacementPools[0][17].available = 8;

    saveUndoSnapshot();
    EXPECT_EQ(undoAvailable, 1);

    terrainGrid[hexIndex(4, 4)].byteAt(kFeatureForest) = 1;
    unit->readiness = 1;
    unit->column = 9;
    formationTable[0][3].proficiency = 99;
    copyBoundedText(forceNames[1].name, sizeof forceNames[1].name, "Changed");
    hexUnitHead[hexIndex(4, 4)] = kNoUnit;
    eventTable[12].effect = 0;
    supplyPoints[1][0].supply = 1;
    replacementPools[0][17].available = 0;
    forceVariables.nukesAvailable[1][1] = 0;
    forceVariables.chemicalsUsed[0] = 5;
    scenarioVariables.scenarioIsOver = 1;
    rnd(1, 100);
    selectedUnit = nullUnit;
    removeUnitFromFormation(unit, 3);

    undoLastAction(true);
    EXPECT_EQ(undoAvailable, 0);
    EXPECT_EQ(terrainGrid[hexIndex(4, 4)].byteAt(kFeatureForest), 0);
    EXPECT_EQ(unit->column, 4);
    EXPECT_NE(unit->readiness, 1);
    EXPECT_NE(formationTable[0][3].proficiency, 99);
    EXPECT_EQ(forceName(1), "Red");
    EXPECT_EQ(hexUnitHead[hexIndex(4, 4)], getUnitIndex(unit));
    EXPECT_EQ(eventTable[12].effect, 5);
    EXPECT_EQ(supplyPoints[1][0].supply, 50);
    EXPECT_EQ(replacementPools[0][17].available, 8);
    EXPECT_EQ(forceVariables.nukesAvailable[1][1], 3);
    EXPECT_EQ(forceVariables.chemicalsUsed[0], 0);
    EXPECT_EQ(scenarioVariables.scenarioIsOver, 0);
    EXPECT_EQ(rndState, 1234u);
    EXPECT_EQ(selectedUnit, unit);
    EXPECT_EQ(selectedFormation, &formationTable[0][3]);
    EXPECT_EQ(getUnitFormationIndex(unit), 3);
}

TEST(UndoSnapshot, ARepeatedActionDrawsTheSameNumbers)
{
    ScenarioBuilder builder;
    builder.seed(99);
    saveUndoSnapshot();
    std::vector<int> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(rnd(1, 1000));
    undoLastAction(false);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(rnd(1, 1000), first[i]);
}

TEST(UndoSnapshot, OneLevelOnly)
{
    ScenarioBuilder builder;
    headlessHost().mapScreenUp = true;
    CUnitType* unit = builder.addUnit(0, 4, 4);
    unit->readiness = 50;
    saveUndoSnapshot();
    unit->readiness = 40;
    undoLastAction(true);
    EXPECT_EQ(unit->readiness, 50);
    ASSERT_FALSE(headlessHost().statusLines[0].empty());
    EXPECT_EQ(headlessHost().statusLines[0].back(), "Last action has been undone.");
    unit->readiness = 30;
    undoLastAction(true);
    EXPECT_EQ(unit->readiness, 30);
    EXPECT_EQ(headlessHost().statusLines[1].back(), "Can not undo last action.");
    // The silent form restores whatever the snapshot holds.
    undoLastAction(false);
    EXPECT_EQ(unit->readiness, 50);
}

TEST(UndoSnapshot, AnUndoneActionsRecordsGiveWayToAnUndoRecord)
{
    ScenarioBuilder builder;
    playMode = 'y';
    for (int i = 0; i < 5; ++i)
        recordPlaybackMark(kPlaybackMove);
    saveUndoSnapshot();
    for (int i = 0; i < 3; ++i)
        recordPlaybackMark(kPlaybackMove);
    EXPECT_EQ(playbackRecordCount, 8);
    undoLastAction(true);
    EXPECT_EQ(playbackRecordCount, 6);
    EXPECT_EQ(playbackRecords[5].code, kPlaybackUndo);
    EXPECT_EQ(playbackRecords[5].column, kOffMap);
    EXPECT_EQ(playbackRecords[6].code, kPlaybackEnd);
}

TEST(UndoSnapshot, AHandOverEndsTheUndo)
{
    ScenarioBuilder builder;
    CUnitType* blue = builder.addUnit(0, 4, 4);
    CUnitType* red = builder.addUnit(1, 9, 9);
    builder.inFormation(blue, 0).inFormation(red, 0);
    programState = kStateMapEditor;  // no side-start work, only the hand-over itself
    saveUndoSnapshot();
    EXPECT_FALSE(switchSides(false));
    EXPECT_EQ(currentSide, 1);
    EXPECT_EQ(undoAvailable, 0);
}

TEST(UndoSnapshot, CopiesTheEightBlocks)
{
    EXPECT_EQ(undoSnapshotBytes(), 61072104u);
}

// Undoing a helicopter lift brings back where the lift before it started and whose lift it took,
// which a unit still lifted needs to be put back and to give its lift back.
TEST(UndoSnapshot, UndoingALiftRestoresItsOriginAndLog)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    scenarioEnvironment.scale = 10;  // a helicopter reach of 2 hexes
    auto unitWith = [&](int column, int row, int type, int items) {
        CUnitType* unit = builder.addUnit(0, column, row);
        ScenarioBuilder::giveSlots(unit, {{type, items}});
        builder.inFormation(unit, 0);
        formationTable[0][0].state = 1;
        return unit;
    };
    CUnitType* first = unitWith(5, 5, kEqRifle, 10);
    CUnitType* firstLift = unitWith(6, 5, kEqHeli, 100);
    CUnitType* second = unitWith(12, 12, kEqRifle, 10);
    unitWith(12, 13, kEqHeli, 100);
    ASSERT_GT(boardHelicopters(first), 0);
    ASSERT_EQ(liftLog.count, 1);

    saveUndoSnapshot();
    ASSERT_GT(boardHelicopters(second), 0);
    EXPECT_EQ(liftOrigin.column, 12);
    EXPECT_NE(liftLog.entries[0].unit, getUnitIndex(firstLift));

    undoLastAction(false);
    EXPECT_EQ(unitStatus(second), kStatusDefending);
    EXPECT_EQ(liftOrigin.column, 5);
    EXPECT_EQ(liftOrigin.row, 5);
    EXPECT_EQ(liftLog.count, 1);
    EXPECT_EQ(liftLog.entries[0].unit, getUnitIndex(firstLift));
    // The first unit, still lifted, goes back to its own origin.
    placeUnitInHex(first, 6, 6, false, false);
    returnUnitToLiftOrigin(first, false);
    EXPECT_EQ(first->column, 5);
    EXPECT_EQ(first->row, 5);
}

// Every table an undo brings back, listed here on their own: a table the snapshot leaves out, or
// a part of one it misses, shows as a difference.
struct TableSpan {
    const char* name;
    unsigned char* bytes;
    std::size_t size;
};

template <typename T>
TableSpan span(const char* name, T& table)
{
    return {name, reinterpret_cast<unsigned char*>(&table), sizeof table};
}

std::vector<TableSpan> gameTables()
{
    return {span("terrain", terrainGrid),
            {"units", reinterpret_cast<unsigned char*>(unitTable), sizeof(CUnitType) * kUnitCount},
            span("formations", formationTable),
            span("forces", forceNames),
            span("stack heads", hexUnitHead),
            span("events", eventTable),
            span("supply points", supplyPoints),
            span("replacements", replacementPools),
            span("unit formations", unitFormationIndex)};
}

using TablesCopy = std::vector<std::vector<unsigned char>>;

TablesCopy copyTables()
{
    TablesCopy copy;
    for (const TableSpan& t : gameTables())
        copy.emplace_back(t.bytes, t.bytes + t.size);
    return copy;
}

::testing::AssertionResult tablesEqual(const TablesCopy& expected)
{
    const std::vector<TableSpan> tables = gameTables();
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const unsigned char* now = tables[i].bytes;
        if (std::memcmp(expected[i].data(), now, expected[i].size()) == 0)
            continue;
        const auto differs = std::mismatch(expected[i].begin(), expected[i].end(), now).first;
        return ::testing::AssertionFailure()
               << tables[i].name << " differs at byte " << (differs - expected[i].begin());
    }
    return ::testing::AssertionSuccess();
}

// Bytes of a file read by the kernel straight into the table, across page boundaries.
void readFileInto(unsigned char* to, std::size_t bytes)
{
    TempFolder folder;
    const std::string path = (folder / "bytes").string();
    std::string pattern(bytes, '\0');
    for (std::size_t i = 0; i < bytes; ++i)
        pattern[i] = static_cast<char>(i * 7 + 1);
    std::ofstream(path, std::ios::binary) << pattern;
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::read(fd, to, bytes), static_cast<ssize_t>(bytes));
    ::close(fd);
}

struct WriteKind {
    const char* what;
    std::function<void(CUnitType* unit)> write;
    bool endsUndo = false;  // a load: only the silent form restores after it
};

void undoAfter(const WriteKind& kind)
{
    undoLastAction(!kind.endsUndo);
}

const std::vector<WriteKind>& writeKinds()
{
    static const std::vector<WriteKind> kinds = {
        {"one map byte", [](CUnitType*) { terrainGrid[hexIndex(7, 9)].byteAt(kFeatureForest) ^= 1; }},
        {"a unit moved by the rules", [](CUnitType* unit) { placeUnitInHex(unit, 9, 4, false, false); }},
        {"the first and the last byte of each table",
         [](CUnitType*) {
             for (const TableSpan& t : gameTables()) {
                 t.bytes[0] ^= 0x5a;
                 t.bytes[t.size - 1] ^= 0xa5;
             }
         }},
        {"whole tables and a span over many pages",
         [](CUnitType*) {
             std::memset(eventTable, 0x33, sizeof eventTable);
             std::memset(reinterpret_cast<unsigned char*>(terrainGrid) + 12345, 0x44, 300000);
         }},
        {"a file read straight into the map and the units",
         [](CUnitType*) {
             readFileInto(reinterpret_cast<unsigned char*>(terrainGrid) + 4093, 3 * 4096 + 5);
             readFileInto(reinterpret_cast<unsigned char*>(unitTable) + 100, 2 * sizeof(CUnitType));
         }},
#ifdef ZARVONNE_SCENARIOS_DIR
        {"loading the sample scenario",
         [](CUnitType*) {
             ASSERT_TRUE(loadScenarioFile(std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce",
                                          kLoadOpenScenario));
         },
         true},
#endif
    };
    return kinds;
}

const WriteKind& kindNamed(std::string_view what)
{
    for (const WriteKind& kind : writeKinds())
        if (kind.what == what)
            return kind;
    std::abort();
}

// Runs with the copies of only the written pages (true) and with whole copies (false).
class UndoSnapshotBytes : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        setUndoWriteTracking(GetParam());
        unit_ = builder_.addUnit(0, 4, 4);
        builder_.inFormation(unit_, 3).supplyPoint(1, 7, 7, 50).event(12, 1, 5, 3, 9);
        saveUndoSnapshot();
        if (GetParam() && !undoWriteTrackingActive())
            GTEST_SKIP() << "no written-page reports here";
        EXPECT_EQ(undoWriteTrackingActive(), GetParam());
    }
    void TearDown() override { setUndoWriteTracking(true); }

    ScenarioBuilder builder_;
    CUnitType* unit_ = nullptr;
};

TEST_P(UndoSnapshotBytes, UndoAfterEachKindOfWriteRestoresEveryByte)
{
    for (const WriteKind& kind : writeKinds()) {
        SCOPED_TRACE(kind.what);
        saveUndoSnapshot();
        const TablesCopy before = copyTables();
        kind.write(unit_);
        ASSERT_FALSE(tablesEqual(before));
        undoAfter(kind);
        EXPECT_TRUE(tablesEqual(before));
    }
}

TEST_P(UndoSnapshotBytes, WritesBetweenSnapshotsAndAfterAnUndoAreKeptApart)
{
    // Each kind with the next one; the load comes last, as the units it leaves are not the fixture's.
    const std::vector<WriteKind>& kinds = writeKinds();
    for (std::size_t i = 0; i + 1 < kinds.size(); ++i) {
        const WriteKind& earlier = kinds[i];
        const WriteKind& later = kinds[i + 1];
        SCOPED_TRACE(std::string(earlier.what).append(" then ").append(later.what));
        // What was written before the snapshot stays; what came after it goes.
        earlier.write(unit_);
        saveUndoSnapshot();
        const TablesCopy snapshotState = copyTables();
        later.write(unit_);
        undoAfter(later);
        EXPECT_TRUE(tablesEqual(snapshotState));
        // Writes after an undo, over the pages it restored: the silent form restores again.
        later.write(unit_);
        earlier.write(unit_);
        undoLastAction(false);
        EXPECT_TRUE(tablesEqual(snapshotState));
        // A snapshot taken after those restores takes the restored pages as they now are.
        earlier.write(unit_);
        saveUndoSnapshot();
        const TablesCopy nextState = copyTables();
        later.write(unit_);
        undoAfter(later);
        EXPECT_TRUE(tablesEqual(nextState));
    }
}

TEST_P(UndoSnapshotBytes, SwitchingTheCopyingOverBetweenSnapshotAndUndoLosesNothing)
{
    for (const bool switchTo : {!GetParam(), GetParam()}) {
        saveUndoSnapshot();
        const TablesCopy before = copyTables();
        kindNamed("whole tables and a span over many pages").write(unit_);
        setUndoWriteTracking(switchTo);
        kindNamed("a file read straight into the map and the units").write(unit_);
        undoLastAction(true);
        EXPECT_TRUE(tablesEqual(before)) << "switched to " << switchTo;
    }
}

// Which objective tracks a caller must read: every track holding a point after each kind of write
// since the snapshot (or before it) is flagged, and an empty track on pages nobody wrote is not.
TEST_P(UndoSnapshotBytes, ObjectiveTracksToLookOver_FlagsEveryTrackThatMayHoldAPoint)
{
    using Track = Objective[kObjectivesPerTrack];
    const auto trackAt = [](int force, int formation, int track) -> Track& {
        return formationTable[force][formation].objectives[track];
    };
    const auto fillTrack = [&](int force, int formation, int track, Objective point) {
        std::fill(std::begin(trackAt(force, formation, track)), std::end(trackAt(force, formation, track)), point);
    };
    const auto indexOf = [](int force, int formation, int track) {
        return static_cast<std::size_t>((force * kFormationsPerForce + formation) * kObjectiveTracks + track);
    };
    // Written after the snapshot; before it (known from the snapshot's copy); or before the watch
    // starts, when the first snapshot copies the whole table.
    enum class When { afterSnapshot, beforeSnapshot, beforeWatch };
    struct Case {
        const char* what;
        When when;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"a point at the end of the last track, behind empty points", When::afterSnapshot,
         [&] { trackAt(1, kFormationsPerForce - 1, kObjectiveTracks - 1)[kObjectivesPerTrack - 1] = {3, 4, 5}; }},
        {"a point first in the first track", When::afterSnapshot, [&] { trackAt(0, 0, 0)[0] = {0, 0, 0}; }},
        {"a full track", When::afterSnapshot, [&] { fillTrack(0, 700, 2, {699, 699, 10}); }},
        {"points with gaps between them", When::afterSnapshot,
         [&] {
             trackAt(1, 33, 1)[5] = {10, 10, 1};
             trackAt(1, 33, 1)[60] = {11, 10, 1};
         }},
        {"a file read straight into the tracks across pages", When::afterSnapshot,
         [&] {
             readFileInto(reinterpret_cast<unsigned char*>(&trackAt(0, 1500, 0)[0]),
                          sizeof(FormationRecord) * 2);
         }},
        {"a point kept since before the snapshot", When::beforeSnapshot, [&] { trackAt(1, 400, 4)[50] = {7, 8, 9}; }},
        {"a full track kept since before the snapshot", When::beforeSnapshot, [&] { fillTrack(0, 9, 3, {0, 699, 1}); }},
        {"points written before the watch starts", When::beforeWatch,
         [&] {
             trackAt(0, 3, 0)[1] = {1, 1, 1};
             trackAt(1, 1998, 4)[98] = {2, 2, 2};
         }},
    };
    const auto emptyEveryTrack = [] {
        for (auto& force : formationTable)
            for (FormationRecord& formation : force)
                for (auto& track : formation.objectives)
                    std::fill(std::begin(track), std::end(track), Objective{kOffMap, kOffMap, 0});
    };
    std::vector<std::uint8_t> lookOver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyEveryTrack();
        if (c.when == When::beforeWatch) {
            saveUndoSnapshot();  // the emptied tracks copied, so that only the restart reads the points
            setUndoWriteTracking(false);
            setUndoWriteTracking(GetParam());
        }
        if (c.when != When::afterSnapshot)
            c.write();
        saveUndoSnapshot();
        if (c.when == When::afterSnapshot)
            c.write();
        if (!GetParam()) {
            EXPECT_FALSE(objectiveTracksToLookOver(lookOver));
            continue;
        }
        ASSERT_TRUE(objectiveTracksToLookOver(lookOver));
        ASSERT_EQ(lookOver.size(), indexOf(2, 0, 0));
        int holding = 0;
        for (int force = 0; force < 2; ++force)
            for (int formation = 0; formation < kFormationsPerForce; ++formation)
                for (int track = 0; track < kObjectiveTracks; ++track)
                    if (trackHoldsPoint(trackAt(force, formation, track))) {
                        ++holding;
                        ASSERT_NE(lookOver[indexOf(force, formation, track)], 0)
                            << force << " " << formation << " " << track;
                    }
        EXPECT_GT(holding, 0);
        // Far from every write, so on pages no one wrote: not read.
        EXPECT_EQ(lookOver[indexOf(0, 1000, 2)], 0);
        EXPECT_EQ(lookOver[indexOf(1, 1200, 0)], 0);
    }
    // An undo brings back the copy's tracks: the flags still cover what the tracks now hold.
    emptyEveryTrack();
    trackAt(0, 5, 1)[98] = {1, 2, 3};
    saveUndoSnapshot();
    trackAt(0, 5, 1)[98] = {kOffMap, kOffMap, 0};
    trackAt(1, 6, 2)[0] = {4, 5, 6};
    undoLastAction(false);
    if (GetParam()) {
        ASSERT_TRUE(objectiveTracksToLookOver(lookOver));
        EXPECT_NE(lookOver[indexOf(0, 5, 1)], 0);
    }
    emptyEveryTrack();
}

INSTANTIATE_TEST_SUITE_P(, UndoSnapshotBytes, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WrittenPagesOnly" : "WholeCopies";
                         });

}  // namespace

