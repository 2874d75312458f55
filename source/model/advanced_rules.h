// The sixteen advanced rules as the players switch them and the designer presets them: which
// game option each one drives, its texts, and the presets applied at every side start.
#pragma once

#include "model/name_tables.h"

inline constexpr int kAdvancedRuleCount = 16;
// The rule whose option word is stored inverted (0 means the rule is on).
inline constexpr int kAdvancedRulesRule = 8;

// One advanced rule: the game option it drives, its label, its help text and the status line of
// its preset boxes.
struct AdvancedRule {
    int option;
    bool inverted;
    TextRef label;
    TextRef help;
    TextRef checkBoxStatus;
};
// In the order the dialogs list them.
extern const AdvancedRule advancedRules[kAdvancedRuleCount];

// Whether rule `rule` is on now; false for a rule outside 0-15.
bool isAdvancedRuleOn(int rule);
// Writes the rule's option word: 1 for on and 0 for off, the other way round for the inverted one.
void setAdvancedRule(int rule, bool on);

// A designer's preset of one rule; any value other than these counts as off.
enum RulePreset : int { kPresetOn = 0, kPresetOff = 1, kPresetDoNotCare = 2 };

// Forces every preset rule: on for a preset of on, off for any other preset but "do not care",
// each the other way round where the first player overrode it. "Do not care" leaves the rule alone.
void applyDesignerRulePresets();
// At least one rule has a preset other than "do not care".
bool hasDesignerRulePresets();
// The first player overrode at least one preset (even one of a "do not care" rule).
bool hasPresetOverrides();
// Every preset "do not care", no override.
void clearDesignerRulePresets();
