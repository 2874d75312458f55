// The screen's backdrop, drawn whole when the screen is laid out again or a state changes.
#include "app/backdrop.h"

#include "app/main_window_proc.h"
#include "dialogs/title_screen.h"
#include "editor/classic_editor_screens.h"
#include "graphics/boxes.h"
#include "graphics/game_cursors.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/standard_bitmaps.h"
#include "mapview/map_redraws.h"
#include "mapview/microview_drawing.h"
#include "model/program_state.h"
#include "panels/control_panel.h"
#include "platform/cursors.h"
#include "platform/draw_context.h"

namespace {

// An inner box of the classic screen: the inner plaque in a style B frame (the solid fill at
// maximum text contrast).
void innerBox(DrawContext& dc, int x, int y, int width, int height)
{
    drawFramedBackground(dc, x, y, width, height, innerPlaqueBitmap, FrameStyle::B);
}

}  // namespace

// The entry screen draws its box and the title and returns early. Otherwise the order is boxes,
// then the panel of the state, then the microview, then the map, so that later parts land on top
// of the box backgrounds laid down first.
void redrawBackdrop(bool presentMapAreaOnly)
{
    // May be null. Then only the boxes and edge arrows are skipped, while the panel, microview and
    // map steps still run.
    DrawContext* dc = drawTargetDc;
    const bool classic = screenLayout.frameworkPanelsOn == 0;
    if (programState == kStateEntryScreen) {
        if (classic && dc != nullptr)
            innerBox(*dc, plaqueOrigin.x, plaqueOrigin.y, layoutArea.width, layoutArea.height);
        drawTitleScreen();
        screenReady = 1;
        return;
    }
    if (classic && dc != nullptr) {
        innerBox(*dc, plaqueOrigin.x, plaqueOrigin.y, layoutArea.width, layoutArea.height);
        innerBox(*dc, statusLineRect.x, statusLineRect.y, statusLineRect.width, statusLineRect.height);
        innerBox(*dc, mapViewFrame.x, mapViewFrame.y, mapViewFrame.width, mapViewFrame.height);
        // Its background fills the map view itself.
        innerBox(*dc, mapAreaRect.x - 4, mapAreaRect.y - 4, mapAreaRect.width + 8, mapAreaRect.height + 8);
        drawEdgeArrows(*dc, 2);
    }
    switch (programState) {
    case kStateMapEditor:
        setBusyCursor(true);
        drawClassicMapEditorPanel();
        setBusyCursor(false);
        break;
    case kStateForceEditor:
        // Unlike the map editor's case, the busy cursor stays on past the switch. It is cleared
        // only after openForceEditorScreen below, so it covers the microview and map drawing too.
        setBusyCursor(true);
        if (previousProgramState == kStateMapEditor)
            drawClassicEditorPanel();
        else if (screenLayout.screenLayoutReady != 0 && classic)
            drawClassicControlPanel();
        break;
    default:
        if (screenLayout.screenLayoutReady != 0 && classic)
            drawClassicControlPanel();
        break;
    }
    // The microview is laid out before it is drawn, and it follows the panel so that the panel
    // cannot paint over it.
    if (screenLayout.screenLayoutReady != 0 && classic) {
        layOutClassicMicroview();
        drawMicroview(classicMicroview);
    }
    // When true, the map is not redrawn: the map area is presented with what the buffer already
    // holds.
    if (presentMapAreaOnly)
        presentRect(mapAreaRect.x, mapAreaRect.y, mapAreaRect.width, mapAreaRect.height, true);
    else
        redrawMap(kRedrawAll, false);
    if (programState == kStateForceEditor) {
        openForceEditorScreen();
        setBusyCursor(false);
    }
    // Set last, once every part has been drawn; the entry screen sets it on its own path before
    // returning.
    screenReady = 1;
}
