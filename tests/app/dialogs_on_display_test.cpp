// The formation dialog, the symbol picker and the scenario browser in the program as started for
// play, drawn into the window: every text of each shows its letters there, the picker's 128
// palette cells are drawn, and the browser shows the sample with its picture behind the text. Run again under Xvfb on a real X display, with a picture of the window for each.
#include "real_startup_fixture.h"

#include "dialogs/information/scenario_browser.h"
#include "dialogs/units/formation_dialog.h"
#include "dialogs/units/select_dialogs.h"
#include "graphics/presentation.h"
#include "model/play_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class DialogsOnDisplayTest : public RealStartupTest {
protected:
    static platform::Surface shown(const std::string& name)
    {
        presentScreen(true, false);
        copyScreenToWindow(true, true);
        handlePending();
        return windowPicture(name);
    }
    static int coloursIn(const platform::Surface& picture, const platform::Rect& area)
    {
        const platform::Rect r = area.intersected(picture.bounds());
        std::set<std::uint32_t> colours;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                colours.insert(picture.colorAt(x, y));
        return static_cast<int>(colours.size());
    }
};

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

TEST_F(DialogsOnDisplayTest, ScenarioBrowserShowsTheSampleInTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    // The sample's folder, as New Game opens it; pushed so that it can be looked at.
    setActiveScenarioFolder(std::filesystem::path(sampleScenario()).parent_path().string() + "/");
    char mode = 'v';
    auto browser = std::make_shared<GameSelectDialogNew>(mode, sampleScenario(), false, 0);
    pushDialog(browser);
    ASSERT_NE(browser->selectedEntry(), nullptr);
    EXPECT_EQ(browser->selectedEntry()->displayName, "Verrin Crossing");
    const platform::Surface withBrowser = shown("scenario-browser");
    EXPECT_FALSE(expectTextsShown(withBrowser, *browser, "scenario browser").empty());
    // The description column: the sample's picture behind the lines, far more than text colours.
    ASSERT_NE(browser->picturePanel, nullptr);
    EXPECT_GT(coloursIn(withBrowser, screenRectOf(*browser, *browser->picturePanel)), 32);
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_EQ(chosenScenarioPath, "");
    // In play, Cancel closes the browser and asks for the entry screen.
    EXPECT_EQ(std::count_if(dialogStack().begin(), dialogStack().end(),
                            [](const auto& d) { return dynamic_cast<GameSelectDialogNew*>(d.get()) != nullptr; }),
              0);
}

}  // namespace

#endif
