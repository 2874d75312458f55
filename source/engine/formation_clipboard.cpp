// Copying, cutting and pasting a whole formation in the order-of-battle editor.
#include "engine/formation_clipboard.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/undo_snapshot.h"
#include "engine/unit_selection.h"
#include "engine/unit_table_edits.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

namespace {

constexpr int kClipboardRoom = 32;

std::array<CUnitType, kClipboardRoom>& clipboard()
{
    static std::array<CUnitType, kClipboardRoom> records{};
    return records;
}
int clipboardCount = 0;
int pasteTarget = kNoFormation;

int sideToEdit() { return currentSide == 1 ? 1 : 0; }

int currentFormationIndex()
{
    const int index = formationIndex(selectedFormation);
    return formationForce(selectedFormation) == sideToEdit() ? index : kNoFormation;
}

int blockStart(int force, int formation)
{
    const std::int32_t first = formationTable[force][formation].units[0];
    return first >= force * kUnitsPerForce && first < (force + 1) * kUnitsPerForce ? first - force * kUnitsPerForce : -1;
}

// A reference to a unit index of the force, moved by the map; references elsewhere stay.
template <typename Int>
Int remappedUnitRef(Int value, int force, const UnitMap& map)
{
    const int local = static_cast<int>(value) - force * kUnitsPerForce;
    if (local < 0 || local >= kUnitsPerForce)
        return value;
    const int moved = map[static_cast<std::size_t>(local)];
    return static_cast<Int>(moved == kRemovedUnit ? kNoUnit : force * kUnitsPerForce + moved);
}

// Written only when it changes: after an undo snapshot the first write to each page of the tables
// costs a fault, and the next snapshot copies every page written, the formation records' long
// objective tracks with their slots.
template <typename Int>
void storeIfChanged(Int& field, Int value)
{
    if (field != value)
        field = value;
}

template <typename Int>
void remapUnitRef(Int& value, int force, const UnitMap& map)
{
    storeIfChanged(value, remappedUnitRef(value, force, map));
}

}  // namespace

namespace {

// From so many records written in one move their pages are counted as written in one step.
constexpr int kManyWrittenRecords = 256;

// The map keeps the order of the records it keeps, each place inside the force.
bool keepsOrder(const UnitMap& map)
{
    if (map.size() != static_cast<std::size_t>(kUnitsPerForce))
        return false;
    int last = -1;
    for (const int to : map) {
        if (to == kRemovedUnit)
            continue;
        if (to <= last || to >= kUnitsPerForce)
            return false;
        last = to;
    }
    return true;
}

// In place, as memmove moves: records moving down go in ascending order, those moving up in
// descending order, so each lands on a place already left (the order kept guarantees it). Runs
// that move together move as one block, a few records at a time, and `landed` sees each piece
// (where it lands, how many, where they came from) while it is still in the cache; records that
// stay are seen where they are.
template <typename Landed>
void moveInPlace(CUnitType* units, const UnitMap& map, std::vector<bool>& filled, Landed landed)
{
    constexpr int kPiece = 32;  // 16 KB of records
    const int n = kUnitsPerForce;
    auto to = [&map](int i) { return map[static_cast<std::size_t>(i)]; };
    auto move = [units](int from, int dest, int count) {
        std::memmove(static_cast<void*>(&units[dest]), &units[from], sizeof(CUnitType) * static_cast<std::size_t>(count));
    };
    for (int i = 0; i < n;) {
        if (to(i) == kRemovedUnit || to(i) > i) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < n && to(end) != kRemovedUnit && to(end) == to(end - 1) + 1)
            ++end;
        const int dest = to(i);
        // Ascending pieces: each lands below the pieces still to move.
        for (int done = 0; done < end - i; done += kPiece) {
            const int count = std::min(kPiece, end - i - done);
            if (dest != i)
                move(i + done, dest + done, count);
            landed(dest + done, count, i + done);
        }
        std::fill(filled.begin() + dest, filled.begin() + dest + (end - i), true);
        i = end;
    }
    for (int i = n - 1; i >= 0;) {
        if (to(i) == kRemovedUnit || to(i) <= i) {
            --i;
            continue;
        }
        int start = i;
        while (start > 0 && to(start - 1) != kRemovedUnit && to(start - 1) > start - 1 && to(start - 1) == to(start) - 1)
            --start;
        const int dest = to(start);
        // Descending pieces: each lands above the pieces still to move.
        for (int left = i + 1 - start; left > 0; left -= kPiece) {
            const int count = std::min(kPiece, left);
            move(start + left - count, dest + left - count, count);
            landed(dest + left - count, count, start + left - count);
        }
        std::fill(filled.begin() + dest, filled.begin() + to(i) + 1, true);
        i = start - 1;
    }
}

// Through a copy of the force: any map, places outside the force dropped.
void moveThroughCopy(CUnitType* units, const UnitMap& map, std::vector<bool>& filled)
{
    std::vector<CUnitType> block(static_cast<std::size_t>(kUnitsPerForce));
    for (int i = 0; i < kUnitsPerForce && i < static_cast<int>(map.size()); ++i) {
        const int to = map[static_cast<std::size_t>(i)];
        if (to < 0 || to >= kUnitsPerForce || filled[static_cast<std::size_t>(to)])
            continue;
        block[static_cast<std::size_t>(to)] = units[i];
        filled[static_cast<std::size_t>(to)] = true;
    }
    for (int i = 0; i < kUnitsPerForce; ++i)
        if (filled[static_cast<std::size_t>(i)])
            units[i] = block[static_cast<std::size_t>(i)];
}

using HeadLanes = std::int16_t __attribute__((vector_size(16)));
constexpr int kHeadLanes = sizeof(HeadLanes) / sizeof(std::int16_t);
static_assert(kHexCount % kHeadLanes == 0);
static_assert(2 * kUnitsPerForce <= INT16_MAX);

// The stack heads of the whole grid naming units from `low` up to `high`, looked over eight at a
// time as one 128-bit vector (every x86-64 has them; left to itself the compiler reads the heads
// one by one).
HeadLanes headsNaming(const std::int16_t* heads, std::int16_t low, std::int16_t high)
{
    HeadLanes lanes;
    std::memcpy(&lanes, heads, sizeof lanes);
    return (lanes >= low) & (lanes < high);
}

int countHeadsNaming(std::int16_t low, std::int16_t high)
{
    // Each lane counts at most one head a step: so many steps keep the lane's count in range.
    constexpr int kStepsPerSum = INT16_MAX;
    int total = 0;
    for (int first = 0; first < kHexCount;) {
        HeadLanes sum = {};
        const int end = std::min(kHexCount, first + kHeadLanes * kStepsPerSum);
        for (; first < end; first += kHeadLanes)
            sum -= headsNaming(&hexUnitHead[first], low, high);  // each named head is a lane of -1
        for (int k = 0; k < kHeadLanes; ++k)
            total += sum[k];
    }
    return total;
}

// Every head of the grid naming a unit from `firstMoved` on, remapped; only the heads the look
// finds are touched.
void remapHexHeads(int force, const UnitMap& map, int firstMoved)
{
    const auto low = static_cast<std::int16_t>(force * kUnitsPerForce + firstMoved);
    const auto high = static_cast<std::int16_t>((force + 1) * kUnitsPerForce);
    for (int first = 0; first < kHexCount; first += kHeadLanes) {
        std::int16_t* heads = &hexUnitHead[first];
        const HeadLanes found = headsNaming(heads, low, high);
        std::uint64_t words[2];
        std::memcpy(words, &found, sizeof words);
        for (int w = 0; w < 2; ++w)
            for (std::uint64_t bits = words[w]; bits != 0;) {
                const int shift = std::countr_zero(bits) / 16 * 16;  // each lane is 16 set bits
                remapUnitRef(heads[w * 4 + shift / 16], force, map);
                bits &= ~(std::uint64_t{0xFFFF} << shift);
            }
    }
}

// The stack heads naming the units from `firstMoved` on, found from the units' own hexes while the
// move sees the records: a head names a unit standing on its hex, and the heads of 10,000 units are
// fewer than half a million hexes. A head left naming a unit elsewhere (a hostile file can) is not
// found so; the heads found are counted against every head naming those units, and when the
// counts differ the whole grid is remapped. Nothing is written until the end, so that a head is
// read as it was before the move.
class MovedUnitHeads {
public:
    MovedUnitHeads(int force, const UnitMap& map, int firstMoved) : force_(force), map_(map), firstMoved_(firstMoved) {}

    // The heads lie far apart: those of a piece of records are asked for before they are read.
    static void prefetch(const CUnitType& unit)
    {
        if (onGrid(unit))
            __builtin_prefetch(&hexUnitHead[hexIndex(unit.column, unit.row)]);
    }

    // The record that was unit `local` of the force before the move.
    void note(const CUnitType& unit, int local)
    {
        if (local < firstMoved_ || !onGrid(unit))
            return;
        const int hex = hexIndex(unit.column, unit.row);
        const std::int16_t head = hexUnitHead[hex];
        if (head != force_ * kUnitsPerForce + local)
            return;
        ++found_;
        const std::int16_t moved = remappedUnitRef(head, force_, map_);
        if (moved != head)
            changes_.push_back({hex, moved});
    }

    void apply() const
    {
        if (firstMoved_ >= kUnitsPerForce)
            return;
        const auto low = static_cast<std::int16_t>(force_ * kUnitsPerForce + firstMoved_);
        const auto high = static_cast<std::int16_t>((force_ + 1) * kUnitsPerForce);
        if (countHeadsNaming(low, high) != found_) {
            remapHexHeads(force_, map_, firstMoved_);
            return;
        }
        for (const auto& [hex, value] : changes_)
            hexUnitHead[hex] = value;
    }

private:
    static bool onGrid(const CUnitType& unit)
    {
        return unit.column >= 0 && unit.column < kMapSize && unit.row >= 0 && unit.row < kMapSize;
    }

    int force_;
    const UnitMap& map_;
    int firstMoved_;
    int found_ = 0;
    std::vector<std::pair<int, std::int16_t>> changes_;
};

}  // namespace

void relocateForceUnits(int force, const UnitMap& map, const std::vector<std::pair<int, const CUnitType*>>& fresh,
                        int leaving, bool prune)
{
    const int base = force * kUnitsPerForce;
    CUnitType* units = &unitTable[base];
    std::vector<bool> filled(kUnitsPerForce, false);
    // With the prune, whether each record is in use is noted where the move sees it, so that the
    // slots are checked without going back to the records; a leaving unit not in use would have
    // lost its slots to the prune before the move.
    std::vector<bool> inUse(prune ? kUnitsPerForce : 0, false);
    if (prune && !slotHoldsValidUnit(leaving))
        leaving = kNoUnit;
    // From the first record that moves on, every record is written (moved, or freed at the end):
    // when they are many, their pages count as written at once, not one fault each.
    int firstMoved = 0;
    while (firstMoved < kUnitsPerForce && firstMoved < static_cast<int>(map.size()) &&
           map[static_cast<std::size_t>(firstMoved)] == firstMoved)
        ++firstMoved;
    if (kUnitsPerForce - firstMoved >= kManyWrittenRecords)
        announceWholeTableWrite(units + firstMoved, sizeof(CUnitType) * static_cast<std::size_t>(kUnitsPerForce - firstMoved));
    const bool ordered = keepsOrder(map);
    UnitMap safeMap = ordered ? UnitMap{} : map;
    if (!ordered) {
        safeMap.resize(kUnitsPerForce, kRemovedUnit);
        for (int& to : safeMap)
            to = to >= 0 && to < kUnitsPerForce ? to : kRemovedUnit;
    }
    const UnitMap& refs = ordered ? map : safeMap;
    MovedUnitHeads heads(force, refs, firstMoved);
    const auto remapRecords = [units, force, &refs, prune, &inUse, &heads](int first, int count, int from) {
        if (from >= 0)
            for (CUnitType* unit = units + first; unit != units + first + count; ++unit)
                MovedUnitHeads::prefetch(*unit);
        for (CUnitType* unit = units + first; unit != units + first + count; ++unit) {
            if (from >= 0)
                heads.note(*unit, from + static_cast<int>(unit - units) - first);
            if (prune)
                inUse[static_cast<std::size_t>(unit - units)] = isValidUnit(unit);
            remapUnitRef(unit->parent, force, refs);
            remapUnitRef(unit->next, force, refs);
            const std::uint32_t link = remappedUnitRef(unit->cycleLink & 0x7FFFFFFFu, force, refs);
            storeIfChanged(unit->cycleLink, (unit->cycleLink & 0x80000000u) | link);
        }
    };
    if (ordered) {
        // The records leaving are seen before the move writes over them.
        for (int i = firstMoved; i < kUnitsPerForce; ++i)
            if (map[static_cast<std::size_t>(i)] == kRemovedUnit)
                heads.note(units[i], i);
        moveInPlace(units, map, filled, remapRecords);
    } else {
        // Any map: every record from the first that moves seen where it stands before the move.
        for (int i = firstMoved; i < kUnitsPerForce; ++i)
            heads.note(units[i], i);
        moveThroughCopy(units, map, filled);
        for (int i = 0; i < kUnitsPerForce; ++i)
            if (filled[static_cast<std::size_t>(i)])
                remapRecords(i, 1, -1);
    }
    for (int i = 0; i < kUnitsPerForce; ++i) {
        if (filled[static_cast<std::size_t>(i)])
            continue;
        units[i] = CUnitType{};
        resetUnitRecord(&units[i], false);
        if (prune)
            inUse[static_cast<std::size_t>(i)] = isValidUnit(&units[i]);
    }
    for (const auto& [position, record] : fresh) {
        if (position < 0 || position >= kUnitsPerForce)
            continue;
        CUnitType* unit = &unitTable[base + position];
        *unit = *record;
        takeUnitOffMap(unit);
        if (prune)
            inUse[static_cast<std::size_t>(position)] = isValidUnit(unit);
    }
    // The slots, and the unit-to-formation index rebuilt from them in the same pass (written in
    // the order resetFormationIndex writes it).
    std::fill_n(&unitFormationIndex[base], kUnitsPerForce, static_cast<std::int16_t>(kNoFormation));
    // The leaving unit's first slot in the last formation listing it. Closing up a formation after
    // its slots were moved gives what closing it up before gives: the leaving slot reads none then,
    // and the index holds the same formation for every unit the formation still lists.
    int leftFormation = kNoFormation;
    int leftSlot = 0;
    for (int f = 0; f < kFormationsPerForce; ++f) {
        // The slots of the records lie far apart: ask for those a few records on early.
        if (f + 8 < kFormationsPerForce) {
            __builtin_prefetch(formationTable[force][f + 8].units);
            __builtin_prefetch(formationTable[force][f + 8].units + 16);
        }
        std::int32_t* slots = formationTable[force][f].units;
        for (int k = 0; k < kUnitsPerFormation; ++k) {
            std::int32_t& slot = slots[k];
            // Most slots are empty: nothing to remap, prune or index, and never the leaving unit.
            if (slot == kNoUnit)
                continue;
            if (slot == leaving && leftFormation != f) {
                leftFormation = f;
                leftSlot = k;
            }
            std::int32_t value = remappedUnitRef(slot, force, refs);
            if (prune) {
                const int local = value - base;
                const bool kept = local >= 0 && local < kUnitsPerForce ? inUse[static_cast<std::size_t>(local)]
                                                                       : slotHoldsValidUnit(value);
                if (!kept)
                    value = kNoUnit;
            }
            storeIfChanged(slot, value);
            if (value >= 0 && value < kUnitCount)
                unitFormationIndex[value] = static_cast<std::int16_t>(f);
        }
    }
    if (leaving != kNoUnit && leftFormation != kNoFormation) {
        std::int32_t* slots = formationTable[force][leftFormation].units;
        std::move(slots + leftSlot + 1, slots + kUnitsPerFormation, slots + leftSlot);
        slots[kUnitsPerFormation - 1] = kNoUnit;
    }
    heads.apply();
    // Events that name a unit of the force by its index (disband, withdraw, unit triggers).
    for (EventRecord& event : eventTable)
        if (event.effect == 12 || event.effect == 36 || event.effect == 64 || event.trigger == 15)
            remapUnitRef(event.value, force, refs);
}

namespace {

bool hasEquipmentUnits(int force, int formation)
{
    return formation >= 0 && formation < kFormationsPerForce &&
           formationHasLiveUnits(&formationTable[force][formation], false);
}

void refreshEditor()
{
    gameHost().redraw(RedrawRequest::UnitPanels);
}

}  // namespace

void sortFormationsByFirstUnit()
{
    const int selectedForce = formationForce(selectedFormation);
    const int selectedIndex = formationIndex(selectedFormation);
    std::vector<int> moved[2];
    sortFormationsAndIndex(moved);
    const auto stays = [](const std::vector<int>& to) {
        for (std::size_t i = 0; i < to.size(); ++i)
            if (to[i] != static_cast<int>(i))
                return false;
        return true;
    };
    // Events that give orders to a formation name it as force * 2000 + index; when no formation
    // moved they name the same ones.
    if (!stays(moved[0]) || !stays(moved[1])) {
        for (EventRecord& event : eventTable) {
            if (event.effect != 51 || event.value < 0 || event.value >= 2 * kFormationsPerForce)
                continue;
            const int force = event.value / kFormationsPerForce;
            event.value =
                force * kFormationsPerForce + moved[force][static_cast<std::size_t>(event.value % kFormationsPerForce)];
        }
    }
    if (selectedForce < 2)
        selectedFormation = &formationTable[selectedForce][moved[selectedForce][static_cast<std::size_t>(selectedIndex)]];
}

int clipboardUnitCount() { return clipboardCount; }
int pasteTargetFormation() { return pasteTarget; }
void dropFormationClipboard()
{
    pasteTarget = kNoFormation;
    clipboardCount = 0;
}

bool checkDividedUnits(bool show)
{
    const int force = sideToEdit();
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (unitHasEquipment(unit) && !isWholeUnit(unit)) {
            if (show)
                gameHost().showNotice("DIVIDED UNITS", "This option only|available if no|units divided.", "Continue");
            return false;
        }
    }
    return true;
}

bool formationHasNoDividedUnit()
{
    const int force = sideToEdit();
    const int formation = currentFormationIndex();
    if (!hasEquipmentUnits(force, formation))
        return false;
    for (std::int32_t slot : formationTable[force][formation].units) {
        const CUnitType* unit = unitAt(slot);
        if (isValidUnit(unit) && unitStatus(unit) == kStatusDivided)
            return false;
    }
    return true;
}

void cutCurrentFormation()
{
    const int force = sideToEdit();
    const int formation = currentFormationIndex();
    if (!hasEquipmentUnits(force, formation) || !formationHasNoDividedUnit() || !checkDividedUnits(true))
        return;
    // The prune: the other force's slots and the cut formation's now, the force's other slots in
    // the move's own pass over them.
    pruneFormationUnits(1 - force);
    for (std::int32_t& slot : formationTable[force][formation].units)
        if (!slotHoldsValidUnit(slot))
            slot = kNoUnit;
    const int first = blockStart(force, formation);
    const int count = std::min(formationUnitCount(force, formation), kClipboardRoom);
    if (first < 0 || count <= 0 || first + count > kUnitsPerForce) {
        pruneFormationUnits(force);
        return;
    }
    pasteTarget = formation;
    clipboardCount = count;
    FormationRecord& cut = formationTable[force][formation];
    for (int j = 0; j < count; ++j) {
        CUnitType* unit = unitAt(cut.units[j]);
        clipboard()[static_cast<std::size_t>(j)] = *unit;
        if (isUnitOnMap(unit) && unitHasEquipment(unit))
            liftUnitFromHex(unit, false, true);
        if (!isGameInPlay()) {
            replaceUnitStatus(unit, kStatusArrivingOnTurn);
            if (programState == kStateDeploymentEditor)
                selectUnit(unit);
        }
        cut.units[j] = kNoUnit;
    }
    UnitMap map(kUnitsPerForce);
    for (int i = 0; i < kUnitsPerForce; ++i)
        map[static_cast<std::size_t>(i)] = i < first ? i : i < first + count ? kRemovedUnit : i - count;
    relocateForceUnits(force, map, {}, kNoUnit, true);  // it leaves the index rebuilt
    // The selection: the unit may have gone; else its formation and first unit.
    if (!isValidUnit(selectedUnit)) {
        selectUnit(unitAt(force * kUnitsPerForce));
    } else {
        FormationRecord* own = getUnitFormation(selectedUnit);
        if (own != nullptr && formationHasLiveUnits(own, false))
            selectUnit(unitAt(own->units[0]));
        else
            selectedFormation = nullptr;
    }
    refreshEditor();
}

void pasteFormation()
{
    const int force = sideToEdit();
    if (pasteTarget == kNoFormation) {
        const int free = findFreeFormation(force);
        if (free == kNoFormation)
            return;
        resetFormation(force, free);
        pasteTarget = free;
    }
    const int formation = currentFormationIndex();
    if (!hasEquipmentUnits(force, formation) || clipboardCount <= 0) {
        pasteTarget = kNoFormation;
        return;
    }
    const int insert = blockStart(force, formation);
    const int count = clipboardCount;
    // The force's last records would fall off the table: refuse rather than lose units.
    const int lastLive = getUnitIndex(lastLiveUnit(force)) - force * kUnitsPerForce;
    if (insert < 0 || (lastLive >= 0 && lastLive + count >= kUnitsPerForce)) {
        if (insert >= 0)
            gameHost().showNotice("Force Editor", "The force has no free unit records.", "Continue");
        pasteTarget = kNoFormation;
        return;
    }
    pruneFormationUnits(1 - force);  // the force's own slots in the move's pass
    UnitMap map(kUnitsPerForce);
    for (int i = 0; i < kUnitsPerForce; ++i)
        map[static_cast<std::size_t>(i)] = i < insert ? i : (i + count < kUnitsPerForce ? i + count : kRemovedUnit);
    std::vector<std::pair<int, const CUnitType*>> fresh;
    for (int k = 0; k < count; ++k)
        fresh.emplace_back(insert + k, &clipboard()[static_cast<std::size_t>(k)]);
    relocateForceUnits(force, map, fresh, kNoUnit, true);
    FormationRecord& target = formationTable[force][pasteTarget];
    for (int k = 0; k < count; ++k) {
        target.units[k] = force * kUnitsPerForce + insert + k;
        markUnitCopy(unitAt(target.units[k]));
    }
    sortFormationsByFirstUnit();  // it rebuilds the index of both forces
    pasteTarget = kNoFormation;
    refreshEditor();
}

void copyCurrentFormation()
{
    if (!checkDividedUnits(true) || !formationHasNoDividedUnit())
        return;
    pruneFormationUnits();
    const int force = sideToEdit();
    const int formation = currentFormationIndex();
    const int first = blockStart(force, formation);
    const int count = formationUnitCount(force, formation);
    const int lastLive = getUnitIndex(lastLiveUnit(force)) - force * kUnitsPerForce;
    if (first < 0 || count <= 0 || !hasEquipmentUnits(force, formation) ||
        findFreeFormation(force) == kNoFormation || lastLive + count >= kUnitsPerForce)
        return;
    UnitMap map(kUnitsPerForce);
    for (int i = 0; i < kUnitsPerForce; ++i)
        map[static_cast<std::size_t>(i)] = i < first + count ? i : (i + count < kUnitsPerForce ? i + count : kRemovedUnit);
    std::vector<CUnitType> copies(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        copies[static_cast<std::size_t>(k)] = unitTable[force * kUnitsPerForce + first + k];
    std::vector<std::pair<int, const CUnitType*>> fresh;
    for (int k = 0; k < count; ++k)
        fresh.emplace_back(first + count + k, &copies[static_cast<std::size_t>(k)]);
    relocateForceUnits(force, map, fresh);  // it leaves the index rebuilt
    gatherIntoNewFormation(unitAt(force * kUnitsPerForce + first + count));
    sortFormationsByFirstUnit();
    refreshEditor();
}

void gatherIntoNewFormation(CUnitType* unit)
{
    fillFormationFrom(unit, findFreeFormation(unitForce(unit)));
}
