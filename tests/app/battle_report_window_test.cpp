// A battle fought in the windowed program shows its report and waits: the player reads it,
// switches views with the buttons and closes it, and only then does the battle's turn go on.
#include "graphics/screen_fixture.h"

#include "app/turn_reports.h"
#include "app/window_host.h"
#include "combat/battle_fixture.h"
#include "combat/battle_resolution.h"
#include "combat/battle_table.h"
#include "dialogs/combat/combat_chart_dialog.h"
#include "dialogs/combat/combat_report_dialog.h"
#include "model/core_hooks.h"
#include "model/game_news.h"
#include "model/play_state.h"
#include "options/player_options.h"
#include "platform/virtual_keys.h"
#include "support/active_window.h"
#include "support/scripted_steps.h"
#include "ui/button_components.h"
#include "ui/dialog_stack.h"

#include <string>
#include <vector>

namespace {

using zarvonne::test::BattleFront;
using zarvonne::test::ScriptedSteps;

class BattleReportWindowTest : public ScreenTest {
protected:
    platform::WindowProc windowProc() override
    {
        return [this](platform::WindowHandle w, std::uint32_t message, std::uintptr_t wp, std::intptr_t lp) {
            if (script.take(message) || filterDialogMessage(w, message, wp, lp))
                return std::intptr_t{0};
            return platform::defWindowProc(w, message, wp, lp);
        };
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        zarvonne::test::activateMainWindow();
        registerCoreHooks();
        setGameHost(&host);
        currentSide = 0;
        computerSides = 0;
        resetNewsLists();
        syncNewsTurn();
    }
    void TearDown() override
    {
        closeAllDialogs();
        setGameHost(nullptr);
        coreHooks() = CoreHooks{};
        setNewsSink({});
        resetNewsLists();
        playerOptions = PlayerOptions{};
        scenarioVariables.maxRoundsPerBattle = 99;
        ScreenTest::TearDown();
    }

    // What the top dialog is, in a word: "report 0" .. "report 2", "chart", "legend" or "none".
    static std::string top()
    {
        if (dialogStack().empty())
            return "none";
        BaseDialog* d = dialogStack().back().get();
        if (auto* report = dynamic_cast<CombatReportDialog*>(d))
            return "report " + std::to_string(report->view);
        if (dynamic_cast<CombatReportChartDialog*>(d) != nullptr)
            return "chart";
        if (dynamic_cast<CombatChartLegend*>(d) != nullptr)
            return "legend";
        return "other";
    }

    static void clickPicture(int picture)
    {
        const ComponentPtr found = ScriptedSteps::findInTopDialog([picture](const BaseComponent& c) {
            const auto* b = dynamic_cast<const StandardLargeButtonComponent*>(&c);
            return b != nullptr && b->visible && b->imageIndex == picture;
        });
        if (found != nullptr)
            ScriptedSteps::clickComponent(*found);
    }

    // Escape as the window gets it, at once: the next step sees what it left.
    static void escape()
    {
        filterDialogMessage(platform::activeWindow(), platform::WM_KEYDOWN, platform::VK_ESCAPE, 0);
    }

    WindowHost host;
    ScriptedSteps script;
};

TEST_F(BattleReportWindowTest, AFoughtBattleWaitsForItsReport_ThePlayerSwitchesViewsAndClosesIt)
{
    struct Case {
        int option;
        std::vector<int> clicks;          // pictures pressed in turn, then Escape
        std::vector<std::string> tops;    // the top dialog before each press and before Escape
    };
    const Case cases[] = {
        {1, {1400, 1402, 1312, 1812}, {"report 0", "report 2", "report 0", "chart", "legend"}},
        {2, {1400}, {"report 1", "report 2"}},
        {3, {1401}, {"report 2", "report 1"}},
        {4, {1401, 1312}, {"chart", "report 1", "chart"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option);
        BattleFront front;
        // The scenario builder starts a game with the headless host and the computer on side 2.
        setGameHost(&host);
        computerSides = 0;
        scenarioVariables.maxRoundsPerBattle = 1;
        CUnitType* defender = front.unit(1, 10, 5);
        CUnitType* attacker = front.unit(0, 9, 5);
        (void)defender;
        BattleFront::attack(attacker, 10, 5);
        resetBattleTable();
        addUnitToBattle(attacker, kStatusAttack);
        playerOptions.combatReportingNumber = c.option;

        std::vector<std::string> seen;
        for (int picture : c.clicks)
            script.add([&seen, picture] {
                seen.push_back(top());
                clickPicture(picture);
            });
        script.add([&seen] {
            seen.push_back(top());
            escape();
        });
        // After the legend the chart is still up: a second Escape closes it.
        if (c.tops.back() == "legend")
            script.add([&seen] {
                seen.push_back(top());
                escape();
            });
        resolveBattle(battleTable[0]);

        std::vector<std::string> expected = c.tops;
        if (c.tops.back() == "legend")
            expected.push_back("chart");
        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(script.empty()) << "the battle went on before the report was closed";
        EXPECT_EQ(top(), "none");
        // The report shown is the battle's own, kept in the current list.
        ASSERT_FALSE(turnReportLists[2].empty());
        EXPECT_EQ(reportColumn(turnReportLists[2].back()), 10);
        EXPECT_EQ(reportRow(turnReportLists[2].back()), 5);
        while (!script.empty())
            script.take(zarvonne::test::kScriptStep);
        closeAllDialogs();
        resetNewsLists();
        syncNewsTurn();
        platform::clearMessageQueue();
    }
}

}  // namespace
