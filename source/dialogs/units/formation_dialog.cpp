// Incomplete: the formation dialog's panels arrive with their own work; until then it shows its
// exit button only.
#include "dialogs/units/formation_dialog.h"

#include "dialogs/units/list_dialog_parts.h"
#include "model/stand_in_calls.h"
#include "text/game_text.h"
#include "ui/stack_panels.h"

FormationDialogNew::FormationDialogNew(FormationRecord* shown, bool restorePointerOnClose, int pointerTargetId)
    : BaseDialog(restorePointerOnClose, true, true, false, true, kAnchorNone, kAnchorNone, pointerTargetId, 1, true),
      formation(shown)
{
    showCloseBox = false;
}

void FormationDialogNew::buildPanels()
{
    if (root != nullptr)
        return;
    noteStandInCall("FormationDialogNew");
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "FormationDialog");
    addExitButton(*root, 1, 0, STANDARD_DONE_HELP);
}
