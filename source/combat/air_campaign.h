// The air campaign of a turn and the interdiction levels of a side start.
//
// Incomplete: air superiority, furballs and interdiction levels belong to the combat support issue.
#pragma once

void resolveAirCampaign();
void computeInterdictionLevels();
