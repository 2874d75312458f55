// "Next formation" on a force of 2,000 formations (the search for the next formation with a unit
// on the map, a new dialog built, laid out, drawn and presented) beside a memcpy of that dialog's
// picture in the same run (goal: within about 40 times); and opening the symbol picker (128
// palette buttons built, laid out and drawn) beside a memcpy of its picture (within about 20).
#include "dialogs/units/formation_dialog.h"
#include "dialogs/units/select_dialogs.h"
#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "graphics/map_geometry.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "platform/message_queue.h"
#include "platform/timers.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"

#include "support/bench_screen.h"
#include "support/frame_floor.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kUnitsEach = 5;

// Every formation of force 0 holds five units on a 100 x 100 map.
struct FormationScreen {
    FormationScreen()
    {
        openDialogBenchScreen(kWidth, kHeight);
        programState = kStatePlay;
        currentSide = 0;
        mapMaxColumn = 99;
        mapMaxRow = 99;
        for (int f = 0; f < kFormationsPerForce; ++f) {
            resetFormation(0, f);
            std::snprintf(formationAt(0, f)->name, sizeof formationAt(0, f)->name, "%d Div", f);
            formationAt(0, f)->orders = kOrdersAttack;
        }
        for (int i = 0; i < kFormationsPerForce * kUnitsEach; ++i) {
            CUnitType* unit = unitAt(i);
            resetUnitRecord(unit, true);
            char name[17];
            std::snprintf(name, sizeof name, "%d Bn", i);
            setUnitName(unit, name);
            unit->slots[0] = EquipmentSlot{1, 10, 10, 0};
            unit->column = (i * 31) % 100;
            unit->row = (i * 17) % 100;
            replaceUnitStatus(unit, kStatusDefending);
            assignUnitToFormation(unit, i / kUnitsEach);
        }
        selectedUnit = unitAt(0);
        selectedFormation = formationAt(0, 0);
    }
    ~FormationScreen()
    {
        closeAllDialogs();
        platform::clearMessageQueue();
        releaseFonts();
    }
};

StandardLargeButtonComponent* nextFormationButton()
{
    ComponentPtr root = dialogStack().back()->root;
    const ComponentPtr found = root->findComponent(root, [](const ComponentPtr& c) {
        auto* b = dynamic_cast<StandardLargeButtonComponent*>(c.get());
        return b != nullptr && b->imageIndex == kNextFormationPicture ? c : nullptr;
    });
    return dynamic_cast<StandardLargeButtonComponent*>(found.get());
}

int stepWidth = 0;
int stepHeight = 0;
int pickerWidth = 0;
int pickerHeight = 0;

void BM_NextFormation(benchmark::State& state)
{
    FormationScreen screen;
    pushDialog(std::make_shared<FormationDialogNew>(selectedFormation, false, kNoPointerTarget));
    std::int64_t steps = 0;
    std::int64_t viewMoves = 0;
    for (auto _ : state) {
        const MapHex origin = mapScrollOrigin;
        StandardLargeButtonComponent* next = nextFormationButton();
        if (next == nullptr || !next->clickAction) {
            state.SkipWithError("no next formation button");
            break;
        }
        // The new dialog, modal, shows its rectangle as it opens; the frame the loop shows next
        // copies whatever else the step changed.
        next->clickAction(0, nullptr);
        showPostedFrame();
        benchmark::ClobberMemory();
        ++steps;
        viewMoves += mapScrollOrigin == origin ? 0 : 1;
    }
    // The steps that scroll the map redraw all of it; the share tells a slower step from more of them.
    state.counters["viewMoveShare"] = steps > 0 ? static_cast<double>(viewMoves) / steps : 0.0;
    const BaseDialog& dialog = *dialogStack().back();
    stepWidth = dialog.width;
    stepHeight = dialog.height;
    state.counters["dialogPixels"] = static_cast<double>(dialog.width) * dialog.height;
}

void BM_MemcpyOfTheFormationDialogPicture(benchmark::State& state)
{
    copyFramesFor(state, stepWidth > 0 ? stepWidth : 640, stepHeight > 0 ? stepHeight : 520);
}

void BM_OpenSymbolPicker(benchmark::State& state)
{
    FormationScreen screen;
    auto result = std::make_shared<int>(kSelectClosed);
    for (auto _ : state) {
        pushDialog(std::make_shared<TypeIconSelectDialog>(result, 3 * 128 + 5, true));
        const BaseDialog& dialog = *dialogStack().back();
        pickerWidth = dialog.width;
        pickerHeight = dialog.height;
        closeAllDialogs();
        showPostedFrame();
        benchmark::ClobberMemory();
    }
    state.counters["dialogPixels"] = static_cast<double>(pickerWidth) * pickerHeight;
}

void BM_MemcpyOfTheSymbolPickerPicture(benchmark::State& state)
{
    copyFramesFor(state, pickerWidth > 0 ? pickerWidth : 560, pickerHeight > 0 ? pickerHeight : 360);
}

}  // namespace

BENCHMARK(BM_NextFormation);
BENCHMARK(BM_MemcpyOfTheFormationDialogPicture);
BENCHMARK(BM_OpenSymbolPicker);
BENCHMARK(BM_MemcpyOfTheSymbolPickerPicture);
