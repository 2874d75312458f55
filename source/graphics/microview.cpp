// Incomplete: the mini-map's drawing lands with its own issue; each call logs its first use.
#include "graphics/microview.h"

#include "graphics/screen_layout.h"
#include "model/stand_in_calls.h"

void eraseMicroviewViewRect() { noteStandInCall("eraseMicroviewViewRect"); }
void drawMicroviewFrame() { noteStandInCall("drawMicroviewFrame"); }
void updateMicroviewAtHex(int, int, bool) { noteStandInCall("updateMicroviewAtHex"); }

bool classicMicroviewContains(LayoutPoint point)
{
    // The classic mini-map is only drawn beside the classic panels; over the framework layout its
    // rectangle would lie on the map and swallow presses there.
    if (screenLayout.screenLayoutReady == 0 || screenLayout.frameworkPanelsOn != 0)
        return false;
    const LayoutRect& r = microviewRect.rect;
    return point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height;
}

bool classicMicroviewClick(int) { return standInAnswer("classicMicroviewClick", 0) != 0; }
MapHex microviewHexAtPoint(LayoutPoint)
{
    noteStandInCall("microviewHexAtPoint");
    return MapHex{};
}
MapHex microviewCentreHex()
{
    noteStandInCall("microviewCentreHex");
    return MapHex{};
}
void centerMicroviewsOn(int, int) { noteStandInCall("centerMicroviewsOn"); }
void refreshMicroview() { noteStandInCall("refreshMicroview"); }
void presentMicroviews() { noteStandInCall("presentMicroviews"); }
