// Play-state words that a saved game carries besides the tables.
#include "model/play_state.h"

#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/unit_table.h"

int firstSide = 0;
int turnRoundsUsed = 0;
FormationRecord* selectedFormation = nullptr;
CUnitType* unitPanelUnit = nullUnit;

void selectUnit(CUnitType* unit)
{
    selectedUnit = isUnitInTable(unit) ? unit : nullUnit;
    if (isUnitInTable(unit))
        selectedFormation = getUnitFormation(unit);
}
