// The CRC-32 register that the equipment checksums use.
#include "base/crc32.h"

#include <array>

namespace {

// Builds the 256-entry table at compile time and folds bytes into a register that the caller owns.
// After a reset, one checksum can be fed in pieces by any mix of calls, because the integer and
// block forms both go through the single-byte step.
constexpr std::array<std::uint32_t, 256> makeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = makeTable();

}  // namespace

void crc32Reset(std::uint32_t& acc)
{
    acc = 0xFFFFFFFFu;
}

void crc32AddByte(std::uint32_t& acc, std::uint8_t byte)
{
    acc = (acc >> 8) ^ kTable[(acc ^ byte) & 0xFF];
}

void crc32AddInt(std::uint32_t& acc, std::int32_t value)
{
    // Unsigned, so the shifts bring in zeros; 0x01020304 is fed as 04, 03, 02, 01.
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        crc32AddByte(acc, static_cast<std::uint8_t>(v >> shift));
}

void crc32AddBytes(std::uint32_t& acc, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i)
        crc32AddByte(acc, bytes[i]);
}
