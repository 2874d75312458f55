// The map display options at their defaults until the options are read.
#include "graphics/map_options.h"

MapOptions mapOptions;
