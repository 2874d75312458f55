// The switches the map drawing reads: the map display options are kept with the preferences
// (mapOptions: for the layers of a hex, 1 draws beneath the unit counters, 2 over them, 0 not at
// all), "noupdate" and the animation timer with the player's options; the water-region debug
// labels are a switch of their own.
#pragma once

#include "options/player_options.h"
#include "options/display_preferences.h"

// Debug labels of the water regions on every hex (a key switches them).
extern int showWaterRegionLabels;
