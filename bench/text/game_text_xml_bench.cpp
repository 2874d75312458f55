// Benchmarks of the language files: a full GameText.xml read over the table, a menu switch,
// and writing NewGameText.xml.
#include "text/game_text.h"
#include "text/game_text_xml.h"
#include "text/language_switch.h"
#include "text/new_game_text_xml.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A complete text file of every text and menu, as a translation starts from.
std::string fullTextFile()
{
    const std::string path = (std::filesystem::temp_directory_path() / "zarvonne-bench-GameText.xml").string();
    convertTextsToUtf8();
    std::ofstream(path, std::ios::binary) << newGameTextXml(resourceMenu);
    return path;
}

void BM_ReadGameTextXml(benchmark::State& state)
{
    const std::string path = fullTextFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(readGameTextXml(path));
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadGameTextXml)->Unit(benchmark::kMillisecond);

// Every menu switch parses the whole file again.
void BM_LoadGameTextMenu(benchmark::State& state)
{
    const std::string path = fullTextFile();
    for (auto _ : state) {
        MenuDefinition menu;
        benchmark::DoNotOptimize(loadGameTextMenu(path, "OOB_MENU", menu));
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadGameTextMenu)->Unit(benchmark::kMillisecond);

void BM_NewGameTextXml(benchmark::State& state)
{
    convertTextsToUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(newGameTextXml(resourceMenu).size());
}
BENCHMARK(BM_NewGameTextXml)->Unit(benchmark::kMillisecond);

}  // namespace
