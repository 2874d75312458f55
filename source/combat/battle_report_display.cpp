// Handing the report of a battle just fought to the window.
#include "combat/battle_report_display.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/game_host.h"
#include "model/core_hooks.h"
#include "model/program_state.h"
#include "model/turn_reports.h"

void showFinishedBattleReport(int column, int row, int defendingSide)
{
    if (computerSides == 3 || hook::detailedCombatReportsOption() == 0)
        return;
    // Battles write into the current player turn's list of the side that moves.
    const int list = 2 + std::clamp(currentSide, 0, 1);
    const std::vector<TurnReport>& reports = turnReportLists[static_cast<std::size_t>(list)];
    if (reports.empty())
        return;
    // The title is line 0 after its kind character; a line may lack its terminator.
    const char* title = reports.back().lines[0] + 1;
    gameHost().showBattleReport(list, static_cast<int>(reports.size()) - 1,
                                std::string(title, strnlen(title, kReportLineSize - 1)), column, row,
                                std::clamp(defendingSide, 0, 1));
}
