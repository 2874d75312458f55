// The computer player's unit queue and the supported-formation choice.
#include "opponent/unit_queue.h"

PoUnitQueue poUnitQueue;

void buildPoUnitQueue(int) { poUnitQueue.count = 0; }
std::int32_t comparePoQueueUnits(const CUnitType*, const CUnitType*) { return 0; }
void runUnitQueuePasses() {}
std::int32_t chooseSupportedFormation() { return 2000; }
std::int32_t pathSimilarity(int, int) { return 0; }
bool isSupportHeavyFormation(int) { return false; }
