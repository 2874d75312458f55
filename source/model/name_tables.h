// The name tables of the game's codes: one array per kind of code, indexed by the code, each
// entry naming a slot of the localized text table.
#pragma once

#include <cstdint>

// One entry of a name table: the address of a text slot, read afresh on every use so that a
// language loaded later shows at once in every table. A default entry is "no entry" (null).
class TextRef {
public:
    constexpr TextRef() = default;
    constexpr explicit TextRef(const char* const* slot) : slot_(slot) {}

    bool hasEntry() const { return slot_ != nullptr; }
    // The current text; null for no entry.
    const char* get() const { return slot_ != nullptr ? *slot_ : nullptr; }
    operator const char*() const { return get(); }

private:
    const char* const* slot_ = nullptr;
};

// One record of the country lookup: the text searched for in an equipment group text, and the
// flag it stands for.
struct CountryFlagKey {
    TextRef text;
    std::int32_t flag;
};

extern const TextRef monthNames[12];
extern const TextRef seasonNames[4];
extern const TextRef dayPartNames[4];
extern const TextRef hourClockNames[24];
extern const TextRef threeHourClockNames[8];
extern const TextRef hourShortNames[24];
extern const TextRef threeHourShortNames[8];
extern const TextRef quarterDayAmPmNames[4];
extern const TextRef halfDayAmPmNames[4];
extern const TextRef turnLengthNames[11];
extern const TextRef mapScaleNames[12];
extern const TextRef climateZoneNames[3];
extern const TextRef precipitationNames[5];
extern const TextRef skyConditionNames[3];
extern const TextRef temperatureNames[8];
extern const TextRef temperatureLongNames[8];
extern const TextRef terrainFeatureNames[46];
extern const TextRef unitSizeNames[12];
extern const TextRef supportScopeNames[4];
extern const TextRef forceEditorSupportScopeNames[4];
extern const TextRef formationOrdersNames[14];
extern const TextRef emphasisNames[3];
extern const TextRef replacementPriorityNames[6];
extern const TextRef movementClassNames[16];
extern const TextRef strengthKindNames[18];
extern const TextRef capabilityStrengthNames[14];
extern const TextRef counterValueNames[44];
extern const TextRef unitIconNames[128];
extern const TextRef equipmentIconNames[300];
extern const TextRef d3IconNames[387];
extern const TextRef flagNames[130];
extern const CountryFlagKey countryFlagKeys[131];
extern const TextRef eventTriggerNames[16];
extern const TextRef eventEffectNames[74];
extern const TextRef eventTriggerHelp[16];
extern const TextRef eventEffectHelp[74];
extern const TextRef valueOperationNames[4];
