// The information card of one equipment type: its picture, strengths, ranges, aircraft or warship
// values, armour and special capabilities; from the equipment editor it also leads to the editor.
#pragma once

#include "ui/base_dialog.h"

#include <cstdint>
#include <string>
#include <vector>

struct EquipmentRecord;

inline constexpr int kEquipmentDialogId = 24;

// Set by the equipment editor before it opens a card: the card then offers "Edit Equipment" for
// record `equipmentEditIndex`.
extern bool equipmentEditorLaunch;
extern int equipmentEditIndex;

// Kinetic and HEAT armour and the value against aircraft; in 64 bits so a hostile ARMOR cannot
// overflow.
struct ArmorValues {
    std::int64_t kinetic = 0;
    std::int64_t heat = 0;
    std::int64_t air = 0;
};
ArmorValues equipmentArmorValues(const EquipmentRecord& record);
// "K, V vs. aircraft" or "K, H vs. HEAT, V vs. aircraft", each figure held to what an int shows.
std::string equipmentArmorText(const EquipmentRecord& record);
// The capability sentences of the card's last box, in their fixed order.
std::vector<std::string> equipmentCapabilitySentences(const EquipmentRecord& record);

class EquipmentDialog : public BaseDialog {
public:
    // `editIndex` >= 0 adds the button that leads to the equipment editor for that record.
    EquipmentDialog(const EquipmentRecord* record, int editIndex);

    int dialogId() const override { return kEquipmentDialogId; }
    void buildPanels() override;

    const EquipmentRecord* record;
    int editIndex;
};

// Pushes the card without waiting; nothing for a record outside types 0..4999 or a category
// header.
void showEquipmentDialog(const EquipmentRecord* record);
// The same from the equipment editor (`equipmentEditorLaunch`, `equipmentEditIndex`).
void showEquipmentDialogFromEditor();
