// The title screen's hot spots as a click reaches them: the click sounds, the button is let go,
// then the command goes to the shell (or the two options dialogs run).
#include "dialogs/title_screen_clicks.h"

#include "base/game_host.h"
#include "dialogs/dialog_entry_points.h"
#include "dialogs/title_screen.h"
#include "graphics/map_geometry.h"
#include "text/menu_commands.h"
#include "ui/dialog_stack.h"

namespace {

constexpr int kOptionsHotSpot = 4;

// The command of each hot spot, left to right; the options hot spot has none.
constexpr int kHotSpotCommands[kTitleHotSpotCount] = {
    command_id::onlinePlay,
    command_id::goToGame,
    command_id::openSavedGame,
    command_id::openPbemGame,
    0,
    // A new empty scenario, then the map editor: the shell's start-dialog command does both.
    command_id::enterScenarioEditor,
};

}  // namespace

void titleScreenClick(int button)
{
    if (button != 0)
        return;
    const int spot = titleHotSpotAt(cursorPos.x, cursorPos.y);
    if (spot < 0)
        return;
    // The host stays silent when sound is switched off.
    gameHost().playSound("click", 0.0f);
    gameHost().waitMouseRelease();
    if (spot == kOptionsHotSpot)
        showGameAndPlayerOptions();
    else
        postCommand(kHotSpotCommands[spot]);
}
