// The main window's memory buffers, their flags and the map drawing passes.
#include "graphics/screen_buffers.h"

#include "graphics/main_window_messages.h"
#include "graphics/view_metrics.h"
#include "platform/draw_context.h"
#include "platform/message_queue.h"
#include "platform/surface.h"

#include <algorithm>
#include <memory>

// Owns the main window's three memory buffers in one static object and publishes raw pointers to
// their contexts through globals. backBufferSize has to be chosen before createScreenBuffers,
// which sizes the buffers from it; releaseScreenBuffers clears the pointers before it destroys
// what they point to. MapDrawPass swaps *currentDrawDc to the map buffer while the outermost pass
// lives, then notes in the pending and dirty flags what must be composed and shown again.
platform::WindowHandle mainWindow = platform::WindowHandle::none;
LayoutSize backBufferSize = kMinimumBackBufferSize;
std::uint8_t screenReady = 0;
std::uint8_t screenDirty = 0;
std::uint8_t compositionPending = 0;
bool partsComposedSinceWhole = false;
int mapDrawNesting = 0;
unsigned mapDrawPassSerial = 0;
DrawContext* screenBufferDc = nullptr;
DrawContext* mapBackBufferDc = nullptr;

namespace {

// The context points at the surface. Members are destroyed in reverse order, so the context goes
// first; keep this order.
struct Buffer {
    std::unique_ptr<platform::Surface> surface;
    std::unique_ptr<platform::DrawContext> dc;
};

struct Buffers {
    Buffer drawing;
    Buffer composition;
    Buffer map;
};

Buffers& buffers()
{
    static Buffers b;
    return b;
}

bool makeBuffer(Buffer& out, LayoutSize size)
{
    auto surface = std::make_unique<platform::Surface>(size.width, size.height);
    if (surface->isNull())
        return false;
    out.dc = std::make_unique<platform::DrawContext>(surface.get());
    // Moving the pointer leaves the surface at its address, so the context made above stays valid.
    out.surface = std::move(surface);
    return true;
}

// The largest value over the whole view table, so the map buffer's size does not depend on the
// current view mode.
int largestBox(int ViewMetrics::*field)
{
    int largest = 0;
    for (const ViewMetrics& m : viewMetricsTable)
        largest = std::max(largest, m.*field);
    return largest;
}

}  // namespace

DrawContext* drawingBufferDc()
{
    return buffers().drawing.dc.get();
}

LayoutSize mapBackBufferSize()
{
    return LayoutSize{backBufferSize.width + largestBox(&ViewMetrics::boxWidth),
                      backBufferSize.height + largestBox(&ViewMetrics::boxHeight)};
}

void chooseBackBufferSize(int width, int height, const std::function<bool(int, int)>& resizePlaques)
{
    backBufferSize = kMinimumBackBufferSize;
    // The callback runs only for a larger request; if it is empty or returns false, the minimum
    // set above stays.
    if ((width > kMinimumBackBufferSize.width || height > kMinimumBackBufferSize.height) && resizePlaques &&
        resizePlaques(width, height))
        backBufferSize = LayoutSize{width, height};
}

bool createScreenBuffers()
{
    // Must come first: the move assignment below replaces each surface before its context, so old
    // contexts would briefly outlive their surfaces.
    releaseScreenBuffers();
    Buffers fresh;
    if (!makeBuffer(fresh.drawing, backBufferSize) || !makeBuffer(fresh.composition, backBufferSize) ||
        !makeBuffer(fresh.map, mapBackBufferSize()))
        return false;
    buffers() = std::move(fresh);
    drawTargetDc = buffers().drawing.dc.get();
    screenBufferDc = buffers().composition.dc.get();
    mapBackBufferDc = buffers().map.dc.get();
    return true;
}

void releaseScreenBuffers()
{
    drawTargetDc = nullptr;
    screenBufferDc = nullptr;
    compositionPending = 0;
    partsComposedSinceWhole = false;
    mapBackBufferDc = nullptr;
    // Contexts before the surfaces they draw on.
    for (Buffer* b : {&buffers().drawing, &buffers().composition, &buffers().map}) {
        b->dc.reset();
        b->surface.reset();
    }
}

bool screenBuffersExist()
{
    // Asks for the drawing buffer's own context, since drawTargetDc may hold another one at the
    // moment.
    return screenBufferDc != nullptr && mapBackBufferDc != nullptr && drawingBufferDc() != nullptr;
}

MapDrawPass::MapDrawPass(Options options)
{
    if (!isMapState())
        return;
    showsItself_ = options.showsItself;
    // Whether this pass counted is kept, so a state change during the pass cannot unbalance the depth.
    counted_ = true;
    // Nested passes save the target too, but only the pass that brings the depth back to 0
    // restores it.
    saved_ = *currentDrawDc;
    if (mapDrawNesting++ == 0) {
        ++mapDrawPassSerial;
        *currentDrawDc = mapBackBufferDc;
    }
}

MapDrawPass::~MapDrawPass()
{
    if (!counted_)
        return;
    if (--mapDrawNesting == 0) {
        *currentDrawDc = saved_;
        // A nested pass never gets here, so its showsItself has no effect.
        if (showsItself_)
            return;
        // The map view changed: whatever was composed of it before is out of date.
        if (compositionPending == kNothingWaits || compositionPending == kAreaWaits)
            compositionPending = kMapAndDialogsWait;
        // The value 1 asks for the whole buffer, not just an area. kEverythingWaits was left as it
        // is above because it already includes the map view and the dialogs.
        screenDirty = 1;
        platform::postMessage(mainWindow, kMsgPresent);
    }
}
