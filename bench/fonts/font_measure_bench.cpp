// Measuring short texts with a configured font: from the text-extent cache and measured anew.
#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "model/program_state.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Place names and counter values, the texts the map measures again and again.
std::vector<std::string> sampleTexts()
{
    std::vector<std::string> texts;
    for (int i = 0; i < 200; ++i)
        texts.push_back("Place " + std::to_string(i * 37));
    return texts;
}

void measure(benchmark::State& state, int programStateValue)
{
    setFontsIniFolder({});
    loadFontSettings();
    programState = programStateValue;
    const std::vector<std::string> texts = sampleTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MapFont.measureString(texts[i], 0));
        i = (i + 1) % texts.size();
    }
    releaseFonts();
}

void MeasureString_InPlay_Cached(benchmark::State& state) { measure(state, kStatePlay); }
void MeasureString_InEditor_Uncached(benchmark::State& state) { measure(state, kStateMapEditor); }

}  // namespace

BENCHMARK(MeasureString_InPlay_Cached);
BENCHMARK(MeasureString_InEditor_Uncached);
