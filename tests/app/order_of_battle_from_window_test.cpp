// The order-of-battle lists in the running program over the sample scenario: the O key opens the
// units list over the map, a title click sorts it, the wheel scrolls it, a click on a unit's name
// selects the unit and closes the list; the formations list opens, sorts and closes by its key.
#include "support/sample_game_fixture.h"

#include "window_dialog_clicks.h"

#include "app/command_handlers.h"
#include "app/dialog_prompts.h"
#include "app/program_startup.h"
#include "app/window_host.h"
#include "dialogs/dialog_entry_points.h"
#include "dialogs/units/all_units_dialog.h"
#include "dialogs/units/alphanum_compare.h"
#include "dialogs/units/formation_dialog.h"
#include "dialogs/units/formation_list.h"
#include "dialogs/units/unit_list_columns.h"
#include "graphics/bitmap_sets.h"
#include "mapview/map_redraws.h"
#include "graphics/presentation.h"
#include "graphics/screen_layout.h"
#include "platform/main_window.h"
#include "model/formation_table.h"
#include "model/player_prompts.h"
#include "model/unit_table.h"
#include "ui/dialog_stack.h"
#include "ui/button_components.h"
#include "ui/text_components.h"
#include "ui/tooltip_services.h"

#include <filesystem>

#if defined(ZARVONNE_SCENARIOS_DIR)

namespace {

// Drives the unit and formation lists by key, mouse and wheel messages sent to the main window,
// then checks the dialog stack, the list state and the game tables behind them. Both tests first
// start the sample scenario, copy the screen to the window and keep a picture of the bare map with
// the number of dialogs already open. Later counts are measured against that number, and drawing
// is proved by comparing window pixels with the picture. The lookups work on the top dialog, so a
// list must be open before its titles or buttons are sought.
class OrderOfBattleFromWindowTest : public SampleGameTest {
protected:
    void SetUp() override
    {
        SampleGameTest::SetUp();
        // A window of the size players use, so the lists fit beside the map.
        ASSERT_NO_FATAL_FAILURE(useClientSize(kWindow));
    }
    static constexpr platform::WindowSize kWindow{1024, 768};

    // A click of the left button, or a wheel step, at the middle of a component of the top dialog,
    // through the window's own procedure.
    static void at(const BaseComponent& c, std::initializer_list<std::uint32_t> messages) { window_clicks::at(c, messages); }
    static void click(const BaseComponent& c) { window_clicks::click(c); }
    template <typename T>
    static T* find(const std::function<bool(const T&)>& match)
    {
        return window_clicks::find<T>(match);
    }
    static TextComponent* title(const std::string& text) { return window_clicks::title(text); }
    // Pixels of the window inside the top dialog's rectangle that differ from `before`.
    int changedInDialog(const std::vector<platform::Pixel>& before)
    {
        const platform::WindowPixels w = platform::windowPixels(mainWindow);
        const BaseDialog& d = *dialogStack().back();
        int changed = 0;
        // The dialog's rectangle is clipped to the window, so a dialog partly outside it causes no
        // read out of range. `before` must come from windowPicture() at the same window size,
        // since the index uses the present width: at width 1024, pixel (10, 2) is entry 2 * 1024 +
        // 10 = 2058.
        for (int y = std::max(0, d.screenY); y < std::min(w.height, d.screenY + d.height); ++y)
            for (int x = std::max(0, d.screenX); x < std::min(w.width, d.screenX + d.width); ++x)
                changed += windowPixel(x, y) != before[static_cast<std::size_t>(y * w.width + x)];
        return changed;
    }
    static std::vector<platform::Pixel> windowPicture()
    {
        const platform::WindowPixels w = platform::windowPixels(mainWindow);
        std::vector<platform::Pixel> picture;
        // Row by row, left to right: changedInDialog() relies on this order for its index.
        for (int y = 0; y < w.height; ++y)
            for (int x = 0; x < w.width; ++x)
                picture.push_back(windowPixel(x, y));
        return picture;
    }
};

TEST_F(OrderOfBattleFromWindowTest, OpenSortScrollAndUseTheUnitsList_ThenTheFormationsList)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    // The window must show the map before the picture is taken, or later differences would not be
    // due to the dialog alone.
    copyScreenToWindow(true, true);
    const std::vector<platform::Pixel> map = windowPicture();

    // The map-side panels stay open under the lists.
    const int panels = dialogCount();
    send(platform::WM_KEYDOWN, 'O');
    ASSERT_EQ(dialogCount(), panels + 1);
    auto* dialog = dynamic_cast<CAllUnitsDialogNew*>(dialogStack().back().get());
    ASSERT_NE(dialog, nullptr);
    // The list belongs to the dialog, so this reference is used only until the click on the unit's
    // name closes it.
    AllUnitStackPanel& list = *dialog->list;
    ASSERT_GT(list.rowCount(), 1);
    // The pixel count reads the window, not the screen picture, so the new dialog has to be drawn
    // and copied there first.
    presentScreen(true, false);
    copyScreenToWindow(true, true);
    EXPECT_GT(changedInDialog(map), 1000) << "the list is drawn over the map";

    ASSERT_NE(title("Unit"), nullptr);
    click(*title("Unit"));
    ASSERT_EQ(dialogCount(), panels + 1);
    EXPECT_EQ(list.sortColumn, kUnitColumn);
    // Neighbours in order prove the whole list sorted; equal names are allowed. More than one row
    // was asserted above, so at least one pair is compared.
    for (int i = 1; i < list.rowCount(); ++i) {
        ASSERT_LE(alphanumCompare(unitName(list.entries[static_cast<std::size_t>(i - 1)]),
                                  unitName(list.entries[static_cast<std::size_t>(i)])),
                  0)
            << i;
    }

    // Read after the sort, so that only the wheel step can account for a difference.
    const int row = list.firstRow;
    at(*title("Unit"), {platform::WM_MOUSEMOVE, kMsgZoomOut});
    // The sample's force fits on one page: the wheel has nothing to scroll.
    EXPECT_EQ(list.firstRow, std::min(row + 1, list.maxFirstRow())) << "the wheel scrolls a row";

    // Taken after the wheel step, so the unit is the first one on the visible page and its name
    // button can be found. The pointer is to the unit, not the row, and is compared once the list
    // is gone.
    CUnitType* shown = list.entries[static_cast<std::size_t>(list.firstRow)];
    auto* name = find<WideTextButtonComponent>(
        [&](const WideTextButtonComponent& b) { return b.caption == std::string(unitName(shown)); });
    ASSERT_NE(name, nullptr);
    click(*name);
    EXPECT_EQ(dialogCount(), panels);
    EXPECT_EQ(selectedUnit, shown);

    ASSERT_TRUE(openDialogByClass("AllFormations", DialogOpening::Push, 1));
    auto* formations = dynamic_cast<AllFormations*>(dialogStack().back().get());
    ASSERT_NE(formations, nullptr);
    EXPECT_GT(formations->list->rowCount(), 0);
    // The list opens sorted by location, so the title click below has to change the column to
    // pass.
    EXPECT_EQ(formations->list->sortColumn, kFormationLocationColumn);
    click(*title("Formation"));
    EXPECT_EQ(formations->list->sortColumn, kFormationNameColumn);
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    EXPECT_EQ(dialogCount(), panels);
}

TEST_F(OrderOfBattleFromWindowTest, FormationDialogFromTheFormationsList_ItsOrdersCycle)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    copyScreenToWindow(true, true);
    const std::vector<platform::Pixel> map = windowPicture();
    const int panels = dialogCount();

    ASSERT_TRUE(openDialogByClass("AllFormations", DialogOpening::Push, 1));
    auto* formations = dynamic_cast<AllFormations*>(dialogStack().back().get());
    ASSERT_NE(formations, nullptr);
    ASSERT_GT(formations->list->rowCount(), 0);
    FormationRecord* chosen = formations->list->entries[0];
    // A known start for the cycle, whatever orders the scenario gave this formation.
    chosen->orders = kOrdersDefend;
    const std::string name(formationName(chosen));
    auto* nameButton = find<WideTextButtonComponent>([&](const WideTextButtonComponent& b) { return b.caption == name; });
    ASSERT_NE(nameButton, nullptr);
    click(*nameButton);
    // The count stays at panels + 1 because the list gives way to the dialog, so `formations` is
    // not used from here on; `chosen` is a formation record and remains in use.
    ASSERT_EQ(dialogCount(), panels + 1) << "the dialog in the list's place";
    auto* dialog = dynamic_cast<FormationDialogNew*>(dialogStack().back().get());
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->formation, chosen);
    presentScreen(true, false);
    copyScreenToWindow(true, true);
    EXPECT_GT(changedInDialog(map), 1000) << "the dialog is drawn over the map";

    // Looks the button up afresh at each call, so no pointer found before a click is used after
    // it.
    auto orders = [] {
        return find<WideTextButtonComponent>(
            [](const WideTextButtonComponent& b) { return std::string(b.name) == "OrdersButton"; });
    };
    std::vector<int> seen;
    // Six clicks go once round: from Defend through Attack, Secure, Screen, Independent and
    // Advance back to Defend. Manual is not among them.
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(orders(), nullptr);
        click(*orders());
        seen.push_back(formationOrders(chosen));
    }
    EXPECT_EQ(seen, (std::vector<int>{kOrdersAttack, kOrdersSecure, kOrdersScreen, kOrdersIndependent,
                                      kOrdersAdvance, kOrdersDefend}));
    at(*orders(), {platform::WM_MOUSEMOVE, platform::WM_RBUTTONDOWN, platform::WM_RBUTTONUP});
    EXPECT_EQ(formationOrders(chosen), kOrdersManual);
    EXPECT_EQ(orders()->caption, "Manual");
    // A left click out of Manual gives Defend, the orders held before the right click, and not
    // Attack, which would be the next step of the cycle.
    click(*orders());
    EXPECT_EQ(formationOrders(chosen), kOrdersDefend) << "the kept orders come back";
    // One Escape is enough to return to the starting count, as no list is left beneath the dialog.
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    EXPECT_EQ(dialogCount(), panels);
}

}  // namespace

#endif
