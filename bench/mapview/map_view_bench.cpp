// The map view on a 1920 x 1080 screen over a synthetic 700 x 700 map (dense terrain, 10,000
// units a side, 4,000 place names), beside the floor of one memcpy of a 1920 x 1080 frame: a
// whole-view pass per view, one-step scrolls, a single-hex redraw with its presentation, a left
// click on a unit, the hit test with the hover update, and view switches with their picture sets
// cold and warm. The map
// pictures are the art the build generated, with its counters and 3d figures (the placeholder
// sheets only when the build has no art).
#include "model/program_state.h"
#include "files/data_file_lookup.h"
#include "graphics/bitmap_cache.h"
#include "graphics/bitmap_sets.h"
#include "graphics/counter_sheets.h"
#include "graphics/view_metrics.h"
#include "mapview/hover_status.h"
#include "mapview/map_clicks.h"
#include "graphics/icon_sets.h"
#include "graphics/map_geometry.h"
#include "mapview/map_redraws.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "ui/dialog_services.h"
#include "support/bench_screen.h"
#include "support/synthetic_map.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A 1920 x 1080 window with its buffers, laid out for the map alone, in play, on the map.
struct Screen {
    Screen()
    {
        openBenchScreen(kWidth, kHeight);
#ifdef ZARVONNE_GRAPHICS_DIR
        setDataFileFolders({ZARVONNE_GRAPHICS_DIR});
#else
        // No picture folder: the placeholder sheets stand in for every map picture.
        const std::filesystem::path empty = std::filesystem::temp_directory_path() / "map_view_bench_pictures";
        std::filesystem::create_directories(empty);
        setDataFileFolders({empty});
#endif
        buildSyntheticMap();
        // Shown and active, as in play: presentation reaches the window and the hover update runs.
        platform::showWindow(mainWindow, platform::ShowMode::normal);
        platform::Message m;
        for (int i = 0; i < 50 && platform::activeWindow() != mainWindow; ++i)
            platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE);
        useView(0);
        screenReady = 1;
        setStandInObserver([](std::string_view) { return std::nullopt; });
    }

    // The view with every terrain sheet loaded, centred on the middle of the map, in play.
    static void useView(int view)
    {
        programState = kStateMapEditor;
        currentViewMode = view;
        computeMapOnlyLayout();
        loadMapBitmaps(iconSetPrefix(view));
        // The counters, the tiny views' unit dots and the 3d figures, as the screen set brings them.
        loadMicrotiles();
        regenerateCounterBitmaps(false, view);
        if (isView3d(view))
            load3dBaseBitmaps();
        centerMapOn(350, 350);
        programState = kStatePlay;
    }
};

bool isWhollyVisibleOwnUnit(int column, int row)
{
    return isHexWhollyVisible(column, row) && isSelectableUnit(hexOccupant(makeHexStackRef(column, row)));
}

Screen& screen()
{
    static Screen s;
    return s;
}

void BM_FrameMemcpy(benchmark::State& state)
{
    copyFramesFor(state, kWidth, kHeight);
}
BENCHMARK(BM_FrameMemcpy);

void BM_DrawMapViewAll(benchmark::State& state)
{
    screen();
    Screen::useView(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        drawMapView(kRedrawAll);
        platform::clearMessageQueue();
    }
}
BENCHMARK(BM_DrawMapViewAll)->DenseRange(0, 6)->ArgName("view")->Unit(benchmark::kMillisecond);

void BM_ScrollOneStep(benchmark::State& state)
{
    screen();
    Screen::useView(0);
    drawMapView(kRedrawAll);
    int direction = 0;
    for (auto _ : state) {
        // Round trips keep the view in the middle of the map.
        scrollMapOneStep(direction);
        scrollMapOneStep((direction + 4) % 8);
        direction = (direction + 1) % 8;
        platform::clearMessageQueue();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 2);
}
BENCHMARK(BM_ScrollOneStep)->Unit(benchmark::kMillisecond);

void BM_RedrawHexPresented(benchmark::State& state)
{
    screen();
    Screen::useView(0);
    drawMapView(kRedrawAll);
    const MapHex centre = mapViewCenterHex();
    for (auto _ : state) {
        redrawHex(centre.column, centre.row, false, false, true);
        platform::clearMessageQueue();
    }
}
BENCHMARK(BM_RedrawHexPresented)->Unit(benchmark::kMicrosecond);

// A left click on a unit of the side to move, alternately on two in view, with all it redraws.
void BM_LeftClickOnAUnit(benchmark::State& state)
{
    screen();
    Screen::useView(0);
    drawMapView(kRedrawAll);
    std::vector<MapHex> own;
    for (int column = mapScrollOrigin.column + 2; column < mapScrollOrigin.column + 40 && own.size() < 2; ++column)
        for (int row = mapScrollOrigin.row + 2; row < mapScrollOrigin.row + 20 && own.size() < 2; ++row)
            if (isWhollyVisibleOwnUnit(column, row))
                own.push_back({column, row});
    if (own.size() < 2) {
        state.SkipWithError("no two units of the side to move in view");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        handleHexClick(own[i].column, own[i].row, false);
        i ^= 1;
        platform::clearMessageQueue();
    }
}
BENCHMARK(BM_LeftClickOnAUnit)->Unit(benchmark::kMillisecond);

void BM_HitTestAndHover(benchmark::State& state)
{
    screen();
    Screen::useView(0);
    int step = 0;
    for (auto _ : state) {
        cursorPos = LayoutPoint{200 + (step * 37) % 1500, 150 + (step * 53) % 800};
        ++step;
        benchmark::DoNotOptimize(hexUnderCursor());
        updateHoverStatus(0, false);
        platform::clearMessageQueue();
    }
    state.counters["active"] = platform::activeWindow() == mainWindow ? 1 : 0;
}
BENCHMARK(BM_HitTestAndHover)->Unit(benchmark::kMicrosecond);

void BM_ViewSwitch(benchmark::State& state)
{
    screen();
    const bool cold = state.range(0) != 0;
    int view = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            disposeAllBitmaps();
            state.ResumeTiming();
        }
        view = view == 0 ? 1 : 0;
        loadIconSet(view, false);
        platform::clearMessageQueue();
    }
    // The switch's notice would otherwise be torn down after the toolkit at exit.
    closeAllDialogs();
}
BENCHMARK(BM_ViewSwitch)->Arg(1)->Arg(0)->ArgName("cold")->Unit(benchmark::kMillisecond);

}  // namespace
