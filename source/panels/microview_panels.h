// The mini-map panel of the bottom-left corner.
#pragma once

#include "ui/base_dialog.h"

class MapPanelMicroview : public BaseDialog {
public:
    static constexpr int kDialogId = 39;

    // Centred on (column, row); with `centrePending` once more at its first visible draw.
    MapPanelMicroview(int column, int row, bool centrePending);
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;

    int centreColumn;
    int centreRow;
    bool centrePending;
};
