// The completeness word: bit positions, critical bits and the summary text.
#include "files/scenario_completeness.h"
#include "model/formation_table.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

#include <gtest/gtest.h>

// Per-force facts take two neighbouring bits, force 0 on the even one and force 1 on the odd one.
// Four such facts true for both forces give eight bits, hence 0xF0F0. Bits 8 to 11 belong to
// per-force facts that are left false here.
TEST(ScenarioCompleteness, EmptyScenarioIsCritical)
{
    // no units, no formations, no supply points on the map
    ScenarioCompletenessFacts facts;
    for (int force = 0; force < 2; ++force) {
        facts.noFormationWithLiveUnit[force] = true;
        facts.noLiveUnit[force] = true;
        facts.noSupplyPointOnMap[force] = true;
        facts.formationObjectiveMissing[force] = true;
    }
    const std::uint32_t word = scenarioFlagWordFromFacts(facts);
    EXPECT_EQ(word, 0x0000F0F0u);  // bits 4-7 and 12-15; 8-11 stay clear
    EXPECT_EQ(scenarioSummaryKey(word), "SCENARIO_INVALID_STRING");
}

// Four unrelated facts must come out as four separate bits: 0x2, 0x800, 0x100000 and 0x1000000,
// together 0x1100802. Using liveUnitNotDeployed[1] also shows that the second force lands on bit
// 11, not 10.
TEST(ScenarioCompleteness, EveryFactHasItsOwnBitAndCaution)
{
    ScenarioCompletenessFacts facts;
    facts.defaultCalendar = true;
    facts.liveUnitNotDeployed[1] = true;
    facts.fullSizeMapBoundaries = true;
    facts.badEventCombination = true;
    const std::uint32_t word = scenarioFlagWordFromFacts(facts);
    EXPECT_EQ(word, (1u << 1) | (1u << 11) | (1u << 20) | (1u << 24));
    // There is one caution per bit from 0 to 24, and the list is indexed by bit number, so its
    // order matters as much as its length.
    ASSERT_EQ(scenarioCautions().size(), 25u);
    EXPECT_EQ(scenarioCautions()[11].textKey, "UNITS_DEPLOYED1_CAUTION");
    EXPECT_EQ(scenarioCautions()[24].textKey, "BAD_EVENTS_CAUTION");
    // Whether a bit is critical is recorded twice, in the caution list and in the
    // kCriticalScenarioFlags mask. This loop keeps the two in step, so a change to one needs the
    // same change to the other.
    for (const ScenarioCaution& c : scenarioCautions()) {
        EXPECT_EQ(c.critical, ((kCriticalScenarioFlags >> c.bit) & 1) != 0) << c.textKey;
    }
}

TEST(ScenarioCompleteness, SummaryFollowsTheWorstBit)
{
    EXPECT_EQ(scenarioSummaryKey(0), "SCENARIO_VALID_STRING");
    EXPECT_EQ(scenarioSummaryKey(1u << 18), "SCENARIO_FLAKEY_STRING");  // no events: optional
    EXPECT_EQ(scenarioSummaryKey((1u << 18) | (1u << 24)), "SCENARIO_INVALID_STRING");
}

namespace {

constexpr std::uint32_t bit(unsigned n) { return 1u << n; }

// The pools are global, so nodes left by another test would otherwise count as part of the empty
// scenario.
void clearReplacementPools()
{
    for (auto& force : replacementPools) {
        for (ReplacementNode& node : force) node = ReplacementNode{};
    }
}

// The default description is not empty, which keeps bit 22 clear unless a test passes an empty one
// on purpose.
std::uint32_t wordOf(std::string_view description = "A description",
                     const EventCombinationCheck& check = nullptr)
{
    return computeScenarioFlagWord(description, check);
}

}  // namespace

TEST(ScenarioCompletenessOfTables, EmptyScenarioLacksUnitsFormationsSuppliesAndObjectives)
{
    zarvonne::test::ScenarioBuilder scenario;
    clearReplacementPools();
    const std::uint32_t word = wordOf();
    // The mask keeps only bits 4 to 15, the per-force facts, so this line does not depend on the
    // general bits below and above them.
    EXPECT_EQ(word & 0xFFF0u, 0xF0F0u);  // 4-7 and 12-15 set, 8-11 clear
    EXPECT_NE(word & bit(16), 0u);
    EXPECT_NE(word & bit(18), 0u);      // no events
    EXPECT_EQ(word & bit(24), 0u);
    EXPECT_NE(word & bit(19), 0u);      // empty map
    EXPECT_EQ(word & bit(20), 0u);      // 20 x 20 boundaries
    EXPECT_EQ(word & bit(22), 0u);
    EXPECT_NE(wordOf("") & bit(22), 0u);
    EXPECT_EQ(scenarioSummaryKey(word), "SCENARIO_INVALID_STRING");
}

TEST(ScenarioCompletenessOfTables, UnitsFormationsAndSuppliesClearTheirBits)
{
    zarvonne::test::ScenarioBuilder scenario;
    // Force 0 gets one unit on the map inside a formation, an objective on the map and a supply
    // point. That is enough to clear all six of its bits, while force 1 keeps those for what it
    // lacks.
    CUnitType* deployed = scenario.addUnit(0, 3, 4);
    scenario.inFormation(deployed, 0);
    formationTable[0][0].objectives[0][0] = {5, 5, 10};
    supplyPoints[0][7] = {2, 2, 100};
    std::uint32_t word = wordOf();
    for (unsigned b : {4u, 6u, 8u, 10u, 12u, 14u}) {
        EXPECT_EQ(word & bit(b), 0u) << "bit " << b;
    }
    for (unsigned b : {5u, 7u, 13u, 15u}) {  // force 2 still has nothing
        EXPECT_NE(word & bit(b), 0u) << "bit " << b;
    }

    // a live unit outside every formation, and one not deployed
    scenario.addUnit(0, 6, 6);
    word = wordOf();
    EXPECT_NE(word & bit(8), 0u);
    EXPECT_EQ(word & bit(10), 0u);
    // The reverse case: the unit has a formation but no place on the map, so bit 10 appears.
    CUnitType* waiting = scenario.addUnitOffMap(0);
    scenario.inFormation(waiting, 0);
    EXPECT_NE(wordOf() & bit(10), 0u);

    // the first objective off the map
    formationTable[0][0].objectives[0][0] = {999, 999, 0};
    EXPECT_NE(wordOf() & bit(14), 0u);
}

TEST(ScenarioCompletenessOfTables, EventsMapAndOwnership)
{
    zarvonne::test::ScenarioBuilder scenario(699, 699);
    EXPECT_NE(wordOf() & bit(20), 0u);  // a full-size map always carries it

    eventTable[3].trigger = 2;
    eventTable[3].effect = 5;
    // The combination check is passed in, so the test decides which events fit. With the same
    // event in the table, an accepting check leaves bit 24 clear and one that rejects effect 5
    // sets it.
    std::uint32_t word = wordOf("x", [](const EventRecord&) { return true; });
    EXPECT_EQ(word & (bit(18) | bit(24)), 0u);
    word = wordOf("x", [](const EventRecord& e) { return e.effect != 5; });
    EXPECT_NE(word & bit(24), 0u);
    eventTable[3].effect = 74;  // not active: ignored
    word = wordOf("x", [](const EventRecord&) { return false; });
    EXPECT_NE(word & bit(18), 0u);
    EXPECT_EQ(word & bit(24), 0u);

    EXPECT_NE(wordOf() & bit(23), 0u);
    scenario.addUnit(1, 10, 10);
    // Ownership under a unit is not enough to clear bit 23. The same byte set on the empty hex
    // 11,10 further down does clear it.
    scenario.hexByte(10, 10, 39, 0x01);  // owned, but the hex holds a unit
    word = wordOf();
    EXPECT_NE(word & bit(23), 0u);
    EXPECT_EQ(word & bit(19), 0u);  // the map is no longer empty
    scenario.hexByte(11, 10, 39, 0x01);
    EXPECT_EQ(wordOf() & bit(23), 0u);

    placeNames[0] = PlaceRecord{12, 12, "Prokhorovka"};
    EXPECT_EQ(wordOf() & bit(21), 0u);
}

TEST(ScenarioCompleteness, ValidityTextByTheWorstBit)
{
    struct Case {
        std::uint32_t word;
        const char* text;
    };
    // The first three words each hold one critical bit: 6, 15 and 24. 0xFF003F is bits 0 to 5 and
    // 16 to 23, many cautions but none critical, so the milder text applies. 0x2000000 is bit 25,
    // which has no caution of its own, yet the word is not zero and so is not reported as plainly
    // valid.
    const Case cases[] = {
        {0x40, "Caution: This scenario is not fully defined."},
        {0x8000, "Caution: This scenario is not fully defined."},
        {0x1000000, "Caution: This scenario is not fully defined."},
        {0x1, "This scenario is valid, but may need additional work."},
        {0xFF003F, "This scenario is valid, but may need additional work."},
        {0x2000000, "This scenario is valid, but may need additional work."},
        {0, "This scenario is valid."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scenarioValidityTextFor(c.word), c.text) << std::hex << c.word;
}
