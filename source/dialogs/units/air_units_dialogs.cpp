// The air briefing and the air unit report.
#include "dialogs/units/air_units_dialogs.h"

#include "options/player_options.h"
#include "combat/air_war_figures.h"
#include "dialogs/unit_dialog_openers.h"
#include "dialogs/units/alphanum_compare.h"
#include "dialogs/units/list_dialog_parts.h"
#include "engine/turn_sequence.h"
#include "engine/unit_selection.h"
#include "fonts/font_table.h"
#include "graphics/classic_boxes.h"
#include "graphics/presentation.h"
#include "model/attack_orders.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "base/text_conversion.h"
#include "model/unit_classes.h"
#include "model/unit_helpers.h"
#include "engine/unit_status_commands.h"
#include "model/unit_status_text.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "opponent/air_missions.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"
#include "ui/unit_components.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int kLetterA = 65;
// The strength kinds the Unit Info text adds up.
constexpr int kAirStrengthKind = 13;
constexpr int kGroundStrengthKind = 4;

// The clamp keeps both results at 0 or 1 whatever currentSide holds, because they index two-sided
// arrays such as forceVariables.recentAirLosses.
int otherSide() { return 1 - std::clamp(currentSide, 0, 1); }
int ownSide() { return std::clamp(currentSide, 0, 1); }

StaticStackPanel* addColumn(BaseStackPanel& parent, int alignment, int style, const char* name = nullptr)
{
    return parent.addChildPanel(new StaticStackPanel(false, alignment, -1, -1, -1, -1, style, name));
}

// One boxed section of the briefing: its subtitle and its lines.
void addBriefingSection(BaseStackPanel& parent, const char* subtitle, std::initializer_list<std::string> lines,
                        bool stretched)
{
    auto* box = addColumn(parent, 1, 2);
    // The briefing passes false for its losses section and true for the two sections after it, so
    // the stretch width is asked for by those two alone.
    if (stretched)
        box->preferredWidth = kSizeStretch;
    box->paddingLeft += 4;
    box->paddingRight += 4;
    box->marginX = 4;
    box->marginY = 4;
    box->addChildPanel(new SubtitleComponent(2, SubtitleFont, "Title", subtitle));
    for (const std::string& line : lines) {
        auto* text = box->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", line));
        text->updateTextSize(-1, 1, -1, -1);
        text->marginX = 0;
        text->marginY = 1;
    }
}

// Label first, then a blank, the value and the ending with no blank before it: "Ours", 12 and "%"
// give "Ours 12%".
std::string withNumber(const char* label, int value, const char* end)
{
    return std::string(label).append(" ").append(std::to_string(value)).append(end);
}

// The reverse order of withNumber: the count leads and the full stop is added here, so "3" and
// "planes lost" give "3 planes lost."
std::string withCount(const std::string& count, const char* label)
{
    return std::string(count).append(" ").append(label).append(".");
}

bool inPlay() { return isGameInPlay(); }

std::string assistantStatus()
{
    return std::string(AIR_ASSISTANT_STRING).append(" ").append(playerOptions.airAssistant ? ON_STRING : OFF_STRING);
}

std::string missionStatus(const std::string& mission)
{
    // The callers pass a mission already cut to kStatusTextBytes, but the label in front can push
    // the joined text over that limit again, so the whole is cut once more.
    return cutUtf8(std::string(CURRENT_DEPLOYMENT_STRING).append(" ").append(mission), kStatusTextBytes);
}

}  // namespace

bool isAirListUnit(const CUnitType* unit)
{
    // The table check has to stay first: the && chain stops there for a pointer that is not in the
    // table, before any field of the unit is read. Both map limits are inclusive, so a unit in
    // column mapMaxColumn still counts as on the map.
    return isUnitInTable(unit) && unit->column >= 0 && unit->column <= mapMaxColumn && unit->row >= 0 &&
           unit->row <= mapMaxRow && unitHasEquipment(unit) && (isAirUnit(unit) || isAttackHelicopterUnit(unit));
}

AirUnitKeys airUnitKeys(const CUnitType* unit)
{
    AirUnitKeys keys;
    keys.listed = isAirListUnit(unit);
    // An unlisted unit keeps the default keys; airUnitBefore decides on the listed flag before it
    // looks at any other key, so those defaults never take part in an order.
    if (!keys.listed)
        return keys;
    keys.name = std::string(unitName(unit));
    keys.mission = getUnitStatusText(unit);
    keys.column = unit->column;
    keys.row = unit->row;
    keys.strength = getUnitDisplayStrength(unit, kAirStrengthKind) + getUnitDisplayStrength(unit, kGroundStrengthKind);
    keys.range = unitMaxFireRange(unit);
    // A negative maxRange means no cap, while 0 is a real one. With a fire range of 10, a maxRange
    // of 6 gives 6, 0 gives 0, and -1 or 15 leaves 10.
    if (unit->maxRange >= 0 && unit->maxRange < keys.range)
        keys.range = unit->maxRange;
    return keys;
}

// std::sort needs a strict weak ordering, so equal keys must give false whichever way round they
// are passed; that is why every comparison here is < or > and never <= or >=.
bool airUnitBefore(const AirUnitKeys& a, const AirUnitKeys& b, int column, bool ascending)
{
    // Testing a before b matters: two unlisted units give false both ways and so count as equal.
    // With the tests swapped, each would order before the other, which std::sort does not allow.
    if (!a.listed)
        return false;
    if (!b.listed)
        return true;
    switch (column) {
    case 0:
    case 1: {
        const std::string& x = column == 0 ? a.name : a.mission;
        const std::string& y = column == 0 ? b.name : b.mission;
        // Names and missions share one comparison, and the flag really reverses the direction
        // here, unlike in the location and unit info columns below.
        const int c = alphanumCompare(x.c_str(), y.c_str());
        return ascending ? c < 0 : c > 0;
    }
    case 2:
        // Both directions order upward; the flag picks the leading coordinate.
        if (ascending)
            return a.column != b.column ? a.column < b.column : a.row < b.row;
        // Without the flag the row leads: row 1, column 4 comes before row 9, column 3. With the
        // flag the column leads and the same two units change places.
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    case 5:
        // As with the location, the flag picks the key and not the direction: strength when it is
        // set, range when it is not, both with the smallest first.
        return ascending ? a.strength < b.strength : a.range < b.range;
    default:
        // All units count as equal for a column without an order, so the sort may leave them in
        // any sequence.
        return false;
    }
}

// Sorts positions instead of the units themselves, so that the keys, with their name and mission
// texts, are built once per unit and not at each comparison.
void sortAirUnits(std::vector<CUnitType*>& units, int column, bool ascending)
{
    std::vector<AirUnitKeys> keys;
    keys.reserve(units.size());
    for (const CUnitType* unit : units)
        keys.push_back(airUnitKeys(unit));
    std::vector<std::size_t> order(units.size());
    // The order starts as 0, 1, 2 and so on; keys and units stay untouched during the sort, so one
    // position fits both. If units A, B, C end with the order 2, 0, 1, the rebuilt list is C, A,
    // B.
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return airUnitBefore(keys[a], keys[b], column, ascending); });
    std::vector<CUnitType*> sorted;
    sorted.reserve(units.size());
    for (std::size_t i : order)
        sorted.push_back(units[i]);
    units.swap(sorted);
}

std::string airLossText(int losses) { return losses == 0 ? std::string(NONE_STRING) : std::to_string(losses); }

// ---- The list ----

AirUnitStackPanel::AirUnitStackPanel() : PlainRowsListPanel(0, -1, -1, 0, kAirListRows, true, "unitStack")
{
    // This sets the sort column and direction that the sortAirUnits call below reads, so it has to
    // come first.
    toggleSort(0);
    const int side = ownSide();
    // Each side owns one block of kUnitsPerForce table places: side 0 starts at 0, side 1 at
    // kUnitsPerForce. The end of the range is exclusive.
    for (int index = side * kUnitsPerForce; index < (side + 1) * kUnitsPerForce; ++index)
        if (CUnitType* unit = unitAt(index); isAirListUnit(unit))
            units.push_back(unit);
    sortAirUnits(units, sortColumn, isSortAscending());
    // Searched after the sort, because the index found is used as the row to scroll to. Without a
    // selected unit in the list, the list opens at row 0.
    const auto selected = std::find_if(units.begin(), units.end(),
                                       [](const CUnitType* u) { return isSameUnit(u, selectedUnit); });
    const int row = selected == units.end() ? 0 : static_cast<int>(selected - units.begin());
    firstRow = clampFirstRow(row, cachedRowCount(), visibleRows);
    // The body is built last, once the units are sorted and firstRow is set, so that the first
    // rows shown already match both.
    buildListBody(*this);
}

const char* AirUnitStackPanel::columnTitle(int column) const
{
    // The titles follow the order in which buildRowCells adds its cells. Columns 3 and 4 hold the
    // condition and symbol pictures and get an empty title; a column out of range gives null.
    switch (column) {
    case 0: return UNIT_STRING;
    case 1: return MISSION_STRING;
    case 2: return LOCATION_STRING;
    case 3:
    case 4: return "";
    case 5: return UNIT_INFO_STRING;
    default: return nullptr;
    }
}

ClickFunction AirUnitStackPanel::sortHandler(int column)
{
    // An empty handler marks a column that cannot be sorted: the two picture columns and any
    // number out of range.
    if (column < 0 || column >= kAirListColumns || column == 3 || column == 4)
        return {};
    // The handler holds a plain pointer to this panel, so it must not be called once the panel is
    // gone.
    return [this, column](int, int, int, bool*) { return sortByColumn(column); };
}

bool AirUnitStackPanel::sortByColumn(int column)
{
    // The toggle comes before the sort, since isSortAscending is read from the state it leaves.
    // The visible rows are then rebuilt from the new order before the dialog is refreshed.
    toggleSort(column);
    sortAirUnits(units, column, isSortAscending());
    rebuildVisibleRows();
    refreshTopDialog();
    return true;
}

void AirUnitStackPanel::buildRowCells(BaseStackPanel& rowPanel, int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= units.size())
        return;
    CUnitType* unit = units[static_cast<std::size_t>(row)];
    // Tested again although the list was filled with listed units: a unit that has since left the
    // map or lost its equipment leaves its row without cells.
    if (!isAirListUnit(unit))
        return;
    const bool selected = isSameUnit(unit, selectedUnit);
    const int colour = selected ? 2 : 0;
    auto text = [&](const std::string& value, int marginX) {
        TextComponent* cell = addTextCell(rowPanel, value, TextButtonFont, colour, marginX);
        cell->useAltColour = selected;
        return cell;
    };
    auto button = [&](const std::string& caption) {
        auto* b = rowPanel.addChildPanel(new WideTextButtonComponent(false, caption, false, "WideTextButton"));
        b->captionColour = colour;
        b->id = -1;
        b->alignment = 7;
        b->frameStyle = 0;
        b->enabled = true;
        b->altColour = selected;
        return b;
    };

    const std::string name(unitName(unit));
    if (inPlay()) {
        // The action keeps the unit, not the row number, so it still means the same unit after the
        // list has been sorted again.
        button(name)->clickAction = [unit](int mouseButton, bool*) {
            selectUnit(unit, true, true);
            if (mouseButton == 0) {
                closeDialog(nullptr, 0, 0);
            } else {
                // The list closes before the unit dialog opens, so that the unit dialog replaces
                // it instead of lying on top of it. A left click stops at selecting the unit and
                // closing the list.
                closeDialog(nullptr, 0, 0);
                openUnitDialog(selectedUnit);
            }
            return true;
        };
    } else {
        text(name, 0);
    }

    const std::string mission = cutUtf8(getUnitStatusText(unit), kStatusTextBytes);
    // The mission can be clicked only during play and only for a unit shown on the map; otherwise
    // it is plain text.
    if (inPlay() && isUnitShownOnMap(unit, true)) {
        WideTextButtonComponent* cell = button(mission);
        cell->setToolTipText(UNIT_DEPLOYMENT_HELP);
        cell->setToolTipStatus(missionStatus(mission));
        cell->clickAction = [cell, unit](int, bool*) {
            // The map test is repeated at the click, because the answer from when the row was
            // built may no longer hold. If it fails or the command changes nothing, the cell keeps
            // its text.
            if (isUnitShownOnMap(unit, true) && changeUnitStatusCommand(unit)) {
                const std::string now = cutUtf8(getUnitStatusText(unit), kStatusTextBytes);
                cell->setToolTipStatus(missionStatus(now));
                // Only this cell is updated. The list is not sorted again, so under a sort by
                // mission the unit keeps its row until the next click on a title.
                cell->caption = now;
                refreshTopDialog();
            }
            return true;
        };
    } else {
        text(mission, 8);
    }

    text(formatUnitLocationText(unit), 8);

    auto* condition = rowPanel.addChildPanel(new SmallUnitViewNewComponent(7, getUnitConditionLevel(unit) + 3));
    condition->setToolTipText(std::string(UNIT_DISPLAY_HEALTH_HELP_2)
                                  .append(" ")
                                  .append(std::to_string(getUnitAverageCondition(unit)))
                                  .append("%"));

    auto* symbol = rowPanel.addChildPanel(new TinyUnitSymbolComponent(unit));
    symbol->marginX = 4;
    symbol->marginY = 0;
    // The low 7 bits keep the sign of the value, as the remainder of a negative icon does.
    symbol->setToolTipText(getIconTypeName(unit->iconId % 128));

    text(formatUnitStrengthText(unit), 0);
}

// ---- The briefing ----

AirDialog::AirDialog() : BaseDialog(DialogSettings{})
{
    showCloseBox = false;
}

void AirDialog::buildPanels()
{
    // The panels are built once; a later call finds the root and changes nothing.
    if (root != nullptr)
        return;
    const int own = ownSide();
    const int other = otherSide();
    const int factor = airLossClaimFactor();
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "AirDialog");
    root->addChildPanel(new TitleComponent(2, TitleFont, "Title", AIR_REPORT_STRING));
    root->addChildPanel(new TopFixedDividerComponent());
    auto* page = addColumn(*root, 1, 0);
    // Own losses are shown as they are counted, but the enemy's go through claimedAirLosses with
    // the claim factor first, so that line is a claim and not the stored figure.
    addBriefingSection(*page, AIR_LOSSES_STRING,
                       {withCount(airLossText(forceVariables.recentAirLosses[own]), OUR_AIR_LOSSES_STRING),
                        withCount(airLossText(claimedAirLosses(forceVariables.recentAirLosses[other], factor)),
                                  ENEMY_AIR_LOSSES_STRING)},
                       false);
    addBriefingSection(*page, AIR_SUPERIORITY_STRING,
                       {withNumber(OUR_AIR_SUPERIORITY_STRING, airSuperiorityStrength(own), "."),
                        withNumber(ENEMY_AIR_SUPERIORITY_STRING, airSuperiorityStrength(other), ".")},
                       true);
    addBriefingSection(*page, INTERDICTION_STRING,
                       {withNumber(OUR_INTERDICTION_STRING, forceVariables.interdiction[own], "%"),
                        withNumber(ENEMY_INTERDICTION_STRING, forceVariables.interdiction[other], "%")},
                       true);
    root->addChildPanel(new BottomFixedDividerComponent(1));
    auto* exit = addExitButton(*root, 5, kLetterA, STANDARD_DONE_HELP);
    exit->setToolTipStatus("");
    exit->applyDefaultSize();
}

// ---- The report ----

AirUnitsDialogNew::AirUnitsDialogNew(bool restorePointerOnClose, int pointerTargetId)
    : BaseDialog({.restorePointerOnClose = restorePointerOnClose, .refreshPanelsOnClose = true, .pointerTargetId = pointerTargetId})
{
    showCloseBox = false;
}

void AirUnitsDialogNew::buildPanels()
{
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "AirUnitsDialog");
    addForceTitlePanel(*addTitleRow(*root, "leftTitlePanel"), AIR_LIST_TITLE_STRING);
    list = addListNest(*root, 0)->addChildPanel(new AirUnitStackPanel());
    // The buttons come after the list, because buildButtons takes the unit count from it.
    buildButtons(*addButtonRow(*root));
}

// The assistant button exists only during play and the switch-sides button only outside it, so the
// exit button has one neighbour at a time: the assistant before it or the sides after it.
void AirUnitsDialogNew::buildButtons(BaseStackPanel& row)
{
    auto* inner = row.addChildPanel(new StaticStackPanel(true, 1, -1, -1, -1, -1, 0, "innerButtonPanel"));
    if (inPlay()) {
        StandardLargeButtonComponent* assistant = addLargeButton(*inner, kAirAssistantPicture, 7);
        assistant->setToolTipStatus(assistantStatus());
        assistant->setToolTipText(AIR_ASSISTANT_HELP_STRING);
        assistant->clickAction = [assistant](int, bool*) {
            // Switching off changes just the option and the status text; missions already planned
            // stay as they are, so the list needs no rebuilding.
            if (playerOptions.airAssistant) {
                playerOptions.airAssistant = false;
                assistant->setToolTipStatus(assistantStatus());
                return false;
            }
            showBusyNotice(true);
            playerOptions.airAssistant = true;
            planPoAirMissions();
            // Planning can change the missions of many units, so a new dialog is built to read and
            // sort them afresh. It names the assistant's picture as pointer target, the button
            // just clicked.
            replaceTopDialog(std::make_shared<AirUnitsDialogNew>(true, kAirAssistantPicture));
            return false;
        };
    }
    addExitButton(*inner, 7, kLetterA, STANDARD_DONE_HELP);
    if (!inPlay()) {
        StandardLargeButtonComponent* sides = addLargeButton(*inner, kAirSwitchSidesPicture, 7);
        sides->setToolTipStatus(SWITCH_REPLACEMENTS_INFO);
        sides->setToolTipText(SWITCH_SIDES_HELP);
        sides->clickAction = [this](int, bool*) {
            const bool wasModal = modal;
            deleteBitmaps();
            if (!wasModal)
                presentScreen(true, false);
            switchSides(false);
            // The list collects its units for the current side in its constructor, so the new
            // dialog must be created after switchSides.
            replaceTopDialog(std::make_shared<AirUnitsDialogNew>(true, kAirSwitchSidesPicture));
            return false;
        };
    }
    addCountText(row, list != nullptr ? list->cachedRowCount() : 0, UNITS_IN_THEATER_STRING);
}

void openAirBriefing() { pushDialog(std::make_shared<AirDialog>()); }

void openAirUnitReport() { pushDialog(std::make_shared<AirUnitsDialogNew>(true, kNoPointerTarget)); }
