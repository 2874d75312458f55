// One unit entering one hex of its move: cost check, sound and display, interdiction and
// reactions, the engagement stop, placement, ownership, spotting and the playback record.
#pragma once

#include <cstdint>

#include "model/unit_record.h"

// Hex entry modes.
enum HexEntryMode : int {
    kEntryRetreat = 0,          // ignores the movement left
    kEntryMoving = 1,           // a unit alone, or any unit of a land group
    kEntryShipFollowed = 2,     // a ship of a naval group with ships or naval air after it
    kEntryAfterOverrun = 3,     // ignores the movement left
    kEntryShipLast = 4,         // a ship of a naval group with none after it
};

// What lasts for one move: the movement sound has been played; a ship entry asked the whole
// naval group to stop.
struct MoveProgress {
    bool soundPlayed = false;
    bool stopRequested = false;
};

// Enters the hex. The answer is the seaborne landing's (true when the landing turned into an
// overrun attempt), false for every other class. `navalAirAtStart` is the number of naval-air
// units in the start hex of the move (how many may follow their carriers).
std::uint8_t resolveHexEntry(MoveProgress& progress, CUnitType* unit, int column, int row, int mode, bool finalStep,
                             bool computerInterrupt, int navalAirAtStart);

// An entry outside a move (a retreat, an advance after combat): a move of its own, with its own
// sound. The reaction arguments are passed on to the reactions that read them; a negative
// naval-air count counts as none.
std::uint8_t resolveHexEntry(CUnitType* unit, int column, int row, int mode, bool finalStep, bool computerInterrupt,
                             int reactionScore, int reactionArgument, int navalAirAtStart);

// The rotating slot of the movement sounds, 0..499.
int movementSoundSlot();
