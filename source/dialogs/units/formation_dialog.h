// The formation dialog: one formation with its units and orders.
#pragma once

#include "model/formation_record.h"
#include "ui/base_dialog.h"

class FormationDialogNew : public BaseDialog {
public:
    FormationDialogNew(FormationRecord* formation, bool restorePointerOnClose, int pointerTargetId);
    int dialogId() const override { return 28; }
    void buildPanels() override;

    FormationRecord* formation;
};
