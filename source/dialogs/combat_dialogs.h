// The combat dialogs the main window and the lists open.
#pragma once

#include <memory>

class BaseDialog;
struct TurnReport;

// Pushes the battle report dialog for the current battle report (the hex last pressed).
void pushCombatReportDialog();
// The detailed report of one battle, placed beside the battle's hex. It keeps the report it is
// given, so the report stays valid whatever happens to the list it came from.
std::shared_ptr<BaseDialog> makeCombatReportDialog(std::shared_ptr<const TurnReport> report,
                                                   bool restorePointerOnClose);
