// One step of the wheel zoom: inside the views that magnify, the zoom in steps of 0.1 (with Ctrl);
// otherwise the next larger or smaller view at the cursor.
#pragma once

void zoomIn();
void zoomOut();
// The views with continuous zoom: 2d Huge, 2d Large and 2d Small.
bool isScalableView();
// The loader the zoom steps give the view switch: the picture set, then the queued input dropped.
void viewChangeCallback(int viewMode);
