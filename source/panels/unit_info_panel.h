// The small panel of the bottom-right corner: the condition of the remembered unit of the side to
// move, or else the turn status (the force to move, the turn and the date).
#pragma once

#include "model/unit_record.h"
#include "ui/base_dialog.h"

class StaticStackPanel;
class FlagComponent;
class TextComponent;

class MapPanelUnitInfo : public BaseDialog {
public:
    static constexpr int kDialogId = 70;
    // The side panel's text width.
    static constexpr int kTextWidth = 160;

    MapPanelUnitInfo();
    int dialogId() const override { return kDialogId; }
    // The tree is made once; every call fills it for the remembered unit.
    void buildPanels() override;

    // Remembers the unit (dirty when it changed) and fills the panel for it.
    void setUnit(CUnitType* unit);
    // The unit's condition is shown: it belongs to the side to move, and that side is not the
    // computer's in play.
    bool showsUnit() const;
    void showUnitCondition();
    void showTurnStatus();

    StaticStackPanel* textColumn = nullptr;
    FlagComponent* flag = nullptr;
    TextComponent* firstText = nullptr;
    TextComponent* secondText = nullptr;
    TextComponent* thirdText = nullptr;
    CUnitType* infoUnit = nullptr;

private:
    void fill();
};

// The open information panel shows the turn status.
void updateTurnStatusPanel();
