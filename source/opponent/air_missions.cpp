// The computer player's air staff.
#include "opponent/air_missions.h"

void planPoAirMissions() {}
void setAirMission(CUnitType*, int) {}
void assignGroundAttackMission(CUnitType*, bool, int) {}
void strikeEnemyBases(CUnitType*, bool) {}
bool strikeEnemyNaval(CUnitType*, bool) { return false; }
bool strikeEnemyBridges(CUnitType*, bool) { return false; }
bool isOnlyBridgeNearby(int, int) { return true; }
