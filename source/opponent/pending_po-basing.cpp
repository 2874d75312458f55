// Stand-ins for operations of other helpers' parts that the engineer and basing objectives call.
#include "opponent/pending_po-basing.h"

#include <algorithm>
#include <cstdlib>

#include "engine/engine_state.h"
#include "engine/move_path.h"
#include "engine/path_step_list.h"
#include "engine/play_state.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_stack_queries.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"

namespace {

const Objective* trackOf(int formation)
{
    const FormationRecord* record = formationAt(currentSide, formation);
    if (record == nullptr)
        return nullptr;
    const int track = std::clamp(forceVariables.currentTrack[currentSide], 0, kObjectiveTracks - 1);
    return record->objectives[track];
}

bool enemyUnitAt(int column, int row) { return isHexOfForce(column, row, 1 - currentSide); }

bool enemyAdjacent(int column, int row)
{
    return anyNeighbour(column, row, [](int c, int r) { return enemyUnitAt(c, r); });
}

bool isContactHex(int column, int row)
{
    return enemyAdjacent(column, row) || enemyUnitAt(column, row) ||
           (isOnMap(column, row) && hexOwner(column, row) != currentSide);
}

bool isDryEnemyHex(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    return hex.isDryLandHex() && hexOwner(column, row) != currentSide;
}

// The probe's stop point of a type, as the path tests define it.
Objective pathStopPoint(int type)
{
    Objective result{selectedUnit->column, selectedUnit->row, 0};
    for (int d = 1; d < 989; ++d) {
        const PathStep& step = pathStepList.entry[d];
        if (!isOnMap(step.column, step.row) || step.cost > 19998)
            break;
        result = {step.column, step.row, 0};
        bool stop = false;
        if (type == 1)
            stop = enemyAdjacent(step.column, step.row);
        else if (type == 2)
            stop = enemyUnitAt(step.column, step.row);
        else if (type == 5 || type == 3)
            stop = isContactHex(step.column, step.row);
        if (stop) {
            if (type == 5 || type == 3)
                result = {pathStepList.entry[d - 1].column, pathStepList.entry[d - 1].row, 0};
            break;
        }
    }
    return result;
}

bool computeProbe(const Objective& target)
{
    pathStepList.entry[0] = {static_cast<std::int16_t>(selectedUnit->column),
                             static_cast<std::int16_t>(selectedUnit->row), 0};
    return computeMovePath(selectedUnit->column, selectedUnit->row, target.column, target.row, selectedUnit, true,
                           isStatus23Unit(selectedUnit) ? kPathKindEmbarked : kPathKindOrdinary);
}

bool slotSecure(const Objective* track, int n)
{
    const int radius = poSearchRadius;
    const Objective& slot = track[n];
    if (!isAreaSecure(slot.column, slot.row, slot.column, slot.row, 0, radius))
        return false;
    const Objective& before = track[n >= 1 ? n - 1 : 0];
    return isAreaSecure(slot.column, slot.row, before.column, before.row, 3, radius);
}

}  // namespace

int poHexDistance(int c1, int r1, int c2, int r2)
{
    if (isOnMap(c1, r1) && isOnMap(c2, r2) &&
        makeHexRef(c1, r1).tile->extraDistance == makeHexRef(c2, r2).tile->extraDistance)
        return hexDistance(c1, r1, c2, r2);
    return hexDistanceAccumulate(c1, r1, c2, r2);
}

bool isAreaSecure(int column, int row, int refColumn, int refRow, int mode, int radius)
{
    int threshold = 0;
    bool tolerateOne = false;
    switch (mode) {
    case 0: threshold = 50; tolerateOne = true; break;
    case 1: threshold = 33; tolerateOne = true; break;
    case 3: threshold = 33; break;
    case 4: threshold = 100; break;
    default: break;
    }
    if (hexDistanceAccumulate(column, row, refColumn, refRow) <= 3) {
        radius /= 2;
        refColumn = column;
        refRow = row;
    }
    if (isDryEnemyHex(column, row) && selectedObjectiveValueAt(column, row) > 0)
        return false;
    const int mirrorColumn = 2 * column - refColumn;
    const int mirrorRow = 2 * row - refRow;
    int ownHexes = 0, ownUnits = 0, enemyHexes = 0, enemyUnits = 0;
    for (int c = column - radius; c <= column + radius; ++c)
        for (int r = row - radius; r <= row + radius; ++r) {
            const HexRef hex = makeHexRef(c, r);
            if (!hex.isDryLandHex() || poHexDistance(column, row, c, r) > radius)
                continue;
            if (hexDistance(c, r, mirrorColumn, mirrorRow) < hexDistance(c, r, refColumn, refRow))
                continue;
            if (hexOwner(c, r) == currentSide) {
                ++ownHexes;
                ownUnits += countHexStackOfSide(c, r, currentSide);
                continue;
            }
            if (!tolerateOne && unitHasEquipment(unitAt(hexUnitHead[hexIndex(c, r)])))
                return false;
            ++enemyHexes;
            enemyUnits += countHexStackOfSide(c, r, 1 - currentSide);
        }
    const int counted = ownHexes + enemyHexes;
    if (counted == 0)
        return true;
    if (enemyUnits > 0) {
        if (threshold < enemyHexes * 100 / counted)
            return enemyUnits * 100 / (enemyUnits + ownUnits) <= threshold / 2;
        return true;
    }
    return !isDryEnemyHex(column, row);
}

int mostAdvancedSecureSlot(int formation)
{
    const Objective* track = trackOf(formation);
    if (track == nullptr)
        return 99;
    for (int n = kObjectivesPerTrack - 1; n >= 0; --n)
        if (isOnMap(track[n].column, track[n].row) && slotSecure(track, n))
            return n;
    return 99;
}

bool isSlotSecure(int formation, int slot)
{
    const Objective* track = trackOf(formation);
    return track != nullptr && slot >= 0 && slot < kObjectivesPerTrack &&
           isOnMap(track[slot].column, track[slot].row) && slotSecure(track, slot);
}

int firstInsecureSlot(int formation)
{
    const Objective* track = trackOf(formation);
    if (track == nullptr)
        return 99;
    for (int n = 0; n < kObjectivesPerTrack; ++n)
        if (isOnMap(track[n].column, track[n].row) &&
            !isAreaSecure(track[n].column, track[n].row, track[n].column, track[n].row, 0, poSearchRadius))
            return n;
    return 99;
}

bool pathHasFreeFirstStep(int type)
{
    CUnitType* unit = selectedUnit;
    if (!isValidUnit(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
        return false;
    if (pathStepList.entry[0].column != unit->column || pathStepList.entry[0].row != unit->row)
        return false;
    const PathStep& step = pathStepList.entry[1];
    if (type == 2 && step.cost == 19999)
        return enemyUnitAt(step.column, step.row);
    if (step.cost >= 19999 || !isOnMap(step.column, step.row) ||
        !areHexesAdjacent(unit->column, unit->row, step.column, step.row))
        return false;
    switch (type) {
    case 2: return !enemyUnitAt(step.column, step.row);
    case 1: return !enemyAdjacent(step.column, step.row);
    case 5: return !isContactHex(step.column, step.row);
    case 3: return !(isContactHex(step.column, step.row) && !isHexOfForce(step.column, step.row, currentSide));
    default: return true;
    }
}

bool stopShortOnPath(Objective& target, int type)
{
    computeProbe(target);
    const Objective stop = pathStopPoint(type);
    if ((stop.column != target.column || stop.row != target.row) && !pathHasFreeFirstStep(type))
        return false;
    target.column = stop.column;
    target.row = stop.row;
    return true;
}

bool settleObjectiveOnPath(Objective& target)
{
    if (isSupportRoleUnit(selectedUnit) && !isSeagoingNavalUnit(selectedUnit) && stopShortOnPath(target, 5))
        return true;
    computeProbe(target);
    const Objective stop3 = pathStopPoint(3);
    if (stop3.column == target.column && stop3.row == target.row)
        return true;
    if (checkUnitEntry(selectedUnit, target.column, target.row, false))
        return true;
    const Objective stop0 = pathStopPoint(0);
    if ((stop0.column != target.column || stop0.row != target.row) && !pathHasFreeFirstStep(0))
        return false;
    target.column = stop0.column;
    target.row = stop0.row;
    return true;
}

bool isOpenSeaAround(int column, int row, int radius)
{
    for (int c = std::max(0, column - radius); c <= std::min(mapMaxColumn, column + radius); ++c)
        for (int r = std::max(0, row - radius); r <= std::min(mapMaxRow, row + radius); ++r) {
            const HexRef hex = makeHexRef(c, r);
            if (hex.isPlayableHex() && !hex.hexHasDeepWater() && hexDistance(column, row, c, r) < radius)
                return false;
        }
    return true;
}

int distanceToLand(int column, int row, int radius)
{
    int best = radius;
    for (int c = std::max(0, column - radius); c <= std::min(mapMaxColumn, column + radius); ++c)
        for (int r = std::max(0, row - radius); r <= std::min(mapMaxRow, row + radius); ++r) {
            const HexRef hex = makeHexRef(c, r);
            if (hex.isPlayableHex() && !hex.hexHasDeepWater())
                best = std::min(best, hexDistance(column, row, c, r));
        }
    return best;
}

bool acceptLocationOnPath(Objective& location)
{
    if (checkUnitEntry(selectedUnit, location.column, location.row, true))
        return true;
    return settleObjectiveOnPath(location);
}

int chooseSupportedFormation() { return formationIndex(selectedFormation); }

int forEachHexAround(int column, int row, int force, int rings, bool landOnly)
{
    if (!isOnMap(column, row) || rings < 1)
        return rings;
    int found = rings;
    for (int ring = 1; ring <= rings; ++ring) {
        const bool hit = walkHexRing(column, row, ring, [&](int c, int r, int) {
            return isHexOfForce(c, r, force) && (!landOnly || makeHexRef(c, r).isDryLandHex());
        });
        if (hit) {
            found = ring;
            break;
        }
    }
    return found;
}

int contactRingDistance(int column, int row, int force, int rings)
{
    if (!isOnMap(column, row))
        return rings;
    CUnitType* top = unitAt(hexUnitHead[hexIndex(column, row)]);
    if (!isGroundUnit(top) || !isAnyNeighbourOfForce(column, row, 1 - force))
        return rings;
    return forEachHexAround(column, row, force, rings, true);
}

int countMovingNavalUnits(int column, int row)
{
    if (!isOnMap(column, row))
        return 0;
    CUnitType* unit = unitAt(hexUnitHead[hexIndex(column, row)]);
    if (unitForce(unit) != currentSide || !unitHasEquipment(unit) || !isUnitOnMap(unit))
        return 0;
    int count = 0;
    for (int i = 0; i < 9 && isUnitInTable(unit); ++i, unit = unitAt(unit->next))
        if (isSeagoingNavalUnit(unit) && unit->movementLeft != 0 && unit->movementLeft != unit->fullMovement)
            ++count;
    return count;
}

int formationObjectiveSlot(int side, int formation)
{
    const FormationRecord* record = formationAt(side, formation);
    if (record == nullptr)
        return 99;
    const int track = std::clamp(forceVariables.currentTrack[side], 0, kObjectiveTracks - 1);
    for (int n = 0; n < kObjectivesPerTrack; ++n) {
        const Objective& slot = record->objectives[track][n];
        if (isOnMap(slot.column, slot.row) && hexOwner(slot.column, slot.row) != side)
            return n;
    }
    return 99;
}
