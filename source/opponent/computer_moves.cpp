// Moving a computer unit to its objective.
#include "opponent/computer_moves.h"

bool movePoUnit(CUnitType*) { return false; }
bool executePoUnitMove(PoLocation) { return false; }
void tryPoOverrun() {}
bool isUnitLateForAssault(const CUnitType*) { return false; }
bool poAvoidsHexEntry(CUnitType*, int, int, int) { return false; }
