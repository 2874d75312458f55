// The button bar: its root, construction and slot, the rebuild of the tab column and the grid, the
// common action path, and the tabs, end-turn and undo buttons every group shares.
#include "panels/button_bar.h"

#include "panels/map_panel_manager.h"

#include "combat/combat_phase.h"
#include "engine/turn_sequence.h"
#include "engine/turn_state.h"
#include "engine/undo_snapshot.h"
#include "mapview/map_redraws.h"
#include "graphics/presentation.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "base/text_conversion.h"
#include "panels/button_bar_map_group.h"
#include "panels/button_bar_reports_group.h"
#include "panels/button_bar_units_group.h"
#include "text/game_text.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_stack.h"
#include "ui/game_components.h"
#include "ui/input_component.h"

// Points at the end-turn button built last. It is null before the first build, after a unit change
// and once the bar is destroyed; updateEndTurnButton then returns without doing anything.
StandardLargeButtonComponent* endTurnButton = nullptr;

namespace {

// The frame ring of the root, kept whatever its paddings.
constexpr int kFrameRing = 15;
// The tab captions the bar offers; the table's fourth tab has no page.
constexpr int kBarTabCount = 3;
constexpr int kEndTurnImage = 512;
constexpr int kResolveAttacksImage = 312;
constexpr int kUndoImage = 4;

DialogSettings barSettings()
{
    DialogSettings s;
    s.restorePointerOnClose = false;
    s.modal = true;  // cleared in the constructor: the bar is never modal
    s.pointerTargetId = 2012;
    s.placementMode = 3;  // top right, below the warfare panel
    s.draggable = true;
    return s;
}

void buildTab(MapPanelButtons& bar, StaticStackPanel& tabs, int group)
{
    const char* caption = buttonBarTabs[group].get();
    auto* tab = tabs.addChildPanel(new TabbarComponentVertical(caption, buttonBarGroup == group));
    tab->id = -1;
    tab->alignment = 1;
    tab->preferredX = -1;
    tab->preferredY = -1;
    tab->toolTipStatus = caption;
    // The group has to change before the rebuild, which reads buttonBarGroup to mark the chosen
    // tab and to pick the buttons of the grid.
    tab->clickAction = [&bar, group](int, bool*) {
        buttonBarGroup = group;
        bar.rebuildButtonPanel();
        bar.RefreshDialog(true);
        presentScreen(false, false);
        return true;
    };
}

void buildEndTurnButton(MapPanelButtons& bar, StaticStackPanel& column)
{
    // The texts start empty because updateEndTurnButton fills them in, along with the picture that
    // fits the turn. It works through the global pointer, so the pointer must be set first.
    endTurnButton = addBarButton(column, kEndTurnImage, "", "");
    endTurnButton->clickAction = rebuildingAction(bar, [](int) { runEndTurnCommand(); });
    updateEndTurnButton();
}

void buildUndoButton(MapPanelButtons& bar, StaticStackPanel& column)
{
    // The help text is chosen once, from undoAvailable at build time. The click rebuilds the bar,
    // which brings the text up to date after an undo.
    auto* button = addBarButton(column, kUndoImage, undoAvailable != 0 ? UNDO_HELP : CANT_UNDO_HELP, UNDO_BUTTON_HELP);
    button->clickAction = rebuildingAction(bar, [](int) { undoLastAction(true); });
}

// The button of one place of the grid; a state its builder has no button for builds nothing.
void buildBarButton(MapPanelButtons& bar, StaticStackPanel& column, const ButtonBarEntry& entry)
{
    switch (entry.button) {
    case BarButton::EndTurn: buildEndTurnButton(bar, column); return;
    case BarButton::Undo: buildUndoButton(bar, column); return;
    default: break;
    }
    // The groups are asked in turn, and the first one that answers true ends the search. The map
    // group also answers true when it owns the button but has no picture for its state, so the
    // reports group is not asked then.
    if (!buildUnitsGroupButton(bar, column, entry) && !buildMapGroupButton(bar, column, entry))
        buildReportsGroupButton(bar, column, entry);
}

}  // namespace

MapPanelButtonsStackPanel::MapPanelButtonsStackPanel(const char* name)
    : DialogStackPanel2(false, 0, -1, -1, -1, -1, 0, name)
{
}

// Takes the point relative to the panel's origin and leaves out a ring of 15 on each side, both
// limits included. With left() at 0 and a width of 200, lx counts from 15 to 185.
bool MapPanelButtonsStackPanel::containsPoint(int sx, int sy) const
{
    const int lx = sx - originX;
    const int ly = sy - originY;
    return left() + kFrameRing <= lx && lx <= left() + effectiveWidth() - kFrameRing && top() + kFrameRing <= ly &&
           ly <= top() + effectiveHeight() - kFrameRing;
}

MapPanelButtons::MapPanelButtons()
    : BaseDialog(barSettings()), unitChangeListener_([this](int) {
          // The texts of the end-turn button may be stale now; the next rebuild makes a new one.
          endTurnButton = nullptr;
          // This only marks the bar; the old buttons stay in place until rebuildButtonPanel runs.
          dirty = true;
      })
{
    modal = false;
    showCloseBox = false;
    // buttonBarGroup lives outside the bar, so without this line a new bar would open on the tab
    // chosen last.
    buttonBarGroup = 0;
}

// The global pointer must not outlast the bar's buttons; with null, a later updateEndTurnButton
// simply returns.
MapPanelButtons::~MapPanelButtons() { endTurnButton = nullptr; }

void MapPanelButtons::buildPanels()
{
    // The root is made once and kept through later calls. The paddings are reduced inside this
    // branch because a second pass would take off another 15.
    if (root == nullptr) {
        root = std::make_shared<MapPanelButtonsStackPanel>(dialogName(kDialogId).data());
        root->paddingLeft -= kFrameRing;
        root->paddingTop -= kFrameRing;
        root->paddingRight -= kFrameRing;
        root->paddingBottom -= kFrameRing;
    }
    // Must come before the rebuild: the battle-marker button takes its picture and texts from
    // battleMarkerMode, and the map options may have changed elsewhere.
    updateBattleMarkerMode();
    rebuildButtonPanel();
}

void MapPanelButtons::rebuildButtonPanel()
{
    dirty = true;
    if (root == nullptr)
        return;
    // Tabs and grid are thrown away and built anew, so no pointer to a component of the bar may be
    // kept across a rebuild. The input focus is released because it may belong to one of the
    // removed components.
    root->children.clear();
    releaseInputFocus();
    auto* outer = root->addChildPanel(new StaticStackPanel(true, 1, -1, -1, -1, -1, 0, nullptr));
    auto* tabs = outer->addChildPanel(new StaticStackPanel(false, 7, -1, -1, -1, -1, 0, nullptr));
    auto* grid = outer->addChildPanel(new StaticStackPanel(true, 3, -1, -1, -1, -1, 6, nullptr));
    for (int group = 0; group < kBarTabCount; ++group)
        buildTab(*this, *tabs, group);
    // Each stack becomes one column of the grid, and a stack without buttons still gets its empty
    // column.
    for (int stack = 0; stack < kButtonBarStackCount; ++stack) {
        auto* column = grid->addChildPanel(new StaticStackPanel(false, 7, -1, -1, -1, -1, 0, nullptr));
        forEachButtonOfStack(buttonBarGroup, stack,
                             [&](const ButtonBarEntry& entry) { buildBarButton(*this, *column, entry); });
    }
}

void MapPanelButtons::runButtonAction(bool rebuild, const std::function<void()>& action)
{
    // The action may close the bar (a new game, the end of the scenario): it lives to the end.
    const auto keep = weak_from_this().lock();
    action();
    // The rebuild follows the action so that the new buttons show the state it left. It also
    // replaces the component under the pointer, hence the hover update at the end. The map is
    // redrawn whether or not the bar is rebuilt.
    if (rebuild) {
        rebuildButtonPanel();
        RefreshDialog(true);
        updateDialogHover();
    }
    redrawMap();
}

void updateEndTurnButton()
{
    StandardLargeButtonComponent* button = endTurnButton;
    if (button == nullptr)
        return;
    // The ordinary picture is set first, so a button that showed planned attacks returns to it
    // when they are gone. A game not in play or a finished scenario takes precedence over planned
    // attacks.
    button->setImage(kEndTurnImage);
    if (!isGameInPlay() || scenarioVariables.scenarioIsOver != 0) {
        button->setToolTipText(SWITCH_SIDES_HELP);
    } else if (sideHasPlannedAttacks(currentSide)) {
        button->setImage(kResolveAttacksImage);
        button->setToolTipText(RESOLVE_ATTACKS_HELP);
    } else {
        button->setToolTipText(END_YOUR_TURN_HELP);
    }
    button->setToolTipStatus(barIdentityText(CURRENT_FORCE_STRING, forceName(currentSide)));
}

// The slot may still hold a bar that is not on the dialog stack; callers get null in that case.
std::shared_ptr<MapPanelButtons> buttonsPanel()
{
    return mapPanelOnStack(mapPanelSlots.buttons) ? mapPanelSlots.buttons : nullptr;
}

void openButtonsPanel()
{
    openMapPanel<MapPanelButtons>(mapPanelSlots.buttons, [] { return std::make_shared<MapPanelButtons>(); });
}

void closeButtonsPanel() { closeMapPanel(mapPanelSlots.buttons); }

// Joins the parts into a sentence: "Grid is" and "visible" give "Grid is visible." The cut comes
// after the full stop is added, so the limit covers the stop too.
std::string barStateText(std::string_view prefix, std::string_view word)
{
    return cutUtf8(std::string(prefix).append(" ").append(word).append("."), kBarTextBytes);
}

std::string barIdentityText(std::string_view label, std::string_view name)
{
    return cutUtf8(std::string(label).append(" : ").append(name).append("."), kBarTextBytes);
}

// The column takes the new button. The returned pointer is for the caller to set clickAction,
// which is not set here.
StandardLargeButtonComponent* addBarButton(StaticStackPanel& column, int imageIndex, std::string_view tooltip,
                                           std::string_view status)
{
    auto* button = column.addChildPanel(new StandardLargeButtonComponent(imageIndex, false));
    button->setToolTipText(cutUtf8(tooltip, kBarTextBytes));
    button->setToolTipStatus(cutUtf8(status, kBarTextBytes));
    return button;
}

ButtonAction rebuildingAction(MapPanelButtons& bar, std::function<void(int button)> action)
{
    return [&bar, action = std::move(action)](int button, bool* playSound) {
        *playSound = true;
        // The rebuild inside this call may destroy the clicked button together with this function
        // object, so nothing captured is used after it.
        bar.runButtonAction(true, [&] { action(button); });
        return true;
    };
}

// The command is only posted here, so the bar is neither rebuilt nor the map redrawn by this
// action.
ButtonAction postingAction(int command)
{
    return [command](int, bool* playSound) {
        *playSound = true;
        postCommand(command);
        return true;
    };
}

// Runs the action at once without a rebuild or a redraw; an action that changes the map has to ask
// for the redraw itself.
ButtonAction plainAction(std::function<void(int button)> action)
{
    return [action = std::move(action)](int button, bool* playSound) {
        *playSound = true;
        action(button);
        return true;
    };
}

// The result points into the caller's table and stays valid only as long as that table. Null means
// the value has no row.
const BarOptionState* findBarOptionState(std::span<const BarOptionState> states, int value)
{
    for (const BarOptionState& state : states)
        if (state.value == value)
            return &state;
    return nullptr;
}
