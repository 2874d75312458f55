// Tests of the formation table: membership, orders, objectives and sorting.
#include "model/formation_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;

TEST(Formation, ResetValues)
{
    ScenarioBuilder builder;
    FormationRecord* formation = formationAt(1, 2);
    formation->orders = 5;
    resetFormation(1, 2);
    EXPECT_EQ(formationName(formation), "3rd Formation");
    EXPECT_EQ(formation->orders, (5u << 16) | 1u);
    EXPECT_EQ(formation->units[31], kNoUnit);
    EXPECT_EQ(formation->objectives[4][98].column, kOffMap);
    EXPECT_EQ(formationForce(formation), 1);
    EXPECT_EQ(formationIndex(formation), 2);
    EXPECT_EQ(formationIndex(nullptr), kNoFormation);
    EXPECT_EQ(formationAt(0, kNoFormation), nullptr);
}

TEST(Formation, UnitCountStopsAtTheFirstInvalidSlotAndAssignFillsIt)
{
    ScenarioBuilder builder;
    CUnitType* a = builder.addUnitOffMap(0);
    CUnitType* b = builder.addUnitOffMap(0);
    CUnitType* gone = builder.addUnitOffMap(0);
    CUnitType* d = builder.addUnitOffMap(0);
    CUnitType* e = builder.addUnitOffMap(0);
    FormationRecord* formation = formationAt(0, 0);
    formation->units[0] = getUnitIndex(a);
    formation->units[1] = getUnitIndex(b);
    formation->units[2] = getUnitIndex(gone);
    formation->units[3] = getUnitIndex(d);
    resetUnitRecord(gone, false);
    EXPECT_EQ(formationUnitCount(0, 0), 2);
    EXPECT_EQ(formationUnitCount(0, kNoFormation), 32);
    assignUnitToFormation(e, 0);
    EXPECT_EQ(formation->units[2], getUnitIndex(e));
    EXPECT_EQ(unitFormationIndex[getUnitIndex(e)], 0);
    EXPECT_EQ(countUsedSlots(formation), 4);
    assignUnitToFormation(e, 7);  // moves: out of formation 0, into 7
    EXPECT_EQ(formation->units[2], kNoUnit);
    EXPECT_EQ(unitFormationIndex[getUnitIndex(e)], 7);
    removeUnitFromFormation(e, 7);
    EXPECT_EQ(unitFormationIndex[getUnitIndex(e)], kNoFormation);
}

TEST(Formation, FullFormationTakesNoFurtherUnit)
{
    ScenarioBuilder builder;
    for (int i = 0; i < kUnitsPerFormation; ++i)
        builder.inFormation(builder.addUnitOffMap(0), 1);
    CUnitType* extra = builder.addUnitOffMap(0);
    assignUnitToFormation(extra, 1);
    EXPECT_EQ(unitFormationIndex[getUnitIndex(extra)], kNoFormation);
    EXPECT_EQ(formationUnitCount(0, 1), 32);
}

TEST(Formation, EliminatedUnitsStayAndKeepTheFormationInUse)
{
    ScenarioBuilder builder;
    CUnitType* unit = builder.addUnitOffMap(1);
    CUnitType* stale = builder.addUnitOffMap(1);
    builder.inFormation(unit, 0).inFormation(stale, 0);
    unit->slots[0] = {};
    replaceUnitStatus(unit, kStatusEliminated);
    resetUnitRecord(stale, false);
    EXPECT_EQ(findFreeFormation(1), 1);
    pruneFormationUnits();
    EXPECT_EQ(formationAt(1, 0)->units[0], getUnitIndex(unit));
    EXPECT_EQ(formationAt(1, 0)->units[1], kNoUnit);
}

TEST(Formation, CyclingOrders)
{
    struct Case {
        int state;
        int current;
        std::uint32_t word;
    };
    const Case cases[] = {
        {kStateMapEditor, 9, (9u << 16) | 10},  {kStateMapEditor, 11, (11u << 16) | 0},
        {kStateMapEditor, 0, 1},                {kStatePlay, 4, (4u << 16) | 4},
        {kStatePlay, 3, (3u << 16) | 8},        {kStatePlay, 10, (10u << 16) | 0},
        {kStatePlay, 8, (8u << 16) | 10},       {kStatePlay, 9, 9},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        programState = c.state;
        FormationRecord* formation = formationAt(0, 0);
        formation->orders = static_cast<std::uint32_t>(c.current);
        cycleFormationOrders(formation);
        EXPECT_EQ(formation->orders, c.word) << c.state << "/" << c.current;
    }
}

TEST(Formation, ActiveAndHeldOrders)
{
    ScenarioBuilder builder;
    FormationRecord* formation = formationAt(0, 0);
    setFormationOrders(formation, kOrdersHold);
    EXPECT_FALSE(isActiveOrders(formation));
    EXPECT_FALSE(isEditorHeldFormation(formation));
    programState = kStateDeploymentEditor;
    EXPECT_TRUE(isEditorHeldFormation(formation));
    setFormationOrders(formation, kOrdersGarrison);
    EXPECT_TRUE(isActiveOrders(formation));
    EXPECT_FALSE(isActiveOrders(nullptr));
}

TEST(Formation, ObjectiveLookupTakesTheHighestIndexOfTheCurrentTrack)
{
    ScenarioBuilder builder;
    FormationRecord* formation = formationAt(1, 0);
    formation->objectives[2][4] = {5, 6, 10};
    formation->objectives[2][40] = {5, 6, 20};
    EXPECT_EQ(objectiveIndexAt(formation, 5, 6, 1), kNoObjective);
    forceVariables.currentTrack[1] = 2;
    EXPECT_EQ(objectiveIndexAt(formation, 5, 6, 1), 40);
    forceVariables.currentTrack[1] = 77;  // a track number read from a file
    EXPECT_EQ(objectiveIndexAt(formation, 5, 6, 1), kNoObjective);
}

// The whole-track compare before the walk against the plain walk point by point: points at
// each end of the track and of the table, near misses in one field, and values of the blank point.
int plainObjectiveIndexAt(const FormationRecord* formation, int column, int row, int track)
{
    for (int k = kObjectivesPerTrack - 1; k >= 0; --k)
        if (formation->objectives[track][k].column == column && formation->objectives[track][k].row == row)
            return k;
    return kNoObjective;
}

TEST(Formation, ObjectiveLookupAnswersAsThePlainWalk)
{
    struct Case {
        const char* what;
        int force;
        int formation;
        std::vector<std::pair<int, Objective>> points;  // slot, point
        int column;
        int row;
        int expected;
    };
    const Case cases[] = {
        {"none", 0, 0, {}, 5, 6, kNoObjective},
        {"first slot", 0, 0, {{0, {5, 6, 1}}}, 5, 6, 0},
        {"last slot", 0, 0, {{98, {5, 6, 1}}}, 5, 6, 98},
        {"the higher of two", 1, 3, {{7, {5, 6, 1}}, {60, {5, 6, 2}}}, 5, 6, 60},
        {"column only", 0, 0, {{10, {5, 7, 6}}}, 5, 6, kNoObjective},
        {"row only", 0, 0, {{10, {4, 6, 5}}}, 5, 6, kNoObjective},
        {"row and value look like the hex", 0, 0, {{10, {1, 5, 6}}}, 5, 6, kNoObjective},
        {"value and the next column look like the hex", 0, 0, {{10, {1, 2, 5}}, {11, {6, 3, 0}}}, 5, 6,
         kNoObjective},
        {"last formation of force 0", 0, kFormationsPerForce - 1, {{50, {5, 6, 0}}}, 5, 6, 50},
        {"formation 1999 of force 1", 1, 1999, {{98, {5, 6, 0}}}, 5, 6, 98},
        {"negative place", 1, 1999, {{3, {-1, -2, 0}}}, -1, -2, 3},
        {"the blank point itself", 0, 0, {}, kOffMap, kOffMap, kObjectivesPerTrack - 1},
        {"the row of the blank point", 0, 0, {}, 5, kOffMap, kNoObjective},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScenarioBuilder builder;
        forceVariables.currentTrack[c.force] = 3;
        FormationRecord* formation = formationAt(c.force, c.formation);
        ASSERT_NE(formation, nullptr);
        for (const auto& [slot, point] : c.points)
            formation->objectives[3][slot] = point;
        EXPECT_EQ(objectiveIndexAt(formation, c.column, c.row, c.force), c.expected);
        EXPECT_EQ(objectiveIndexAt(formation, c.column, c.row, c.force),
                  plainObjectiveIndexAt(formation, c.column, c.row, 3));
        forceVariables.currentTrack[c.force] = 2;  // another track holds none of them
        EXPECT_EQ(objectiveIndexAt(formation, c.column, c.row, c.force),
                  plainObjectiveIndexAt(formation, c.column, c.row, 2));
        forceVariables.currentTrack[c.force] = 0;
    }
}

// The track look reads the columns four points at a time: one point set at each place of the
// track (each lane of the step and the points after the last whole step), with rows and values
// that must not count, against the plain look point by point.
TEST(Formation, TrackHoldsAPointWhereThePlainLookFindsOne)
{
    struct Fill {
        const char* what;
        Objective point;
    };
    const Fill fills[] = {
        {"a point at 0,0", {0, 0, 0}},
        {"a point on the map", {120, 45, 3}},
        {"a column from a file, negative", {-1, kOffMap, 0}},
        {"a column from a file, huge", {INT32_MIN, 7, 0}},
        {"the empty column with a row and value", {kOffMap, 12, 9}},
        {"the empty column, everything else set", {kOffMap, -1, -1}},
        {"a column one off the empty mark", {kOffMap - 1, kOffMap, 0}},
        {"a column of the empty mark with the high bit", {kOffMap | INT32_MIN, kOffMap, 0}},
    };
    const auto plainLook = [](const Objective(&track)[kObjectivesPerTrack]) {
        return std::any_of(std::begin(track), std::end(track), [](const Objective& p) { return p.column != kOffMap; });
    };
    // Besides the reset track: one whose empty points carry rows and values, as files may hold.
    for (const bool dirtyEmpties : {false, true}) {
        Objective blank[kObjectivesPerTrack];
        for (int i = 0; i < kObjectivesPerTrack; ++i)
            blank[i] = dirtyEmpties ? Objective{kOffMap, i - 50, -i} : Objective{kOffMap, kOffMap, 0};
        ASSERT_FALSE(trackHoldsPoint(blank));
        for (const Fill& fill : fills)
            for (int at = 0; at < kObjectivesPerTrack; ++at) {
                Objective track[kObjectivesPerTrack];
                std::copy(std::begin(blank), std::end(blank), std::begin(track));
                track[at] = fill.point;
                ASSERT_EQ(trackHoldsPoint(track), plainLook(track))
                    << fill.what << " at point " << at << (dirtyEmpties ? ", empties with rows" : "");
            }
    }
}

TEST(Formation, SelectedObjectiveValueSkipsWorthlessEntries)
{
    ScenarioBuilder builder;
    FormationRecord* formation = formationAt(1, 0);
    formation->objectives[3][4] = {5, 6, 10};
    formation->objectives[3][40] = {5, 6, 0};  // later entry without value: not the answer
    formation->objectives[0][50] = {5, 6, 30};  // another track
    selectedFormation = nullptr;
    currentSide = 1;
    forceVariables.currentTrack[1] = 3;
    struct Case {
        FormationRecord* selected;
        int track;
        int column;
        int value;
    };
    const Case cases[] = {
        {nullptr, 3, 5, 0}, {formation, 3, 5, 10}, {formation, 3, 4, 0}, {formation, 0, 5, 30},
        {formation, -1, 5, 0}, {formation, 5, 5, 0},
    };
    for (const Case& c : cases) {
        selectedFormation = c.selected;
        forceVariables.currentTrack[1] = c.track;
        EXPECT_EQ(selectedObjectiveValueAt(c.column, 6), c.value) << c.track << " " << c.column;
    }
    currentSide = 7;  // never a side: no track to read
    EXPECT_EQ(selectedObjectiveValueAt(5, 6), 0);
    currentSide = 0;
    selectedFormation = nullptr;
}

TEST(Formation, UnitWalksAndLookups)
{
    ScenarioBuilder builder;
    CUnitType* a = builder.addUnit(0, 1, 1);
    CUnitType* off = builder.addUnitOffMap(0);
    CUnitType* c = builder.addUnit(0, 2, 2);
    builder.inFormation(a, 3).inFormation(off, 3).inFormation(c, 3);
    const FormationRecord* formation = formationAt(0, 3);
    EXPECT_EQ(formationUnitAfter(formation, a, true), c);
    EXPECT_EQ(formationUnitAfter(formation, a, false), off);
    EXPECT_EQ(formationUnitAfter(formation, c, false), nullUnit);
    EXPECT_EQ(formationUnitBefore(formation, c, true), a);
    EXPECT_EQ(formationUnitBefore(formation, nullUnit, false), c);
    EXPECT_EQ(firstFormationUnit(formation), a);
    copyBoundedText(formationAt(0, 3)->name, 17, "Panzer Lehr");
    EXPECT_EQ(findFormationByName(0, "Panzer Lehr"), 3);
    EXPECT_EQ(findFormationByName(1, "Panzer Lehr"), kNoFormation);
}

TEST(Formation, SortMovesUsedFormationsFirstInUnitOrder)
{
    ScenarioBuilder builder;
    CUnitType* first = builder.addUnitOffMap(0);
    CUnitType* second = builder.addUnitOffMap(0);
    builder.inFormation(second, 5).inFormation(first, 9);
    copyBoundedText(formationAt(0, 5)->name, 17, "Second");
    sortFormations();
    resetFormationIndex(0);
    EXPECT_EQ(formationName(formationAt(0, 0)), "10th Formation");
    EXPECT_EQ(formationName(formationAt(0, 1)), "Second");
    EXPECT_EQ(unitFormationIndex[getUnitIndex(first)], 0);
}

// The sort moves records round the cycles of the order, writing a record's objectives and reserved
// words only where they differ from those they replace; it must leave every byte of both forces,
// and the record of where each formation went, as a plain stable sort into a copy does.
TEST(Formation, SortGivesWhatAPlainStableSortGives)
{
    using Table = std::vector<FormationRecord>;
    const auto plainSort = [](const Table& before, std::vector<int>& moved) {
        std::vector<int> order(before.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&before](int a, int b) { return before[a].units[0] < before[b].units[0]; });
        Table after(before.size());
        moved.assign(before.size(), 0);
        for (std::size_t i = 0; i < order.size(); ++i) {
            after[i] = before[static_cast<std::size_t>(order[i])];
            moved[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
        }
        return after;
    };
    // The first slots of one force, formation by formation; the rest of the table is empty.
    struct Case {
        const char* what;
        std::vector<std::int32_t> firstUnits;
    };
    std::vector<std::int32_t> shuffled(kFormationsPerForce);
    std::iota(shuffled.begin(), shuffled.end(), 0);
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(74));
    std::vector<std::int32_t> reversed(kFormationsPerForce);
    for (int i = 0; i < kFormationsPerForce; ++i)
        reversed[static_cast<std::size_t>(i)] = kFormationsPerForce - i;
    const Case cases[] = {
        {"sorted already", {0, 5, 9, 40}},
        {"one record far out of place", {5, 9, 40, 41, 42, 43, 0}},
        {"one record moved to the end", {50, 1, 2, 3, 4}},
        {"two swapped", {0, 9, 5, 12}},
        {"equal first units keep their order", {7, 3, 7, 3, kNoUnit, 3}},
        {"a hostile first unit below every other", {4, -5, 2}},
        {"reversed, every record", reversed},
        {"shuffled, every record", shuffled},
    };
    // The objectives and reserved words of record i of a force: each its own; all blank, as a
    // reset leaves them; or blank but for some records that differ in the first or the last word
    // only, so that they move onto blank ones and blank ones onto them.
    struct Tails {
        const char* what;
        void (*mark)(FormationRecord& record, int force, int i);
    };
    const Tails tailKinds[] = {
        {"every tail its own",
         [](FormationRecord& record, int force, int i) { record.objectives[4][98].value = i * 3 + force; }},
        {"blank tails", [](FormationRecord&, int, int) {}},
        {"blank tails but some first or last words",
         [](FormationRecord& record, int force, int i) {
             if (i % 3 == 0)
                 record.objectives[0][0].column = i + force;
             else if (i % 3 == 1)
                 record.reserved[5] = i + force;
         }},
    };
    for (const Tails& tails : tailKinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(tails.what);
            ScenarioBuilder builder;
            for (int force = 0; force < 2; ++force)
                for (int i = 0; i < kFormationsPerForce; ++i) {
                    FormationRecord& record = formationTable[force][i];
                    // Every record told apart by its bytes, so that a record lost or doubled shows.
                    std::snprintf(record.name, sizeof record.name, "F%d-%d", force, i);
                    record.proficiency = force * 10000 + i;
                    tails.mark(record, force, i);
                    const std::size_t at = static_cast<std::size_t>(i);
                    record.units[0] = force == 0 && at < c.firstUnits.size()   ? c.firstUnits[at]
                                      : force == 1 && at < c.firstUnits.size() ? c.firstUnits[c.firstUnits.size() - 1 - at]
                                                                               : kNoUnit;
                }
            const Table before[2] = {Table(formationTable[0], formationTable[0] + kFormationsPerForce),
                                     Table(formationTable[1], formationTable[1] + kFormationsPerForce)};
            std::vector<int> moved[2];
            sortFormations(moved);
            for (int force = 0; force < 2; ++force) {
                std::vector<int> expectedMoved;
                const Table expected = plainSort(before[force], expectedMoved);
                EXPECT_EQ(moved[force], expectedMoved) << "force " << force;
                for (int i = 0; i < kFormationsPerForce; ++i)
                    ASSERT_EQ(std::memcmp(&formationTable[force][i], &expected[static_cast<std::size_t>(i)], sizeof(FormationRecord)), 0)
                        << "force " << force << ", record " << i;
            }
        }
}

}  // namespace

namespace {

// The sort that leaves the index rebuilt writes it as the sort followed by resetFormationIndex(0)
// and (1) do: whichever force's records move, with slots naming the other force's units, a unit
// in two formations, and slots outside the table.
TEST(FormationSort, IndexLeftAsAResetOfBothForcesAfterTheSort)
{
    constexpr int kInUse = 50;
    struct Case {
        const char* what;
        bool inOrder[2];       // the force's formations in the order of their first units
        bool orderBreaksLate;  // in order but for the last formation in use
        bool crossForce;       // a slot of each formation names a unit of the other force
    };
    const Case cases[] = {
        {"both forces in order", {true, true}, false, false},
        {"both in order, slots naming the other force", {true, true}, false, true},
        {"the first force moves", {false, true}, false, true},
        {"the second force moves", {true, false}, false, true},
        {"both move", {false, false}, false, true},
        {"the first force out of order at its last formation", {true, true}, true, true},
        {"the first force moves, no slot naming the other force", {false, true}, false, false},
    };
    const auto fill = [](const Case& c) {
        for (int force = 0; force < 2; ++force)
            for (int i = 0; i < kInUse; ++i) {
                FormationRecord& record = formationTable[force][i];
                int position = c.inOrder[force] ? i : kInUse - 1 - i;
                if (c.orderBreaksLate && force == 0 && i == kInUse - 1)
                    position = 0;
                const int key = force * kUnitsPerForce + position * 4;
                record.units[0] = key;
                record.units[1] = key + 1;
                record.units[2] = c.crossForce ? (1 - force) * kUnitsPerForce + i * 4 + 2 : key + 2;
                // Hostile values, and a unit another formation of the force lists first.
                record.units[3] = i % 4 == 0 ? -3 : i % 4 == 1 ? kUnitCount + 5 : i % 4 == 2 ? force * kUnitsPerForce + 8 : kNoUnit;
            }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> expectedMoved[2];
        std::vector<std::int16_t> expected;
        {
            ScenarioBuilder builder;
            fill(c);
            sortFormations(expectedMoved);
            resetFormationIndex(0);
            resetFormationIndex(1);
            expected.assign(std::begin(unitFormationIndex), std::end(unitFormationIndex));
        }
        ScenarioBuilder builder;
        fill(c);
        std::fill(std::begin(unitFormationIndex), std::end(unitFormationIndex), static_cast<std::int16_t>(7));
        std::vector<int> moved[2];
        sortFormationsAndIndex(moved);
        EXPECT_EQ(moved[0], expectedMoved[0]);
        EXPECT_EQ(moved[1], expectedMoved[1]);
        for (int unit = 0; unit < kUnitCount; ++unit)
            ASSERT_EQ(unitFormationIndex[unit], expected[static_cast<std::size_t>(unit)]) << "unit " << unit;
    }
}

}  // namespace
