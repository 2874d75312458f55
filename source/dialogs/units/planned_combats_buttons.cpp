// The planned combats button row.
#include "dialogs/units/planned_combats_buttons.h"

#include "dialogs/units/list_dialog_parts.h"
#include "dialogs/units/planned_combats_list.h"
#include "text/game_text.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"

namespace {

// Fills the planned combats button row from scratch, left to right: a stretched empty panel, the
// exit button, and the count read from the list, which must therefore have collected its combats
// already.
constexpr int kLetterO = 79;

}  // namespace

void buildPlannedCombatsButtons(BaseStackPanel& row, AllPlannedCombatsPanel& list)
{
    row.children.clear();
    releaseInputFocus();
    row.addChildPanel(new StaticStackPanel(false, 1, -1, -1, kSizeStretch, -1, 0, "leftButtonPanel"));
    addExitButton(row, 1, kLetterO, EXIT_ALL_UNITS_HELP);
    addCountText(row, list.cachedRowCount(), BATTLES_PLANNED_STRING);
}
