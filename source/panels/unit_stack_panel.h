// The unit panel of the top-right corner in group composition display: one unit, the units of its
// hex, its condition and the combat rounds of the turn.
#pragma once

#include "model/unit_record.h"
#include "ui/base_dialog.h"

class MapPanelStackPanel : public BaseDialog {
public:
    static constexpr int kDialogId = 37;

    MapPanelStackPanel();
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;
    // Shows the unit (the selected one for a unit without equipment).
    void showUnit(CUnitType* unit);

    CUnitType* shownUnit = nullptr;
};
