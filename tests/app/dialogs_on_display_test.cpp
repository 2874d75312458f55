// The formation dialog and the symbol picker in the program as started for play, drawn into the
// window: every text of each shows its letters there and the picker's 128 palette cells are drawn.
// Run again under Xvfb on a real X display, with a picture of the window for each.
#include "real_startup_fixture.h"

#include "dialogs/units/formation_dialog.h"
#include "dialogs/units/select_dialogs.h"
#include "graphics/presentation.h"
#include "model/play_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"

#include <algorithm>
#include <set>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class DialogsOnDisplayTest : public RealStartupTest {};

TEST_F(DialogsOnDisplayTest, FormationDialogAndSymbolPickerDrawnInTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    ASSERT_TRUE(isUnitInTable(selectedUnit));
    ASSERT_NE(selectedFormation, nullptr);
    const std::size_t below = dialogStack().size();

    send(platform::WM_KEYDOWN, 'F');
    handlePending();
    auto formation = std::dynamic_pointer_cast<FormationDialogNew>(topDialog());
    ASSERT_NE(formation, nullptr) << "F over the map opens the selected unit's formation";
    EXPECT_EQ(formation->formation, selectedFormation);
    const platform::Surface withFormation = shown("formation-dialog");
    const std::vector<std::string> texts = expectTextsShown(withFormation, *formation, "formation dialog");
    EXPECT_FALSE(texts.empty());
    EXPECT_GT(coloursIn(withFormation, boxOf(*formation)), 8);
    send(platform::WM_KEYDOWN, 'F');
    handlePending();
    EXPECT_EQ(dialogStack().size(), below) << "F closes it again";

    // The picker as the editors open it for the selected unit (its colour scheme's counters are
    // made), pushed so that it can be looked at before it is answered.
    const int scheme = selectedUnit->iconId / 128;
    auto result = std::make_shared<int>(kSelectClosed);
    auto picker = std::make_shared<TypeIconSelectDialog>(result, selectedUnit->iconId, true);
    pushDialog(picker);
    const platform::Surface withPicker = shown("symbol-picker");
    expectTextsShown(withPicker, *picker, "symbol picker");
    std::vector<BaseButtonComponent*> cells;
    picker->root->findComponent(picker->root, [&](const ComponentPtr& c) -> ComponentPtr {
        if (auto* b = dynamic_cast<BaseButtonComponent*>(c.get());
            b != nullptr && b->id >= scheme * 128 && b->id < (scheme + 1) * 128)
            cells.push_back(b);
        return nullptr;
    });
    ASSERT_EQ(cells.size(), 128u);
    // Each cell shows its counter: the same place with the cells left out looks different.
    for (BaseButtonComponent* b : cells)
        b->visible = false;
    picker->RefreshDialog(true);
    const platform::Surface withoutCells = shown("symbol-picker-cells-left-out");
    for (BaseButtonComponent* b : cells) {
        b->visible = true;
        EXPECT_LT(sameShare(withPicker, withoutCells, screenRectOf(*picker, *b)), 0.5) << "palette cell " << b->id;
    }
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_EQ(*result, kSelectClosed);
    EXPECT_EQ(dialogStack().size(), below);
}

}  // namespace

#endif
