// Single unit counters: the symbol of a unit on its colour scheme's sheet in every 2d view, with
// the size, status, condition, emphasis and movement marks, the two numbers and the attack arrow
// of the Large and Huge counters; the 3d figures and their bases.
#pragma once

#include "graphics/uber_bitmap.h"
#include "model/unit_record.h"

// The counter of a unit with its top-left corner at (x, y) (the Large view's corner; the Huge
// counter lies 15 pixels up and left of it), into the current drawing context. `viewKind` is the
// map view mode (0 Large, 1 Small, 4 Tiny, 5 Huge, 6 Ultra Tiny; the 3d views draw nothing);
// `withExtras` adds the marks, `wholeKinds` keeps the strength kinds of the numbers above 99,
// `secondary` draws the secondary symbol (nothing for a unit without one).
void drawUnitCounter(const CUnitType* unit, int x, int y, bool withExtras, bool wholeKinds, int viewKind,
                     bool secondary, bool shadow);

// The symbol a counter shows, 0..127; -1 when nothing is drawn (no secondary symbol, or a symbol
// field outside the sheet).
int counterSymbol(const CUnitType* unit, bool secondary);
// The colour scheme of an icon code; codes above scheme 109 use scheme 0.
int counterScheme(int iconCode);
// The force whose details the counters show: the side to move, except in play when the computer
// plays exactly that side; then the other one.
int counterViewingForce();

// 0 no movement bar; 1, 2, 3 the bar of the unit's movement state.
int unitMovementState(const CUnitType* unit);
// In move planning, the unit's formation is under orders other than manual.
bool unitFormationPlanned(const CUnitType* unit);
// The movement bars under a Large or Huge counter; true when one was drawn.
bool drawMovementBar(const CUnitType* unit, int x, int y, int viewKind);
// The two numbers of a Large or Huge counter by the unit-icon option.
void drawCounterNumbers(const CUnitType* unit, int x, int y, bool wholeKinds, int viewKind, bool barDrawn);
// The scheme whose numbers the counters use over a movement bar: the first with the smallest
// non-zero numbers colour, searching up to the first scheme whose numbers colour is 0.
int movementBarNumbersScheme();

// The 31 x 31 counter cell of any icon code (the icon palettes).
void drawUnitIcon(int iconCode, int x, int y);
// The 17 x 16 small cell of a unit of the table.
void drawSmallUnitIcon(const CUnitType* unit, int x, int y);
// The small counter sheet of the unit's colour scheme.
const UberBitmap& smallIconSheet(const CUnitType* unit);
// The 5 x 5 condition dot of a unit with equipment (not with Advanced Rules off).
void drawUnitSupplyDot(int x, int y, const CUnitType* unit);

// The figure of a unit in the 3d views, centred on (x, y), from its force's equipment atlas: the
// frame its characteristics choose (frame 4 when plain); the default figure where the atlas lacks
// its own.
void drawUnitFigure(const CUnitType* unit, int x, int y, bool plain);
// The base under a 3d figure centred on (x, y).
void drawUnitBase(const CUnitType* unit, int x, int y);
