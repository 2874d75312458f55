// One click on a counter of the attack planner's neighbour tile, as the player joins or leaves the
// attack: the order, the change function, the content built again, laid out, drawn into the
// dialog's picture and presented; beside a memcpy of that dialog's picture in the same run.
#include "combat/attack_plans.h"
#include "dialogs/combat/attack_plan_components.h"
#include "dialogs/combat/attack_planning_dialog.h"
#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "platform/message_queue.h"
#include "platform/timers.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"

#include "support/bench_screen.h"
#include "support/frame_floor.h"

#if ZARVONNE_HAVE_TEST_SUPPORT
#include "model/scenario_state.h"
#include "support/planner_front.h"
#endif

#include <benchmark/benchmark.h>

#include <memory>

#if ZARVONNE_HAVE_TEST_SUPPORT

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTargetColumn = 30;
constexpr int kTargetRow = 30;
constexpr int kTileColumn = 29;  // the lower left neighbour of an even column
constexpr int kTileRow = 30;

struct PlannerScreen {
    PlannerScreen()
    {
        openDialogBenchScreen(kWidth, kHeight);
        builder = std::make_unique<zarvonne::test::ScenarioBuilder>(59, 59);
        builder->equipScenario().spotAll(0xFF);
        builder->ownColumns(0, kTargetColumn - 1, 0).ownColumns(kTargetColumn, 59, 1);
        programState = kStatePlay;
        currentSide = 0;
        forceNames[0].proficiency = 101;
        forceNames[1].proficiency = 101;
        unit(1, kTargetColumn, kTargetRow);
        attacker = unit(0, kTileColumn, kTileRow);
        openCombatDialog(attacker, kTargetColumn, kTargetRow, false, 0, [] {});
    }
    ~PlannerScreen()
    {
        closeAllDialogs();
        platform::clearMessageQueue();
        releaseFonts();
    }
    CUnitType* unit(int force, int column, int row) { return zarvonne::test::addFrontUnit(*builder, force, column, row); }
    // The tile of the attacker's hex in the content as it stands (every click rebuilds it).
    static MacroTerrainWithUnit* tile()
    {
        if (dialogStack().empty() || dialogStack().back()->root == nullptr)
            return nullptr;
        ComponentPtr root = dialogStack().back()->root;
        ComponentPtr found = root->findComponent(root, [](const ComponentPtr& c) -> ComponentPtr {
            auto* t = dynamic_cast<MacroTerrainWithUnit*>(c.get());
            return t != nullptr && t->hexColumn == kTileColumn && t->hexRow == kTileRow ? c : nullptr;
        });
        return dynamic_cast<MacroTerrainWithUnit*>(found.get());
    }
    std::unique_ptr<zarvonne::test::ScenarioBuilder> builder;
    CUnitType* attacker = nullptr;
};

void BM_AttackPlannerJoinClickOnATile(benchmark::State& state)
{
    PlannerScreen screen;
    const PlanBox counter = attackTileCounterBox(0);
    AttackPlan plan;
    initAttackPlan(plan, 0, kTargetColumn, kTargetRow);
    // A unit that cannot attack would get the alert, which waits for the player.
    if (!canJoinPlannedAttack(screen.attacker, plan)) {
        state.SkipWithError("the attacker cannot attack the target");
        return;
    }
    for (auto _ : state) {
        MacroTerrainWithUnit* t = PlannerScreen::tile();
        if (t == nullptr) {
            state.SkipWithError("the planner did not open");
            break;
        }
        // Alternately joins and leaves: every click changes the order and rebuilds.
        t->click(0, counter.left + 10, counter.top + 10);
        showPostedFrame();
        benchmark::ClobberMemory();
    }
}

// The floor: one copy of a picture of the planner's own size, taken from a planner opened alike.
void BM_MemcpyOfThePlannerPicture(benchmark::State& state)
{
    int width = 0;
    int height = 0;
    {
        PlannerScreen screen;
        if (!dialogStack().empty()) {
            width = dialogStack().back()->width;
            height = dialogStack().back()->height;
        }
    }
    if (width <= 0 || height <= 0) {
        state.SkipWithError("the planner did not open");
        return;
    }
    state.counters["dialogPixels"] = static_cast<double>(width) * height;
    copyFramesFor(state, width, height);
}

}  // namespace

BENCHMARK(BM_AttackPlannerJoinClickOnATile);
BENCHMARK(BM_MemcpyOfThePlannerPicture);

#endif
