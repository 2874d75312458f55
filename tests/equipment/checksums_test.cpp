// Equipment and naval checksums: the register convention, the field order and the float rule.
#include "equipment/checksums.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <limits>
#include <vector>

namespace {

// The reference: the complement of zlib's CRC-32 over the words as little-endian bytes.
std::uint32_t referenceCrc(const std::vector<std::uint32_t>& words)
{
    std::vector<std::uint8_t> bytes;
    for (const std::uint32_t w : words) {
        // The low byte goes first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    }
    // zlib complements the register at the end, and the second complement takes that back to give
    // the bare register. With no bytes crc32 returns 0, so the result is 0xFFFFFFFF.
    return ~static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

void putWord(EquipmentRecord& record, std::size_t offset, std::uint32_t value)
{
    // memcpy allows any offset without alignment or aliasing trouble. The caller must keep offset
    // + 4 within the record.
    std::memcpy(reinterpret_cast<std::uint8_t*>(&record) + offset, &value, 4);
}

}  // namespace

TEST(Checksums, EmptyTableLeavesThePresetRegister)
{
    EXPECT_EQ(equipmentRecordsCrc({}), 0xFFFFFFFFu);
    EXPECT_EQ(navalRecordsCrc({}), 0xFFFFFFFFu);
}

TEST(Checksums, EquipmentWordsAreReadInTheirDocumentedOrder)
{
    std::vector<EquipmentRecord> table(2);
    std::memset(table.data(), 0, table.size() * sizeof(EquipmentRecord));
    // Byte offsets in the order the checksum reads them. They do not ascend: 148 follows 24, 152
    // follows 32 and 144 follows 40, so reading the record in memory order gives another result.
    const std::size_t offsets[] = {8, 12, 16, 20, 24, 148, 32, 152, 40, 144, 48, 52, 56, 60, 64, 68};
    std::vector<std::uint32_t> expected;
    for (std::size_t record = 0; record < 2; ++record) {
        for (std::size_t i = 0; i < 16; ++i) {
            // Each word of both records gets a different value with four different bytes, so
            // swapped fields, records or bytes change the checksum. The first word is 0x01020304
            // in record 0 and 0x01020305 in record 1.
            const std::uint32_t value = 0x01020304u * static_cast<std::uint32_t>(i + 1) + static_cast<std::uint32_t>(record);
            putWord(table[record], offsets[i], value);
            expected.push_back(value);
        }
    }
    EXPECT_EQ(equipmentRecordsCrc(table), referenceCrc(expected));

    // fields the checksum does not read change nothing: texts, AP, DF, EARLY_RNG, names
    const std::uint32_t before = equipmentRecordsCrc(table);
    table[0].nameText = 5;
    table[0].AP = 99;
    table[1].DF = 99;
    table[1].EARLY_RNG = 7;
    std::strcpy(table[0].NAME, "Tiger I");
    EXPECT_EQ(equipmentRecordsCrc(table), before);
    // One flipped bit in a word that is read must change a CRC, so this shows that the derived
    // value counts where AP does not.
    table[1].effectiveAntiPersonnel ^= 1;
    EXPECT_NE(equipmentRecordsCrc(table), before);
}

TEST(Checksums, NavalFloatsCountInHundredThousandths)
{
    NavalClassRecord table[1] = {};
    table[0].durability = 1.5f;
    table[0].armor = 0.25f;
    table[0].agility = 7;
    table[0].accuracy = -2.00001f;
    table[0].speed = 30;
    // -2.00001f has no exact float form, so the expected word is computed with the same float
    // product and truncation instead of being written as a literal.
    const std::int32_t accuracy = static_cast<std::int32_t>(-2.00001f * 100000.0f);
    EXPECT_EQ(navalRecordsCrc(table), referenceCrc({150000, 25000, 7, static_cast<std::uint32_t>(accuracy), 30}));

    // a change below the resolution may vanish; the name never counts
    const std::uint32_t before = navalRecordsCrc(table);
    // Neighbouring floats near 1.5 lie about 0.0000001 apart, so this literal rounds to exactly
    // 1.5f.
    table[0].durability = 1.500000001f;
    std::strcpy(table[0].name, "Heavy");
    EXPECT_EQ(navalRecordsCrc(table), before);
}

TEST(Checksums, OutOfRangeFloatsConvertLikeTheMachineDid)
{
    // A plain cast to an integer is undefined for NaN and for values out of range. The rule tested
    // here is INT32_MIN for both signs, not clamping to the nearer limit.
    EXPECT_EQ(scaledFloatForChecksum(std::numeric_limits<float>::quiet_NaN()), INT32_MIN);
    EXPECT_EQ(scaledFloatForChecksum(std::numeric_limits<float>::infinity()), INT32_MIN);
    EXPECT_EQ(scaledFloatForChecksum(1e30f), INT32_MIN);
    EXPECT_EQ(scaledFloatForChecksum(-1e30f), INT32_MIN);
    EXPECT_EQ(scaledFloatForChecksum(-0.000019f), -1);  // toward zero
    EXPECT_EQ(scaledFloatForChecksum(0.1f), 10000);
}

TEST(Checksums, GlobalTablesAreCheckedWhole)
{
    EXPECT_EQ(equipmentTableCrc(), equipmentRecordsCrc(equipmentTable));
    const std::uint32_t before = navalTableCrc();
    // The table is global, so the old value is kept and put back for the tests that run after this
    // one. The expectations in between do not abort the test, so the restore is reached even if
    // they fail.
    const float saved = navalClassTable[999].armor;
    navalClassTable[999].armor = saved + 1.0f;  // the last record counts too
    EXPECT_NE(navalTableCrc(), before);
    navalClassTable[999].armor = saved;
    EXPECT_EQ(navalTableCrc(), before);
}
