// The view-mode and panel-switch panels of the top-left corner.
#include "panels/elements_panels.h"

#include "mapview/map_options.h"
#include "graphics/presentation.h"
#include "graphics/screen_layout.h"
#include "model/program_state.h"
#include "panels/map_panel_manager.h"
#include "panels/panel_lookup.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/dialog_catalogue.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"

// Builds the two button rows in the map's corner and carries out their clicks. Both panels share
// one frame: buildPanels makes the tree once, and buildButtons empties and refills the row from
// the current state. The first panel steps mapReviewMode, which also changes the map options and
// program state, and it shows or hides the second. The second turns the switch table into buttons
// and adds the layout switch at the end. Pictures are chosen when a button is built or clicked, so
// a state changed elsewhere shows only after another buildButtons.
int mapReviewMode = 0;

namespace {

constexpr int kStatusLinePanelId = 63;
constexpr int kButtonBarPanelId = 9;
constexpr int kMicroviewPanelId = 39;
constexpr int kWarfarePanelId = 59;
constexpr int kUnitViewPanelId = 38;

// The battle-result markers drawn over the counters while battles are reviewed.
constexpr int kMarkersOverCounters = 2;

constexpr int kSwitchesHiddenImage = 1;
constexpr int kSwitchesShownImage = 2;
constexpr int kEmptyPlaceImage = 7;
// These two name the layout a click leads to, not the one in use: with framework panels on, the
// button shows 12.
constexpr int kClassicLayoutImage = 12;
constexpr int kFrameworkLayoutImage = 112;

// Fields run panel id, shown image, hidden image, status text, and the table's order is the order
// in the row. With fewer entries than kPanelSwitchCount the rest would be zeroed and still get
// buttons.
const PanelSwitch kSwitches[kPanelSwitchCount] = {
    {kStatusLinePanelId, 910, 810, PANEL_INFO_LINE},
    {kButtonBarPanelId, 711, 611, PANEL_BUTTONS},
    {kMicroviewPanelId, 912, 812, PANEL_MICROVIEW_PANEL},
    {kWarfarePanelId, 712, 612, PANEL_ROUNDS_LEFT},
    {kUnitViewPanelId, 911, 811, PANEL_NEW_UNIT_VIEW},
};

// The root of both panels: background style 5, no padding left, built once.
std::shared_ptr<DialogStackPanel> elementsRoot(int dialogId)
{
    // The name table's entries are literals, so their text outlives the tree.
    auto root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, dialogName(dialogId).data());
    // Subtracted from what the constructor set, so a change to that padding moves this margin by
    // the same amount.
    root->paddingLeft -= 15;
    root->paddingTop -= 15;
    root->paddingRight -= 15;
    root->paddingBottom -= 15;
    return root;
}

StaticStackPanel* addButtonRow(DialogStackPanel& root)
{
    auto* column = root.addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, nullptr));
    return column->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, nullptr));
}

StandardLargeButtonComponent* addLargeButton(StaticStackPanel& row, int image)
{
    auto* button = row.addChildPanel(new StandardLargeButtonComponent(image, false));
    // Buttons share id -1 and cannot be told apart by it; what a button does lies in its
    // clickAction.
    button->id = -1;
    return button;
}

void clearRow(StaticStackPanel* row)
{
    // Focus goes first, so that it is not left on a button the clear is about to drop.
    releaseInputFocus();
    if (row != nullptr)
        row->children.clear();
}

}  // namespace

// For an unknown mode look stays untouched, so callers must test the result.
bool viewModeLook(int mode, ViewModeLook& look)
{
    switch (mode) {
    case 0: look = {512, MAP_NORMAL_DISPLAY_PROMPT_STRING, MAP_NORMAL_DISPLAY_INFO_STRING}; return true;
    case 1: look = {510, MAP_COMBAT_REVIEW_PROMPT_STRING, MAP_COMBAT_REVIEW_INFO_STRING}; return true;
    case 2: look = {1504, SHOW_PO_MODE_HELP, SHOW_PO_MODE_BUTTON_HELP}; return true;
    default: return false;
    }
}

void stepMapReviewMode()
{
    switch (mapReviewMode) {
    case 0:
        mapReviewMode = 1;
        mapOptions.battleResults = kMarkersOverCounters;
        break;
    case 1:
        // The programmed-opponent view shows the plans of move planning.
        if (programState == kStatePlay)
            programState = kStateMovePlanning;
        if (isGameInPlay()) {
            // This redraw still runs under mode 1; the button's click handler redraws again once
            // the step is complete.
            interactionMode = 3;
            redrawScreen();
        }
        mapReviewMode = 2;
        mapOptions.battleResults = 0;
        break;
    case 2: {
        // Read before programState changes, so the redraw depends on the state at entry.
        const bool inPlay = isGameInPlay();
        if (programState == kStateMovePlanning)
            programState = kStatePlay;
        if (inPlay)
            redrawScreen();
        mapReviewMode = 0;
        mapOptions.battleResults = 0;
        break;
    }
    default: break;
    }
}

const PanelSwitch* panelSwitches() { return kSwitches; }

int panelSwitchImage(const PanelSwitch& entry, const BaseDialog* panel)
{
    // For the status line switch a visible or absent panel gives 910, a hidden one 810.
    return panel != nullptr && !panel->visible ? entry.hiddenImage : entry.shownImage;
}

void rebuildPanelSwitches()
{
    // Found by type, because both corner panels return the same dialog id, 10.
    if (auto panel = findPanelOnStack<MapPanelButtonsElements>())
        panel->buildButtons();
}

// ---- Both panels ----

ElementsPanel::ElementsPanel() : BaseDialog(mapPanelSettings(2))
{
    modal = false;
    showCloseBox = false;
}

void ElementsPanel::buildPanels()
{
    // A second call changes nothing; fresh buttons need buildButtons.
    if (root != nullptr)
        return;
    root = elementsRoot(kDialogId);
    // Must be set before buildButtons, which returns early without a row.
    buttonRow = addButtonRow(*root);
    buildButtons();
}

// ---- The view-mode panel ----

void MapPanelButtonsElementsMain::buildButtons()
{
    clearRow(buttonRow);
    if (buttonRow == nullptr)
        return;
    dirty = true;
    // 512 is only a starting picture; the next call replaces it, with 510 in mode 1 for example.
    StandardLargeButtonComponent* viewMode = addLargeButton(*buttonRow, 512);
    updateViewModeButton(*viewMode);
    viewMode->clickAction = [this, viewMode](int, bool* playSound) {
        // The step comes first because the button's look is read from the new mapReviewMode.
        stepMapReviewMode();
        updateViewModeButton(*viewMode);
        // The bar's buttons follow the mode.
        if (auto bar = findPanelById(kButtonBarPanelId))
            bar->buildPanels();
        redrawScreen();
        *playSound = true;
        return true;
    };

    auto switches = findPanelOnStack<MapPanelButtonsElements>();
    StandardLargeButtonComponent* showHide =
        addLargeButton(*buttonRow, panelShown(switches.get()) ? kSwitchesShownImage : kSwitchesHiddenImage);
    showHide->setToolTipText(MAP_SHOW_PANELS_PROMPT_STRING);
    showHide->clickAction = [showHide](int, bool* playSound) {
        // Looked up again at each click, since the panel may have gone or been replaced since the
        // build. Without one the click still counts as handled.
        if (auto panel = findPanelOnStack<MapPanelButtonsElements>()) {
            panel->visible = !panel->visible;
            panel->dirty = true;
            showHide->setImage(panel->visible ? kSwitchesShownImage : kSwitchesHiddenImage);
            redrawScreen();
        }
        *playSound = true;
        return true;
    };
}

void MapPanelButtonsElementsMain::updateViewModeButton(StandardLargeButtonComponent& button) const
{
    ViewModeLook look{};
    if (!viewModeLook(mapReviewMode, look))
        return;
    button.setImage(look.image);
    button.setToolTipText(look.toolTipText);
    button.setToolTipStatus(look.toolTipStatus);
}

// ---- The panel switches ----

void MapPanelButtonsElements::buildButtons()
{
    clearRow(buttonRow);
    if (buttonRow == nullptr)
        return;
    dirty = true;
    for (const PanelSwitch& entry : kSwitches) {
        auto* button = addLargeButton(*buttonRow, panelSwitchImage(entry, findPanelById(entry.dialogId).get()));
        button->setToolTipStatus(entry.status);
        // The click keeps the id, not the panel, and so acts on whichever panel is open at that
        // moment.
        const int id = entry.dialogId;
        button->clickAction = [id](int, bool* playSound) {
            *playSound = true;
            return toggleMapPanel(findPanelById(id));
        };
    }
    // An empty place keeps the layout switch at the end of the row.
    auto* gap = addLargeButton(*buttonRow, kEmptyPlaceImage);
    gap->visible = false;
    gap->enabled = false;

    // Read once per build, so picture, tooltip and action agree with each other; after a layout
    // change the row must be rebuilt to offer the opposite switch.
    const bool framework = screenLayout.frameworkPanelsOn != 0;
    auto* layout = addLargeButton(*buttonRow, framework ? kClassicLayoutImage : kFrameworkLayoutImage);
    layout->setToolTipText(framework ? PANEL_OLD_UNIT : PANEL_NEW_UNIT);
    layout->clickAction = [framework](int, bool* playSound) {
        *playSound = true;
        return framework ? switchToClassicLayout() : switchToFrameworkLayout();
    };
}
