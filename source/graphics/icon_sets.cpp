// Loading a view's picture set and laying the screen out for it.
#include "graphics/icon_sets.h"

#include "model/program_state.h"
#include "graphics/bitmap_cache.h"
#include "graphics/bitmap_sets.h"
#include "graphics/screen_layout.h"
#include "graphics/shell_hooks.h"

#include <string_view>

namespace {

void layOutForState()
{
    switch (programState) {
    case kStatePlay:
    case kStateMovePlanning:
        if (screenLayout.frameworkPanelsOn != 0)
            computeMapOnlyLayout();
        else
            computePanelLayout();
        break;
    case kStateReplay:
        computeMapOnlyLayout();
        break;
    default:
        computePanelLayout();
        break;
    }
    shell_hook::fitMapPanelsToLayout();
}

}  // namespace

void loadIconSet(int viewMode, bool noLayout)
{
    const int previousView = currentViewMode;
    // The metrics follow the mode: every lookup reads them from the view table by currentViewMode.
    currentViewMode = (viewMode >= 1 && viewMode <= 6) ? viewMode : 0;
    loadMapBitmaps(iconSetPrefix(currentViewMode));
    if (noLayout)
        return;
    // A view switched to for good: the pictures of views not in use go, but the view left keeps
    // its own, so zooming in and out again reads nothing (a passing switch, for a picture drawn at
    // another size, keeps them all).
    releaseOtherViewsMapBitmaps(currentViewMode, previousView);
    layOutForState();
}
