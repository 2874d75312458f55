// The mouse gestures the main window owns: dragging the map, the selected unit, an objective
// marker or the classic mini-map's picture, and the double click; other presses are routed as
// clicks.
#pragma once

#include "graphics/map_geometry.h"
#include "model/unit_record.h"

#include <cstdint>

// Drag state, each set with the mouse captured and cleared at the next left release
// (mapDragActive is the window procedure's: losing the activation ends it).
extern bool unitDragActive;
extern bool objectiveDragActive;
extern bool microviewDragActive;
// The selected unit, the position (client x low, y high) and the hex of the last left press.
extern CUnitType* buttonDownUnit;
extern std::intptr_t buttonDownPos;
extern MapHex buttonDownHex;
// 0 off; 1 a left click on the hex of the current battle report opens it; 2 move planning.
extern int battleReviewMode;

std::intptr_t leftButtonDown(std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t leftButtonUp(std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t leftDoubleClick(std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t rightButtonDown(std::uintptr_t wParam, std::intptr_t lParam);

// The four above by message (WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN).
std::intptr_t handleMouseGesture(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
