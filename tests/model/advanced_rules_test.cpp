// Tests of the advanced rules' switches and the designer's presets applied to them.
#include "model/advanced_rules.h"

#include "model/scenario_state.h"
#include "text/game_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the designer's presets through the global gameOptions and designerRulePresets and reads
// the option words back. A test fills in presets and override flags, calls
// applyDesignerRulePresets and compares the words, going from rule number to word through
// kRuleOptions. The other tests look at the queries over the presets, at rule numbers outside the
// list and at the texts. Both globals are copied before a test and put back after it, so a test
// may overwrite them freely.
class AdvancedRulesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The copies have to be taken before the two resets below, or TearDown would put back the
        // cleared state.
        saved_ = gameOptions;
        savedPresets_ = designerRulePresets;
        gameOptions = GameOptions{};
        clearDesignerRulePresets();
    }
    void TearDown() override
    {
        gameOptions = saved_;
        designerRulePresets = savedPresets_;
    }

private:
    GameOptions saved_{};
    DesignerRulePresets savedPresets_{};
};

// Which option word each rule drives, in the order the dialogs list them; the words 4, 6, 8 and
// 10 belong to none.
constexpr int kRuleOptions[kAdvancedRuleCount] = {0, 1, 2, 3, 5, 7, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// Every word starts at 7, a value that applying a preset does not write, so a stray write to
// another rule's word shows up.
TEST_F(AdvancedRulesTest, EachRulePresetOnWritesOnlyItsOwnWord_TheAdvancedRulesWordInverted)
{
    for (int rule = 0; rule < kAdvancedRuleCount; ++rule) {
        for (int word = 0; word < 20; ++word)
            gameOptions.option[word] = 7;
        // Without this the presets of the earlier rules would still be on and write their words
        // too.
        clearDesignerRulePresets();
        designerRulePresets.preset[rule] = kPresetOn;
        applyDesignerRulePresets();
        for (int word = 0; word < 20; ++word) {
            // For rule 0 this expects 1 in word 0 and 7 elsewhere; for kAdvancedRulesRule it
            // expects 0 in word 12, because that word is stored inverted.
            const int expected = word != kRuleOptions[rule] ? 7 : rule == kAdvancedRulesRule ? 0 : 1;
            EXPECT_EQ(gameOptions.option[word], expected) << "rule " << rule << ", word " << word;
        }
        // The query hides the inversion: it reports the rule as on whether its word holds 1 or,
        // for kAdvancedRulesRule, 0.
        EXPECT_TRUE(isAdvancedRuleOn(rule)) << rule;
    }
}

// An override turns a preset round: on with an override forces the rule off, and off with one
// forces it on. A "do not care" preset leaves the word alone, with or without an override.
TEST_F(AdvancedRulesTest, PresetTimesOverrideTable)
{
    struct Case {
        int rule;
        int preset;
        int overridden;
        int before;
        int after;  // the rule's option word
    };
    // Where a write is expected, before differs from after, so doing nothing would fail the case.
    // The row {0, kPresetOn, 1, 1, 0} starts word 0 at 1, and the overridden preset brings it to
    // 0.
    const Case cases[] = {
        // Command & Control, word 0.
        {0, kPresetOn, 0, 0, 1},
        {0, kPresetOff, 0, 1, 0},
        {0, kPresetOn, 1, 1, 0},
        {0, kPresetOff, 1, 0, 1},
        {0, kPresetDoNotCare, 0, 1, 1},
        {0, kPresetDoNotCare, 1, 0, 0},
        // Advanced Rules, word 12 stored inverted (0 = on).
        {kAdvancedRulesRule, kPresetOn, 0, 1, 0},
        {kAdvancedRulesRule, kPresetOff, 0, 0, 1},
        {kAdvancedRulesRule, kPresetOn, 1, 0, 1},
        {kAdvancedRulesRule, kPresetOff, 1, 1, 0},
        {kAdvancedRulesRule, kPresetDoNotCare, 1, 5, 5},
        // Variable Initiative, word 18.
        {14, kPresetOn, 0, 0, 1},
        // Any other preset counts as off.
        {15, 5, 0, 1, 0},
        {15, 5, 1, 0, 1},
        {13, -1, 0, 1, 0},
        // A word holding any value but 0 is forced all the same.
        {2, kPresetOff, 0, 3, 0},
    };
    for (const Case& c : cases) {
        // Clears the preset and override of the previous case, which may belong to another rule.
        clearDesignerRulePresets();
        const int word = kRuleOptions[c.rule];
        gameOptions.option[word] = c.before;
        designerRulePresets.preset[c.rule] = c.preset;
        designerRulePresets.override_[c.rule] = static_cast<std::uint8_t>(c.overridden);
        applyDesignerRulePresets();
        EXPECT_EQ(gameOptions.option[word], c.after)
            << "rule " << c.rule << ", preset " << c.preset << ", override " << c.overridden;
    }
}

// Rule 15 is the last of the list, so a scan that stopped early would miss it. A preset of 5
// counts as set, since it differs from kPresetDoNotCare.
TEST_F(AdvancedRulesTest, PresetsAndOverridesAreSeenAndClearedOverAllSixteen)
{
    EXPECT_FALSE(hasDesignerRulePresets());
    EXPECT_FALSE(hasPresetOverrides());
    designerRulePresets.preset[15] = 5;
    EXPECT_TRUE(hasDesignerRulePresets());
    designerRulePresets.preset[15] = kPresetDoNotCare;
    // An override on a "do not care" rule changes nothing, but counts as an override.
    designerRulePresets.override_[15] = 1;
    EXPECT_FALSE(hasDesignerRulePresets());
    EXPECT_TRUE(hasPresetOverrides());
    // Fills both arrays completely, so that an entry left out by the clearing would still hold its
    // old value.
    for (int rule = 0; rule < kAdvancedRuleCount; ++rule) {
        designerRulePresets.preset[rule] = kPresetOn;
        designerRulePresets.override_[rule] = 1;
    }
    clearDesignerRulePresets();
    for (int rule = 0; rule < kAdvancedRuleCount; ++rule) {
        EXPECT_EQ(designerRulePresets.preset[rule], kPresetDoNotCare) << rule;
        EXPECT_EQ(designerRulePresets.override_[rule], 0) << rule;
    }
}

// The numbers lie just below the list, just past its end and far beyond it. Reading gives false
// and setting is ignored, so callers may pass such a number without touching a word.
TEST_F(AdvancedRulesTest, RulesOutsideTheListAreNeverOnAndWriteNothing)
{
    const GameOptions before = gameOptions;
    for (const int rule : {-1, kAdvancedRuleCount, 1000}) {
        EXPECT_FALSE(isAdvancedRuleOn(rule));
        setAdvancedRule(rule, true);
    }
    for (int word = 0; word < 20; ++word)
        EXPECT_EQ(gameOptions.option[word], before.option[word]) << word;
}

// The index into advancedRules is the same rule number that the presets use, so reordering the
// table would put a label beside the wrong switch. The first rule, the inverted one and the last
// are compared by text, not by pointer.
TEST_F(AdvancedRulesTest, LabelsFollowTheDialogOrder)
{
    EXPECT_STREQ(advancedRules[0].label.get(), COMMAND_AND_CONTROL_STRING);
    EXPECT_STREQ(advancedRules[kAdvancedRulesRule].label.get(), ADVANCED_RULES_STRING);
    EXPECT_STREQ(advancedRules[kAdvancedRulesRule].checkBoxStatus.get(), ADVANCED_RULES_INFO_STRING);
    EXPECT_STREQ(advancedRules[15].help.get(), NEW_DENSITY_RULES_HELP_STRING);
}

}  // namespace
