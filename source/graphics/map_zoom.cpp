// Map zoom and the screen-to-map-buffer transform. The arithmetic is single precision with the
// truncations where they stand, so that a hit test and the zoomed copy always name the same pixel.
#include "graphics/map_zoom.h"

#include "graphics/main_window_messages.h"
#include "graphics/screen_buffers.h"
#include "platform/message_queue.h"

// Holds the zoom and its offset, which setZoomFactor updates together and the two conversions
// below read together. Changing mapZoom alone would leave the offset of the old zoom and shift
// both the hit tests and the copied picture.
float mapZoom = 1.0f;
LayoutPoint zoomOffset;

namespace {

int offsetFor(int areaSize, int bufferStart, int bufferSize, float zoom)
{
    const float kept = static_cast<float>(areaSize / 2) / zoom + static_cast<float>(bufferStart);
    // For area and buffer 800 wide, start 0 and zoom 2, kept is 200 and the offset 200, so the
    // middle 400 pixels show.
    return bufferSize / 2 - static_cast<int>(kept) + bufferStart;
}

int toBuffer(int relative, float reciprocal, int bufferStart, int offset)
{
    // The start is added before truncating: relative -1 at zoom 2 with start 100 gives 99, where
    // truncating first would give 100.
    return static_cast<int>(static_cast<float>(relative) * reciprocal + static_cast<float>(bufferStart)) + offset;
}

}  // namespace

float setZoomFactor(float zoom)
{
    const float previous = mapZoom;
    if (zoom > kMaximumZoom)
        zoom = kMaximumZoom;
    if (!(zoom > kMinimumZoom))  // also catches NaN
        zoom = kMinimumZoom;
    mapZoom = zoom;
    // Uses the rectangles as they stand now; a later layout change does not update the offset by
    // itself.
    zoomOffset.x = offsetFor(mapAreaRect.width, mapBufferRect.x, mapBufferRect.width, zoom);
    zoomOffset.y = offsetFor(mapAreaRect.height, mapBufferRect.y, mapBufferRect.height, zoom);
    platform::postMessage(mainWindow, kMsgArmDelayedRedraw);
    return previous;
}

LayoutPoint screenToMapBuffer(int x, int y)
{
    const float reciprocal = 1.0f / mapZoom;
    return LayoutPoint{toBuffer(x - mapAreaRect.x, reciprocal, mapBufferRect.x, zoomOffset.x),
                       toBuffer(y - mapAreaRect.y, reciprocal, mapBufferRect.y, zoomOffset.y)};
}

LayoutRect zoomedSourceRect()
{
    const auto extent = [](int areaSize, int bufferStart) {
        return static_cast<int>(static_cast<float>(areaSize) / mapZoom + static_cast<float>(bufferStart)) - bufferStart;
    };
    return LayoutRect{mapBufferRect.x + zoomOffset.x, mapBufferRect.y + zoomOffset.y,
                      extent(mapAreaRect.width, mapBufferRect.x), extent(mapAreaRect.height, mapBufferRect.y)};
}
