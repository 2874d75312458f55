// The work between two player phases: the turn start, the side start and side end, in the classic
// order or under the New Turn Order Rules.
#include "engine/opponent_hooks.h"
#include "engine/side_start.h"

#include "model/core_hooks.h"

#include "combat/air_campaign.h"
#include "combat/nuclear_effects.h"
#include "model/hex_ownership.h"
#include "engine/reinforcements.h"
#include "engine/scenario_events.h"
#include "engine/side_start_maintenance.h"
#include "engine/side_start_units.h"
#include "engine/spotting.h"
#include "engine/turn_playback.h"
#include "engine/turn_sequence.h"
#include "engine/unit_selection.h"
#include "engine/weather.h"
#include "model/engineering.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stacks.h"
#include "model/movement_allowance.h"
#include "model/program_state.h"
#include "engine/readiness.h"
#include "model/region_labels.h"
#include "model/scenario_state.h"
#include "engine/side_start_supply.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "text/game_text.h"

namespace {

// Runs the bookkeeping between player phases in one of two orders. In the classic order
// runTurnStartSequence does the whole job for both forces at once; under the new rules turnStart
// does the shared part, sideStart and sideEnd handle the side in currentSide, and turnEnd closes
// the last side. The steps communicate through global state: the unit table, the terrain grid, the
// scenario variables and currentSide. Events can end the game midway, so the sequences test for
// that again after running them.
bool newTurnOrderRules()
{
    return gameOptions.option[kOptionNewTurnOrderRules] != 0;
}

bool scenarioIsOver()
{
    return scenarioVariables.scenarioIsOver != 0;
}

void clearTurnStateBits(std::uint8_t bits)
{
    // Both map limits are inclusive. Bits outside the mask keep their value.
    for (int column = 0; column <= mapMaxColumn; ++column)
        for (int row = 0; row <= mapMaxRow; ++row)
            terrainGrid[hexIndex(column, row)].turnState &= static_cast<std::uint8_t>(~bits);
}

void clearArrivalMarks()
{
    for (int i = 0; i < kUnitCount; ++i)
        unitAt(i)->characteristics &= ~kCharArrivalMarks;
}

void resetNuclearStrikes()
{
    // Slot 0 holds the allotment and slot 1 the working count: with 2 in slot 0 and 0 in slot 1,
    // slot 1 returns to 2.
    for (int force = 0; force < 2; ++force)
        forceVariables.nukesAvailable[force][1] = forceVariables.nukesAvailable[force][0];
}

void weatherStep()
{
    showProgress(SETTING_ENVIRONMENT_STRING);
    runTurnStartWeather();
    thawShallowWater();
    decayContamination();
}

bool isLiveGroundUnitOnMap(const CUnitType* unit)
{
    // The table test comes first, so the later tests are not asked about a pointer outside the
    // table.
    return isUnitInTable(unit) && isUnitOnMap(unit) && unitHasEquipment(unit) && isGroundUnit(unit);
}

}  // namespace

void showProgress(const char* text)
{
    gameHost().showProgressText(text);
}

void relabelRegions()
{
    // Frozen rivers, fallen bridges and craters change what connects to what.
    labelRegions();
}

void railRepairOrDigIn(CUnitType* unit)
{
    // Reads the movement left over from the phase just played, so it has to run before new
    // allowances are handed out. The on-map test precedes the tile lookup, which needs a valid
    // position. A unit that fails one of these conditions goes on to the digging-in test below.
    if (!scenarioIsOver() && !advancedRulesAreOff() && isActiveOnMap(unit) &&
        makeHexRef(unit->column, unit->row).tile->has(kFeatureBrokenRail) && unit->movementLeft > 0 &&
        getUnitStrength(unit, kStrengthRailRepair, kModePlain, 0, 0) > 0) {
        // A failed attempt neither repairs nor digs in.
        if (tryRepairRail(unit, false))
            restoreRailAtHex(unit->column, unit->row, true);
        return;
    }
    const int status = unitStatus(unit);
    if (status == kStatusDefending || status == kStatusEntrenched)
        digInUnit(unit);
}

void setUnitMovementAllowances(bool classic)
{
    showProgress(SETTING_UNIT_MOVEMENTS_STRING);
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitType* unit = unitAt(i);
        if (!unitHasEquipment(unit))
            continue;
        const int allowance = computeUnitMovementAllowance(unit);
        // The phase bits, lift and cycle link are reset here just for the classic order, where
        // both forces begin together. Without the flag they are left alone and only the two
        // movement figures change.
        if (classic)
            unit->characteristics &= ~kCharPhaseActionBits;
        unit->movementLeft = allowance;
        unit->fullMovement = allowance;
        if (classic) {
            unit->liftUsed = 0;
            unit->cycleLink = kNoUnit;
        }
    }
}

void runTurnStartSequence(TurnState& state)
{
    if (newTurnOrderRules()) {
        // Neither return value is used. sideStart runs even when turnStart ended the game, and it
        // makes its own checks on the game state.
        turnStart(state);
        sideStart(state);
        if (scenarioCalendar.currentTurn == 0 && !scenarioIsOver())
            saveTurnMapImages(true);
        return;
    }

    // The classic order starts the first side's turn here.
    hook::sideTurnStarting();
    GameHost& host = gameHost();
    const bool afterFirstTurn = scenarioCalendar.currentTurn > 0;
    relabelRegions();
    if (isGameInPlay()) {
        host.setBusyCursor(true);
        clearArrivalMarks();
        // Must stay ahead of setUnitMovementAllowances below, because rail repair depends on last
        // turn's remaining movement. On turn 0 no phase has been played yet.
        if (afterFirstTurn)
            for (int i = 0; i < kUnitCount; ++i)
                if (isLiveGroundUnitOnMap(unitAt(i)))
                    railRepairOrDigIn(unitAt(i));
        checkGameEndAtTurnStart();
        // Leaving here also skips the movement allowances, the choice of first side and the
        // playback recording.
        if (scenarioIsOver()) {
            if (playMode == 'y')
                playMode = 'x';
            return;
        }
        showProgress(CHECKING_EVENTS_STRING);
        // In this order ownership spreads before the events are tested; under the new rules
        // sideStart spreads it afterwards, for one side.
        if (afterFirstTurn) {
            spreadHexOwnership(0);
            spreadHexOwnership(1);
        }
        runScenarioEvents();
        showProgress(CHECKING_MAP_STRING);
        // Cleared after the events have run, so last turn's capture and attack marks are still on
        // the map while the events are tested.
        clearTurnStateBits(kHexCaptured | kHexAttacked | kHexBombarded | kHexCapturedShown);
        if (scenarioIsOver())
            return;
        resetNuclearStrikes();
        weatherStep();
        showProgress(CHECKING_INTEL_AND_PATROLS_STRING);
        // Each step is finished for both forces before the next begins, so neither force gets a
        // later step while the other still waits for an earlier one.
        spotSide(0, true);
        spotSide(1, true);
        randomHexOwnershipChanges(0);
        randomHexOwnershipChanges(1);
        showProgress(CHECKING_AIR_CAMPAIGN_STRING);
        resolveAirCampaign();
        saveHexSideMarks();
        showProgress(CHECKING_SUPPLY_AND_REPLACEMENTS_STRING);
        replenishUnitSupply(0);
        replenishUnitSupply(1);
        showProgress(CHECKING_RAIL_REPAIRS);
        repairRailNetwork(0);
        repairRailNetwork(1);
        showProgress(CHECKING_NAVAL_REPAIRS);
        repairNavalUnits(0);
        repairNavalUnits(1);
        showProgress(CHECKING_DISEASE);
        // Disease precedes replacements here but follows them in sideStart, so the two sequences
        // are not interchangeable step for step.
        applyPestilence(0);
        applyPestilence(1);
        showProgress(CHECKING_REPLACEMENTS);
        runReplacements(0);
        runReplacements(1);
        showProgress(CHECKING_UNIT_READINESS_STRING);
        if (afterFirstTurn) {
            updateReadinessAtSideStart(0);
            updateReadinessAtSideStart(1);
        }
        showProgress(CHECKING_REINFORCEMENTS);
        // Reinforcements follow supply and readiness but precede the movement allowances, so units
        // entering now still receive movement for this turn.
        runReinforcements(0);
        runReinforcements(1);
        showProgress(CHECKING_C3);
        checkCommandAndControl(0);
        checkCommandAndControl(1);
        showProgress(CHECKING_TRANSPORT_RESETS);
        resetTransportCapacity(0);
        resetTransportCapacity(1);
        showProgress(CHECKING_TRANSPORT_RESETS_FINISHED);
    }
    setUnitMovementAllowances(true);
    // Comes before the unit cycle is rebuilt, since the cycle is built for currentSide.
    chooseFirstSide(state);
    startPlaybackRecording();
    rebuildUnitCycle(currentSide);
    showProgress("");
    if (!scenarioIsOver()) {
        if (afterFirstTurn)
            host.saveDebugGame("auto");
        else
            saveTurnMapImages(true);
    }
}

int turnStart(TurnState& state)
{
    // Zero is returned both under the classic rules and when the game ends during the turn start;
    // a completed turn start returns 3.
    if (!newTurnOrderRules())
        return 0;
    logTurnState("TurnStart");
    if (isGameInPlay()) {
        gameHost().setBusyCursor(true);
        clearArrivalMarks();
        checkGameEndAtTurnStart();
        if (scenarioIsOver()) {
            if (playMode == 'y')
                playMode = 'x';
            return 0;
        }
        showProgress(CHECKING_EVENTS_STRING);
        runScenarioEvents();
        showProgress(CHECKING_MAP_STRING);
        clearTurnStateBits(kHexCaptured | kHexAttacked | kHexBombarded | kHexCapturedShown);
        if (scenarioIsOver())
            return 0;
        resetNuclearStrikes();
        weatherStep();
        showProgress(CHECKING_AIR_CAMPAIGN_STRING);
        resolveAirCampaign();
    }
    chooseFirstSide(state);
    // For example, if side 0 moves first, side 1 is handled here. Its own sideStart comes only
    // after the first side has played.
    if (isGameInPlay() && scenarioCalendar.currentTurn == 0) {
        // The force that moves second gets its first look at the map now.
        checkCommandAndControl(1 - currentSide);
        spotSide(1 - currentSide, false);
    }
    saveHexSideMarks();
    return 3;
}

int sideStart(TurnState& /*state*/)
{
    // The steps down to the rules test run under either order; the rest belongs to the new rules.
    hook::sideTurnStarting();
    relabelRegions();
    updateNightAirFlags();
    clearTurnStateBits(kHexCapturedShown);
    if (!newTurnOrderRules())
        return 0;
    logTurnState("SideStart");
    const int side = currentSide;
    if (isGameInPlay()) {
        showProgress(CHECKING_INTEL_AND_PATROLS_STRING);
        clearTurnStateBits(kHexCapturedShown);
        spotSide(side, true);
        spotSide(1 - side, false);
        showProgress(CHECKING_AIR_CAMPAIGN_STRING);
        computeInterdictionLevels();
        randomHexOwnershipChanges(side);
        // There is no earlier turn to spread ownership from on turn 0, and readiness below is
        // skipped then for the same turn test.
        if (scenarioCalendar.currentTurn > 0)
            spreadHexOwnership(side);
        saveHexSideMarks();
        if (playMode == 'y' && pbemActive != 0)
            startReplay();
        startPlaybackRecording();
        showProgress(CHECKING_SUPPLY_AND_REPLACEMENTS_STRING);
        replenishUnitSupply(side);
        showProgress(CHECKING_RAIL_REPAIRS);
        repairRailNetwork(side);
        showProgress(CHECKING_NAVAL_REPAIRS);
        repairNavalUnits(side);
        showProgress(CHECKING_REPLACEMENTS);
        runReplacements(side);
        showProgress(CHECKING_DISEASE);
        applyPestilence(side);
        refreshHexPrecipitation();
        showProgress(CHECKING_UNIT_READINESS_STRING);
        if (scenarioCalendar.currentTurn > 0)
            updateReadinessAtSideStart(side);
        showProgress(CHECKING_REINFORCEMENTS);
        runReinforcements(side);
        showProgress(CHECKING_C3);
        checkCommandAndControl(side);
        showProgress(CHECKING_TRANSPORT_RESETS);
        resetTransportCapacity(side);
        showProgress(CHECKING_TRANSPORT_RESETS_FINISHED);
    }
    showProgress(SETTING_UNIT_MOVEMENTS_STRING);
    // Both forces get fresh allowances at each side start, so the other side's leftover movement
    // is overwritten too. Anything that depends on it, such as the repairs in sideEnd, must
    // already be done.
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitType* unit = unitAt(i);
        if (!unitHasEquipment(unit))
            continue;
        const int allowance = computeUnitMovementAllowance(unit);
        unit->movementLeft = allowance;
        unit->fullMovement = allowance;
    }
    // The unit table is split into one block per force: side 0 has indexes 0 to kUnitsPerForce -
    // 1, and side 1 the block after it. The other force keeps its phase bits and used lift.
    for (int i = side * kUnitsPerForce; i < (side + 1) * kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (!unitHasEquipment(unit))
            continue;
        unit->characteristics &= ~kCharPhaseActionBits;
        unit->liftUsed = 0;
    }
    rebuildUnitCycle(side);
    gameHost().redraw(RedrawRequest::ObjectiveTrackMenu);
    // Planned last, once the allowances are set and the unit cycle is rebuilt.
    if (isGameInPlay() && (advancedRulesAreOff() || optionAirStaffAssistant))
        opponent::planPoAirMissions();
    showProgress("");
    if (!scenarioIsOver())
        gameHost().saveDebugGame("auto");
    return 0;
}

int sideEnd()
{
    for (int column = 0; column <= mapMaxColumn; ++column) {
        for (int row = 0; row <= mapMaxRow; ++row) {
            const TerrainTile& tile = terrainGrid[hexIndex(column, row)];
            // Closes the round log under both rule sets, for playable hexes where part of a round
            // was used.
            if ((tile.conditionFlags & kHexNonPlayable) == 0 && tile.roundsUsedTenths != 0)
                logBattleRoundEnd(column, row, 0.0f);
        }
    }
    if (!newTurnOrderRules())
        return 0;
    logTurnState("SideEnd");
    // Works on currentSide, so it must be called before the turn passes to the other side and
    // before sideStart replaces the remaining movement.
    if (isGameInPlay())
        for (int i = currentSide * kUnitsPerForce; i < (currentSide + 1) * kUnitsPerForce; ++i)
            if (isLiveGroundUnitOnMap(unitAt(i)))
                railRepairOrDigIn(unitAt(i));
    return 3;
}

int turnEnd()
{
    if (!newTurnOrderRules())
        return 0;
    // The last side's end is run from here, before the turn end is logged; its return value is
    // dropped.
    sideEnd();
    logTurnState("TurnEnd");
    return 2;
}
