// Incomplete: the formation and unit walks arrive with their work; until then each entry point
// only logs once and answers "none".
#include "engine/formation_navigation.h"

#include "model/stand_in_calls.h"
#include "model/unit_table.h"

bool isPresentUnit(const CUnitType*, bool) { return standInAnswer("isPresentUnit", 0) != 0; }
int firstFormationWithUnits(int, bool) { return standInAnswer("firstFormationWithUnits", kNoFormation); }
int nextFormationWithUnits(int, int from, int, bool) { return standInAnswer("nextFormationWithUnits", from); }
int selectFormationUnit(int, bool) { return standInAnswer("selectFormationUnit", kNoFormation); }
CUnitType* firstValidFormationUnit(int, int, bool, int)
{
    noteStandInCall("firstValidFormationUnit");
    return unitAt(kNoUnit);
}
CUnitType* stepUnitInFormationOrder(const CUnitType*, bool, bool)
{
    noteStandInCall("stepUnitInFormationOrder");
    return unitAt(kNoUnit);
}
bool unitMatchesFilter(const CUnitType*, int) { return standInAnswer("unitMatchesFilter", 0) != 0; }
CUnitType* findNextUnitMatching(CUnitType* unit, int, int)
{
    noteStandInCall("findNextUnitMatching");
    return unit;
}
void selectNextUnitThatCanDisembark() { noteStandInCall("selectNextUnitThatCanDisembark"); }
bool orderOfBattleIsComplete() { return standInAnswer("orderOfBattleIsComplete", 1) != 0; }
