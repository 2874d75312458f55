// The completeness word of a scenario: one bit for each way in which it is not yet fully set up.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

struct EventRecord;

// What the word is made of, gathered from the scenario in memory; index 0 is force 1, 1 force 2.
struct ScenarioCompletenessFacts {
    bool defaultEnvironment = false;           // first four environment values are 4, 0, 1, 5
    bool defaultCalendar = false;              // turn length 4, 06:00 6 Sep 1939, final turn 11
    bool defaultForceSettings[2] = {};         // proficiency and supply both 100
    bool noFormationWithLiveUnit[2] = {};
    bool noLiveUnit[2] = {};                   // no unit with a slot NUMBER above 0
    bool liveUnitWithoutFormation[2] = {};
    bool liveUnitNotDeployed[2] = {};          // status 0
    bool noSupplyPointOnMap[2] = {};
    bool formationObjectiveMissing[2] = {};    // no formation with a live unit, or one whose first objective is off the map
    bool noReplacements[2] = {};               // every pool has available, rate, start and inventory 0
    bool noActiveEvent = false;                // trigger 1..15 and effect 1..73
    bool emptyMap = false;                     // every byte of every hex is 0
    bool fullSizeMapBoundaries = false;        // largest column and row both 699
    bool noPlaceNameOnMap = false;
    bool emptyDescription = false;
    bool noOwnedEmptyHex = false;              // no hex without units has its owner bit set
    bool badEventCombination = false;          // an active event whose trigger and effect may not go together
};

// Whether an active event's trigger and effect may go together (the turn engine's rule); events
// for which it answers false set the bad-events bit.
using EventCombinationCheck = std::function<bool(const EventRecord& event)>;

// The turn engine's rule: the event's trigger and effect may go together.
bool eventCombinationAllowed(const EventRecord& event);

// Gathers the facts from the scenario in memory (units, formations, supply points, replacement
// pools, events, the map and the scenario records). The description is the scenario file's own
// text; without a combination check the bad-events bit stays clear. Reads only.
ScenarioCompletenessFacts gatherScenarioCompletenessFacts(std::string_view description,
                                                          const EventCombinationCheck& combinationAllowed);
// The completeness word of the scenario in memory.
std::uint32_t computeScenarioFlagWord(std::string_view description, const EventCombinationCheck& combinationAllowed);

// The word: bit n is the n-th entry of scenarioCautions(); bits 25 to 31 are 0.
std::uint32_t scenarioFlagWordFromFacts(const ScenarioCompletenessFacts& facts);

struct ScenarioCaution {
    unsigned bit;
    std::string_view textKey;  // the caution text's key in the text table
    bool critical;
};
// The 25 cautions in bit order.
std::span<const ScenarioCaution> scenarioCautions();

// Bits 6 to 15 and 24.
inline constexpr std::uint32_t kCriticalScenarioFlags = 0x0100FFC0u;

// The key of the summary text: SCENARIO_INVALID_STRING when a critical bit is set,
// SCENARIO_FLAKEY_STRING when another bit is, SCENARIO_VALID_STRING otherwise.
std::string_view scenarioSummaryKey(std::uint32_t word);

// The word of the scenario in memory, its own description and the turn engine's event rule.
std::uint32_t currentScenarioFlagWord();
// "Caution: This scenario is not fully defined." when a critical bit is set, "This scenario is
// valid, but may need additional work." for another set bit, else "This scenario is valid.".
std::string scenarioValidityTextFor(std::uint32_t flagWord);
std::string scenarioValidityText();
