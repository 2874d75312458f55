// Stand-ins for the combat services the battle code calls before their owners land them.
#include "combat/pending_combat-battles.h"

#include "model/game_host.h"

// stand-in until the application shell's reports are built
bool debugReportsOn() { return false; }
void sitrepLog(const std::string& line) { gameHost().logLine("Sitrep   :", line); }
