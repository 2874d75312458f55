// The air war table of the top-right column: air superiority, interdiction and recent losses of
// both sides.
#pragma once

#include "ui/base_dialog.h"

class MapPanelWarfare : public BaseDialog {
public:
    static constexpr int kDialogId = 59;

    MapPanelWarfare();
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;
};
