// The information card of one equipment type.
#pragma once

struct EquipmentRecord;

// Shows the card without waiting; nothing for a record outside the table or a category header.
void showEquipmentDialog(const EquipmentRecord* record);
