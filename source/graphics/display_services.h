// The picture services the shell calls: the counter colour schemes and the palette release.
#pragma once

#include <cstdint>

#include "graphics/bitmap_cache.h"
#include "graphics/bitmap_sets.h"

void releaseBitmapPalette();
// The 110 counter colour schemes restored from their built-in copy.
void restoreCounterColourSchemes();
