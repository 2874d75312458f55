// The button bar of the top-right column: the group tabs and the grid of command buttons.
#pragma once

#include "ui/base_dialog.h"

class MapPanelButtons : public BaseDialog {
public:
    static constexpr int kDialogId = 9;

    MapPanelButtons();
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;
};

void openButtonsPanel();
void closeButtonsPanel();
