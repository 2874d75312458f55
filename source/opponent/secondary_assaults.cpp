// The computer player's secondary force assaults and strike scans.
#include "opponent/secondary_assaults.h"

void secondaryForceAssaults() {}
void coastalBombardmentScan() {}
void navalStrikeScan() {}
void groundStrikeScan() {}
void cancelFriendlyFire(int) {}
