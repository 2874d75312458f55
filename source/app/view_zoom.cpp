// The wheel zoom: Ctrl magnifies the views that can be magnified in steps of 0.1; otherwise, and
// past the ends of the magnification, the wheel switches to the next larger or smaller view at the
// cursor.
#include "app/view_zoom.h"

#include "app/main_window_proc.h"
#include "options/player_options.h"
#include "graphics/icon_sets.h"
#include "mapview/input_helpers.h"
#include "graphics/map_zoom.h"
#include "graphics/presentation.h"
#include "mapview/view_modes.h"
#include "graphics/map_geometry.h"
#include "platform/input_state.h"
#include "platform/virtual_keys.h"

namespace {

enum View : int { k2dLarge = 0, k2dSmall = 1, k3dLarge = 2, k3dSmall = 3, k2dTiny = 4, k2dHuge = 5, k2dUltraTiny = 6 };

constexpr float kZoomStep = 0.1f;
// Ctrl zooming in still adds a step up to here in 2d Large and 2d Small.
constexpr float kLargestZoomBeforeStep = 1.91f;
// Ctrl zooming out still takes a step off from here.
constexpr float kSmallestZoomToStepDown = 1.01f;
// After Ctrl zooming out past 1.0 switched to the next smaller view: nearly the same scale.
constexpr float kZoomAfterSwitchDown = 1.9f;

bool ctrlHeld() { return platform::isKeyDown(platform::keyState(platform::VK_CONTROL)); }

void zoomBy(float step)
{
    setZoomFactor(mapZoom + step);
    presentScreen(false, false);
}

// The next larger view at the cursor, or -1 when the view stays.
int largerView(int view)
{
    switch (view) {
    case k2dLarge: return playerOptions.hugeMapEnabled && cursorInMapArea() ? k2dHuge : -1;
    case k2dSmall: return cursorInMapArea() ? k2dLarge : -1;
    case k2dTiny: return cursorInMapArea() ? k2dSmall : -1;
    case k2dUltraTiny: return cursorInMapArea() ? k2dTiny : -1;
    case k3dSmall: return cursorInMapArea() ? k3dLarge : -1;
    default: return -1;  // 2d Huge and 3d Large are the largest
    }
}

int smallerView(int view)
{
    switch (view) {
    case k2dTiny: return cursorInMapArea() ? k2dUltraTiny : -1;
    case k2dSmall: return cursorInMapArea() ? k2dTiny : -1;
    case k2dLarge: return cursorInMapArea() ? k2dSmall : -1;
    case k2dHuge: return cursorInMapArea() ? k2dLarge : -1;
    case k3dLarge: return cursorInMapArea() ? k3dSmall : -1;
    default: return -1;  // 2d Ultra Tiny and 3d Small are the smallest
    }
}

// Queued wheel turns must not carry the switch on through several views.
void switchAtCursor(int view)
{
    flushUserMessages();
    if (view >= 0)
        switchMapViewMode(view, {.interactive = true, .force = true, .atCursor = true}, viewChangeCallback);
}

}  // namespace

bool isScalableView()
{
    const int view = mapViewMode();
    return view == k2dHuge || view == k2dLarge || view == k2dSmall;
}

void viewChangeCallback(int viewMode)
{
    loadIconSet(viewMode, false);
    flushUserMessages();
}

void zoomIn()
{
    const int view = mapViewMode();
    const bool ctrl = ctrlHeld();
    if (ctrl && view == k2dHuge) {
        zoomBy(kZoomStep);
        return;
    }
    if (ctrl && (view == k2dLarge || view == k2dSmall)) {
        if (mapZoom <= kLargestZoomBeforeStep) {
            zoomBy(kZoomStep);
            return;
        }
        // Past the last step the next view follows with the zoom as it is.
    } else if (mapZoom != kMinimumZoom) {
        setZoomFactor(kMinimumZoom);
    }
    switchAtCursor(largerView(view));
}

void zoomOut()
{
    const int view = mapViewMode();
    bool zoomAfterSwitch = false;
    if (!ctrlHeld()) {
        if (mapZoom != kMinimumZoom) {
            setZoomFactor(kMinimumZoom);
            return;
        }
    } else if (!isScalableView()) {
        if (mapZoom != kMinimumZoom)
            setZoomFactor(kMinimumZoom);
    } else if (view == k2dSmall) {
        if (mapZoom != kMinimumZoom) {
            if (mapZoom >= kSmallestZoomToStepDown)
                setZoomFactor(mapZoom - kZoomStep);
            presentScreen(false, false);
            return;
        }
    } else {
        if (mapZoom >= kSmallestZoomToStepDown) {
            zoomBy(-kZoomStep);
            return;
        }
        zoomAfterSwitch = true;
    }
    switchAtCursor(smallerView(view));
    // The switch laid the screen out at 1.0; this also holds when no switch took place.
    if (zoomAfterSwitch)
        setZoomFactor(kZoomAfterSwitchDown);
}
