// A left click on a unit of the sample scenario through the main window, as the player makes it:
// the press and release routed, the unit selected and redrawn, and the screen presented by the
// messages that follow; beside the floor of one memcpy of a 1920 x 1080 frame (goal at most 6x).
// The click takes an undo snapshot: argument 1 copies only the pages written since the last one,
// argument 0 copies the whole game each time.
#include "app/main_window_proc.h"
#include "engine/undo_snapshot.h"
#include "engine/spotting.h"
#include "engine/unit_selection.h"
#include "files/scenario_loading.h"
#include "graphics/map_geometry.h"
#include "mapview/map_redraws.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/program_state.h"
#include "model/hex_stacks.h"
#include "model/unit_table.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "support/bench_screen.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct ClickWorld {
    ClickWorld()
    {
        openBenchScreen(kWidth, kHeight, mainWindowProc);
        startingUp = false;
        cursorShown = true;
#ifdef ZARVONNE_SCENARIOS_DIR
        loaded = loadScenarioFile(std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce", kLoadOpenScenario);
#endif
        programState = kStatePlay;
        // As at the start of the side's turn: it sees its own hexes.
        spotSide(currentSide, true);
        computeMapOnlyLayout();
        // The first unit of the side to move on the map, in the middle of the view.
        for (int i = currentSide * kUnitsPerForce; i < (currentSide + 1) * kUnitsPerForce && unit == nullptr; ++i)
            if (isActiveOnMap(unitAt(i)))
                unit = unitAt(i);
        if (unit != nullptr) {
            centerMapOn(unit->column, unit->row);
            drawMapView(kRedrawAll);
            const LayoutPoint box = hexToScreen(unit->column, unit->row);
            point = platform::makeLParam(box.x - mapBufferRect.x + mapAreaRect.x + hexBoxWidth() / 2,
                                         box.y - mapBufferRect.y + mapAreaRect.y + hexBoxHeight() / 2);
        }
    }
    bool loaded = false;
    CUnitType* unit = nullptr;
    std::intptr_t point = 0;
};

ClickWorld& world()
{
    static ClickWorld w;
    return w;
}

void BM_FrameMemcpy(benchmark::State& state)
{
    copyFramesFor(state, kWidth, kHeight);
}
BENCHMARK(BM_FrameMemcpy);

void BM_LeftClickOnAUnit(benchmark::State& state)
{
    ClickWorld& w = world();
    if (w.unit == nullptr) {
        state.SkipWithError("the sample scenario has no unit to click");
        return;
    }
    setUndoWriteTracking(state.range(0) != 0);
    platform::sendMessage(mainWindow, platform::WM_MOUSEMOVE, 0, w.point);
    for (auto _ : state) {
        selectUnit(nullUnit);
        platform::sendMessage(mainWindow, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, w.point);
        platform::sendMessage(mainWindow, platform::WM_LBUTTONUP, 0, w.point);
        // What the click posted (the presentation among it) is handled as the loop would.
        platform::Message m;
        while (platform::peekMessage(m, mainWindow, 0, 0, platform::PM_REMOVE))
            platform::dispatchMessage(m);
    }
    state.counters["loaded"] = w.loaded ? 1 : 0;
    state.counters["selected"] = selectedUnit == w.unit ? 1 : 0;
    state.counters["pagesOnly"] = undoWriteTrackingActive() ? 1 : 0;
    setUndoWriteTracking(true);
}
BENCHMARK(BM_LeftClickOnAUnit)->Arg(0)->Arg(1);

}  // namespace
