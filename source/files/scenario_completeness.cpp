// The completeness word of a scenario: one bit for each way in which it is not yet fully set up.
#include "files/scenario_completeness.h"

namespace {

constexpr ScenarioCaution kCautions[] = {
    {0, "ENVIRONMENT_CAUTION", false},     {1, "CALENDAR_CAUTION", false},
    {2, "FORCES0_CAUTION", false},         {3, "FORCES1_CAUTION", false},
    {4, "FORMATIONS0_CAUTION", false},     {5, "FORMATIONS1_CAUTION", false},
    {6, "UNITS_DEFINED0_CAUTION", true},   {7, "UNITS_DEFINED1_CAUTION", true},
    {8, "UNITS_ASSIGNED0_CAUTION", true},  {9, "UNITS_ASSIGNED1_CAUTION", true},
    {10, "UNITS_DEPLOYED0_CAUTION", true}, {11, "UNITS_DEPLOYED1_CAUTION", true},
    {12, "SUPPLIES0_CAUTION", true},       {13, "SUPPLIES1_CAUTION", true},
    {14, "OBJECTIVES0_CAUTION", true},     {15, "OBJECTIVES1_CAUTION", true},
    {16, "REPLACEMENTS0_CAUTION", false},  {17, "REPLACEMENTS1_CAUTION", false},
    {18, "EVENTS_CAUTION", false},         {19, "MAP_CAUTION", false},
    {20, "MAP_BOUNDARIES_CAUTION", false}, {21, "PLACE_NAMES_CAUTION", false},
    {22, "DESCRIPTION_CAUTION", false},    {23, "OWNERSHIP_CAUTION", false},
    {24, "BAD_EVENTS_CAUTION", true},
};

}  // namespace

std::uint32_t scenarioFlagWordFromFacts(const ScenarioCompletenessFacts& f)
{
    const bool bits[25] = {
        f.defaultEnvironment,          f.defaultCalendar,
        f.defaultForceSettings[0],     f.defaultForceSettings[1],
        f.noFormationWithLiveUnit[0],  f.noFormationWithLiveUnit[1],
        f.noLiveUnit[0],               f.noLiveUnit[1],
        f.liveUnitWithoutFormation[0], f.liveUnitWithoutFormation[1],
        f.liveUnitNotDeployed[0],      f.liveUnitNotDeployed[1],
        f.noSupplyPointOnMap[0],       f.noSupplyPointOnMap[1],
        f.formationObjectiveMissing[0], f.formationObjectiveMissing[1],
        f.noReplacements[0],           f.noReplacements[1],
        f.noActiveEvent,               f.emptyMap,
        f.fullSizeMapBoundaries,       f.noPlaceNameOnMap,
        f.emptyDescription,            f.noOwnedEmptyHex,
        f.badEventCombination,
    };
    std::uint32_t word = 0;
    for (unsigned bit = 0; bit < 25; ++bit) {
        if (bits[bit]) {
            word |= 1u << bit;
        }
    }
    return word;
}

std::span<const ScenarioCaution> scenarioCautions()
{
    return kCautions;
}

std::string_view scenarioSummaryKey(std::uint32_t word)
{
    if ((word & kCriticalScenarioFlags) != 0) {
        return "SCENARIO_INVALID_STRING";
    }
    return word != 0 ? "SCENARIO_FLAKEY_STRING" : "SCENARIO_VALID_STRING";
}
