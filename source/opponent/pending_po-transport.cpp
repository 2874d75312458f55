// Stand-ins for neighbours' operations used by the transport decisions (see the header).
#include "opponent/pending_po-transport.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/move_path.h"
#include "engine/path_step_list.h"
#include "engine/play_state.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/region_reach.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "opponent/lift_objectives.h"
#include "opponent/opponent_state.h"

namespace {

const Objective* chosenTrack(int force, int formation)
{
    const FormationRecord* record = formationAt(force, formation);
    if (record == nullptr || force < 0 || force > 1)
        return nullptr;
    return record->objectives[std::clamp(forceVariables.currentTrack[force], 0, kObjectiveTracks - 1)];
}

int selectedFormationIndex()
{
    const int index = formationIndex(selectedFormation);
    return index < kFormationsPerForce ? index : kNoFormation;
}

// Rough security: no enemy unit with equipment within half the search radius, and the hex not
// held by the enemy.
bool slotSecure(const Objective& slot)
{
    const int enemy = 1 - currentSide;
    if (makeHexRef(slot.column, slot.row).isDryLandHex() && hexOwner(slot.column, slot.row) == enemy)
        return false;
    const int radius = std::max(1, poSearchRadius / 2);
    for (int i = enemy * kUnitsPerForce; i < (enemy + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (isValidUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit) &&
            hexDistance(unit->column, unit->row, slot.column, slot.row) <= radius)
            return false;
    }
    return true;
}

}  // namespace

int reachableForceRing(int column, int row, int force)
{
    int found = 4;
    for (int ring = 1; ring <= 4 && found == 4; ++ring) {
        walkHexRing(column, row, ring, [&](int c, int r, int) {
            if (!makeHexRef(c, r).isDryLandHex() || !isHexOfForce(c, r, force) ||
                isHexUnreachable(column, row, c, r))
                return false;
            found = ring;
            return true;
        });
    }
    return found;
}

int formationObjectiveSlot(int side, int formation)
{
    const Objective* track = chosenTrack(side, formation);
    if (track == nullptr)
        return 99;
    int last = 99;
    for (int i = 0; i < kObjectivesPerTrack; ++i) {
        if (!isOnMap(track[i].column, track[i].row))
            continue;
        if (hexOwner(track[i].column, track[i].row) != side)
            return i;
        last = i;
    }
    return last;
}

int firstContestedEnemyLandSlot(int formation)
{
    const Objective* track = chosenTrack(currentSide, formation);
    if (track == nullptr)
        return 99;
    for (int i = 0; i < kObjectivesPerTrack; ++i)
        if (isOnMap(track[i].column, track[i].row) && !slotSecure(track[i]) &&
            forceHasGroundUnitsInRegion(track[i].column, track[i].row, 1 - currentSide))
            return i;
    return 99;
}

int firstInsecureOrMarkedSlot()
{
    const Objective* track = chosenTrack(currentSide, selectedFormationIndex());
    if (track == nullptr)
        return 99;
    for (int i = 0; i < kObjectivesPerTrack; ++i)
        if (isOnMap(track[i].column, track[i].row) &&
            (!slotSecure(track[i]) || (makeHexRef(track[i].column, track[i].row).tile->turnState & 1) != 0))
            return i;
    return 99;
}

int lastSecureSlot()
{
    const Objective* track = chosenTrack(currentSide, selectedFormationIndex());
    if (track == nullptr)
        return 99;
    for (int i = kObjectivesPerTrack - 1; i >= 0; --i)
        if (isOnMap(track[i].column, track[i].row) && slotSecure(track[i]))
            return i;
    return 99;
}

int formationSpreadRadius()
{
    int support = 0;
    int others = 0;
    if (selectedFormation != nullptr) {
        for (int index : selectedFormation->units) {
            const CUnitType* unit = unitAt(index);
            if (!isValidUnit(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
                continue;
            (isSupportOrDefensiveUnit(unit) ? support : others) += 1;
        }
    }
    const int value = std::min((support + others / 2) / 4, poSearchRadius / 2);
    return value < 4 ? 3 : value;
}

PoHex pathStopPoint(int)
{
    PoHex at{selectedUnit->column, selectedUnit->row};
    for (int d = 1; d < 989; ++d) {
        const PathStep& step = pathStepList.entry[d];
        if (!isOnMap(step.column, step.row) || step.cost > 19998)
            break;
        at = {step.column, step.row};
    }
    return at;
}

bool stopShortOnPath(Objective& target, int type)
{
    computeMovePath(selectedUnit->column, selectedUnit->row, target.column, target.row, selectedUnit, true,
                    kPathKindOrdinary);
    const PoHex stop = pathStopPoint(type);
    target.column = stop.column;
    target.row = stop.row;
    return true;
}

namespace {

PoHex nearestOwnFlagged(std::uint8_t flag)
{
    CUnitType* unit = selectedUnit;
    PoHex best;
    int bestDistance = 260;
    const int radius = poSearchRadius;
    for (int c = unit->column - radius; c < unit->column + radius; ++c) {
        for (int r = unit->row - radius; r < unit->row + radius; ++r) {
            const HexRef hex = makeHexRef(c, r);
            if (!hex.isPlayableHex() || (hex.tile->conditionFlags & flag) == 0 || hexOwner(c, r) != unitForce(unit) ||
                !checkUnitEntry(unit, c, r, true))
                continue;
            const int distance = hexDistance(unit->column, unit->row, c, r);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = {c, r};
            }
        }
    }
    return best;
}

}  // namespace

PoHex nearestOwnPort() { return nearestOwnFlagged(kHexAnchorage); }
PoHex nearestOwnAirBase() { return nearestOwnFlagged(kHexAirfield); }
