// Single unit counters and 3d figures on the map. Incomplete: the counter drawing with its marks,
// numbers and arrows arrives with the counters issue; until then a unit shows as its symbol from
// the counter sheet of its colour scheme on a plain square, and a 3d figure as a plain upright
// block.
#pragma once

#include "model/unit_record.h"

// The counter of a unit with its top-left corner at (x, y) (the Large view's corner; the Huge
// counter lies 15 pixels up and left of it), into the current drawing context.
void drawUnitCounter(const CUnitType* unit, int x, int y, bool withExtras, bool wholeKinds, int viewKind,
                     bool secondary, bool shadow);
// The figure of a unit standing on the point (x, y) of the 3d views; it reaches up over the hexes
// behind it.
void drawUnitFigure(const CUnitType* unit, int x, int y, bool plain);
// The base under a 3d figure centred on (x, y).
void drawUnitBase(const CUnitType* unit, int x, int y);
