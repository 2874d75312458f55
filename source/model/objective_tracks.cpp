// The formations' objective tracks.
#include "model/objective_tracks.h"

#include <algorithm>

#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_table.h"

namespace {

// Keeps each formation's objectives as an ordered list in fixed slots, where a column of kOffMap
// marks an empty one. Edits and queries reach the track in force through currentObjectiveTrack,
// which returns a pointer into the record, so writes change the formation itself. Insertion relies
// on the last slot being free, and compaction moves the used entries to the front without
// reordering them.
constexpr int kLastSlot = kObjectivesPerTrack - 1;

bool isUsed(const Objective& entry) { return entry.column != kOffMap; }

void empty(Objective& entry)
{
    entry.column = kOffMap;
    entry.value = 0;
}

// Shifts entries from..97 one slot down (to from+1..98) and puts the new entry at `from`.
void insertAt(Objective* track, int at, int column, int row)
{
    // Runs from the end so that each entry is copied before it is overwritten. The last entry
    // falls out, so the caller must know it is empty.
    for (int n = kLastSlot; n > at; --n)
        track[n] = track[n - 1];
    track[at] = Objective{column, row, 0};
}

// Stable: used entries move up over empty ones, one slot a step, as often as needed.
void closeGaps(Objective* track)
{
    int used = 0;
    for (int n = 0; n < kObjectivesPerTrack; ++n) {
        if (!isUsed(track[n]))
            continue;
        // Without this test an entry already in place would be copied onto itself and then
        // emptied. Used slots 0, 2, 3 become 0, 1, 2.
        if (n != used) {
            track[used] = track[n];
            empty(track[n]);
        }
        ++used;
    }
}

}  // namespace

Objective* currentObjectiveTrack(int force, FormationRecord* formation)
{
    if (formationForce(formation) > 1 || force < 0 || force > 1)
        return nullptr;
    // The track number belongs to the force, so all its formations switch tracks together.
    const int track = forceVariables.currentTrack[force];
    if (track < 0 || track >= kObjectiveTracks)
        return nullptr;
    return formation->objectives[track];
}

const Objective* currentObjectiveTrack(int force, const FormationRecord* formation)
{
    // Casting const away is harmless here: the other overload writes nothing, and the result is
    // const again.
    return currentObjectiveTrack(force, const_cast<FormationRecord*>(formation));
}

void insertObjective(int force, FormationRecord* formation, int column, int row)
{
    Objective* e = currentObjectiveTrack(force, formation);
    // A free last slot is what lets insertAt shift the track without losing an objective.
    if (e == nullptr || isUsed(e[kLastSlot]))
        return;
    if (!isUsed(e[0])) {
        e[0] = Objective{column, row, 0};
        empty(e[1]);
        return;
    }
    const int k = objectiveIndexAt(formation, column, row, force);
    if (k < kLastSlot) {
        if (k == 0 && !isUsed(e[1])) {
            // A second objective on the same hex, for the player to drag away.
            e[1] = Objective{column, row, 0};
        } else if (!isUsed(e[k + 1])) {
            // Steps toward the middle of the map, which keeps the new point off the near edge:
            // with mapMaxColumn 50, column 10 leads to 11 and column 40 to 39.
            const int d = e[k].column <= mapMaxColumn / 2 ? 1 : -1;
            const int r = e[k].row <= mapMaxRow / 2 ? 1 : -1;
            e[k + 1] = Objective{e[k].column + d, e[k].row + r, 0};
        } else {
            const Objective next = e[k + 1];
            // Whole-number halves: columns 4 and 9 give 6.
            insertAt(e, k + 1, (e[k].column + next.column) / 2, (e[k].row + next.row) / 2);
        }
        return;
    }
    int best = 999;
    int place = 0;
    for (int n = kLastSlot - 1; n >= 0; --n) {
        if (!isUsed(e[n]) && !isUsed(e[n + 1]))
            continue;
        int cost = 0;
        // After the last objective there is only one distance, so it is doubled to compare with
        // the two-sided sums. A last objective 3 hexes away costs 6, and a pair 2 and 3 away costs
        // 5 and wins.
        if (isUsed(e[n]) && !isUsed(e[n + 1]))
            cost = 2 * hexDistance(column, row, e[n].column, e[n].row);
        else
            cost = hexDistance(column, row, e[n + 1].column, e[n + 1].row) +
                   hexDistance(column, row, e[n].column, e[n].row);
        // Walking down with <=, a tie goes to the lowest slot.
        if (cost <= best) {
            best = cost;
            place = n;
        }
    }
    // The place is after slot n, so the first objective is never displaced.
    insertAt(e, place + 1, column, row);
}

// An empty slot 0 before a used slot 1 counts as a gap too; empty slots at the end do not.
bool trackHasGap(const FormationRecord* formation)
{
    if (formationForce(formation) > 1)
        return false;
    for (const auto& track : formation->objectives)
        for (int n = 1; n < kObjectivesPerTrack; ++n)
            if (isUsed(track[n]) && !isUsed(track[n - 1]))
                return true;
    return false;
}

void compactObjectiveTrack(FormationRecord* formation)
{
    // Also the guard for a formation outside the table, for which trackHasGap answers false.
    if (!trackHasGap(formation))
        return;
    for (auto& track : formation->objectives)
        closeGaps(track);
}

void compactAllObjectiveTracks()
{
    for (auto& force : formationTable)
        for (FormationRecord& formation : force)
            compactObjectiveTrack(&formation);
}

void compactObjectiveTracks()
{
    for (auto& force : formationTable)
        for (FormationRecord& formation : force)
            if (formationHasLiveUnits(&formation, false))
                compactObjectiveTrack(&formation);
}

bool currentTrackHasRoom(int force, const FormationRecord* formation)
{
    const Objective* e = currentObjectiveTrack(force, formation);
    // Looks at the last slot alone: a track with slot 98 used and slot 40 empty has no room here,
    // yet firstFreeObjectiveSlot returns 40.
    return e != nullptr && !isUsed(e[kLastSlot]);
}

int firstFreeObjectiveSlot(int force, const FormationRecord* formation)
{
    const Objective* e = currentObjectiveTrack(force, formation);
    if (e != nullptr)
        for (int n = 0; n < kObjectivesPerTrack; ++n)
            if (!isUsed(e[n]))
                return n;
    return kObjectivesPerTrack;
}

void targetFormationUnitsAt(FormationRecord* formation, int column, int row)
{
    if (formationForce(formation) > 1)
        return;
    for (const std::int32_t index : formation->units) {
        CUnitType* unit = unitAt(index);
        // Units already on the map, without equipment or with another status keep their orders.
        if (!unitHasEquipment(unit) || isUnitOnMap(unit) || unitStatus(unit) != kStatusNotDeployed)
            continue;
        unit->targetColumn = column;
        unit->targetRow = row;
        unit->entry = 0;
        // Target and entry are set first, so they are in place when the status changes and the
        // notice for aircraft and helicopters goes out.
        replaceUnitStatus(unit, kStatusArrivingOnTurn);
        if (isAirUnit(unit) || isHelicopterUnit(unit))
            notifyUnitChanged(getUnitIndex(unit));
    }
}

bool anyObjectiveAt(int column, int row)
{
    // Each force is searched in its own current track; the other tracks do not count.
    for (int force = 0; force < 2; ++force)
        for (const FormationRecord& formation : formationTable[force])
            if (objectiveIndexAt(&formation, column, row, force) < kObjectivesPerTrack)
                return true;
    return false;
}

void setObjectiveValueAt(int column, int row, int value)
{
    for (int force = 0; force < 2; ++force) {
        for (FormationRecord& formation : formationTable[force]) {
            // One entry per formation at most takes the value, even if its track visits the hex
            // twice. A value other than 0 also protects the point from track thinning.
            const int k = objectiveIndexAt(&formation, column, row, force);
            if (k < kObjectivesPerTrack)
                currentObjectiveTrack(force, &formation)[k].value = value;
        }
    }
}
