// Reinforcements and replacements at the start of a side.
#include "engine/reinforcements.h"

void runReplacements(int /*force*/) {}
void runReinforcements(int /*force*/) {}
