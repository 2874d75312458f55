// Setters of the possession display, unit visibility and unit icon kind.
#include "mapview/display_option_setters.h"

#include "mapview/map_options.h"
#include "mapview/map_redraws.h"
#include "mapview/menu_checks.h"
#include "mapview/microview_gestures.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "platform/window_menus.h"

namespace {

// Stores a changed value and marks the main menu; false when nothing changed.
bool storeOption(std::int32_t& option, int value)
{
    if (option == value)
        return false;
    option = value;
    updateMenuChecks(platform::windowMenu(mainWindow).get(), false, 0);
    return true;
}

}  // namespace

void setPossessionDisplay(int value)
{
    if (!storeOption(mapOptions.possession, value))
        return;
    BusyCursorScope busy;
    redrawMap();
}

void setUnitVisibility(int value)
{
    if (!storeOption(mapOptions.unitVisibility, value))
        return;
    redrawMap();
    // The mini-map panel shows the units too.
    if (screenLayout.frameworkPanelsOn != 0)
        redrawMicroviews();
}

void setUnitIconKind(int value)
{
    if (storeOption(mapOptions.unitIconKind, value))
        redrawMap(kRedrawUnitHexes);
}
