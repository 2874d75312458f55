// The map's own debug switch.
#include "mapview/map_options.h"

int showWaterRegionLabels = 0;
