// The map display options and the redraw switches of the options file, at their defaults.
#include "graphics/map_options.h"

MapDisplayOptions mapOptions;
bool noUpdateOption = false;
int animationCombatTimer = 25;
int showWaterRegionLabels = 0;
