// The battle report's ways in: from a list, from the map and after a battle, and from view to view.
// Incomplete: the written report and the loss views of the report dialog arrive later; until then
// those views are a bare page with the battle's headline, a chart button and an exit button, so
// every way there and back works. The chart is the real one.
#include "dialogs/combat_dialogs.h"

#include "model/turn_report_fields.h"
#include "dialogs/combat/combat_chart_dialog.h"
#include "dialogs/units/list_dialog_parts.h"
#include "fonts/font_table.h"
#include "model/core_hooks.h"
#include "model/stand_in_calls.h"
#include "text/game_text.h"
#include "ui/base_dialog.h"
#include "ui/button_components.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>

namespace {

constexpr int kChartView = 3;
constexpr int kChartPicture = 1312;

class CombatReportPage : public BaseDialog {
public:
    CombatReportPage(std::shared_ptr<const TurnReport> report, std::string title, int defendingSide,
                     bool restorePointerOnClose, int cursor)
        : BaseDialog({.restorePointerOnClose = restorePointerOnClose,
                      .refreshPanelsOnClose = true,
                      .recentreOnClose = true,
                      .anchorColumn = reportColumn(*report),
                      .anchorRow = reportRow(*report),
                      .pointerTargetId = cursor}),
          report_(std::move(report)), title_(std::move(title)), defendingSide_(std::clamp(defendingSide, 0, 1))
    {
        showCloseBox = false;
    }
    int dialogId() const override { return 14; }
    void buildPanels() override
    {
        if (root != nullptr)
            return;
        root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "CombatReportDialog");
        root->addChildPanel(new TitleComponent(2, TitleFont, "Title", title_));
        BaseStackPanel* buttons = addButtonRow(*root);
        auto* chart = addLargeButton(*buttons, kChartPicture, 7);
        chart->setToolTipText(COMBAT_CHART_HELP);
        chart->clickAction = [this](int, bool*) {
            openCombatReportView(report_, title_, reportColumn(*report_), reportRow(*report_), defendingSide_,
                                 kChartView, 0);
            return true;
        };
        addExitButton(*buttons, 7, 0, STANDARD_DONE_HELP);
    }

private:
    std::shared_ptr<const TurnReport> report_;
    std::string title_;
    int defendingSide_;
};

std::shared_ptr<BaseDialog> makeReportView(std::shared_ptr<const TurnReport> report, std::string title, int column,
                                           int row, int defendingSide, int view, int cursor, bool restorePointer)
{
    if (report == nullptr)
        return nullptr;
    if (view == kChartView)
        return std::make_shared<CombatReportChartDialog>(std::move(report), std::move(title), column, row,
                                                         defendingSide, cursor);
    noteStandInCall("CombatReportDialog");
    return std::make_shared<CombatReportPage>(std::move(report), std::move(title), defendingSide, restorePointer,
                                              cursor);
}

}  // namespace

void pushCombatReportDialog() { noteStandInCall("pushCombatReportDialog"); }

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
    if (std::shared_ptr<BaseDialog> dialog =
            makeReportView(std::move(report), title, column, row, defendingSide, view, cursor, true))
        replaceTopDialog(dialog);
}
