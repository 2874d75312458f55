// The equipment type editor: a working copy of one record of the equipment table with its texts,
// values, pictures and 64 flags, written back into the table (in memory) only by Save.
#pragma once

#include "dialogs/options/option_editor_parts.h"
#include "ui/base_dialog.h"

struct EquipmentRecord;

inline constexpr int kEquipmentEditorDialogId = 25;
inline constexpr int kLastEquipmentNumber = 5000;
// Name and "Country - Date": 35 bytes of text, cut at a whole character.
inline constexpr int kEquipmentTextChars = 35;

// The working copy every control shows and changes; the record it came from (0..5000), which
// Save overwrites; what Copy keeps for Paste, zero until the first Copy and kept for the run.
EquipmentRecord& editedEquipment();
extern int editedEquipmentNumber;
EquipmentRecord& equipmentPasteBuffer();

// The "Edit Equipment" button of the information card: the working copy taken from record
// `equipmentNumber` and the editor shown in the card's place. Always handled.
bool openEquipmentEditor(int equipmentNumber);

// The silhouette chosen in the picture chooser, or -1 when it was closed without a choice.
int pickEquipmentSilhouette();

// The fields and flags of the working copy, rebuilt after every change.
class EquipmentEditorStackPanel : public OptionEditorStackPanel {
public:
    EquipmentEditorStackPanel() { fillPanel(); }
    const char* typeName() const override { return "EquipmentEditorStack"; }

protected:
    void buildRows(BaseStackPanel& inner) override;
};

class EquipmentEditorDialog : public BaseDialog {
public:
    EquipmentEditorDialog();
    int dialogId() const override { return kEquipmentEditorDialogId; }
    void buildPanels() override;
    // The whole tree again from the globals, after every action of the button row.
    void rebuild();

    // The button row's actions; each ends with the rebuild and a redraw.
    void save();
    // Down (-1) or up (+1) by one within 0..5000; the record is read again even at either end.
    void step(int delta);
    void copyToPasteBuffer();
    void pasteFromBuffer();
    void enterNumber();
};

// Record `number` (held to 0..5000) of the table as the working copy.
void loadEditedEquipment(int number);
// The AP entry holds eight times the strength shown.
void storeEquipmentAp(EquipmentRecord& record, int value);
// Flag k (1..63) of the working copy flipped; the Invalid flag (0) stays as it is.
void toggleEditedEquipmentFlag(int flag);
