// The game state of a new, empty scenario.
#include "files/new_scenario.h"

#include <cstring>

#include "files/scenario_file.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/lift_log.h"
#include "model/play_state.h"
#include "model/playback_records.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_defaults.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/supply_levels.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"

namespace {

void resetGameBlock(GameBlock& block)
{
    std::memset(&block, 0, sizeof block);
    char* fillers[4] = {block.filler1, block.filler2, block.filler3, block.filler4};
    // The first filler takes the low byte of each raw draw, the others rnd(0, 255).
    for (int i = 0; i < 130; ++i) {
        fillers[0][i] = static_cast<char>(nextRandomBits(rndState) & 0xFF);
    }
    for (int f = 1; f < 4; ++f) {
        for (int i = 0; i < 130; ++i) {
            fillers[f][i] = static_cast<char>(rnd(0, 255));
        }
    }
}

}  // namespace

void newScenario()
{
    for (int i = 0; i <= kUnitCount; ++i) {
        unitTable[i] = CUnitType{};
        resetUnitRecord(&unitTable[i], false);
    }
    for (int force = 0; force < 2; ++force) {
        for (int i = 0; i < kFormationsPerForce; ++i) {
            formationTable[force][i] = FormationRecord{};
            resetFormation(force, i);
        }
        resetFormationIndex(force);
    }
    resetMapGrid();
    for (EventRecord& event : eventTable) {
        clearEventRecord(event);
    }
    clearSupplyPoints();
    std::memset(replacementPools, 0, sizeof replacementPools);
    std::memset(forceNames, 0, sizeof forceNames);
    std::memset(forceSupplyGrid, 0, sizeof forceSupplyGrid);
    forceVariables = ForceVariables{};
    // The sides' map colours: blue and red, so a new scenario's sides can be told apart in the
    // Tiny views and on the mini-map.
    forceVariables.microUnitIcon[1] = 4;
    for (int force = 0; force < 2; ++force) {
        forceVariables.forceMoveBias[force] = 100;
        forceVariables.navalCriticalScalar[force] = 10;
        forceVariables.RFCScalar[force] = 10;
    }
    resetForceSettings();
    resetForceCombatFactors();
    resetForceHandicaps();
    resetEventSettings();
    resetScenarioVariables();
    resetGameOptions();
    advancedRulesOff = 0;
    scenarioCalendar = ScenarioCalendar{};
    scenarioEnvironment = ScenarioEnvironment{};
    for (int zone = 0; zone < 3; ++zone) {
        zoneWeather[zone] = ZoneWeather{};
        zoneWind[zone] = ZoneWind{};
        zoneWindBefore[zone] = ZoneWind{};
        zoneNextClouds[zone] = 0;
    }
    designerRulePresets = DesignerRulePresets{};
    for (auto& force : theaterOptions) {
        for (TheaterOption& option : force) {
            option = TheaterOption{};
            option.event = kNoEvent;
        }
    }
    std::memset(messageLogLines, 0, sizeof messageLogLines);
    messageLogLineCount = 0;
    playbackRecordCount = 0;
    liftOrigin = LiftOrigin{};
    liftLog = LiftLog{};
    for (LiftLogEntry& entry : liftLog.entries) {
        entry.unit = kNoUnit;
    }
    turnRoundsUsed = 0;
    for (auto& list : turnReportLists) {
        list.clear();
        list.shrink_to_fit();
    }
    turnReportState = TurnReportState{-1, -1, 0};
    forceStartValue[0] = forceStartValue[1] = 0;
    strengthScale = 0;
    currentSide = 0;
    firstSide = 0;
    selectedUnit = nullUnit;
    unitPanelUnit = nullUnit;
    selectedFormation = nullptr;

    scenarioFile.resetHeader();
    scenarioFile.summary.reset();
    resetGameBlock(scenarioFile.block);
    scenarioFile.resetGameRecord();
}
