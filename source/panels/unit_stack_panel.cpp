// The unit stack panel beside the map.
#include "panels/unit_stack_panel.h"

#include "engine/spotting.h"
#include "engine/turn_sequence.h"
#include "fonts/font_table.h"
#include "mapview/map_redraws.h"
#include "graphics/screen_buffers.h"
#include "model/calendar_dates.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_helpers.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "panels/classic_turn_box.h"
#include "panels/group_composition.h"
#include "panels/unit_panel_sections.h"
#include "text/game_text.h"
#include "ui/decorations.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"
#include "ui/unit_components.h"

#include <array>
#include <string>

// Builds the corner panel that shows a unit's hex as a group composition, and steps its two pip
// rows with the combat display mode. showUnit settles the unit and asks for a rebuild; buildPanels
// then keeps the pips, clears the tree and adds the sections again from the present game state.
// refreshCombatDisplay instead changes the existing pips and asks for a redraw of the tree as it
// stands. The pip values stay in this variable between builds, so a panel destroyed and made again
// starts from the last ones.
SavedCombatBars savedStackPanelPips;

namespace {

constexpr int kHighestPip = 10;

DialogSettings stackPanelSettings()
{
    DialogSettings s;
    s.restorePointerOnClose = false;
    s.pointerTargetId = 2012;
    s.placementMode = 3;  // top right, in the unit view's place
    s.draggable = true;
    return s;
}

// The table check comes first, so unitHasEquipment is asked only about a unit that is in the
// table.
bool unitWithEquipment(const CUnitType* unit)
{
    return isUnitInTable(unit) && unitHasEquipment(unit);
}

}  // namespace

bool stepCombatPips(ProgressComponent& turnPips, ProgressComponent& roundPips, int mode)
{
    switch (mode) {
    case 1:
        if (barShowsAnything(turnPips))
            emptyBar(turnPips);
        // A progress row holds pips 0 to 10: the round pip runs through them and starts again.
        roundPips.singlePip = roundPips.singlePip + 1 > kHighestPip ? 0 : roundPips.singlePip + 1;
        return true;
    case 0:
    case 2:
    case 3:
    case 4:
        // Returns after the first row it empties, the turn row before the round row. With both
        // rows filled, two calls are needed to clear them and a third returns false.
        for (ProgressComponent* row : {&turnPips, &roundPips})
            if (barShowsAnything(*row)) {
                emptyBar(*row);
                return true;
            }
        return false;
    default:
        return false;
    }
}

MapPanelStackPanel::MapPanelStackPanel() : BaseDialog(stackPanelSettings())
{
    modal = false;
    showCloseBox = false;
}

MapPanelStackPanel::~MapPanelStackPanel()
{
    savePips();
}

void MapPanelStackPanel::savePips()
{
    // Both pointers go in by reference and are let go there, so the members must be filled again
    // by buildCombatDisplay before the pips can be used.
    saveCombatBars(savedStackPanelPips, turnPips, roundPips);
}

bool MapPanelStackPanel::unitKnown() const
{
    return unitPanelShowsDetails(shownUnit);
}

void MapPanelStackPanel::showUnit(CUnitType* unit)
{
    // The fallback is settled before the comparison below, so an unsuitable unit changes nothing
    // when the selected unit is already shown.
    if (!unitWithEquipment(unit))
        unit = selectedUnit;
    if (unit == shownUnit)
        return;
    if (unitWithEquipment(shownUnit)) {
        // The target markers on the map follow the unit shown.
        for (const CUnitType* u : {unit, shownUnit})
            if (isUnitInTable(u) && isOnMap(u->targetColumn, u->targetRow))
                redrawAroundHex(u->targetColumn, u->targetRow);
        if (isOnMap(shownUnit->column, shownUnit->row))
            redrawAroundHex(shownUnit->column, shownUnit->row);
    }
    // Set before the rebuild, because buildPanels reads the unit from this member.
    shownUnit = unit;
    dirty = true;
    rebuildUnitPanel(*this, true);
}

void MapPanelStackPanel::RefreshDialog(bool copyToWindow)
{
    refresh(copyToWindow);
}

void MapPanelStackPanel::refresh(bool copyToWindow)
{
    rebuildUnitPanel(*this, copyToWindow);
}

void MapPanelStackPanel::buildPanels()
{
    // The root is made once and only its children are replaced later, so the padding is trimmed a
    // single time and does not shrink with each rebuild.
    if (root == nullptr) {
        root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "MapStackStackPanel");
        root->paddingLeft -= 15;
        root->paddingTop -= 15;
        root->paddingRight -= 15;
        root->paddingBottom -= 15;
    }
    // Must come before the children are cleared: the pip rows belong to that tree, and their
    // values have to be read while they still exist.
    savePips();
    releaseInputFocus();
    root->children.clear();
    roundRow = nullptr;
    pipColumn = nullptr;

    root->onClick = [this](int button, int, int, bool*) { return unitPanelClick(shownUnit, button, true); };

    const bool known = unitKnown();
    StaticStackPanel* split = addSectionPanel(*root, false, 0, "splitPanel");
    buildUnitPanelHeader(*addSectionPanel(*split, true, 0, "tiptopPanel"), shownUnit, false);
    StaticStackPanel* top = addSectionPanel(*split, true, 0, "topPanel");
    top->setPreferredSize(kSizeFromContent, 145);
    auto* composition = top->addChildPanel(new GroupCompositionComponent(this, shownUnit, known));
    composition->marginX = 4;
    composition->marginY = 4;
    if (isUnitInTable(shownUnit)) {
        composition->hexColumn = shownUnit->column;
        composition->hexRow = shownUnit->row;
    }
    split->addChildPanel(new FullDividerComponent(1));
    buildUnitConditionRows(*split, shownUnit, known, false);
    split->addChildPanel(new FullDividerComponent(1));
    buildCombatDisplay(*split);

    root->propagateOnClick();
    const bool simple = isGameInPlay() && advancedRulesAreOff();
    root->setDefaultToolTips(
        std::string(CURRENT_UNIT_STRING).append(" : ").append(getUnitFullName(shownUnit)).append("."),
        simple ? SIMPLE_UNIT_DISPLAY_HELP : UNIT_DISPLAY_HELP);
}

void MapPanelStackPanel::buildCombatDisplay(StaticStackPanel& panel)
{
    // The round shown is the one now being fought: with 0 rounds used it is 1, with 3 used it is
    // 4.
    CombatBars bars = buildCombatBars(panel, turnRoundsUsed + 1, savedStackPanelPips);
    // The members are filled before the mode is applied, since showTurnUse works on them and not
    // on the local bars.
    roundRow = bars.roundRow;
    pipColumn = bars.barColumn;
    turnPips = bars.turnBar;
    roundPips = bars.combatBar;
    if (combatDisplayMode == 5)
        showTurnUse();
    else
        stepCombatPips(*turnPips, *roundPips, combatDisplayMode);
}

void MapPanelStackPanel::showTurnUse()
{
    CombatBars bars{roundRow, pipColumn, turnPips, roundPips};
    if (showTurnUseOnBars(bars))
        dirty = true;
}

void MapPanelStackPanel::refreshCombatDisplay(int mode)
{
    if (mode != combatDisplayMode)
        dirty = true;
    combatDisplayMode = mode;
    // The pointers are null until the first build. Mode 5 changes no pip here, as stepCombatPips
    // returns false for it; buildCombatDisplay puts the turn use on the bars.
    if (turnPips != nullptr && roundPips != nullptr && stepCombatPips(*turnPips, *roundPips, mode))
        dirty = true;
    redrawUnitPanelBars(*this);
}
