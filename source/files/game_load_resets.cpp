// What the rules forget when another game is read.
#include "files/game_load_resets.h"

#include <vector>

namespace {

// Filled by static initializers of other files: a function-local table exists before the first of them.
std::vector<GameLoadReset>& resets()
{
    static std::vector<GameLoadReset> table;
    return table;
}

}  // namespace

bool addGameLoadReset(GameLoadReset reset)
{
    if (reset != nullptr)
        resets().push_back(reset);
    return true;
}

void runGameLoadResets()
{
    for (const GameLoadReset reset : resets())
        reset();
}
