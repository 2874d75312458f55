// The map editor's margin commands as the window carries them out.
#include "editor/map_shift.h"

#include "editor/map_margins.h"
#include "engine/weather.h"
#include "graphics/map_geometry.h"
#include "graphics/presentation.h"
#include "graphics/screen_layout.h"
#include "mapview/map_redraws.h"
#include "mapview/microview_drawing.h"

// Carries out a margin command and, only when the map changed, renews the scroll range first,
// since the view origin and then the cursor are derived from it.
void finishMapShift(int edge, bool clip)
{
    if (!applyMapMarginCommand(edge, clip))
        return;
    updateMapScrollRange();
    // Integer halves of the new range: 41 columns put the origin at column 20.
    mapScrollOrigin = MapHex{mapScrollRange.column / 2, mapScrollRange.row / 2};
    setupWeatherZones();
    setCursorHex(mapScrollOrigin.column / 2, mapScrollOrigin.row / 2, false);
    checkUnitsOutsideMap();
    checkPlacesOutsideMap();
    checkSupplyPointsOutsideMap();
    checkObjectiveTracksOutsideMap();
    drawMapView(kRedrawAll);
    if (screenLayout.screenLayoutReady != 0)
        redrawMicroviewViewRect();
    presentScreen(true, false);
}
