// Unit records of the older layouts and the unit index conversions between layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "files/old_game_file_forms.h"
#include "files/old_unit_layouts.h"
#include "model/unit_table.h"
#include "model/event_layouts.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

namespace {

// A unit reference can also stand for no unit, stored as the count of units in the layout (2 x 500
// = 1000 in layout 1), while an index is a plain position. The two conversions therefore give
// different results for the same number.
TEST(OldUnitLayouts, UnitReferences_BetweenLayouts)
{
    struct Case {
        int index;
        int layout;
        int upgraded;
    };
    // 1000, 4000 and 10000 are the no-unit values of layouts 1 to 3, and each becomes 20000. 999
    // is unit 499 of the second force: 999 - 500 + 10000 = 10499. Layout 4 already has 10000 units
    // per force, so 123 stays.
    const Case refs[] = {{1000, 1, 20000}, {999, 1, 10499}, {499, 1, 499}, {4000, 2, 20000}, {10000, 3, 20000}, {123, 4, 123}};
    for (const Case& c : refs) {
        EXPECT_EQ(upgradeUnitRef(c.index, c.layout), c.upgraded) << c.index << "/" << c.layout;
    }
    // As an index, 1000 gets no special treatment: 1000 - 500 + 10000 = 10500, where the reference
    // conversion above gives 20000.
    EXPECT_EQ(upgradeUnitIndex(1000, 1), 10500);
    // Going down, the no-unit value must be recognised before the force offset is changed: 20000
    // becomes 4000, but 10005 becomes 2000 + 5.
    EXPECT_EQ(downgradeUnitRef(2, 20000), 4000);
    EXPECT_EQ(downgradeUnitRef(2, 10005), 2005);
    EXPECT_EQ(downgradeUnitIndex(3, 4999), 4999);
}

TEST(OldUnitLayouts, RecordA_RoundTripsReferencesAndLosesTheNewFields)
{
    std::uint8_t record[kOldUnitRecordSizeA] = {};
    std::strcpy(reinterpret_cast<char*>(record), "Old Unit");
    // Type, number and max of the first slot, as three consecutive words; this record has no
    // damage, so the upgrade gives 0.
    const std::int32_t slot[3] = {7, 5, 9};
    std::memcpy(record + 20, slot, sizeof slot);
    // One word in the older record holds both sets of bits; the upgrade splits it, 0x1 to
    // characteristics and 0x3000000 to characteristics2.
    const std::uint32_t characteristics = 0x1u | 0x3000000u;
    std::memcpy(record + 308, &characteristics, 4);
    // In layout 2, 4000 is the no-unit value and 2003 is unit 3 of the second force, so one link
    // tests each path of the reference conversion.
    const std::int32_t next = 4000;
    const std::int32_t parent = 2003;
    std::memcpy(record + 340, &next, 4);
    std::memcpy(record + 376, &parent, 4);

    const CUnitType unit = upgradeUnitRecordA(std::span<const std::uint8_t, kOldUnitRecordSizeA>(record), 2);
    EXPECT_STREQ(unit.name, "Old Unit");
    EXPECT_EQ(unit.slots[0].type, 7);
    EXPECT_EQ(unit.slots[0].number, 5);
    EXPECT_EQ(unit.slots[0].max, 9);
    EXPECT_EQ(unit.slots[0].damage, 0);
    EXPECT_EQ(unit.characteristics, 0x1u);
    EXPECT_EQ(unit.characteristics2, 0x3000000u);
    // Fields the older record cannot supply get -1 here, not the zero that the rest of the blank
    // record would suggest.
    EXPECT_EQ(unit.secondaryIconId, -1);
    EXPECT_EQ(unit.maxRange, -1);
    EXPECT_EQ(unit.next, 20000);
    EXPECT_EQ(unit.parent, 10003);

    std::uint8_t back[kOldUnitRecordSizeA];
    downgradeUnitRecord(unit, 2, std::span<std::uint8_t, kOldUnitRecordSizeA>(back));
    std::int32_t value = 0;
    std::memcpy(&value, back + 340, 4);
    EXPECT_EQ(value, 4000);
    std::memcpy(&value, back + 376, 4);
    EXPECT_EQ(value, 2003);
    std::uint32_t word = 0;
    std::memcpy(&word, back + 308, 4);
    EXPECT_EQ(word, 0x1u) << "the air mission marks are not in the older record";
}

TEST(OldUnitLayouts, RecordB_SkipsItsExtraWord)
{
    std::uint8_t record[kOldUnitRecordSizeB] = {};
    // The three values differ, so reading size from the extra word would give 77 instead of 5.
    const std::int32_t extra = 77, size = 5, priority = 3;
    std::memcpy(record + 316, &extra, 4);
    std::memcpy(record + 320, &size, 4);
    std::memcpy(record + 392, &priority, 4);
    const CUnitType unit = upgradeUnitRecordB(std::span<const std::uint8_t, kOldUnitRecordSizeB>(record), 3);
    EXPECT_EQ(unit.size, 5);
    EXPECT_EQ(unit.replacementPriority, 3);
}

TEST(OldUnitLayouts, EventsOfTheOlderLayout)
{
    zarvonne::test::ScenarioBuilder builder;
    struct Case {
        int trigger;
        int effect;
        int value;
        int contingency;
        int value2;
        int contingency2;
    };
    // The effect decides how value is converted. For effect 12, 10005 is a unit: 10005 - 10000 +
    // 2000 = 2005. For effect 51, 2100 is a formation: 2100 - 2000 + 400 = 500.
    const Case cases[] = {
        {1, 12, 10005, 10000, 2005, 999},  // unit of force 2 that is not valid
        {1, 51, 2100, 5, 500, 5},          // formation of force 2
        {1, 60, 9999, 10001, 998, 999},
        {0, 12, 10005, 10000, 10005, 10000},  // not active: unchanged
    };
    for (const Case& c : cases) {
        EventRecord event{};
        clearEventRecord(event);
        event.trigger = c.trigger;
        event.effect = c.effect;
        event.value = c.value;
        event.contingency = c.contingency;
        convertEventToOldLayout(event);
        EXPECT_EQ(event.value, c.value2) << c.effect;
        EXPECT_EQ(event.contingency, c.contingency2) << c.effect;
    }
}

// The unit table of an older file, read whole, must hold each stored record as its own upgrade at
// its own index, in every layout and record size: the records here repeat, and differ from their
// neighbour in one byte at the start, in a slot, in a link and at the end.
TEST(OldUnitLayouts, UnitTableRead_EachRecordAsItsOwnUpgrade)
{
    zarvonne::test::ScenarioBuilder builder;
    struct Case {
        FileTarget target;
        std::size_t recordSize;
    };
    const Case cases[] = {
        {{124, 2, 1}, kOldUnitRecordSizeA},
        {{125, 3, 3}, kOldUnitRecordSizeA},
        {{126, 3, 3}, 400},
        {{127, 3, 3}, 404},
    };
    for (const Case& c : cases) {
        const int n = unitsPerForceOfLayout(c.target.unitLayout);
        // The buffer and the record offsets below rely on this size, so a mismatch ends the test
        // here.
        ASSERT_EQ(oldUnitTableForm.size(c.target), 2 * static_cast<std::size_t>(n) * c.recordSize);
        std::vector<std::uint8_t> file(oldUnitTableForm.size(c.target), 0);
        auto record = [&](int force, int i) { return file.data() + (static_cast<std::size_t>(force) * n + i) * c.recordSize; };
        // Which byte each record changes from the one before it; 0 bytes of change: a repeat.
        struct Change {
            int index;
            std::size_t byte;
        };
        // Each record is copied from its predecessor, so a change carries on into later records;
        // indexes not listed, such as 5, are exact repeats.
        const Change changes[] = {{3, 0}, {4, kOldUnitSlotsOffset + 5}, {6, 340}, {7, c.recordSize - 1},
                                  {8, 376}, {9, 30}, {n - 1, 1}};
        for (int force = 0; force < 2; ++force) {
            for (int i = 1; i < n; ++i) {
                std::memcpy(record(force, i), record(force, i - 1), c.recordSize);
                for (const Change& change : changes) {
                    if (change.index == i) {
                        // Adding 1 for the first force and 2 for the second keeps their records
                        // distinct, so a mix-up between forces shows.
                        record(force, i)[change.byte] = static_cast<std::uint8_t>(record(force, i)[change.byte] + 1 + force);
                    }
                }
            }
            // Set after the loop, so that only record 0 holds this letter; set earlier, it would
            // be copied into every record of the force.
            record(force, 0)[0] = static_cast<std::uint8_t>('A' + force);
        }
        oldUnitTableForm.fromFile(c.target, file);
        for (int force = 0; force < 2; ++force) {
            for (int i = 0; i < n; ++i) {
                const CUnitType plain =
                    c.recordSize == 404
                        ? upgradeUnitRecordB(std::span<const std::uint8_t, kOldUnitRecordSizeB>(record(force, i), kOldUnitRecordSizeB), c.target.unitLayout)
                        : upgradeUnitRecordA(std::span<const std::uint8_t, kOldUnitRecordSizeA>(record(force, i), kOldUnitRecordSizeA), c.target.unitLayout);
                // Forces lie n records apart in the file but kUnitsPerForce apart in the table.
                const CUnitType& read = unitTable[force * kUnitsPerForce + i];
                ASSERT_EQ(std::memcmp(&read, &plain, sizeof plain), 0)
                    << "version " << c.target.version << ", force " << force << ", record " << i;
            }
        }
    }
}

}  // namespace
