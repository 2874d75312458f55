// Stand-ins for the combat services the battle code calls before their owners land them.
#include "combat/pending_combat-battles.h"

#include "engine/engine_state.h"
#include "engine/unit_selection.h"
#include "model/game_host.h"
#include "model/unit_table.h"

// stand-in until the map display services are built
void selectNextUnitOrEndGame()
{
    CUnitType* unit = firstLiveUnitOnMap(firstLiveFormation(currentSide));
    selectUnit(unit);
}

// stand-in until the application shell's reports are built
bool debugReportsOn() { return false; }
void sitrepLog(const std::string& line) { gameHost().logLine("Sitrep   :", line); }
