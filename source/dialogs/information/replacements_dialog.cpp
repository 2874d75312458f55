// The inventory and replacements list: the types it lists, its sort keys, its rows and the
// editors' pool edits and side switch.
#include "dialogs/information/replacements_dialog.h"

#include "dialogs/units/alphanum_compare.h"
#include "dialogs/units/equipment_dialog.h"
#include "dialogs/units/unit_equipment_list.h"
#include "engine/replacements.h"
#include "engine/turn_sequence.h"
#include "equipment/equipment_record.h"
#include "fonts/font_table.h"
#include "graphics/presentation.h"
#include "model/calendar_dates.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/dialog_stack.h"
#include "ui/input_prompts.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Builds the list of equipment types one side's units use, with the pool numbers for each type
// and, in the editors, buttons that change them. The panel's constructor fixes the mode and the
// side, then collects the types; sortEntries orders them and buildReplacementRow draws a row from
// the shared replacementPools. An edit writes straight into that pool, marks the order as stale
// and rebuilds the rows. The inventories and on-map counts are gathered during collection, so
// collecting has to come before sorting or drawing by them.
constexpr int kCellMargin = 8;
constexpr int kFirstTurn = 1;
// Also the exclusive limit of stored turns, which count from 0: turn 2000 is stored as 1999.
constexpr int kLastTurn = 2000;
constexpr int kLargestCount = 99999;

std::string equipmentName(int type)
{
    // NAME may fill its whole array without a closing zero, so the length is bounded by the
    // array's size.
    const EquipmentRecord& record = equipmentTable[type];
    return std::string(record.NAME, strnlen(record.NAME, sizeof record.NAME));
}

// A force other than 1 falls back to pool 0, but the type is not checked here: callers must pass a
// usable one.
ReplacementNode& poolOf(int force, int type) { return replacementPools[force == 1 ? 1 : 0][type]; }

// The date of a turn index as the pool texts show it; a turn no calendar reaches shows no date.
std::string turnDate(int turn)
{
    // An empty result is simply appended by the callers, so the text around it stays.
    if (turn < 0 || turn >= kLastTurn)
        return {};
    return currentDateText(scenarioCalendar, turn, true);
}

int finalTurn() { return scenarioCalendar.finalTurn; }

bool anySlotAuthorized(const CUnitType* unit)
{
    // One slot with a nonzero MAX is enough, whatever its type or current number.
    return std::ranges::any_of(unit->slots, [](const EquipmentSlot& slot) { return slot.max != 0; });
}

}  // namespace

bool isInventoryPlay() { return isGameInPlay(); }

const char* inventoryColumnTitle(int column, bool play)
{
    // The editors split the period into a begin and an end column, so what follows the rate
    // differs between the two modes. The cells in buildReplacementRow must be added in this same
    // order.
    switch (column) {
    case 0: return AVAILABLE_SYSTEMS_STRING;
    case 1: return ON_HAND_STRING;
    case 2: return RATE_STRING;
    case 3: return play ? TURNS_STRING : BEGIN_STRING;
    case 4: return play ? ASSIGNED_STRING : END_STRING;
    case 5: return play ? LOST_STRING : ASSIGNED_STRING;
    default: return nullptr;
    }
}

const char* replacementFieldPrompt(int field)
{
    switch (field) {
    case kAvailableField: return ON_HAND_PROMPT;
    case kRateField: return RATE_PROMPT;
    case kStartField: return BEGIN_PROMPT;
    case kEndField: return END_PROMPT;
    // Field 4, the inventory cell, has no enum name and lands here.
    default: return ASSIGNED_PROMPT;
    }
}

std::vector<int> collectReplacementTypes(int force, bool play, std::vector<int>& onMapCounts)
{
    // Done before the force is checked, so the vector has one zeroed entry per type even when the
    // list comes back empty.
    onMapCounts.assign(kEquipmentTypeCount, 0);
    std::vector<int> types;
    if (force != 0 && force != 1)
        return types;
    // A side's units lie in one block of the table: force 0 starts at 0, force 1 at
    // kUnitsPerForce.
    const int first = force * kUnitsPerForce;
    const int end = first + kUnitsPerForce;
    if (play) {
        for (int i = first; i < end; ++i) {
            const CUnitType* unit = unitAt(i);
            if (!isOnMapWithEquipment(unit))
                continue;
            // Slots of one type add up across units and within a unit: slots of 10 and 5 count as
            // 15.
            for (const EquipmentSlot& slot : unit->slots)
                if (isUsableEquipmentType(slot.type))
                    onMapCounts[static_cast<std::size_t>(slot.type)] += slot.number;
        }
    } else {
        // Must run before the rows and the sort read node.inventory.
        computeForceInventories();
    }
    // Marking first and listing afterwards gives a type once however many slots hold it, and in
    // ascending order without a sort.
    std::vector<bool> used(kEquipmentTypeCount, false);
    for (int i = first; i < end; ++i) {
        const CUnitType* unit = unitAt(i);
        const int status = unitStatus(unit);
        // Eliminated and divided units keep their slots' types listed even without a MAX.
        if (status != kStatusEliminated && status != kStatusDivided && !anySlotAuthorized(unit))
            continue;
        // A slot's type from a file may lie anywhere: only usable types index the marks.
        for (const EquipmentSlot& slot : unit->slots)
            if (isUsableEquipmentType(slot.type))
                used[static_cast<std::size_t>(slot.type)] = true;
    }
    for (int type = 0; type < kEquipmentTypeCount; ++type)
        if (used[static_cast<std::size_t>(type)])
            types.push_back(type);
    return types;
}

int replacementColumnValue(int force, int type, int kind, const std::vector<int>& onMapCounts)
{
    if (!isUsableEquipmentType(type))
        return 0;
    const ReplacementNode& node = poolOf(force, type);
    switch (kind) {
    case 0: return node.available;
    case 1: return node.rate;
    case 2: {
        // The same test as the "--" text in replacementPeriodText, so types without a period share
        // the key 0.
        if (node.start > finalTurn() || node.rate <= 0)
            return 0;
        // Start first, then the end of a closed period; a pool file's turns may be anything.
        long long value = static_cast<long long>(node.start) * 1000 + 1;
        // Start 4 with end 9 gives 4 * 1000 + 1 + 9 = 4010; an open end or a single turn gives
        // 4001. The added 1 keeps an open period from turn 0 above the 0 of no period.
        if (node.end != node.start && node.end <= finalTurn())
            value += node.end;
        // The sum is made in 64 bits and clamped, so a huge turn ends at the limit of int instead
        // of wrapping to the other end of the order.
        return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    }
    case 3:
        // A vector shorter than the type table counts as zero for the types beyond its end.
        return static_cast<std::size_t>(type) < onMapCounts.size() ? onMapCounts[static_cast<std::size_t>(type)] : 0;
    case 4: return node.inventory;
    default: return 0;
    }
}

PeriodText replacementPeriodText(const ReplacementNode& node)
{
    if (node.start > finalTurn() || node.rate < 1)
        return {"--", ""};
    // Widened before adding 1, so the largest int does not overflow.
    const std::string first = std::to_string(static_cast<long long>(node.start) + 1);
    // Start 4 and end 4 show as "5".
    if (node.start == node.end)
        return {first, turnDate(node.start).append(".")};
    if (node.end > finalTurn())
        return {first + "+", std::string(BEGINS_STRING).append(" ").append(turnDate(node.start)).append(".")};
    // Start 4 and end 9 show as "5-10"; had the end lain past the final turn, the text would be
    // "5+".
    return {first + "-" + std::to_string(static_cast<long long>(node.end) + 1),
            turnDate(node.start).append("-").append(turnDate(node.end)).append(".")};
}

bool replacementTypeOrdersBefore(int column, bool ascending, int force, int a, int b,
                                 const std::vector<int>& onMapCounts)
{
    const bool usableA = isUsableEquipmentType(a);
    // An unusable type comes before nothing, not even another unusable one, which keeps the
    // ordering strict.
    if (!usableA)
        return false;
    if (!isUsableEquipmentType(b))
        return true;
    // The two directions of the name column are two different orders: ascending goes by type
    // number, the other by name from its lowest key upwards.
    if (column == 0)
        return ascending ? a < b : alphanumSortKey(equipmentName(a)) < alphanumSortKey(equipmentName(b));
    if (column < 1 || column >= kInventoryColumnCount)
        return false;
    const int x = replacementColumnValue(force, a, column - 1, onMapCounts);
    const int y = replacementColumnValue(force, b, column - 1, onMapCounts);
    return inDirection(ascending, x, y);
}

bool ReplacementsStackPanel::listed(const int& type) const { return isUsableEquipmentType(type); }

ReplacementsStackPanel::ReplacementsStackPanel()
    : ChangeListPanel(kInventoryVisibleRows, {}, kInventoryColumnCount), play(isInventoryPlay()),
      force(currentSide == 1 ? 1 : 0)
{
    for (int column = 0; column < kInventoryColumnCount; ++column)
        titles.push_back(inventoryColumnTitle(column, play));
    // Called while entries is still empty; collectReplacementTypes then delivers the types already
    // in ascending number order.
    toggleSort(0);
    entries = collectReplacementTypes(force, play, onMapCounts);
    // The list opens at its top, wherever the selected unit is.
    openAt(0);
}

void ReplacementsStackPanel::sortEntries()
{
    const int column = sortColumn;
    const bool ascending = isSortAscending();
    struct Key {
        // Holds what one comparison needs, so names and pool values are worked out once per entry
        // and not once per comparison. The name is filled for the name order, the value for
        // columns 1 to 5.
        bool usable;
        int type;
        std::string name;
        int value;
    };
    stableSortByKeys(
        entries,
        [&](int type) {
            Key key{isUsableEquipmentType(type), type, {}, 0};
            if (key.usable && column == 0 && !ascending)
                key.name = alphanumSortKey(equipmentName(type));
            else if (key.usable && column > 0)
                key.value = replacementColumnValue(force, type, column - 1, onMapCounts);
            return key;
        },
        [column, ascending](const Key& a, const Key& b) {
            // Follows the same rules as replacementTypeOrdersBefore; a change to one order belongs
            // in both.
            if (!a.usable)
                return false;
            if (!b.usable)
                return true;
            if (column == 0)
                return ascending ? a.type < b.type : a.name < b.name;
            return inDirection(ascending, a.value, b.value);
        });
    rowCountCache = -1;
    ++rowsVersion;
    // Cleared here so that the next rebuild does not sort again.
    editedSinceSort = false;
}

void ReplacementsStackPanel::rebuildVisibleRows()
{
    ChangeListPanel::rebuildVisibleRows();
    if (editedSinceSort)
        sortEntries();
}

bool ReplacementsStackPanel::editReplacementField(int type, int field)
{
    // The inventory, field 4, is refused: it is counted from the units and not edited.
    if (!isUsableEquipmentType(type) || field < kAvailableField || field > kEndField)
        return false;
    ReplacementNode& node = poolOf(force, type);
    // Field numbers start one column after the name: kStartField is 2 and its title is that of
    // column 3.
    const std::string title = equipmentName(type).append(" - ").append(inventoryColumnTitle(field + 1, false));
    const char* prompt = replacementFieldPrompt(field);
    switch (field) {
    case kAvailableField: node.available = promptForNumber(title, prompt, node.available, 0, kLargestCount); break;
    case kRateField: node.rate = promptForNumber(title, prompt, node.rate, 0, kLargestCount); break;
    // Turns are stored from 0 and asked from 1.
    case kStartField: node.start = promptForNumber(title, prompt, node.start + 1, kFirstTurn, kLastTurn) - 1; break;
    // A stored 9 is offered as 10, and an answer of 12 is stored as 11.
    case kEndField: node.end = promptForNumber(title, prompt, node.end + 1, kFirstTurn, kLastTurn) - 1; break;
    default: break;
    }
    // Set before the rebuild, which tests it; it is set even when the prompt gave back the old
    // number.
    editedSinceSort = true;
    ++rowsVersion;
    rebuildVisibleRows();
    refreshTopDialog();
    return false;
}

void ReplacementsStackPanel::buildEntryRow(BaseStackPanel& rowPanel, const int& type)
{
    buildReplacementRow(type, rowPanel, *this);
}

void buildReplacementRow(int type, BaseStackPanel& row, ReplacementsStackPanel& list)
{
    // The type is not checked here: listed() has to keep unusable ones out of the rows.
    const ReplacementNode& node = poolOf(list.force, type);
    const std::string name = equipmentName(type);
    auto* equipment = row.addChildPanel(new EquipmentIconButtonComponent(&equipmentTable[type], DialogMediumFont));
    equipment->setEquipmentButtonSize(7);
    // The type is captured by value because the click comes long after this function has returned.
    equipment->clickAction = [type](int, bool*) {
        showEquipmentDialog(&equipmentTable[type]);
        return false;
    };
    const auto addNumber = [&row](const std::string& text, const std::string& status) {
        auto* cell = row.addChildPanel(new TextComponent(0, DialogMediumFont, "Text", text));
        cell->updateTextSize(-1, 7, -1, -1);
        cell->textAlignX = 2;
        cell->marginX = kCellMargin;
        cell->marginY = 0;
        cell->setToolTipStatus(status);
        return cell;
    };
    if (list.play) {
        addNumber(std::to_string(node.available), name);
        addNumber(std::to_string(node.rate), name);
        const PeriodText period = replacementPeriodText(node);
        addNumber(period.text, period.status);
        addNumber(std::to_string(list.onMapCounts[static_cast<std::size_t>(type)]), "");
    } else {
        // The shown number is 64 bits wide so that a stored turn plus 1 cannot overflow.
        const auto addButton = [&row, &list, type](int field, long long shown, const std::string& status) {
            auto* button = row.addChildPanel(new WideButtonComponent("WideButton", std::to_string(shown)));
            button->id = -1;
            button->alignment = 7;
            button->setToolTipText(replacementFieldPrompt(field));
            button->setToolTipStatus(status);
            // Holds a reference to the list, so the button must not outlive it.
            button->clickAction = [&list, type, field](int, bool*) { return list.editReplacementField(type, field); };
        };
        const auto turnStatus = [&name](const char* what, int turn) {
            return std::string(name).append(" - ").append(what).append(" ").append(turnDate(turn)).append(".");
        };
        addButton(kAvailableField, node.available, name);
        addButton(kRateField, node.rate, name);
        addButton(kStartField, static_cast<long long>(node.start) + 1, turnStatus(BEGINS_STRING, node.start));
        addButton(kEndField, static_cast<long long>(node.end) + 1, turnStatus(ENDS_STRING, node.end));
    }
    // The last column in both modes, matching sort kind 4.
    auto* inventory = addNumber(std::to_string(node.inventory), name);
    inventory->setToolTipText(replacementFieldPrompt(4));
}

ReplacementsDialog::ReplacementsDialog(bool restorePointerOnClose, int pointerTargetId)
    : ChangeListDialog({.restorePointerOnClose = restorePointerOnClose, .pointerTargetId = pointerTargetId},
                       {"Replacements", INVENTORY_TITLE_STRING, STANDARD_DONE_HELP})
{
}

void ReplacementsDialog::addList(BaseStackPanel& unitPanel)
{
    list = unitPanel.addChildPanel(new ReplacementsStackPanel());
    showList(list, list);
}

void ReplacementsDialog::addMoreButtons(BaseStackPanel& buttonRow)
{
    // Play gets no switch button, so the other side's pool cannot be opened from here.
    if (isInventoryPlay())
        return;
    auto* sides = addLargeButton(buttonRow, kInventorySwitchSidesPicture, 7);
    sides->setToolTipStatus(SWITCH_REPLACEMENTS_INFO);
    sides->setToolTipText(SWITCH_SIDES_HELP);
    sides->clickAction = [this](int, bool*) { return switchReplacementSides(*this); };
}

bool switchReplacementSides(ReplacementsDialog& dialog)
{
    dialog.deleteBitmaps();
    if (!dialog.modal)
        presentScreen(false, false);
    // Must come before the new dialog is made, since its panel takes the force from currentSide
    // while it is being constructed.
    switchSides(false);
    // The pointer lands on the switch-sides button again.
    replaceTopDialog(std::make_shared<ReplacementsDialog>(true, kInventorySwitchSidesPicture));
    return false;
}

void openReplacementsDialog() { pushDialog(std::make_shared<ReplacementsDialog>(true, kNoPointerTarget)); }
