// Options of the player's options file that the rules read.
#include "model/shell_settings.h"

int GorrinHandicap = 2;
int GorrinIntelligence = 2;
bool loggingEnabled = false;
bool supplySpendingLog = false;
bool messageLogOn = true;
bool debugStatusMessages = false;
bool experimentalAIP[2] = {true, true};
bool visibleAI = false;
MoveDisplayOptions moveDisplayOptions;
