// The turn machine's record and the engine flags beside it.
#pragma once

#include <cstdint>

#include "files/scenario_file.h"
#include "model/play_state.h"
#include "model/program_state.h"

// Stop points of an automated run (options "oneRound", "oneTurn", "oneGame"); 5 when reached,
// after which the shell saves and quits.
enum AutomatedRun : int {
    kRunNone = 0,
    kRunOneRound = 1,
    kRunOneTurn = 3,
    kRunOneGame = 4,
    kRunStopReached = 5,
};

// The one record of the turn machine.
struct TurnState {
    int automatedRunTarget = kRunNone;
    int previousSide = 0;  // the force that moved before the last hand-over
};
extern TurnState turnState;

// firstSide and selectedFormation live with the play state that saved games carry.

// An undo snapshot is valid; every hand-over and combat phase clears it.
extern std::uint8_t undoAvailable;
// computerTakeover lives with the program state.
// "Execute Moves" ran in this phase: its end-of-phase postures are still due.
extern std::uint8_t executeMovesUsed;

// Play by e-mail, as the game file object holds it: the kind of the last hand-over (0 within the
// turn, 1 end of turn, 2 game over, 3 ended by agreement; 2 and above end the game), a game under
// way, and its turn files in use.
inline std::int32_t& pbemHandOverKind = scenarioFile.game.pbemTurnState;
inline std::int32_t& pbemActive = scenarioFile.game.pbemActive;
inline std::int32_t& pbemFlag = scenarioFile.block.pbemFlag;

// Player options the turn sequence reads (the shell sets them from its options file).
extern bool optionMovies;
extern bool optionAutoSaveLargeMovies;
extern bool optionAirStaffAssistant;

// The news count each force saw last (the news dialog opens when it changed).
extern int newsSeenCount[2];
