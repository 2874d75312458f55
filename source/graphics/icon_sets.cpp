// Loading a view's picture set and laying the screen out for it.
#include "graphics/icon_sets.h"

#include "model/program_state.h"
#include "graphics/bitmap_cache.h"
#include "graphics/bitmap_sets.h"
#include "graphics/screen_layout.h"
#include "panels/map_panel_manager.h"
#include "panels/map_side_panel_services.h"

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
        if (mapPanelsIncomplete()) {
            reopenMapSidePanelsIfIncomplete();
            refreshMapPanels(true);
        }
        break;
    case kStateReplay:
        computeMapOnlyLayout();
        reopenMapSidePanelsIfIncomplete();
        resetMapPanels(true);
        showStatusLinePanel();
        break;
    default:
        computePanelLayout();
        break;
    }
}

}  // namespace

void loadIconSet(int viewMode, bool noLayout)
{
    // The metrics follow the mode: every lookup reads them from the view table by currentViewMode.
    currentViewMode = (viewMode >= 1 && viewMode <= 6) ? viewMode : 0;
    const std::string_view prefix = iconSetPrefix(currentViewMode);
    // 2d Large builds some of its pictures from the 2d Huge ones.
    if (prefix.empty())
        loadMapBitmaps("h_");
    loadMapBitmaps(prefix);
    if (!noLayout)
        layOutForState();
}
