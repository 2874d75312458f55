// Map movies: 1,000 JPEG pictures of a whole-map size written as a movie, beside a plain copy of
// the same bytes into one file (the floor; goal at most 2x).
#include "files/map_movies.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 1000;
constexpr std::size_t kScanBytes = 120'000;  // about a 1152 x 864 map picture at good quality

struct Pictures {
    fs::path folder;
    std::string base;
    std::vector<std::uint8_t> bytes;

    Pictures()
    {
        std::string pattern = (fs::temp_directory_path() / "zarvonne-movie-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        folder = pattern;
        base = (folder / "Bench.Northm").string();
        bytes = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x03, 0x60, 0x04, 0x80, 0x01, 0x01, 0x11, 0x00,
                 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00};
        std::mt19937 rng(5);
        for (std::size_t i = 0; i < kScanBytes; ++i)
            bytes.push_back(static_cast<std::uint8_t>(rng() % 0xFF));
        bytes.push_back(0xFF);
        bytes.push_back(0xD9);
        for (int i = 0; i < kFrames; ++i) {
            char digits[8];
            std::snprintf(digits, sizeof digits, "%03d", i);
            std::ofstream(base + digits + ".jpg", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
    }
    ~Pictures() { fs::remove_all(folder); }
};

Pictures& pictures()
{
    static Pictures p;
    return p;
}

void BM_PlainCopyFloor(benchmark::State& state)
{
    Pictures& p = pictures();
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        std::ofstream out(p.folder / "copy.bin", std::ios::binary | std::ios::trunc);
        for (int i = 0; i < kFrames; ++i) {
            char digits[8];
            std::snprintf(digits, sizeof digits, "%03d", i);
            std::ifstream in(p.base + digits + ".jpg", std::ios::binary);
            buffer.resize(p.bytes.size());
            in.read(reinterpret_cast<char*>(buffer.data()), std::streamsize(buffer.size()));
            out.write(reinterpret_cast<const char*>(buffer.data()), std::streamsize(buffer.size()));
        }
    }
}
BENCHMARK(BM_PlainCopyFloor)->Unit(benchmark::kMillisecond);

void BM_CreateMapMovie(benchmark::State& state)
{
    Pictures& p = pictures();
    for (auto _ : state) {
        const MapMovieResult result = createMapMovie(p.base);
        if (result.frames != kFrames)
            state.SkipWithError("the movie lost frames");
    }
}
BENCHMARK(BM_CreateMapMovie)->Unit(benchmark::kMillisecond);

}  // namespace
