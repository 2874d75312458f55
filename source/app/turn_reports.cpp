// Filling the battle and news reports of the player turns.
//
// Incomplete: the report lists are filled by the application shell's reports; until then a line
// goes to the text log and the loss figures and new reports are dropped.
#include "app/turn_reports.h"

#include "model/game_host.h"
#include "model/stand_in_calls.h"

void addTurnReportLine(int kind, int, int, int, const std::string& text)
{
    noteStandInCall("addTurnReportLine");
    gameHost().logLine("Reports  :", std::to_string(kind) + " " + text);
}

void addCombatNews(int, int, int, int) { noteStandInCall("addCombatNews"); }

void openTurnReport(const std::string&, int, int, int, int) { noteStandInCall("openTurnReport"); }
