// Rebuilding the working equipment table from the built-in catalogue.
#include "equipment/equipment_reset.h"

#include <cstring>

#include "equipment/equipment_exports.h"
#include "equipment/equipment_record.h"
#include "equipment/equipment_texts.h"
#include "base/game_host.h"
#include "text/game_text.h"

namespace {

// The record every spare working record copies: catalogue row 2017, "Spare Equipment".
constexpr int kSpareTemplateRecord = 2017;

void fillFromSlot(char (&field)[kEquipmentNameSize], TextSlotRef slot) {
    if (slot == kNoTextSlot || slot >= static_cast<TextSlotRef>(kGameTextSlotCount)) {
        return;
    }
    setFixedFieldText(field, GameTextTable[slot]);
}

}  // namespace

void fillEquipmentTexts() {
    for (EquipmentRecord& r : equipmentTable) {
        fillFromSlot(r.NAME, r.nameText);
        fillFromSlot(r.COUNTRY, r.groupText);
    }
    for (int i = kSpareTemplateRecord + 1; i < kEquipmentTableSize; ++i) {
        equipmentTable[i] = equipmentTable[kSpareTemplateRecord];
    }
}

void resetEquipmentTable() {
    std::memset(equipmentTable, 0, sizeof equipmentTable);
    std::memcpy(equipmentTable, defaultEquipmentTable, sizeof defaultEquipmentTable);
    fillEquipmentTexts();
    writeEquipmentReferenceFiles();
    gameHost().logLine("Start    :", "EQP Resetting Equipment File");
}
