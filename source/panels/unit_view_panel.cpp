// The unit view beside the map.
#include "panels/unit_view_panel.h"

#include "options/player_options.h"
#include "combat/air_log.h"
#include "panels/panel_hooks.h"
#include "engine/unit_selection.h"
#include "fonts/font_table.h"
#include "combat/battle_table.h"
#include "mapview/map_redraws.h"
#include "graphics/presentation.h"
#include "model/name_tables.h"
#include "model/play_state.h"
#include "model/strength_figures.h"
#include "model/movement_allowance.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_helpers.h"
#include "model/unit_status_text.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "panels/classic_unit_box.h"
#include "panels/map_panel_manager.h"
#include "panels/unit_panel_routing.h"
#include "panels/unit_panel_sections.h"
#include "panels/unit_stack_panel.h"
#include "text/game_text.h"
#include "ui/decorations.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"
#include "ui/unit_components.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

// Shows one unit beside the map and turns clicks on its counters, transport buttons and background
// into game actions. setUnit, unitChanged and the click handlers lead to refresh, which lets one
// rebuild run at a time and repeats it when another was asked for meanwhile. buildPanels then
// replaces the whole tree below the root, section by section, from shownUnit and the game state.
// The combat bars take a separate path: setProgressMode changes them in place, and this variable
// carries their values over each rebuild and over the life of the panel.
SavedCombatBars savedUnitViewBars;

namespace {

constexpr int kHighestMarker = 10;
constexpr int kTextRoom = 17;
// The unit-view pictures of the four transport rows, and of leaving a transport.
constexpr std::array<int, 4> kTransportIcons = {17, 13, 14, 15};
constexpr int kDisembarkIcon = 16;
constexpr int kBlankIcon = 20;
constexpr int kFirstHealthIcon = 3;
// Levels 0 to 4 by the average condition; 6 when the condition is unknown (its own picture).
constexpr int kHighestHealthLevel = 6;

bool withEquipment(const CUnitType* unit)
{
    return isUnitInTable(unit) && unitHasEquipment(unit);
}

// Compares addresses only and does not read through the panel pointer.
bool isDialogOnStack(const BaseDialog* panel)
{
    const auto& stack = dialogStack();
    return std::any_of(stack.begin(), stack.end(), [panel](const auto& d) { return d.get() == panel; });
}

bool playWithSimpleRules()
{
    return isGameInPlay() && advancedRulesAreOff();
}

void addDivider(StaticStackPanel& panel)
{
    auto* divider = panel.addChildPanel(new FullDividerComponent(1));
    divider->marginX = 0;
    divider->marginY = 4;
}

// A null label counts as empty text. The tail follows the number without a space, so 75 with the
// tail "%" ends in " 75%".
std::string labelled(const char* label, int value, const char* tail)
{
    return std::string(label != nullptr ? label : "").append(" ").append(std::to_string(value)).append(tail);
}

// One column of the strength row: the picture number, the help text, the value printed below the
// picture and the number of characters the value has room for.
struct StrengthCell {
    int icon;
    std::string help;
    std::string value;
    int room;
};

// Gives the cells in the order shown: health, attack, defence, movement. The help texts carry the
// figures in words, while the printed values come from the unitBox texts.
std::array<StrengthCell, 4> strengthCells(const CUnitType* unit)
{
    const int average = getUnitAverageCondition(unit);
    // The level is added to the first health picture, so the clamp keeps the result within
    // pictures 3 to 9; level 2 gives picture 5.
    const int level = std::clamp(getUnitConditionLevel(unit), 0, kHighestHealthLevel);
    // Used as an index into movementClassNames, hence the clamp to 0 to 15. The name found there
    // may still be null and then adds nothing to the help text.
    const int movementClass = std::clamp(getUnitMovementClass(unit, false), 0, 15);
    const char* className = movementClassNames[movementClass].get();
    // An average condition of 0 or less leaves the health value blank, although the help text
    // still names the number.
    return {{
        {kFirstHealthIcon + level, labelled(UNIT_DISPLAY_HEALTH_HELP_2, average, "%"),
         average > 0 ? std::to_string(average) : std::string(), 2},
        {0, labelled(UNIT_DISPLAY_ATTACK_HELP, getUnitDisplayStrength(unit, 1), "."), unitBoxAttackText(unit), 8},
        {1, labelled(UNIT_DISPLAY_DEFEND_HELP, getUnitDisplayStrength(unit, 4), "."), unitBoxDefenseText(unit), 2},
        {2,
         labelled(UNIT_DISPLAY_MOVE_HELP, shownMovementLeft(unit), "")
             .append(" (")
             .append(className != nullptr ? className : "")
             .append(")."),
         unitBoxMovementText(unit), static_cast<int>(std::strlen(OF_STRING)) + 6},
    }};
}

}  // namespace

MapPanelUnitViewNew::MapPanelUnitViewNew() : BaseDialog(mapPanelSettings(3))
{
    modal = false;
    showCloseBox = false;
}

MapPanelUnitViewNew::~MapPanelUnitViewNew()
{
    // Last chance to keep the bar values, as the components go with the panel.
    saveBars();
}

void MapPanelUnitViewNew::saveBars()
{
    saveCombatBars(savedUnitViewBars, turnBar, combatBar);
}

void MapPanelUnitViewNew::setUnit(CUnitType* unit)
{
    // The replacement by the selected unit comes before the comparison, so a call that ends at the
    // unit already shown costs no rebuild.
    if (!withEquipment(unit))
        unit = selectedUnit;
    if (unit == shownUnit)
        return;
    shownUnit = unit;
    dirty = true;
    refresh(true);
}

void MapPanelUnitViewNew::RefreshDialog(bool copyToWindow)
{
    refresh(copyToWindow);
}

void MapPanelUnitViewNew::refresh(bool copyToWindow)
{
    // A panel without a tree or out of sight is not built. setUnit has stored the unit by then, so
    // a later build shows it.
    if (root == nullptr || !visible)
        return;
    // The combat phase and the computer player pump messages, so a refresh may be asked for while
    // one is building or drawing the tree. Rebuilding under it would free the components the outer
    // call still holds: the outer call builds once more when it is done instead.
    if (refreshing_) {
        // Only the first request during a pass is logged; further ones just keep the flags set.
        if (!refreshAgain_)
            logCategoryLine("Dialog:", "Skipping Recursion of MapPanel Dialog");
        refreshAgain_ = true;
        copyAgain_ = copyAgain_ || copyToWindow;
        return;
    }
    // The members are still read after the rebuild returns, so this reference has to last until
    // the end of the function.
    auto keep = weak_from_this().lock();  // a nested loop may close the panel meanwhile
    refreshing_ = true;
    bool copy = copyToWindow;
    for (;;) {
        // Cleared before each pass, so that only a request made during that pass leads to another
        // one.
        refreshAgain_ = false;
        copyAgain_ = false;
        rebuildUnitPanel(*this, copy);
        // A panel closed meanwhile is not built again.
        if (!refreshAgain_ || root == nullptr || !visible || !isDialogOnStack(this))
            break;
        // Once a copy to the window was asked for, by the first caller or a nested one, the later
        // passes copy too. A refresh(false) interrupted by a refresh(true) therefore ends with a
        // copying pass.
        copy = copy || copyAgain_;
    }
    refreshAgain_ = false;
    refreshing_ = false;
}

void MapPanelUnitViewNew::buildPanels()
{
    if (root == nullptr)
        makeMapPanelRoot(*this, 5);
    // Reads the bar values and lets go of both bar pointers while the components still exist;
    // after the clear below there would be nothing left to read.
    saveBars();
    root->children.clear();
    releaseInputFocus();
    // These point into the tree just cleared. The sections below fill them again, and
    // rebuildTransportButtons relies on null meaning that there is no row to fill.
    barsPanel = roundPanel = transportPanel = nullptr;
    root->onClick = [this](int button, int, int, bool*) { return panelClick(button); };
    root->onDoubleClick = [](int, int, int, bool*) {
        switchUnitPanelDisplay();
        return true;
    };

    // Decided once for the build, so the icon and strength sections agree on how much of the unit
    // may be told.
    const bool details = unitPanelShowsDetails(shownUnit);
    StaticStackPanel* split = addSectionPanel(*root, false, 0, "splitPanel");
    buildUnitPanelHeader(*addSectionPanel(*split, true, 1, nullptr), shownUnit, true);
    buildIconSection(*addSectionPanel(*split, true, 1, nullptr), details);
    addDivider(*split);
    buildStrengthSection(*addSectionPanel(*split, true, 1, nullptr), details);
    addDivider(*split);
    // Only the viewer's own units show their condition; the rows keep their place for the others.
    buildUnitConditionRows(*addSectionPanel(*split, false, 1, nullptr), shownUnit,
                           details && unitForce(shownUnit) == viewingSide(), true);
    addDivider(*split);
    buildProgressSection(*addSectionPanel(*split, false, 1, nullptr));

    root->propagateOnClick();
    root->setDefaultToolTips(unitIdentityText(CURRENT_UNIT_STRING, getUnitFullName(shownUnit)),
                             playWithSimpleRules() ? SIMPLE_UNIT_DISPLAY_HELP : UNIT_DISPLAY_HELP);
}

void MapPanelUnitViewNew::buildIconSection(StaticStackPanel& panel, bool details)
{
    StaticStackPanel* iconPanel = addSectionPanel(panel, false, 7, "iconPanel");
    const bool huge = shellFileOptions.hugeIcons;
    if (!huge) {
        iconPanel->setOffsetX(-6);
        iconPanel->setOffsetY(-5);
    }
    // The picture has two ways to answer: onClick acts on the unit already shown, while onSelect
    // brings another counter of the stack into the panel.
    auto* stack = iconPanel->addChildPanel(new UnitStackComponent(
        shownUnit, {.showAll = details, .counterFlag = true, .largeCounters = huge, .scaled = !huge}));
    stack->marginX = 4;
    stack->marginY = 4;
    stack->onClick = [this](int button, int, int, bool*) { return stackClick(button); };
    stack->onSelect = [this](CUnitType* unit) { unitChanged(unit); };
    stack->setToolTipStatus(unitIdentityText(CURRENT_UNIT_STRING, getUnitFullName(shownUnit)));
    stack->setToolTipText(playWithSimpleRules() ? SIMPLE_UNIT_DISPLAY_HELP : UNIT_DISPLAY_HELP);

    StaticStackPanel* texts = addSectionPanel(panel, false, 7, nullptr);
    auto addLine = [&](const std::string& text) {
        addSectionText(*texts, kTextRoom, UnitInfoMediumFont, text, 0)->textAlignX = 0;
    };
    // Without details the formation line stays empty and the unit's type stands in for its name,
    // so neither name is given away.
    addLine(details ? unitFormationNameText(shownUnit) : std::string());
    addLine(details ? std::string(unitName(shownUnit)) : getUnitTypeText(shownUnit));
    transportPanel = addSectionPanel(*texts, true, 1, "transportPanel");
    rebuildTransportButtons();
    // The status line is for units of the side whose turn it is, or for any unit once the scenario
    // is over or outside play. Otherwise the type is printed, even if the line above already shows
    // it.
    const bool status = (isUnitInTable(shownUnit) && unitForce(shownUnit) == currentSide) ||
                        scenarioVariables.scenarioIsOver != 0 || !isGameInPlay();
    addLine(status ? getUnitStatusText(shownUnit) : getUnitTypeText(shownUnit));
}

void MapPanelUnitViewNew::rebuildTransportButtons()
{
    // The row exists only after buildIconSection has made it, so an earlier call has nothing to
    // do.
    if (transportPanel == nullptr)
        return;
    transportPanel->children.clear();
    const bool details = unitPanelShowsDetails(shownUnit);
    for (int row = 0; row < static_cast<int>(kTransportIcons.size()); ++row) {
        // A row offers one action at most, and boarding goes before leaving: a unit that may do
        // both in a row gets the boarding picture. Without details neither is asked about.
        const bool board = details && unitBoxMayBoard(shownUnit, row);
        const bool leave = details && !board && unitBoxMayDisembark(shownUnit, row);
        auto* button = transportPanel->addChildPanel(
            new UnitViewNewComponent(7, leave ? kDisembarkIcon : kTransportIcons[static_cast<std::size_t>(row)]));
        // The button has already been added to the row and is only hidden and disabled, so every
        // row number keeps its own component.
        if (!board && !leave) {
            button->visible = false;
            button->enabled = false;
            continue;
        }
        button->setToolTipText(unitBoxTransportText(shownUnit, row));
        // The row is captured by value, because the loop variable is gone by the time of the
        // click.
        button->clickAction = [this, row](int, bool*) { return transportClick(row); };
    }
}

void MapPanelUnitViewNew::buildStrengthSection(StaticStackPanel& panel, bool details)
{
    // Worked out even when details are withheld, but then only the icon number and the room are
    // used, to size the hidden cells.
    const std::array<StrengthCell, 4> cells = strengthCells(shownUnit);
    for (const StrengthCell& cell : cells) {
        StaticStackPanel* column = addSectionPanel(panel, false, 7, nullptr);
        column->paddingLeft += 4;
        column->paddingRight += 4;
        if (!details) {
            // The cells keep their place without telling anything of the unit.
            auto* icon = column->addChildPanel(new UnitViewNewComponent(1, kBlankIcon));
            // Icon 0 marks the attack cell. Its hidden text gets room for 5 characters instead of
            // the 8 it has when shown; the other cells keep their own room.
            TextComponent* text =
                addSectionText(*column, cell.icon == 0 ? 5 : cell.room, UnitInfoValueFont, std::string(), 1);
            for (BaseComponent* c : {static_cast<BaseComponent*>(icon), static_cast<BaseComponent*>(text)}) {
                c->visible = false;
                c->enabled = false;
            }
            continue;
        }
        auto* icon = column->addChildPanel(new UnitViewNewComponent(1, cell.icon));
        TextComponent* text = addSectionText(*column, cell.room, UnitInfoValueFont, cell.value, 1);
        for (BaseComponent* c : {static_cast<BaseComponent*>(column), static_cast<BaseComponent*>(icon),
                                 static_cast<BaseComponent*>(text)})
            c->setToolTipText(cell.help);
    }
}

void MapPanelUnitViewNew::buildProgressSection(StaticStackPanel& panel)
{
    // The rounds already used are passed on as they are, so this panel shows 0 at the start of a
    // turn where the stack panel shows 1.
    CombatBars bars = buildCombatBars(panel, turnRoundsUsed, savedUnitViewBars);
    roundPanel = bars.roundRow;
    barsPanel = bars.barColumn;
    turnBar = bars.turnBar;
    combatBar = bars.combatBar;
    // A rebuild shows the bars as they were left: the combat marker steps with the combat steps
    // that ask for it, never with a rebuild (a new unit shown, a hover over the counters).
    if (progressModeGiven_ && progressMode == 5)
        showTurnUseOnBars(bars);
}

void MapPanelUnitViewNew::advanceCombatProgress()
{
    // Both pointers are null before the first build and after saveBars, so a mode that arrives
    // then leaves the bars alone.
    if (turnBar == nullptr || combatBar == nullptr)
        return;
    if (barShowsAnything(*turnBar))
        emptyBar(*turnBar);
    // The marker runs from 0 to 10 and starts again: from 9 it goes to 10, and from 10 the sum 11
    // is too high and gives 0.
    combatBar->singlePip = combatBar->singlePip + 1 > kHighestMarker ? 0 : combatBar->singlePip + 1;
    dirty = true;
}

// Empties both bars in one call, whereas stepCombatPips of the stack panel clears one row at a
// time.
void MapPanelUnitViewNew::clearTurnProgress()
{
    if (turnBar == nullptr || combatBar == nullptr)
        return;
    // With both bars empty already, dirty is left as it was, so repeated clearing modes cause no
    // redraw of their own.
    if (!barShowsAnything(*turnBar) && !barShowsAnything(*combatBar))
        return;
    emptyBar(*turnBar);
    emptyBar(*combatBar);
    dirty = true;
}

// Mode 1 steps the marker on every call, even when the mode has not changed, so each combat step
// has to call this once. A mode outside 0 to 5 is stored and marks the panel dirty when it is new,
// but moves no bar.
void MapPanelUnitViewNew::setProgressMode(int mode)
{
    if (mode != progressMode)
        dirty = true;
    progressMode = mode;
    // Until this is set, buildProgressSection leaves the bars at their saved values; afterwards a
    // rebuild in mode 5 fills in the turn use again.
    progressModeGiven_ = true;
    if (mode == 1) {
        advanceCombatProgress();
    } else if (mode == 0 || mode == 2 || mode == 3 || mode == 4) {
        clearTurnProgress();
    } else if (mode == 5 && turnBar != nullptr && combatBar != nullptr) {
        // Shown at once: the request that gives mode 5 is the one the bars wait for.
        CombatBars bars{roundPanel, barsPanel, turnBar, combatBar};
        if (showTurnUseOnBars(bars))
            dirty = true;
    }
    redrawUnitPanelBars(*this);
}

// The left button goes to the shared handler with the dialog barred. Any other button opens the
// unit dialog here, or is taken without effect in play with simple rules.
bool MapPanelUnitViewNew::panelClick(int button)
{
    if (button == 0)
        return unitPanelClick(shownUnit, 0, false);
    if (!playWithSimpleRules())
        panel_hook::openUnitDialog(shownUnit);
    return true;
}

bool MapPanelUnitViewNew::stackClick(int button)
{
    // A local copy, so that centring and selecting work on the same unit even if shownUnit changes
    // on the way.
    CUnitType* unit = shownUnit;
    if (button != 0) {
        if (!playWithSimpleRules())
            panel_hook::openUnitDialog(unit);
        return true;
    }
    // Checked before the unit's column and row are read, since shownUnit may be null or no longer
    // in the table.
    if (!isUnitInTable(unit))
        return true;
    centerMapOnHex(unit->column, unit->row);
    selectUnit(unit, true, true);
    refresh(true);
    return true;
}

// Takes the picked unit as given, without the fallback to the selected unit and the check for an
// unchanged unit that setUnit makes.
void MapPanelUnitViewNew::unitChanged(CUnitType* unit)
{
    shownUnit = unit;
    dirty = true;
    refresh(true);
}

// Whether the viewer may see details is asked again at the click, before the action is tried. When
// the action reports false, nothing is redrawn.
bool MapPanelUnitViewNew::transportClick(int row)
{
    if (!unitPanelShowsDetails(shownUnit) || !unitBoxTransportAction(shownUnit, row))
        return true;
    rebuildTransportButtons();
    refresh(true);
    // The map is redrawn after the panel, and the copy to the window comes last so that it takes
    // in both.
    redrawMap();
    copyScreenToWindow(false);
    return true;
}

// Each visible panel first takes the mode, which may change its bars in place. If it is still
// marked dirty after that, it is rebuilt, all panels are repainted and the screen is copied to the
// window.
void refreshUnitPanels(int mode)
{
    // Lives until the function returns, so it is in place while both panels take the mode and
    // rebuild.
    const BattleStartRoundsKept planned;
    if (auto view = visibleMapPanel<MapPanelUnitViewNew>()) {
        view->setProgressMode(mode);
        if (view->dirty) {
            view->refresh(true);
            repaintAllPanels();
            copyScreenToWindow(false);
        }
    }
    if (auto stack = visibleMapPanel<MapPanelStackPanel>()) {
        stack->refreshCombatDisplay(mode);
        if (stack->dirty) {
            stack->refresh(true);
            repaintAllPanels();
            copyScreenToWindow(false);
        }
    }
}
