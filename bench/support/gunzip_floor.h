// The floor of the file benchmarks: a gzip file decompressed into a buffer, nothing else.
#pragma once

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstddef>
#include <filesystem>
#include <vector>

inline void gunzipEach(benchmark::State& state, const std::filesystem::path& path)
{
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        gzFile in = gzopen(path.c_str(), "rb");
        std::size_t total = 0;
        int got = 0;
        while ((got = gzread(in, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
            total += static_cast<std::size_t>(got);
        }
        gzclose(in);
        benchmark::DoNotOptimize(total);
    }
}
