// The three map-side panels that show one unit: the unit view, the older unit view that hosts the
// classic unit box, and the unit and turn information panel.
#pragma once

#include "model/unit_record.h"
#include "ui/base_dialog.h"

class MapPanelUnitViewNew : public BaseDialog {
public:
    static constexpr int kDialogId = 38;
    MapPanelUnitViewNew();
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;
    // A unit without equipment is taken as the selected unit; a changed unit refreshes the panel.
    void setUnit(CUnitType* unit);

    CUnitType* shownUnit = nullptr;
};

class OldMapPanelUnitView : public BaseDialog {
public:
    static constexpr int kDialogId = 72;
    OldMapPanelUnitView();
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;

    CUnitType* shownUnit = nullptr;
};

class MapPanelUnitInfo : public BaseDialog {
public:
    static constexpr int kDialogId = 70;
    MapPanelUnitInfo();
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;
    // Stores the unit; a changed unit marks the panel dirty.
    void setUnit(CUnitType* unit);

    CUnitType* infoUnit = nullptr;
};

// Switches the top-right unit panel between the unit view and the stack panel.
void toggleUnitViewPanel();
