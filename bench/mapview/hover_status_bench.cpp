// The hover update of a mouse move over the map: the hex under the cursor and updateHoverStatus
// on a 700 x 700 map with 4,000 place names at 1920 x 1080, beside the floor of one memcpy of a
// frame. A move within one hex finds the same texts and draws nothing; a move to another hex
// draws the status strip.
#include "model/program_state.h"
#include "mapview/hover_status.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/stand_in_calls.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/platform_app.h"
#include "support/bench_screen.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct HoverWorld {
    HoverWorld()
    {
        openBenchScreen(kWidth, kHeight);
        // The hover update does nothing while the program is not the active one.
        platform::showWindow(mainWindow, platform::ShowMode::normal);
        platform::Message m;
        for (int i = 0; i < 50 && platform::activeWindow() != mainWindow; ++i)
            platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE);
        setMapBounds(699, 699);
        // 4,000 places spread over the map, none at the hexes the mouse visits.
        for (int i = 0; i < kPlaceCount; ++i) {
            placeNames[i].column = (i * 37) % 700;
            placeNames[i].row = 400 + (i * 11) % 300;
            std::snprintf(placeNames[i].name, sizeof placeNames[i].name, "Place %d", i);
        }
        mapScrollOrigin = MapHex{300, 300};
    }
    // The mouse over the middle of a hex's box.
    static void pointAt(int column, int row)
    {
        const LayoutPoint box = hexToScreen(column, row);
        cursorPos = LayoutPoint{box.x - mapBufferRect.x + mapAreaRect.x + hexBoxWidth() / 2,
                                box.y - mapBufferRect.y + mapAreaRect.y + hexBoxHeight() / 2};
        platform::setCursorPos(platform::clientToScreen(mainWindow, {cursorPos.x, cursorPos.y}));
    }
};

HoverWorld& world()
{
    static HoverWorld w;
    return w;
}

void BM_FrameMemcpy(benchmark::State& state)
{
    copyFramesFor(state, kWidth, kHeight);
}
BENCHMARK(BM_FrameMemcpy);

void BM_HoverWithinOneHex(benchmark::State& state)
{
    world();
    HoverWorld::pointAt(310, 310);
    updateHoverStatus(0, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hexUnderCursor());
        updateHoverStatus(0, false);
    }
    state.counters["active"] = platform::activeWindow() == mainWindow ? 1 : 0;
}
BENCHMARK(BM_HoverWithinOneHex);

void BM_HoverToAnotherHex(benchmark::State& state)
{
    world();
    int step = 0;
    for (auto _ : state) {
        HoverWorld::pointAt(310 + (step & 1), 310);
        ++step;
        benchmark::DoNotOptimize(hexUnderCursor());
        updateHoverStatus(0, false);
    }
}
BENCHMARK(BM_HoverToAnotherHex);

}  // namespace
