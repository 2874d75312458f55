// Area security, slot, path stop and strength tests of the computer player.
#include "opponent/area_security.h"

bool isAreaSecure(int, int, int, int, int, int) { return true; }
int mostAdvancedSecureSlot(int) { return kNoSlot; }
bool isSlotSecure(int, int) { return false; }
int firstInsecureOrMarkedSlot() { return kNoSlot; }
int firstContestedEnemyLandSlot(int) { return kNoSlot; }
int firstInsecureSlot(int) { return kNoSlot; }
int lastSecureSlot() { return kNoSlot; }
PoLocation pathStopPoint(int) { return PoLocation{999, 999, 0}; }
bool pathHasFreeFirstStep(int) { return false; }
bool settleObjectiveOnPath(PoLocation&) { return false; }
bool stopShortOnPath(PoLocation&, int) { return false; }
bool isContactHex(int, int) { return false; }
bool isOpenContactHex(int, int) { return false; }
bool isOwnHex(int, int) { return false; }
bool isOpenSeaAround(int, int, int) { return false; }
int distanceToLand(int, int, int radius) { return radius; }
bool isDefensiveTerrainForPo(int, int) { return false; }
int poHexDistance(int, int, int, int) { return 0; }
int formationSpreadRadius() { return 3; }
bool formationLacksSupply() { return false; }
bool formationAllAtSea() { return true; }
bool formationAllOnDeepWater() { return true; }
bool allFormationsSecure() { return false; }
bool formationNeedsGathering() { return false; }
bool formationLeadIsNaval() { return false; }
int stackStrengthAt(int, int, int) { return 0; }
int stackStrengthAtAlt(int, int, int) { return 0; }
int localStrength(int, int, int, int) { return 0; }
bool isOutmatchedByAdjacentEnemy(const CUnitType*) { return false; }
bool poCanReachAssaultHex(int, int) { return false; }
int countStackUnits(int, int) { return 0; }
bool hasStrongEnemyNeighbour(int, int) { return false; }
