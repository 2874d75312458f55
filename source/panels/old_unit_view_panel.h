// The older unit panel of the top-left corner: the classic unit box drawn inside a panel, with its
// stack picture, unit picture and transport strip answering the mouse.
#pragma once

#include "model/unit_record.h"
#include "panels/classic_unit_box.h"
#include "ui/base_dialog.h"

#include <string>

class CustomDrawComponent;

class OldMapPanelUnitView : public BaseDialog {
public:
    static constexpr int kDialogId = 72;
    // The side panel's width and unit box height.
    static constexpr int kBoxWidth = 160;
    static constexpr int kBoxHeight = 110;

    OldMapPanelUnitView();
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;

    // Remembers the unit, dirty when it changed.
    void setUnit(CUnitType* unit);
    // The box for the panel's unit (the selected unit for one without equipment), where the draw
    // area lies in the panel's picture.
    void drawBox(const CustomDrawComponent& area, int originX, int originY);
    // (x, y) relative to the draw area. The hover sets the panel's tooltips only when they change;
    // true over a grouped unit or an icon column.
    bool hover(int x, int y);
    bool click(int button, int x, int y);

    ClassicUnitBox unitBox;
    CUnitType* shownUnit = nullptr;
    std::string lastTitle;
    std::string lastText;
    CustomDrawComponent* drawArea = nullptr;

private:
    // The draw area's place in the panel's picture at the last drawing.
    int areaX_ = 0;
    int areaY_ = 0;
    void refreshIfShown();
};
