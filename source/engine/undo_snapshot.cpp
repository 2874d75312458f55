// The one level of undo: a copy of the whole mutable game state taken before an undoable action.
#include "engine/undo_snapshot.h"

#include <cstdint>
#include <cstring>

#include "engine/turn_playback.h"
#include "engine/turn_state.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/lift_log.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

namespace {

// The snapshot's own buffers: static, alive for the whole process, touched by nothing but this
// file, so no save or load path can overwrite them.
struct UndoSnapshot {
    TerrainTile terrain[kHexCount];
    CUnitType units[kUnitCount];
    FormationRecord formations[2][kFormationsPerForce];
    ForceRecord forces[2];
    std::int16_t stackHeads[kHexCount];
    EventRecord events[kEventCount];
    SupplyPoint supply[2][kSupplyPointsPerForce];
    ReplacementNode replacements[2][kEquipmentTypeCount];
    // Derived from the formations, but copied rather than rebuilt: it is small.
    std::int16_t unitFormations[kUnitCount];

    struct ForceValues {
        std::int32_t chemicalsUsed;
        std::int32_t chemicalsAvailable;
        std::int32_t nukesUsed;
        std::int32_t nukesAvailableCurrent;
        std::int32_t interdiction;
        std::int32_t recentAirLosses;
        std::int32_t railcapCurrent;
        std::int32_t aircapCurrent;
        std::int32_t seacapCurrent;
    } force[2];
    std::int32_t scenarioIsOver;
    // Where the last helicopter lift started, which putting a lifted unit back reads, and the
    // lift it took, which leaving the lift gives back.
    LiftOrigin liftOrigin;
    LiftLog liftLog;
    std::uint32_t rnd;
    int selectedUnit;
    int selectedFormation;
    int playbackCount;
};

UndoSnapshot snapshot;

template <typename T>
void copyBlock(T& to, const T& from)
{
    std::memcpy(&to, &from, sizeof(T));
}

void saveForceValues()
{
    for (int f = 0; f < 2; ++f) {
        UndoSnapshot::ForceValues& v = snapshot.force[f];
        v.chemicalsUsed = forceVariables.chemicalsUsed[f];
        v.chemicalsAvailable = forceVariables.chemicalsAvailable[f];
        v.nukesUsed = forceVariables.nukesUsed[f];
        v.nukesAvailableCurrent = forceVariables.nukesAvailable[f][1];
        v.interdiction = forceVariables.interdiction[f];
        v.recentAirLosses = forceVariables.recentAirLosses[f];
        v.railcapCurrent = forceVariables.globalRailcap[f][1];
        v.aircapCurrent = forceVariables.globalAircap[f][1];
        v.seacapCurrent = forceVariables.globalSeacap[f][1];
    }
}

void restoreForceValues()
{
    for (int f = 0; f < 2; ++f) {
        const UndoSnapshot::ForceValues& v = snapshot.force[f];
        forceVariables.chemicalsUsed[f] = v.chemicalsUsed;
        forceVariables.chemicalsAvailable[f] = v.chemicalsAvailable;
        forceVariables.nukesUsed[f] = v.nukesUsed;
        forceVariables.nukesAvailable[f][1] = v.nukesAvailableCurrent;
        forceVariables.interdiction[f] = v.interdiction;
        forceVariables.recentAirLosses[f] = v.recentAirLosses;
        forceVariables.globalRailcap[f][1] = v.railcapCurrent;
        forceVariables.globalAircap[f][1] = v.aircapCurrent;
        forceVariables.globalSeacap[f][1] = v.seacapCurrent;
    }
}

}  // namespace

std::size_t undoSnapshotBytes()
{
    return sizeof snapshot.terrain + sizeof snapshot.units + sizeof snapshot.formations + sizeof snapshot.forces +
           sizeof snapshot.stackHeads + sizeof snapshot.events + sizeof snapshot.supply +
           sizeof snapshot.replacements;
}

void saveUndoSnapshot()
{
    snapshot.playbackCount = playbackRecordCount;
    snapshot.selectedUnit = getUnitIndex(selectedUnit);
    undoAvailable = 1;
    // Whatever takes a snapshot is about to change the game: leaving now asks first.
    gameChangedMark = true;
    snapshot.selectedFormation = formationIndex(selectedFormation);

    copyBlock(snapshot.terrain, terrainGrid);
    std::memcpy(snapshot.units, unitTable, sizeof snapshot.units);
    copyBlock(snapshot.formations, formationTable);
    copyBlock(snapshot.forces, forceNames);
    copyBlock(snapshot.stackHeads, hexUnitHead);
    copyBlock(snapshot.events, eventTable);
    copyBlock(snapshot.supply, supplyPoints);
    copyBlock(snapshot.replacements, replacementPools);
    copyBlock(snapshot.unitFormations, unitFormationIndex);

    saveForceValues();
    snapshot.scenarioIsOver = scenarioVariables.scenarioIsOver;
    snapshot.liftOrigin = liftOrigin;
    snapshot.liftLog = liftLog;
    snapshot.rnd = rndState;
}

void undoLastAction(bool interactive)
{
    GameHost& host = gameHost();
    if (interactive && undoAvailable == 0) {
        if (host.isMapScreenUp())
            host.showStatusLine(2, "Can not undo last action.");
        return;
    }
    if (interactive && host.isMapScreenUp())
        host.showStatusLine(2, "Undoing last action. Please Wait");
    host.setBusyCursor(true);

    copyBlock(terrainGrid, snapshot.terrain);
    std::memcpy(unitTable, snapshot.units, sizeof snapshot.units);
    copyBlock(formationTable, snapshot.formations);
    copyBlock(forceNames, snapshot.forces);
    copyBlock(hexUnitHead, snapshot.stackHeads);
    copyBlock(eventTable, snapshot.events);
    copyBlock(supplyPoints, snapshot.supply);
    copyBlock(replacementPools, snapshot.replacements);
    copyBlock(unitFormationIndex, snapshot.unitFormations);

    restoreForceValues();
    scenarioVariables.scenarioIsOver = snapshot.scenarioIsOver;
    liftOrigin = snapshot.liftOrigin;
    liftLog = snapshot.liftLog;
    selectedUnit = unitAt(snapshot.selectedUnit);
    selectedFormation = formationAt(currentSide, snapshot.selectedFormation);
    rndState = snapshot.rnd;
    undoAvailable = 0;

    if (interactive) {
        host.redraw(RedrawRequest::Backdrop);
        if (host.isMapScreenUp())
            host.showStatusLine(1, "Last action has been undone.");
        host.presentScreen();
        playbackRecordCount = snapshot.playbackCount;
        recordPlaybackMark(kPlaybackUndo);
    }
    host.setBusyCursor(false);
}
