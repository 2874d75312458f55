// Incomplete: the mini-maps arrive with their own work; until then their box takes no click, a
// drag across it moves nothing and nothing is redrawn (each call logs its first use).
#include "graphics/microview_gestures.h"

#include "graphics/screen_layout.h"
#include "model/stand_in_calls.h"

bool classicMicroviewContains(LayoutPoint point)
{
    // The classic mini-map is only drawn beside the classic panels; over the framework layout its
    // box would lie on the map and swallow presses there.
    if (screenLayout.screenLayoutReady == 0 || screenLayout.frameworkPanelsOn != 0)
        return false;
    const LayoutRect& r = microviewRect.rect;
    return point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height;
}

bool classicMicroviewTakesClick(int) { return standInAnswer("classicMicroviewTakesClick", 0) != 0; }

MapHex classicMicroviewHexAt(LayoutPoint)
{
    noteStandInCall("classicMicroviewHexAt");
    return MapHex{};
}

MapHex microviewsCentreHex()
{
    noteStandInCall("microviewsCentreHex");
    return MapHex{};
}

void followMicroviewDrag(int, int) { noteStandInCall("followMicroviewDrag"); }
void redrawMicroviews() { noteStandInCall("redrawMicroviews"); }
void presentMicroviews() { noteStandInCall("presentMicroviews"); }
