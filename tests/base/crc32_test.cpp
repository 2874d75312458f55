// Tests of the CRC-32 register against zlib.
#include "base/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

// Compares the running CRC-32 register with zlib's result for the same bytes. The register holds
// the value before the final inversion, which zlib has already applied, hence the ~ in the
// comparisons. For empty input zlib gives 0 and the register is still 0xFFFFFFFF.
TEST(Crc32, EqualsTheComplementOfZlib)
{
    const std::vector<std::string> inputs = {"", "a", "123456789", std::string(1000, '\xff'),
                                              std::string("\0\1\2\3", 4)};
    for (const std::string& input : inputs) {
        std::uint32_t acc;
        crc32Reset(acc);
        crc32AddBytes(acc, input.data(), input.size());
        const auto zlib = static_cast<std::uint32_t>(
            ::crc32(0L, reinterpret_cast<const Bytef*>(input.data()), static_cast<uInt>(input.size())));
        EXPECT_EQ(acc, ~zlib) << "input of " << input.size() << " bytes";
    }
}

TEST(Crc32, AddIntFeedsLeastSignificantByteFirst)
{
    const std::int32_t values[] = {0, 1, -1, 0x12345678, static_cast<std::int32_t>(0x80000000u)};
    for (std::int32_t value : values) {
        std::uint32_t acc;
        crc32Reset(acc);
        crc32AddInt(acc, value);
        const auto v = static_cast<std::uint32_t>(value);
        // The shifts fix the byte order on any machine: 0x12345678 is fed as 78 56 34 12.
        const Bytef bytes[4] = {Bytef(v), Bytef(v >> 8), Bytef(v >> 16), Bytef(v >> 24)};
        EXPECT_EQ(acc, ~static_cast<std::uint32_t>(::crc32(0L, bytes, 4))) << value;
    }
}

TEST(Crc32, ResetStartsFromAllOnes)
{
    // Starts at 0 so that the reset has to write the value itself.
    std::uint32_t acc = 0;
    crc32Reset(acc);
    EXPECT_EQ(acc, 0xFFFFFFFFu);
}

}  // namespace
