// Building the counter sheets of all 110 colour schemes in three sizes from masters the size of
// the real sheets, beside a memcpy of as many sheet pixels; and the 3d equipment atlas of one
// force beside a memcpy of the atlas's pixels.
#include "files/data_file_lookup.h"
#include "equipment/equipment_record.h"
#include "graphics/counter_sheets.h"
#include "graphics/placeholder_sheets.h"
#include "model/unit_table.h"
#include "platform/images.h"
#include "platform/platform_app.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// 16 symbols of 31 pixels to a row, 8 rows: the 2d Large sheet; Huge and Small are scaled.
constexpr int kSheetWidth = 16 * 31;
constexpr int kSheetHeight = 8 * 31;

struct Masters {
    std::filesystem::path folder;
    Masters()
    {
        platform::ensureToolkit();
        folder = std::filesystem::temp_directory_path() / ("counter_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        platform::Surface master(kSheetWidth, kSheetHeight);
        for (int y = 0; y < kSheetHeight; ++y)
            for (int x = 0; x < kSheetWidth; ++x)
                master.setPixelAt(x, y, 0xFF000000u | static_cast<unsigned>((x * 7) & 0xFF) << 16 |
                                            static_cast<unsigned>((y * 5) & 0xFF) << 8 | 0x40u);
        for (const char* name :
             {"CounterBackground", "CounterInsideColorMask", "CounterOutsideColorMask", "CounterUnits", "CounterNumbers"})
            platform::savePng(master, (folder / (std::string(name) + ".png")).string());
        setDataFileFolders({folder});
    }
    ~Masters() { std::filesystem::remove_all(folder); }
};

void BM_RegenerateCounterBitmaps110Schemes(benchmark::State& state)
{
    static Masters masters;
    for (auto _ : state)
        regenerateCounterBitmaps(true, 0);
}

// The floor: one copy of every sheet pixel made (Huge, Large and Small per scheme).
void BM_MemcpyOfTheSheetPixels(benchmark::State& state)
{
    const std::size_t pixels = 110u * kSheetWidth * kSheetHeight * (4 + 1 + 1) / 1;
    std::vector<std::uint32_t> from(pixels / 2, 1), to(pixels / 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * 4);
        std::memcpy(to.data(), from.data(), to.size() * 4);
        benchmark::ClobberMemory();
    }
}

// A force whose units show 150 different figures (150 x 44 rows: most of the atlas), each a
// 360 x 44 picture file.
constexpr int kFigures = 150;

struct Figures {
    std::filesystem::path folder;
    Figures()
    {
        platform::ensureToolkit();
        folder = std::filesystem::temp_directory_path() / ("atlas_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        for (int n = 0; n < kFigures; ++n) {
            const std::string name(d3FigureFileBaseName(n, 0));
            platform::saveBmp24(buildPlaceholderSheet(name, 0), (folder / (name + ".bmp")).string());
            equipmentTable[n].EQUIP2 = n;
            unitTable[n].slots[0].type = n;
        }
        setDataFileFolders({folder});
    }
    ~Figures() { std::filesystem::remove_all(folder); }
};

void BM_Build3dEquipmentAtlasOneForce(benchmark::State& state)
{
    static Figures figures;
    for (auto _ : state)
        build3dEquipmentAtlas(0);
}

// The floor: one copy of the atlas's pixels.
void BM_MemcpyOfTheAtlasPixels(benchmark::State& state)
{
    const std::size_t pixels = std::size_t{kD3AtlasWidth} * kD3AtlasHeight;
    std::vector<std::uint32_t> from(pixels, 1), to(pixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * 4);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_Build3dEquipmentAtlasOneForce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyOfTheAtlasPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegenerateCounterBitmaps110Schemes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyOfTheSheetPixels)->Unit(benchmark::kMillisecond);
