// The turn and side sequence: ending a phase, handing over within the turn, advancing the turn,
// starting and resuming play, the opening screen of a phase, and the end of the game.
#include "engine/opponent_hooks.h"
#include "engine/disembarking.h"
#include "engine/turn_sequence.h"

#include <algorithm>
#include <cstdio>

#include "combat/combat_phase.h"
#include "model/hex_ownership.h"
#include "engine/phase_end_reserve.h"
#include "engine/side_start.h"
#include "engine/spotting.h"
#include "engine/turn_playback.h"
#include "engine/unit_facing.h"
#include "engine/unit_interdiction.h"
#include "engine/unit_selection.h"
#include "equipment/equipment_record.h"
#include "model/hex_stack_links.h"
#include "model/advanced_rules.h"
#include "model/calendar_dates.h"
#include "model/engineering.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_stacks.h"
#include "model/movement_allowance.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "engine/supply_paths.h"
#include "model/supply_levels.h"
#include "base/text_helpers.h"
#include "model/theater_options.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "text/game_text.h"

namespace {

// With the option on, switchToOtherSide starts no playback recording and resumeScenario shows no
// replay, while logTurnState writes its lines under this option alone.
bool newTurnOrderRules()
{
    return gameOptions.option[kOptionNewTurnOrderRules] != 0;
}

bool scenarioIsOver()
{
    return scenarioVariables.scenarioIsOver != 0;
}

// Gates the planPoAirMissions calls in this code: they run with the advanced rules off, or with
// the air staff assistant switched on.
bool airStaffPlans()
{
    return advancedRulesAreOff() || optionAirStaffAssistant;
}

// "%s|%s|%s": the force's name, the turn and the date.
std::string phaseTitleText()
{
    return std::string(forceName(currentSide)) + "|" + formatTurnLabel(scenarioCalendar.currentTurn) + "|" +
           currentDateText();
}

// The table test comes first, so the later tests see nothing but units of the table.
bool unitIsLiveOnMap(const CUnitType* unit)
{
    return isUnitInTable(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

// Units of both forces inside the table, on the map, with equipment.
template <typename Visit>
void forEachLiveUnitOnMap(Visit visit)
{
    // Units are visited in index order. setInitialFacings draws dice inside its visit, so another
    // order would give other facings from the same seed.
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitType* unit = unitAt(i);
        if (unitIsLiveOnMap(unit))
            visit(unit);
    }
}

// Enemy units stacked in a hex, at most 9.
int countEnemyStack(int column, int row, int force)
{
    // The visitor cannot stop the walk, so the count merely stops rising at 9 while the rest of
    // the stack is passed through. Units without equipment do not count.
    int count = 0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if (count < 9 && unitForce(unit) != force && unitHasEquipment(unit))
            ++count;
    });
    return count;
}

// Transport equipment that moves by motor.
bool isMotorizedTransportType(int type)
{
    // The index must be checked before the table is read, as the types come straight from unit
    // slots.
    if (!equipmentIndexIsValid(type))
        return false;
    const EquipmentRecord& record = equipmentTable[type];
    return hasEquipmentFlag(record, EquipmentFlag::Transport) &&
           (hasEquipmentFlag(record, EquipmentFlag::MotorizedMovement) ||
            hasEquipmentFlag(record, EquipmentFlag::SlowMotorizedMovement) ||
            hasEquipmentFlag(record, EquipmentFlag::FastMotorizedMovement));
}

// The designer's rule presets at a side start of a game in play. The first player may override
// them on turn 0 before they are applied; they are applied again at every side start, so a preset
// rule switched during play holds only until the next one. The other player learns of the
// overrides after the presets were applied.
void applyRulePresetsAtSideStart(GameHost& host)
{
    // The order matters: the first player's overrides are asked for before the presets go in, so
    // that applyDesignerRulePresets can take them into account.
    const bool firstTurn = scenarioCalendar.currentTurn == 0;
    if (hasDesignerRulePresets()) {
        if (firstTurn && currentSide == firstSide)
            host.showGameDialog(GameDialog::RulePresetsFirstPlayer, 0);
        applyDesignerRulePresets();
    }
    if (hasPresetOverrides() && firstTurn && currentSide != firstSide)
        host.showGameDialog(GameDialog::RulePresetsSecondPlayer, 0);
}

void showBattlesOfPhase()
{
    gameHost().showGameDialog(GameDialog::AllBattles, 0);
}

// The play-by-e-mail end of phase, while a game is still on.
bool pbemHandOverAllowed()
{
    // The play mode is not tested here; callers check for 'y' themselves.
    return isGameInPlay() && !scenarioIsOver();
}

}  // namespace

// Turns are counted from 0 but shown from 1: currentTurn 0 reads as turn 1. Text longer than the
// buffer is cut, not overrun.
std::string formatTurnLabel(int turn)
{
    char buffer[kTextSize];
    std::snprintf(buffer, sizeof buffer, "%s %d", CAP_TURN_STRING, turn + 1);
    return buffer;
}

// A computerSides of 3 gives both sides to the computer, 0 or 1 gives it that one side, and other
// values leave both sides to people.
bool isComputerSide(int side)
{
    return computerSides == 3 || computerSides == side;
}

// Asks just the first live formation for its first live unit on the map; a force without one
// yields a unit that isValidUnit rejects.
bool forceHasLiveUnit(int force)
{
    return isValidUnit(firstLiveUnitOnMap(firstLiveFormation(force)));
}

void logTurnState(const char* stateName)
{
    if (!newTurnOrderRules())
        return;
    char line[512];
    std::snprintf(line, sizeof line, "SetState:%s %s|%s|%s", stateName, std::string(forceName(currentSide)).c_str(),
                  formatTurnLabel(scenarioCalendar.currentTurn).c_str(), currentDateText().c_str());
    gameHost().logLine("State    :", line);
}

// Sets the end state and posts the message but does not stop the caller, so the functions here
// that call it return on their own straight afterwards.
void endGame()
{
    undoAvailable = 0;
    scenarioVariables.scenarioIsOver = 1;
    pbemFlag = 0;
    gameHost().postGameMessage(GameMessage::GameOver);
}

bool confirmEndTurn()
{
    // With no game in play, or one already over, there is nothing to confirm and the command goes
    // ahead without a question.
    if (!isGameInPlay() || scenarioIsOver())
        return true;
    GameHost& host = gameHost();
    if (host.isMapScreenUp())
        host.redraw(RedrawRequest::ControlPanel);
    // Attacks still planned change the question, so the player is told of them before they are
    // resolved by ending the phase.
    const bool attacks = sideHasPlannedAttacks(currentSide);
    const std::string title = shortenText(attacks ? ATTACKS_PENDING_TITLE : END_YOUR_TURN_TITLE, 131);
    const std::string text = shortenText(attacks ? ATTACKS_PENDING_QUERY : END_YOUR_TURN_QUERY, 131);
    return host.askYesNo(title, text);
}

// Runs interdiction once for each live ground unit of the current side, in shuffled order so that
// low unit numbers are not favoured.
void endPhaseInterdiction()
{
    const int base = currentSide * kUnitsPerForce;
    shuffleIndices(currentSide);
    for (int i = 0; i < kUnitsPerForce; ++i) {
        // The remainder keeps the unit inside the side's own block whether the shuffled entry
        // counts from the block or from the table: for side 1, entries 5 and kUnitsPerForce + 5
        // both lead to unit base + 5.
        const int slot = shuffledIndices[base + i];
        CUnitType* unit = unitAt(base + (slot % kUnitsPerForce));
        if (!unitIsLiveOnMap(unit) || !isGroundUnit(unit))
            continue;
        // Start and target hex are the same, since the unit stands still at the end of the phase.
        interdictUnit(unit, kEndOfPhaseClass, 1, unit->column, unit->row, unit->column, unit->row, nullptr, nullptr,
                      true, true);
    }
}

// Resolves the combat of the phase and decides what follows. True means that time remains and the
// same side plays on. False means that the phase is finished: the side or turn has changed, the
// game has ended, or the phase went out by e-mail. runEndTurnCommand relies on this to know
// whether the computer player should be started.
bool switchSides(bool fromComputer)
{
    GameHost& host = gameHost();
    if (isGameInPlay() && !scenarioIsOver()) {
        host.setBusyCursor(true);
        if (host.isMapScreenUp()) {
            host.showStatusLine(1, "");
            host.showStatusLine(2, "");
        }
        // The selected unit's open business is settled before interdiction and combat: a lifted
        // helicopter force is put down, and a guerrilla's hex has its ownership brought up to
        // date.
        if (unitStatus(selectedUnit) == kStatusHelicopterLifted)
            disembarkUnit(selectedUnit, true);
        if (isGuerrillaUnit(selectedUnit))
            updateHexOwnership(selectedUnit->column, selectedUnit->row, unitForce(selectedUnit), true);
        endPhaseInterdiction();
        // Interdiction has to come before this call, as losses from it change what the units bring
        // into combat.
        const int timeRemains = resolveCombatPhase();
        host.redraw(RedrawRequest::WindowTitle);
        host.logLine("News     :", "SwitchSides");
        showBattlesOfPhase();

        if (timeRemains != 0) {
            // The computer player plays its own follow-up moves in its loop.
            if (fromComputer)
                return true;
            // The computer goes on with its phase here until it has no more to do. An automated
            // run of one round stops after the first pass, and its target is set to
            // kRunStopReached to show that.
            if (isComputerSide(currentSide) || computerTakeover != 0) {
                while (opponent::runComputerPlayer(false, -1)) {
                    if (playMode != 'y' && turnState.automatedRunTarget == kRunOneRound) {
                        turnState.automatedRunTarget = kRunStopReached;
                        break;
                    }
                }
                return true;
            }
            // A person plays on: the air staff plans anew for the next round of the same phase.
            if (airStaffPlans())
                opponent::planPoAirMissions();
            return true;
        }

        // Reached when no time is left. The count is reset here so that the next side does not
        // inherit it.
        if (executeMovesUsed != 0) {
            reserveIdleUnitsAtPhaseEnd();
            executeMovesUsed = 0;
        }
        // Must come before the side or turn changes: the picture's name is built from currentSide
        // and the turn number.
        saveTurnMapImages(false);
        // When the side that just finished is not the one that opened the turn, both have played
        // and the turn is complete.
        if (currentSide != firstSide) {
            if (playMode == 'y') {
                // A hand-over kind of 2 or more marks the scenario as over and still goes on into
                // advanceTurn below. With a lower kind the phase is mailed and the turn is not
                // advanced here; resumePbemHandOver does that.
                if (pbemHandOverKind >= 2) {
                    scenarioVariables.scenarioIsOver = 1;
                    pbemFlag = 0;
                } else if (pbemHandOverAllowed()) {
                    host.pbemEndOfPhase(1);
                    return false;
                }
            }
            advanceTurn(turnState);
            if (isGameInPlay() && airStaffPlans())
                opponent::planPoAirMissions();
            if (playMode != 'y' && turnState.automatedRunTarget == kRunOneTurn)
                turnState.automatedRunTarget = kRunStopReached;
            return false;
        }
        // From here on the side that opened the turn has just finished. If it has no live unit
        // left the game ends without the other side's phase.
        if (!forceHasLiveUnit(firstSide)) {
            if (pbemHandOverKind < 2 && pbemHandOverAllowed() && playMode == 'y')
                host.pbemEndOfPhase(2);
            endGame();
            return false;
        }
    }

    // The side is left unchanged when the phase is mailed; resumePbemHandOver makes the switch on
    // resuming. Calls from the computer player skip this and switch directly.
    if (!fromComputer && pbemHandOverAllowed() && playMode == 'y') {
        host.pbemEndOfPhase(0);
        return false;
    }
    // Undo must not reach back into the other side's phase.
    undoAvailable = 0;
    switchToOtherSide(turnState);
    return false;
}

void runEndTurnCommand()
{
    if (!confirmEndTurn())
        return;
    // The loop body is empty because runComputerPlayer does its work in the call and returns false
    // once it has no more to play. If time remained in the phase, the computer is not started.
    if (!switchSides(false))
        while (opponent::runComputerPlayer(true, -1)) {
        }
}

// Hands play to the other side within the same turn: selects a unit for it, closes the old side's
// phase, then opens the new one. In an edited or finished scenario it merely moves the selection
// and redraws.
void switchToOtherSide(TurnState& state)
{
    GameHost& host = gameHost();
    state.previousSide = currentSide;
    currentSide = 1 - currentSide;
    if (!newTurnOrderRules())
        startPlaybackRecording();
    // After the end of the scenario a side without live units cannot be shown, so the view stays
    // with the side it came from.
    if (scenarioIsOver() && !forceHasLiveUnit(currentSide))
        currentSide = 1 - currentSide;
    // Kept so that the selection can be put back if the new side turns out to have no unit.
    FormationRecord* oldFormation = selectedFormation;

    if (!isGameInPlay()) {
        FormationRecord* formation = firstLiveFormation(currentSide);
        selectedFormation = formation;
        CUnitType* unit = firstLiveUnitOnMap(formation);
        selectedUnit = unit;
        bringUnitToTopOfStack(unit, false);
    } else {
        rebuildUnitCycle(currentSide);
        FormationRecord* formation = firstLiveFormation(currentSide);
        CUnitType* unit = firstLiveUnitOnMap(formation);
        if (isValidUnit(unit)) {
            selectedFormation = formation;
            selectedUnit = unit;
            bringUnitToTopOfStack(unit, false);
        } else if (scenarioCalendar.currentTurn == 0) {
            // On turn 0 a side without a unit on the map is accepted: it becomes the current side
            // with nullUnit selected, and the side start below is skipped. On later turns the same
            // case ends the game, with the side and formation put back first.
            selectedUnit = nullUnit;
            return;
        } else {
            currentSide = 1 - currentSide;
            selectedFormation = oldFormation;
            endGame();
            return;
        }
    }
    host.setBusyCursor(false);

    if (isGameInPlay() && !scenarioIsOver()) {
        // sideEnd takes no side, so currentSide is turned back to the side that is leaving while
        // it runs. Going from 0 to 1, it reads 0 during sideEnd and 1 again for sideStart.
        currentSide = 1 - currentSide;
        sideEnd();
        currentSide = 1 - currentSide;
        host.redraw(RedrawRequest::WindowTitle);
        sideStart(state);
        showNewSideDisplay();
        return;
    }
    // Reached when no side start took place, so the screen has to be brought up to date here
    // instead of by showNewSideDisplay.
    host.centreMapOn(selectedUnit->column, selectedUnit->row);
    host.redraw(RedrawRequest::SelectedHexBlock);
    host.redraw(RedrawRequest::Backdrop);
    host.redraw(RedrawRequest::Screen);
    if (host.isMapScreenUp())
        host.redraw(RedrawRequest::UnitPanels);
    host.redrawHex(selectedUnit->column, selectedUnit->row);
    host.redraw(RedrawRequest::FormationHighlight);
}

void advanceTurn(TurnState& state)
{
    undoAvailable = 0;
    // turnEnd runs while currentTurn still holds the old number; the start sequence needs the new
    // one.
    turnEnd();
    ++scenarioCalendar.currentTurn;
    runTurnStartSequence(state);
    showNewSideDisplay();
}

// Sets up a new game from turn 0, runs the first turn's start and then lets the computer play if
// the first phase is its own.
void startScenarioPlay()
{
    GameHost& host = gameHost();
    opponent::startNewGame();
    scenarioCalendar.currentTurn = 0;
    newsSeenCount[0] = 500;
    scenarioVariables.scenarioIsOver = 0;
    host.setBusyCursor(true);
    computeStrengthScale();
    resetForceForPlay(0);
    resetForceForPlay(1);
    if (host.isMapScreenUp())
        host.centreMapOn(mapMaxColumn / 2, mapMaxRow / 2);
    setInitialFacings();
    // The news lines of the turn are emptied by the shell's news lists.
    updateSupplyLevels(0);
    // The in-supply flag of the units follows from both forces' levels, so it is worked out after
    // both calls.
    updateSupplyLevels(1);
    updateUnitsInSupplyFlag();
    runTurnStartSequence(turnState);
    showNewSideDisplay();
    if (isGameInPlay() && airStaffPlans())
        opponent::planPoAirMissions();
    while (opponent::runComputerPlayer(true, -1)) {
    }
}

void resumeScenario()
{
    GameHost& host = gameHost();
    opponent::startNewGame();
    newsSeenCount[0] = 500;
    if (host.isMapScreenUp())
        host.centreMapOn(mapMaxColumn / 2, mapMaxRow / 2);
    // Except in an active e-mail game, nothing of the game state moves on: the player gets a
    // notice and the map at the selected unit, and continues the phase.
    if (!(playMode == 'y' && pbemActive != 0)) {
        host.showNotice(CONTINUE_TURN_STRING, phaseTitleText(), BEGIN_STRING);
        host.centreMapOn(selectedUnit->column, selectedUnit->row);
        host.redraw(RedrawRequest::SelectedHexBlock);
        host.redraw(RedrawRequest::Backdrop);
        host.presentScreen();
        return;
    }
    // The replay comes before the hand-over is carried out, since that changes the side or the
    // turn. startReplay puts the game back as it was.
    if (!newTurnOrderRules())
        startReplay();
    // Kinds outside 0 to 3 stand for no pending hand-over, so then just the battles are shown.
    if (pbemHandOverKind >= 0 && pbemHandOverKind <= 3)
        resumePbemHandOver();
    host.logLine("News     :", "ScenarioResume");
    showBattlesOfPhase();
}

// Finishes on the receiving machine what switchSides left undone when it mailed the phase: a new
// turn, the other side's phase, or the end of the game.
void resumePbemHandOver()
{
    GameHost& host = gameHost();
    if (!isGameInPlay() || scenarioIsOver()) {
        undoAvailable = 0;
        switchToOtherSide(turnState);
        return;
    }
    // Kind 1 means that both sides have played, so the steps of advanceTurn follow.
    if (pbemHandOverKind == 1) {
        undoAvailable = 0;
        turnEnd();
        ++scenarioCalendar.currentTurn;
        runTurnStartSequence(turnState);
        showNewSideDisplay();
        // The new turn's air staff plans, as at one computer: the same dice are drawn either way.
        if (isGameInPlay() && airStaffPlans())
            opponent::planPoAirMissions();
        return;
    }
    // Called from resumeScenario, kinds 0, 2 and 3 are left here. If the second side has finished,
    // 2 and 3 mark the scenario as over and go on to advanceTurn, while 0 is mailed on as the end
    // of the turn.
    if (currentSide != firstSide) {
        if (playMode == 'y' && pbemHandOverKind >= 2) {
            scenarioVariables.scenarioIsOver = 1;
            pbemFlag = 0;
        } else if (pbemHandOverKind < 2 && isGameInPlay()) {
            host.pbemEndOfPhase(1);
            return;
        }
        advanceTurn(turnState);
        if (isGameInPlay() && airStaffPlans())
            opponent::planPoAirMissions();
        return;
    }
    // The current side is the one that opened the turn; without a live unit it cannot go on, as in
    // switchSides.
    if (!forceHasLiveUnit(currentSide)) {
        if (pbemHandOverKind < 2 && playMode == 'y' && pbemActive != 0)
            host.pbemEndOfPhase(2);
        endGame();
        return;
    }
    undoAvailable = 0;
    switchToOtherSide(turnState);
}

// Opens a phase on screen. The map is first shown centred on its middle, so that the opening
// notice does not give away where the side's units stand; the view moves to the selected unit
// after the notices.
void showNewSideDisplay()
{
    GameHost& host = gameHost();
    if (!isGameInPlay()) {
        host.centreMapOn(mapMaxColumn / 2, mapMaxRow / 2);
        host.redraw(RedrawRequest::SelectedHexBlock);
        host.redraw(RedrawRequest::Backdrop);
        host.presentScreen();
        return;
    }
    host.setBusyCursor(true);
    host.centreMapOn(mapMaxColumn / 2, mapMaxRow / 2);
    // Refreshed at every side start in play, as the transport equipment of units may have changed
    // since the last one.
    markMotorizedTransportUnits();
    host.redraw(RedrawRequest::Screen);
    host.presentScreen();

    // With the computer on both sides nobody is there to answer, so the notices are left out, and
    // the rule presets with them.
    if (computerSides != 3 && !scenarioIsOver()) {
        host.setBusyCursor(false);
        host.showNotice(BEGIN_TURN_STRING, phaseTitleText(), BEGIN_STRING);
        applyRulePresetsAtSideStart(host);
        // A computer side still has the presets applied above, but is not told of reinforcements
        // or theater options.
        if (!isComputerSide(currentSide)) {
            // The force's flag alone is not enough: a unit with equipment must also carry an
            // arrival mark.
            if (forceVariables.newReinforcements[currentSide] != 0 && forceHasNewArrivals(currentSide))
                host.showNotice(REINFORCEMENTS_TITLE, REINFORCEMENTS_PROMPT_STRING, CONTINUE_STRING);
            if (countTheaterOptions(currentSide) > 0)
                host.showNotice(THEATER_OPTIONS_TITLE, THEATER_OPTIONS_PROMPT_STRING, CONTINUE_STRING);
        }
        host.setBusyCursor(true);
        host.showBusyNotice();
    }

    host.redraw(RedrawRequest::WarfarePanel);
    if (host.isMapScreenUp())
        host.redraw(RedrawRequest::UnitPanels);
    host.centreMapOn(selectedUnit->column, selectedUnit->row);
    host.redraw(RedrawRequest::SelectedHexBlock);
    host.redraw(RedrawRequest::Screen);
    if (host.isMapScreenUp())
        host.redraw(RedrawRequest::ControlPanel);
    host.presentScreen();
    host.setBusyCursor(false);
    host.writeNewsToSitrepLog();

    if (!isComputerSide(currentSide) && !scenarioIsOver()) {
        host.showGameDialog(GameDialog::SituationBriefing, currentSide);
        host.showGameDialog(GameDialog::News, currentSide);
    }
    host.logLine("News     :", "NewSideDisplay");
    host.showGameDialog(GameDialog::OtherSideBattleReports, currentSide);
}

// Builds the start of a picture's file name from scenario, force and kind. A scenario "Winter Line
// v.3" with force "Red" and kind 'm' gives "Winter Line.Redm". The name is cut at its first " v.".
// Characters are compared as unsigned, since a signed char would put accented letters below 32 and
// replace them.
std::string mapPictureBaseName(char kind)
{
    const ScenarioHeader& header = scenarioFile.header;
    std::string name(boundedText(header.name, sizeof header.name));
    if (const std::size_t cut = name.find(" v."); cut != std::string::npos)
        name.resize(cut);
    const char* shortName = currentSide == 1 ? header.forceName2 : header.forceName1;
    std::string force(boundedText(shortName, sizeof header.forceName1));
    // The names come from the scenario file: no separator or drive mark may steer the picture
    // out of the Saves folder.
    for (std::string* part : {&name, &force})
        for (char& c : *part)
            if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32)
                c = '_';
    return name.append(".").append(force).append(1, kind);
}

void saveTurnMapImages(bool initial)
{
    if (!optionMovies)
        return;
    GameHost& host = gameHost();
    // At the end of a phase the number is one higher, matching the turn as shown: turn 0 gives
    // 001, while an initial picture on turn 0 gives 000 and so does not overwrite it.
    const int number = initial ? scenarioCalendar.currentTurn : scenarioCalendar.currentTurn + 1;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", number);
    // The large picture does not need the map screen; the other one is taken just while the screen
    // is up.
    if (optionAutoSaveLargeMovies)
        host.saveMapPicture(mapPictureBaseName('m').append(digits).append(".jpg"), true);
    if (host.isMapScreenUp())
        host.saveMapPicture(mapPictureBaseName('u').append(digits).append(".jpg"), false);
}

bool confirmEndScenario()
{
    // Ending by agreement belongs to play by e-mail, which the shell reaches through its host.
    return gameHost().askYesNo(END_SCENARIO_QUERY_TITLE, END_SCENARIO_QUERY);
}

void checkGameEndAtTurnStart()
{
    // Skipped on turn 0, so a force whose units all arrive later does not lose at once. A score of
    // 0 means that the force has no unit other than aircraft live on the map.
    if (scenarioCalendar.currentTurn > 0) {
        // Force 2's score is drawn only when force 1 still has one.
        if (initiativeScore(0) == 0 || initiativeScore(1) == 0) {
            endGame();
            startPlaybackRecording();
            recordPlaybackMark(kPlaybackGameOver);
            return;
        }
    }
    // The second test picks up a scenario already marked as over by an e-mail hand-over and
    // completes its end.
    if (isFinalTurnReached() || (playMode == 'y' && pbemActive != 0 && scenarioIsOver()))
        endGame();
}

// Asking can change the game: it may draw a die and may push finalTurn back, so call it once per
// turn start.
bool isFinalTurnReached()
{
    if (playMode == 'y')
        return false;
    // finalTurn is itself still played: with finalTurn 10, turns 0 to 10 pass here without a draw
    // and turn 11 is the first to be tested.
    if (scenarioCalendar.currentTurn < scenarioCalendar.finalTurn + 1)
        return false;
    // The draw is made whether or not Scenario Variability is on: replays depend on it.
    const int draw = rnd(1, 100);
    // A draw of 51 to 100 ends the game. With variability on, 50 or less adds a turn: finalTurn
    // goes from 10 to 11, and the next draw comes at the start of turn 12.
    if (draw > 50 || gameOptions.option[kOptionScenarioVariability] == 0)
        return true;
    ++scenarioCalendar.finalTurn;
    return false;
}

// Average movement of the force's ground units in road hexes, plus 1 to 3. Allowances of 20 and 16
// and one inactive unit at road cost 2 give 10 + 8 + 0 = 18, over 3 units 6, so a score of 7 to 9.
// A call draws a die unless the force has no unit but aircraft, so an extra call shifts later
// results.
int initiativeScore(int force)
{
    if (force < 0 || force > 1)
        return 0;
    // A road cost below 1 would divide by zero; the scenario readers should refuse it, and here
    // it counts as 1.
    const int roadCost = std::max(1, scenarioVariables.roadCost);
    int nonAir = 0;
    int ground = 0;
    int sum = 0;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (!unitIsLiveOnMap(unit))
            continue;
        if (!isAirUnit(unit))
            ++nonAir;
        // Inactive ground units count in the divisor but add no movement, so they pull the average
        // down.
        if (isGroundUnit(unit)) {
            ++ground;
            if (isActiveOnMap(unit))
                sum += computeUnitMovementAllowance(unit) / roadCost;
        }
    }
    if (ground > 0)
        return std::clamp(rnd(1, 3) + sum / ground, 1, 100);
    // Without ground units, other units that are not aircraft still give 2 to 4, so the force does
    // not count as beaten; 0 is kept for a force with neither.
    return nonAir > 0 ? rnd(2, 4) : 0;
}

void chooseFirstSide(TurnState& state)
{
    state.previousSide = currentSide;
    // Initiative is drawn from the second turn on, and not in modes 'y' and 'w'; otherwise the
    // scenario's first player opens every turn.
    if (gameOptions.option[kOptionVariableInitiative] != 0 && scenarioCalendar.currentTurn > 0 && playMode != 'y' &&
        playMode != 'w') {
        // Two separate statements fix the order of the dice: force 0 draws first.
        const int first = initiativeScore(0);
        const int second = initiativeScore(1);
        // Equal scores give the turn to side 0.
        currentSide = first < second ? 1 : 0;
    } else {
        currentSide = scenarioFile.header.firstPlayer == 1 ? 1 : 0;
        // With a fixed order the previous side is the opponent by definition; with drawn
        // initiative it stays the side that played last, which may be the same one.
        state.previousSide = 1 - currentSide;
    }
    FormationRecord* formation = getUnitFormation(firstLiveUnitOnMap(firstLiveFormation(currentSide)));
    CUnitType* lead = firstLiveUnitOnMap(formation);
    selectedUnit = lead;
    bringUnitToTopOfStack(lead, false);
    selectedFormation = formation;
    // switchSides compares against this to tell whether the turn is complete.
    firstSide = currentSide;
    GameHost& host = gameHost();
    host.redraw(RedrawRequest::WindowTitle);
    host.logLine("News     :", "TurnStartCurrentPlayerCheck");
    host.showGameDialog(GameDialog::OtherSideBattleReports, currentSide);
}

// Turns each live unit towards the nearest ring holding a land hex that is not its own force's,
// choosing within that ring by the lowest cost.
void setInitialFacings()
{
    const int rings = std::max(mapMaxColumn, mapMaxRow);
    forEachLiveUnitOnMap([rings](CUnitType* unit) {
        const int force = unitForce(unit);
        int bestColumn = -1;
        int bestRow = -1;
        int bestCost = 0;
        auto consider = [&](int column, int row, int) {
            const HexRef hex = makeHexRef(column, row);
            if (!hex.isPlayableHex() || hex.hexHasWater() || (hex.tile->ownerAndWeather & kHexOwnerForce2) == force)
                return false;
            // A spotted hex costs 1 plus the enemies in it, an unspotted one 2. So a hex seen to
            // be empty (1) wins over an unseen one, which ties with one seen enemy (2), and three
            // seen enemies (4) come last. Unseen enemies do not influence the choice.
            const int cost = hexSpottedState(column, row, force) ? countEnemyStack(column, row, force) + 1 : 2;
            // On equal costs the earlier hex stays when the draw is above 50.
            if (bestColumn < 0 || cost < bestCost || (cost == bestCost && !(rnd(1, 100) > 50))) {
                bestColumn = column;
                bestRow = row;
                bestCost = cost;
            }
            return false;
        };
        // The first ring that holds a qualifying hex ends the search.
        for (int radius = 1; radius <= rings && bestColumn < 0; ++radius)
            walkHexRing(unit->column, unit->row, radius, consider);
        // No such hex on the whole map: the unit keeps the facing it has.
        if (bestColumn < 0)
            return;
        setUnitFacing(unit, hexDirection(bestColumn, bestRow, unit->column, unit->row));
    });
}

void markMotorizedTransportUnits()
{
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitType* unit = unitAt(i);
        if (!unitHasEquipment(unit))
            continue;
        // Cleared first, so a unit that has lost its motor transport loses the mark too; one
        // matching slot is then enough to set it.
        unit->characteristics2 &= ~1u;
        for (const EquipmentSlot& slot : unit->slots) {
            if (!isMotorizedTransportType(slot.type))
                continue;
            unit->characteristics2 |= 1u;
            break;
        }
    }
}

bool forceHasNewArrivals(int force)
{
    // The range test of the force sits in the loop condition, so a force other than 0 or 1 reads
    // no unit and gives false.
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce && force >= 0 && force <= 1; ++i) {
        const CUnitType* unit = unitAt(i);
        if (unitHasEquipment(unit) && (unit->characteristics & kCharArrivalMarks) != 0)
            return true;
    }
    return false;
}
