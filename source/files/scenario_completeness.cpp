// The completeness word of a scenario: one bit for each way in which it is not yet fully set up.
#include "files/scenario_completeness.h"

#include "model/event_rules.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "base/text_helpers.h"
#include "files/scenario_file.h"
#include "text/game_text.h"

#include <algorithm>
#include <vector>

// Turns the scenario tables in memory into a bit word of what is still missing or left at its
// defaults, and chooses a summary from that word. gatherScenarioCompletenessFacts fills a struct
// of booleans, calling gatherForce once per force; scenarioFlagWordFromFacts packs them, and the
// word alone then decides the summary key or text. No result is kept between calls, so the
// scenario must be in memory before a word is asked for. The event rule is handed in as a
// callable; the one here needs the effect to suit the trigger and the trigger to suit the effect.
bool eventCombinationAllowed(const EventRecord& event)
{
    return isEffectValidForTrigger(event, event.effect) && isTriggerValidForEffect(event, event.trigger);
}

namespace {

// The third value must agree with kCriticalScenarioFlags, which holds the same choice as a mask:
// entries 6 to 15 and 24 are true here and set there. The order must also match the array in
// scenarioFlagWordFromFacts.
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

// Records outside these ranges count as unused slots, so they neither clear noActiveEvent nor
// reach the combination check.
bool isActiveEvent(const EventRecord& event)
{
    return event.trigger >= 1 && event.trigger <= 15 && event.effect >= 1 && event.effect <= 73;
}

// Fills the entries of one force. The formation pass must come first, because the unit pass looks
// up in `assigned` whether a formation lists the unit.
void gatherForce(int force, ScenarioCompletenessFacts& f)
{
    // Units that some formation of the force lists.
    std::vector<bool> assigned(kUnitsPerForce, false);
    bool anyFormationWithLiveUnit = false;
    bool objectiveMissing = false;
    for (int index = 0; index < kFormationsPerForce; ++index) {
        const FormationRecord& formation = formationTable[force][index];
        for (const std::int32_t unit : formation.units) {
            // Formations store unit numbers that run on across both forces. Subtracting the
            // force's first number gives a local index, and entries that belong to no unit of this
            // force are passed over.
            const int local = unit - force * kUnitsPerForce;
            if (local >= 0 && local < kUnitsPerForce) {
                assigned[static_cast<std::size_t>(local)] = true;
            }
        }
        // Formations without live units are left out, so an unused slot with no objective does not
        // raise the objective caution.
        if (formationHasLiveUnits(&formation, false)) {
            anyFormationWithLiveUnit = true;
            const Objective& first = formation.objectives[0][0];
            objectiveMissing = objectiveMissing || !isOnMap(first.column, first.row);
        }
    }
    f.noFormationWithLiveUnit[force] = !anyFormationWithLiveUnit;
    // A force with no live formation sets this fact as well as noFormationWithLiveUnit. For force
    // 0 that is bit 4, which is not critical, and bit 14, which is.
    f.formationObjectiveMissing[force] = !anyFormationWithLiveUnit || objectiveMissing;

    bool anyLive = false;
    for (int local = 0; local < kUnitsPerForce; ++local) {
        const CUnitType* unit = unitAt(force * kUnitsPerForce + local);
        if (!unitHasEquipment(unit)) {
            continue;
        }
        anyLive = true;
        // Both facts are judged for units with equipment only. A force without such units
        // therefore sets noLiveUnit but leaves these two clear.
        f.liveUnitWithoutFormation[force] = f.liveUnitWithoutFormation[force] || !assigned[static_cast<std::size_t>(local)];
        f.liveUnitNotDeployed[force] = f.liveUnitNotDeployed[force] || unitStatus(unit) == kStatusNotDeployed;
    }
    f.noLiveUnit[force] = !anyLive;

    f.defaultForceSettings[force] = forceNames[force].proficiency == 100 && forceNames[force].supply == 100;
    f.noSupplyPointOnMap[force] = std::none_of(std::begin(supplyPoints[force]), std::end(supplyPoints[force]),
                                               [](const SupplyPoint& p) { return isOnMap(p.column, p.row); });
    // the end field of a pool is not looked at
    f.noReplacements[force] =
        std::all_of(std::begin(replacementPools[force]), std::end(replacementPools[force]), [](const ReplacementNode& n) {
            return n.available == 0 && n.rate == 0 && n.start == 0 && n.inventory == 0;
        });
}

}  // namespace

ScenarioCompletenessFacts gatherScenarioCompletenessFacts(std::string_view description,
                                                          const EventCombinationCheck& combinationAllowed)
{
    ScenarioCompletenessFacts f;
    const ScenarioEnvironment& e = scenarioEnvironment;
    // The fact holds only while all four values are untouched; changing a single one clears it.
    f.defaultEnvironment = e.scale == 4 && e.zone == 0 && e.precipitation == 1 && e.temperature == 5;
    const ScenarioCalendar& c = scenarioCalendar;
    f.defaultCalendar = c.turnLength == 4 && c.startHour == 6 && c.startDay == 6 && c.startMonth == 9 &&
                        c.startYear == 1939 && c.finalTurn == 11;
    gatherForce(0, f);
    gatherForce(1, f);

    f.noActiveEvent = true;
    // The loop has no early exit, since a bad combination may sit in the last active event.
    for (const EventRecord& event : eventTable) {
        if (!isActiveEvent(event)) {
            continue;
        }
        f.noActiveEvent = false;
        // The empty callable is tested first because calling an empty std::function throws.
        if (combinationAllowed && !combinationAllowed(event)) {
            f.badEventCombination = true;
        }
    }

    // The whole array is scanned, whatever the current map boundaries are, and the scan stops at
    // the first byte that is not 0.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(terrainGrid);
    f.emptyMap = std::all_of(bytes, bytes + sizeof terrainGrid, [](std::uint8_t b) { return b == 0; });
    f.fullSizeMapBoundaries = mapMaxColumn == kLargestMapIndex && mapMaxRow == kLargestMapIndex;
    f.noPlaceNameOnMap = std::none_of(std::begin(placeNames), std::end(placeNames),
                                      [](const PlaceRecord& p) { return isOnMap(p.column, p.row); });
    f.emptyDescription = description.empty();

    // Assumed true until one hex disproves it. The break leaves only the row loop; the flag in the
    // column loop's condition ends the outer one.
    f.noOwnedEmptyHex = true;
    for (int column = 0; column <= mapMaxColumn && f.noOwnedEmptyHex; ++column) {
        for (int row = 0; row <= mapMaxRow; ++row) {
            const int hex = hexIndex(column, row);
            // A list head equal to kUnitCount means that no unit stands in the hex, as valid unit
            // numbers lie below it.
            if (hexUnitHead[hex] == kUnitCount && (terrainGrid[hex].ownerAndWeather & 0x01) != 0) {
                f.noOwnedEmptyHex = false;
                break;
            }
        }
    }
    return f;
}

std::uint32_t computeScenarioFlagWord(std::string_view description, const EventCombinationCheck& combinationAllowed)
{
    return scenarioFlagWordFromFacts(gatherScenarioCompletenessFacts(description, combinationAllowed));
}

// The position in the array is the bit number. For example, noLiveUnit[0] stands at index 6 and
// gives 1u << 6 = 0x40, which lies in the critical mask. A new fact needs its place here, an entry
// in kCautions, a larger count in both the array and the loop and, if critical, a bit in the mask.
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

// The critical test comes first, so 0x41, with bits 0 and 6 set, is invalid, while 0x01 is only
// flaky.
std::string_view scenarioSummaryKey(std::uint32_t word)
{
    if ((word & kCriticalScenarioFlags) != 0) {
        return "SCENARIO_INVALID_STRING";
    }
    return word != 0 ? "SCENARIO_FLAKEY_STRING" : "SCENARIO_VALID_STRING";
}

std::uint32_t currentScenarioFlagWord()
{
    return computeScenarioFlagWord(
        boundedText(scenarioFile.header.description, sizeof scenarioFile.header.description), eventCombinationAllowed);
}

// Must test in the same order as scenarioSummaryKey, so that the key and the text tell the same
// for one word.
std::string scenarioValidityTextFor(std::uint32_t flagWord)
{
    if ((flagWord & kCriticalScenarioFlags) != 0)
        return SCENARIO_INVALID_STRING;
    if (flagWord != 0)
        return SCENARIO_FLAKEY_STRING;
    return SCENARIO_VALID_STRING;
}

std::string scenarioValidityText() { return scenarioValidityTextFor(currentScenarioFlagWord()); }
