// The floor the screen benchmarks are measured beside: one memcpy of a whole frame.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

// Copies one width x height frame of 32-bit pixels per iteration.
inline void copyFramesFor(benchmark::State& state, int width, int height)
{
    std::vector<std::uint32_t> from(static_cast<std::size_t>(width) * height, 0xFF336699u);
    std::vector<std::uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * width * height * 4);
}
