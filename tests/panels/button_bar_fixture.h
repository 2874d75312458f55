// Shared set-up of the button bar tests: a small scenario in play, the bar open and shown on the
// real offscreen window, clicks routed as the window routes them, the menu commands the bar posts
// and the calls into parts not built yet recorded in order.
#pragma once

#include "support/modal_dialog_fixture.h"
#include "support/scenario_builder.h"

#include "options/player_options.h"
#include "app/preferences.h"
#include "engine/opponent_hooks.h"
#include "engine/turn_state.h"
#include "graphics/map_geometry.h"
#include "graphics/map_zoom.h"
#include "graphics/view_metrics.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/stand_in_calls.h"
#include "model/unit_table.h"
#include "panels/button_bar.h"
#include "panels/button_bar_map_group.h"
#include "panels/map_panel_manager.h"
#include "ui/game_components.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zarvonne::test {

// ---- Reading and clicking the bar (any fixture with a main window) ----

// The outer row of the bar: the tab column, then the grid.
inline BaseStackPanel& outerRow(MapPanelButtons& bar)
{
    return static_cast<BaseStackPanel&>(*bar.root->children.at(0));
}
inline std::vector<std::shared_ptr<TabbarComponentVertical>> tabs(MapPanelButtons& bar)
{
    std::vector<std::shared_ptr<TabbarComponentVertical>> found;
    for (const ComponentPtr& c : static_cast<BaseStackPanel&>(*outerRow(bar).children.at(0)).children)
        found.push_back(std::dynamic_pointer_cast<TabbarComponentVertical>(c));
    return found;
}
// The buttons of grid column `column` (0..3), top down.
inline std::vector<std::shared_ptr<StandardLargeButtonComponent>> columnButtons(MapPanelButtons& bar, int column)
{
    std::vector<std::shared_ptr<StandardLargeButtonComponent>> found;
    const auto& grid = static_cast<BaseStackPanel&>(*outerRow(bar).children.at(1));
    for (const ComponentPtr& c : static_cast<BaseStackPanel&>(*grid.children.at(column)).children)
        found.push_back(std::dynamic_pointer_cast<StandardLargeButtonComponent>(c));
    return found;
}
// The k-th button from the top of a grid column (the buttons of a column close up when one
// is not built); null past the last.
inline std::shared_ptr<StandardLargeButtonComponent> buttonAt(MapPanelButtons& bar, int column, int k)
{
    const auto buttons = columnButtons(bar, column);
    return k < static_cast<int>(buttons.size()) ? buttons[k] : nullptr;
}

// What a button shows: "image | tooltip | status".
inline std::string describe(const StandardLargeButtonComponent& b)
{
    return std::to_string(b.imageIndex) + " | " + b.toolTipText + " | " + b.toolTipStatus;
}
inline std::vector<std::string> describeColumn(MapPanelButtons& bar, int column)
{
    std::vector<std::string> out;
    for (const auto& b : columnButtons(bar, column))
        out.push_back(b != nullptr ? describe(*b) : std::string("?"));
    return out;
}

// A click on the middle of a component of the bar, as the active window gets it: left, or
// right with `right`.
inline void click(MapPanelButtons& bar, const BaseComponent& component, bool right = false)
{
    const DialogStackPanel& root = *bar.root;
    const int x = root.originX + component.left() + component.effectiveWidth() / 2;
    const int y = root.originY + component.top() + component.effectiveHeight() / 2;
    platform::setCursorPos(platform::clientToScreen(mainWindow, {x, y}));
    const std::uint32_t down = right ? platform::WM_RBUTTONDOWN : platform::WM_LBUTTONDOWN;
    const std::uint32_t up = right ? platform::WM_RBUTTONUP : platform::WM_LBUTTONUP;
    for (std::uint32_t m : {platform::WM_MOUSEMOVE, down, up})
        filterDialogMessage(platform::activeWindow(), m, 0, 0);
}
inline void clickCell(MapPanelButtons& bar, int column, int k, bool right = false)
{
    const auto button = buttonAt(bar, column, k);
    ASSERT_NE(button, nullptr) << "column " << column << " button " << k;
    click(bar, *button, right);
}

// The menu commands posted to the main window since the last call, taken off the queue.
inline std::vector<int> drainCommands()
{
    std::vector<int> commands;
    platform::Message m;
    while (platform::peekMessage(m, mainWindow, platform::WM_COMMAND, platform::WM_COMMAND, platform::PM_REMOVE))
        commands.push_back(static_cast<int>(m.wParam));
    return commands;
}

class ButtonBarTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        builder = std::make_unique<ScenarioBuilder>();
        builder->equipScenario();
        savedMapOptions_ = mapOptions;
        savedUserIcons_ = shellFileOptions;
        mapOptions = MapOptions{};
        mapView = MapViewOverlays{};
        groupCompositionMode = 0;
        battleMarkerMode = 0;
        hqUnitsRevealed = false;
        undoAvailable = 0;
        setStandInObserver([this](std::string_view name) -> std::optional<int> {
            calls.emplace_back(name);
            return std::nullopt;
        });
        opponentHooks().run = [this](bool firstMove, int formation) {
            computerRuns.push_back({firstMove, formation});
            return false;
        };
    }

    void TearDown() override
    {
        closeButtonsPanel();
        opponentHooks().run = nullptr;
        setStandInObserver(nullptr);
        mapOptions = savedMapOptions_;
        shellFileOptions = savedUserIcons_;
        mapView = MapViewOverlays{};
        groupCompositionMode = 0;
        battleMarkerMode = 0;
        hqUnitsRevealed = false;
        undoAvailable = 0;
        setZoomFactor(1.0F);
        currentViewMode = 0;
        builder.reset();
        ModalDialogTest::TearDown();
    }

    // The bar opened as the panel manager opens it, then shown and drawn in its corner.
    std::shared_ptr<MapPanelButtons> openBar()
    {
        openButtonsPanel();
        std::shared_ptr<MapPanelButtons> bar = buttonsPanel();
        if (bar != nullptr) {
            bar->visible = true;
            bar->RefreshDialog(true);
        }
        drainCommands();
        return bar;
    }

    // openBar with the grid showing `group`.
    std::shared_ptr<MapPanelButtons> openBarOnGroup(int group)
    {
        std::shared_ptr<MapPanelButtons> bar = openBar();
        if (bar != nullptr) {
            buttonBarGroup = group;
            rebuild(*bar);
        }
        return bar;
    }

    // A new grid from the current state, laid out and drawn so that clicks find its buttons.
    static void rebuild(MapPanelButtons& bar)
    {
        bar.rebuildButtonPanel();
        bar.RefreshDialog(true);
    }

    // The recorded calls into parts not built yet, keeping only the names given, then forgotten.
    std::vector<std::string> takeCalls(const std::vector<std::string>& names)
    {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (std::find(names.begin(), names.end(), c) != names.end())
                out.push_back(c);
        calls.clear();
        return out;
    }

    struct ComputerRun {
        bool firstMove;
        int formation;
        bool operator==(const ComputerRun&) const = default;
    };

    std::unique_ptr<ScenarioBuilder> builder;
    std::vector<std::string> calls;
    std::vector<ComputerRun> computerRuns;

private:
    MapOptions savedMapOptions_;
    ShellFileOptions savedUserIcons_;
};

}  // namespace zarvonne::test
