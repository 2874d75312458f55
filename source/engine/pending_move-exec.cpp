// Operations of other parts of the turn engine and the map that movement calls, held here until
// their own code lands.
#include "engine/pending_move-exec.h"

#include "engine/move_rules.h"
#include "engine/movement_costs.h"
#include "model/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

MoveDisplayOptions moveDisplayOptions;
bool gameChangedMark = false;


// stand-in until the map effects are built
void showHexEffect(const char*, int, int) {}

// stand-in until the turn reports are built
void addTurnReportLine(int kind, int, int, int, const std::string& text)
{
    gameHost().logLine("Reports  :", std::to_string(kind) + " " + text);
}

void addSituationReportLine(const std::string& text)
{
    gameHost().logLine("Reports  :", text);
}
