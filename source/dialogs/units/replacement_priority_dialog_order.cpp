// The replacement priority list's listing, cycles, captions and sorts.
#include "dialogs/units/replacement_priority_dialog_order.h"

#include "dialogs/units/alphanum_compare.h"
#include "dialogs/units/unit_list_columns.h"
#include "model/hex_stacks.h"
#include "model/name_tables.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

#include <algorithm>

namespace {

// Decides which units the replacement list holds, how their two settings step and read, and how
// the entries sort. The settings live in the unit record: the priority as an index, the
// reconstitution as two bits of `characteristics`. Captions, steps and sort keys go through the
// same few readers, so they agree on what a record means. Sorting first turns each entry into a
// key and then compares only keys.
constexpr int kPriorityCount = 6;
// The index shown in place of a stored priority outside 0..5.
constexpr int kPriorityNone = 3;

// What a comparator reads of one entry, taken once per sort.
struct ReplacementSortKey {
    bool listed = false;
    std::string text;  // natural-order key of the name or the formation name
    int number = 0;    // percent or reconstitution key
};

ReplacementSortKey sortKey(const CUnitType* unit, int column)
{
    ReplacementSortKey key;
    key.listed = isReplacementListed(unit);
    // Returns before the unit is read, since an unlisted entry may be null.
    if (!key.listed)
        return key;
    switch (column) {
    case kReplacementUnitColumn: key.text = alphanumSortKey(unitName(unit)); break;
    case kReplacementFormationColumn: key.text = alphanumSortKey(getUnitFormationName(unit)); break;
    case kReplacementPriorityColumn: key.number = getReplacementPriorityPercent(unit); break;
    case kReplacementReconstituteColumn: key.number = static_cast<int>(reconstitutionOf(unit)); break;
    default: break;
    }
    return key;
}

// Unlisted entries go last in both directions, and two of them count as equal, which keeps this a
// valid strict ordering for the sort.
bool keyOrdersBefore(bool ascending, const ReplacementSortKey& a, const ReplacementSortKey& b)
{
    if (!a.listed)
        return false;
    if (!b.listed)
        return true;
    // A key fills either its text or its number, never both. For number columns both texts are
    // empty, so the comparison falls through: descending, 100 against 50 gives 50 < 100, and the
    // 100 comes first.
    if (a.text != b.text)
        return ascending ? a.text < b.text : b.text < a.text;
    return ascending ? a.number < b.number : b.number < a.number;
}

}  // namespace

bool isReplacementListed(const CUnitType* unit) { return unit != nullptr && unitHasEquipment(unit); }

std::vector<CUnitType*> fillReplacementEntries(int force) { return fillUnitEntries(force, isReplacementListed); }

int countReplacementListed(const std::vector<CUnitType*>& entries)
{
    return countListedUnits(entries, isReplacementListed);
}

int shownReplacementPriority(const CUnitType* unit)
{
    const int priority = unit->replacementPriority;
    return priority >= 0 && priority < kPriorityCount ? priority : kPriorityNone;
}

// Steps 0, 1, up to 5 and back to 0. A stored value out of range also goes to 0, not to the one
// after the shown index: 7 is shown as 3, and a click makes it 0.
void stepReplacementPriority(CUnitType* unit)
{
    const int priority = unit->replacementPriority;
    unit->replacementPriority = priority >= 0 && priority < kPriorityCount - 1 ? priority + 1 : 0;
}

std::string replacementPriorityName(const CUnitType* unit)
{
    return std::string(replacementPriorityNames[shownReplacementPriority(unit)]);
}

Reconstitution reconstitutionOf(const CUnitType* unit)
{
    // The withdrawn bit is tested first, so it wins when both bits are set.
    if ((unit->characteristics & kCharWithdrawn) != 0)
        return Reconstitution::No;
    return (unit->characteristics & kCharFixedReconstitution) != 0 ? Reconstitution::Fixed : Reconstitution::Yes;
}

void stepReconstitution(CUnitType* unit)
{
    switch (reconstitutionOf(unit)) {
    case Reconstitution::Yes: unit->characteristics |= kCharFixedReconstitution; break;
    // The fixed bit stays set under "No".
    case Reconstitution::Fixed: unit->characteristics |= kCharWithdrawn; break;
    // Both bits are cleared because the fixed one is still set here; clearing the withdrawn bit
    // alone would lead back to Fixed and the cycle would never reach Yes.
    case Reconstitution::No: unit->characteristics &= ~(kCharWithdrawn | kCharFixedReconstitution); break;
    }
}

std::string reconstitutionCaption(const CUnitType* unit)
{
    switch (reconstitutionOf(unit)) {
    case Reconstitution::No: return NO_STRING;
    case Reconstitution::Yes: return YES_STRING;
    case Reconstitution::Fixed: break;
    }
    std::string caption = FIXED_RECONSTITUTE_STRING;
    // With a formation whose first objective is column 12, row 7, ":12,7" is added; without a
    // formation the word stands alone.
    if (const FormationRecord* formation = getUnitFormation(unit)) {
        const Objective& hex = formation->objectives[0][0];
        caption.append(":").append(std::to_string(hex.column)).append(",").append(std::to_string(hex.row));
    }
    return caption;
}

const char* replacementColumnTitle(int column)
{
    switch (column) {
    case kReplacementUnitColumn: return UNIT_STRING;
    case kReplacementFormationColumn: return FORMATION_STRING;
    case kReplacementPriorityColumn: return PRIORITY_STRING;
    case kReplacementReconstituteColumn: return RECONSTITUTE_STRING;
    default: return nullptr;
    }
}

bool replacementOrdersBefore(int column, bool ascending, const CUnitType* a, const CUnitType* b)
{
    return keyOrdersBefore(ascending, sortKey(a, column), sortKey(b, column));
}

void sortReplacementEntries(std::vector<CUnitType*>& entries, int column, bool ascending)
{
    // Only the entries before the first null are sorted; the null and whatever follows it stay
    // where they are.
    const auto end = std::ranges::find(entries, nullptr);
    std::vector<std::pair<ReplacementSortKey, CUnitType*>> keyed;
    keyed.reserve(static_cast<std::size_t>(end - entries.begin()));
    for (auto it = entries.begin(); it != end; ++it)
        keyed.emplace_back(sortKey(*it, column), *it);
    // Being stable, the sort keeps the earlier order among equal keys: sorting by unit and then by
    // formation leaves the names in order within each formation.
    std::ranges::stable_sort(keyed, [ascending](const auto& a, const auto& b) {
        return keyOrdersBefore(ascending, a.first, b.first);
    });
    std::ranges::transform(keyed, entries.begin(), [](const auto& entry) { return entry.second; });
}
