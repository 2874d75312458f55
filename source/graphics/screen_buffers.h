// The main window's memory buffers: the screen drawing buffer, the composition buffer that is
// copied to the window, and the map back buffer the map is drawn into at zoom 1.0; the flags of
// their state, and the nested map drawing passes.
#pragma once

#include "platform/draw_target.h"
#include "graphics/screen_layout.h"
#include "platform/window_types.h"

#include <cstdint>
#include <functional>

namespace platform {
class Surface;
}

// The main window; none until the shell has made it.
extern platform::WindowHandle mainWindow;

// The size of the drawing and composition buffers: at least 1152 by 864.
inline constexpr LayoutSize kMinimumBackBufferSize{1152, 864};
extern LayoutSize backBufferSize;
// 0 while the buffers are being (re)built; presentation does nothing until a backdrop redraw sets it.
extern std::uint8_t screenReady;
// The composition buffer holds something the window does not show yet: 1 (or any other value but
// kAreaDirty) asks for the whole buffer; kAreaDirty only for the area presentation keeps.
extern std::uint8_t screenDirty;
enum : std::uint8_t {
    kAreaDirty = 2,
};
// What the composition buffer still lacks outside the rectangles composed since the last whole
// composition; presentation completes it before the whole buffer is shown or read.
enum : std::uint8_t {
    kNothingWaits = 0,
    kMapAndDialogsWait = 1,  // the map view and the dialogs as they are now
    kEverythingWaits = 2,    // the drawing buffer's copy as well
    kAreaWaits = 3,          // all of it, but only within the area presentation keeps
};
extern std::uint8_t compositionPending;
// Rectangles were composed since the last whole composition: a forced copy, which shows the screen
// as it now is, composes the map view and the dialogs whole first. New buffers start without.
extern bool partsComposedSinceWhole;
// Depth of nested map drawing passes.
extern int mapDrawNesting;
// Counts the outermost map drawing passes opened. Values a pass reads for every hex (the place
// index, a force's supply ratio) are worked out once per pass number.
extern unsigned mapDrawPassSerial;

// The composition buffer and the map back buffer; null until the buffers exist. The drawing
// buffer's context is drawTargetDc (draw_target.h) while nothing else is swapped in.
extern DrawContext* screenBufferDc;
extern DrawContext* mapBackBufferDc;
// The drawing buffer's own context, whatever drawTargetDc holds at the moment.
DrawContext* drawingBufferDc();

// The map back buffer only needs the map view's rectangle of the back buffer plus one hex box
// beyond it for the hexes cut by the view's right and bottom edges.
LayoutSize mapBackBufferSize();

// Picks the back buffer size for a requested screen size: the request when it is larger in
// either direction and `resizePlaques` manages to size the full-screen plaques to it, else
// 1152 by 864.
void chooseBackBufferSize(int width, int height, const std::function<bool(int width, int height)>& resizePlaques);

// Makes the three buffers at the current backBufferSize and points drawTargetDc at the drawing
// buffer. False (and nothing made) when one of them cannot be made.
bool createScreenBuffers();
// Drops the three buffers; drawTargetDc becomes null.
void releaseScreenBuffers();
bool screenBuffersExist();

// A drawing pass on the map: while the outermost pass lives, drawing goes to the map back buffer;
// its end puts the previous target back, marks the screen dirty and asks for a present. Passes
// opened outside the map states do nothing.
class MapDrawPass {
public:
    struct Options {
        // The pass shows what it drew itself, rectangle by rectangle: its end asks for no present
        // of the whole screen.
        bool showsItself = false;
    };
    MapDrawPass() : MapDrawPass(Options{}) {}
    explicit MapDrawPass(Options options);
    ~MapDrawPass();
    MapDrawPass(const MapDrawPass&) = delete;
    MapDrawPass& operator=(const MapDrawPass&) = delete;

private:
    DrawContext* saved_ = nullptr;
    bool counted_ = false;
    bool showsItself_ = false;
};
