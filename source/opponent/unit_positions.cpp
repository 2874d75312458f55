// Position choices of the computer player for the selected unit.
#include "opponent/unit_positions.h"

PoLocation poAssaultHex{999, 0, 0};

PoLocation localRetreatPosition(int, PoLocation) { return PoLocation{999, 999, 0}; }
PoLocation defensivePosition(PoLocation assembly, PoLocation) { return assembly; }
bool acceptLocationOnPath(PoLocation&) { return false; }
bool assaultMovePath(PoLocation&) { return false; }
bool avoidConcentration(PoLocation&) { return false; }
bool deployForAssault(PoLocation&) { return false; }
std::int32_t deployForSpecificAssault(PoLocation&) { return 0; }
