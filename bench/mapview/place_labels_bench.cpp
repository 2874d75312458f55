// The place-label layer of one 2d Large view pass at 1920 x 1080 over a 700 x 700 map with 4000
// place names: looked up through the index by column, and by checking every slot for every hex,
// beside the floor of one memcpy of a frame of the same size.
#include "model/program_state.h"
#include "fonts/font_table.h"
#include "platform/draw_target.h"
#include "graphics/map_geometry.h"
#include "mapview/place_labels.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "platform/draw_context.h"
#include "platform/platform_app.h"
#include "platform/surface.h"

#include <benchmark/benchmark.h>

#include "support/frame_floor.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The global drawing pointers are set to this object's own context, so it has to outlive every
// pass that draws through them.
struct World {
    platform::Surface surface{kWidth, kHeight};
    platform::DrawContext dc{&surface};

    World()
    {
        // Set before the toolkit starts, so that no display is needed; the final 0 keeps a
        // platform already chosen in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        platform::ensureToolkit();
        setMapBounds(699, 699);
        programState = kStatePlay;
        drawTargetDc = &dc;
        mapBackBufferDc = &dc;
        mapBufferRect = {0, 0, kWidth, kHeight};
        mapPixelOffset = {0, 0};
        currentViewMode = 0;
        mapScrollOrigin = {300, 300};
        GameFont* fonts[] = {&PlaceNameFont, &PlaceNameFont1, &PlaceNameFont2, &PlaceNameFont3};
        int size = 10;
        // The four fonts get sizes 10, 11, 12 and 13 in this order.
        for (GameFont* font : fonts) {
            FontSettings s;
            s.typeface = "DejaVu Sans";
            s.Size = size++;
            s.Weight = 700;
            s.TextColor = platform::rgb(20, 20, 20);
            font->drawDc = currentDrawDc;
            font->configure(s);
        }
        // The fixed seed gives the same places on every run. The unsigned arithmetic wraps by
        // definition, and the shift drops the low bits, which repeat soonest in such a generator.
        // Two places may fall on the same hex.
        unsigned state = 7;
        for (int i = 0; i < kPlaceCount; ++i) {
            state = state * 1103515245u + 12345u;
            const int column = static_cast<int>((state >> 8) % 700);
            state = state * 1103515245u + 12345u;
            const int row = static_cast<int>((state >> 8) % 700);
            PlaceRecord& place = placeNames[i];
            place.column = column;
            place.row = row;
            // Every third name carries a "#1" prefix: 3 gives "#1Place 3", 4 gives "Place 4".
            const std::string name = (i % 3 == 0 ? "#1" : "") + std::string("Place ") + std::to_string(i);
            std::memset(place.name, 0, sizeof place.name);
            // At most size - 1 bytes are copied over the zeroed field, so the name stays
            // null-terminated.
            std::memcpy(place.name, name.data(), std::min(name.size(), sizeof place.name - 1));
        }
    }

    void pass()
    {
        MapDrawPass drawing;
        // One hex beyond the view on each side: columns 299 to 349 and rows 299 to 325, so 51 x 27
        // = 1377 label calls a pass.
        for (int c = mapScrollOrigin.column - 1; c <= mapScrollOrigin.column + kWidth / 40 + 1; ++c)
            for (int r = mapScrollOrigin.row - 1; r <= mapScrollOrigin.row + kHeight / 44 + 1; ++r) {
                const LayoutPoint at = hexToScreen(c, r);
                drawPlaceLabel(c, r, at.x, at.y, 0, 1);
            }
    }
};

World& world()
{
    // Built on the first call and kept, so the set-up stays out of the timed loops.
    static World w;
    return w;
}

void BM_FrameMemcpy(benchmark::State& state)
{
    copyFramesFor(state, kWidth, kHeight);
}
BENCHMARK(BM_FrameMemcpy);

void BM_PlaceLabelLayer(benchmark::State& state)
{
    World& w = world();
    setPlaceIndexEnabled(state.range(0) != 0);
    w.pass();  // builds the index once, as the first pass after a load does
    for (auto _ : state) {
        w.pass();
        benchmark::ClobberMemory();
    }
    // The switch is global, so it is turned back on for the benchmarks that follow.
    setPlaceIndexEnabled(true);
}
BENCHMARK(BM_PlaceLabelLayer)->Arg(1)->Arg(0)->ArgName("index")->Unit(benchmark::kMillisecond);

void BM_PlaceIndexRebuild(benchmark::State& state)
{
    World& w = world();
    for (auto _ : state) {
        // Each timed round includes a full label pass besides the rebuild; compare it with the
        // indexed layer to see the rebuild's share.
        invalidatePlaceIndex();
        w.pass();
    }
}
BENCHMARK(BM_PlaceIndexRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
