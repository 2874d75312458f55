// The attack planner in the program as started for play, over the sample: a unit beside an enemy
// is selected, P opens the planner on the enemy's hex, a click on a counter joins the second unit,
// P closes it; the button bar's planned combats list leads back to the planner from the combat's
// location; the turn's end carries the attack out. Each step is drawn into the window, and the
// run is repeated under Xvfb on a real X display with a picture of the window for each step.
#include "real_startup_fixture.h"

#include "app/main_window_proc.h"

#include "sample_front.h"
#include "window_dialog_clicks.h"

#include "dialogs/combat/attack_plan_components.h"
#include "dialogs/combat/attack_planning_dialog.h"
#include "dialogs/units/planned_combats_list.h"
#include "graphics/map_geometry.h"
#include "graphics/presentation.h"
#include "mapview/hover_status.h"
#include "mapview/map_clicks.h"
#include "mapview/map_redraws.h"
#include "graphics/screen_layout.h"
#include "model/attack_orders.h"
#include "model/play_state.h"
#include "text/menu_commands.h"
#include "ui/alert_dialog.h"
#include "ui/button_components.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class AttackPlannerOnDisplayTest : public RealStartupTest {
protected:
    static platform::Surface shown(const std::string& name)
    {
        presentScreen(true, false);
        copyScreenToWindow(true, true);
        return windowPicture(name);
    }
    // The queue and the timers handled until `done`, polling (a minute at most).
    static bool pumpUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            handlePending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // A left click at a point of a component of the top dialog, queued as the window gets it.
    static void postClick(const BaseComponent& c, int x, int y)
    {
        const DialogStackPanel& root = *dialogStack().back()->root;
        const int cx = root.originX + c.x + x;
        const int cy = root.originY + c.y + y;
        platform::setCursorPos(platform::clientToScreen(mainWindow, {cx, cy}));
        for (std::uint32_t m : {platform::WM_MOUSEMOVE, platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP})
            platform::postMessage(mainWindow, m, 0, platform::makeLParam(cx, cy));
    }
    template <typename T>
    static T* inTopDialog(const std::function<bool(const T&)>& match)
    {
        return window_clicks::find<T>(match);
    }
    static std::shared_ptr<CombatDialogNew> planner()
    {
        return std::dynamic_pointer_cast<CombatDialogNew>(topDialog());
    }
    // Clicks the second unit's counter in its tile of the planner on top.
    static bool joinByClick(CUnitType* unit)
    {
        auto* tile = inTopDialog<MacroTerrainWithUnit>([unit](const MacroTerrainWithUnit& t) {
            return t.hexColumn == unit->column && t.hexRow == unit->row;
        });
        if (tile == nullptr)
            return false;
        const std::vector<CUnitType*> units = attackTileUnits(tile->hexColumn, tile->hexRow);
        for (std::size_t k = 0; k < units.size(); ++k)
            if (units[k] == unit) {
                const PlanBox box = attackTileCounterBox(static_cast<int>(k));
                postClick(*tile, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
                return true;
            }
        return false;
    }
};

TEST_F(AttackPlannerOnDisplayTest, PlannedWithPAndAClick_ReachedAgainFromTheBar_CarriedOutAtTheTurnsEnd)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    const SampleFront front = makeSampleFront();
    ASSERT_NE(front.first, nullptr) << "two units of the sample beside an enemy";
    // The player's click on the two units' hex selects its top unit; the other one joins later.
    ASSERT_TRUE(selectUnitAtHex(front.first->column, front.first->row));
    CUnitType* const opening = selectedUnit;
    CUnitType* const joining = opening == front.first ? front.second : front.first;
    ASSERT_TRUE(opening == front.first || opening == front.second);
    const std::size_t below = dialogStack().size();
    // The pointer over the enemy's hex, in view.
    centerMapOnHex(front.column, front.row);
    handlePending();
    const std::optional<platform::WindowPoint> target = screenPointOf(front.column, front.row);
    ASSERT_TRUE(target.has_value());
    moveMouseTo(target->x, target->y);
    handlePending();
    ASSERT_EQ(hexUnderCursor(), (MapHex{front.column, front.row}));
    // What P reads before it opens the planner on the hex under the pointer.
    EXPECT_TRUE(cursorShown);
    EXPECT_FALSE(modalPanelOpen());
    EXPECT_TRUE(canAssaultHex(opening, front.column, front.row, false)) << "state " << programState;

    // P: the planner on the enemy's hex, its own loop waiting; the steps run inside it.
    bool opened = false;
    bool joined = false;
    std::string seen = "nothing";
    whenIdle([&] {
        const auto dialog = planner();
        if (const auto top = topDialog())
            seen = "dialog " + std::to_string(top->dialogId()) +
                   (dialog ? " on " + std::to_string(dialog->plan.column) + "," + std::to_string(dialog->plan.row) : "");
        opened = dialog != nullptr && dialog->plan.column == front.column && dialog->plan.row == front.row;
        if (!opened) {
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE);
            return;
        }
        // (The ring itself lies under the planner in a window this small; the dialog test probes
        // it on the map's buffer.)
        shown("planner-opened");
        ASSERT_TRUE(joinByClick(joining));
        whenIdle([&] {
            joined = hasAttackOrder(joining);
            if (const auto rebuilt = planner())
                expectTextsShownWhereItFits(shown("planner-second-joined"), *rebuilt, "planner after the join");
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, 'P');
        });
    });
    send(platform::WM_KEYDOWN, 'P');
    ASSERT_TRUE(pumpUntil([&] { return planner() == nullptr; }));
    EXPECT_TRUE(opened) << "seen: " << seen << "; target " << front.column << "," << front.row << "; selected "
                        << getUnitIndex(selectedUnit) << " of " << getUnitIndex(opening);
    EXPECT_TRUE(joined);
    // Opening the planner gives no order; the click did.
    EXPECT_FALSE(hasAttackOrder(opening));
    EXPECT_TRUE(hasAttackOrder(joining));
    EXPECT_EQ(joining->targetColumn, front.column);
    EXPECT_EQ(joining->targetRow, front.row);
    EXPECT_EQ(dialogStack().size(), below);

    // The bar's planned combats button, then the combat's location: the planner again.
    StandardLargeButtonComponent* combatsButton = nullptr;
    for (const auto& d : dialogStack()) {
        if (!d->visible || d->root == nullptr)
            continue;
        d->root->findComponent(d->root, [&](const ComponentPtr& c) -> ComponentPtr {
            auto* b = dynamic_cast<StandardLargeButtonComponent*>(c.get());
            if (b != nullptr && b->imageIndex == 511 && combatsButton == nullptr) {
                combatsButton = b;
            }
            return nullptr;
        });
    }
    ASSERT_NE(combatsButton, nullptr) << "the bar's planned combats button";
    // In the offscreen window (about 800 x 780) the status line covers the bar's lowest row, where
    // this button stands: its action runs as its click would.
    ASSERT_TRUE(combatsButton->clickAction);
    bool handled = false;
    combatsButton->clickAction(0, &handled);
    handlePending();
    auto list = std::dynamic_pointer_cast<AllPlannedCombats>(topDialog());
    ASSERT_NE(list, nullptr) << "top: " << (topDialog() ? topDialog()->dialogId() : -1);
    expectTextsShownWhereItFits(shown("planned-combats-from-bar"), *list, "planned combats");
    const std::string location = std::to_string(front.column) + "," + std::to_string(front.row);
    auto* hex = inTopDialog<WideTextButtonComponent>(
        [&](const WideTextButtonComponent& b) { return b.caption == location; });
    ASSERT_NE(hex, nullptr) << location;
    bool reopened = false;
    whenIdle([&] {
        const auto dialog = planner();
        reopened = dialog != nullptr && dialog->plan.column == front.column && dialog->plan.row == front.row;
        if (dialog != nullptr)
            expectTextsShownWhereItFits(shown("planner-from-location"), *dialog, "planner from the location");
        platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE);
    });
    postClick(*hex, hex->effectiveWidth() / 2, hex->effectiveHeight() / 2);
    ASSERT_TRUE(pumpUntil([&] { return reopened && planner() == nullptr; }));
    auto back = std::dynamic_pointer_cast<AllPlannedCombats>(topDialog());
    ASSERT_NE(back, nullptr) << "the list comes back when the planner closes";
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_EQ(dialogStack().size(), below);

    // The turn's end fights the planned battle: the orders are used up and the hex reports it.
    bool ending = true;
    std::function<void()> answer = [&] {
        if (!ending)
            return;
        if (const auto top = topDialog(); top != nullptr && top->modal)
            platform::postMessage(mainWindow, platform::WM_KEYDOWN,
                                  dynamic_cast<const AlertDialog*>(top.get()) != nullptr ? '1' : platform::VK_ESCAPE);
        whenIdle(answer);
    };
    whenIdle(answer);
    send(platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::endTurn));
    ending = false;
    stopIdleSteps();
    handlePending();
    for (CUnitType* unit : {opening, joining})
        EXPECT_FALSE(hasAttackOrder(unit) && unit->targetColumn == front.column && unit->targetRow == front.row)
            << "the attack was carried out";
    shown("after-the-attack");
}

}  // namespace

#endif
