// The all-units list's behaviour: listing, column orders, row cells and the force edits.
#include "dialogs/units/unit_list_columns.h"

#include "dialogs/unit_dialog_openers.h"
#include "dialogs/units/alphanum_compare.h"
#include "dialogs/units/select_dialogs.h"
#include "dialogs/units/unit_entry_location.h"
#include "engine/undo_snapshot.h"
#include "engine/unit_selection.h"
#include "files/scenario_file.h"
#include "fonts/font_table.h"
#include "model/hex_stacks.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/input_prompts.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"
#include "ui/unit_components.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <unordered_map>

namespace {

constexpr std::uint32_t kMountable = 0x2;
constexpr std::uint32_t kDismounted = 0x4;
constexpr int kForceNameChars = 16;

// What the comparators read of one entry, taken once per sort; names as their natural-order keys.
struct UnitSortKey {
    bool listed = false;
    std::string name;
    std::string formation;
    std::string parent;
    std::string type;
    int column = 0;
    int row = 0;
};

// The unit the entry was divided from; an undivided unit (or one whose parent is not a unit of
// the table) is its own parent.
const CUnitType* parentUnit(const CUnitType* unit)
{
    const CUnitType* parent = unitAt(unit->parent);
    return isUnitInTable(parent) ? parent : unit;
}

// Keys several entries share, worked out once per sort: the formation names' keys by formation.
struct SharedSortKeys {
    std::unordered_map<const FormationRecord*, std::string> formations;

    const std::string& formationKey(const CUnitType* unit)
    {
        const FormationRecord* formation = getUnitFormation(unit);
        auto found = formations.find(formation);
        if (found == formations.end())
            found = formations.emplace(formation, alphanumSortKey(getUnitFormationName(unit))).first;
        return found->second;
    }
};

UnitSortKey sortKey(const CUnitType* unit, int column, SharedSortKeys& shared)
{
    UnitSortKey key;
    key.listed = isListedUnit(unit);
    if (!key.listed)
        return key;
    switch (column) {
    case kUnitColumn:
        key.name = alphanumSortKey(unitName(unit));
        break;
    case kFormationColumn: {
        key.name = alphanumSortKey(unitName(unit));
        key.formation = shared.formationKey(unit);
        const CUnitType* parent = parentUnit(unit);
        key.parent = parent == unit ? key.name : alphanumSortKey(unitName(parent));
        break;
    }
    case kLocationColumn:
        key.column = unit->column;
        key.row = unit->row;
        break;
    case kIconTypeColumn:
        key.type = getUnitTypeText(unit);
        break;
    default:
        break;
    }
    return key;
}

// The order of two keys. Every name comparison that finds two names equal in natural order goes
// on to the next key, so names that differ only in leading zeros still order consistently and
// the sort never sees a comparator that contradicts itself.
bool keyOrdersBefore(int column, bool ascending, const UnitSortKey& a, const UnitSortKey& b)
{
    if (!a.listed)
        return false;
    if (!b.listed)
        return true;
    switch (column) {
    case kUnitColumn:
        return ascending ? a.name < b.name : b.name < a.name;
    case kFormationColumn: {
        if (const int order = a.formation.compare(b.formation); order != 0)
            return ascending ? order < 0 : order > 0;
        // Sub-units stay beside the unit they were divided from, upward in both directions.
        if (const int order = a.parent.compare(b.parent); order != 0)
            return order < 0;
        return a.name < b.name;
    }
    case kLocationColumn:
        // Both directions order upward; the flag only picks the leading coordinate.
        if (ascending)
            return a.column != b.column ? a.column < b.column : a.row < b.row;
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    case kIconTypeColumn:
        return ascending ? a.type < b.type : b.type < a.type;
    default:
        return false;
    }
}

ForceRecord& currentForce() { return forceNames[currentSide == 1 ? 1 : 0]; }

std::string forceName(const ForceRecord& force) { return std::string(boundedText(force.name, sizeof force.name)); }

// The scenario header keeps its own copy of each force name, at most 16 characters.
void copyNameToHeader(int side, const std::string& name)
{
    char* field = side == 1 ? scenarioFile.header.forceName2 : scenarioFile.header.forceName1;
    constexpr std::size_t size = sizeof scenarioFile.header.forceName1;
    std::memset(field, 0, size);
    std::memcpy(field, name.data(), std::min(name.size(), size - 1));
}

int promptForceFigure(const char* what, int value, int minimum, int maximum)
{
    const std::string title = forceName(currentForce()).append(" - ").append(what);
    return promptForNumber(title, PLEASE_ENTER_A_NUMBER_USING_THE_KEYBOARD_STRING, value, minimum, maximum);
}

TextListComponent* addTextCell(BaseStackPanel& row, const std::string& text, bool highlighted, const char* name)
{
    auto* cell = row.addChildPanel(new TextListComponent(text, highlighted ? 2 : 0, TextButtonFont, name));
    cell->updateTextSize(-1, 7, -1, -1);
    cell->useAltColour = highlighted;
    cell->marginX = 4;
    cell->marginY = 0;
    return cell;
}

}  // namespace

WideTextButtonComponent* addButtonCell(BaseStackPanel& row, const std::string& caption, bool highlighted)
{
    auto* button = row.addChildPanel(new WideTextButtonComponent(false, caption, false, "WideTextButton"));
    button->alignment = 7;
    button->frameStyle = 0;
    button->captionColour = highlighted ? 2 : 0;
    button->altColour = highlighted;
    return button;
}

bool isForceEditingState() { return programState == kStateMapEditor || programState == kStateDeploymentEditor; }

bool isListedUnit(const CUnitType* unit)
{
    if (unit == nullptr || !isUnitInTable(unit))
        return false;
    if (isForceEditingState())
        return unitHasEquipment(unit);
    int slot = 0;
    return firstEquipmentSlot(unit, true, slot);
}

bool isSortableUnitColumn(int column) { return column >= kUnitColumn && column <= kIconTypeColumn; }

bool unitOrdersBefore(int column, bool ascending, const CUnitType* a, const CUnitType* b)
{
    SharedSortKeys shared;
    return keyOrdersBefore(column, ascending, sortKey(a, column, shared), sortKey(b, column, shared));
}

void sortUnitEntries(std::vector<CUnitType*>& entries, int column, bool ascending)
{
    if (!isSortableUnitColumn(column))
        return;
    SharedSortKeys shared;
    std::vector<UnitSortKey> keys;
    keys.reserve(entries.size());
    for (const CUnitType* unit : entries)
        keys.push_back(sortKey(unit, column, shared));
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return keyOrdersBefore(column, ascending, keys[a], keys[b]); });
    std::vector<CUnitType*> sorted;
    sorted.reserve(entries.size());
    for (std::size_t i : order)
        sorted.push_back(entries[i]);
    entries = std::move(sorted);
}

int countListedUnits(const std::vector<CUnitType*>& entries, bool (*listed)(const CUnitType*))
{
    int count = 0;
    for (const CUnitType* unit : entries) {
        if (!listed(unit))
            break;
        ++count;
    }
    return count;
}

std::vector<CUnitType*> fillUnitEntries(int force, bool (*listed)(const CUnitType*))
{
    std::vector<CUnitType*> entries;
    entries.reserve(kUnitListEntries);
    if (force == 0 || force == 1)
        for (int i = 0; i < kUnitsPerForce; ++i)
            if (CUnitType* unit = unitAt(force * kUnitsPerForce + i); listed(unit))
                entries.push_back(unit);
    entries.resize(kUnitListEntries, nullptr);
    return entries;
}

int listedPositionOf(const std::vector<CUnitType*>& entries, const std::function<bool(const CUnitType*)>& match)
{
    for (int i = 0, n = countListedUnits(entries); i < n; ++i)
        if (match(entries[static_cast<std::size_t>(i)]))
            return i;
    return -1;
}

const char* unitColumnTitle(int column)
{
    switch (column) {
    case kUnitColumn: return UNIT_STRING;
    case kFormationColumn: return FORMATION_STRING;
    case kLocationColumn: return LOCATION_STRING;
    case kIconTypeColumn: return ICON_NAME_STRING;
    case kUnitInfoColumn: return UNIT_INFO_STRING;
    case kDismountColumn: return DISMOUNTED_INFO_STRING;
    default: return nullptr;
    }
}

std::string dismountText(const CUnitType* unit)
{
    const std::uint32_t bits = unit->characteristics2 & (kMountable | kDismounted);
    if (bits == (kMountable | kDismounted))
        return DISMOUNTED_STRING;
    if (bits == kMountable)
        return MOUNTED_STRING;
    return "-";
}

bool unitNameAction(CUnitType* unit, int button, bool withOrders)
{
    selectUnit(unit, withOrders, true);
    if (button == 0) {
        // The list closes so that the map shows the unit just selected.
        closeDialog();
        return false;
    }
    closeDialog();
    openUnitDialog(selectedUnit);
    return true;
}

bool formationNameAction(CUnitType* unit)
{
    selectUnit(unit, false, true);
    closeDialog();
    openFormationDialog(selectedFormation);
    return true;
}

void buildAllUnitsRow(BaseStackPanel& row, CUnitType* unit)
{
    if (unit == nullptr)
        return;
    const bool highlighted = unit == selectedUnit;

    auto* name = addButtonCell(row, std::string(unitName(unit)), highlighted);
    name->clickAction = [unit](int button, bool*) { return unitNameAction(unit, button); };

    if (getUnitFormationIndex(unit) != kNoFormation) {
        auto* formation = addButtonCell(row, getUnitFormationName(unit), highlighted);
        formation->clickAction = [unit](int, bool*) { return formationNameAction(unit); };
    } else {
        addTextCell(row, UNASSIGNED_STRING, highlighted, "Text");
    }
    if (!isValidUnit(unit))
        return;

    if (isForceEditingState()) {
        makeUnitLocationButton(*addButtonCell(row, formatUnitLocationText(unit), highlighted), unit);
    } else {
        addTextCell(row, formatUnitLocationText(unit), highlighted, "Text");
    }

    auto* icons = row.addChildPanel(new StaticStackPanel(true, 7, -1, -1, -1, -1, 0, "newPanel"));
    if (isListedUnit(unit)) {
        const std::string health =
            std::string(UNIT_DISPLAY_HEALTH_HELP_2).append(std::to_string(getUnitAverageCondition(unit))).append("%");
        auto* view = icons->addChildPanel(new SmallUnitViewNewComponent(7, getUnitConditionLevel(unit) + 3));
        view->setToolTipText(health);
        icons->setToolTipText(health);
        auto* symbol = icons->addChildPanel(new TinyUnitSymbolComponent(unit));
        symbol->marginX = 4;
        symbol->marginY = 0;
        symbol->setToolTipText(getIconTypeName(unit->iconId % 128));
    }
    addTextCell(*icons, getUnitTypeText(unit), highlighted, "Text");

    auto* strength = addTextCell(row, formatUnitStrengthText(unit), highlighted, "Text");
    strength->marginX = 0;
    addTextCell(row, dismountText(unit), highlighted, "Dismount");
}

bool renameCurrentForce()
{
    saveUndoSnapshot();
    ForceRecord& force = currentForce();
    std::string name = forceName(force);
    promptForText(FORCE_NAME_STRING, PLEASE_TYPE_A_NEW_FORCE_NAME_STRING, name, kForceNameChars, true);
    // The prompt cuts at a whole character; the record keeps at most 16 bytes as well.
    name = name.substr(0, kForceNameChars);
    std::memset(force.name, 0, sizeof force.name);
    std::memcpy(force.name, name.data(), name.size());
    copyNameToHeader(currentSide == 1 ? 1 : 0, name);
    return true;
}

bool chooseCurrentForceFlag()
{
    const int flag = selectForceFlag();
    if (flag == -1)
        return false;
    currentForce().flag = flag;
    return true;
}

bool promptCurrentForceProficiency()
{
    ForceRecord& force = currentForce();
    force.proficiency = promptForceFigure(OOB_UNIT_PROFICIENCY_HELP, force.proficiency, 1, 100);
    return true;
}

bool promptCurrentForceSupply()
{
    ForceRecord& force = currentForce();
    force.supply = promptForceFigure(OOB_UNIT_SUPPLY_HELP, force.supply, 0, 100);
    return true;
}

std::string forceFiguresText()
{
    const ForceRecord& force = currentForce();
    const std::string name = forceName(force);
    return std::string(name)
        .append(" - ")
        .append(PROFICIENCY_STRING)
        .append(":")
        .append(std::to_string(force.proficiency))
        .append(", ")
        .append(SUPPLY_STRING)
        .append(":")
        .append(std::to_string(force.supply))
        .append(".");
}
