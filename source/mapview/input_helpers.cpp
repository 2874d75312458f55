// Input helpers of the main window.
#include "mapview/input_helpers.h"

#include <limits>

#include "graphics/boxes.h"
#include "graphics/main_window_messages.h"
#include "graphics/map_geometry.h"
#include "mapview/microview_drawing.h"
#include "graphics/screen_blits.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/standard_bitmaps.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "mapview/map_view_hooks.h"
#include "platform/input_state.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/virtual_keys.h"

namespace {

// The wheel turned by less than a step so far (a touchpad sends many small deltas).
int wheelRemainder = 0;
constexpr int kWheelStep = 60;

bool buttonDown(int key) { return platform::isKeyDown(platform::asyncKeyState(key)); }

void waitForButtonUp(int key)
{
    // A short sleep between polls keeps the wait from spinning a core.
    while (buttonDown(key))
        platform::sleepMs(10);
}

void playClick() { gameHost().playSound("click", 0.0f); }

// The face of a classic text button: the normal (cell 0) or pressed (cell 1) picture.
void drawClassicButtonFace(int x, int y, int width, int height, bool pressed)
{
    const int cell = pressed ? 1 : 0;
    if (width == 55 && height == 20)
        drawUberBitmapStretched(x, y, 55, 20, wideButtonsBitmap, cell * 55, 0, 55, 20, false);
    else if (width == 160 && height == 34)
        drawUberBitmapStretched(x, y, 160, 34, wideTextButtonsBitmap, cell * 160, 0, 160, 34, false);
    else if (width == 160 && height == 20)
        drawUberBitmapStretched(x, y, 160, 20, doubleWideTextButtonsBitmap, cell * 160, 0, 160, 34, false);
}

}  // namespace

void updateCursorPos()
{
    const platform::WindowPoint client = platform::screenToClient(mainWindow, platform::cursorPos());
    cursorPos = {client.x, client.y};
}

bool cursorInMapArea()
{
    const LayoutRect& a = mapAreaRect;
    return cursorInRect(a.x, a.y, a.x + a.width - 1, a.y + a.height - 1);
}

bool cursorInRect(int left, int top, int right, int bottom)
{
    return cursorPos.x >= left && cursorPos.x <= right && cursorPos.y >= top && cursorPos.y <= bottom;
}

bool hitIconButton(int x, int y, int buttonNumber, bool withClick)
{
    if (!cursorInRect(x, y, x + 24, y + 24))
        return false;
    if (withClick)
        playClick();
    drawSmallButton(x, y, buttonNumber, 1, false, false);
    if (withClick) {
        waitMouseRelease();
        drawSmallButton(x, y, buttonNumber, 0, false, false);
    }
    return true;
}

bool clickClassicButton(int x, int y, int width, int height, bool withClick)
{
    if (!cursorInRect(x, y, x + width - 1, y + height - 1))
        return false;
    if (withClick)
        playClick();
    drawClassicButtonFace(x, y, width, height, true);
    if (withClick) {
        waitMouseRelease();
        drawClassicButtonFace(x, y, width, height, false);
    }
    return true;
}

bool isRightButtonUp() { return !buttonDown(platform::VK_RBUTTON); }

void waitMouseRelease()
{
    waitForButtonUp(platform::VK_LBUTTON);
    flushInput();
    waitForButtonUp(platform::VK_RBUTTON);
    flushInput();
}

bool flushInput()
{
    // Only keyboard and mouse input goes: a request posted meanwhile (game over, a redraw) must
    // still arrive.
    flushUserMessages();
    platform::postMessage(mainWindow, kMsgInputDrained);
    return false;
}

void postWheelZoom(int delta)
{
    wheelRemainder += delta;
    if (wheelRemainder >= kWheelStep)
        platform::postMessage(mainWindow, kMsgZoomIn);
    else if (wheelRemainder <= -kWheelStep)
        platform::postMessage(mainWindow, kMsgZoomOut);
    else
        return;
    wheelRemainder = 0;
}

void resetWheelZoom() { wheelRemainder = 0; }

void redrawClassicMapButtons()
{
    // Before the classic layout is computed the panel has no place on the screen.
    if (screenLayout.frameworkPanelsOn != 0 || screenLayout.screenLayoutReady == 0)
        return;
    const int x = controlPanelLeft;
    const int y = controlPanelTop + 92;
    // The unit and turn boxes share the panel with the buttons and are drawn first.
    map_view_hook::showUnitInPanels(selectedUnit);
    redrawMicroviewViewRect();
    drawSmallButton(x + 13, y, 4, 0, true, false);
    drawSmallButton(x + 50, y, 100, 0, true, false);
    drawSmallButton(x + 87, y, 101, 0, true, false);
    map_view_hook::drawMapEditorToolButton(x + 124, y);
}
