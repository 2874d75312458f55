// Incomplete: the gestures arrive with their own work; until then presses are only routed as
// clicks.
#include "app/mouse_gestures.h"

#include "app/click_routing.h"
#include "model/stand_in_calls.h"
#include "platform/messages.h"

bool unitDragActive = false;
bool objectiveDragActive = false;
bool microviewDragActive = false;
CUnitType* buttonDownUnit = nullptr;
std::intptr_t buttonDownPos = 0;
MapHex buttonDownHex;
int battleReviewMode = 0;

std::intptr_t leftButtonDown(std::uintptr_t, std::intptr_t)
{
    noteStandInCall("leftButtonDown");
    routeMouseClick(0);
    return 0;
}
std::intptr_t leftButtonUp(std::uintptr_t, std::intptr_t) { return 0; }
std::intptr_t leftDoubleClick(std::uintptr_t, std::intptr_t) { return 0; }
std::intptr_t rightButtonDown(std::uintptr_t, std::intptr_t)
{
    routeMouseClick(1);
    return 0;
}

std::intptr_t handleMouseGesture(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case platform::WM_LBUTTONDOWN: return leftButtonDown(wParam, lParam);
    case platform::WM_LBUTTONUP: return leftButtonUp(wParam, lParam);
    case platform::WM_LBUTTONDBLCLK: return leftDoubleClick(wParam, lParam);
    case platform::WM_RBUTTONDOWN: return rightButtonDown(wParam, lParam);
    default: return 0;
    }
}
