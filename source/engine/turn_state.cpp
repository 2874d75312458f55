// The turn machine's record and the engine flags beside it.
#include "engine/turn_state.h"

TurnState turnState;
std::uint8_t undoAvailable = 0;
std::uint8_t executeMovesUsed = 0;
bool optionMovies = false;
bool optionAutoSaveLargeMovies = false;
bool optionAirStaffAssistant = false;
int newsSeenCount[2] = {0, 0};
