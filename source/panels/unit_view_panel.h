// The unit view beside the map (top-right corner, in turn with the stack panel): the force and
// date, the counters of the unit's hex with its formation, name, transport buttons and status, its
// strengths, its condition and the turn's combat progress.
#pragma once

#include "model/unit_record.h"
#include "panels/unit_panel_sections.h"
#include "ui/base_dialog.h"

// The bars' state survives rebuilds and the panel itself.
extern SavedCombatBars savedUnitViewBars;

class MapPanelUnitViewNew : public BaseDialog {
public:
    static constexpr int kDialogId = 38;

    MapPanelUnitViewNew();
    ~MapPanelUnitViewNew() override;
    int dialogId() const override { return kDialogId; }
    // The panel's refresh: rebuilt from the game state, drawn and presented.
    void RefreshDialog(bool copyToWindow = false) override;
    void buildPanels() override;

    // Shows the unit (the selected one for a unit without equipment or outside the tables); a new
    // unit refreshes the panel at once.
    void setUnit(CUnitType* unit);
    // Rebuilt and drawn while shown. A call made while a refresh runs (from a nested message loop)
    // is logged once and carried out when the running one is done, unless the panel closed.
    void refresh(bool copyToWindow);
    // The combat progress mode: 1 moves the combat marker on, 0, 2, 3 and 4 empty both bars, 5 shows
    // the turn used and planned (in play). Changed bars are drawn again in place and presented.
    void setProgressMode(int mode);
    // The four transport buttons again for the unit as it now is.
    void rebuildTransportButtons();

    // A click on the panel: left centres the map on the unit, right opens the unit dialog (not in
    // play with simple rules, as its help says). A double click swaps it with the stack panel.
    bool panelClick(int button);
    // The counter picked in the stack picture becomes the panel's unit.
    void unitChanged(CUnitType* unit);
    // The transport button of a row (0 helicopters, 1 train, 2 aircraft, 3 ship): boards or leaves.
    bool transportClick(int row);

    CUnitType* shownUnit = nullptr;
    int progressMode = 0;
    StaticStackPanel* barsPanel = nullptr;
    StaticStackPanel* roundPanel = nullptr;
    StaticStackPanel* transportPanel = nullptr;
    ProgressComponent* turnBar = nullptr;
    ProgressComponent* combatBar = nullptr;

private:
    bool progressModeGiven_ = false;
    bool refreshing_ = false;
    bool refreshAgain_ = false;
    bool copyAgain_ = false;
    void saveBars();
    void buildIconSection(StaticStackPanel& panel, bool details);
    void buildStrengthSection(StaticStackPanel& panel, bool details);
    void buildProgressSection(StaticStackPanel& panel);
    bool stackClick(int button);
    void advanceCombatProgress();
    void clearTurnProgress();
};

// The unit view and the stack panel (whichever is shown) take the combat progress mode and show it.
void refreshUnitPanels(int mode);
