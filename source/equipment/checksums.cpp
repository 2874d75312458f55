// Checksums of the equipment and naval class tables, stored in game files to spot other equipment data.
#include "equipment/checksums.h"

#include "base/crc32.h"

std::int32_t scaledFloatForChecksum(float value)
{
    const float scaled = value * 100000.0f;  // single precision, as the stored checksums were made
    if (!(scaled > -2147483904.0f && scaled < 2147483648.0f)) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(scaled);
}

std::uint32_t equipmentRecordsCrc(std::span<const EquipmentRecord> records)
{
    std::uint32_t crc = 0;
    crc32Reset(crc);
    for (const EquipmentRecord& r : records) {
        // The order of the stored words is part of every checksum in existing files: do not sort it.
        const std::int32_t words[] = {
            r.EQUIP1,   r.EQUIP2, static_cast<std::int32_t>(r.flagWord1), static_cast<std::int32_t>(r.flagWord2),
            r.AT,       r.effectiveAntiPersonnel,                         r.AA,
            r.effectiveDefense,                                           r.ARTY_RNG,
            r.baseDefense,                                                r.SAM_RNG,
            r.NUKE,     r.VOL,    r.WEIGHT,                               r.SHELL_W,
            r.ARMOR,
        };
        for (const std::int32_t w : words) {
            crc32AddInt(crc, w);
        }
    }
    return crc;
}

std::uint32_t navalRecordsCrc(std::span<const NavalClassRecord> records)
{
    std::uint32_t crc = 0;
    crc32Reset(crc);
    for (const NavalClassRecord& r : records) {
        crc32AddInt(crc, scaledFloatForChecksum(r.durability));
        crc32AddInt(crc, scaledFloatForChecksum(r.armor));
        crc32AddInt(crc, r.agility);
        crc32AddInt(crc, scaledFloatForChecksum(r.accuracy));
        crc32AddInt(crc, r.speed);
    }
    return crc;
}

std::uint32_t equipmentTableCrc()
{
    return equipmentRecordsCrc(equipmentTable);
}

std::uint32_t navalTableCrc()
{
    return navalRecordsCrc(navalClassTable);
}
