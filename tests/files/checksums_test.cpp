// Equipment and naval checksums: the register convention, the field order and the float rule.
#include "files/checksums.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The lowest byte goes first: 0x01020304 is stored as 04 03 02 01. The table must already reach
// four bytes past `at`, since operator[] does not check.
void putWord(std::vector<std::uint8_t>& table, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) table[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void putFloat(std::vector<std::uint8_t>& table, std::size_t at, float value)
{
    std::uint32_t bits;
    // Copying the bytes keeps the bit pattern, where a cast would convert the number: 1.5f is
    // stored as 0x3FC00000, not as 1.
    std::memcpy(&bits, &value, 4);
    putWord(table, at, bits);
}

// The reference: the complement of zlib's CRC-32 over the little-endian words.
std::uint32_t referenceCrc(const std::vector<std::uint32_t>& words)
{
    std::vector<std::uint8_t> bytes;
    for (const std::uint32_t w : words) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    }
    // zlib inverts the register before returning it, so the complement gives back the raw
    // register. With no words crc32 returns 0 and the result is 0xFFFFFFFF, as for an empty table.
    return ~static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

}  // namespace

TEST(Checksums, EmptyTableLeavesThePresetRegister)
{
    EXPECT_EQ(equipmentRecordsCrc({}), 0xFFFFFFFFu);
    EXPECT_EQ(navalRecordsCrc({}), 0xFFFFFFFFu);
}

TEST(Checksums, EquipmentWordsAreReadInTheirDocumentedOrder)
{
    std::vector<std::uint8_t> table(2 * kEquipmentRecordSize, 0);
    // The order is not ascending: 148 comes between 24 and 32, 152 before 40 and 144 before 48.
    // Reading the words by rising offset would give another checksum.
    const std::size_t offsets[] = {8, 12, 16, 20, 24, 148, 32, 152, 40, 144, 48, 52, 56, 60, 64, 68};
    std::vector<std::uint32_t> expected;
    for (std::size_t record = 0; record < 2; ++record) {
        for (std::size_t i = 0; i < 16; ++i) {
            // Each slot of each record gets its own value, for instance 0x01020304 in the first
            // slot of record 0 and 0x01020305 in that of record 1, so exchanged fields or records
            // change the expected sequence.
            const std::uint32_t value = 0x01020304u * static_cast<std::uint32_t>(i + 1) + static_cast<std::uint32_t>(record);
            putWord(table, record * kEquipmentRecordSize + offsets[i], value);
            expected.push_back(value);
        }
    }
    EXPECT_EQ(equipmentRecordsCrc(table), referenceCrc(expected));

    // fields the checksum does not read change nothing: the name, the word at 28, 36, 44
    const std::uint32_t before = equipmentRecordsCrc(table);
    for (std::size_t at : {0u, 4u, 28u, 36u, 44u, 72u, 100u, 140u}) {
        table[at] ^= 0xFF;
    }
    EXPECT_EQ(equipmentRecordsCrc(table), before);
    // Offset 148 is the sixth word read. A CRC-32 changes with a single flipped bit, so this must
    // show.
    table[148] ^= 1;
    EXPECT_NE(equipmentRecordsCrc(table), before);
}

TEST(Checksums, NavalFloatsCountInHundredThousandths)
{
    std::vector<std::uint8_t> table(kNavalClassRecordSize, 0);
    putFloat(table, 36, 1.5f);
    putFloat(table, 40, 0.25f);
    putWord(table, 44, 7);
    putFloat(table, 48, -2.00001f);
    putWord(table, 52, 30);
    // -2.00001 has no exact float form, so the expected value is worked out with the same product
    // and truncation instead of being written as a literal.
    const std::int32_t accuracy = static_cast<std::int32_t>(-2.00001f * 100000.0f);
    EXPECT_EQ(navalRecordsCrc(table),
              referenceCrc({150000, 25000, 7, static_cast<std::uint32_t>(accuracy), 30}));

    // a change below the resolution may vanish; the name field never counts
    const std::uint32_t before = navalRecordsCrc(table);
    putFloat(table, 36, 1.500000001f);
    table[0] = 'X';
    EXPECT_EQ(navalRecordsCrc(table), before);
}

TEST(Checksums, OutOfRangeFloatsConvertLikeTheMachineDid)
{
    EXPECT_EQ(scaledFloatForChecksum(std::numeric_limits<float>::quiet_NaN()), INT32_MIN);
    EXPECT_EQ(scaledFloatForChecksum(std::numeric_limits<float>::infinity()), INT32_MIN);
    // Out of range does not mean clamped to the nearest limit: a huge positive value also gives
    // INT32_MIN, as do NaN and infinity.
    EXPECT_EQ(scaledFloatForChecksum(1e30f), INT32_MIN);
    EXPECT_EQ(scaledFloatForChecksum(-1e30f), INT32_MIN);
    EXPECT_EQ(scaledFloatForChecksum(-0.000019f), -1);  // toward zero
    EXPECT_EQ(scaledFloatForChecksum(0.1f), 10000);
}
