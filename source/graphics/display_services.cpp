// The display services the shell calls: the backdrop, the hover status, the menu check marks, the
// modal-panel test and the counter colour schemes. Incomplete: the palette release arrives with its
// own work; until then it does nothing.
#include "graphics/display_services.h"

#include "app/main_window_proc.h"
#include "dialogs/title_screen.h"
#include "editor/classic_editor_screens.h"
#include "graphics/boxes.h"
#include "graphics/counter_colours.h"
#include "mapview/hover_status.h"
#include "graphics/main_window_messages.h"
#include "mapview/menu_checks.h"
#include "mapview/microview_drawing.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/standard_bitmaps.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/stand_in_calls.h"
#include "panels/control_panel.h"
#include "platform/cursors.h"
#include "platform/draw_context.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/surface.h"
#include "platform/window_menus.h"
#include "ui/dialog_services.h"
#include "graphics/game_cursors.h"

namespace {

// An inner box of the classic screen: the inner plaque in a style B frame (the solid fill at
// maximum text contrast).
void innerBox(DrawContext& dc, int x, int y, int width, int height)
{
    drawFramedBackground(dc, x, y, width, height, innerPlaqueBitmap, FrameStyle::B);
}

}  // namespace

void redrawBackdrop(bool presentMapAreaOnly)
{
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
    if (screenLayout.screenLayoutReady != 0 && classic) {
        layOutClassicMicroview();
        drawMicroview(classicMicroview);
    }
    if (presentMapAreaOnly)
        presentRect(mapAreaRect.x, mapAreaRect.y, mapAreaRect.width, mapAreaRect.height, true);
    else
        redrawMap(kRedrawAll, false);
    if (programState == kStateForceEditor) {
        openForceEditorScreen();
        setBusyCursor(false);
    }
    screenReady = 1;
}

void releaseBitmapPalette() { noteStandInCall("releaseBitmapPalette"); }
void restoreCounterColourSchemes()
{
    for (int s = 0; s < kCounterColourSchemeCount; ++s) {
        const CounterColourScheme& scheme = defaultCounterColourSchemes[static_cast<std::size_t>(s)];
        unitColorSets[s] = UnitColorSet{static_cast<std::int32_t>(scheme.outside), static_cast<std::int32_t>(scheme.inside),
                                        static_cast<std::int32_t>(scheme.units), static_cast<std::int32_t>(scheme.numbers)};
    }
}

void updateMenuChecks(bool refreshControlPanel)
{
    updateMenuChecks(platform::windowMenu(mainWindow).get(), refreshControlPanel, 0);
}

namespace {

// The sizing cursor the frame asks for by hit-test code; the arrow for the client area.
const platform::Cursor* frameCursor(std::uint32_t hitTest)
{
    struct FrameCursor {
        std::uint32_t hitTest;
        CursorId id;
        platform::SystemCursor system;  // while the game's cursors are not loaded
    };
    constexpr FrameCursor kFrameCursors[] = {
        {platform::HTCLIENT, CursorId::arrow, platform::SystemCursor::arrow},
        {platform::HTLEFT, CursorId::sizeWestEast, platform::SystemCursor::sizeWestEast},
        {platform::HTTOP, CursorId::sizeNorthSouth, platform::SystemCursor::sizeNorthSouth},
        {platform::HTTOPLEFT, CursorId::sizeNorthWestSouthEast, platform::SystemCursor::sizeNorthWestSouthEast},
        {platform::HTTOPRIGHT, CursorId::sizeNorthEastSouthWest, platform::SystemCursor::sizeNorthEastSouthWest},
    };
    for (const FrameCursor& f : kFrameCursors)
        if (f.hitTest == hitTest) {
            const platform::Cursor* cursor = gameCursor(f.id);
            return cursor != nullptr ? cursor : platform::systemCursor(f.system);
        }
    return nullptr;
}

}  // namespace

void updateHoverStatus(std::uint32_t cursorOverride, bool storeFirst)
{
    refreshHoverStatus(frameCursor(cursorOverride), storeFirst);
}

bool modalPanelOpen()
{
    return popupBoxOpen != 0 || topDialogIsModal();
}

