// Objectives of the units of a computer formation by kind of unit and local orders.
#include "opponent/unit_objectives.h"

PoLocation unitObjective() { return noPoObjective(); }
PoLocation groundUnitObjective() { return noPoObjective(); }
PoLocation consolidationObjective(int) { return noPoObjective(); }
PoLocation forwardObjective(int) { return noPoObjective(); }
PoLocation expandObjective() { return noPoObjective(); }
PoLocation reserveLocation(int, PoLocation near, PoLocation) { return near; }
PoLocation nearbyKeyHexObjective(int, int) { return noPoObjective(); }
PoLocation nearestUndefendedEnemyHex(int, int) { return noPoObjective(); }
bool isThirdUnitForReserve() { return false; }
