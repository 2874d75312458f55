// The main window's gestures over the mini-maps, passed on to the mini-map routines.
#include "mapview/microview_gestures.h"

#include "mapview/classic_microview.h"
#include "mapview/microview.h"
#include "mapview/microview_drawing.h"
#include "graphics/screen_layout.h"

bool classicMicroviewContains(LayoutPoint point)
{
    // The classic mini-map is only drawn beside the classic panels; over the framework layout its
    // box would lie on the map and swallow presses there.
    if (screenLayout.screenLayoutReady == 0 || screenLayout.frameworkPanelsOn != 0)
        return false;
    const LayoutRect& r = microviewRect.rect;
    return point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height;
}

bool classicMicroviewTakesClick(int)
{
    // A click anywhere in the box belongs to the mini-map (its bands scroll on hover); while the
    // force editor's information box covers it, the click goes to what is drawn there.
    if (!classicMicroviewContains(cursorPos) || microviewHidden(classicMicroview))
        return false;
    classicMicroviewClickIfShown();
    return true;
}

MapHex classicMicroviewHexAt(LayoutPoint point) { return microviewHexAtPoint(classicMicroview, point); }

MapHex microviewsCentreHex() { return microviewCentreHex(); }

void followMicroviewDrag(int column, int row)
{
    centerMicroviewsOn(column, row);
    refreshMicroview();
}

void redrawMicroviews() { refreshMicroview(); }

void presentMicroviews() { refreshMicroview(); }

void centerMicroviewsAfterLoad()
{
    if (screenLayout.screenLayoutReady == 0)
        return;
    // The classic frame may not be laid out yet for the new map; centring needs its size.
    layOutClassicMicroview();
    const MapHex centre = mapViewCenterHex();
    centerMicroviewsOn(centre.column, centre.row);
    refreshMicroview();
}
