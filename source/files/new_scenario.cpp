// The game state of a new, empty scenario.
#include "files/new_scenario.h"

#include <cstring>
#include <string>
#include <vector>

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
#include "model/theater_options.h"
#include "model/strength_figures.h"
#include "model/supply_levels.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"
#include "base/text_helpers.h"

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

// The blank units and formations of a new scenario. Making them record by record formats 24,000
// names, more than the rest of a load of a small scenario costs; they are made once and copied.
// Their names follow the ordinals of the language in force, so a change of language makes them anew.
struct BlankRecords {
    std::string ordinals;
    std::vector<CUnitType> units;
    std::vector<FormationRecord> formations;
};

// Ordinals that differ wherever any ordinal form could.
std::string ordinalSample()
{
    std::string sample;
    for (const int n : {1, 2, 3, 4, 11, 12, 13, 21, 22, 23, 111, 112}) {
        char text[32];
        ordinalText(text, sizeof text, n);
        sample.append(text).push_back('|');
    }
    return sample;
}

const BlankRecords& blankRecords()
{
    static BlankRecords blank;
    std::string sample = ordinalSample();
    if (blank.units.empty() || blank.ordinals != sample) {
        for (int i = 0; i <= kUnitCount; ++i) {
            unitTable[i] = CUnitType{};
            resetUnitRecord(&unitTable[i], false);
        }
        for (int force = 0; force < 2; ++force) {
            for (int i = 0; i < kFormationsPerForce; ++i) {
                formationTable[force][i] = FormationRecord{};
                resetFormation(force, i);
            }
        }
        blank.units.assign(std::begin(unitTable), std::end(unitTable));
        blank.formations.assign(&formationTable[0][0], &formationTable[0][0] + 2 * kFormationsPerForce);
        blank.ordinals = std::move(sample);
    }
    return blank;
}

}  // namespace

void resetUnitAndFormationTables()
{
    const BlankRecords& blank = blankRecords();
    std::memcpy(unitTable, blank.units.data(), sizeof unitTable);
    std::memcpy(formationTable, blank.formations.data(), sizeof formationTable);
    for (int force = 0; force < 2; ++force) {
        resetFormationIndex(force);
    }
}

void newScenario()
{
    resetUnitAndFormationTables();
    resetMapGrid();
    for (EventRecord& event : eventTable) {
        clearEventRecord(event);
    }
    clearSupplyPoints();
    std::memset(replacementPools, 0, sizeof replacementPools);
    std::memset(forceNames, 0, sizeof forceNames);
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
    clearTheaterOptions();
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
