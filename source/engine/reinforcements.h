// Reinforcements and replacements at the start of a side.
//
// Incomplete: arrivals, replacement pools and reconstitution belong to the events issue; until then
// nothing arrives.
#pragma once

void runReplacements(int force);
void runReinforcements(int force);
