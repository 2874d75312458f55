// Rebuilding the working equipment table from the built-in catalogue.
#include "equipment/equipment_reset.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "equipment/equipment_exports.h"
#include "equipment/equipment_record.h"
#include "equipment/equipment_texts.h"
#include "base/game_host.h"
#include "text/game_text.h"

namespace {

// The record every spare working record copies: catalogue row 2017, "Spare Equipment".
constexpr int kSpareTemplateRecord = 2017;

std::string_view slotText(TextSlotRef slot) {
    return {GameTextTable[slot], strnlen(GameTextTable[slot], kGameTextSlotSize)};
}

bool readsSlot(TextSlotRef slot) {
    return slot != kNoTextSlot && slot < static_cast<TextSlotRef>(kGameTextSlotCount);
}

void fillFromSlot(char (&field)[kEquipmentNameSize], TextSlotRef slot) {
    if (readsSlot(slot)) {
        setFixedFieldText(field, slotText(slot));
    }
}

// The table as a reset leaves it, and the text of each slot its records took then.
struct KeptTable {
    std::unique_ptr<EquipmentRecord[]> records;
    std::vector<std::pair<TextSlotRef, std::string>> texts;
};

KeptTable& keptTable() {
    static KeptTable kept;
    return kept;
}

// Every slot the records of the table read their texts from (as fillEquipmentTexts does), with
// its text now.
std::vector<std::pair<TextSlotRef, std::string>> slotTextsOfTable() {
    std::vector<TextSlotRef> slots;
    for (const EquipmentRecord& r : equipmentTable) {
        for (const TextSlotRef slot : {r.nameText, r.groupText}) {
            if (readsSlot(slot)) {
                slots.push_back(slot);
            }
        }
    }
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    std::vector<std::pair<TextSlotRef, std::string>> texts;
    texts.reserve(slots.size());
    for (const TextSlotRef slot : slots) {
        texts.emplace_back(slot, std::string(slotText(slot)));
    }
    return texts;
}

bool keptTextsInForce(const KeptTable& kept) {
    if (!kept.records) {
        return false;
    }
    for (const auto& [slot, text] : kept.texts) {
        if (slotText(slot) != text) {
            return false;
        }
    }
    return true;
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
    // The table a reset makes depends only on the texts its records take: it is made once, kept
    // with those texts, and copied while they are the ones in force (a change of language or a
    // scenario's own texts make it anew).
    KeptTable& kept = keptTable();
    if (keptTextsInForce(kept)) {
        std::memcpy(equipmentTable, kept.records.get(), sizeof equipmentTable);
        // The derived words came with the copy; only the files are left to write.
        if (equipmentReferenceExportsEnabled()) {
            writeEquipmentReferenceFiles();
        }
    } else {
        std::memset(equipmentTable, 0, sizeof equipmentTable);
        std::memcpy(equipmentTable, defaultEquipmentTable, sizeof defaultEquipmentTable);
        kept.texts = slotTextsOfTable();
        fillEquipmentTexts();
        writeEquipmentReferenceFiles();
        if (!kept.records) {
            kept.records = std::make_unique<EquipmentRecord[]>(kEquipmentTableSize);
        }
        std::memcpy(kept.records.get(), equipmentTable, sizeof equipmentTable);
    }
    gameHost().logLine("Start    :", "EQP Resetting Equipment File");
}
