// The built-in catalogue's categories and where each row's values come from.
#pragma once

#include <array>
#include <cstdint>

#include "equipment/equipment_record.h"

// One category of the catalogue: its header row (a record with the Invalid bit whose name is the
// category title) and the rows up to the next header.
struct EquipmentCategory {
    int headerRow;
    int lastRow;
    const char* nameKey;
};

inline constexpr std::array<EquipmentCategory, 13> defaultEquipmentCategories = {{
    {0, 42, "STR_INFANTRY_AND_SUPPORT_TROOPS"},
    {43, 263, "STR_GUNS_AND_MORTARS"},
    {264, 422, "STR_SELF_PROPELLED_GUNS_AND_MORTARS"},
    {423, 557, "STR_ROCKETS_AND_MISSILES"},
    {558, 706, "STR_ANTI_AIRCRAFT_WEAPONS"},
    {707, 806, "STR_RECONNAISSANCE_VEHICLES"},
    {807, 940, "STR_TRANSPORT"},
    {941, 1020, "STR_ANTI_TANK_VEHICLES"},
    {1021, 1335, "STR_TANKS"},
    {1336, 1354, "STR_SHIPS"},
    {1355, 1394, "STR_HELICOPTERS"},
    {1395, 1925, "STR_AIRCRAFT"},
    {1926, 2099, "STR_NEW_EQUIPMENT"},
}};

// Rows 1928..2018 are spare types ("Spare Equipment"); 2019..2099 are zero in every field.
inline constexpr int kFirstSpareEquipmentRow = 1928;
inline constexpr int kLastSpareEquipmentRow = 2018;
inline constexpr int kFirstZeroEquipmentRow = 2019;

// The value columns of a catalogue row, in record order; a bit per column in `chosenFields`.
enum class CatalogueField : std::uint8_t {
    EQUIP1, EQUIP2, FLAG0, FLAG1, FLAG2, FLAG3, FLAG4, FLAG5, FLAG6, FLAG7,
    AT, AP, AA, DF, ARTY_RNG, EARLY_RNG, SAM_RNG, NUKE, VOL, WEIGHT, SHELL_W, ARMOR,
};

// What the data file says of one row besides its values: its text keys ("" for a zero row), its
// English name, which values were chosen by us rather than given by the game's reference tables,
// and whether the row is filled in at all yet.
struct DefaultEquipmentRowSource {
    const char* nameKey;
    const char* groupKey;
    const char* englishName;
    std::uint32_t chosenFields;
    bool filled;
};

extern const DefaultEquipmentRowSource defaultEquipmentRowSources[kDefaultEquipmentTableSize];

constexpr bool catalogueFieldIsChosen(const DefaultEquipmentRowSource& source, CatalogueField field) {
    return (source.chosenFields >> static_cast<unsigned>(field) & 1u) != 0;
}
