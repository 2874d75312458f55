// The unit stack panel beside the map.
#include "panels/unit_stack_panel.h"

#include "dialogs/unit_dialog_openers.h"
#include "engine/spotting.h"
#include "engine/turn_sequence.h"
#include "fonts/font_table.h"
#include "graphics/map_redraws.h"
#include "graphics/presentation.h"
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
#include "panels/unit_panel_routing.h"
#include "text/game_text.h"
#include "ui/decorations.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"
#include "ui/unit_components.h"

#include <array>
#include <string>

int savedRoundPip = -1;
int savedTurnPipA = -1;
int savedTurnPipB = -1;

namespace {

constexpr int kHighestPip = 10;
constexpr int kForceNameLength = 17;

DialogSettings stackPanelSettings()
{
    DialogSettings s;
    s.restorePointerOnClose = false;
    s.pointerTargetId = 2012;
    s.placementMode = 3;  // top right, in the unit view's place
    s.draggable = true;
    return s;
}

bool anyPip(const ProgressComponent& row)
{
    return row.singlePip != -1 || row.filledPips != -1 || row.pipCount != -1;
}

void clearPips(ProgressComponent& row)
{
    row.singlePip = -1;
    row.filledPips = -1;
    row.pipCount = -1;
}

bool unitWithEquipment(const CUnitType* unit)
{
    return isUnitInTable(unit) && unitHasEquipment(unit);
}

std::string percentText(const char* label, int value)
{
    return std::string(label != nullptr ? label : "").append(":").append(std::to_string(value)).append("%");
}

StaticStackPanel* addPanel(BaseStackPanel& parent, bool horizontal, int alignment, const char* name)
{
    return parent.addChildPanel(new StaticStackPanel(horizontal, alignment, -1, -1, -1, -1, 0, name));
}

TextComponent* addText(BaseStackPanel& parent, int maxLength, GameFont& font, const std::string& text,
                       int alignment)
{
    auto* component = parent.addChildPanel(new TextComponent(maxLength, 0, font, "Text", text));
    component->updateTextSize(-1, alignment, -1, -1);
    return component;
}

}  // namespace

bool stepCombatPips(ProgressComponent& turnPips, ProgressComponent& roundPips, int mode)
{
    switch (mode) {
    case 1:
        if (anyPip(turnPips))
            clearPips(turnPips);
        // A progress row holds pips 0 to 10: the round pip runs through them and starts again.
        roundPips.singlePip = roundPips.singlePip + 1 > kHighestPip ? 0 : roundPips.singlePip + 1;
        return true;
    case 0:
    case 2:
    case 3:
    case 4:
        for (ProgressComponent* row : {&turnPips, &roundPips})
            if (anyPip(*row)) {
                clearPips(*row);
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
    if (roundPips != nullptr)
        savedRoundPip = roundPips->singlePip;
    if (turnPips != nullptr) {
        savedTurnPipA = turnPips->filledPips;
        savedTurnPipB = turnPips->pipCount;
    }
    roundPips = nullptr;
    turnPips = nullptr;
}

bool MapPanelStackPanel::unitKnown() const
{
    const CUnitType* unit = shownUnit;
    if (!unitWithEquipment(unit) || !isValidUnit(unit) || !isOnMap(unit->column, unit->row))
        return false;
    const int viewer = viewingSide();
    return unitForce(unit) == viewer || isHexVisibleToSide(unit->column, unit->row, viewer) || computerSides == 3 ||
           scenarioVariables.scenarioIsOver != 0 || !isGameInPlay();
}

void MapPanelStackPanel::showUnit(CUnitType* unit)
{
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
    shownUnit = unit;
    dirty = true;
    if (root == nullptr || !visible)
        return;
    buildPanels();
    BaseDialog::RefreshDialog(true);
    presentScreen(false, false);
    copyScreenToWindow(false);
}

void MapPanelStackPanel::RefreshDialog(bool copyToWindow)
{
    refresh(copyToWindow);
}

void MapPanelStackPanel::refresh(bool copyToWindow)
{
    if (root == nullptr || !visible)
        return;
    buildPanels();
    BaseDialog::RefreshDialog(true);
    presentScreen(false, false);
    if (copyToWindow)
        copyScreenToWindow(false);
}

void MapPanelStackPanel::buildPanels()
{
    if (root == nullptr) {
        root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "MapStackStackPanel");
        root->paddingLeft -= 15;
        root->paddingTop -= 15;
        root->paddingRight -= 15;
        root->paddingBottom -= 15;
    }
    savePips();
    releaseInputFocus();
    root->children.clear();
    roundRow = nullptr;
    pipColumn = nullptr;

    root->onClick = [this](int button, int, int, bool*) {
        CUnitType* unit = shownUnit;
        if (button == 0) {
            if (isUnitInTable(unit))
                centerMapOnHex(unit->column, unit->row);
        } else if (button == 1) {
            switchUnitPanelDisplay();
        } else {
            openUnitDialog(unit);
        }
        return true;
    };

    const bool known = unitKnown();
    StaticStackPanel* split = addPanel(*root, false, 0, "splitPanel");
    buildHeader(*addPanel(*split, true, 0, "tiptopPanel"));
    StaticStackPanel* top = addPanel(*split, true, 0, "topPanel");
    top->setPreferredSize(kSizeFromContent, 145);
    auto* composition = top->addChildPanel(new GroupCompositionComponent(this, shownUnit, known));
    composition->marginX = 4;
    composition->marginY = 4;
    if (isUnitInTable(shownUnit)) {
        composition->hexColumn = shownUnit->column;
        composition->hexRow = shownUnit->row;
    }
    split->addChildPanel(new FullDividerComponent(1));
    buildConditionRows(*split, known);
    split->addChildPanel(new FullDividerComponent(1));
    buildCombatDisplay(*split);

    root->propagateOnClick();
    const bool simple = isGameInPlay() && advancedRulesAreOff();
    root->setDefaultToolTips(
        std::string(CURRENT_UNIT_STRING).append(" : ").append(getUnitFullName(shownUnit)).append("."),
        simple ? SIMPLE_UNIT_DISPLAY_HELP : UNIT_DISPLAY_HELP);
}

void MapPanelStackPanel::buildHeader(StaticStackPanel& panel)
{
    const int turn = scenarioCalendar.currentTurn;
    const std::string label = formatTurnLabel(turn);
    const std::string firstDate =
        std::string(label).append(", ").append(formatDateText(scenarioCalendar, turn, 0));
    const std::string secondDate =
        std::string(label).append(", ").append(currentDateText(scenarioCalendar, turn, true));

    StaticStackPanel* column = addPanel(panel, false, 0, nullptr);
    StaticStackPanel* row = addPanel(*column, true, 0, "UnitViewTipTop");
    row->paddingBottom = 4;
    const int flag = isValidUnit(shownUnit) ? forceNames[unitForce(shownUnit)].flag : 0;
    addPanel(*row, false, 7, nullptr)->addChildPanel(new RoundelComponent(flag, 7));
    addPanel(*row, false, 0, nullptr)->setPreferredSize(12, kSizeFromContent);
    StaticStackPanel* right = addPanel(*row, false, 7, "UnitViewRight");
    addText(*right, kForceNameLength, UnitInfoSmallFont, getUnitForceName(shownUnit), 0)->textAlignX = 0;
    TextComponent* date = addText(*right, -1, UnitInfoValueFont, firstDate, 0);
    date->textAlignX = 0;
    date->setToolTipStatus(secondDate);
    column->addChildPanel(new FullDividerComponent(1));
}

void MapPanelStackPanel::buildConditionRows(StaticStackPanel& panel, bool known)
{
    const bool valid = isValidUnit(shownUnit);
    const std::array<int, 3> values = {valid ? shownUnit->proficiency : 0, valid ? shownUnit->readiness : 0,
                                       valid ? shownUnit->supply : 0};
    const std::array<const char*, 3> labels = {OOB_FORMATION_PROFICIENCY_HELP, OOB_READINESS_HELP,
                                               OOB_FORMATION_SUPPLY_HELP};
    const std::array<const char*, 3> pies = {SHOW_PROFICIENCY_HEALTHPIE_HELP, SHOW_READINESS_HEALTHPIE_HELP,
                                             SHOW_SUPPLY_HEALTHPIE_HELP};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A unit the viewer may not know shows full values, its tooltips included.
        const int shown = known ? values[i] : 100;
        const std::string status = percentText(labels[i], shown);
        StaticStackPanel* row = addPanel(panel, true, 0, nullptr);
        auto* symbol = row->addChildPanel(new UnitViewNewComponent(7, 22 + static_cast<int>(i)));
        StaticStackPanel* values_ = addPanel(*row, false, 0, nullptr);
        TextComponent* percent = addText(*values_, 4, UnitInfoValueFont, std::to_string(shown).append("%"), 1);
        auto* pie = values_->addChildPanel(new HealthpieComponent(shown));
        for (BaseComponent* c : {static_cast<BaseComponent*>(symbol), static_cast<BaseComponent*>(percent)}) {
            c->setToolTipText(" ");
            c->setToolTipStatus(status);
        }
        pie->setToolTipText(pies[i]);
        pie->setToolTipStatus(status);
    }
}

void MapPanelStackPanel::buildCombatDisplay(StaticStackPanel& panel)
{
    roundRow = addPanel(panel, true, 0, nullptr);
    pipColumn = addPanel(panel, false, 0, nullptr);
    const int round = turnRoundsUsed + 1;
    const std::string roundStatus = std::string(SHOW_COMBAT_ROUND_HELP).append(std::to_string(round));
    auto* display = roundRow->addChildPanel(new UnitViewNewComponent(7, 20));
    TextComponent* number = addText(*roundRow, -1, UnitInfoSmallFont, std::to_string(round), 7);
    number->setOffsetX(-28);
    number->setOffsetY(-6);
    for (BaseComponent* c : {static_cast<BaseComponent*>(display), static_cast<BaseComponent*>(number)}) {
        c->setToolTipText(SHOW_COMBAT_ROUND_ICON_HELP);
        c->setToolTipStatus(roundStatus);
    }

    turnPips = pipColumn->addChildPanel(new ProgressComponent(0, true, true));
    turnPips->filledPips = savedTurnPipA;
    turnPips->pipCount = savedTurnPipB;
    turnPips->setToolTipText(formatGameText(LAUREL_PROMPT_STRING, turnRoundsUsed));
    turnPips->setToolTipStatus(formatGameText(LAUREL_INFO_STRING, plannedCombatTenths()));
    roundPips = pipColumn->addChildPanel(new ProgressComponent(0, true, true));
    roundPips->singlePipMode = true;
    roundPips->singlePip = savedRoundPip;

    if (combatDisplayMode == 5)
        showTurnUse();
    else
        stepCombatPips(*turnPips, *roundPips, combatDisplayMode);
}

void MapPanelStackPanel::showTurnUse()
{
    if (!isGameInPlay())
        return;
    const int planned = plannedCombatTenths();
    turnPips->filledPips = turnRoundsUsed;
    turnPips->pipCount = planned;
    clearPips(*roundPips);
    const std::string text = formatGameText(LAUREL_PROMPT_STRING, turnRoundsUsed);
    const std::string status = formatGameText(LAUREL_INFO_STRING, planned);
    for (BaseComponent* c : {static_cast<BaseComponent*>(turnPips), static_cast<BaseComponent*>(roundPips),
                             static_cast<BaseComponent*>(pipColumn)}) {
        c->setToolTipText(text);
        c->setToolTipStatus(status);
    }
    dirty = true;
}

void MapPanelStackPanel::refreshCombatDisplay(int mode)
{
    if (mode != combatDisplayMode)
        dirty = true;
    combatDisplayMode = mode;
    if (turnPips != nullptr && roundPips != nullptr && stepCombatPips(*turnPips, *roundPips, mode))
        dirty = true;
    if (!dirty || root == nullptr || !visible)
        return;
    // Only the pips changed: the tree is drawn again as it stands, without a rebuild.
    BaseDialog::RefreshDialog(true);
    dirty = false;
    presentDialog();
    copyScreenToWindow(true);
}
