// The turn machine's record and the engine flags beside it.
#include "engine/turn_state.h"

#include "files/game_load_resets.h"

TurnState turnState;
std::uint8_t undoAvailable = 0;

namespace {
// The snapshot holds the previous game: undoing into a game read from a file would mix two games.
[[maybe_unused]] const bool undoForgottenOnLoad = addGameLoadReset([] { undoAvailable = 0; });
}  // namespace
std::uint8_t executeMovesUsed = 0;
bool optionMovies = false;
bool optionAutoSaveLargeMovies = false;
bool optionAirStaffAssistant = false;
int newsSeenCount[2] = {0, 0};
