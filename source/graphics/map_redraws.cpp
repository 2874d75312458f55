// Effects and animations drawn on the map at a hex.
//
// Incomplete: the map view draws the effects; until then only the animation's sound plays.
#include "graphics/map_redraws.h"

#include "model/game_host.h"
#include "model/stand_in_calls.h"

void showHexEffect(const char*, int, int) { noteStandInCall("showHexEffect"); }

void animateMapEffect(int, int, const char* name)
{
    noteStandInCall("animateMapEffect");
    gameHost().playSound(name, 0.0f);
}
