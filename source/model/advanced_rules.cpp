// The advanced rules and the designer's presets of them.
#include "model/advanced_rules.h"

#include "model/scenario_state.h"
#include "text/game_text.h"

namespace {

// Links each advanced rule to one word of gameOptions.option and turns the designer's presets into
// writes to those words. The table gives, per rule number, the option, its texts and whether the
// word is stored inverted; isAdvancedRuleOn and setAdvancedRule go through it, so callers deal in
// plain on and off. The arrays in designerRulePresets are indexed by the same rule numbers.
// applyDesignerRulePresets reads them and writes through setAdvancedRule, while the remaining
// functions query or clear the presets and leave the game options alone.
constexpr AdvancedRule rule(int option, const char* const* label, const char* const* help,
                            const char* const* status, bool inverted = false)
{
    return AdvancedRule{option, inverted, TextRef{label}, TextRef{help}, TextRef{status}};
}

}  // namespace

// The position in this table is the rule number used by callers and by the preset arrays, so
// reordering would attach stored presets to other rules. The inverted entry has to stay at index
// 8, kAdvancedRulesRule.
const AdvancedRule advancedRules[kAdvancedRuleCount] = {
    rule(kOptionCommandAndControl, &COMMAND_AND_CONTROL_STRING, &COMMAND_AND_CONTROL_HELP_STRING,
         &COMMAND_AND_CONTROL_INFO_STRING),
    rule(kOptionScenarioVariability, &SCENARIO_VARIABILITY_STRING, &SCENARIO_VARIABILITY_HELP_STRING,
         &SCENARIO_VARIABILITY_INFO_STRING),
    rule(kOptionFogOfWar, &FOG_OF_WAR_STRING, &FOG_OF_WAR_HELP_STRING, &FOG_OF_WAR_INFO_STRING),
    rule(kOptionEnvironment, &ENVIRONMENT_RULES_STRING, &ENVIRONMENT_RULES_HELP_STRING,
         &ENVIRONMENT_RULES_INFO_STRING),
    rule(kOptionActiveDisengagement, &ACTIVE_DISENGAGEMENT_STRING, &ACTIVE_DISENGAGEMENT_HELP_STRING,
         &ACTIVE_DISENGAGEMENT_INFO_STRING),
    rule(kOptionNoBorders, &NOBORDERS_STRING, &NOBORDERS_HELP_STRING, &NOBORDERS_INFO_STRING),
    rule(kOptionHighSupply, &HIGH_SUPPLY_STRING, &HIGH_SUPPLY_HELP_STRING, &HIGH_SUPPLY_INFO_STRING),
    rule(kOptionNewFlankingRules, &NEW_FLANKING_STRING, &NEW_FLANKING_HELP_STRING, &NEW_FLANKING_INFO_STRING),
    // Stored as "Advanced Rules off", so 0 means on.
    rule(kOptionAdvancedRulesOff, &ADVANCED_RULES_STRING, &ADVANCED_RULES_HELP_STRING, &ADVANCED_RULES_INFO_STRING,
         true),
    rule(kOptionNewTurnOrderRules, &NEW_TURN_ORDER_STRING, &NEW_TURN_ORDER_HELP_STRING,
         &NEW_TURN_ORDER_INFO_STRING),
    rule(kOptionNewSupplyRules, &NEW_SUPPLY_STRING, &NEW_SUPPLY_HELP_STRING, &NEW_SUPPLY_INFO_STRING),
    rule(kOptionTrustedPbem, &TRUSTED_PBEM_STRING, &TRUSTED_PBEM_HELP_STRING, &TRUSTED_PBEM_INFO_STRING),
    rule(kOptionNewBridgeRules, &COMPLEX_BRIDGE_BLOWING_STRING, &COMPLEX_BRIDGE_BLOWING_HELP_STRING,
         &COMPLEX_BRIDGE_BLOWING_INFO_STRING),
    rule(kOptionNewMudAndSnowRules, &NEW_MUD_AND_SNOW_RULES_STRING, &NEW_MUD_AND_SNOW_RULES_HELP_STRING,
         &NEW_MUD_AND_SNOW_RULES_INFO_STRING),
    rule(kOptionVariableInitiative, &VARIABLE_INITIATIVE_STRING, &VARIABLE_INITIATIVE_HELP_STRING,
         &VARIABLE_INITIATIVE_INFO_STRING),
    rule(kOptionNewDensityRules, &NEW_DENSITY_RULES_STRING, &NEW_DENSITY_RULES_HELP_STRING,
         &NEW_DENSITY_RULES_INFO_STRING),
};

bool isAdvancedRuleOn(int rule)
{
    if (rule < 0 || rule >= kAdvancedRuleCount)
        return false;
    const AdvancedRule& r = advancedRules[rule];
    // The != between two booleans is an exclusive or. A stored 0 means off for a normal rule
    // (false != false), but on for the inverted one (false != true).
    return (gameOptions.option[r.option] != 0) != r.inverted;
}

void setAdvancedRule(int rule, bool on)
{
    if (rule < 0 || rule >= kAdvancedRuleCount)
        return;
    const AdvancedRule& r = advancedRules[rule];
    // This parses as (on != r.inverted) ? 1 : 0, so switching the inverted rule on stores 0.
    gameOptions.option[r.option] = on != r.inverted ? 1 : 0;
}

void applyDesignerRulePresets()
{
    for (int rule = 0; rule < kAdvancedRuleCount; ++rule) {
        const int preset = designerRulePresets.preset[rule];
        if (preset == kPresetDoNotCare)
            continue;
        const bool overridden = designerRulePresets.override_[rule] != 0;
        // An override flips the preset: kPresetOff with an override gives false != true, so the
        // rule goes on. The result comes from the preset and not from the current option, so
        // applying it again changes nothing.
        setAdvancedRule(rule, (preset == kPresetOn) != overridden);
    }
}

bool hasDesignerRulePresets()
{
    for (const std::int32_t preset : designerRulePresets.preset)
        if (preset != kPresetDoNotCare)
            return true;
    return false;
}

bool hasPresetOverrides()
{
    for (const std::uint8_t overridden : designerRulePresets.override_)
        if (overridden != 0)
            return true;
    return false;
}

void clearDesignerRulePresets()
{
    for (int rule = 0; rule < kAdvancedRuleCount; ++rule) {
        // This has to be written out, because a preset of 0 is kPresetOn and zero-filled presets
        // would force every rule on.
        designerRulePresets.preset[rule] = kPresetDoNotCare;
        designerRulePresets.override_[rule] = 0;
    }
}
