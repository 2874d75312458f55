// The battle report's ways in: from a list, from the map and after a battle, and from view to view.
#include "dialogs/combat_dialogs.h"

#include "model/turn_report_fields.h"
#include "dialogs/combat/combat_chart_dialog.h"
#include "dialogs/combat/combat_report_dialog.h"
#include "model/core_hooks.h"
#include "ui/dialog_stack.h"

#include <algorithm>

namespace {

std::shared_ptr<BaseDialog> makeReportView(std::shared_ptr<const TurnReport> report, std::string title, int column,
                                           int row, int defendingSide, int view, int cursor, bool restorePointer)
{
    if (report == nullptr)
        return nullptr;
    if (view == kChartView)
        return std::make_shared<CombatReportChartDialog>(std::move(report), std::move(title), column, row,
                                                         defendingSide, cursor);
    return std::make_shared<CombatReportDialog>(std::move(report), std::move(title), column, row, view,
                                                defendingSide, cursor, restorePointer);
}

}  // namespace

void pushCombatReportDialog()
{
    // A copy: the battle lists may grow while the report is up.
    auto report = std::make_shared<const TurnReport>(findCurrentBattleReport());
    if (std::shared_ptr<BaseDialog> dialog = makeCombatReportDialog(std::move(report), true))
        pushDialog(dialog);
}

std::shared_ptr<BaseDialog> makeCombatReportDialog(std::shared_ptr<const TurnReport> report,
                                                   bool restorePointerOnClose)
{
    if (report == nullptr)
        return nullptr;
    const std::string title = reportLineText(*report);
    const int defendingSide = reportFlagA(*report);
    const int column = reportColumn(*report);
    const int row = reportRow(*report);
    return makeReportView(std::move(report), title, column, row, defendingSide, 0, 0, restorePointerOnClose);
}

std::shared_ptr<BaseDialog> makeBattleEndReportDialog(std::shared_ptr<const TurnReport> report, std::string title,
                                                      int column, int row, int defendingSide)
{
    return makeReportView(std::move(report), std::move(title), column, row, defendingSide,
                          combatReportViewForOption(hook::detailedCombatReportsOption()), 0, true);
}

int combatReportViewForOption(int option)
{
    switch (option) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    default: return 0;
    }
}

void openCombatReportView(std::shared_ptr<const TurnReport> report, const std::string& title, int column, int row,
                          int defendingSide, int view, int cursor)
{
    std::shared_ptr<BaseDialog> dialog =
        makeReportView(std::move(report), title, column, row, defendingSide, view, cursor, true);
    if (dialog == nullptr)
        return;
    // What waits for the report to close (a list that comes back) waits for the new view instead,
    // not for the view being replaced.
    if (!dialogStack().empty() && dialogStack().back()->onClosed) {
        dialog->onClosed = std::move(dialogStack().back()->onClosed);
        dialogStack().back()->onClosed = nullptr;
    }
    replaceTopDialog(dialog);
}
