// Full-screen surface work per frame (copy, stretch by two, alpha blend) against a plain memcpy
// of the same bytes, the physical limit; each case reports its time as a ratio to that memcpy.
#include "platform/blits.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

using namespace platform;

namespace {

// Runs each surface operation on a 1920 x 1080 target and divides its mean frame time by that of
// one full-screen memcpy. Each case builds its surfaces first and hands runFrames only the
// operation, so allocation and filling stay outside the timing. The memcpy time is measured once
// per process and shared by the cases.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// The cast comes first so the product is computed in size_t; at four bytes a pixel it is
// 8,294,400.
constexpr std::size_t kBytes = static_cast<std::size_t>(kWidth) * kHeight * sizeof(Pixel);

// Seconds per memcpy of one full screen, measured once.
double memcpySeconds()
{
    static const double seconds = [] {
        // Filling both buffers touches their memory before the clock starts, so first-use page
        // faults do not inflate the floor.
        std::vector<unsigned char> a(kBytes, 1), b(kBytes, 2);
        constexpr int rounds = 50;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) {
            std::memcpy(b.data(), a.data(), kBytes);
            benchmark::DoNotOptimize(b.data());
            benchmark::ClobberMemory();
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
    }();
    return seconds;
}

Surface filled(int w, int h, Pixel p)
{
    Surface s(w, h);
    s.fill(p);
    return s;
}

// Keeps its own clock around frame() for the ratio, beside the library's timing of the loop. A 3
// ms frame against a 1.5 ms memcpy gives x_memcpy 2. memcpySeconds is called after the loop, so
// its 50 copies never land in a measured frame. Bytes are counted as a full screen per frame, even
// where a case moves fewer.
template <typename F>
void runFrames(benchmark::State& state, F frame)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBytes));
    if (state.iterations() > 0)
        state.counters["x_memcpy"] = (total / static_cast<double>(state.iterations())) / memcpySeconds();
}

// Goes through the same runner as the other cases, so its ratio should come out near 1 and shows
// how steady the run is.
void BM_Memcpy(benchmark::State& state)
{
    std::vector<unsigned char> a(kBytes, 1), b(kBytes, 2);
    runFrames(state, [&] {
        std::memcpy(b.data(), a.data(), kBytes);
        benchmark::DoNotOptimize(b.data());
    });
}

void BM_Copy(benchmark::State& state)
{
    Surface src = filled(kWidth, kHeight, 0xFF336699u);
    Surface dst(kWidth, kHeight);
    DrawContext sdc(&src), ddc(&dst);
    runFrames(state, [&] { bitBlt(ddc, 0, 0, kWidth, kHeight, sdc, 0, 0, RasterOp::SrcCopy); });
}

void BM_ScrollWithinOneSurface(benchmark::State& state)
{
    Surface s = filled(kWidth, kHeight, 0xFF336699u);
    DrawContext dc(&s);
    // Source and target overlap: 1072 rows move down by 8. Row 8 is both a target and the source
    // of row 16, so the copy must not overwrite rows it has yet to read.
    runFrames(state, [&] { bitBlt(dc, 0, 8, kWidth, kHeight - 8, dc, 0, 0, RasterOp::SrcCopy); });
}

void BM_StretchTimesTwo(benchmark::State& state)
{
    Surface src = filled(kWidth / 2, kHeight / 2, 0xFF336699u);
    Surface dst(kWidth, kHeight);
    DrawContext sdc(&src), ddc(&dst);
    runFrames(state, [&] {
        stretchBlt(ddc, 0, 0, kWidth, kHeight, sdc, 0, 0, kWidth / 2, kHeight / 2, RasterOp::SrcCopy);
    });
}

void BM_AlphaBlend(benchmark::State& state)
{
    // Half the pixels half transparent, the rest opaque: the mix of a dialog over the map.
    Surface src(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            src.row(y)[x] = (x & 1) ? 0x80402010u : 0xFF336699u;
    Surface dst = filled(kWidth, kHeight, 0xFF102030u);
    DrawContext sdc(&src), ddc(&dst);
    // The target is not refilled between frames, so each blend works on the previous result.
    runFrames(state, [&] { alphaBlend(ddc, 0, 0, kWidth, kHeight, sdc, 0, 0, kWidth, kHeight, {255, true}); });
}

void BM_AlphaBlendConstant(benchmark::State& state)
{
    Surface src = filled(kWidth, kHeight, 0xFF336699u);
    Surface dst = filled(kWidth, kHeight, 0xFF102030u);
    DrawContext sdc(&src), ddc(&dst);
    // The source is opaque, so only the constant 200 of 255, about 78 percent, makes this differ
    // from a plain copy.
    runFrames(state, [&] { alphaBlend(ddc, 0, 0, kWidth, kHeight, sdc, 0, 0, kWidth, kHeight, {200, true}); });
}

}  // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollWithinOneSurface)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StretchTimesTwo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaBlend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaBlendConstant)->Unit(benchmark::kMillisecond);
