// Presentation: composing the drawing buffer, the zoomed map view and the dialogs into the
// composition buffer, and copying that to the main window.
#pragma once

#include "platform/draw_target.h"
#include "platform/surface.h"
#include "platform/geometry.h"

#include <array>
#include <vector>

// Composes the screen: drawing buffer, the map view (in map states), the non-modal and then the
// modal dialogs, once, when the buffer is next shown or read; unless `noPost`, marks the screen
// dirty and asks the window to show it. False while the buffers are not ready.
bool presentScreen(bool refreshDialogs, bool noPost);
// The same for one rectangle, shown in the window at once; sets no flag and posts nothing.
bool presentRect(int x, int y, int width, int height, bool refreshDialogs);
// The same for several rectangles at once, shown in the window with one immediate show.
bool presentRects(const std::vector<platform::Rect>& rects);
// Composes (the whole screen or a rectangle) with the edge-scroll arrows; no window copy, no post.
bool presentWithEdgeArrows(bool whole, int x, int y, int width, int height);
// Marks one area as changed beneath the dialogs (a dialog closed there over an unchanged screen):
// it is composed when the buffer is next shown or read, and, unless something asks for the whole
// screen meanwhile, only it is copied to the window then. Posts the present. False while the
// buffers are not ready.
bool presentScreenArea(int x, int y, int width, int height);
// The full redraw after mode changes, loads and dialog closes: shown at once.
void redrawScreen();
// The dialogs draw their existing pictures over the composition buffer again.
void repaintAllPanels();
// After a rectangle was presented alone, composes the map view and the dialogs over the rest of
// the composition buffer, as anything that shows or reads the whole buffer expects. Does nothing
// while a rectangle is being composed or when nothing waits.
void completeComposition();
// Makes the composition buffer right within one rectangle, for reading what lies there (a dialog
// saving what it covers); the rest keeps waiting for the whole composition.
void composeScreenRect(int x, int y, int width, int height);
// The same even when the buffer holds the whole composition already: for reading what lies beneath
// a dialog that is hidden meanwhile.
void recomposeScreenRect(int x, int y, int width, int height);
// What a composition shows within `r` (screen places) where the map view lies alone, read straight
// from the map's buffer into `into` at (0, 0): no dialog may lie within `r`, which the caller knows.
// False, with nothing read, unless the map view fills `r` at full size with nothing else over it.
bool readMapViewAlone(platform::Surface& into, const platform::Rect& r);
// Marks the screen dirty and asks the main window to show it.
void requestPresent();
// The same for one area of the composition buffer, which is already composed there; a request
// for the whole screen already made stays whole.
void requestPresentOf(int x, int y, int width, int height);

// The visible part of the map back buffer into the map view of `target`: a plain copy at zoom
// 1.0, else a nearest-pixel stretch that samples exactly the pixel screenToMapBuffer names.
void blitMapView(DrawContext& target);
// The same, only the part of the map view inside `within` (target pixels).
void blitMapView(DrawContext& target, const platform::Rect& within);

// The eight edge-scroll arrows around the map view frame (not on the entry screen).
void drawEdgeArrows(DrawContext& dc, int inset);
// Where drawEdgeArrows puts them: north, then clockwise to north-west, 10 pixels square each.
std::array<platform::Rect, 8> edgeArrowRects(int inset);
// The same, only their pixels inside `within`.
void drawEdgeArrows(DrawContext& dc, int inset, const platform::Rect& within);

// The clip of the current drawing context: none, the map buffer rectangle, a rectangle.
void clearDrawClip();
void clipDrawToMapBuffer();
void clipDrawToRect(int x, int y, int width, int height);

// Copies the composition buffer to the window when it is ready and dirty (or `force`), and clears
// the dirty mark. `immediate` shows it before returning, also while no message loop runs.
void copyScreenToWindow(bool force, bool immediate = false);
// Copies one rectangle of the composition buffer to the window at once, whatever the dirty mark.
void copyScreenRectToWindow(int x, int y, int width, int height);
