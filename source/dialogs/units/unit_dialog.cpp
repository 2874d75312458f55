// The unit dialog's tree: title, summary with counters and range, strengths, abilities,
// equipment, transport, deployment, emphasis and the button row.
#include "dialogs/units/unit_dialog.h"

#include "dialogs/units/list_dialog_parts.h"
#include "dialogs/units/unit_dialog_actions.h"
#include "dialogs/units/unit_dialog_transport.h"
#include "dialogs/units/unit_equipment_list.h"
#include "dialogs/units/unit_list_columns.h"
#include "fonts/font_table.h"
#include "model/attack_orders.h"
#include "model/formation_table.h"
#include "model/helicopter_lift.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/name_tables.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_classes.h"
#include "engine/unit_division.h"
#include "model/unit_status_text.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"
#include "ui/unit_components.h"

#include <algorithm>

namespace {

// Builds the component tree of one unit's report and refills parts of it when the unit's data
// changes. buildPanels lays out the frame once and keeps the title, top and left panels in
// members; rebuildPanels empties and refills those three, while the deployment, emphasis and
// button row are built with the frame and stay. isForceEditingState decides in several builders
// between an editable layout and a plain report. Clicks are mostly handed on to free functions
// that receive the dialog, and some also receive the button, so that they can act on what is
// shown. updateUnitInfoTexts is the light path: it replaces the three summary texts without
// rebuilding anything.
constexpr int kKeyU = 'U';
constexpr int kKeyF = 'F';
constexpr int kArtilleryKind = 6;
constexpr int kAirmobileLiftKind = 15;
// The strengths in the order the list shows them; the ability kinds with a percentage.
constexpr int kStrengthKinds[] = {1, 0, 2, 3, 4, 6};
constexpr int kAbilityKinds[] = {7, 8, 9, 11, 12, 15, 17};
// Colour schemes past this icon value are drawn from the second sheet.
constexpr int kLastFirstSheetIcon = 7039;
// Equals (7039 + 1) / 128, the first colour past the first sheet, so the two constants must change
// together.
constexpr int kSecondSheetColourBase = 55;

constexpr const char* kInvalidUnitName = "Invalid Unit";
constexpr const char* kStrengthsTitle = "Strengths";
constexpr const char* kAbilitiesTitle = "Special Abilities";
constexpr const char* kRangeHelp = "Click here to set unit range.";
constexpr const char* kFixedDeploymentHelp = "Deployment or mission may not be changed at this time.";
constexpr const char* kNoDivisionHelp = "The unit may not divide or recombine at this time.";
constexpr const char* kUnitDataHelp = "Click here to set unit proficiency, readiness, or supply.";

StaticStackPanel* addPanel(BaseStackPanel& parent, bool horizontal, int alignment, int style, const char* name,
                           int marginX = 0, int marginY = 0)
{
    auto* panel = parent.addChildPanel(new StaticStackPanel(horizontal, alignment, -1, -1, -1, -1, style, name));
    panel->marginX = marginX;
    panel->marginY = marginY;
    return panel;
}

StaticStackPanel* addStretchedSpacer(BaseStackPanel& parent)
{
    return parent.addChildPanel(new StaticStackPanel(false, 7, -1, -1, kSizeStretch, kSizeStretch, 0, "leftPanel"));
}

// The id is what setTextById later looks for; texts that are not replaced in place keep the
// default -1.
TextComponent* addText(BaseStackPanel& parent, GameFont& font, int colourMode, const std::string& text, int alignment,
                       int marginY = 0, int id = -1)
{
    auto* component = parent.addChildPanel(new TextComponent(colourMode, font, "Text", text));
    component->updateTextSize(id, alignment, -1, -1);
    component->marginY = marginY;
    return component;
}

// The silver captions of the dialog's boxes.
TextComponent* addBoxTitle(BaseStackPanel& parent, const std::string& text, int alignment)
{
    TextComponent* title = addText(parent, TextButtonFont, 2, text, alignment);
    title->useAltColour = true;
    return title;
}

void addLabelRow(BaseStackPanel& parent, const char* name, const std::string& label, const std::string& value)
{
    BaseStackPanel* row = parent.addStrItemPanel(0, DialogMediumFont, "Text", label, value);
    row->name = name;
    for (const ComponentPtr& cell : row->children)
        cell->marginY = 1;
}

// The table test comes first, so a unit outside the table is never asked for its name and shows as
// "Invalid Unit".
std::string unitNameOrInvalid(const CUnitType* unit)
{
    return isUnitInTable(unit) ? unitNameText(unit) : std::string(kInvalidUnitName);
}

std::string fullNameOrInvalid(const CUnitType* unit)
{
    return isUnitInTable(unit) ? getUnitFullName(unit) : std::string(kInvalidUnitName);
}

// Reads the global selectedUnit, not the unit the dialog shows. The constructor calls it once for
// the column and once for the row; both calls make the same test, so either both values are a hex
// or both are kAnchorNone.
int anchorOf(bool column)
{
    if (!unitHasEquipment(selectedUnit) || !isUnitOnMap(selectedUnit))
        return kAnchorNone;
    return column ? selectedUnit->column : selectedUnit->row;
}

}  // namespace

std::string unitRangeText(const CUnitType* unit)
{
    const int largest = unitMaxFireRange(unit);
    // A negative maxRange means that no limit is set, so just the largest range is shown. A limit
    // of 0 counts as set: maxRange 0 with a largest range of 10 shows both numbers.
    if (unit->maxRange < 0)
        return formatGameText(CURRENT_RANGE1_STRING, largest);
    return formatGameText(CURRENT_RANGE2_STRING, unit->maxRange, largest);
}

// The anchor hex is worked out here, before the base class is built, so a later change of
// selectedUnit does not alter these settings.
UnitDialogNew::UnitDialogNew(CUnitType* shown, bool restorePointerOnClose, int pointerTargetId)
    : BaseDialog({.restorePointerOnClose = restorePointerOnClose,
                  .refreshPanelsOnClose = true,
                  .recentreOnClose = true,
                  .anchorAtSelectedUnit = true,
                  .anchorColumn = anchorOf(true),
                  .anchorRow = anchorOf(false),
                  .pointerTargetId = pointerTargetId}),
      unit(shown)
{
    showCloseBox = false;
}

void UnitDialogNew::buildPanels()
{
    // The frame is built once. To show changed data, call rebuildPanels or updateUnitInfoTexts
    // instead.
    if (root != nullptr)
        return;
    const bool editing = isForceEditingState();
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "UnitDialog");
    root->paddingTop += 2;
    root->paddingBottom += 2;
    // The title, top and left panels are created empty in their display order; rebuildPanels fills
    // them further down. They must exist by then, since each builder returns at once when its
    // panel is null.
    titlePanel = root->addChildPanel(std::make_shared<StaticStackPanel>(false, 1, -1, -1, kSizeStretch, -1, 0, "titlePanel"));
    topPanel = root->addChildPanel(std::make_shared<StaticStackPanel>(true, 1, -1, -1, kSizeStretch, -1, 0, "topPanel"));
    topPanel->marginX = 4;
    auto* outer = root->addChildPanel(new StaticStackPanel(true, 1, -1, -1, kSizeStretch, -1, 0, "outerPanel"));
    outer->marginX = 4;
    outer->marginY = 4;
    leftPanel = outer->addChildPanel(
        std::make_shared<StaticStackPanel>(true, 7, -1, -1, kSizeStretch, -1, editing ? 2 : 0, "leftPanel"));
    leftPanel->marginX = 4;
    // Comes after leftPanel in the horizontal outer panel and so stands to its right.
    // rebuildPanels does not touch it, so the list of available systems stays as it is when the
    // rest is refilled.
    if (editing)
        buildAvailableSystems(*outer);
    rebuildPanels();

    // Everything from here on is built once and is not refilled by rebuildPanels. A handler that
    // changes the deployment or emphasis therefore has to update its own button, and conditions
    // tested while building the row are not tested again.
    auto* buttonBox = addPanel(*root, false, 1, 3, "buttonPanel", 16, 0);
    auto* buttonColumn = addPanel(*buttonBox, false, 1, 0, "buttonpanel");
    auto* captions = buttonColumn->addChildPanel(
        new StaticStackPanel(true, 1, -1, -1, kSizeStretch, -1, 0, "buttonpanel"));
    // Three stretching spacers, before, between and after the two boxes, share out the spare
    // width.
    addStretchedSpacer(*captions);
    buildUnitDeploymentPanel(
        *captions->addChildPanel(new StaticStackPanel(false, 7, -1, -1, -1, kSizeStretch, 0, "leftPanel")));
    addStretchedSpacer(*captions);
    buildUnitEmphasisPanel(
        *captions->addChildPanel(new StaticStackPanel(true, 7, -1, -1, -1, kSizeStretch, 0, "rightPanel")));
    addStretchedSpacer(*captions);
    auto* divider = buttonColumn->addChildPanel(new BottomFixedDividerComponent(1));
    divider->alignment = 1;
    divider->marginY = 4;
    buildUnitButtonRow(
        *buttonColumn->addChildPanel(new StaticStackPanel(true, 1, -1, -1, -1, kSizeStretch, 0, "buttonPanel")));
}

void UnitDialogNew::buildAvailableSystems(BaseStackPanel& outer)
{
    auto* right = addPanel(outer, false, 7, 2, "rightEqPanel");
    auto* buttons = right->addChildPanel(new StaticStackPanel(true, 1, -1, -1, kSizeStretch, -1, 0, "titlePanel"));
    auto* collapse = addLargeButton(*buttons, kPreviousUnitPicture, 7);
    collapse->setToolTipText(COLLAPSE_WEAPON_TREE);
    // The list is created after this button, at the end of the method, so the action reads the
    // member when clicked rather than capturing its value now.
    collapse->clickAction = [this](int, bool*) {
        if (availableList != nullptr)
            availableList->collapseAllCategories();
        return true;
    };
    auto* expand = addLargeButton(*buttons, kNextUnitPicture, 7);
    expand->setToolTipText(EXPAND__WEAPON_TREE);
    expand->clickAction = [this](int, bool*) {
        if (availableList != nullptr)
            availableList->expandAllCategories();
        return true;
    };
    // Below the buttons in this column: a row placement would put it beside them, past the
    // column's edge, and the list below it half-way down.
    auto* caption = right->addChildPanel(new StaticStackPanel(false, 1, -1, -1, kSizeStretch, -1, 0, "titlePanel"));
    addText(*caption, DialogMediumFont, 2, AVAILABLE_SYSTEMS_STRING, 1);
    auto* weapons = addPanel(*right, false, 1, 0, "WpnPanel", 4, 4);
    // The list is given the dialog itself, so the dialog must outlive it.
    availableList = weapons->addChildPanel(new EquipmentAvailableStackPanel(this));
}

// Call this when the shown unit or its data has changed. Each step empties its own panel first, so
// repeated calls do not pile up components, and a call before buildPanels does nothing because the
// panels are still null.
void UnitDialogNew::rebuildPanels()
{
    buildUnitTitlePanel();
    buildUnitSummaryPanel();
    buildUnitStrengthPanels();
}

void UnitDialogNew::buildUnitTitlePanel()
{
    if (titlePanel == nullptr)
        return;
    // The old components leave the tree, so the input focus is released right after, lest it stay
    // with one of them. The other two builders do the same.
    titlePanel->children.clear();
    releaseInputFocus();
    if (isForceEditingState()) {
        // One panel serves both layouts, stacked for editing and side by side for the report, so
        // the direction is set on each rebuild.
        titlePanel->horizontal = false;
        auto* block = addPanel(*titlePanel, false, 1, 0, nullptr);
        block->addChildPanel(new TitleComponent(2, TitleFont, "Title", UNIT_REPORT_STRING))->alignment = 1;
        block->addChildPanel(new SubTitleFixedDividerComponent());
        auto* formation = block->addChildPanel(new SubtitleComponent(0, TextButtonFont, "Title", getUnitFormationName(unit)));
        formation->useAltColour = true;
        formation->alignment = 1;
        auto* name = block->addChildPanel(new WideTextButtonComponent(false, unitNameOrInvalid(unit), false, "WideTextButton"));
        name->alignment = 1;
        name->setToolTipText(NAME_HELP);
        name->setToolTipStatus(fullNameOrInvalid(unit));
        // The name is a button here, and a click renames the unit; the report layout below shows
        // the full name as plain text.
        name->clickAction = [this](int, bool*) { return renameUnit(*this); };
        return;
    }
    titlePanel->horizontal = true;
    // A value of currentSide other than 1 falls back to 0, which keeps the index into forceNames
    // at 0 or 1.
    const int side = currentSide == 1 ? 1 : 0;
    auto* left = titlePanel->addChildPanel(new StaticStackPanel(false, 7, -1, -1, kSizeStretch, -1, 0, "leftTitlePanel"));
    left->addChildPanel(new RoundelComponent(forceNames[side].flag, 1));
    auto* right = addPanel(*titlePanel, false, 7, 0, "rightTitlePanel");
    right->addChildPanel(new TitleComponent(2, TitleFont, "Title", UNIT_REPORT_STRING));
    right->addChildPanel(new SubTitleFixedDividerComponent());
    right->addChildPanel(new SubtitleComponent(2, SubtitleFont, "Title", fullNameOrInvalid(unit)));
    // An empty stretching panel, the counterpart of the one holding the roundel, so that the title
    // stays in the middle.
    titlePanel->addChildPanel(new StaticStackPanel(false, 7, -1, -1, kSizeStretch, -1, 0, nullptr));
}

void UnitDialogNew::buildUnitSummaryPanel()
{
    if (topPanel == nullptr)
        return;
    topPanel->children.clear();
    releaseInputFocus();
    const bool editing = isForceEditingState();
    // Decides on the range box: from 1 upwards the unit gets one, below that it has none.
    const int largest = unitMaxFireRange(unit);
    if (editing) {
        auto* iconSize =
            topPanel->addChildPanel(new StaticStackPanel(false, 7, -1, -1, kSizeStretch, -1, 0, "iconSizePanel"));
        // Size pictures start at 200, as in the size picker: size 6 shows picture 206.
        auto* size = iconSize->addChildPanel(new StandardLargeButtonComponent(unit->size + 200, true));
        size->applyDefaultSize();
        size->setToolTipText(OOB_UNIT_SIZE_HELP);
        size->clickAction = [this](int, bool*) { return chooseUnitSize(*this); };
        // Integer division drops the symbol and leaves the colour: iconId 7050 gives 55, and since
        // it is past 7039 it is drawn as icon 0 of the second sheet. The cast below gives both
        // branches of the conditional one pointer type.
        const int colour = unit->iconId / 128;
        StandardLargeButtonComponent* colours =
            unit->iconId <= kLastFirstSheetIcon
                ? static_cast<StandardLargeButtonComponent*>(
                      iconSize->addChildPanel(new StandardFirstUnitIconComponent(colour, true)))
                : iconSize->addChildPanel(new StandardSecondUnitIconComponent(colour - kSecondSheetColourBase, true));
        colours->applyDefaultSize();
        colours->setToolTipText(OOB_UNIT_COLORS_HELP);
        colours->clickAction = [this](int, bool*) { return chooseUnitColours(*this); };
    } else {
        // Hidden twins of the counter and range box keep the summary where the editors have it.
        auto* p2 = addPanel(*topPanel, true, 0, 2, "p2");
        auto* counter = p2->addChildPanel(new IconButtonComponent(unit, true));
        counter->visible = false;
        counter->enabled = false;
        // The same condition as for the visible range box further down, so the hidden twin appears
        // exactly when that box does and the two sides stay balanced.
        if (largest > 0) {
            auto* rangeBox = addPanel(*p2, false, 0, 2, "p2", 0, 4);
            addBoxTitle(*rangeBox, NEW_RANGE_STRING, 0)->visible = false;
            auto* range = rangeBox->addChildPanel(new WideButtonComponent("WideButton", unitRangeText(unit)));
            range->visible = false;
            range->enabled = false;
        }
    }
    auto* summary = addPanel(*topPanel, false, 0, 2, "summaryPanel");
    // The ids given to these three texts are the ones updateUnitInfoTexts looks for. Dropping an
    // id would leave that line stale until the next rebuild.
    addText(*summary, DialogMediumFont, 0, formatUnitConditionText(unit), 0, 0, kConditionTextId);
    addText(*summary, DialogMediumFont, 0, formatUnitCapabilitiesText(unit), 0, 2, kCapabilitiesTextId);
    addText(*summary, DialogMediumFont, 0, formatUnitCharacteristicsText(unit), 0, 0, kCharacteristicsTextId);

    auto* outer = topPanel->addChildPanel(new StaticStackPanel(true, 0, -1, -1, kSizeStretch, -1, 0, "summaryPanel"));
    auto* inner = addPanel(*outer, true, 2, 0, "summaryPanel");
    // Without a range, the editors still get an invisible box in this place, while the report
    // leaves it out.
    if (largest < 1) {
        if (editing) {
            auto* placeholder =
                inner->addChildPanel(new StaticStackPanel(false, 7, -1, -1, -1, kSizeStretch, 2, "p2"));
            placeholder->visible = false;
            placeholder->enabled = false;
        }
    } else {
        auto* rangeBox = addPanel(*inner, false, 0, 2, "p2", 0, 4);
        addBoxTitle(*rangeBox, NEW_RANGE_STRING, 0);
        auto* range = rangeBox->addChildPanel(new WideButtonComponent("WideButton", unitRangeText(unit)));
        range->alignment = 1;
        range->setToolTipText(kRangeHelp);
        range->setToolTipStatus(std::string(NEW_RANGE_STRING).append(" ").append(unitRangeText(unit)));
        // The action holds a plain pointer to the very button that owns it, so the pointer is
        // valid whenever the button can be clicked. The handler needs it because the caption and
        // status text were fixed when the button was built.
        range->clickAction = [this, range](int, bool*) { return setUnitRange(*this, *range); };
    }
    auto* icons = addPanel(*inner, false, 0, 0, "iconPanel");
    // The primary counter comes first, then the secondary one. The action captures `primary` by
    // value, since the loop variable is gone by the time of a click.
    for (bool primary : {true, false}) {
        auto* counter = icons->addChildPanel(new IconButtonComponent(unit, primary));
        counter->offsetX = 20;
        // Outside editing the counters are shown without an action from here.
        if (!editing)
            continue;
        counter->setToolTipText(OOB_UNIT_ICON_HELP);
        counter->clickAction = [this, primary](int, bool*) {
            return primary ? choosePrimarySymbol(*this) : chooseSecondarySymbol(*this);
        };
    }
}

void UnitDialogNew::buildUnitStrengthPanels()
{
    if (leftPanel == nullptr)
        return;
    // On a rebuild this also takes the former equipment list out of the tree. equipmentList refers
    // to the new list only after the last line, so nothing in between may rely on it.
    leftPanel->children.clear();
    releaseInputFocus();
    // Created first although it is filled last: leftPanel is horizontal, so the order of creation
    // puts the equipment to the left of the strengths.
    auto* panel1 = addPanel(*leftPanel, false, 0, 3, "panel1", 4, 4);
    auto* panel2 = addPanel(*leftPanel, false, 3, 3, "panel2", 4, 4);
    for (const char* name : {"strengthPanel", "capabilityPanel"}) {
        auto* box = addPanel(*panel2, false, 1, 2, name, 4, 4);
        box->paddingLeft += 4;
        box->paddingTop += 4;
        box->paddingRight += 4;
        box->paddingBottom += 4;
        // The name doubles as the selector. Comparing through string_view compares the characters,
        // whereas comparing the two pointers would not be reliable.
        if (std::string_view(name) == "strengthPanel")
            buildUnitStrengthList(*box, unit);
        else
            buildUnitAbilityList(*box, unit);
    }
    buildUnitTransportPanel(*this, *panel2);
    // Last: building the list recomputes the can-dismount bit the transport part has just read.
    equipmentList = panel1->addChildPanel(new EquipmentStackPanel(this, unit));
}

// Appends to the panel without clearing it, unlike buildUnitAbilityList, so the caller must pass a
// fresh panel or the list would appear twice.
void buildUnitStrengthList(BaseStackPanel& panel, const CUnitType* unit)
{
    auto* title = panel.addChildPanel(new StaticStackPanel(false, 0, -1, -1, kSizeStretch, kSizeStretch, 0, "StrItemPanel"));
    addBoxTitle(*title, kStrengthsTitle, 1);
    for (int kind : kStrengthKinds) {
        addLabelRow(panel, "StrItemPanel2", std::string(strengthKindNames[kind]).append(" "),
                    std::to_string(getUnitDisplayStrength(unit, kind)));
        // The range line follows the artillery strength directly and is left out when that
        // strength is 0. The test uses getUnitStrength, not the displayed figure of the line
        // above.
        if (kind != kArtilleryKind || getUnitStrength(unit, kArtilleryKind, 0, 0, 100) == 0)
            continue;
        int range = unitMaxFireRange(unit);
        // Shows the smaller of the set limit and the largest range: with a largest range of 10, a
        // limit of 4 shows 4, while -1 (no limit) or 12 shows 10.
        if (unit->maxRange >= 0 && unit->maxRange < range)
            range = unit->maxRange;
        addLabelRow(panel, "StrItemPanel3", RANGE_STRING, std::to_string(range));
    }
    // Keeps the strengths level with the two airmobile lines of the abilities.
    if (getUnitDisplayStrength(unit, kAirmobileLiftKind) != 0) {
        auto* blank = panel.addChildPanel(new StaticStackPanel(true, 0, -1, -1, kSizeStretch, kSizeStretch, 0, "StrItemPanel4"));
        addText(*blank, DialogMediumFont, 0, " ", 1);
    }
}

void buildUnitAbilityList(BaseStackPanel& panel, const CUnitType* unit)
{
    // Clearing first lets the list be refilled in the same panel without a rebuild of the whole
    // dialog.
    panel.children.clear();
    addBoxTitle(panel, kAbilitiesTitle, 0);
    // Keeps the index within entries 0 to 15 of the name table; a class of 17 would show the name
    // of entry 15.
    const int movementClass = std::clamp(getUnitMovementClass(unit, false), 0, 15);
    addText(panel, DialogMediumFont, 0, movementClassNames[movementClass].get(), 0, 1);
    for (int kind : kAbilityKinds) {
        const int value = getUnitDisplayStrength(unit, kind);
        // Abilities of 0 take no line, so the height of this box varies with the unit, whereas the
        // strengths are listed even at 0.
        if (value == 0)
            continue;
        const bool lift = kind == kAirmobileLiftKind;
        // The airmobile lift is a plain amount, the other kinds are percentages: 35 shows as "35"
        // for the lift and as " 35%" otherwise. The lift also brings a second line with its range.
        addLabelRow(panel, "StrItemPanel", strengthKindNames[kind].get(),
                    lift ? std::to_string(value) : std::string(" ").append(std::to_string(value)).append("%"));
        if (lift)
            addLabelRow(panel, "StrItemPanel", AIRMOBILE_RANGE_STRING, std::to_string(getAirmobileLiftRange(unit)));
    }
    // The callback holds the panel by reference, so it is valid only while this function runs.
    forEachUnitOperation(unit, [&panel](const std::string& line) { addText(panel, DialogMediumFont, 0, line, 1, 1); });
}

void UnitDialogNew::buildUnitDeploymentPanel(BaseStackPanel& panel)
{
    auto* box = addPanel(panel, false, 7, 2, "p1", 4, 4);
    // The title names a mission for air units and attack helicopters and a deployment for the
    // others; the button below works the same way for both.
    addBoxTitle(*box, isAirUnit(unit) || isAttackHelicopterUnit(unit) ? MISSION_STRING : DEPLOYMENT_STRING, 0);
    const std::string status = getUnitStatusText(unit);
    auto* button = box->addChildPanel(new WideTextButtonComponent(false, status, false, "WideTextButton"));
    button->alignment = 1;
    button->setToolTipStatus(std::string(CURRENT_DEPLOYMENT_STRING).append(" ").append(status));
    // Tested once, when the button is built. A unit that fails it gets a button without an action,
    // and the tool tip says that no change is possible at this time.
    if (isActiveOnMap(unit) && isUnitShownOnMap(unit, true)) {
        button->setToolTipText(UNIT_DEPLOYMENT_HELP);
        // The handler gets the button as well as the dialog, because this box is not part of
        // rebuildPanels and its caption would otherwise stay the old one.
        button->clickAction = [this, button](int, bool*) { return changeUnitDeployment(*this, *button); };
    } else {
        button->setToolTipText(kFixedDeploymentHelp);
    }
}

void UnitDialogNew::buildUnitEmphasisPanel(BaseStackPanel& panel)
{
    auto* box = addPanel(panel, false, 3, 2, "p2", 4, 4);
    addBoxTitle(*box, EMPHASIS_STRING, 0);
    const std::string name = emphasisText(unit->emphasis);
    auto* button = box->addChildPanel(new WideTextButtonComponent(false, name, false, "WideTextButton"));
    button->alignment = 1;
    button->setToolTipText(UNIT_EMPHASIS_HELP);
    button->setToolTipStatus(std::string(CURRENT_EMPHASIS_STRING).append(" ").append(name));
    // Unlike the deployment, the emphasis can be stepped whatever the unit's state, as far as this
    // button is concerned; any restriction has to be made in the handler.
    button->clickAction = [this, button](int, bool*) { return stepUnitEmphasis(*this, *button); };
}

void UnitDialogNew::buildUnitButtonRow(BaseStackPanel& row)
{
    // A null help or status text leaves that tip unset on the button. The helper holds `row` by
    // reference and is used only within this method.
    const auto add = [&row](int picture, const char* help, const char* status) {
        StandardLargeButtonComponent* button = addLargeButton(row, picture, 7);
        if (help != nullptr)
            button->setToolTipText(help);
        if (status != nullptr)
            button->setToolTipStatus(status);
        return button;
    };
    add(kPreviousUnitPicture, EXAMINE_PREVIOUS_UNIT_HELP, EXAMINE_PREVIOUS_UNIT_INFO)->clickAction =
        [this](int, bool*) { return showPreviousUnit(*this); };
    add(kNextUnitPicture, EXAMINE_NEXT_UNIT_HELP, EXAMINE_NEXT_UNIT_INFO)->clickAction =
        [this](int, bool*) { return showNextUnit(*this); };
    // Offered when at least two units of the force share the hex, so that there is another one to
    // go to. isUnitOnMap comes first so that the column and row are used only for a unit on the
    // map.
    if (isUnitOnMap(unit) && countHexStackOfSide(unit->column, unit->row, unitForce(unit)) >= 2)
        add(kNextInHexPicture, EXAMINE_NEXTINGROUP_HELP, EXAMINE_NEXTINGROUP_INFO)->clickAction =
            [this](int, bool*) { return showNextUnitInHex(*this); };
    auto* formation = add(kFormationPicture, FORMATION_INFO_HELP, FORMATION_INFO_INFO);
    formation->addHotKey(kKeyF);
    formation->clickAction = [](int, bool*) { return showFormationDialog(); };
    add(kForcePicture, OOB_FORCE_HELP, nullptr)->clickAction = [](int, bool*) { return showForceList(); };
    addExitButton(row, 7, kKeyU, STANDARD_DONE_HELP);
    const bool divide = canDivideUnit(unit);
    const bool recombine = canRecombineUnit(unit);
    // The button is left out when the unit can do neither. If both were possible, the tool tip
    // would speak of dividing; the handler receives just the dialog, so it has to settle the
    // choice itself.
    if (divide || recombine) {
        const char* help = divide ? UNIT_DIVIDE_HELP : recombine ? UNIT_COMBINE_HELP : kNoDivisionHelp;
        add(kDividePicture, help, BREAKDOWN_BUILDUP_BUTTON_HELP)->clickAction =
            [this](int, bool*) { return divideOrRecombineUnit(*this); };
    }
    // The buttons below change the unit's data or switch sides, so they are added for the editors
    // only.
    if (!isForceEditingState())
        return;
    // An invisible, disabled button that leaves a gap of one button between the general buttons
    // and those for editing.
    auto* keepPlace = add(kSwitchSidesPicture, nullptr, nullptr);
    keepPlace->visible = false;
    keepPlace->enabled = false;
    add(kSwitchSidesPicture, SWITCH_SIDES_HELP, SWITCH_REPLACEMENTS_INFO)->clickAction =
        [this](int, bool*) { return switchUnitDialogSides(*this); };
    add(kVeteranPicture, UNIT_VETERAN_HELP, UNIT_VETERAN_INFO)->clickAction =
        [this](int, bool*) { return toggleUnitVeteran(*this); };
    add(kUnitDataPicture, kUnitDataHelp, nullptr)->clickAction = [this](int, bool*) { return editUnitData(*this); };
}

// Replaces the texts in place, so the components, their actions and the input focus stay as they
// are. It covers just the three summary lines; a change of name, symbol, range or strengths needs
// rebuildPanels. Before buildPanels there is no tree, and the call does nothing.
void UnitDialogNew::updateUnitInfoTexts()
{
    if (root == nullptr)
        return;
    root->setTextById(kConditionTextId, formatUnitConditionText(unit));
    root->setTextById(kCapabilitiesTextId, formatUnitCapabilitiesText(unit));
    root->setTextById(kCharacteristicsTextId, formatUnitCharacteristicsText(unit));
}
