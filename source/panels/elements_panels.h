// The two panels of the map's top-left corner in play: the view-mode button with the button that
// shows or hides the panel switches, and the row of panel switches with the layout switch.
#pragma once

#include "ui/base_dialog.h"

class StaticStackPanel;
class StandardLargeButtonComponent;

// The view-mode button's state: 0 normal view, 1 review of battles, 2 programmed-opponent view.
// Kept for the run of the program.
extern int mapReviewMode;

// The view-mode button's picture and tooltip texts for a mode; false for a mode it has none for.
struct ViewModeLook {
    int image;
    const char* toolTipText;
    const char* toolTipStatus;
};
bool viewModeLook(int mode, ViewModeLook& look);
// One step of the view-mode cycle 0 -> 1 -> 2 -> 0 with the map options and program state it
// switches (no drawing of the panels).
void stepMapReviewMode();

// The two panels share their frame: a root built once around one row of 50-pixel buttons, whose
// content changes only through buildButtons.
class ElementsPanel : public BaseDialog {
public:
    static constexpr int kDialogId = 10;

    ElementsPanel();
    int dialogId() const override { return kDialogId; }
    void buildPanels() override;
    // Empties the button row and fills it again from the current state.
    virtual void buildButtons() = 0;

    StaticStackPanel* buttonRow = nullptr;  // in the own tree
};

class MapPanelButtonsElementsMain : public ElementsPanel {
public:
    void buildButtons() override;
    void updateViewModeButton(StandardLargeButtonComponent& button) const;
};

class MapPanelButtonsElements : public ElementsPanel {
public:
    void buildButtons() override;
};

// The panel switches, one per switchable panel, in the row's order.
struct PanelSwitch {
    int dialogId;       // the panel it shows or hides
    int shownImage;     // also when the panel does not exist
    int hiddenImage;
    const char* status;
};
inline constexpr int kPanelSwitchCount = 5;
const PanelSwitch* panelSwitches();
// The picture a switch shows for the panel's current state.
int panelSwitchImage(const PanelSwitch& entry, const BaseDialog* panel);

// Rebuilds the switch row of the open switches panel (nothing when there is none).
void rebuildPanelSwitches();
