// The map's own debug switch.
#include "graphics/map_options.h"

int showWaterRegionLabels = 0;
