// The CRC-32 register (reflected, polynomial 0xEDB88320) that the equipment checksums use.
#pragma once

#include <cstddef>
#include <cstdint>

// The register starts from all ones and is never inverted at the end here, so after feeding
// bytes it equals the complement of the usual CRC-32 of those bytes.
void crc32Reset(std::uint32_t& acc);
void crc32AddByte(std::uint32_t& acc, std::uint8_t byte);
// The four bytes of `value`, least significant first.
void crc32AddInt(std::uint32_t& acc, std::int32_t value);
void crc32AddBytes(std::uint32_t& acc, const void* data, std::size_t size);
