// The selection the turn sequence makes for a new phase: a force's first formation and unit, the
// selected unit on top of its stack, and the cycle of units the player steps through.
#include "engine/unit_selection.h"

#include "engine/turn_sequence.h"
#include "engine/turn_state.h"
#include "model/formation_table.h"
#include "model/game_host.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "text/game_text.h"

FormationRecord* firstLiveFormation(int force)
{
    for (int i = 0; i < kFormationsPerForce; ++i) {
        FormationRecord* formation = formationAt(force, i);
        if (formation != nullptr && formationHasLiveUnits(formation, false))
            return formation;
    }
    return nullptr;
}

CUnitType* firstLiveUnitOnMap(const FormationRecord* formation)
{
    if (formation == nullptr)
        return nullUnit;
    CUnitType* unit = firstFormationUnit(formation);
    return isValidUnit(unit) ? unit : firstLiveFormationUnit(formation);
}

void bringUnitToStackTop(CUnitType* unit)
{
    if (!isUnitInTable(unit) || !isUnitOnMap(unit))
        return;
    const HexStackRef stack = unitStackRef(unit);
    const int index = getUnitIndex(unit);
    if (stack.head == nullptr || *stack.head == index)
        return;
    CUnitType* before = unitAt(*stack.head);
    for (int steps = 0; isUnitInTable(before) && steps < kLongestStackWalk; ++steps) {
        if (before->next == index) {
            before->next = unit->next;
            unit->next = *stack.head;
            *stack.head = static_cast<std::int16_t>(index);
            return;
        }
        before = getNextUnitInHex(before);
    }
}

void rebuildUnitCycle(int force)
{
    if (force < 0 || force > 1)
        return;
    CUnitType* previous = nullptr;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (!isValidUnit(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
            continue;
        if (previous != nullptr)
            previous->cycleLink = (previous->cycleLink & kCycleSetAside) | static_cast<std::uint32_t>(i);
        previous = unit;
    }
    if (previous != nullptr)
        previous->cycleLink = (previous->cycleLink & kCycleSetAside) | static_cast<std::uint32_t>(kNoUnit);
}

void selectUnit(CUnitType* unit)
{
    selectedUnit = isUnitInTable(unit) ? unit : nullUnit;
    if (isUnitInTable(unit))
        selectedFormation = getUnitFormation(unit);
}

void selectNextUnitOrEndGame()
{
    if (currentSide < 0 || currentSide > 1)
        return;
    for (int i = 0; i < kFormationsPerForce; ++i) {
        FormationRecord* formation = formationAt(currentSide, i);
        if (formation == nullptr || !formationHasLiveUnits(formation, true))
            continue;
        selectUnit(firstFormationUnit(formation));
        return;
    }
    selectUnit(nullUnit);
    if (!isGameInPlay() || scenarioVariables.scenarioIsOver != 0)
        return;
    gameHost().showNotice(END_SCENARIO_QUERY_TITLE, "No friendly|units are on|the map.", CONTINUE_STRING);
    endGame();
}
