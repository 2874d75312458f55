// A unit edited in the map editor of the program over the sample, as the player does it: the
// order of battle list, a right click on a name for its unit dialog, the name typed into the
// rename prompt, a size picked from the size picker. Each step is drawn into the window, and the
// run is repeated under Xvfb on a real X display with a picture of the window for each step.
#include "real_startup_fixture.h"

#include "window_dialog_clicks.h"

#include "dialogs/units/all_units_dialog.h"
#include "dialogs/units/select_dialogs.h"
#include "dialogs/units/unit_dialog.h"
#include "graphics/presentation.h"
#include "model/play_state.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/menu_commands.h"
#include "ui/button_components.h"

#include <chrono>
#include <string>
#include <thread>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class UnitEditingOnDisplayTest : public RealStartupTest {
protected:
    static platform::Surface shown(const std::string& name)
    {
        presentScreen(true, false);
        copyScreenToWindow(true, true);
        return windowPicture(name);
    }
    static void press(const BaseComponent& c, std::uint32_t down, std::uint32_t up)
    {
        window_clicks::at(c, {platform::WM_MOUSEMOVE, down, up});
    }
    // A left click on a component of the top dialog, queued as the window gets it.
    static void postClick(const BaseComponent& c)
    {
        const DialogStackPanel& root = *dialogStack().back()->root;
        const int x = root.originX + c.left() + c.effectiveWidth() / 2;
        const int y = root.originY + c.top() + c.effectiveHeight() / 2;
        platform::setCursorPos(platform::clientToScreen(mainWindow, {x, y}));
        for (std::uint32_t m : {platform::WM_MOUSEMOVE, platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP})
            platform::postMessage(mainWindow, m, 0, platform::makeLParam(x, y));
    }
};

TEST_F(UnitEditingOnDisplayTest, InTheMapEditorAUnitIsRenamedAndGivenAnotherSize)
{
    ASSERT_NO_FATAL_FAILURE(startEditingSample());
    const std::size_t below = dialogStack().size();
    send(platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::orderOfBattle));
    handlePending();
    auto list = std::dynamic_pointer_cast<CAllUnitsDialogNew>(topDialog());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->list, nullptr);
    ASSERT_GT(list->list->rowCount(), 0);
    expectTextsShownWhereItFits(shown("editor-order-of-battle"), *list, "order of battle in the map editor");

    // The first name shown; a right click opens that unit's dialog.
    WideTextButtonComponent* name = nullptr;
    CUnitType* unit = nullptr;
    for (int i = list->list->firstRow; i < list->list->rowCount() && name == nullptr; ++i) {
        unit = list->list->entries[static_cast<std::size_t>(i)];
        const std::string text = unitNameText(unit);
        name = window_clicks::find<WideTextButtonComponent>(
            [&text](const WideTextButtonComponent& b) { return b.caption == text; });
    }
    ASSERT_NE(name, nullptr);
    press(*name, platform::WM_RBUTTONDOWN, platform::WM_RBUTTONUP);
    handlePending();
    auto dialog = std::dynamic_pointer_cast<UnitDialogNew>(topDialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->unit, unit);
    expectTextsShownWhereItFits(shown("editor-unit-dialog"), *dialog, "unit dialog in the map editor");

    // The name button: the prompt answered by typing a new name.
    const std::string newName = unitNameText(unit) == "Renamed Bn 7" ? "Renamed Bn 8" : "Renamed Bn 7";
    auto* nameButton = window_clicks::find<WideTextButtonComponent>(
        [&](const WideTextButtonComponent& b) { return b.caption == unitNameText(unit); });
    ASSERT_NE(nameButton, nullptr);
    bool prompted = false;
    whenIdle([&] {
        const auto top = topDialog();
        prompted = top != nullptr && top->modal && top != dialog;
        if (prompted)
            expectTextsShown(shown("editor-rename-prompt"), *top, "rename prompt");
        for (int i = 0; i < 40; ++i)
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_BACK);
        for (const char c : newName)
            platform::postMessage(mainWindow, platform::WM_CHAR, static_cast<unsigned char>(c));
        platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_RETURN);
    });
    window_clicks::click(*nameButton);
    handlePending();
    EXPECT_TRUE(prompted);
    EXPECT_EQ(unitNameText(unit), newName);
    dialog = std::dynamic_pointer_cast<UnitDialogNew>(topDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(window_clicks::find<WideTextButtonComponent>(
                  [&](const WideTextButtonComponent& b) { return b.caption == newName; }),
              nullptr)
        << "the dialog shows the new name";

    // The size button: the picker's cell of another size clicked.
    const int oldSize = unit->size;
    const int newSize = oldSize == 5 ? 6 : 5;
    auto* sizeButton = window_clicks::find<StandardLargeButtonComponent>(
        [&](const StandardLargeButtonComponent& b) { return b.imageIndex == 200 + oldSize; });
    ASSERT_NE(sizeButton, nullptr);
    bool picked = false;
    whenIdle([&] {
        auto picker = std::dynamic_pointer_cast<SizeSelectDialog>(topDialog());
        if (picker == nullptr) {
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE);
            return;
        }
        expectTextsShown(shown("editor-size-picker"), *picker, "size picker");
        auto* cell = window_clicks::find<StandardLargeButtonComponent>(
            [&](const StandardLargeButtonComponent& b) { return b.id == newSize; });
        picked = cell != nullptr;
        if (picked)
            postClick(*cell);
        else
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE);
    });
    window_clicks::click(*sizeButton);
    handlePending();
    EXPECT_TRUE(picked);
    EXPECT_EQ(unit->size, newSize);
    dialog = std::dynamic_pointer_cast<UnitDialogNew>(topDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(window_clicks::find<StandardLargeButtonComponent>(
                  [&](const StandardLargeButtonComponent& b) { return b.imageIndex == 200 + newSize; }),
              nullptr)
        << "the dialog shows the new size";
    expectTextsShownWhereItFits(shown("editor-unit-edited"), *dialog, "unit dialog after the edits");
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_EQ(dialogStack().size(), below) << "the unit dialog took the list's place";
}

}  // namespace

#endif
