// The unit panels beside the map that show one unit: the unit view of the top-right corner, the
// unit and turn information of the bottom-right corner and the older unit panel of the top left.
#pragma once

#include "model/unit_record.h"
#include "ui/base_dialog.h"

class MapPanelUnitViewNew : public BaseDialog {
public:
    static constexpr int kDialogId = 38;

    MapPanelUnitViewNew();
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;
    // Shows the unit (the selected one for a unit without equipment).
    void setUnit(CUnitType* unit);

    CUnitType* shownUnit = nullptr;
};

class MapPanelUnitInfo : public BaseDialog {
public:
    static constexpr int kDialogId = 70;

    MapPanelUnitInfo();
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;
    void setUnit(CUnitType* unit);

    CUnitType* infoUnit = nullptr;
};

class OldMapPanelUnitView : public BaseDialog {
public:
    static constexpr int kDialogId = 72;

    OldMapPanelUnitView();
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;

    CUnitType* shownUnit = nullptr;
};

void openUnitViewPanel();
void closeUnitViewPanel();
void openUnitInfoPanel();
void closeUnitInfoPanel();
void openOldUnitViewPanel();
void closeOldUnitViewPanel();
