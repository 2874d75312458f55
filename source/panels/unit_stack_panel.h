// The unit panel of the top-right corner in group composition display: the unit's force and the
// date, the units of its hex as a group composition, its proficiency, readiness and supply, and
// the combat rounds of the turn. A left click centres the map on the unit, a right click switches
// to the unit view.
#pragma once

#include "model/unit_record.h"
#include "panels/unit_panel_sections.h"
#include "ui/base_dialog.h"

// The two pip rows survive rebuilds and the panel itself.
extern SavedCombatBars savedStackPanelPips;

// One step of the combat display on the two pip rows: mode 1 moves the round pip on (0 to 10, then
// 0 again) and clears the turn row; modes 0, 2, 3 and 4 clear the first row that shows anything;
// other modes change nothing. True when a row changed.
bool stepCombatPips(ProgressComponent& turnPips, ProgressComponent& roundPips, int mode);

class MapPanelStackPanel : public BaseDialog {
public:
    static constexpr int kDialogId = 37;

    MapPanelStackPanel();
    ~MapPanelStackPanel() override;
    int dialogId() const override { return kDialogId; }
    // The panel's refresh: rebuilt from the game state, then drawn.
    void RefreshDialog(bool copyToWindow = false) override;
    void buildPanels() override;

    // Shows the unit (a unit that is not in the tables or has no equipment: the selected unit);
    // nothing happens for the unit already shown. A hidden panel only keeps the unit.
    void showUnit(CUnitType* unit);
    void refresh(bool copyToWindow);
    void refreshCombatDisplay(int mode);
    // The viewer may know the shown unit's condition.
    bool unitKnown() const;

    int combatDisplayMode = 0;
    CUnitType* shownUnit = nullptr;
    StaticStackPanel* roundRow = nullptr;
    StaticStackPanel* pipColumn = nullptr;
    ProgressComponent* turnPips = nullptr;
    ProgressComponent* roundPips = nullptr;

private:
    void savePips();
    void buildCombatDisplay(StaticStackPanel& panel);
    void showTurnUse();
};
