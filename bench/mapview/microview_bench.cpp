// The mini-map and the whole-map pictures over the synthetic 700 x 700 map (dense terrain, 10,000
// units a side), each beside a floor measured in the same run: a memcpy of the same bytes. A full
// mini-map in the classic 160 x 160 frame; the mini-map picture drawn and written; the JPEG export
// of a 100 x 80 map in 2d Large, drawn band by band and encoded. The pictures are the placeholder
// sheets (no picture folder).
#include "files/data_file_lookup.h"
#include "graphics/bitmap_sets.h"
#include "graphics/bitmap_cache.h"
#include "graphics/map_geometry.h"
#include "mapview/map_pictures.h"
#include "mapview/microview_drawing.h"
#include "graphics/screen_layout.h"
#include "model/program_state.h"
#include "platform/message_queue.h"
#include "support/bench_screen.h"
#include "support/synthetic_map.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

struct Screen {
    Screen()
    {
        openBenchScreen(1152, 864);
        folder = std::filesystem::temp_directory_path() / "microview_bench_pictures";
        std::filesystem::create_directories(folder);
        setDataFileFolders({folder});
        buildSyntheticMap();
        programState = kStateMapEditor;
        currentViewMode = 0;
        computePanelLayout();  // the classic mini-map
        loadMapBitmaps(iconSetPrefix(0));
        loadMicrotiles();
        programState = kStatePlay;
        computerSides = 2;
        centerMapOn(350, 350);
        layOutClassicMicroview();
        centerMicroview(classicMicroview, 350, 350);
    }
    std::filesystem::path folder;
};

Screen& screen()
{
    static Screen s;
    return s;
}

void BM_MicroviewImageMemcpy(benchmark::State& state) { copyFramesFor(state, 160, 160); }
BENCHMARK(BM_MicroviewImageMemcpy)->Unit(benchmark::kMicrosecond);

void BM_DrawMicroview(benchmark::State& state)
{
    screen();
    for (auto _ : state) {
        drawMicroview(classicMicroview);
        platform::clearMessageQueue();
    }
}
BENCHMARK(BM_DrawMicroview)->Unit(benchmark::kMicrosecond);

void BM_MiniMapPictureMemcpy(benchmark::State& state)
{
    screen();
    const platform::Size size = miniMapPictureSize();
    copyFramesFor(state, size.width, size.height);
}
BENCHMARK(BM_MiniMapPictureMemcpy)->Unit(benchmark::kMillisecond);

void BM_DrawMiniMapPicture(benchmark::State& state)
{
    screen();
    const platform::Size size = miniMapPictureSize();
    platform::Surface picture(size.width, size.height);
    for (auto _ : state)
        drawMiniMapPicture(picture);
}
BENCHMARK(BM_DrawMiniMapPicture)->Unit(benchmark::kMillisecond);

void BM_SaveMiniMapPicture(benchmark::State& state)
{
    Screen& s = screen();
    const std::string path = (s.folder / "mini.jpg").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(saveMiniMapPicture(classicMicroview, path));
}
BENCHMARK(BM_SaveMiniMapPicture)->Unit(benchmark::kMillisecond);

// The export's floor: its 24-bit picture, 4120 x 3652 x 3 bytes, copied once.
void BM_ExportPictureMemcpy(benchmark::State& state) { copyFramesFor(state, 4120 * 3 / 4, 3652); }
BENCHMARK(BM_ExportPictureMemcpy)->Unit(benchmark::kMillisecond);

// A 100 x 80 map: the synthetic map's corner.
void BM_ExportMapImage(benchmark::State& state)
{
    Screen& s = screen();
    setMapBounds(99, 79);
    const std::string path = (s.folder / "large.jpg").string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(exportMapImage(path, 0));
        platform::clearMessageQueue();
    }
    setMapBounds(699, 699);
}
BENCHMARK(BM_ExportMapImage)->Unit(benchmark::kMillisecond);

// The drawing alone, the encoder left out.
void BM_DrawMapPictureBands(benchmark::State& state)
{
    screen();
    setMapBounds(99, 79);
    for (auto _ : state) {
        benchmark::DoNotOptimize(drawMapPictureInBands(256, 4096, [](const std::uint8_t*, int) { return true; }));
        platform::clearMessageQueue();
    }
    setMapBounds(699, 699);
}
BENCHMARK(BM_DrawMapPictureBands)->Unit(benchmark::kMillisecond);

}  // namespace
