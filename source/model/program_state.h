// The program state words: the state of the program, the side to move, who plays which force, the
// selected unit and whether the game changed since it was saved.
#pragma once

#include <cstdint>

#include "model/unit_record.h"

// Program states: which menus, clicks and drawing are in force.
enum ProgramState : int {
    kStatePlay = 0,
    kStateMapEditor = 1,
    kStateForceEditor = 2,
    kStateDeploymentEditor = 3,
    kStateEntryScreen = 4,
    kStateReplay = 5,
    kStateMovePlanning = 6,
};

extern int programState;
// The 0-based side to move.
extern int currentSide;
// Forces played by the computer: 0 force 1, 1 force 2, 2 neither, 3 both.
extern int computerSides;
// 'y' is play by e-mail; other letters ordinary or computer play.
extern char playMode;
// What a right click does in the deployment editor and in move planning (0..6; the map clicks
// name the modes).
extern int interactionMode;
// The game changed since it was last saved.
extern bool gameChangedMark;
// The selected unit of the map view and the editors; the null unit when none.
extern CUnitType* selectedUnit;

// The computer moves a human side for one call ("Execute Moves").
extern std::uint8_t computerTakeover;
// Set while a run of the computer player is in progress; the interrupt poll clears it to stop
// the run.
extern std::uint8_t computerMoveActive;
// Set while the computer moves units for a human side (the planned moves carried out, a
// formation's move from its list); the tooltip stays away meanwhile.
extern std::uint8_t computerMoving;
// The game model's names of the same two flags: one storage each, so the rules and the driver
// never disagree. Acting is the takeover of a human side ("Execute Moves"), running is a run.
inline std::uint8_t& computerPlayerActing = computerTakeover;
inline std::uint8_t& computerPlayerRunning = computerMoveActive;

// A game is in play in the play and move-planning states.
inline bool isGameInPlay() { return programState == kStatePlay || programState == kStateMovePlanning; }
