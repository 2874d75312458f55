// Checksums of the equipment and naval class tables, stored in game files to spot other equipment data.
#include "files/checksums.h"

#include <cmath>
#include <cstring>
#include <zlib.h>

namespace {

// Each record function walks a byte span one whole record at a time, reads fields with wordAt or
// floatAt and feeds them as 32-bit words to a TableChecksum, whose value it returns. A CRC depends
// on order, so the sequence of these offsets and of the addWord calls below is part of the result.
// The largest offset, 152, ends exactly at the record's 156 bytes.
constexpr std::size_t kEquipmentWordOffsets[] = {8, 12, 16, 20, 24, 148, 32, 152, 40, 144, 48, 52, 56, 60, 64, 68};

std::uint32_t wordAt(const std::uint8_t* record, std::size_t offset)
{
    return static_cast<std::uint32_t>(record[offset]) | (static_cast<std::uint32_t>(record[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(record[offset + 2]) << 16) | (static_cast<std::uint32_t>(record[offset + 3]) << 24);
}

float floatAt(const std::uint8_t* record, std::size_t offset)
{
    const std::uint32_t bits = wordAt(record, offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

void TableChecksum::addWord(std::uint32_t word)
{
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                                   static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24)};
    crc_ = static_cast<std::uint32_t>(crc32(crc_, bytes, sizeof bytes));
}

std::int32_t scaledFloatForChecksum(float value)
{
    const float scaled = value * 100000.0f;  // single precision, as the stored checksums were made
    // Negated so that NaN, which fails both comparisons, gives INT32_MIN too; casting it or an
    // out-of-range float is undefined in C++. -2147483904 is the next float below -2147483648, so
    // the strict comparison still admits -2147483648 itself. A value of 1.5 gives 150000.
    if (!(scaled > -2147483904.0f && scaled < 2147483648.0f)) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(scaled);
}

std::uint32_t equipmentRecordsCrc(std::span<const std::uint8_t> records)
{
    TableChecksum checksum;
    // An empty span makes no pass and gives 0xFFFFFFFF, the complement of the starting 0.
    for (std::size_t at = 0; at + kEquipmentRecordSize <= records.size(); at += kEquipmentRecordSize) {
        for (const std::size_t offset : kEquipmentWordOffsets) {
            checksum.addWord(wordAt(records.data() + at, offset));
        }
    }
    return checksum.value();
}

std::uint32_t navalRecordsCrc(std::span<const std::uint8_t> records)
{
    TableChecksum checksum;
    for (std::size_t at = 0; at + kNavalClassRecordSize <= records.size(); at += kNavalClassRecordSize) {
        const std::uint8_t* record = records.data() + at;
        checksum.addWord(static_cast<std::uint32_t>(scaledFloatForChecksum(floatAt(record, 36))));
        checksum.addWord(static_cast<std::uint32_t>(scaledFloatForChecksum(floatAt(record, 40))));
        checksum.addWord(wordAt(record, 44));
        checksum.addWord(static_cast<std::uint32_t>(scaledFloatForChecksum(floatAt(record, 48))));
        checksum.addWord(wordAt(record, 52));
    }
    return checksum.value();
}
