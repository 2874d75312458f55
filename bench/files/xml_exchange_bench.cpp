// Export and import of a full game exchange file: a 700 x 700 map and 2 x 10,000 units in
// formations. Reports the time of each and the peak of heap memory it takes (the document tree,
// the text, and for the import the reader's copy of the tables) beside the process's peak size, and
// beside pugixml parsing and writing the same file in the same run.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>

#include "equipment/equipment_record.h"
#include "files/equipment_setup.h"
#include "files/new_scenario.h"
#include "files/xml_game_reader.h"
#include "files/xml_game_writer.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/stack_repair.h"
#include "model/unit_table.h"

// Heap accounting: every allocation carries its size in front so that the current and peak
// totals can be kept.
namespace {

std::atomic<long long> heapNow{0};
std::atomic<long long> heapPeak{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* countedAlloc(std::size_t size)
{
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) {
        return nullptr;
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    const long long now = heapNow += static_cast<long long>(size);
    long long peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return block + kHeader;
}

void countedFree(void* pointer)
{
    if (pointer == nullptr) {
        return;
    }
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    heapNow -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size)
{
    if (void* p = countedAlloc(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }

namespace {

namespace fs = std::filesystem;

const fs::path& benchFile()
{
    static const fs::path path = fs::temp_directory_path() / "zarvonne-xml-exchange-bench.gam";
    return path;
}

void buildFullScenario()
{
    static bool built = false;
    if (built) {
        return;
    }
    built = true;
    pugi::set_memory_management_functions(countedAlloc, countedFree);
    newScenario();
    resetEquipmentTables();
    std::mt19937 rng(11);
    setMapBounds(kLargestMapIndex, kLargestMapIndex);
    for (int i = 0; i < kHexCount; ++i) {
        TerrainTile& tile = terrainGrid[i];
        tile.features[rng() % 34] = 1;
        if (rng() % 3 == 0) {
            tile.features[30] = static_cast<std::uint8_t>(rng() % 64);
        }
        tile.ownerAndWeather = static_cast<std::uint8_t>(rng() % 2);
    }
    int types[8];
    for (int t = 1, found = 0; found < 8 && t < kEquipmentTypeCount; ++t) {
        if (equipmentIndexIsValid(t)) {
            types[found++] = t;
        }
    }
    for (int force = 0; force < 2; ++force) {
        for (int i = 0; i < kUnitsPerForce; ++i) {
            CUnitType* unit = unitAt(force * kUnitsPerForce + i);
            resetUnitRecord(unit, true);
            std::snprintf(unit->name, sizeof unit->name, "Unit %d", i);
            for (int s = 0; s < 4; ++s) {
                unit->slots[s] = EquipmentSlot{types[rng() % 8], 10, 12, 1};
            }
            unit->status = kStatusDefending;
            unit->column = static_cast<std::int32_t>(rng() % 700);
            unit->row = static_cast<std::int32_t>(rng() % 700);
            assignUnitToFormation(unit, i / kUnitsPerFormation);
        }
        for (int n = 0; n * kUnitsPerFormation < kUnitsPerForce; ++n) {
            std::snprintf(formationTable[force][n].name, sizeof formationTable[force][n].name, "Formation %d", n);
            formationTable[force][n].objectives[0][0] = {static_cast<std::int32_t>(rng() % 700),
                                                         static_cast<std::int32_t>(rng() % 700), 10};
        }
        resetFormationIndex(force);
    }
    repairUnitLocations();
    for (int i = 0; i < 500; ++i) {
        placeNames[i] = {static_cast<std::int32_t>(rng() % 700), static_cast<std::int32_t>(rng() % 700), {}};
        std::snprintf(placeNames[i].name, sizeof placeNames[i].name, "Place %d", i);
        eventTable[i].trigger = 3;
        eventTable[i].effect = 11;
        eventTable[i].turn = i % 40;
    }
    headlessHost().clear();
}

void reportMemory(benchmark::State& state, long long baseline)
{
    state.counters["heap_peak_MB"] = static_cast<double>(heapPeak.load() - baseline) / (1024.0 * 1024.0);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["process_peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ExportFullGame(benchmark::State& state)
{
    buildFullScenario();
    const long long baseline = heapNow.load();
    heapPeak = baseline;
    for (auto _ : state) {
        if (!writeGameExchangeFile(benchFile().string())) {
            state.SkipWithError("write failed");
            return;
        }
    }
    reportMemory(state, baseline);
    state.counters["file_MB"] = static_cast<double>(fs::file_size(benchFile())) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ExportFullGame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportFullGame(benchmark::State& state)
{
    buildFullScenario();
    if (!fs::exists(benchFile()) && !writeGameExchangeFile(benchFile().string())) {
        state.SkipWithError("write failed");
        return;
    }
    const long long baseline = heapNow.load();
    heapPeak = baseline;
    for (auto _ : state) {
        if (!readGameExchangeFile(benchFile().string())) {
            state.SkipWithError("read failed");
            return;
        }
    }
    reportMemory(state, baseline);
    std::error_code ignored;
    fs::remove(benchFile(), ignored);
}
BENCHMARK(BM_ImportFullGame)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floors, in the same run and on the same file: pugixml parsing it into a document and nothing
// more (the import's floor), and writing that document out again (the export's).
bool ensureExchangeFile(benchmark::State& state)
{
    buildFullScenario();
    if (!fs::exists(benchFile()) && !writeGameExchangeFile(benchFile().string())) {
        state.SkipWithError("write failed");
        return false;
    }
    return true;
}

void BM_PugixmlParseSameFile(benchmark::State& state)
{
    if (!ensureExchangeFile(state))
        return;
    const long long baseline = heapNow.load();
    heapPeak = baseline;
    for (auto _ : state) {
        pugi::xml_document document;
        if (!document.load_file(benchFile().c_str())) {
            state.SkipWithError("pugixml could not parse the file");
            return;
        }
        benchmark::DoNotOptimize(document.first_child());
    }
    reportMemory(state, baseline);
}
BENCHMARK(BM_PugixmlParseSameFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PugixmlSaveSameDocument(benchmark::State& state)
{
    if (!ensureExchangeFile(state))
        return;
    pugi::xml_document document;
    if (!document.load_file(benchFile().c_str())) {
        state.SkipWithError("pugixml could not parse the file");
        return;
    }
    const fs::path copy = benchFile().string() + ".pugixml";
    for (auto _ : state) {
        if (!document.save_file(copy.c_str())) {
            state.SkipWithError("pugixml could not write the file");
            return;
        }
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(copy)) / (1024.0 * 1024.0);
    std::error_code ignored;
    fs::remove(copy, ignored);
    fs::remove(benchFile(), ignored);
}
BENCHMARK(BM_PugixmlSaveSameDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
