// 10,000 masked draws of a 51 x 44 hex cell onto a drawing buffer, and as many blended ones,
// beside the floor of a memcpy of the same pixels.
#include "graphics/bitmap_cache.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/placeholder_sheets.h"
#include "platform/draw_context.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kDraws = 10000;
constexpr int kCellWidth = 51;
constexpr int kCellHeight = 44;

// The placeholder of a masked (BMP) and an alpha (PNG) hex sheet, made ready as the cache does.
void prepare(UberBitmap& bitmap, const char* sheet, bool masked)
{
    auto image = std::make_shared<platform::Surface>(buildPlaceholderSheet(sheet, 0));
    bitmap.current.width = image->width();
    bitmap.current.height = image->height();
    if (masked) {
        bitmap.current.mask = std::make_shared<platform::Surface>(buildMask(*image));
        bitmap.current.hasMask = true;
    } else {
        bitmap.current.hasAlpha = true;
    }
    bitmap.current.image = image;
}

void drawCells(benchmark::State& state, bool masked)
{
    UberBitmap bitmap;
    prepare(bitmap, masked ? "supply" : "tiles_road", masked);
    platform::Surface target(1152, 864);
    platform::DrawContext dc(&target);
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i)
            drawStandardBitmap(dc, (i * 37) % 1100, (i * 53) % 820, kCellWidth, kCellHeight, bitmap, 0, 0, false,
                               kSizeKindPlain);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}

void BM_MaskedCellDraws(benchmark::State& state) { drawCells(state, true); }
void BM_AlphaCellDraws(benchmark::State& state) { drawCells(state, false); }

// The floor: copying the same number of cell pixels row by row.
void BM_MemcpyOfTheCellPixels(benchmark::State& state)
{
    std::vector<std::uint32_t> source(kCellWidth * kCellHeight, 0x11223344u);
    std::vector<std::uint32_t> target(1152 * 864);
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i) {
            const int x = (i * 37) % 1100;
            const int y = (i * 53) % 820;
            for (int row = 0; row < kCellHeight; ++row)
                std::memcpy(&target[(y + row) * 1152 + x], &source[row * kCellWidth], kCellWidth * 4);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}

}  // namespace

BENCHMARK(BM_MaskedCellDraws)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaCellDraws)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyOfTheCellPixels)->Unit(benchmark::kMillisecond);
