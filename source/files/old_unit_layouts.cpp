// Unit records of the older file layouts and the unit index conversions between layouts.
#include "files/old_unit_layouts.h"

#include <cstring>

#include "base/coverage_hooks.h"

namespace {

// Converts unit records between the older 392- and 396-byte forms and CUnitType. One field table
// drives both directions: the upgrade copies each field to its current place, the downgrade copies
// it back, and the equipment slots are handled separately because their size differs. Unit
// references are renumbered only after the raw copy, since force 2 starts at a different index in
// each layout. The index functions keep no state and can be called on their own.
#define UNIT_FIELD(offsetA, width, field) OldUnitField{#field, offsetA, width, offsetof(CUnitType, field)}
constexpr OldUnitField kFields[] = {
    UNIT_FIELD(0, kUnitNameSize, name),
    UNIT_FIELD(308, 4, characteristics),
    UNIT_FIELD(312, 4, iconId),
    UNIT_FIELD(316, 4, size),
    UNIT_FIELD(320, 4, movementLeft),
    UNIT_FIELD(324, 4, proficiency),
    UNIT_FIELD(328, 4, readiness),
    UNIT_FIELD(332, 4, supply),
    UNIT_FIELD(336, 4, cycleLink),
    UNIT_FIELD(340, 4, next),
    UNIT_FIELD(344, 4, column),
    UNIT_FIELD(348, 4, row),
    UNIT_FIELD(352, 4, status),
    UNIT_FIELD(356, 4, entry),
    UNIT_FIELD(360, 4, targetColumn),
    UNIT_FIELD(364, 4, targetRow),
    UNIT_FIELD(368, 4, emphasis),
    UNIT_FIELD(372, 4, fullMovement),
    UNIT_FIELD(376, 4, parent),
    UNIT_FIELD(380, 4, liftUsed),
    UNIT_FIELD(384, 4, transportPercent),
    UNIT_FIELD(388, 4, replacementPriority),
};
#undef UNIT_FIELD

// Layout B holds one more word at 316 that nothing reads.
constexpr std::size_t kLayoutBInsertAt = 316;

constexpr std::uint32_t kOldAirMissionBits = 0x0F000000;

std::size_t offsetIn(const OldUnitField& field, bool layoutB)
{
    // Only fields at or after the extra word move: iconId stays at 312, size goes from 316 to 320,
    // and replacementPriority from 388 to 392, the last word of the 396 bytes.
    return field.offsetA + (layoutB && field.offsetA >= kLayoutBInsertAt ? 4 : 0);
}

// The same copy for every record, thousands a file: the references are upgraded in hooked code.
WITHOUT_COVERAGE_HOOKS CUnitType upgradeFields(const std::uint8_t* record, bool layoutB)
{
    CUnitType unit{};
    auto* target = reinterpret_cast<std::uint8_t*>(&unit);
    for (const OldUnitField& field : kFields) {
        std::memcpy(target + field.current, record + offsetIn(field, layoutB), field.width);
    }
    // A name that fills its whole field in the file would have no terminator, so the last byte is
    // forced to zero.
    unit.name[kUnitNameSize - 1] = '\0';
    for (int s = 0; s < kSlotsPerUnit; ++s) {
        std::int32_t words[3];
        std::memcpy(words, record + kOldUnitSlotsOffset + s * kOldUnitSlotSize, sizeof words);
        unit.slots[s] = EquipmentSlot{words[0], words[1], words[2], 0};
    }
    // Bits 24 to 27 shared the one older word and now live in characteristics2 at the same
    // positions: 0x05000003 splits into 0x05000000 there and 0x00000003 here.
    const std::uint32_t old = unit.characteristics;
    unit.characteristics2 = old & kOldAirMissionBits;
    unit.characteristics = old & ~kOldAirMissionBits;
    unit.secondaryIconId = -1;
    unit.maxRange = -1;
    return unit;
}

CUnitType upgrade(const std::uint8_t* record, bool layoutB, int layout)
{
    CUnitType unit = upgradeFields(record, layoutB);
    unit.next = upgradeUnitRef(unit.next, layout);
    unit.parent = upgradeUnitIndex(unit.parent, layout);
    return unit;
}

}  // namespace

int unitsPerForceOfLayout(int layout)
{
    switch (layout) {
    case 1:
        return 500;
    case 2:
        return 2000;
    case 3:
        return 5000;
    default:
        return 0;
    }
}

int upgradeUnitIndex(int index, int layout)
{
    const int n = unitsPerForceOfLayout(layout);
    // In layout 1, index 499 stays and 500, the first unit of force 2, becomes 500 + 9500 = 10000.
    // Negative values pass unchanged.
    return n == 0 || index < n ? index : index + (kUnitsPerForce - n);
}

int upgradeUnitRef(int index, int layout)
{
    const int n = unitsPerForceOfLayout(layout);
    // The older no-unit value must be tested first: in layout 1 it is 1000, which the plain index
    // conversion would turn into 10500, an index inside force 2.
    return n != 0 && index == 2 * n ? kNoUnit : upgradeUnitIndex(index, layout);
}

int downgradeUnitIndex(int layout, int index)
{
    const int n = unitsPerForceOfLayout(layout);
    return n != 0 && index >= kUnitsPerForce ? index - (kUnitsPerForce - n) : index;
}

int downgradeUnitRef(int layout, int index)
{
    const int n = unitsPerForceOfLayout(layout);
    return n != 0 && index == kNoUnit ? 2 * n : downgradeUnitIndex(layout, index);
}

std::span<const OldUnitField> oldUnitFields()
{
    return kFields;
}

CUnitType upgradeUnitRecordA(std::span<const std::uint8_t, kOldUnitRecordSizeA> record, int layout)
{
    return upgrade(record.data(), false, layout);
}

CUnitType upgradeUnitRecordB(std::span<const std::uint8_t, kOldUnitRecordSizeB> record, int layout)
{
    return upgrade(record.data(), true, layout);
}

void downgradeUnitRecord(const CUnitType& unit, int layout, std::span<std::uint8_t, kOldUnitRecordSizeA> record)
{
    std::memset(record.data(), 0, record.size());
    const auto* source = reinterpret_cast<const std::uint8_t*>(&unit);
    for (const OldUnitField& field : kFields) {
        std::memcpy(record.data() + field.offsetA, source + field.current, field.width);
    }
    for (int s = 0; s < kSlotsPerUnit; ++s) {
        const std::int32_t words[3] = {unit.slots[s].type, unit.slots[s].number, unit.slots[s].max};
        std::memcpy(record.data() + kOldUnitSlotsOffset + s * kOldUnitSlotSize, words, sizeof words);
    }
    // The field loop has already written the current indices at 340 and 376, so these converted
    // values must be stored after it.
    std::int32_t next = downgradeUnitRef(layout, unit.next);
    std::int32_t parent = downgradeUnitIndex(layout, unit.parent);
    std::memcpy(record.data() + 340, &next, 4);
    std::memcpy(record.data() + 376, &parent, 4);
}
