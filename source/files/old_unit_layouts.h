// Unit records of the older file layouts (392 and 396 bytes) and the unit index conversions
// between the older per-force unit counts and the current one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/unit_record.h"

inline constexpr std::size_t kOldUnitRecordSizeA = 392;
inline constexpr std::size_t kOldUnitRecordSizeB = 396;

// Unit layouts of older files: 1 = 500, 2 = 2,000, 3 = 5,000 units per force; 4 (and any other
// value) is the current 10,000 per force. In an older table force 2 starts at the per-force count
// and "no unit" is twice that count.
int unitsPerForceOfLayout(int layout);  // 0 for the current layout

// An older index to the current one; an index below the per-force count is unchanged.
int upgradeUnitIndex(int index, int layout);
// The same, with the older "no unit" becoming 20,000.
int upgradeUnitRef(int index, int layout);
// A current index to the older layout (layouts 0 to 3; 0 leaves it); exact only for units that the
// older table holds.
int downgradeUnitIndex(int layout, int index);
// The same, with 20,000 becoming the older "no unit".
int downgradeUnitRef(int layout, int index);

// One field of the older record: its offset in layout A (layout B inserts 4 unused bytes at 316,
// so fields from there lie 4 bytes further) and its place in the current record.
struct OldUnitField {
    std::string_view name;
    std::size_t offsetA;
    std::size_t width;
    std::size_t current;
};
// Every field but the 24 equipment slots, which older records hold as {type, NUMBER, MAX}.
std::span<const OldUnitField> oldUnitFields();
inline constexpr std::size_t kOldUnitSlotsOffset = 20;
inline constexpr std::size_t kOldUnitSlotSize = 12;

// Older record to a current one with `layout` deciding how NEXT and PARENT are converted.
CUnitType upgradeUnitRecordA(std::span<const std::uint8_t, kOldUnitRecordSizeA> record, int layout);
CUnitType upgradeUnitRecordB(std::span<const std::uint8_t, kOldUnitRecordSizeB> record, int layout);
// Current record to layout A; DAMAGE, the secondary icon, the maximum range and characteristics 2
// have no place there and are lost.
void downgradeUnitRecord(const CUnitType& unit, int layout, std::span<std::uint8_t, kOldUnitRecordSizeA> record);
