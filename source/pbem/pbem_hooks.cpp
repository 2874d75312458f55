// The registered calls of play by e-mail into the shell.
#include "pbem/pbem_hooks.h"

// Holds the one registry of shell callbacks for the whole program and wraps each in a call that
// tests for an empty std::function first, since invoking an empty one would throw
// std::bad_function_call.
PbemHooks& pbemHooks()
{
    static PbemHooks hooks;
    return hooks;
}

namespace pbem_hook {

bool saveOptionsIni()
{
    return pbemHooks().saveOptionsIni ? pbemHooks().saveOptionsIni() : false;
}

bool saveTurnFile()
{
    return pbemHooks().saveTurnFile ? pbemHooks().saveTurnFile() : false;
}

void switchMenu(std::string_view menuName)
{
    if (pbemHooks().switchMenu)
        pbemHooks().switchMenu(menuName);
}

void enterPlayState()
{
    if (pbemHooks().enterPlayState)
        pbemHooks().enterPlayState();
}

void showGameMenu()
{
    if (pbemHooks().showGameMenu)
        pbemHooks().showGameMenu();
}

}  // namespace pbem_hook
