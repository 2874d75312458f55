// Checksums of the equipment and naval class tables, stored in game files to spot other equipment data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Record sizes and counts of the two tables as game files store them.
inline constexpr std::size_t kEquipmentRecordSize = 156;
inline constexpr std::size_t kEquipmentRecordCount = 5001;
inline constexpr std::size_t kNavalClassRecordSize = 56;
inline constexpr std::size_t kNavalClassRecordCount = 1000;

// The CRC-32 register (reflected polynomial 0xEDB88320, preset 0xFFFFFFFF) fed with 32-bit values
// as four little-endian bytes each; value() is the register without the final inversion, that is
// the complement of the usual CRC-32 of those bytes.
class TableChecksum {
public:
    void addWord(std::uint32_t word);
    std::uint32_t value() const { return ~crc_; }

private:
    std::uint32_t crc_ = 0;  // zlib's running CRC of the bytes so far
};

// The checksum of an equipment table held as its raw records (kEquipmentRecordSize bytes each, in
// file layout): per record the 32-bit words at byte offsets 8, 12, 16, 20, 24, 148, 32, 152, 40,
// 144, 48, 52, 56, 60, 64, 68, in that order. A trailing part of a record is ignored.
std::uint32_t equipmentRecordsCrc(std::span<const std::uint8_t> records);

// The checksum of a naval class table held as its raw records (kNavalClassRecordSize bytes each):
// per record the floats at 36 and 40 times 100,000 in single precision truncated to integers, the
// integer at 44, the float at 48 likewise, and the integer at 52.
std::uint32_t navalRecordsCrc(std::span<const std::uint8_t> records);

// A float times 100,000 in single precision, truncated toward zero as the x86 conversion does:
// NaN and values outside the int32 range give INT32_MIN (stored checksums depend on that).
std::int32_t scaledFloatForChecksum(float value);
