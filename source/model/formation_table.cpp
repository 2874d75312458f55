// The formation table of both forces, the unit-to-formation index and formation membership.
#include "model/formation_table.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"

FormationRecord formationTable[2][kFormationsPerForce];
std::int16_t unitFormationIndex[kUnitCount];

bool slotHoldsValidUnit(std::int32_t index)
{
    return index >= 0 && index < kUnitCount && isValidUnit(unitAt(index));
}

namespace {

bool inTable(const FormationRecord* formation)
{
    const auto address = reinterpret_cast<std::uintptr_t>(formation);
    const auto first = reinterpret_cast<std::uintptr_t>(&formationTable[0][0]);
    const auto end = first + sizeof formationTable;
    return address >= first && address < end && (address - first) % sizeof(FormationRecord) == 0;
}


bool isInactiveCode(int orders)
{
    return orders == 4 || orders == 5 || orders == 6 || orders == 7 || orders == 9;
}

void storeOrders(FormationRecord* formation, int orders)
{
    const int current = formationOrders(formation);
    if (current == kOrdersManual && orders == kOrdersManual)
        return;
    formation->orders = (static_cast<std::uint32_t>(current) << 16) | (static_cast<std::uint32_t>(orders) & 0xFFFF);
}

bool unitQualifies(const CUnitType* unit, bool onMapOnly)
{
    return unitHasEquipment(unit) && (!onMapOnly || isUnitOnMap(unit));
}

constexpr std::size_t kRecordHead = offsetof(FormationRecord, objectives);
constexpr std::size_t kRecordTail = sizeof(FormationRecord) - kRecordHead;

const unsigned char* recordBytes(const FormationRecord& record)
{
    return reinterpret_cast<const unsigned char*>(&record);
}

// The objective tracks and reserved words, as a reset leaves them.
void blankFormationTail(FormationRecord& formation)
{
    for (auto& track : formation.objectives)
        for (Objective& objective : track)
            objective = {kOffMap, kOffMap, 0};
    std::fill(std::begin(formation.reserved), std::end(formation.reserved), 0);
}

bool hasBlankTail(const FormationRecord& record)
{
    static const FormationRecord blank = [] {
        FormationRecord formation{};
        blankFormationTail(formation);
        return formation;
    }();
    return std::memcmp(recordBytes(record) + kRecordHead, recordBytes(blank) + kRecordHead, kRecordTail) == 0;
}

// The head holds the name, slots and values; the whole record only where its tail is read.
void prefetchRecord(const FormationRecord& record, bool whole)
{
    const std::size_t end = whole ? sizeof record : kRecordHead;
    for (std::size_t line = 0; line < end; line += 64)
        __builtin_prefetch(recordBytes(record) + line);
}

// Most of a record is its objective tracks and reserved words, and in most forces those are blank
// from record to record: that part is written only where it differs from what it replaces, so
// that a sort writes little more than the heads of the records it moves. `tailsAlike`: both are
// known to be blank.
void moveFormationRecord(FormationRecord& to, const FormationRecord& from, bool tailsAlike)
{
    auto* target = reinterpret_cast<unsigned char*>(&to);
    std::memcpy(target, recordBytes(from), kRecordHead);
    if (!tailsAlike && std::memcmp(target + kRecordHead, recordBytes(from) + kRecordHead, kRecordTail) != 0)
        std::memcpy(target + kRecordHead, recordBytes(from) + kRecordHead, kRecordTail);
}

// A formation's slots written into the unit-to-formation index, as resetFormationIndex writes them.
void writeFormationIndexEntries(const std::int32_t (&slots)[kUnitsPerFormation], int formation)
{
    for (std::int32_t slot : slots) {
        // A slot read from a file may name a unit of the other force or nothing at all.
        if (slot >= 0 && slot < kUnitCount && slot != kNoUnit)
            unitFormationIndex[slot] = static_cast<std::int16_t>(formation);
    }
}

}  // namespace

FormationRecord* formationAt(int force, int index)
{
    if (force < 0 || force > 1 || index < 0 || index >= kFormationsPerForce)
        return nullptr;
    return &formationTable[force][index];
}

int formationForce(const FormationRecord* formation)
{
    if (!inTable(formation))
        return 2;
    return formation < &formationTable[1][0] ? 0 : 1;
}

int formationIndex(const FormationRecord* formation)
{
    if (!inTable(formation))
        return kNoFormation;
    return static_cast<int>(formation - &formationTable[formationForce(formation)][0]);
}

std::string_view formationName(const FormationRecord* formation)
{
    if (!inTable(formation))
        return {};
    return boundedText(formation->name, sizeof formation->name);
}

// Four points (twelve words) at a time as three 128-bit vectors, keeping only the column lanes:
// the whole table's tracks are looked over on a map shift, and word by word the compiler packs
// the columns into vectors one load at a time.
bool trackHoldsPoint(const Objective (&track)[kObjectivesPerTrack])
{
    using Lanes = std::int32_t __attribute__((vector_size(16)));
    static_assert(sizeof(Objective) == 3 * sizeof(std::int32_t));
    constexpr int kPointsPerStep = 4;
    const Lanes empty = {kOffMap, kOffMap, kOffMap, kOffMap};
    // The columns are words 0, 3, 6 and 9 of the twelve: lanes 0 and 3, lane 2, lane 1.
    const Lanes columns[3] = {{-1, 0, 0, -1}, {0, 0, -1, 0}, {0, -1, 0, 0}};
    const auto* words = reinterpret_cast<const unsigned char*>(track);
    Lanes differ = {0, 0, 0, 0};
    int point = 0;
    for (; point + kPointsPerStep <= kObjectivesPerTrack; point += kPointsPerStep)
        for (int v = 0; v < 3; ++v) {
            Lanes lanes;
            std::memcpy(&lanes, words + point * sizeof(Objective) + v * sizeof lanes, sizeof lanes);
            differ |= (lanes ^ empty) & columns[v];
        }
    bool any = (differ[0] | differ[1] | differ[2] | differ[3]) != 0;
    for (; point < kObjectivesPerTrack; ++point)
        any = any || track[point].column != kOffMap;
    return any;
}

void resetFormation(int force, int index)
{
    FormationRecord* formation = formationAt(force, index);
    if (formation == nullptr)
        return;
    char ordinal[32];
    ordinalText(ordinal, sizeof ordinal, index + 1);
    char name[64];
    std::snprintf(name, sizeof name, "%s Formation", ordinal);
    copyBoundedText(formation->name, sizeof formation->name, name);
    std::memset(formation->padding, 0, sizeof formation->padding);
    std::fill(std::begin(formation->units), std::end(formation->units), kNoUnit);
    formation->proficiency = 100;
    formation->supply = 100;
    formation->supportScope = 0;
    formation->state = 0;
    formation->orders = ((formation->orders & 0xFFFF) << 16) | kOrdersAttack;
    formation->emphasis = 1;
    blankFormationTail(*formation);
}

int formationUnitCount(int force, int index)
{
    const FormationRecord* formation = formationAt(force, index);
    if (formation == nullptr)
        return kUnitsPerFormation;
    int count = 0;
    while (count < kUnitsPerFormation && slotHoldsValidUnit(formation->units[count]))
        ++count;
    return count;
}

int findFreeFormation(int force)
{
    if (force < 0 || force > 1)
        return kNoFormation;
    for (int i = 0; i < kFormationsPerForce; ++i)
        if (!slotHoldsValidUnit(formationTable[force][i].units[0]))
            return i;
    return kNoFormation;
}

int countUsedSlots(const FormationRecord* formation)
{
    if (!inTable(formation))
        return 0;
    return static_cast<int>(std::count_if(std::begin(formation->units), std::end(formation->units),
                                          [](std::int32_t index) { return index < kNoUnit; }));
}

bool formationHasLiveUnits(const FormationRecord* formation, bool onMapOnly)
{
    if (!inTable(formation))
        return false;
    for (std::int32_t index : formation->units)
        if (unitQualifies(unitAt(index), onMapOnly))
            return true;
    return false;
}

CUnitType* firstFormationUnit(const FormationRecord* formation)
{
    if (!inTable(formation))
        return nullUnit;
    for (std::int32_t index : formation->units)
        if (unitQualifies(unitAt(index), true))
            return unitAt(index);
    return nullUnit;
}

CUnitType* firstLiveFormationUnit(const FormationRecord* formation)
{
    if (!inTable(formation))
        return nullUnit;
    for (std::int32_t index : formation->units)
        if (unitQualifies(unitAt(index), false))
            return unitAt(index);
    return nullUnit;
}

CUnitType* formationUnitAfter(const FormationRecord* formation, const CUnitType* unit, bool onMapOnly)
{
    if (!inTable(formation))
        return nullUnit;
    bool passed = !isUnitInTable(unit);
    for (int slot = 0; slot < kUnitsPerFormation; ++slot) {
        CUnitType* candidate = unitAt(formation->units[slot]);
        if (!unitQualifies(candidate, onMapOnly))
            continue;
        if (passed)
            return candidate;
        if (candidate == unit)
            passed = true;
    }
    return nullUnit;
}

CUnitType* formationUnitBefore(const FormationRecord* formation, const CUnitType* unit, bool onMapOnly)
{
    if (!inTable(formation))
        return nullUnit;
    bool passed = !isUnitInTable(unit);
    for (int slot = kUnitsPerFormation - 1; slot >= 0; --slot) {
        CUnitType* candidate = unitAt(formation->units[slot]);
        if (!unitQualifies(candidate, onMapOnly))
            continue;
        if (passed)
            return candidate;
        if (candidate == unit)
            passed = true;
    }
    return nullUnit;
}

int findFormationByName(int force, std::string_view name)
{
    if (force < 0 || force > 1)
        return kNoFormation;
    for (int i = 0; i < kFormationsPerForce; ++i) {
        const FormationRecord* formation = &formationTable[force][i];
        if (formationHasLiveUnits(formation, false) && formationName(formation) == name)
            return i;
    }
    return kNoFormation;
}

void assignUnitToFormation(CUnitType* unit, int index)
{
    const int force = unitForce(unit);
    if (force > 1 || index < 0 || index >= kFormationsPerForce)
        return;
    const std::int32_t unitIndex = getUnitIndex(unit);
    for (FormationRecord& formation : formationTable[force])
        for (std::int32_t& slot : formation.units)
            if (slot == unitIndex)
                slot = kNoUnit;
    const int count = formationUnitCount(force, index);
    if (count < kUnitsPerFormation)
        formationTable[force][index].units[count] = unitIndex;
    resetFormationIndex(force);
}

void removeUnitFromFormation(CUnitType* unit, int index)
{
    const int force = unitForce(unit);
    if (force > 1 || index < 0 || index >= kFormationsPerForce)
        return;
    const std::int32_t unitIndex = getUnitIndex(unit);
    for (std::int32_t& slot : formationTable[force][index].units) {
        if (slot == unitIndex) {
            slot = kNoUnit;
            break;
        }
    }
    resetFormationIndex(force);
}

void pruneFormationUnits()
{
    pruneFormationUnits(0);
    pruneFormationUnits(1);
}

void pruneFormationUnits(int side)
{
    if (side < 0 || side > 1)
        return;
    auto& force = formationTable[side];
    for (int f = 0; f < kFormationsPerForce; ++f) {
        // Slots and unit records lie far apart: the next records' slots and this record's
        // units are asked for before they are read, so that their waits overlap.
        if (f + 8 < kFormationsPerForce) {
            __builtin_prefetch(force[f + 8].units);
            __builtin_prefetch(force[f + 8].units + 16);
        }
        FormationRecord& formation = force[f];
        for (const std::int32_t slot : formation.units)
            if (slot >= 0 && slot < kUnitCount) {
                __builtin_prefetch(&unitTable[slot].status);
                __builtin_prefetch(&unitTable[slot].slots[0]);
            }
        // A slot already empty is left unwritten: after an undo snapshot the first write to a
        // page costs a fault, and the next snapshot copies the page, objective tracks and all.
        for (std::int32_t& slot : formation.units)
            if (slot != kNoUnit && !slotHoldsValidUnit(slot))
                slot = kNoUnit;
    }
}

void resetFormationIndex(int force)
{
    resetFormationIndex(force, kFormationsPerForce);
}

void resetFormationIndex(int force, int formationsInUse)
{
    if (force < 0 || force > 1)
        return;
    std::fill_n(&unitFormationIndex[force * kUnitsPerForce], kUnitsPerForce, static_cast<std::int16_t>(kNoFormation));
    const int count = std::clamp(formationsInUse, 0, kFormationsPerForce);
    for (int i = 0; i < count; ++i) {
        // The slots of the records lie far apart: ask for those a few records on early.
        if (i + 8 < count) {
            __builtin_prefetch(formationTable[force][i + 8].units);
            __builtin_prefetch(formationTable[force][i + 8].units + 16);
        }
        writeFormationIndexEntries(formationTable[force][i].units, i);
    }
}

void sortFormations()
{
    std::vector<int> moved[2];
    sortFormations(moved);
}

namespace {

// With `index`, the unit-to-formation index is left as resetFormationIndex(0) then (1) leave it
// after the sort. A force whose records stay in place has it written in the pass that reads the
// keys, while the records are in the cache; from the first force whose records move it is
// rebuilt at the end.
void sortFormationTable(std::vector<int> (&moved)[2], bool index)
{
    std::vector<int> order(kFormationsPerForce);
    std::vector<std::int32_t> key(kFormationsPerForce);
    std::vector<char> blank(kFormationsPerForce);
    int rebuildFrom = 2;
    for (int f = 0; f < 2; ++f) {
        auto& force = formationTable[f];
        // Written in the key pass while the keys come in order: once one does not, the force's
        // records move and the index is rebuilt after them.
        bool indexing = index && rebuildFrom == 2;
        if (indexing)
            std::fill_n(&unitFormationIndex[f * kUnitsPerForce], kUnitsPerForce, static_cast<std::int16_t>(kNoFormation));
        // The first slots read once, side by side, so that the sort does not go back to the
        // records far apart.
        for (int i = 0; i < kFormationsPerForce; ++i) {
            if (i + 8 < kFormationsPerForce) {
                __builtin_prefetch(force[i + 8].units);
                if (indexing)
                    __builtin_prefetch(force[i + 8].units + 16);
            }
            order[static_cast<std::size_t>(i)] = i;
            key[static_cast<std::size_t>(i)] = force[i].units[0];
            if (indexing && i > 0 && key[static_cast<std::size_t>(i)] < key[static_cast<std::size_t>(i - 1)])
                indexing = false;
            if (indexing)
                writeFormationIndexEntries(force[i].units, i);
        }
        if (!std::is_sorted(key.begin(), key.end())) {
            rebuildFrom = std::min(rebuildFrom, f);
            std::stable_sort(order.begin(), order.end(), [&key](int a, int b) {
                return key[static_cast<std::size_t>(a)] < key[static_cast<std::size_t>(b)];
            });
        }
        moved[f].assign(kFormationsPerForce, 0);
        for (int i = 0; i < kFormationsPerForce; ++i)
            moved[f][static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = i;
        // Which of the records that move have blank tails, read in the order they lie (the walk
        // below jumps about the table).
        for (int i = 0; i < kFormationsPerForce; ++i)
            blank[static_cast<std::size_t>(i)] = order[static_cast<std::size_t>(i)] != i && hasBlankTail(force[i]);
        const auto alike = [&blank](int a, int b) {
            return blank[static_cast<std::size_t>(a)] && blank[static_cast<std::size_t>(b)];
        };
        // The records go round the cycles of the order, each moved once; those in place stay.
        // A table sorted but for a few records moves only those between their old and new places.
        for (int start = 0; start < kFormationsPerForce; ++start) {
            int from = order[static_cast<std::size_t>(start)];
            if (from == start)
                continue;
            const FormationRecord held = force[start];
            int at = start;
            while (from != start) {
                // The next record is asked for while this one moves.
                const int after = order[static_cast<std::size_t>(from)];
                if (after != start)
                    prefetchRecord(force[after], !alike(from, after));
                moveFormationRecord(force[at], force[from], alike(at, from));
                order[static_cast<std::size_t>(at)] = at;
                at = from;
                from = order[static_cast<std::size_t>(at)];
            }
            moveFormationRecord(force[at], held, alike(at, start));
            order[static_cast<std::size_t>(at)] = at;
        }
    }
    if (index)
        for (int f = rebuildFrom; f < 2; ++f)
            resetFormationIndex(f);
}

}  // namespace

void sortFormations(std::vector<int> (&moved)[2]) { sortFormationTable(moved, false); }

void sortFormationsAndIndex(std::vector<int> (&moved)[2]) { sortFormationTable(moved, true); }

void cycleFormationOrders(FormationRecord* formation)
{
    if (!inTable(formation))
        return;
    const int current = formationOrders(formation);
    int next = current;
    if (!isGameInPlay()) {
        // Retreat and No Orders are never reached by cycling.
        next = current >= kOrdersGarrison ? 0 : current + 1;
    } else {
        switch (current) {
        case kOrdersDefend: next = kOrdersAttack; break;
        case kOrdersAttack: next = kOrdersSecure; break;
        case kOrdersSecure: next = kOrdersScreen; break;
        case kOrdersScreen: next = kOrdersIndependent; break;
        case kOrdersIndependent: next = kOrdersAdvance; break;
        case kOrdersAdvance: next = kOrdersDefend; break;
        default: break;
        }
    }
    storeOrders(formation, next);
}

void setFormationOrders(FormationRecord* formation, int orders)
{
    if (inTable(formation))
        storeOrders(formation, orders);
}

bool isActiveOrders(const FormationRecord* formation)
{
    return inTable(formation) && !isInactiveCode(formationOrders(formation));
}

bool isEditorHeldFormation(const FormationRecord* formation)
{
    if (!inTable(formation))
        return false;
    if (programState != kStateMapEditor && programState != kStateDeploymentEditor)
        return false;
    return isInactiveCode(formationOrders(formation));
}

int objectiveIndexAt(const FormationRecord* formation, int column, int row, int force)
{
    if (!inTable(formation) || force < 0 || force > 1)
        return kNoObjective;
    const int track = forceVariables.currentTrack[force];
    if (track < 0 || track >= kObjectiveTracks)
        return kNoObjective;
    // Most tracks do not hold the hex: the whole track is compared first without a branch per
    // point, as one 8-byte word per point (column and row side by side).
    const Objective (&points)[kObjectivesPerTrack] = formation->objectives[track];
    static_assert(offsetof(Objective, column) == 0 && offsetof(Objective, row) == sizeof(std::int32_t));
    const Objective wanted{column, row, 0};
    std::uint64_t key = 0;
    std::memcpy(&key, &wanted, sizeof key);
    bool any = false;
    for (const Objective& objective : points) {
        std::uint64_t word = 0;
        std::memcpy(&word, &objective, sizeof word);
        any |= word == key;
    }
    if (!any)
        return kNoObjective;
    for (int k = kObjectivesPerTrack - 1; k >= 0; --k) {
        const Objective& objective = points[k];
        if (objective.column == column && objective.row == row)
            return k;
    }
    return kNoObjective;
}

int selectedObjectiveValueAt(int column, int row)
{
    const FormationRecord* formation = selectedFormation;
    if (!inTable(formation) || currentSide < 0 || currentSide > 1)
        return 0;
    const int track = forceVariables.currentTrack[currentSide];
    if (track < 0 || track >= kObjectiveTracks)
        return 0;
    for (int k = kObjectivesPerTrack - 1; k >= 0; --k) {
        const Objective& objective = formation->objectives[track][k];
        if (objective.column == column && objective.row == row && objective.value > 0)
            return objective.value;
    }
    return 0;
}
