// The two panels of the top-left corner: the view-mode button with the switch that shows the
// panel switches, and the row of panel switches with the layout switch.
#pragma once

#include "ui/base_dialog.h"

class MapPanelButtonsElementsMain : public BaseDialog {
public:
    static constexpr int kDialogId = 10;

    MapPanelButtonsElementsMain();
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;
};

class MapPanelButtonsElements : public BaseDialog {
public:
    static constexpr int kDialogId = 10;

    MapPanelButtonsElements();
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;
    // Empties the switch row and fills it again from the panels' visibility and the layout.
    void buildButtons();
};
