// Tests of formation cut, copy and paste: the force's tail shifts and every reference follows.
#include "engine/formation_clipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "model/formation_table.h"
#include "base/written_pages.h"
#include "engine/undo_snapshot.h"
#include "files/game_records_watch.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_records.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

class FormationClipboard : public ::testing::Test {
protected:
    // Formation 0: units 0..9, formation 1: units 10..14, formation 2: units 15..17; every unit
    // stands alone in a hex of its own.
    void SetUp() override
    {
        builder.equipScenario();
        programState = kStateForceEditor;
        currentSide = 0;
        const int sizes[3] = {10, 5, 3};
        int hex = 0;
        for (int f = 0; f < 3; ++f) {
            builder.formation(0, f, 0, 0, 0);
            for (int u = 0; u < sizes[f]; ++u) {
                CUnitType* unit = builder.addUnit(0, hex % 20, hex / 20);
                ++hex;
                ScenarioBuilder::giveSlots(unit, {{kEqRifle, 5}});
                builder.inFormation(unit, f);
            }
        }
        selectedFormation = &formationTable[0][1];
        headlessHost().clear();
    }
    static int headAt(const CUnitType& unit) { return hexUnitHead[hexIndex(unit.column, unit.row)]; }
    ScenarioBuilder builder;
};

TEST_F(FormationClipboard, CutShiftsTheTailAndEveryReferenceToIt)
{
    const std::string movedName(unitName(unitAt(15)));
    const int movedHead = headAt(*unitAt(15));
    unitAt(16)->next = 17;  // a link into the tail
    eventTable[3].effect = 64;
    eventTable[3].value = 17;  // an event that names a tail unit
    cutCurrentFormation();
    EXPECT_EQ(clipboardUnitCount(), 5);
    EXPECT_EQ(pasteTargetFormation(), 1);
    EXPECT_EQ(unitName(unitAt(10)), movedName);
    EXPECT_EQ(formationTable[0][2].units[0], 10);
    EXPECT_EQ(unitAt(10)->parent, 10);
    EXPECT_EQ(unitAt(11)->next, 12);
    EXPECT_EQ(eventTable[3].value, 12);
    EXPECT_EQ(movedHead, 15);
    EXPECT_EQ(headAt(*unitAt(10)), 10);
    EXPECT_FALSE(unitHasEquipment(unitAt(15)));  // the freed end of the block
    EXPECT_EQ(formationTable[0][1].units[0], kNoUnit);
}

// Events naming units follow the cut: those before the block stay, those in it name no unit,
// those after it move down by the block's size, up to the force's last record; events naming a
// formation or the other force's units are left alone.
TEST_F(FormationClipboard, EventsNamingUnitsFollowTheCut)
{
    struct Case {
        const char* name;
        int trigger;
        int effect;
        int value;
        int expected;
    };
    const Case cases[] = {
        {"the unit before the block", 1, 12, 9, 9},
        {"the block's first unit", 1, 36, 10, kNoUnit},
        {"the block's last unit", 1, 64, 14, kNoUnit},
        {"the first unit after the block", 1, 12, 15, 10},
        {"the force's last record", 1, 12, kUnitsPerForce - 1, kUnitsPerForce - 6},
        {"a unit trigger naming a cut unit", 15, 0, 12, kNoUnit},
        {"the other force's unit", 1, 12, kUnitsPerForce + 12, kUnitsPerForce + 12},
        {"a formation's orders", 1, 51, 12, 12},
    };
    for (std::size_t e = 0; e < std::size(cases); ++e) {
        eventTable[e].trigger = cases[e].trigger;
        eventTable[e].effect = cases[e].effect;
        eventTable[e].value = cases[e].value;
    }
    cutCurrentFormation();
    ASSERT_EQ(clipboardUnitCount(), 5);
    for (std::size_t e = 0; e < std::size(cases); ++e)
        EXPECT_EQ(eventTable[e].value, cases[e].expected) << cases[e].name;
}

TEST_F(FormationClipboard, PastingTwiceGivesTwoFormationsOfTheSameUnits)
{
    cutCurrentFormation();
    selectedFormation = &formationTable[0][0];
    pasteFormation();
    selectedFormation = &formationTable[0][0];
    pasteFormation();
    int formationsOfFive = 0;
    for (int f = 0; f < 6; ++f)
        formationsOfFive += formationUnitCount(0, f) == 5 ? 1 : 0;
    EXPECT_EQ(formationsOfFive, 2);
    EXPECT_EQ(pasteTargetFormation(), kNoFormation);
    // Pasted units wait off the map.
    EXPECT_EQ(unitAt(0)->column, kOffMap);
    EXPECT_EQ(unitStatus(unitAt(0)), kStatusNotDeployed);
}

TEST_F(FormationClipboard, CopyingTheLastFormationAppendsItsCopiesOffTheMap)
{
    selectedFormation = &formationTable[0][2];
    copyCurrentFormation();
    for (int i = 18; i < 21; ++i) {
        EXPECT_TRUE(unitHasEquipment(unitAt(i))) << i;
        EXPECT_EQ(unitAt(i)->column, kOffMap);
        EXPECT_EQ(unitStatus(unitAt(i)), kStatusNotDeployed);
        EXPECT_EQ(unitAt(i)->parent, i);
    }
    EXPECT_EQ(unitFormationIndex[18], unitFormationIndex[20]);
    EXPECT_NE(unitFormationIndex[18], unitFormationIndex[15]);
}

TEST_F(FormationClipboard, ADividedUnitStopsCutAndCopy)
{
    unitAt(3)->parent = 2;  // a sub-unit of unit 2
    const CUnitType before = *unitAt(15);
    const int clipboardBefore = clipboardUnitCount();  // the clipboard lives for the process
    cutCurrentFormation();
    copyCurrentFormation();
    EXPECT_EQ(clipboardUnitCount(), clipboardBefore);
    EXPECT_EQ(unitName(unitAt(15)), unitName(&before));
    EXPECT_EQ(formationUnitCount(0, 1), 5);
    ASSERT_FALSE(headlessHost().notices.empty());
    EXPECT_EQ(headlessHost().notices[0].title, "DIVIDED UNITS");
}

TEST_F(FormationClipboard, FormationOrdersEventsFollowTheSort)
{
    eventTable[0].effect = 51;
    eventTable[0].value = 2;  // formation 2 of the first force
    const std::string named(formationName(&formationTable[0][2]));
    cutCurrentFormation();
    selectedFormation = &formationTable[0][0];
    pasteFormation();  // the pasted formation sorts before formation 0
    EXPECT_EQ(formationName(&formationTable[0][eventTable[0].value]), named);
}

}  // namespace

namespace {

// A map that takes `removedCount` records out from `first` and moves the records from there by
// `delta`; places pushed past either end leave the table.
UnitMap shiftedMap(int first, int delta, int removedCount)
{
    UnitMap map(kUnitsPerForce);
    for (int i = 0; i < kUnitsPerForce; ++i) {
        const int to = i < first ? i : i < first + removedCount ? kRemovedUnit : i + delta;
        map[static_cast<std::size_t>(i)] = to >= kUnitsPerForce || to < 0 ? kRemovedUnit : to;
    }
    return map;
}

// The records of force 1 after a map, computed the plain way: each kept record copied to its
// place, its links to the force's units moved by the same map, other places blank (written
// through the table, which the caller puts back).
std::vector<CUnitType> relocatedByHand(const std::vector<CUnitType>& before, const UnitMap& map)
{
    std::vector<CUnitType> after(kUnitsPerForce);
    std::vector<bool> filled(kUnitsPerForce, false);
    auto moved = [&map](std::int32_t index) -> std::int32_t {
        if (index < 0 || index >= kUnitsPerForce)
            return index;
        const int to = map[static_cast<std::size_t>(index)];
        return to < 0 || to >= kUnitsPerForce ? kNoUnit : to;
    };
    for (int i = 0; i < kUnitsPerForce; ++i) {
        const int to = map[static_cast<std::size_t>(i)];
        if (to < 0 || to >= kUnitsPerForce || filled[static_cast<std::size_t>(to)])
            continue;
        CUnitType record = before[static_cast<std::size_t>(i)];
        record.parent = moved(record.parent);
        record.next = static_cast<decltype(record.next)>(moved(record.next));
        const std::uint32_t link = static_cast<std::uint32_t>(moved(static_cast<std::int32_t>(record.cycleLink & 0x7FFFFFFFu)));
        record.cycleLink = (record.cycleLink & 0x80000000u) | link;
        after[static_cast<std::size_t>(to)] = record;
        filled[static_cast<std::size_t>(to)] = true;
    }
    // A freed place is a cadre named by its own place ("10000th Cadre"), made where it stands.
    for (int i = 0; i < kUnitsPerForce; ++i)
        if (!filled[static_cast<std::size_t>(i)]) {
            unitTable[i] = CUnitType{};
            resetUnitRecord(&unitTable[i], false);
            after[static_cast<std::size_t>(i)] = unitTable[i];
        }
    return after;
}

}  // namespace

// The force's records moved in place (maps that keep their order) or through a copy (any other
// map) come out byte for byte as the plain copy gives them.
TEST_F(FormationClipboard, RelocatedRecordsMatchThePlainCopy)
{
    const auto shift = shiftedMap;
    UnitMap swapped = shift(0, 0, 0);
    std::swap(swapped[3], swapped[12]);
    UnitMap outside = shift(0, 0, 0);
    outside[4] = kUnitsPerForce + 7;
    struct Case {
        const char* name;
        UnitMap map;
    };
    const Case cases[] = {
        {"delete the first", shift(0, -1, 1)},
        {"delete in the middle", shift(7, -1, 1)},
        {"insert one before the fifth", shift(4, 1, 0)},
        {"cut five", shift(10, -5, 5)},
        {"paste five at the head", shift(0, 5, 0)},
        {"records pushed past the end", shift(2, kUnitsPerForce - 3, 0)},
        {"two records swapped", swapped},
        {"a place outside the force", outside},
    };
    for (int i = 0; i < 18; ++i) {
        unitAt(i)->next = static_cast<decltype(unitAt(i)->next)>((i + 3) % 18);
        unitAt(i)->cycleLink = static_cast<std::uint32_t>((i + 1) % 18) | (i % 2 == 0 ? 0x80000000u : 0u);
    }
    // Stack heads and formation slots naming the force's units, the other force's, none, and
    // values no file should hold; heads alone in their part of the grid and side by side.
    const std::vector<std::int16_t> headsBefore(hexUnitHead, hexUnitHead + kHexCount);
    const std::pair<int, std::int16_t> heads[] = {
        {0, 0},          {1, 3},           {15, 9999},      {16, 12},        {17, kUnitsPerForce},
        {400, -1},       {401, 32767},     {402, -32768},   {403, 17},       {kHexCount - 1, 4},
        {kHexCount - 17, 9998}, {kHexCount / 2, 5},   {404, 2 * kUnitsPerForce - 1}, {405, kNoUnit},
    };
    for (const auto& [hex, value] : heads)
        hexUnitHead[hex] = value;
    const std::vector<std::int16_t> headsWritten(hexUnitHead, hexUnitHead + kHexCount);
    formationTable[0][1999].units[31] = 9999;
    formationTable[0][1998].units[0] = kUnitsPerForce + 3;
    formationTable[0][1997].units[5] = -7;
    std::vector<std::int32_t> slotsBefore;
    for (const FormationRecord& formation : formationTable[0])
        slotsBefore.insert(slotsBefore.end(), std::begin(formation.units), std::end(formation.units));
    const std::vector<CUnitType> before(unitTable, unitTable + kUnitsPerForce);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto moved = [&c](std::int32_t index) -> std::int32_t {
            if (index < 0 || index >= kUnitsPerForce)
                return index;
            const int to = c.map[static_cast<std::size_t>(index)];
            return to < 0 || to >= kUnitsPerForce ? kNoUnit : to;
        };
        const std::vector<CUnitType> expected = relocatedByHand(before, c.map);
        std::copy(before.begin(), before.end(), unitTable);
        std::copy(headsWritten.begin(), headsWritten.end(), hexUnitHead);
        for (int f = 0; f < kFormationsPerForce; ++f)
            std::copy_n(&slotsBefore[static_cast<std::size_t>(f * kUnitsPerFormation)], kUnitsPerFormation,
                        formationTable[0][f].units);
        relocateForceUnits(0, c.map, {});
        for (int i = 0; i < kUnitsPerForce; ++i)
            ASSERT_EQ(std::memcmp(&unitTable[i], &expected[static_cast<std::size_t>(i)], sizeof(CUnitType)), 0) << "record " << i;
        for (int hex = 0; hex < kHexCount; ++hex)
            ASSERT_EQ(hexUnitHead[hex], static_cast<std::int16_t>(moved(headsWritten[static_cast<std::size_t>(hex)])))
                << "hex " << hex;
        for (int f = 0; f < kFormationsPerForce; ++f)
            for (int k = 0; k < kUnitsPerFormation; ++k)
                ASSERT_EQ(formationTable[0][f].units[k],
                          moved(slotsBefore[static_cast<std::size_t>(f * kUnitsPerFormation + k)]))
                    << "formation " << f << ", slot " << k;
        // The index the move leaves is the one a rebuild from the moved slots gives.
        const std::vector<std::int16_t> indexLeft(std::begin(unitFormationIndex), std::end(unitFormationIndex));
        resetFormationIndex(0);
        EXPECT_TRUE(std::equal(indexLeft.begin(), indexLeft.end(), std::begin(unitFormationIndex)));
    }
    std::copy(before.begin(), before.end(), unitTable);
    std::copy(headsBefore.begin(), headsBefore.end(), hexUnitHead);
}

// The heads are found through the hexes of the units that move and checked against a count of
// every head naming them. Whether each head stands on its unit's hex or names a unit elsewhere,
// they come out as remapping every head of the grid gives them: at the edges of the moved range,
// for the force's last record, for a unit under another in its stack, and for units that leave.
TEST_F(FormationClipboard, StackHeadsFollowTheMoveWhereverTheyStand)
{
    // Unit 16 joins unit 15's hex at the top of its stack; the last record stands alone near the
    // grid's far corner; units 0..17 head their own hexes as the fixture leaves them.
    CUnitType* last = unitAt(kUnitsPerForce - 1);
    hexUnitHead[hexIndex(unitAt(16)->column, unitAt(16)->row)] = kNoUnit;
    unitAt(16)->column = unitAt(15)->column;
    unitAt(16)->row = unitAt(15)->row;
    unitAt(16)->next = 15;
    hexUnitHead[hexIndex(unitAt(15)->column, unitAt(15)->row)] = 16;
    last->column = kMapSize - 1;
    last->row = kMapSize - 2;
    hexUnitHead[hexIndex(last->column, last->row)] = static_cast<std::int16_t>(kUnitsPerForce - 1);
    hexUnitHead[kHexCount - 3] = static_cast<std::int16_t>(kUnitsPerForce + 4);  // the other force's unit
    const std::vector<std::int16_t> placed(hexUnitHead, hexUnitHead + kHexCount);
    const std::vector<CUnitType> units(unitTable, unitTable + kUnitsPerForce);
    UnitMap swapped = shiftedMap(0, 0, 0);
    std::swap(swapped[3], swapped[12]);
    struct Case {
        const char* name;
        UnitMap map;
        std::vector<std::pair<int, std::int16_t>> stray;  // heads naming a unit not on their hex
    };
    const Case cases[] = {
        {"cut of formation 1", shiftedMap(10, -5, 5), {}},
        {"cut, a head naming a cut unit elsewhere", shiftedMap(10, -5, 5), {{kHexCount / 2, 12}}},
        {"cut, a head naming a tail unit elsewhere", shiftedMap(10, -5, 5), {{kHexCount - 1, 17}}},
        {"cut, a head naming the unit before the range", shiftedMap(10, -5, 5), {{kHexCount - 2, 9}}},
        {"paste of five at the head, the last records pushed out", shiftedMap(0, 5, 0), {}},
        {"paste, the last record's head also elsewhere", shiftedMap(0, 5, 0),
         {{kHexCount / 3, static_cast<std::int16_t>(kUnitsPerForce - 1)}}},
        {"delete of the last record", shiftedMap(kUnitsPerForce - 1, -1, 1), {}},
        {"delete of the first record", shiftedMap(0, -1, 1), {}},
        {"two records swapped", swapped, {}},
        {"two records swapped, one named elsewhere", swapped, {{7, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::copy(units.begin(), units.end(), unitTable);
        std::copy(placed.begin(), placed.end(), hexUnitHead);
        for (const auto& [hex, value] : c.stray)
            hexUnitHead[hex] = value;
        const std::vector<std::int16_t> before(hexUnitHead, hexUnitHead + kHexCount);
        relocateForceUnits(0, c.map, {});
        for (int hex = 0; hex < kHexCount; ++hex) {
            const int value = before[static_cast<std::size_t>(hex)];
            const int to = value >= 0 && value < kUnitsPerForce ? c.map[static_cast<std::size_t>(value)] : value;
            const int expected = value >= 0 && value < kUnitsPerForce ? (to == kRemovedUnit ? kNoUnit : to) : value;
            ASSERT_EQ(hexUnitHead[hex], expected) << "hex " << hex << " named " << value;
        }
    }
    std::copy(units.begin(), units.end(), unitTable);
    std::copy(placed.begin(), placed.end(), hexUnitHead);
}

// Cut and paste prune the moved force's slots in the move's own pass, from what the move sees of
// each record. Every slot, record, head, event and index entry must come out as pruning all the
// slots first and moving after gives them, whichever force moves, with slots naming records out
// of use, the other force's units, the block that leaves, and values no file should hold.
TEST_F(FormationClipboard, PruningInTheMoveMatchesPruningFirst)
{
    // Force 1: two formations of four units, the third unit without equipment.
    for (int f = 0; f < 2; ++f) {
        builder.formation(1, f, 0, 0, 0);
        for (int u = 0; u < 4; ++u) {
            CUnitType* unit = builder.addUnit(1, 5 + u, 10 + f);
            if (u == 2)
                ScenarioBuilder::giveSlots(unit, {});
            builder.inFormation(unit, f);
        }
    }
    ScenarioBuilder::giveSlots(unitAt(12), {});  // out of use, still listed by formation 1
    const int otherBase = kUnitsPerForce;
    // Slots of force 0 naming force 1 units in and out of use, nothing, and odd values.
    formationTable[0][2].units[3] = otherBase + 1;
    formationTable[0][2].units[4] = otherBase + 2;
    formationTable[0][2].units[5] = -7;
    formationTable[0][3].units[0] = 40000;
    formationTable[0][3].units[1] = 12;  // listed twice, a unit in use after it
    formationTable[0][3].units[2] = 5;
    formationTable[0][1999].units[31] = 9999;
    // Slots of force 1 naming force 0 units (in use, out of use, in the block that leaves).
    formationTable[1][1].units[4] = 16;
    formationTable[1][1].units[5] = 12;
    formationTable[1][1].units[6] = 11;
    formationTable[1][5].units[0] = otherBase + 9000;
    eventTable[2].effect = 12;
    eventTable[2].value = 16;
    eventTable[3].trigger = 15;
    eventTable[3].value = otherBase + 3;
    resetFormationIndex(0);
    resetFormationIndex(1);

    const auto shift = shiftedMap;
    UnitMap swapped = shift(0, 0, 0);
    std::swap(swapped[3], swapped[12]);
    CUnitType pasted = *unitAt(3);
    CUnitType pastedOutOfUse = pasted;
    ScenarioBuilder::giveSlots(&pastedOutOfUse, {});
    struct Case {
        const char* name;
        int force;
        UnitMap map;
        std::vector<std::pair<int, const CUnitType*>> fresh;
        int leaving;
    };
    const Case cases[] = {
        {"cut formation 1 of force 0", 0, shift(10, -5, 5), {}, kNoUnit},
        {"paste two at the head of force 0", 0, shift(0, 2, 0), {{0, &pasted}, {1, &pastedOutOfUse}}, kNoUnit},
        {"delete a listed unit in use", 0, shift(11, -1, 1), {}, 11},
        {"delete a listed unit out of use", 0, shift(12, -1, 1), {}, 12},
        {"two records swapped", 0, swapped, {}, kNoUnit},
        {"cut two of force 1", 1, shift(1, -2, 2), {}, kNoUnit},
        {"paste one into force 1", 1, shift(4, 1, 0), {{4, &pastedOutOfUse}}, kNoUnit},
    };
    struct Tables {
        std::vector<CUnitType> units{unitTable, unitTable + kUnitCount};
        std::vector<FormationRecord> formations{&formationTable[0][0], &formationTable[0][0] + 2 * kFormationsPerForce};
        std::vector<std::int16_t> heads{hexUnitHead, hexUnitHead + kHexCount};
        std::vector<EventRecord> events{eventTable, eventTable + kEventCount};
        std::vector<std::int16_t> index{std::begin(unitFormationIndex), std::end(unitFormationIndex)};
        void putBack() const
        {
            std::copy(units.begin(), units.end(), unitTable);
            std::copy(formations.begin(), formations.end(), &formationTable[0][0]);
            std::copy(heads.begin(), heads.end(), hexUnitHead);
            std::copy(events.begin(), events.end(), eventTable);
            std::copy(index.begin(), index.end(), std::begin(unitFormationIndex));
        }
    };
    const auto sameBytes = [](const auto& a, const auto& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof a[0] * a.size()) == 0;
    };
    const Tables start;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start.putBack();
        pruneFormationUnits();
        relocateForceUnits(c.force, c.map, c.fresh, c.leaving);
        const Tables plain;
        start.putBack();
        pruneFormationUnits(1 - c.force);
        relocateForceUnits(c.force, c.map, c.fresh, c.leaving, true);
        const Tables merged;
        EXPECT_TRUE(sameBytes(merged.units, plain.units));
        EXPECT_TRUE(sameBytes(merged.heads, plain.heads));
        EXPECT_TRUE(sameBytes(merged.events, plain.events));
        EXPECT_TRUE(sameBytes(merged.index, plain.index));
        for (int f = 0; f < 2 * kFormationsPerForce; ++f)
            ASSERT_EQ(std::memcmp(&merged.formations[static_cast<std::size_t>(f)],
                                  &plain.formations[static_cast<std::size_t>(f)], sizeof(FormationRecord)),
                      0)
                << "formation " << f % kFormationsPerForce << " of force " << f / kFormationsPerForce;
    }
    start.putBack();
}

// After an undo snapshot the first write to each page of the tables costs a fault and the next
// snapshot copies the page, long objective tracks and all: a move or prune that rewrites a value
// with itself must leave its page unwritten. Each case watches tables the operation has no value
// to change in, and expects no page of them reported.
TEST_F(FormationClipboard, ValuesThatStayAreNotRewritten)
{
    // The undo's watch and the loaders' count own these pages while they run: a page has one watcher.
    setUndoWriteTracking(false);
    giveUpGameRecordWatch();
    static UnitMap same(kUnitsPerForce);
    for (int i = 0; i < kUnitsPerForce; ++i)
        same[static_cast<std::size_t>(i)] = i;
    // Links, a cycle and an event inside the force that a move keeping every place must keep.
    builder.formation(1, 0, 0, 0, 0);
    unitAt(3)->next = 4;
    unitAt(5)->cycleLink = 6u | 0x80000000u;
    eventTable[2].effect = 12;
    eventTable[2].value = 7;
    resetFormationIndex(0);
    resetFormationIndex(1);
    pruneFormationUnits();
    // Only the whole pages inside a table: the pages at its ends hold its neighbours too.
    const auto within = [](void* begin, std::size_t bytes) {
        constexpr std::uintptr_t kPage = 4096;
        const auto first = (reinterpret_cast<std::uintptr_t>(begin) + kPage - 1) & ~(kPage - 1);
        const auto end = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(kPage - 1);
        return MemoryRange{reinterpret_cast<void*>(first), end - first};
    };
    const MemoryRange otherFormations = within(&formationTable[1][0], sizeof formationTable[1]);
    const MemoryRange allFormations = within(&formationTable[0][0], sizeof formationTable);
    const MemoryRange units = within(unitTable, sizeof(CUnitType) * kUnitsPerForce);
    const MemoryRange heads = within(hexUnitHead, sizeof hexUnitHead);
    const MemoryRange events = within(eventTable, sizeof eventTable);
    struct Case {
        const char* name;
        std::vector<MemoryRange> watched;
        void (*operation)();
    };
    const Case cases[] = {
        {"a prune of slots already pruned", {allFormations}, [] { pruneFormationUnits(); }},
        {"a move where every record stays", {allFormations, units, heads, events},
         [] { relocateForceUnits(0, same, {}); }},
        {"the same with the prune", {allFormations, units, heads, events},
         [] { relocateForceUnits(0, same, {}, kNoUnit, true); }},
        {"a cut in the other force", {otherFormations}, [] { cutCurrentFormation(); }},
        {"a paste in the other force", {otherFormations}, [] { pasteFormation(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WrittenPages pages;
        if (!pages.start(c.watched)) {
            setUndoWriteTracking(true);
            GTEST_SKIP() << "no written-page reports here";
        }
        c.operation();
        std::vector<PageRun> written;
        ASSERT_TRUE(pages.takeWritten(written));
        EXPECT_TRUE(written.empty()) << written.size() << " runs of pages written";
    }
    // The cut and the paste did their work: the five units are back in a formation.
    EXPECT_EQ(formationUnitCount(0, 0) + formationUnitCount(0, 1) + formationUnitCount(0, 2), 18);
    setUndoWriteTracking(true);
}
