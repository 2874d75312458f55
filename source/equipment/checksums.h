// Checksums of the equipment and naval class tables, stored in game files to spot other equipment data.
#pragma once

#include "equipment/equipment_record.h"

#include <cstdint>
#include <span>

// The checksum of equipmentTable (all 5,001 records) and of navalClassTable (all 1,000).
// A game file stores their sum and the loader compares it with the tables in memory.
std::uint32_t equipmentTableCrc();
std::uint32_t navalTableCrc();

// The same over any records: the CRC-32 register of base/crc32.h fed per equipment record with
// the 32-bit words at byte offsets 8, 12, 16, 20, 24, 148, 32, 152, 40, 144, 48, 52, 56, 60, 64, 68
// in that order; returned without the final inversion.
std::uint32_t equipmentRecordsCrc(std::span<const EquipmentRecord> records);
// Per naval class: durability and armour times 100,000 as integers, agility, accuracy likewise,
// speed.
std::uint32_t navalRecordsCrc(std::span<const NavalClassRecord> records);

// A float times 100,000 in single precision, truncated toward zero as the x86 conversion does:
// NaN and values outside the int32 range give INT32_MIN (stored checksums depend on that).
std::int32_t scaledFloatForChecksum(float value);
