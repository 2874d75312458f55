// Incomplete: the wheel zoom arrives with its own work.
#include "app/view_zoom.h"

#include "graphics/screen_layout.h"
#include "model/stand_in_calls.h"

void zoomIn() { noteStandInCall("zoomIn"); }
void zoomOut() { noteStandInCall("zoomOut"); }
bool isScalableView() { return currentViewMode == 5 || currentViewMode == 0 || currentViewMode == 1; }
void viewChangeCallback(int) { noteStandInCall("viewChangeCallback"); }
