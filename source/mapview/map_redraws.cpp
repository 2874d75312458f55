// The redraw entry points of the map view, centring, the hex animation, continuous scrolling and
// the click in the map area.
#include "mapview/map_redraws.h"

#include "model/program_state.h"
#include "engine/undo_snapshot.h"
#include "engine/weather.h"
#include "graphics/bitmap_drawing.h"
#include "mapview/edge_scroll.h"
#include "mapview/hover_status.h"
#include "mapview/hex_terrain.h"
#include "graphics/hexside_bits.h"
#include "graphics/main_window_messages.h"
#include "mapview/map_clicks.h"
#include "mapview/map_options.h"
#include "graphics/map_zoom.h"
#include "mapview/microview_drawing.h"
#include "graphics/presentation.h"
#include "graphics/shell_hooks.h"
#include "graphics/screen_buffers.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "mapview/map_view_hooks.h"
#include "platform/input_state.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/virtual_keys.h"
#include "graphics/game_cursors.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kAnimationFrames = 6;
constexpr int kFirstStepDelayMs = 200;

// A hex's box passes the single-hex visibility test of the view.
bool hexBoxInView(LayoutPoint p)
{
    return p.x >= mapBufferRect.x - mapPixelOffset.x && p.x <= mapBufferRect.x + mapBufferRect.width - 1 &&
           p.y >= mapBufferRect.y - hexRowHeight() / 2 - mapPixelOffset.y &&
           p.y <= mapBufferRect.y + mapBufferRect.height - mapPixelOffset.y - 1;
}

// The window rectangle a rectangle of the map back buffer shows in, cut to the map area; empty
// when none of it shows.
platform::Rect screenRectOfBuffer(const platform::Rect& area)
{
    const float zoom = mapZoom;
    const int x = static_cast<int>(std::floor(static_cast<float>(area.left - mapBufferRect.x - zoomOffset.x) * zoom)) +
                  mapAreaRect.x;
    const int y = static_cast<int>(std::floor(static_cast<float>(area.top - mapBufferRect.y - zoomOffset.y) * zoom)) +
                  mapAreaRect.y;
    const int width = static_cast<int>(std::ceil(static_cast<float>(area.width()) * zoom)) + 1;
    const int height = static_cast<int>(std::ceil(static_cast<float>(area.height()) * zoom)) + 1;
    const int left = std::max(x, mapAreaRect.x);
    const int top = std::max(y, mapAreaRect.y);
    const int right = std::min(x + width, mapAreaRect.x + mapAreaRect.width);
    const int bottom = std::min(y + height, mapAreaRect.y + mapAreaRect.height);
    if (right <= left || bottom <= top)
        return {};
    return platform::Rect{left, top, right, bottom};
}

int heldRedrawDepth = 0;
bool heldMoreThanUnitHexes = false;

// The sound of an effect panned by where the hex lies across the map view (-1 left .. 1 right).
float panForHex(LayoutPoint box)
{
    if (mapBufferRect.width <= 0)
        return 0.0f;
    const float centre = static_cast<float>(box.x + hexBoxWidth() / 2 - mapBufferRect.x);
    return std::clamp(centre / static_cast<float>(mapBufferRect.width) * 2.0f - 1.0f, -1.0f, 1.0f);
}

// The keypad digit of a scroll source: 1..7 the direction keys, 8 the mouse (digit 0).
int scrollDigit(int source)
{
    constexpr int kDigits[8] = {8, 9, 6, 3, 2, 1, 4, 7};
    if (source == 8)
        return 0;
    return source >= 1 && source <= 7 ? kDigits[source] : kDigits[0];
}

bool scrollKeyDown(int digit)
{
    const auto down = [](int key) { return platform::isKeyDown(platform::asyncKeyState(key)); };
    int arrow = 0;
    switch (digit) {
    case 8: arrow = platform::VK_UP; break;
    case 6: arrow = platform::VK_RIGHT; break;
    case 2: arrow = platform::VK_DOWN; break;
    case 4: arrow = platform::VK_LEFT; break;
    default: break;
    }
    return (arrow != 0 && down(arrow)) || down(platform::VK_NUMPAD0 + digit) || down('0' + digit);
}

// One step of continuous scrolling, shown at once.
void showScrollStep(int direction)
{
    scrollMapOneStep(direction);
    if (screenLayout.frameworkPanelsOn == 0)
        shell_hook::redrawBackdrop(true);
    presentScreen(false, false);
    copyScreenToWindow(true, true);
}

void scrollWithKeys(int digit)
{
    int delay = kFirstStepDelayMs;
    bool first = true;
    std::uint64_t last = 0;
    while (scrollKeyDown(digit)) {
        platform::Message dropped;
        platform::peekMessage(dropped, mainWindow, platform::WM_KEYDOWN, platform::WM_KEYDOWN + 9,
                              platform::PM_REMOVE);
        // A window that loses the keyboard forgets its pressed keys, which ends the loop too.
        const int direction = edgeScrollDirection(digit);
        if (direction == kNoScrollDirection)
            break;
        const std::uint64_t now = platform::tickCount64();
        if (!first && now - last < static_cast<std::uint64_t>(delay)) {
            platform::sleepMs(static_cast<std::uint32_t>(delay - (now - last)));
            continue;
        }
        showScrollStep(direction);
        last = platform::tickCount64();
        // The first step comes at once; the waits after it are 200, 150, 100, then 50 ms.
        if (!first && delay >= 100)
            delay -= 50;
        first = false;
    }
}

// While the mouse rests on an edge of the map view: a step each time the delay has passed, until
// the mouse leaves the edges, the view reaches the map's margin or a wake message arrives. Other
// messages are handled meanwhile. (The layer reports no frame mouse moves, so the pointer over
// the window frame ends the scrolling only by leaving the edge zones.)
void scrollWithMouse()
{
    int delay = kFirstStepDelayMs;
    std::uint64_t last = platform::tickCount64();
    for (;;) {
        platform::Message m;
        if (platform::peekMessage(m, mainWindow, 0, 0, platform::PM_NOREMOVE)) {
            platform::peekMessage(m, mainWindow, m.message, m.message, platform::PM_REMOVE);
            if (m.message == kMsgWake)
                break;
            if (m.message == platform::WM_MOUSEMOVE) {
                if (edgeScrollDirection(0) == kNoScrollDirection)
                    break;
                continue;
            }
            platform::translateMessage(m);
            platform::dispatchMessage(m);
            continue;
        }
        if (modalPanelOpen())
            break;
        const int direction = edgeScrollDirection(0);
        if (direction == kNoScrollDirection) {
            setGameCursor();
            break;
        }
        const std::uint64_t now = platform::tickCount64();
        if (now - last < static_cast<std::uint64_t>(delay)) {
            platform::sleepMs(static_cast<std::uint32_t>(std::min<std::uint64_t>(10, delay - (now - last))));
            continue;
        }
        showScrollStep(direction);
        last = platform::tickCount64();
        if (delay >= 100)
            delay -= 50;
    }
}

}  // namespace

void presentBufferRect(const platform::Rect& area)
{
    const platform::Rect r = screenRectOfBuffer(area);
    if (!r.isEmpty())
        presentRect(r.left, r.top, r.width(), r.height(), false);
}

BusyCursorScope::BusyCursorScope() { setBusyCursor(true); }
BusyCursorScope::~BusyCursorScope() { setBusyCursor(false); }

HeldMapRedraws::HeldMapRedraws()
{
    if (heldRedrawDepth++ == 0)
        heldMoreThanUnitHexes = false;
}

HeldMapRedraws::~HeldMapRedraws() { --heldRedrawDepth; }

bool HeldMapRedraws::moreThanUnitHexesAsked() { return heldMoreThanUnitHexes; }

bool hexInRedrawView(int column, int row)
{
    return isOnMap(column, row) && hexBoxInView(hexToScreen(column, row));
}

bool redrawHexesInView(const std::vector<MapHex>& hexes, std::size_t most)
{
    std::vector<platform::Rect> reaches;
    for (const MapHex& hex : hexes) {
        if (!hexInRedrawView(hex.column, hex.row))
            continue;
        const LayoutPoint box = hexToScreen(hex.column, hex.row);
        if (reaches.size() == most)
            return false;
        reaches.push_back(hexDrawingReach(box));
    }
    if (reaches.empty())
        return true;
    platform::Region region;
    for (const platform::Rect& reach : reaches)
        region = region.united(platform::Region(reach));
    if (!isMapState()) {
        drawMapViewRegion(region);
        return true;
    }
    {
        // What it draws is shown just below, rectangle by rectangle.
        MapDrawPass pass({.showsItself = true});
        drawMapViewRegion(region);
    }
    // Each hex's reach is shown whole: fewer, larger rectangles than the region's bands, and the
    // pixels between them are the full pass's already.
    std::vector<platform::Rect> shown;
    for (const platform::Rect& reach : reaches) {
        platform::Rect r = screenRectOfBuffer(reach);
        if (r.isEmpty())
            continue;
        // Overlapping reaches (a formation's neighbouring stacks) merge into one rectangle.
        for (auto it = shown.begin(); it != shown.end();) {
            if (!it->intersected(r).isEmpty()) {
                r = r.spanning(*it);
                shown.erase(it);
                it = shown.begin();
            } else {
                ++it;
            }
        }
        shown.push_back(r);
    }
    presentRects(shown);
    return true;
}

void redrawMap(int kind, bool onlyWithUnitOverlay)
{
    if (onlyWithUnitOverlay && mapView.rangeRingMode == 0 && mapView.formationLineMode != 1)
        return;
    if (heldRedrawDepth > 0) {
        if (kind != kRedrawUnitHexes)
            heldMoreThanUnitHexes = true;
        return;
    }
    {
        MapDrawPass pass;
        drawMapView(kind);
    }
    if (isMapState())
        presentRect(mapAreaRect.x, mapAreaRect.y, mapAreaRect.width, mapAreaRect.height, false);
}

void redrawHex(int column, int row, bool noPresent, bool with3dCounters, bool noPanels)
{
    if (playerOptions.noUpdate || !isOnMap(column, row))
        return;
    {
        MapDrawPass pass;
        if (mapDrawNesting == 0 || currentDrawContext() == nullptr)
            return;
        const LayoutPoint box = hexToScreen(column, row);
        if (!hexBoxInView(box))
            return;
        const platform::Rect area = hexDrawingReach(box);
        drawMapViewArea(area);
        if (with3dCounters && isView3d(mapViewMode())) {
            clipDrawToMapBuffer();
            drawMapView(kRedrawUnitLayerOnly);
            clearDrawClip();
        }
        if (!noPresent)
            presentBufferRect(area);
    }
    if (!noPanels && screenLayout.screenLayoutReady != 0) {
        refreshMicroviewsHex(column, row, noPresent);
        map_view_hook::flagMapSidePanelsForRedraw();
    }
}

void setCursorHex(int column, int row, bool redraw)
{
    MapDrawPass pass;
    const MapHex previous = cursorHex;
    cursorHex = MapHex{column, row};
    if (!redraw || previous == cursorHex)
        return;
    if (isOnMap(previous.column, previous.row))
        redrawHex(previous.column, previous.row, false, false, true);
    if (isOnMap(column, row))
        redrawHex(column, row, false, false, true);
    if (isView3d(mapViewMode()))
        redrawMap(kRedrawUnitLayerOnly, false);
}

void centerMapOnHex(int column, int row)
{
    if (!isOnMap(column, row))
        return;
    centerMapOn(column, row);
    redrawMovedMap(true);
}

void redrawMovedMap(bool showNow)
{
    BusyCursorScope busy;
    drawMapView(kRedrawAll);
    if (screenLayout.screenLayoutReady != 0)
        redrawMicroviewViewRect();
    shell_hook::refreshNonModalDialogs(false);
    presentScreen(true, false);
    if (showNow && screenReady != 0)
        copyScreenToWindow(true, true);
}

void playHexAnimation(int column, int row, const char* soundName)
{
    if (!isOnMap(column, row))
        return;
    MapDrawPass pass;
    platform::DrawContext* dc = currentDrawContext();
    if (mapDrawNesting == 0 || dc == nullptr)
        return;
    const LayoutPoint box = hexToScreen(column, row);
    if (!hexBoxInView(box))
        return;
    if (soundName != nullptr && *soundName != '\0')
        gameHost().playSound(soundName, panForHex(box));
    const bool skip = skipAnimations();
    const platform::Rect area = hexDrawingReach(box);
    for (int frame = 0; frame < kAnimationFrames; ++frame) {
        drawMapViewArea(area);
        clipDrawToMapBuffer();
        drawSheetCell(*dc, kSheetMisc, TileCell{3, frame}, box.x, box.y);
        clearDrawClip();
        presentBufferRect(area);
        if (!skip)
            gameHost().sleepMs(playerOptions.animationCombatTimer);
    }
    drawMapViewArea(area);
    presentBufferRect(area);
}

void animateMapEffect(int column, int row, const char* name) { playHexAnimation(column, row, name); }

void showHexEffect(const char* name, int column, int row) { playHexAnimation(column, row, name); }

void scrollMapWhileHeld(int source)
{
    const int digit = scrollDigit(source);
    if (digit != 0)
        scrollWithKeys(digit);
    else
        scrollWithMouse();
    platform::postMessage(mainWindow, kMsgArmDelayedRedraw);
}

MapHex setClickedHexFromCursor()
{
    clickedHex[1] = clickedHex[0];
    clickedHex[0] = hexUnderCursor();
    return clickedHex[0];
}

int clickMapAtCursor(bool rightButton)
{
    const LayoutRect& a = mapAreaRect;
    if (cursorPos.x < a.x || cursorPos.x > a.x + a.width - 1 || cursorPos.y < a.y || cursorPos.y > a.y + a.height - 1)
        return 0;
    // A right click on a hex of the play states takes its snapshot in the hex click itself; taking
    // one here as well would copy the whole game twice for the same state.
    const bool hexClickSaves = rightButton && (programState == kStatePlay || programState == kStateDeploymentEditor ||
                                               programState == kStateMovePlanning);
    if (!hexClickSaves)
        saveUndoSnapshot();
    const MapHex hex = setClickedHexFromCursor();
    if (!isOnMap(hex.column, hex.row)) {
        if (hexClickSaves)
            saveUndoSnapshot();
        return 0;
    }
    switch (programState) {
    case kStatePlay: {
        const int result = handleHexClick(hex.column, hex.row, rightButton);
        if (screenLayout.screenLayoutReady != 0)
            map_view_hook::flagMapSidePanelsForRedraw();
        // A left click shows what it drew at once, and only that; what else it changed asked for
        // its own present. Asking here would copy the whole screen for every selection.
        if (rightButton)
            requestPresent();
        return result;
    }
    case kStateDeploymentEditor:
    case kStateMovePlanning:
        return handleHexClick(hex.column, hex.row, rightButton);
    case kStateMapEditor:
        return map_view_hook::mapEditorHexClick(hex.column, hex.row, rightButton);
    default:
        return 0;
    }
}
