// The view-mode switch: the hex to keep, the loader, the 3d bases, the menu marks and the redraw.
#include "mapview/view_modes.h"

#include "graphics/bitmap_sets.h"
#include "graphics/icon_sets.h"
#include "graphics/map_zoom.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/map_geometry.h"
#include "mapview/map_redraws.h"
#include "mapview/menu_checks.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/view_metrics.h"
#include "base/game_host.h"
#include "platform/window_menus.h"
#include "graphics/game_cursors.h"
#include "options/display_preferences.h"

#include <array>
#include <iterator>

bool switchMapViewMode(int viewMode, ViewSwitch how, const ViewModeLoader& loader)
{
    if (viewMode == currentViewMode && !how.force)
        return false;
    if (!loader)
        return false;
    const std::shared_ptr<platform::Menu> menu = platform::windowMenu(mainWindow);
    // The centre of the view before the switch, from the old metrics.
    MapHex keep{mapScrollOrigin.column + (mapBufferRect.width / hexColumnSpacing()) / 2,
                mapScrollOrigin.row + (mapBufferRect.height / hexRowHeight()) / 2};
    if (how.interactive) {
        setBusyCursor(true);
        gameHost().showBusyNotice();
        if (how.atCursor)
            keep = hexUnderCursor();
    }
    loader(viewMode);
    if (isView3d(viewMode))
        load3dBaseBitmaps();
    if (menu)
        updateMenuChecks(menu.get(), true, 1);
    if (how.interactive) {
        // The map is drawn anew in every case: keeping the hex under the cursor draws nothing by
        // itself, and a kept hex beside the map would leave the old view's picture behind.
        if (how.atCursor)
            keepHexUnderCursor(keep.column, keep.row);
        else
            centerMapOn(keep.column, keep.row);
        drawMapView(kRedrawAll);
        redrawScreen();
        setBusyCursor(false);
    }
    return true;
}

void loadIconSetWithLayout(int viewMode)
{
    loadIconSet(viewMode, false);
}

int viewModeOfCommand(int commandId)
{
    for (const ViewMetrics& view : viewMetricsTable)
        if (view.menuCommand == commandId)
            return view.mode;
    return -1;
}

namespace {

// Everything drawAtFixedView changes, put back when it goes. The map pictures of the old view are
// kept as they were, so putting them back costs no load.
class FixedViewScope {
public:
    explicit FixedViewScope(int viewMode)
        : options_(mapOptions), zoom_(mapZoom), viewMode_(currentViewMode), hillsOverlay_(hillsOverlayLoaded)
    {
        const int wanted = (viewMode >= 1 && viewMode < viewModeCount) ? viewMode : 0;
        if (wanted != currentViewMode) {
            for (std::size_t i = 0; i < std::size(mapBitmapTable); ++i)
                pictures_[i] = mapBitmapTable[i].bitmap->current;
            switched_ = true;
            loadIconSet(wanted, true);
        }
        mapOptions.placeNames = 0;
        mapOptions.weather = 0;
        mapOptions.grid = 0;
        mapOptions.possession = 0;
        mapZoom = 1.0f;
    }
    ~FixedViewScope()
    {
        if (switched_) {
            for (std::size_t i = 0; i < std::size(mapBitmapTable); ++i)
                mapBitmapTable[i].bitmap->current = pictures_[i];
            currentViewMode = viewMode_;
            hillsOverlayLoaded = hillsOverlay_;
        }
        mapOptions = options_;
        mapZoom = zoom_;
    }
    FixedViewScope(const FixedViewScope&) = delete;
    FixedViewScope& operator=(const FixedViewScope&) = delete;

private:
    MapOptions options_;
    float zoom_;
    int viewMode_;
    bool hillsOverlay_;
    bool switched_ = false;
    std::array<UberBitmapImage, std::size(mapBitmapTable)> pictures_{};
};

}  // namespace

void drawAtFixedView(int viewMode, const std::function<void()>& draw)
{
    const FixedViewScope scope(viewMode);
    if (draw)
        draw();
}
