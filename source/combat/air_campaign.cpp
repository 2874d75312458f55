// The air campaign of a turn and the interdiction levels of a side start.
#include "combat/air_campaign.h"

void resolveAirCampaign() {}
void computeInterdictionLevels() {}
