// The player's options held by the shell.
#include "app/player_options.h"

#include "model/shell_settings.h"

PlayerOptions playerOptions;
ShellFileOptions shellFileOptions;

void resetPlayerOptions()
{
    playerOptions = PlayerOptions{};
    moveDisplayOptions.animationMovementTimer = MoveDisplayOptions{}.animationMovementTimer;
    // The online login outlives a reset of the display and rule options.
    ShellFileOptions fresh;
    fresh.onlinePassword = std::move(shellFileOptions.onlinePassword);
    fresh.onlineLogin = std::move(shellFileOptions.onlineLogin);
    fresh.rememberPassword = shellFileOptions.rememberPassword;
    shellFileOptions = std::move(fresh);
}
