// The all-units list's behaviour: listing, column orders, row cells and the force edits.
#include "dialogs/units/unit_list_columns.h"

#include "dialogs/unit_dialog_openers.h"
#include "dialogs/units/list_sort_keys.h"
#include "dialogs/units/select_dialogs.h"
#include "dialogs/units/unit_entry_location.h"
#include "engine/undo_snapshot.h"
#include "engine/unit_selection.h"
#include "files/scenario_file.h"
#include "fonts/font_table.h"
#include "model/formation_table.h"
#include "model/hex_stacks.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "base/text_conversion.h"
#include "base/text_helpers.h"
#include "model/unit_classes.h"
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
#include <span>

namespace {

constexpr std::uint32_t kMountable = 0x2;
constexpr std::uint32_t kDismounted = 0x4;
constexpr int kForceNameChars = 16;

// The unit the entry was divided from; an undivided unit (or one whose parent is not a unit of
// the table) is its own parent.
const CUnitType* parentUnit(const CUnitType* unit)
{
    const CUnitType* parent = unitAt(unit->parent);
    return isUnitInTable(parent) ? parent : unit;
}

// The Formation column's record: the formation's rank (direction folded in; unlisted entries
// last), then the parent's name and the unit's own, both upward: the parent's first 16 bytes
// here, the whole keys by entry (most units are their own parents, so the unit's own name is
// read only where a parent's name is shared).
struct FormationRecordKey {
    std::uint64_t parentHigh = 0;
    std::uint64_t parentLow = 0;
    std::uint32_t formation = 0;
    std::uint32_t entry = 0;
};
constexpr std::uint32_t kUnlistedRank = 0xFFFFFFFFu;

// A slot per formation of both forces and one for no formation, so that each formation's name
// is keyed once per sort.
constexpr std::size_t kNoFormationSlot = 2 * kFormationsPerForce;

std::size_t formationSlot(const FormationRecord* formation)
{
    return formation == nullptr ? kNoFormationSlot
                                : static_cast<std::size_t>(formationForce(formation) * kFormationsPerForce +
                                                           formationIndex(formation));
}

// The ranks of the texts of a few distinct values (formations, icon types), direction folded in:
// one rank per text, in the order of `texts`.
std::vector<std::uint32_t> directedRanks(const SortTexts& block, const std::vector<SortText>& texts, bool ascending)
{
    std::vector<std::uint32_t> ranks = rankTexts(block, texts);
    if (!ascending)
        for (std::uint32_t& r : ranks)
            r = static_cast<std::uint32_t>(texts.size()) - r;
    return ranks;
}

// Works out the column's records of `entries` once, then hands them with their order to `use`.
// The same records and order serve a whole sort and a single comparison, so both order alike.
// Unlisted entries carry no key and order after every listed one in both directions.
template <typename Entries, typename Use>
void withUnitOrder(const Entries& entries, int column, bool ascending, Use use)
{
    const auto count = static_cast<std::uint32_t>(entries.size());
    SortTexts texts(column == kFormationColumn ? 2 * count : 0);
    switch (column) {
    case kUnitColumn: {
        NameSortKeys names(count, ascending);
        auto records = entryRecords<NameSortRecord>(
            entries, isListedUnit, [&](const CUnitType* unit, NameSortRecord& r) { names.key(r, unitName(unit)); });
        use(records, [&names](const NameSortRecord& a, const NameSortRecord& b) {
            if (a.unlisted != b.unlisted)
                return a.unlisted < b.unlisted;
            return names.compare(a, b) < 0;
        });
        return;
    }
    case kFormationColumn: {
        // Each formation's name is keyed once and ranked among the formations listed.
        std::vector<std::int32_t> distinctOf(kNoFormationSlot + 1, -1);
        std::vector<SortText> formationTexts;
        std::vector<SortText> names(count);
        std::vector<SortText> parents(count);
        auto records = entryRecords<FormationRecordKey>(
            entries, isListedUnit,
            [&](const CUnitType* unit, FormationRecordKey& r) {
                std::int32_t& distinct = distinctOf[formationSlot(getUnitFormation(unit))];
                if (distinct < 0) {
                    distinct = static_cast<std::int32_t>(formationTexts.size());
                    formationTexts.push_back(texts.addNatural(getUnitFormationName(unit)));
                }
                r.formation = static_cast<std::uint32_t>(distinct);
                const SortText& name = names[r.entry] = texts.addNatural(unitName(unit));
                const CUnitType* parent = parentUnit(unit);
                const SortText& parentName = parents[r.entry] = parent == unit ? name : texts.addNatural(unitName(parent));
                r.parentHigh = parentName.high;
                r.parentLow = parentName.low;
            },
            [](FormationRecordKey& r) { r.formation = kUnlistedRank; });
        const std::vector<std::uint32_t> ranks = directedRanks(texts, formationTexts, ascending);
        for (FormationRecordKey& r : records)
            if (r.formation != kUnlistedRank)
                r.formation = ranks[r.formation];
        // Sub-units stay beside the unit they were divided from, upward in both directions.
        use(records, [&texts, &names, &parents](const FormationRecordKey& a, const FormationRecordKey& b) {
            if (a.formation != b.formation)
                return a.formation < b.formation;
            if (a.parentHigh != b.parentHigh)
                return a.parentHigh < b.parentHigh;
            if (a.parentLow != b.parentLow)
                return a.parentLow < b.parentLow;
            if (const int order = texts.compare(parents[a.entry], parents[b.entry]); order != 0)
                return order < 0;
            return texts.compare(names[a.entry], names[b.entry]) < 0;
        });
        return;
    }
    default: {
        // Location, icon type, or a column of no order (only listed before unlisted). Icon types
        // are few distinct texts, ranked once by their bytes.
        std::vector<std::int32_t> typeOf;
        std::vector<SortText> typeTexts;
        auto records = entryRecords<LeadRecord>(entries, isListedUnit, [&](const CUnitType* unit, LeadRecord& r) {
            if (column == kLocationColumn) {
                // Both directions order upward; the flag only picks the leading coordinate.
                r.lead = ascending ? packPair(unit->column, unit->row) : packPair(unit->row, unit->column);
                return;
            }
            if (column != kIconTypeColumn)
                return;
            // The text depends on the icon type alone once the unit has equipment.
            const std::size_t slot = unitHasEquipment(unit) ? static_cast<std::size_t>(iconTypeOf(unit->iconId) + 128) : 0;
            if (typeOf.empty())
                typeOf.assign(257, -1);
            if (typeOf[slot] < 0) {
                typeOf[slot] = static_cast<std::int32_t>(typeTexts.size());
                typeTexts.push_back(texts.addBytes(getUnitTypeText(unit)));
            }
            r.lead = static_cast<std::uint64_t>(typeOf[slot]);
        });
        if (column == kIconTypeColumn) {
            const std::vector<std::uint32_t> ranks = directedRanks(texts, typeTexts, ascending);
            for (LeadRecord& r : records)
                if (r.unlisted == 0)
                    r.lead = ranks[r.lead];
        }
        use(records, leadBefore);
        return;
    }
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
    const CUnitType* pair[] = {a, b};
    bool before = false;
    withUnitOrder(std::span<const CUnitType* const>(pair), column, ascending,
                  [&before](const auto& records, auto less) { before = less(records[0], records[1]); });
    return before;
}

UnitListNameKeys keepUnitListNameKeys(const std::vector<CUnitType*>& entries)
{
    UnitListNameKeys kept;
    kept.listed.assign(kUnitCount, 0);
    kept.nameRank.assign(kUnitCount, 0);
    kept.parentRank.assign(kUnitCount, 0);
    kept.formationRank.assign(kUnitCount, 0);
    SortTexts texts(2 * entries.size());
    std::vector<SortText> names;    // own then parent name, two per listed unit
    std::vector<SortText> formations;
    std::vector<std::int32_t> distinctOf(kNoFormationSlot + 1, -1);
    std::vector<std::size_t> at;
    for (const CUnitType* unit : entries) {
        if (!isListedUnit(unit))
            continue;
        const auto index = static_cast<std::size_t>(getUnitIndex(unit));
        std::int32_t& distinct = distinctOf[formationSlot(getUnitFormation(unit))];
        if (distinct < 0) {
            distinct = static_cast<std::int32_t>(formations.size());
            formations.push_back(texts.addNatural(getUnitFormationName(unit)));
        }
        kept.listed[index] = 1;
        kept.formationRank[index] = static_cast<std::uint32_t>(distinct);
        const SortText name = texts.addNatural(unitName(unit));
        const CUnitType* parent = parentUnit(unit);
        names.push_back(name);
        names.push_back(parent == unit ? name : texts.addNatural(unitName(parent)));
        at.push_back(index);
    }
    // Names and parents' names ranked together: each order among its own kind stays the same.
    const std::vector<std::uint32_t> nameRanks = rankTexts(texts, names);
    const std::vector<std::uint32_t> formationRanks = rankTexts(texts, formations);
    for (std::size_t n = 0; n < at.size(); ++n) {
        kept.nameRank[at[n]] = nameRanks[2 * n];
        kept.parentRank[at[n]] = nameRanks[2 * n + 1];
        kept.formationRank[at[n]] = formationRanks[kept.formationRank[at[n]]];
    }
    kept.formationCount = static_cast<std::uint32_t>(formations.size());
    return kept;
}

void sortUnitEntries(std::vector<CUnitType*>& entries, int column, bool ascending, const UnitListNameKeys* kept)
{
    if (!isSortableUnitColumn(column))
        return;
    if (kept != nullptr && kept->listed.size() == static_cast<std::size_t>(kUnitCount) &&
        (column == kUnitColumn || column == kFormationColumn)) {
        // One integer per entry: the Unit column's name rank, or the formation's rank (direction
        // folded in) above the parent's and the unit's own name ranks, both upward.
        auto isKeptListed = [kept](const CUnitType* unit) {
            const int index = unit != nullptr && isUnitInTable(unit) ? getUnitIndex(unit) : -1;
            return index >= 0 && index < kUnitCount && kept->listed[static_cast<std::size_t>(index)] != 0;
        };
        auto records = entryRecords<LeadRecord>(entries, isKeptListed, [&](const CUnitType* unit, LeadRecord& r) {
            const auto at = static_cast<std::size_t>(getUnitIndex(unit));
            if (column == kUnitColumn) {
                r.lead = directed(static_cast<std::int32_t>(kept->nameRank[at]), ascending);
                return;
            }
            const std::uint64_t formation =
                ascending ? kept->formationRank[at] : kept->formationCount - kept->formationRank[at];
            r.lead = (formation << 42) | (std::uint64_t{kept->parentRank[at]} << 21) | kept->nameRank[at];
        });
        reorderByRecords(entries, records, leadBefore);
        return;
    }
    withUnitOrder(entries, column, ascending,
                  [&entries](auto& records, auto less) { reorderByRecords(entries, records, less); });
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

int unitRowShape(const CUnitType* unit)
{
    return (getUnitFormationIndex(unit) != kNoFormation ? 1 : 0) | (isValidUnit(unit) ? 2 : 0) |
           (isListedUnit(unit) ? 4 : 0);
}

std::array<std::string, 4> unitRowSizedTexts(const CUnitType* unit)
{
    if (!isValidUnit(unit))
        return {};
    return {isForceEditingState() ? std::string() : formatUnitLocationText(unit), getUnitTypeText(unit),
            formatUnitStrengthText(unit), dismountText(unit)};
}

// Keep unitRowShape and unitRowSizedTexts in step with the cells built here: the list measures
// its columns on the rows they pick.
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
    // The record keeps at most 16 bytes, never ending inside a character; bytes that are no text
    // (an old name from a damaged file kept as it was) leave the name alone.
    if (!isValidUtf8(name))
        return false;
    name = cutUtf8(name, kForceNameChars);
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
