// Incomplete: the combat dialogs arrive with their own issue; until then the battle report at a
// pressed hex opens nothing, and a list's combat report is a bare page with the battle's
// headline and an exit button, so the lists' way there and back works.
#include "dialogs/combat_dialogs.h"

#include "app/turn_reports.h"
#include "dialogs/units/list_dialog_parts.h"
#include "fonts/font_table.h"
#include "model/stand_in_calls.h"
#include "text/game_text.h"
#include "ui/base_dialog.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

namespace {

class CombatReportPage : public BaseDialog {
public:
    CombatReportPage(std::shared_ptr<const TurnReport> report, bool restorePointerOnClose)
        : BaseDialog({.restorePointerOnClose = restorePointerOnClose,
                      .refreshPanelsOnClose = true,
                      .recentreOnClose = true,
                      .anchorColumn = reportColumn(*report),
                      .anchorRow = reportRow(*report)}),
          report_(std::move(report))
    {
        showCloseBox = false;
    }
    int dialogId() const override { return 14; }
    void buildPanels() override
    {
        if (root != nullptr)
            return;
        root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "CombatReportDialog");
        root->addChildPanel(new TitleComponent(2, TitleFont, "Title", reportLineText(*report_)));
        addExitButton(*addButtonRow(*root), 7, 0, STANDARD_DONE_HELP);
    }

private:
    std::shared_ptr<const TurnReport> report_;
};

}  // namespace

void pushCombatReportDialog() { noteStandInCall("pushCombatReportDialog"); }

std::shared_ptr<BaseDialog> makeCombatReportDialog(std::shared_ptr<const TurnReport> report,
                                                   bool restorePointerOnClose)
{
    noteStandInCall("CombatReportDialog");
    if (report == nullptr)
        return nullptr;
    return std::make_shared<CombatReportPage>(std::move(report), restorePointerOnClose);
}
