// The theater options of the side to move, "THEATER OPTIONS": a list in which the player marks
// the options to take. Marking changes only the option's flag; the marked options release their
// events at the next event processing.
#pragma once

#include "dialogs/units/list_dialog_parts.h"
#include "ui/base_dialog.h"

#include <vector>

struct TheaterOption;

inline constexpr int kTheaterOptionRows = 16;

class StrategicOptionDialogNewStackPanel : public PlainRowsListPanel {
public:
    StrategicOptionDialogNewStackPanel();

    const char* typeName() const override { return "StrategicOptionStack"; }
    int rowCount() const override;
    void buildAllRows(BaseStackPanel& panel) override;
    void rebuildVisibleRows() override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;

    // The side's options with text, in slot order, collected when the list is made.
    std::vector<TheaterOption*> options;
};

class StrategicOptionDialogNew : public BaseDialog {
public:
    StrategicOptionDialogNew();
    int dialogId() const override { return 67; }
    void buildPanels() override;

    StrategicOptionDialogNewStackPanel* list = nullptr;
};

// The menu command and Shift+T: pushed, not waited for; nothing under the simplified rules.
void openTheaterOptions();
