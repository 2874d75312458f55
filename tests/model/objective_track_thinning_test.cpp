// Tests of thinning the objective tracks: straight runs lose their middle points, neighbouring
// points are dropped, points with a value stay, and formations without live units are left alone.
#include "model/objective_track_thinning.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "model/formation_table.h"
#include "model/objective_tracks.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;
using Points = std::vector<std::tuple<int, int, int>>;  // column, row, value

// The value of 0 leaves a point free to be thinned away; a point that must survive carries another
// value.
Objective point(int column, int row) { return Objective{column, row, 0}; }

TEST(TrackThinning, StraightRunsFollowTheHexLayout)
{
    struct Case {
        const char* name;
        Objective p0, p1, p2;
        bool straight;
    };
    // Even columns sit half a hex lower than odd ones, so a straight diagonal changes its row on
    // every second step. From (2, 2) south-east the heights are 2.5, 3 and 3.5, which gives rows
    // 2, 3, 3. The zigzag (2, 2), (3, 2), (4, 2) keeps its row number but runs 2.5, 2, 2.5 and is
    // no straight run.
    const Case cases[] = {
        {"down one column", point(3, 2), point(3, 3), point(3, 4), true},
        {"up one column", point(3, 4), point(3, 3), point(3, 2), true},
        {"a bend in one column", point(3, 2), point(3, 3), point(3, 3), false},
        {"south-east from an even column", point(2, 2), point(3, 3), point(4, 3), true},
        {"north-east from an even column", point(2, 2), point(3, 2), point(4, 1), true},
        {"south-east from an odd column", point(3, 2), point(4, 2), point(5, 3), true},
        {"north-east from an odd column", point(3, 2), point(4, 1), point(5, 1), true},
        {"a zigzag along a row", point(2, 2), point(3, 2), point(4, 2), false},
        {"an empty point", point(3, 2), Objective{999, 3, 0}, point(3, 4), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isStraightRun(c.p0, c.p1, c.p2), c.straight) << c.name;
}

TEST(TrackThinning, NeighboursFollowTheHexLayout)
{
    struct Case {
        const char* name;
        Objective a, b;
        bool neighbours;
    };
    // The same half-hex offset decides here: an even column touches its own row and the row below
    // in the next column, an odd column its own row and the row above. So (2, 3) touches (3, 4)
    // but not (3, 2).
    const Case cases[] = {
        {"same column", point(3, 3), point(3, 4), true},
        {"same row", point(3, 3), point(4, 3), true},
        {"odd column, the row above", point(3, 3), point(4, 2), true},
        {"even column, the row below", point(2, 3), point(3, 4), true},
        {"even column, the row above", point(2, 3), point(3, 2), false},
        {"two apart", point(3, 3), point(3, 5), false},
        {"an empty point", point(3, 3), Objective{999, 4, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arePointsNeighbours(c.a, c.b), c.neighbours) << c.name;
}

// Runs one thinning pass on the current track of formation 0 of force 0 and returns the points
// that survive, in slot order. The input is written without a bounds check, so it must not hold
// more than kObjectivesPerTrack points.
Points thinned(const Points& before, void (*thin)(), bool liveUnits = true)
{
    ScenarioBuilder builder;
    builder.equipScenario().formation(0, 0, kOrdersAttack, kOffMap, kOffMap);
    // Thinning skips a formation without live units, so without this unit the track would come
    // back unchanged.
    if (liveUnits)
        builder.inFormation(builder.addUnit(0, 1, 1), 0);
    Objective* track = currentObjectiveTrack(0, formationAt(0, 0));
    // Column 999 marks an empty slot; slots beyond the input must hold it, or they would be read
    // as points.
    for (int n = 0; n < kObjectivesPerTrack; ++n)
        track[n] = Objective{999, 0, 0};
    for (std::size_t n = 0; n < before.size(); ++n)
        track[n] = Objective{std::get<0>(before[n]), std::get<1>(before[n]), std::get<2>(before[n])};
    thin();
    Points after;
    // The scan covers the whole track instead of stopping at the first empty slot, so survivors
    // behind a hole are still found.
    for (int n = 0; n < kObjectivesPerTrack; ++n)
        if (track[n].column != 999)
            after.emplace_back(track[n].column, track[n].row, track[n].value);
    return after;
}

TEST(TrackThinning, StraightRunMiddlesGoUnlessTheyCarryAValue)
{
    EXPECT_EQ(thinned({{3, 2, 0}, {3, 3, 0}, {3, 4, 0}}, removeStraightRunMiddles), (Points{{3, 2, 0}, {3, 4, 0}}));
    EXPECT_EQ(thinned({{3, 2, 0}, {3, 3, 5}, {3, 4, 0}}, removeStraightRunMiddles),
              (Points{{3, 2, 0}, {3, 3, 5}, {3, 4, 0}}));
    // Each triple is judged on the points as they were: a long run keeps only its ends.
    EXPECT_EQ(thinned({{3, 2, 0}, {3, 3, 0}, {3, 4, 0}, {3, 5, 0}}, removeStraightRunMiddles),
              (Points{{3, 2, 0}, {3, 5, 0}}));
    EXPECT_EQ(thinned({{3, 2, 0}, {3, 3, 0}, {3, 4, 0}}, removeStraightRunMiddles, false),
              (Points{{3, 2, 0}, {3, 3, 0}, {3, 4, 0}}))
        << "formations without live units are untouched";
}

TEST(TrackThinning, NeighbourPointsGoUnlessTheyCarryAValue)
{
    // A neighbouring pair at the start of the track keeps its first point: (3, 2) stays and (3, 3)
    // goes.
    EXPECT_EQ(thinned({{3, 2, 0}, {3, 3, 0}, {8, 8, 0}}, removeNeighbourPoints), (Points{{3, 2, 0}, {8, 8, 0}}));
    // Later pairs lose both points without a value.
    EXPECT_EQ(thinned({{1, 1, 0}, {5, 5, 0}, {5, 6, 0}, {9, 9, 0}}, removeNeighbourPoints),
              (Points{{1, 1, 0}, {9, 9, 0}}));
    // The value 2 saves (5, 5), while its neighbour (5, 6) still goes.
    EXPECT_EQ(thinned({{1, 1, 0}, {5, 5, 2}, {5, 6, 0}, {9, 9, 0}}, removeNeighbourPoints),
              (Points{{1, 1, 0}, {5, 5, 2}, {9, 9, 0}}));
}

TEST(TrackThinning, TheLastTwoSlotsAreComparedOnlyWithEachOther)
{
    // The 97 filler points jump between columns 0 and 10, so no two in a row are neighbours. Only
    // slots 97 and 98, at (12, 5) and (12, 6), form a pair.
    Points full;
    for (int n = 0; n < 97; ++n)
        full.emplace_back(n % 2 == 0 ? 0 : 10, n % 19, 0);
    full.emplace_back(12, 5, 0);
    full.emplace_back(12, 6, 0);
    Points expected(full.begin(), full.end() - 1);
    EXPECT_EQ(thinned(full, removeNeighbourPoints), expected) << "point 98 goes, point 97 stays";
}

}  // namespace
