// The player's options held by the shell.
#include "options/player_options.h"

#include "model/shell_settings.h"

PlayerOptions playerOptions;
ShellFileOptions shellFileOptions;

void resetPlayerOptions()
{
    playerOptions = PlayerOptions{};
    moveDisplayOptions.animationMovementTimer = MoveDisplayOptions{}.animationMovementTimer;
    // The online login lives with the online client and outlives this reset.
    shellFileOptions = ShellFileOptions{};
}

bool noDelayOption = false;
