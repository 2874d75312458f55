// The attack planner in the sample scenario as the player reaches it (two units are first put
// beside an enemy stack): the planned combats list opens it on a combat's hex, a click on a
// counter of a neighbour tile commits that unit, and closing the planner brings the list back
// with the combat.
#include "engine/assault_checks.h"
#include "engine/unit_selection.h"
#include "model/program_state.h"
#include "options/player_options.h"
#include "graphics/screen_layout.h"
#include "graphics/map_geometry.h"
#include "support/sample_game_fixture.h"
#include "sample_front.h"

#include "app/command_handlers.h"
#include "app/dialog_prompts.h"
#include "app/program_startup.h"
#include "app/main_window_proc.h"
#include "app/window_host.h"
#include "dialogs/combat/attack_plan_components.h"
#include "dialogs/combat/attack_planning_dialog.h"
#include "dialogs/dialog_entry_points.h"
#include "dialogs/units/planned_combats_list.h"
#include "graphics/bitmap_sets.h"
#include "engine/attack_order_commands.h"
#include "model/attack_orders.h"
#include "base/game_host.h"
#include "engine/spotting.h"
#include "model/hex_geometry.h"
#include "model/hex_stacks.h"
#include "model/unit_classes.h"
#include "support/scenario_builder.h"
#include "model/player_prompts.h"
#include "model/unit_table.h"
#include "support/scripted_steps.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/tooltip_services.h"
#include "support/active_window.h"

#include <filesystem>
#include <optional>

#if defined(ZARVONNE_SCENARIOS_DIR)

namespace {

using zarvonne::test::ScriptedSteps;

class AttackPlanningFromWindowTest : public SampleGameTest {
protected:
    // Script steps run inside the planner's own loop; everything else goes to the program.
    platform::WindowProc windowProc() override
    {
        return [this](platform::WindowHandle w, std::uint32_t message, std::uintptr_t wp, std::intptr_t lp) {
            if (script.take(message))
                return std::intptr_t{0};
            return mainWindowProc(w, message, wp, lp);
        };
    }
    ScriptedSteps script;

    void key(int virtualKey) { send(platform::WM_KEYDOWN, static_cast<std::uintptr_t>(virtualKey)); }

    // The dialogs answer the pointer only in the active window.
    static void activate()
    {
        zarvonne::test::activateMainWindow();
        platform::clearMessageQueue();
    }

    // A left click on a point of a component of the top dialog, through the dialog routing.
    static void clickIn(const BaseComponent& c, int x, int y)
    {
        const DialogStackPanel& root = *dialogStack().back()->root;
        const int cx = root.originX + c.x + x;
        const int cy = root.originY + c.y + y;
        platform::setCursorPos(platform::clientToScreen(mainWindow, {cx, cy}));
        for (std::uint32_t m : {platform::WM_MOUSEMOVE, platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP})
            filterDialogMessage(platform::activeWindow(), m, 0, 0);
    }

    template <typename T>
    static std::vector<T*> inTopDialog()
    {
        std::vector<T*> found;
        ScriptedSteps::findInTopDialog([&found](const BaseComponent& c) {
            if (auto* t = dynamic_cast<T*>(const_cast<BaseComponent*>(&c)))
                found.push_back(t);
            return false;
        });
        return found;
    }
};

TEST_F(AttackPlanningFromWindowTest, TheListOpensThePlanner_AClickCommitsAUnit_ClosingBringsTheListBack)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    activate();

    const SampleFront front = makeSampleFront();
    ASSERT_NE(front.first, nullptr) << "two units of the sample scenario beside an enemy";
    setUnitAttackTarget(front.first, front.column, front.row, kStatusAttack);
    ASSERT_FALSE(hasAttackOrder(front.second));
    const int before = countModalDialogs();

    openPlannedCombatsList();
    ASSERT_NE(std::dynamic_pointer_cast<AllPlannedCombats>(dialogStack().back()), nullptr);
    const std::string caption = std::to_string(front.column) + "," + std::to_string(front.row);
    WideTextButtonComponent* hex = nullptr;
    for (WideTextButtonComponent* b : inTopDialog<WideTextButtonComponent>())
        if (b->caption == caption)
            hex = b;
    ASSERT_NE(hex, nullptr) << caption;
    clickIn(*hex, hex->effectiveWidth() / 2, hex->effectiveHeight() / 2);

    auto planner = std::dynamic_pointer_cast<CombatDialogNew>(dialogStack().back());
    ASSERT_NE(planner, nullptr);
    EXPECT_EQ(planner->plan.column, front.column);
    EXPECT_EQ(planner->plan.row, front.row);

    // The second unit's counter in the tile of its hex.
    const MacroTerrainWithUnit* tile = nullptr;
    for (MacroTerrainWithUnit* t : inTopDialog<MacroTerrainWithUnit>())
        if (t->hexColumn == front.second->column && t->hexRow == front.second->row)
            tile = t;
    ASSERT_NE(tile, nullptr);
    const std::vector<CUnitType*> units = attackTileUnits(tile->hexColumn, tile->hexRow);
    int k = 0;
    while (k < static_cast<int>(units.size()) && units[static_cast<std::size_t>(k)] != front.second)
        ++k;
    ASSERT_LT(k, static_cast<int>(units.size()));
    const PlanBox box = attackTileCounterBox(k);
    clickIn(*tile, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
    EXPECT_EQ(unitStatus(front.second), kStatusAttack);
    EXPECT_EQ(front.second->targetColumn, front.column);
    EXPECT_EQ(front.second->targetRow, front.row);
    EXPECT_EQ(std::dynamic_pointer_cast<CombatDialogNew>(dialogStack().back()), planner) << "rebuilt in place";

    planner.reset();
    key(platform::VK_ESCAPE);
    auto list = std::dynamic_pointer_cast<AllPlannedCombats>(dialogStack().back());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->column, front.column);
    key('O');
    EXPECT_EQ(countModalDialogs(), before);
}

// A double click on an enemy nobody has an order on yet opens the planner for the selected unit.
TEST_F(AttackPlanningFromWindowTest, DoubleClickOnAFreshTargetOpensThePlannerForTheSelectedUnit)
{
    ASSERT_NO_FATAL_FAILURE(useClientSize({1024, 768}));
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    activate();
    const SampleFront front = makeSampleFront();
    ASSERT_NE(front.first, nullptr) << "two units of the sample scenario beside an enemy";
    ASSERT_FALSE(hasAttackOrder(front.first));
    ASSERT_FALSE(hasAttackOrder(front.second));
    selectUnit(front.second, true, true);
    playerOptions.doubleClickOpensAttack = true;
    centerMapOn(front.column, front.row);
    std::optional<platform::WindowPoint> at;
    for (int y = mapAreaRect.y; y < mapAreaRect.y + mapAreaRect.height && !at; y += 2)
        for (int x = mapAreaRect.x; x < mapAreaRect.x + mapAreaRect.width && !at; x += 2)
            if (hexUnderScreenPoint(x, y) == MapHex{front.column, front.row})
                at = platform::WindowPoint{x, y};
    ASSERT_TRUE(at.has_value());
    platform::setCursorPos(platform::clientToScreen(mainWindow, *at));
    send(platform::WM_MOUSEMOVE, 0, platform::makeLParam(at->x, at->y));
    // The planner waits in its own loop: looked at from there, then closed.
    bool opened = false;
    script.add([&] {
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
        auto planner = std::dynamic_pointer_cast<CombatDialogNew>(dialogStack().back());
        ASSERT_NE(planner, nullptr) << "the double click opened no planner";
        opened = true;
        EXPECT_EQ(planner->plan.column, front.column);
        EXPECT_EQ(planner->plan.row, front.row);
        EXPECT_EQ(selectedUnit, front.second);
    });
    send(platform::WM_LBUTTONDBLCLK, 0, platform::makeLParam(at->x, at->y));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(script.empty());
    while (!script.empty())
        script.take(zarvonne::test::kScriptStep);
}

}  // namespace

#endif
