// Inserting, removing and moving unit records and formation memberships in the force editor.
#include "engine/unit_table_edits.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "base/game_host.h"
#include "base/text_helpers.h"
#include "engine/formation_clipboard.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/movement_allowance.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_records.h"
#include "model/scenario_state.h"
#include "model/unit_deployment.h"
#include "model/unit_table.h"

namespace {

CUnitType& clipboardRecord()
{
    static CUnitType record{};
    return record;
}
bool clipboardFull = false;

void finishEdit(int force)
{
    resetFormationIndex(force);
    gameHost().redraw(RedrawRequest::UnitPanels);
}

// Slot 0..31 of the unit in its formation; 32 when it has none.
int slotInFormation(int force, int formation, int index)
{
    const FormationRecord* record = formationAt(force, formation);
    if (record == nullptr)
        return kUnitsPerFormation;
    const auto* found = std::find(std::begin(record->units), std::end(record->units), index);
    return static_cast<int>(found - std::begin(record->units));
}

// Where a record stands: its force, index, number within the force and formation slot.
struct UnitPlace {
    int force;
    int index;
    int local;
    int formation;
    int slot;
};
UnitPlace placeOf(const CUnitType* unit)
{
    const int force = unitForce(unit);
    const int index = getUnitIndex(unit);
    resetFormationIndex(force);
    const int formation = formationOfUnit(unit);
    return {force, index, index - force * kUnitsPerForce, formation, slotInFormation(force, formation, index)};
}

// The same place found from the slots alone, the index left as it is: the last formation of the
// force listing the record, as a rebuild of the index names it, and its first slot there. Read
// from the last formation down, so that it stops at the one a rebuild would keep.
UnitPlace placeFromSlots(const CUnitType* unit)
{
    const int force = unitForce(unit);
    const int index = getUnitIndex(unit);
    UnitPlace place{force, index, index - force * kUnitsPerForce, kNoFormation, kUnitsPerFormation};
    for (int f = kFormationsPerForce - 1; f >= 0; --f) {
        // The slots of the records lie far apart: ask for those a few records on early.
        if (f >= 8) {
            __builtin_prefetch(formationTable[force][f - 8].units);
            __builtin_prefetch(formationTable[force][f - 8].units + 16);
        }
        const std::int32_t* slots = formationTable[force][f].units;
        bool listed = false;
        for (int k = 0; k < kUnitsPerFormation; ++k)
            listed |= slots[k] == index;
        if (listed) {
            place.formation = f;
            place.slot = slotInFormation(force, f, index);
            break;
        }
    }
    return place;
}

// Growing the table pushes its last record out: that must hold nothing in play.
bool lastRecordFree(int force)
{
    if (!isValidUnit(unitAt((force + 1) * kUnitsPerForce - 1)))
        return true;
    gameHost().showNotice("Force Editor", "The force has no free unit records.", "Continue");
    return false;
}

// Opens slot `slot` of the formation for `index`; whatever stood in slot 31 drops out.
void insertSlot(FormationRecord& formation, int slot, int index)
{
    if (slot < 0 || slot >= kUnitsPerFormation)
        return;
    std::move_backward(std::begin(formation.units) + slot, std::end(formation.units) - 1, std::end(formation.units));
    formation.units[slot] = index;
}

// Records from `first` on move by delta: -1 removes `first`, +1 opens it (the last record drops).
UnitMap shiftedFrom(int first, int delta)
{
    UnitMap map(kUnitsPerForce);
    for (int i = 0; i < kUnitsPerForce; ++i) {
        const int to = i < first ? i : (delta < 0 && i == first) ? kRemovedUnit : i + delta;
        map[static_cast<std::size_t>(i)] = to >= kUnitsPerForce ? kRemovedUnit : to;
    }
    return map;
}

// The selection follows the record it names when records move behind `first`.
void followSelection(int force, int first, int delta)
{
    const int index = getUnitIndex(selectedUnit);
    if (unitForce(selectedUnit) == force && index - force * kUnitsPerForce > first)
        selectedUnit = unitAt(std::clamp(index + delta, force * kUnitsPerForce, (force + 1) * kUnitsPerForce - 1));
}

}  // namespace

void rebuildUnitFormationIndex()
{
    resetFormationIndex(0);
    resetFormationIndex(1);
}

int formationOfUnit(const CUnitType* unit)
{
    const int index = getUnitIndex(unit);
    if (index >= kUnitCount)
        return kNoFormation;
    const int formation = unitFormationIndex[index];
    return formation >= 0 && formation < kFormationsPerForce ? formation : kNoFormation;
}

bool formationHasEquippedUnit(int force, int formation)
{
    const FormationRecord* record = formationAt(force, formation);
    if (record == nullptr)
        return false;
    return std::any_of(std::begin(record->units), std::end(record->units),
                       [](std::int32_t slot) { return unitHasEquipment(unitAt(slot)); });
}

int getUnitlistSlot(const CUnitType* unit)
{
    const int formation = formationOfUnit(unit);
    if (formation == kNoFormation) {
        gameHost().showNotice("WARNING", "getUnitlistSlot", "ERROR 0");
        return kUnitsPerFormation;
    }
    return slotInFormation(unitForce(unit), formation, getUnitIndex(unit));
}

void refreshMovementAllowances()
{
    for (CUnitType& unit : unitTable) {
        if (!isUnitOnMap(&unit) || !unitHasEquipment(&unit))
            continue;
        const int allowance = computeUnitMovementAllowance(&unit);
        unit.movementLeft = allowance;
        unit.fullMovement = allowance;
    }
}

void markUnitCopy(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return;
    const std::string_view name = unitName(unit);
    if (!name.empty() && name.back() != '+' && name.size() < 16)
        setUnitName(unit, std::string(name) + "+");
    const bool changed = unitStatus(unit) != kStatusNotDeployed;
    takeUnitOffMap(unit);
    // Status-keyed caches (transport, air lists) must forget the record's old status.
    if (changed)
        notifyUnitChanged(getUnitIndex(unit));
}

bool deleteUnit(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return false;
    const int force = unitForce(unit);
    const int index = getUnitIndex(unit);
    const int local = index - force * kUnitsPerForce;
    if (isUnitOnMap(unit))
        liftUnitFromHex(unit, false, true);
    // The move takes the unit's slot out of its formation and leaves the index rebuilt.
    relocateForceUnits(force, shiftedFrom(local, -1), {}, index);
    followSelection(force, local, -1);
    gameHost().redraw(RedrawRequest::UnitPanels);
    return true;
}

bool copyUnit()
{
    CUnitType* unit = selectedUnit;
    if (!isUnitInTable(unit))
        return false;
    // The move rebuilds the index, so it is not rebuilt first only to find the unit's formation.
    const auto [force, index, local, formation, slot] = placeFromSlots(unit);
    const bool refused = local == kUnitsPerForce - 1 ||
                         (formation != kNoFormation && formationUnitCount(force, formation) >= kUnitsPerFormation) ||
                         !lastRecordFree(force);
    if (refused) {
        resetFormationIndex(force);  // left as a refused copy has always left it
        return false;
    }
    const CUnitType copy = *unit;
    relocateForceUnits(force, shiftedFrom(local + 1, 1), {{local + 1, &copy}});
    if (slot < kUnitsPerFormation - 1) {
        FormationRecord& record = formationTable[force][formation];
        const std::int32_t dropped = record.units[kUnitsPerFormation - 1];
        insertSlot(record, slot + 1, index + 1);
        // The move left the index rebuilt and no slot naming the new record, so the copy's entry
        // is the one to write; a unit pushed out of the formation's last slot needs them all.
        if (dropped >= 0 && dropped < kUnitCount && dropped != kNoUnit)
            resetFormationIndex(force);
        else
            unitFormationIndex[index + 1] = static_cast<std::int16_t>(formation);
    }
    selectedUnit = unitAt(index + 1);
    markUnitCopy(selectedUnit);
    gameHost().redraw(RedrawRequest::UnitPanels);
    return true;
}

bool cutUnit(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return false;
    const CUnitType record = *unit;
    if (!deleteUnit(unit))
        return false;
    clipboardRecord() = record;
    clipboardFull = true;
    return true;
}

bool insertUnitFromClipboard(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return false;
    const auto [force, index, local, formation, slot] = placeOf(unit);
    if (local >= kUnitsPerForce - 1 || !lastRecordFree(force))
        return false;
    const CUnitType record = clipboardRecord();
    relocateForceUnits(force, shiftedFrom(local, 1), {});
    if (slot < kUnitsPerFormation)
        insertSlot(formationTable[force][formation], slot, index);
    resetFormationIndex(force);  // placing the record on its hex reads it
    CUnitType* inserted = unitAt(index);
    // The record goes back on the hex it was cut from, if that is still on the map.
    *inserted = record;
    inserted->parent = index;
    inserted->next = kNoUnit;
    const int column = record.column;
    const int row = record.row;
    inserted->column = kOffMap;
    if (isOnMap(column, row))
        deployUnitHere(column, row, inserted);
    selectedUnit = inserted;
    clipboardFull = false;
    finishEdit(force);
    return true;
}

bool unitClipboardFull() { return clipboardFull; }
const CUnitType& unitClipboard() { return clipboardRecord(); }
void setUnitClipboard(const CUnitType& record)
{
    clipboardRecord() = record;
    clipboardFull = true;
}

void clearUnitClipboard() { clipboardFull = false; }

void unassignUnit(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return;
    const UnitPlace place = placeOf(unit);
    const int force = place.force;
    const int formation = place.formation;
    if (place.slot < kUnitsPerFormation)
        std::fill(std::begin(formationTable[force][formation].units) + place.slot, std::end(formationTable[force][formation].units), kNoUnit);
    finishEdit(force);
}

void fillFormationFrom(CUnitType* unit, int formation)
{
    if (!isUnitInTable(unit))
        return;
    const int force = unitForce(unit);
    FormationRecord* record = formationAt(force, formation);
    if (record == nullptr)
        return;
    int slot = formationUnitCount(force, formation);
    int index = getUnitIndex(unit);
    while (slot < kUnitsPerFormation && index < (force + 1) * kUnitsPerForce) {
        if (!isValidUnit(unitAt(index)) || unitFormationIndex[index] != kNoFormation)
            break;
        record->units[slot++] = index;
        unitFormationIndex[index] = static_cast<std::int16_t>(formation);
        ++index;
    }
    finishEdit(force);
}

bool assignUnit(CUnitType* unit, const std::function<bool(const FormationRecord&)>& addToPrevious)
{
    if (!isValidUnit(unit))
        return false;
    const int force = unitForce(unit);
    const int index = getUnitIndex(unit);
    resetFormationIndex(force);
    if (formationOfUnit(unit) != kNoFormation)
        return false;
    int target = kNoFormation;
    if (index > force * kUnitsPerForce) {
        const int previous = formationOfUnit(unitAt(index - 1));
        if (previous != kNoFormation && formationUnitCount(force, previous) < kUnitsPerFormation &&
            addToPrevious && addToPrevious(formationTable[force][previous]))
            target = previous;
    }
    if (target == kNoFormation)
        target = findFreeFormation(force);
    if (target == kNoFormation)
        return false;
    fillFormationFrom(unit, target);
    return formationOfUnit(unit) == target;
}

void resetOobEditorSelection()
{
    selectedUnit = unitAt(0);
    selectedFormation = &formationTable[0][0];
    currentSide = 0;
}
