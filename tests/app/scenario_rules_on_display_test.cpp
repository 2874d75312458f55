// The environment editor, the advanced game options and the designer's rule presets in the
// program as started for editing and for play, drawn into the window: every text shows its
// letters, each dialog lies inside the window, a click changes the scenario; and the presets at
// a side start of a game in play, through the window's own dialogs. Run again under Xvfb on a
// real X display, with a picture of the window for each.
#include "real_startup_fixture.h"

#include "rule_preset_answers.h"

#include "dialogs/information/environment_editor.h"
#include "dialogs/options/game_option_dialog.h"
#include "dialogs/options/rule_presets_dialog.h"
#include "engine/turn_sequence.h"
#include "model/advanced_rules.h"
#include "model/play_state.h"
#include "model/scenario_state.h"
#include "text/menu_commands.h"
#include "ui/button_components.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

namespace cmd = command_id;

using rule_presets::kVariableInitiative;

class ScenarioRulesOnDisplayTest : public RealStartupTest {
protected:
    void closeTop()
    {
        send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
        handlePending();
    }
    template <typename T>
    static std::shared_ptr<T> top()
    {
        return std::dynamic_pointer_cast<T>(topDialog());
    }

    // The side start's modal dialogs answered with Escape; the presets dialogs are looked at first
    // (drawn inside the window) and, in the first player's, Variable Initiative overridden.
    static rule_presets::SideStartPresets sideStartPresets()
    {
        rule_presets::SideStartPresets seen;
        seen.overriddenByFirstPlayer = {kVariableInitiative};
        seen.beforeAnswer = [](const DesignerGameOptionPresetDialog& presets) {
            const bool first = presets.mode == PresetDialogMode::FirstPlayer;
            expectDrawn(presets, first ? "rule-presets-first-player" : "rule-presets-second-player");
            expectInsideTheWindow(presets, "the presets at the side start");
        };
        return seen;
    }
    void answerSideStart(rule_presets::SideStartPresets& seen)
    {
        if (const auto dialog = topDialog(); dialog != nullptr && dialog->modal) {
            seen.look(*dialog);
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE);
        }
        whenIdle([this, &seen] { answerSideStart(seen); });
    }
};

TEST_F(ScenarioRulesOnDisplayTest, EnvironmentGameOptionsAndPresetsInTheEditor)
{
    ASSERT_NO_FATAL_FAILURE(startEditingSample());
    const ScenarioEnvironment before = scenarioEnvironment;

    // The environment editor is waited for; its first click shows it again with the new scale,
    // and the command waits on until that one is closed.
    std::vector<const BaseDialog*> seen;
    whenIdle([&] {
        const auto editor = top<EnvironmentEditor>();
        if (editor == nullptr)
            return;
        seen.push_back(editor.get());
        expectDrawn(*editor, "environment-editor");
        expectInsideTheWindow(*editor, "the environment editor");
        clickOn(*editor, *rule_presets::componentsOf<WideTextButtonComponent>(*editor).front());
        whenIdle([&] {
            const auto again = top<EnvironmentEditor>();
            if (again == nullptr)
                return;
            seen.push_back(again.get());
            EXPECT_EQ(scenarioEnvironment.scale, nextMapScale(before.scale));
            expectDrawn(*again, "environment-editor-scale-stepped");
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE);
        });
    });
    send(platform::WM_COMMAND, cmd::environment);
    handlePending();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(top<EnvironmentEditor>(), nullptr);

    send(platform::WM_COMMAND, cmd::gameOptions);
    handlePending();
    auto options = top<GameOptionDialog>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->editable);
    expectDrawn(*options, "game-options");
    expectInsideTheWindow(*options, "the game options");
    const std::int32_t fog = gameOptions.option[kOptionFogOfWar];
    // The Fog of War row's button: the third row.
    clickOn(*options, *rule_presets::componentsOf<WideTextButtonComponent>(*options).at(2));
    EXPECT_EQ(gameOptions.option[kOptionFogOfWar], fog == 0 ? 1 : 0);
    closeTop();

    send(platform::WM_COMMAND, cmd::advancedRulesPreset);
    handlePending();
    auto presets = top<DesignerGameOptionPresetDialog>();
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(presets->mode, PresetDialogMode::Designer);
    expectDrawn(*presets, "rule-presets-designer");
    expectInsideTheWindow(*presets, "the designer's presets");
    ASSERT_NO_FATAL_FAILURE(rule_presets::choose(*presets, kVariableInitiative, kPresetOn));
    EXPECT_EQ(designerRulePresets.preset[kVariableInitiative], kPresetOn);
    shown("rule-presets-designer-clicked");
    presets = top<DesignerGameOptionPresetDialog>();
    ASSERT_NE(presets, nullptr);
    EXPECT_TRUE(rule_presets::chosen(*presets, kVariableInitiative, kPresetOn));
    closeTop();
    EXPECT_EQ(top<DesignerGameOptionPresetDialog>(), nullptr);
}

TEST_F(ScenarioRulesOnDisplayTest, PresetsAtTheFirstSideStartsOfAGame)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    clearDesignerRulePresets();
    designerRulePresets.preset[kVariableInitiative] = kPresetOn;
    gameOptions.option[kOptionVariableInitiative] = 0;
    scenarioCalendar.currentTurn = 0;
    currentSide = firstSide;

    // The first player overrides Variable Initiative; the presets are applied after the dialog.
    rule_presets::SideStartPresets seen = sideStartPresets();
    whenIdle([this, &seen] { answerSideStart(seen); });
    showNewSideDisplay();
    stopIdleSteps();
    handlePending();
    EXPECT_EQ(seen.modes, std::vector<PresetDialogMode>{PresetDialogMode::FirstPlayer});
    EXPECT_EQ(designerRulePresets.override_[kVariableInitiative], 1);
    EXPECT_EQ(gameOptions.option[kOptionVariableInitiative], 0);

    // The other side is told of it.
    seen = sideStartPresets();
    currentSide = 1 - firstSide;
    whenIdle([this, &seen] { answerSideStart(seen); });
    showNewSideDisplay();
    stopIdleSteps();
    handlePending();
    EXPECT_EQ(seen.modes, std::vector<PresetDialogMode>{PresetDialogMode::SecondPlayer});
    EXPECT_NE(std::find(seen.secondPlayerLines.begin(), seen.secondPlayerLines.end(),
                        "Variable Initiative was set ON and was overridden to OFF."),
              seen.secondPlayerLines.end());
    EXPECT_EQ(gameOptions.option[kOptionVariableInitiative], 0);
    clearDesignerRulePresets();
}

}  // namespace

#endif
