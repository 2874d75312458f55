// Builds a small scenario in the global tables for tests: a map, terrain and units in stacks.
#include "support/scenario_builder.h"

#include "engine/engine_state.h"
#include "model/formation_table.h"
#include "model/game_host.h"
#include "model/hex_stacks.h"
#include "model/random_numbers.h"
#include "model/scenario_defaults.h"
#include "model/scenario_state.h"
#include "model/text_helpers.h"
#include "model/unit_table.h"

namespace zarvonne::test {

ScenarioBuilder::ScenarioBuilder(int maxColumn, int maxRow)
{
    setGameHost(nullptr);
    headlessHost().clear();
    clearUnitChangeListeners();
    programState = kStatePlay;
    currentSide = 0;
    computerSides = 2;
    playMode = 'n';
    rndState = 0;
    rndAltState = 0;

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
    setMapBounds(maxColumn, maxRow);
    for (EventRecord& event : eventTable)
        clearEventRecord(event);
    clearSupplyPoints();
    forceVariables = ForceVariables{};
    resetForceSettings();
    resetForceCombatFactors();
    resetForceHandicaps();
    resetEventSettings();
    resetScenarioVariables();
    resetGameOptions();
    advancedRulesOff = 0;
    scenarioCalendar = ScenarioCalendar{};
    scenarioCalendar.finalTurn = 20;
    for (ZoneWeather& zone : zoneWeather)
        zone = {0, 5, 0};
    copyBoundedText(forceNames[0].name, sizeof forceNames[0].name, "Blue");
    copyBoundedText(forceNames[1].name, sizeof forceNames[1].name, "Red");
}

ScenarioBuilder& ScenarioBuilder::hexByte(int column, int row, int offset, std::uint8_t value)
{
    terrainGrid[hexIndex(column, row)].byteAt(offset) = value;
    return *this;
}

ScenarioBuilder& ScenarioBuilder::feature(int column, int row, int feature, std::uint8_t value)
{
    return hexByte(column, row, feature, value);
}

ScenarioBuilder& ScenarioBuilder::conditionFlags(int column, int row, std::uint8_t flags)
{
    terrainGrid[hexIndex(column, row)].conditionFlags = flags;
    return *this;
}

CUnitType* ScenarioBuilder::takeUnit(int force, int iconType, int items)
{
    CUnitType* unit = unitAt(force * kUnitsPerForce + nextUnit_[force]++);
    resetUnitRecord(unit, true);
    unit->iconId = iconType + 128 * (force == 0 ? 0 : 5);
    unit->slots[0] = {1, items, items, 0};
    return unit;
}

CUnitType* ScenarioBuilder::addUnit(int force, int column, int row, int iconType, int items)
{
    CUnitType* unit = takeUnit(force, iconType, items);
    replaceUnitStatus(unit, kStatusDefending);
    appendToHexStack(unit, column, row);
    return unit;
}

CUnitType* ScenarioBuilder::addUnitOffMap(int force, int iconType, int items)
{
    CUnitType* unit = takeUnit(force, iconType, items);
    replaceUnitStatus(unit, kStatusNotDeployed);
    return unit;
}

ScenarioBuilder& ScenarioBuilder::inFormation(CUnitType* unit, int formationIndex)
{
    assignUnitToFormation(unit, formationIndex);
    return *this;
}

void appendToHexStack(CUnitType* unit, int column, int row)
{
    unit->column = column;
    unit->row = row;
    unit->next = kNoUnit;
    std::int16_t& head = hexUnitHead[hexIndex(column, row)];
    if (head == kNoUnit) {
        head = static_cast<std::int16_t>(getUnitIndex(unit));
        return;
    }
    CUnitType* last = unitAt(head);
    for (int steps = 0; last->next != kNoUnit && steps < kLongestStackWalk; ++steps)
        last = getNextUnitInHex(last);
    last->next = getUnitIndex(unit);
}

}  // namespace zarvonne::test
