// The turn engine's global state words that the game model reads.
#pragma once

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
// The game changed since it was last saved.
extern bool gameChangedMark;
// The selected unit of the map view and the editors; the null unit when none.
extern CUnitType* selectedUnit;

// A game is in play in the play and move-planning states.
inline bool isGameInPlay() { return programState == kStatePlay || programState == kStateMovePlanning; }
