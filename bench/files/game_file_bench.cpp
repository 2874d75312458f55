// Writing and reading a maximal scenario (700 x 700 map, 2 x 10,000 units) in both encodings, with
// gzip -6 of the same logical bytes and gunzip of the same file in the same run as the references.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "equipment/equipment_record.h"
#include "files/game_file_layout.h"
#include "files/scenario_file.h"
#include "files/scenario_file_stream.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

namespace {

namespace fs = std::filesystem;

// Every unit used, a varied map: the largest file the format holds in practice.
void buildMaximalScenario()
{
    static bool built = false;
    if (built) {
        return;
    }
    built = true;
    std::mt19937 rng(7);
    setMapBounds(kLargestMapIndex, kLargestMapIndex);
    for (int i = 0; i < kHexCount; ++i) {
        TerrainTile& tile = terrainGrid[i];
        tile.features[rng() % 34] = 1;
        if (rng() % 3 == 0) {
            tile.features[30] = static_cast<std::uint8_t>(rng() % 64);  // roads
        }
        tile.ownerAndWeather = static_cast<std::uint8_t>(rng() % 2);
        hexUnitHead[i] = kNoUnit;
    }
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitType& unit = unitTable[i];
        std::snprintf(unit.name, sizeof unit.name, "Unit %d", i);
        for (int s = 0; s < 6; ++s) {
            unit.slots[s] = EquipmentSlot{static_cast<std::int32_t>(rng() % 2000), 10, 12, 0};
        }
        unit.status = kStatusDefending;
        unit.column = static_cast<std::int32_t>(rng() % 700);
        unit.row = static_cast<std::int32_t>(rng() % 700);
        unit.next = kNoUnit;
        unit.movementLeft = unit.fullMovement = 40;
        unit.proficiency = unit.readiness = unit.supply = 80;
    }
    std::strcpy(scenarioFile.header.forceName1, "Force One");
    std::strcpy(scenarioFile.header.forceName2, "Force Two");
    std::strcpy(scenarioFile.header.description, "Benchmark scenario, UTF-8.");
    scenarioVariables.roadCost = 4;
    scenarioCalendar.finalTurn = 50;
}

fs::path benchFile(const char* name)
{
    return fs::temp_directory_path() / (std::string("zarvonne-bench-") + std::to_string(::getpid()) + "-" + name);
}

std::vector<std::uint8_t> logicalBytes(const fs::path& gzipFile)
{
    std::vector<std::uint8_t> bytes;
    gzFile in = gzopen(gzipFile.c_str(), "rb");
    std::vector<std::uint8_t> piece(1 << 20);
    int got = 0;
    while (in != nullptr && (got = gzread(in, piece.data(), static_cast<unsigned>(piece.size()))) > 0) {
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + got);
    }
    if (in != nullptr) {
        gzclose(in);
    }
    return bytes;
}

// The floor of a read: zlib's gunzip of a file into a buffer already of the logical size, as the
// reader fills tables that already exist (no growing vector, no page faults of fresh memory).
bool gunzipInto(const fs::path& gzipFile, std::vector<std::uint8_t>& buffer)
{
    gzFile in = gzopen(gzipFile.c_str(), "rb");
    if (in == nullptr)
        return false;
    gzbuffer(in, 1 << 17);
    std::size_t done = 0;
    int got = 0;
    while (done < buffer.size() &&
           (got = gzread(in, buffer.data() + done, static_cast<unsigned>(std::min<std::size_t>(buffer.size() - done, 1u << 30)))) > 0)
        done += static_cast<std::size_t>(got);
    gzclose(in);
    return done == buffer.size();
}

// Reads the scenario items back over the tables by walking the same layout rows the writer walks.
bool readScenarioItems(ScenarioFileReader& reader)
{
    const FileTarget target = targetForVersion(kCurrentFileVersion);
    for (const GameFileField& field : gameFileFields()) {
        if (field.part != FilePart::scenario || !fieldPresent(field, target)) {
            continue;
        }
        const auto bytes = field.memory();
        const bool ok = field.kind == ItemKind::raw ? reader.read(bytes.data(), bytes.size())
                                                    : reader.readBlock(bytes.data(), bytes.size());
        if (!ok) {
            return false;
        }
    }
    return true;
}

void BM_WriteScenario(benchmark::State& state)
{
    buildMaximalScenario();
    const bool plain = state.range(0) != 0;
    const GzipEffort effort = state.range(1) != 0 ? GzipEffort::quickest : GzipEffort::smallest;
    const fs::path path = benchFile(plain ? "plain.sce" : "gzip.sce");
    for (auto _ : state) {
        ScenarioFileWriter writer;
        if (!writer.open(path, plain, effort) || !scenarioFile.write(writer, kFileScenario) || !writer.close()) {
            state.SkipWithError("write failed");
            return;
        }
    }
    state.counters["fileMiB"] = static_cast<double>(fs::file_size(path)) / (1 << 20);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 66125672);
}
// quick:1 is the program's own saves (the autosave among them).
BENCHMARK(BM_WriteScenario)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->ArgNames({"plain", "quick"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_ReadScenario(benchmark::State& state)
{
    buildMaximalScenario();
    const bool plain = state.range(0) != 0;
    const fs::path path = benchFile(plain ? "plain-read.sce" : "gzip-read.sce");
    {
        ScenarioFileWriter writer;
        if (!writer.open(path, plain) || !scenarioFile.write(writer, kFileScenario) || !writer.close()) {
            state.SkipWithError("write failed");
            return;
        }
    }
    for (auto _ : state) {
        ScenarioFileReader reader;
        if (!reader.open(path) || !readScenarioItems(reader)) {
            state.SkipWithError("read failed");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 66125672);
    fs::remove(path);
}
BENCHMARK(BM_ReadScenario)->Arg(0)->Arg(1)->ArgNames({"plain"})->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: zlib's gzip -6 of the same logical bytes (the write's floor), gunzip of our own
// gzip file, the one BM_ReadScenario/plain:0 reads, into a buffer of its size (the read's floor),
// and the ratio of the sizes.
void BM_GzipReference(benchmark::State& state)
{
    buildMaximalScenario();
    const fs::path ours = benchFile("reference-ours.sce");
    {
        ScenarioFileWriter writer;
        if (!writer.open(ours, false) || !scenarioFile.write(writer, kFileScenario) || !writer.close()) {
            state.SkipWithError("write failed");
            return;
        }
    }
    const std::vector<std::uint8_t> bytes = logicalBytes(ours);
    std::vector<std::uint8_t> unpacked(bytes.size());
    const fs::path reference = benchFile("reference.gz");
    double compressSeconds = 0;
    double decompressSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        gzFile out = gzopen(reference.c_str(), "wb6");
        gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size()));
        gzclose(out);
        compressSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        const bool whole = gunzipInto(ours, unpacked);
        benchmark::DoNotOptimize(unpacked.data());
        decompressSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!whole || unpacked != bytes) {
            state.SkipWithError("gunzip of our file gave other bytes");
            return;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["gzip6_ms"] = compressSeconds / n * 1000;
    state.counters["gunzip_ms"] = decompressSeconds / n * 1000;
    state.counters["gzip6MiB"] = static_cast<double>(fs::file_size(reference)) / (1 << 20);
    state.counters["oursToGzip6Size"] =
        static_cast<double>(fs::file_size(ours)) / static_cast<double>(fs::file_size(reference));
    std::printf("logical bytes %zu, our gzip file %ju, gzip -6 %ju, size ratio %.3f\n", bytes.size(),
                static_cast<std::uintmax_t>(fs::file_size(ours)), static_cast<std::uintmax_t>(fs::file_size(reference)),
                state.counters["oursToGzip6Size"].value);
    fs::remove(ours);
    fs::remove(reference);
    for (const char* name : {"plain.sce", "gzip.sce"}) {
        fs::remove(benchFile(name));
    }
}
BENCHMARK(BM_GzipReference)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
