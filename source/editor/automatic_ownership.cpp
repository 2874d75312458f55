// The deployment editor's "Automatic Ownership".
#include "editor/automatic_ownership.h"

#include <string>

#include "model/hex_ownership.h"
#include "engine/undo_snapshot.h"
#include "mapview/display_option_setters.h"
#include "graphics/screen_layout.h"
#include "base/game_host.h"
#include "model/player_prompts.h"
#include "text/game_text.h"

// Recomputes the owner of hexes from the deployed units once the player confirms, then turns the
// possession display on. Progress and the closing message go to the status line only when the
// framework panels are on.
void automaticOwnership()
{
    if (playerPrompts().askChoice(AUTO_OWNER_TITLE, AUTO_OWNER_PROMPT, {YES_STRING, CANCEL_STRING}) != 1)
        return;
    // Must come before the assignment so that undo can bring back the earlier owners; declining
    // the prompt takes no snapshot.
    saveUndoSnapshot();
    const bool panels = screenLayout.frameworkPanelsOn != 0;
    assignOwnershipFromDeployments([panels](int column) {
        if (panels)
            gameHost().showStatusLine(2, std::string(EVALUATING_LOCATION_STRING)
                                             .append(" ")
                                             .append(std::to_string(column))
                                             .append(",0."));
    });
    setPossessionDisplay(1);
    if (panels)
        gameHost().showStatusLine(2, AUTO_OWNERSHIP_FINISHED_STRING);
}
