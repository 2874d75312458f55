// The unit dialog: the report of one unit with its counters, condition, strengths, abilities,
// equipment, transport options, deployment and orders emphasis, and the row of picture buttons
// through which the player steps to other units and dialogs.
#pragma once

#include "model/unit_record.h"
#include "ui/base_dialog.h"

#include <memory>
#include <string>

class BaseStackPanel;
class StaticStackPanel;
class EquipmentStackPanel;
class EquipmentAvailableStackPanel;

inline constexpr int kUnitDialogId = 69;
// The ids of the three summary texts the actions re-set.
inline constexpr int kConditionTextId = -10;
inline constexpr int kCapabilitiesTextId = -11;
inline constexpr int kCharacteristicsTextId = -12;

class UnitDialogNew : public BaseDialog {
public:
    UnitDialogNew(CUnitType* unit, bool restorePointerOnClose, int pointerTargetId);

    int dialogId() const override { return kUnitDialogId; }
    void buildPanels() override;

    // Each empties the kept panel (and drops the caret), then fills it again from the unit.
    void buildUnitTitlePanel();
    void buildUnitSummaryPanel();
    void buildUnitStrengthPanels();
    // The title, summary and strength panels, in that order.
    void rebuildPanels();
    // The condition, capabilities and characteristics texts from the unit as it is now.
    void updateUnitInfoTexts();

    CUnitType* unit;
    std::shared_ptr<StaticStackPanel> titlePanel;
    std::shared_ptr<StaticStackPanel> topPanel;
    std::shared_ptr<StaticStackPanel> leftPanel;
    // Made anew with every fill of the left panel.
    EquipmentStackPanel* equipmentList = nullptr;
    // The editors' list of every type; it keeps its folding while the other panels are rebuilt.
    EquipmentAvailableStackPanel* availableList = nullptr;

private:
    void buildUnitButtonRow(BaseStackPanel& panel);
    void buildUnitDeploymentPanel(BaseStackPanel& panel);
    void buildUnitEmphasisPanel(BaseStackPanel& panel);
    void buildAvailableSystems(BaseStackPanel& outer);
};

// "%d" of the largest fire range without a limit, else "%d(%d)" of the limit and that range.
std::string unitRangeText(const CUnitType* unit);
// The strengths column and the special abilities column of the strength panel.
void buildUnitStrengthList(BaseStackPanel& panel, const CUnitType* unit);
void buildUnitAbilityList(BaseStackPanel& panel, const CUnitType* unit);
