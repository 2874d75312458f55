// Thinning the objective tracks.
#include "model/objective_track_thinning.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "model/formation_table.h"
#include "model/objective_tracks.h"
#include "model/unit_record.h"

namespace {

// Drops superfluous points from the formations' current objective tracks. Both public removal
// functions hand a rule to thinTracks, which runs it on each eligible track and then has the gaps
// closed. A rule only marks points as empty and tests a copy taken beforehand, so slot numbers
// stay put and earlier removals do not sway later tests.
constexpr int kLastSlot = kObjectivesPerTrack - 1;

void removePoint(Objective& point)
{
    point.column = kOffMap;
    point.value = 0;
}

bool stepsTwice(int a, int b, int c, int by) { return b == a + by && c == b + by; }

// Every current track of a formation with live units, the first force's formations first; the
// gaps left are closed. Formations without live units keep their tracks as they are.
template <typename Thin>
void thinTracks(Thin thin)
{
    for (int force = 0; force < 2; ++force) {
        for (FormationRecord& formation : formationTable[force]) {
            Objective* track = currentObjectiveTrack(force, &formation);
            if (track == nullptr || !formationHasLiveUnits(&formation, true))
                continue;
            thin(track);
            compactObjectiveTrack(&formation);
        }
    }
}

}  // namespace

bool isStraightRun(const Objective& p0, const Objective& p1, const Objective& p2)
{
    if (p0.column == kOffMap || p1.column == kOffMap || p2.column == kOffMap)
        return false;
    if (p0.column == p1.column && p1.column == p2.column)
        return stepsTwice(p0.row, p1.row, p2.row, 1) || stepsTwice(p0.row, p1.row, p2.row, -1);
    if (!stepsTwice(p0.column, p1.column, p2.column, 1) && !stepsTwice(p0.column, p1.column, p2.column, -1))
        return false;
    // Neighbouring columns are offset by half a hex, so a slanted line changes row only on every
    // other step. From column 4, row 7, the runs to the right are (5,8), (6,8) and (5,7), (6,6).
    if (p0.column % 2 == 0)
        return (p1.row == p0.row + 1 && p2.row == p1.row) || (p1.row == p0.row && p2.row == p1.row - 1);
    // The mirror case: from column 5, row 7, they are (6,7), (7,8) and (6,6), (7,6).
    return (p1.row == p0.row && p2.row == p1.row + 1) || (p1.row == p0.row - 1 && p2.row == p1.row);
}

bool arePointsNeighbours(const Objective& a, const Objective& b)
{
    if (a.column == kOffMap || b.column == kOffMap)
        return false;
    if (a.column == b.column)
        return std::abs(a.row - b.row) == 1;
    if (a.row == b.row)
        return std::abs(a.column - b.column) == 1;
    if (std::abs(a.column - b.column) != 1)
        return false;
    // Equal rows were settled above, leaving one diagonal: (4,7) touches (5,8) but not (5,6).
    return b.row == (a.column % 2 != 0 ? a.row - 1 : a.row + 1);
}

void removeStraightRunMiddles()
{
    thinTracks([](Objective* track) {
        // Each triple is judged as it was before the previous step removed a point.
        std::array<Objective, kObjectivesPerTrack> before{};
        // On the live track, removing slot 1 would break the triple 1, 2, 3 and spare slot 2; with
        // the copy, a straight run of five keeps just its ends, if no middle has a value.
        std::copy(track, track + kObjectivesPerTrack, before.begin());
        for (int i = 2; i <= kLastSlot; ++i)
            if (isStraightRun(before[i - 2], before[i - 1], before[i]) && track[i - 1].value == 0)
                removePoint(track[i - 1]);
    });
}

void removeNeighbourPoints()
{
    thinTracks([](Objective* track) {
        std::array<Objective, kObjectivesPerTrack> before{};
        std::copy(track, track + kObjectivesPerTrack, before.begin());
        if (arePointsNeighbours(before[0], before[1]) && track[1].value == 0)
            removePoint(track[1]);
        // Here both points of a neighbouring pair go, whereas the first pair spares slot 0. Five
        // adjacent points without values shrink to slot 0 alone.
        for (int i = 2; i < kLastSlot; ++i) {
            if (!arePointsNeighbours(before[i - 1], before[i]))
                continue;
            if (track[i - 1].value == 0)
                removePoint(track[i - 1]);
            if (track[i].value == 0)
                removePoint(track[i]);
        }
        if (arePointsNeighbours(before[kLastSlot - 1], before[kLastSlot]) && track[kLastSlot].value == 0)
            removePoint(track[kLastSlot]);
    });
}
