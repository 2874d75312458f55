// The order-of-battle lists' sorts: each column of a 10,000-unit list and of a 2,000-formation
// list (and again as the open lists sort them, their keys kept), beside the
// floor of std::sort over as many precomputed integer keys in the same run (a column should stay
// within about three floors); and the first opening of the units list, whose columns are
// measured over every row, beside measuring the same cell texts alone (within about three times).
#include "dialogs/units/all_units_dialog.h"
#include "dialogs/units/formation_list.h"
#include "dialogs/units/unit_list_columns.h"
#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "platform/draw_target.h"
#include "graphics/screen_layout.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "platform/draw_context.h"
#include "platform/platform_app.h"
#include "platform/surface.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

// A force of 10,000 units on a 100 x 100 map in 2,000 formations, names with digit runs.
struct Force {
    Force()
    {
        programState = kStatePlay;
        currentSide = 0;
        mapMaxColumn = 99;
        mapMaxRow = 99;
        for (int f = 0; f < kFormationsPerForce; ++f) {
            resetFormation(0, f);
            std::snprintf(formationAt(0, f)->name, sizeof formationAt(0, f)->name, "%d Div %02d", f % 300, f % 17);
            formationAt(0, f)->orders = static_cast<std::uint32_t>(f % 12);
        }
        for (int i = 0; i < kUnitsPerForce; ++i) {
            CUnitType* unit = unitAt(i);
            resetUnitRecord(unit, true);
            char name[17];
            std::snprintf(name, sizeof name, "%d Bn %d", (i * 7919) % 1000, i % 13);
            setUnitName(unit, name);
            unit->slots[0] = {1, 10, 10, 0};
            unit->column = (i * 31) % 100;
            unit->row = (i * 17) % 100;
            unit->iconId = i % 128;
            replaceUnitStatus(unit, kStatusDefending);
            assignUnitToFormation(unit, i / 5);
        }
    }
};

Force& force()
{
    static Force f;
    return f;
}

void BM_SortUnitColumn(benchmark::State& state)
{
    force();
    const std::vector<CUnitType*> entries = fillUnitEntries(0);
    for (auto _ : state) {
        std::vector<CUnitType*> sorted = entries;
        sortUnitEntries(sorted, static_cast<int>(state.range(0)), state.range(1) != 0);
        benchmark::DoNotOptimize(sorted.data());
    }
}

// A title click on the open units list: the name keys were kept by its first sort by a name
// column.
void BM_SortOpenUnitList(benchmark::State& state)
{
    force();
    const std::vector<CUnitType*> entries = fillUnitEntries(0);
    const UnitListNameKeys kept = keepUnitListNameKeys(entries);
    for (auto _ : state) {
        std::vector<CUnitType*> sorted = entries;
        sortUnitEntries(sorted, static_cast<int>(state.range(0)), state.range(1) != 0, &kept);
        benchmark::DoNotOptimize(sorted.data());
    }
}

void BM_SortFormationColumn(benchmark::State& state)
{
    force();
    const std::vector<FormationRecord*> entries = fillFormationEntries(0);
    for (auto _ : state) {
        std::vector<FormationRecord*> sorted = entries;
        sortFormationEntries(sorted, static_cast<int>(state.range(0)), state.range(1) != 0);
        benchmark::DoNotOptimize(sorted.data());
    }
}

// A title click on the open formations list: the listing and the location keys (the formations'
// centres, which weigh every unit's strength) were worked out when the list opened.
void BM_SortOpenFormationList(benchmark::State& state)
{
    force();
    const std::vector<FormationRecord*> entries = fillFormationEntries(0);
    const FormationListKeys kept = keepFormationListKeys(entries);
    for (auto _ : state) {
        std::vector<FormationRecord*> sorted = entries;
        sortFormationEntries(sorted, static_cast<int>(state.range(0)), state.range(1) != 0, &kept);
        benchmark::DoNotOptimize(sorted.data());
    }
}

// The floor: std::sort of as many precomputed integer keys.
void BM_SortIntegerKeysFloor(benchmark::State& state)
{
    std::mt19937 random(3);
    std::vector<int> keys(static_cast<std::size_t>(state.range(0)));
    for (int& k : keys)
        k = static_cast<int>(random() % 100000);
    for (auto _ : state) {
        std::vector<int> sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
    }
}

// What any key that weighs the units costs at the least: every item count of the force's 10,000
// units read once (the formations' centres weigh every unit on the map).
void BM_ReadEveryUnitsItemCounts(benchmark::State& state)
{
    force();
    for (auto _ : state) {
        long long items = 0;
        for (int i = 0; i < kUnitsPerForce; ++i)
            for (const EquipmentSlot& slot : unitAt(i)->slots)
                items += slot.number;
        benchmark::DoNotOptimize(items);
    }
}

struct Fonts {
    Fonts()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        platform::ensureToolkit();
        setFontsIniFolder({});
        loadFontSettings();
        screenSize = LayoutSize{1280, 1024};
        drawTargetDc = &dc;
    }
    platform::Surface surface{1280, 1024};
    platform::DrawContext dc{&surface};
};

Fonts& fonts()
{
    static Fonts f;
    return f;
}

void BM_FirstOpenOfTheUnitsList(benchmark::State& state)
{
    force();
    fonts();
    for (auto _ : state) {
        CAllUnitsDialogNew dialog(nullptr, nullptr, false, 0);
        dialog.buildPanels();
        dialog.root->layoutTree();
        benchmark::DoNotOptimize(dialog.root.get());
    }
}

// The floor of the first opening: the texts of every row's cells measured alone.
void BM_MeasureTheCellTextsAlone(benchmark::State& state)
{
    force();
    fonts();
    const std::vector<CUnitType*> entries = fillUnitEntries(0);
    const int rows = countListedUnits(entries);
    for (auto _ : state) {
        int width = 0;
        for (int i = 0; i < rows; ++i) {
            const CUnitType* unit = entries[static_cast<std::size_t>(i)];
            for (const std::string& text : {std::string(unitName(unit)), getUnitFormationName(unit),
                                            formatUnitLocationText(unit), getUnitTypeText(unit),
                                            formatUnitStrengthText(unit), dismountText(unit)})
                width += dialogTextExtent(TextButtonFont, text).width;
        }
        benchmark::DoNotOptimize(width);
    }
}

}  // namespace

BENCHMARK(BM_SortUnitColumn)->ArgsProduct({{0, 1, 2, 3}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortOpenUnitList)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortFormationColumn)->ArgsProduct({{0, 1, 2, 4}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortOpenFormationList)->ArgsProduct({{0, 1, 2, 4}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortIntegerKeysFloor)->Arg(10000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryUnitsItemCounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstOpenOfTheUnitsList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureTheCellTextsAlone)->Unit(benchmark::kMillisecond);
