// The combat dialogs the main window, the lists and the battles open.
#pragma once

#include <memory>
#include <string>

class BaseDialog;
struct TurnReport;

// Pushes the battle report dialog for the current battle report (the hex last pressed).
void pushCombatReportDialog();
// The detailed report of one battle, placed beside the battle's hex. It keeps the report it is
// given, so the report stays valid whatever happens to the list it came from.
std::shared_ptr<BaseDialog> makeCombatReportDialog(std::shared_ptr<const TurnReport> report,
                                                   bool restorePointerOnClose);
// The report of a battle just fought, in the view `combatReportViewForOption` gives for the
// player's "Detailed Combat Reports" option; the caller shows it and waits.
std::shared_ptr<BaseDialog> makeBattleEndReportDialog(std::shared_ptr<const TurnReport> report, std::string title,
                                                      int column, int row, int defendingSide);
// The view a battle's report opens in: 0 the written report, 1 the defending force's losses, 2
// the attacking force's, 3 the chart. Option 2 ("On, Attacker Loss") opens the defending force's
// losses, as the option has always done.
int combatReportViewForOption(int option);
// Replaces the top dialog with the battle's report in `view`, the pointer on the button showing
// picture `cursor`.
void openCombatReportView(std::shared_ptr<const TurnReport> report, const std::string& title, int column, int row,
                          int defendingSide, int view, int cursor);
