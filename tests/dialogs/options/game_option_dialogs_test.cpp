// The advanced game options, read-only in a game by e-mail under way, and the designer's rule
// presets in their three modes: every click writes the rule or the preset at once.
#include "dialogs/options/game_option_dialog.h"
#include "dialogs/options/rule_presets_dialog.h"

#include "dialogs/dialog_entry_points.h"
#include "model/advanced_rules.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "option_editor_fixture.h"
#include "text/game_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// Which option word each rule's row drives, in row order.
constexpr int kRuleOptions[kAdvancedRuleCount] = {0, 1, 2, 3, 5, 7, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// Shared by both groups of tests through the two aliases below. It starts each test from default
// options, cleared presets, the play state and a game that is not by e-mail ('n'), so a test sets
// only what it is about.
class RuleDialogsTest : public OptionEditorTest {
protected:
    void SetUp() override
    {
        OptionEditorTest::SetUp();
        // The globals must be recorded before the resets below, or TearDown would put back the
        // reset values.
        restoredHere_.keep(gameOptions, designerRulePresets, programState, playMode);
        gameOptions = GameOptions{};
        clearDesignerRulePresets();
        programState = kStatePlay;
        playMode = 'n';
    }
    void TearDown() override
    {
        restoredHere_.restore();
        OptionEditorTest::TearDown();
    }
    static std::string label(int rule) { return advancedRules[rule].label.get(); }
    // The row of a rule: its label's panel.
    static BaseStackPanel* optionRow(int rule)
    {
        // A rule's label may also occur as text elsewhere, so only one whose parent is named
        // "StrItemPanel" counts. The result is null when no such row is shown.
        for (TextComponent* t : allInTopDialog<TextComponent>())
            if (t->text == label(rule) && t->parent != nullptr && std::string(t->parent->name) == "StrItemPanel")
                return dynamic_cast<BaseStackPanel*>(t->parent);
        return nullptr;
    }
    // Matches a whole text, not a part of one, so "ON" is not found inside a longer sentence.
    static bool shows(const std::string& text)
    {
        const std::vector<std::string> all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }

private:
    RestoredGlobals restoredHere_;
};

using GameOptionDialogTest = RuleDialogsTest;

TEST_F(GameOptionDialogTest, EachRowSwitchesOnlyItsOwnWord_TheUnlistedWordsAreNeverTouched)
{
    // The 16 rules cover 16 of the 20 option words. The other four get 9, a value no switch
    // writes, so any write to them would show.
    for (const int unlisted : {4, 6, 8, 10})
        gameOptions.option[unlisted] = 9;
    openDialogByClass("GameOptionDialog", DialogOpening::Push, 0);
    ASSERT_NE(top<GameOptionDialog>(), nullptr);
    for (int rule = 0; rule < kAdvancedRuleCount; ++rule) {
        // A full copy is taken before each click, so that every word except the rule's own can be
        // compared with it.
        const GameOptions before = gameOptions;
        ASSERT_NE(rowButton(label(rule)), nullptr) << label(rule);
        // The state is asked through isAdvancedRuleOn and not read from the word, because one rule
        // is on when its word is 0.
        const bool wasOn = isAdvancedRuleOn(rule);
        EXPECT_EQ(rowCaption(label(rule)), wasOn ? "On" : "Off") << label(rule);
        leftClick(*rowButton(label(rule)));
        EXPECT_NE(isAdvancedRuleOn(rule), wasOn) << label(rule);
        EXPECT_EQ(rowCaption(label(rule)), wasOn ? "Off" : "On") << label(rule);
        for (int word = 0; word < 20; ++word)
            if (word != kRuleOptions[rule]) {
                EXPECT_EQ(gameOptions.option[word], before.option[word]) << label(rule) << ", word " << word;
            }
    }
    for (const int unlisted : {4, 6, 8, 10})
        EXPECT_EQ(gameOptions.option[unlisted], 9) << unlisted;
}

TEST_F(GameOptionDialogTest, AdvancedRulesShowsTheInverseOfItsWord_AnyNonZeroWordIsOn)
{
    gameOptions.option[kOptionAdvancedRulesOff] = 0;
    // A word of 5 must read as "On", and the click below must write 0, not merely change the 5 to
    // another non-zero value.
    gameOptions.option[kOptionFogOfWar] = 5;
    openDialogByClass("GameOptionDialog", DialogOpening::Push, 0);
    const std::string advanced = label(kAdvancedRulesRule);
    EXPECT_EQ(rowCaption(advanced), "On");
    leftClick(*rowButton(advanced));
    EXPECT_EQ(gameOptions.option[kOptionAdvancedRulesOff], 1);
    EXPECT_EQ(rowCaption(advanced), "Off");
    leftClick(*rowButton(advanced));
    EXPECT_EQ(gameOptions.option[kOptionAdvancedRulesOff], 0);
    EXPECT_EQ(rowCaption(advanced), "On");

    EXPECT_EQ(rowCaption("Fog of War"), "On");
    EXPECT_EQ(rowButton("Fog of War")->toolTipStatus, "Fog of War On");
    EXPECT_EQ(rowButton("Fog of War")->toolTipText, FOG_OF_WAR_HELP_STRING);
    leftClick(*rowButton("Fog of War"));
    EXPECT_EQ(gameOptions.option[kOptionFogOfWar], 0);
    EXPECT_EQ(rowButton("Fog of War")->toolTipStatus, "Fog of War Off");
}

TEST_F(GameOptionDialogTest, ReadOnlyOnlyFromTheGameMenuWhileAGameByEmailIsInPlay)
{
    struct Case {
        const char* from;
        int state;
        char mode;
        DialogOpening how;
        int flag;
        bool editable;
    };
    // Read-only needs three things together: flag 0, play mode 'y', and a state of play or move
    // planning. Each editable case breaks at least one of them.
    const Case cases[] = {
        {"game menu, e-mail game in play", kStatePlay, 'y', DialogOpening::Push, 0, false},
        {"game menu, e-mail game planning moves", kStateMovePlanning, 'y', DialogOpening::Push, 0, false},
        {"game menu, ordinary game", kStatePlay, 'n', DialogOpening::Push, 0, true},
        {"game menu, e-mail game in the deployment editor", kStateDeploymentEditor, 'y', DialogOpening::Push, 0, true},
        {"title screen, e-mail play mode", kStateEntryScreen, 'y', DialogOpening::Push, 1, true},
        {"title screen flag in play", kStatePlay, 'y', DialogOpening::Push, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        programState = c.state;
        playMode = c.mode;
        // Set again for every case, because the click in an editable case turns the rule off.
        gameOptions.option[kOptionFogOfWar] = 1;
        openDialogByClass("GameOptionDialog", c.how, c.flag);
        ASSERT_NE(top<GameOptionDialog>(), nullptr);
        EXPECT_EQ(top<GameOptionDialog>()->editable, c.editable);
        // An editable dialog shows its states as buttons and a read-only one has none, so the
        // state is reached below as the row's second child, which works for both.
        EXPECT_EQ(allInTopDialog<WideTextButtonComponent>().empty(), !c.editable);
        BaseStackPanel* row = optionRow(2);  // Fog of War
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->children.size(), 2u);
        const BaseComponent& state = *row->children[1];
        // A read-only state keeps its tooltips; a click on it changes nothing.
        EXPECT_EQ(state.toolTipStatus, "Fog of War On");
        EXPECT_EQ(state.toolTipText, FOG_OF_WAR_HELP_STRING);
        leftClick(state);
        EXPECT_EQ(gameOptions.option[kOptionFogOfWar], c.editable ? 0 : 1);
        closeAllDialogs();
    }
}

TEST_F(GameOptionDialogTest, TheExitButtonAndItsKeysClose)
{
    // Key 0 stands for a click on the button itself; the other two values are real keys.
    for (const int key : {0, platform::VK_ESCAPE, platform::VK_RETURN}) {
        openDialogByClass("GameOptionDialog", DialogOpening::Push, 0);
        StandardLargeButtonComponent* exit = picture(0);
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->id, -27);
        EXPECT_EQ(exit->toolTipText, "Click here to exit.");
        EXPECT_EQ(exit->toolTipStatus, "This is the exit button.");
        if (key == 0)
            leftClick(*exit);
        else
            filterDialogMessage(platform::activeWindow(), platform::WM_KEYDOWN, static_cast<std::uintptr_t>(key), 0);
        EXPECT_EQ(top<GameOptionDialog>(), nullptr) << key;
        // Clears the stack even if the check above failed, so that one key's failure does not
        // spoil the next round.
        closeAllDialogs();
    }
}

using RulePresetsDialogTest = RuleDialogsTest;

TEST_F(RulePresetsDialogTest, DesignerGridBoxesActAsOneChoice_APresetOutsideTheChoicesChecksNone)
{
    // 5 is none of the three choices 0, 1 and 2, so no box of rule 15 may be checked until one is
    // clicked.
    designerRulePresets.preset[15] = 5;
    openDialogByClass("DesignerGameOptionPresetDialog", DialogOpening::Replace, 1);
    ASSERT_NE(top<DesignerGameOptionPresetDialog>(), nullptr);
    EXPECT_EQ(top<DesignerGameOptionPresetDialog>()->mode, PresetDialogMode::Designer);
    EXPECT_TRUE(shows("ADVANCED RULE") && shows("ON") && shows("OFF") && shows("DO NOT CARE"));
    // The boxes are collected anew on each call, so no pointer is kept across a click that may
    // rebuild the grid.
    auto boxes = [] { return allInTopDialog<CheckBoxComponent>(); };
    ASSERT_EQ(boxes().size(), 48u);
    auto checked = [&](int rule) {
        std::vector<bool> marks;
        // The boxes run row by row, three to a rule: rule 8 has boxes 24, 25 and 26 for on, off
        // and do not care.
        for (int choice = 0; choice < 3; ++choice)
            marks.push_back(boxes()[rule * 3 + choice]->isChecked);
        return marks;
    };
    EXPECT_EQ(checked(0), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(checked(15), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(boxes()[8 * 3]->toolTipStatus, "Advanced Rules checkboxes.");
    const char* help[3] = {"Click here to turn the rule ON.", "Click here to turn the rule OFF.",
                           "Click here if you DO NOT CARE how the rule is set."};
    for (int choice = 0; choice < 3; ++choice)
        EXPECT_EQ(boxes()[8 * 3 + choice]->toolTipText, help[choice]);
    struct Click {
        int rule;
        int choice;
    };
    // The column number is the value stored. Rule 0 passes through all three choices, while rule
    // 15 starts from its unlisted value 5; each click must leave exactly one box of the row
    // checked.
    const Click clicks[] = {{0, 0}, {0, 1}, {15, 2}, {15, 0}, {8, 1}, {0, 2}};
    for (const Click& c : clicks) {
        leftClick(*boxes()[c.rule * 3 + c.choice]);
        EXPECT_EQ(designerRulePresets.preset[c.rule], c.choice) << c.rule;
        std::vector<bool> expected(3, false);
        expected[c.choice] = true;
        EXPECT_EQ(checked(c.rule), expected) << c.rule;
    }
    // Rule 3 was never clicked, so it still has the value that clearing the presets gave it.
    EXPECT_EQ(designerRulePresets.preset[3], kPresetDoNotCare);
}

TEST_F(RulePresetsDialogTest, TheDesignerCommandOpensNothingInAGameByEmail)
{
    playMode = 'y';
    openDialogByClass("DesignerGameOptionPresetDialog", DialogOpening::Replace, 1);
    EXPECT_TRUE(dialogStack().empty());
    playMode = 'n';
    programState = kStateMapEditor;
    // The command takes the place of the top dialog.
    openDialogByClass("GameOptionDialog", DialogOpening::Push, 0);
    // This opening replaces the top dialog, so the stack stays at one entry where a push would
    // make two.
    openDialogByClass("DesignerGameOptionPresetDialog", DialogOpening::Replace, 1);
    ASSERT_EQ(dialogStack().size(), 1u);
    EXPECT_NE(top<DesignerGameOptionPresetDialog>(), nullptr);
}

TEST_F(RulePresetsDialogTest, FirstPlayerSeesThePresetsAndTogglesOverrides)
{
    designerRulePresets.preset[0] = kPresetOn;
    designerRulePresets.preset[8] = kPresetOff;
    designerRulePresets.preset[15] = 5;
    pushDialog(std::make_shared<DesignerGameOptionPresetDialog>(PresetDialogMode::FirstPlayer));
    EXPECT_TRUE(shows("The designer has made the following Advanced Rules Preference Presets:"));
    EXPECT_TRUE(shows("PREFERENCE") && shows("OVERRIDE"));
    EXPECT_TRUE(shows("You may override any of the preferences you want."));
    EXPECT_TRUE(shows("But be aware that your opponent will receive an alert about any overrides you make."));
    // The listed rules in order, each with its preset.
    std::vector<std::string> listed;
    // The outer loop follows the texts as shown, so the result keeps the order on screen. Rules
    // left at do not care must not appear at all.
    for (const std::string& t : texts())
        for (int rule = 0; rule < kAdvancedRuleCount; ++rule)
            if (t == label(rule))
                listed.push_back(t);
    EXPECT_EQ(listed, (std::vector<std::string>{"Command & Control", "Advanced Rules", "New Density Rules"}));
    const std::vector<std::string> all = texts();
    EXPECT_EQ(std::count(all.begin(), all.end(), "was set ON"), 1);
    // Rule 8 is preset off, and rule 15 with its value 5 is also worded as off, which makes two.
    EXPECT_EQ(std::count(all.begin(), all.end(), "was set OFF"), 2);
    auto boxes = [] { return allInTopDialog<CheckBoxComponent>(); };
    // The boxes follow the listed rules and not the rule numbers: box 1 belongs to rule 8 and box
    // 2 to rule 15.
    ASSERT_EQ(boxes().size(), 3u);
    EXPECT_EQ(boxes()[1]->toolTipText, "Click to toggle Override option.");
    EXPECT_EQ(boxes()[1]->toolTipStatus, "Advanced Rules checkboxes.");
    leftClick(*boxes()[1]);
    EXPECT_EQ(designerRulePresets.override_[8], 1);
    EXPECT_TRUE(boxes()[1]->isChecked);
    leftClick(*boxes()[1]);
    EXPECT_EQ(designerRulePresets.override_[8], 0);
    EXPECT_FALSE(boxes()[1]->isChecked);
    leftClick(*boxes()[2]);
    EXPECT_EQ(designerRulePresets.override_[15], 1);
    // The choices take effect when the side start applies the presets after the dialog.
    EXPECT_EQ(gameOptions.option[kOptionNewDensityRules], 0);
    // Clicking an override only marks it. Applying the presets then reverses the overridden one:
    // rule 15 counts as off, so its option word goes from 0 to 1.
    applyDesignerRulePresets();
    EXPECT_EQ(gameOptions.option[kOptionNewDensityRules], 1);
}

TEST_F(RulePresetsDialogTest, SecondPlayerReadsTheOverriddenRulesOnly)
{
    designerRulePresets.preset[3] = kPresetOn;
    designerRulePresets.override_[3] = 1;
    designerRulePresets.preset[15] = 5;
    designerRulePresets.override_[15] = 1;
    designerRulePresets.preset[0] = kPresetOff;  // not overridden
    designerRulePresets.override_[1] = 1;        // "do not care": not listed
    pushDialog(std::make_shared<DesignerGameOptionPresetDialog>(PresetDialogMode::SecondPlayer));
    std::vector<std::string> lines = texts();
    const auto intro = std::find(lines.begin(), lines.end(), "Your opponent has overridden the following designer preferences:");
    ASSERT_NE(intro, lines.end());
    // Everything after the introduction is compared, so a line for rule 0 (not overridden) or rule
    // 1 (do not care) would fail the test.
    EXPECT_EQ(std::vector<std::string>(intro + 1, lines.end()),
              (std::vector<std::string>{"Environment was set ON and was overridden to OFF.",
                                        "New Density Rules was set OFF and was overridden to ON."}));
    EXPECT_TRUE(allInTopDialog<CheckBoxComponent>().empty());
    EXPECT_EQ(presetOverrideLine(1), "");
    // Indexes just outside the table, -1 and 16, give an empty line instead of reading past its
    // ends.
    EXPECT_EQ(presetOverrideLine(-1), "");
    EXPECT_EQ(presetOverrideLine(kAdvancedRuleCount), "");
}

TEST_F(RulePresetsDialogTest, TheSideStartShowsTheFirstOrSecondPlayersDialogAndWaits)
{
    struct Case {
        int flag;
        PresetDialogMode mode;
    };
    // With the Show opening, flag 1 means the first player and 2 the second. The same flag 1 with
    // Replace gives the designer's grid, so the flag has meaning only together with the opening.
    for (const Case& c : {Case{1, PresetDialogMode::FirstPlayer}, Case{2, PresetDialogMode::SecondPlayer}}) {
        std::vector<PresetDialogMode> shown;
        // The observer notes the mode and closes the dialog at once; the opening call waits for
        // that close, so without it the test would not go on.
        setDialogShownObserver([&shown](const std::shared_ptr<BaseDialog>& dialog) {
            if (auto* presets = dynamic_cast<DesignerGameOptionPresetDialog*>(dialog.get()))
                shown.push_back(presets->mode);
            closeDialog(dialog);
        });
        openDialogByClass("DesignerGameOptionPresetDialog", DialogOpening::Show, c.flag);
        // The observer holds a reference to the local vector and must be removed before that
        // vector goes out of scope.
        setDialogShownObserver(nullptr);
        EXPECT_EQ(shown, std::vector<PresetDialogMode>{c.mode}) << c.flag;
        EXPECT_TRUE(dialogStack().empty());
    }
}

}  // namespace
}  // namespace zarvonne::test
