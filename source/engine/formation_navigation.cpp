// Walks over the formation and unit tables.
#include "engine/formation_navigation.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assault_checks.h"
#include "engine/undo_snapshot.h"
#include "engine/unit_selection.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_stacks.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// Finds the next unit or formation to select, and checks that the order of battle is complete. Two
// orders are walked: the slots of the force's formations in table order, and the chain of
// cycleLink fields running from unit to unit. A formation step looks for a formation with units,
// takes its first present unit and hands it to selectUnit; a filter step follows the chain and
// tests each unit on the way. A search that finds nothing gives back its starting point or the
// null unit, so callers compare the result before acting on it.
constexpr std::uint32_t kCycleSkipMark = 0x80000000u;
// Walks along the unit cycle stop after this many steps, whatever the links say.
constexpr int kWalkLimit = 20000;

std::function<void()>& emptyFormationExit()
{
    // Built on the first call, so the handler can be set during static initialisation in whatever
    // order that runs.
    static std::function<void()> exit;
    return exit;
}

bool formationHasPresentUnit(int force, int index, bool onMapOnly)
{
    return formationHasLiveUnits(formationAt(force, index), onMapOnly);
}

// The unit the cycle link names; the null unit when none.
CUnitType* cycleSuccessor(const CUnitType* unit)
{
    // The top bit of cycleLink is a mark and the low 31 bits are the unit index, so the mark comes
    // off first: 0x80000005 names unit 5.
    return unitAt(static_cast<int>(unit->cycleLink & ~kCycleSkipMark));
}

// The first present unit of the formation in slots [first, last) walked forward, or (last, first]
// walked backward; the null unit when none.
CUnitType* presentInSlots(const FormationRecord* formation, int first, int last, bool forward, bool onMapOnly)
{
    if (formation == nullptr)
        return nullUnit;
    if (forward) {
        for (int slot = first; slot < last; ++slot)
            if (isPresentUnit(unitAt(formation->units[slot]), onMapOnly))
                return unitAt(formation->units[slot]);
    } else {
        // `last` itself is left out in this direction too: with first 0 and last 5 the slots read
        // are 4, 3, 2, 1, 0.
        for (int slot = last - 1; slot >= first; --slot)
            if (isPresentUnit(unitAt(formation->units[slot]), onMapOnly))
                return unitAt(formation->units[slot]);
    }
    return nullUnit;
}

}  // namespace

bool isPresentUnit(const CUnitType* unit, bool onMapOnly)
{
    return unitHasEquipment(unit) && (!onMapOnly || isUnitOnMap(unit));
}

int firstFormationWithUnits(int force, bool onMapOnly)
{
    for (int f = 0; f < kFormationsPerForce; ++f)
        if (formationHasPresentUnit(force, f, onMapOnly))
            return f;
    return kNoFormation;
}

int nextFormationWithUnits(int force, int from, int step, bool onMapOnly)
{
    // Only the sign of the step counts; a longer stride could jump over formations with units.
    step = step < 0 ? -1 : 1;
    for (int f = from + step; f >= 0 && f < kFormationsPerForce; f += step)
        if (formationHasPresentUnit(force, f, onMapOnly))
            return f;
    // Around the end of the table and on toward `from`.
    const int start = step > 0 ? 0 : kFormationsPerForce - 1;
    for (int f = start; f >= 0 && f < kFormationsPerForce; f += step) {
        // Coming back to `from` ends the search without testing it, so the caller must check
        // whether that formation has units.
        if (f == from)
            return from;
        if (formationHasPresentUnit(force, f, onMapOnly))
            return f;
    }
    // Reached only when `from` lies outside the table, since otherwise the second loop meets it.
    return from;
}

int selectFormationUnit(int step, bool onMapOnly)
{
    const int current = formationIndex(selectedFormation);
    const int next = nextFormationWithUnits(currentSide, current, step, onMapOnly);
    // `next` may be `current` handed back untested, so it is checked here, off-map units included;
    // an empty one leaves the selection alone.
    if (!formationHasPresentUnit(currentSide, next, false))
        return current;
    if (next != current)
        selectUnit(firstValidFormationUnit(currentSide, next, onMapOnly, 1));
    return next;
}

// With exit code 0, or during a replay, the caller gets the null unit and must deal with it. Any
// other code makes an empty formation fatal, and the call does not return.
CUnitType* firstValidFormationUnit(int force, int formation, bool onMapOnly, int exitCode)
{
    CUnitType* unit = presentInSlots(formationAt(force, formation), 0, kUnitsPerFormation, true, onMapOnly);
    if (isUnitInTable(unit) || exitCode == 0 || programState == kStateReplay)
        return unit;
    // A formation chosen for having units has none: the game state is broken. Keep what can
    // explain it, then stop in order.
    GameHost& host = gameHost();
    // This save must come before the undo, or both files would hold the state after it.
    host.saveDebugGame("nvuDebugAfter");
    undoLastAction(false);
    host.saveDebugGame("nvuDebugBefore");
    host.showNotice("-ERROR-", "Selected formation|has no|valid units.",
                    std::string("EXIT # ").append(std::to_string(exitCode)));
    // Calling an empty std::function throws, so the handler is tested first.
    if (emptyFormationExit())
        emptyFormationExit()();
    // An exit that returns must not let play go on with nothing selected.
    std::abort();
}

void setEmptyFormationExit(std::function<void()> exit) { emptyFormationExit() = std::move(exit); }

CUnitType* stepUnitInFormationOrder(const CUnitType* unit, bool forward, bool onMapOnly)
{
    const int force = unitForce(unit);
    if (force > 1)
        return nullUnit;
    const int index = getUnitIndex(unit);
    int n = kNoFormation;
    // These starting values leave no slots to search in the unit's own formation when no formation
    // lists it.
    int slot = forward ? kUnitsPerFormation : -1;
    for (int f = 0; f < kFormationsPerForce && n == kNoFormation; ++f) {
        const FormationRecord& formation = formationTable[force][f];
        for (int s = 0; s < kUnitsPerFormation; ++s) {
            if (formation.units[s] == index) {
                n = f;
                slot = s;
                break;
            }
        }
    }
    const FormationRecord* own = formationAt(force, n);
    CUnitType* found = forward ? presentInSlots(own, slot + 1, kUnitsPerFormation, true, onMapOnly)
                               : presentInSlots(own, 0, slot, false, onMapOnly);
    if (isUnitInTable(found))
        return found;
    // The other formations in turn, around the table and back to the unit's own.
    // A unit outside every formation walks the whole table from its start (or end).
    const int base = n != kNoFormation ? n : (forward ? -1 : kFormationsPerForce);
    const int step = forward ? 1 : -1;
    // The last turn, k equal to the table size, searches the unit's own formation whole. That
    // reaches the slots on the unit's other side, and can return the unit itself when no other is
    // present.
    for (int k = 1; k <= kFormationsPerForce; ++k) {
        // The remainder of a negative number is negative in C++, hence the added table size:
        // stepping back from formation 0 gives -1, which becomes the last formation.
        const int f = ((base + step * k) % kFormationsPerForce + kFormationsPerForce) % kFormationsPerForce;
        found = presentInSlots(&formationTable[force][f], 0, kUnitsPerFormation, forward, onMapOnly);
        if (isUnitInTable(found))
            return found;
    }
    return nullUnit;
}

bool unitMatchesFilter(const CUnitType* unit, int filter)
{
    switch (filter) {
    case 0:
    case 1:
        if (!isPresentUnit(unit, true) || !isActiveOnMap(unit) || canExecuteAttackOrder(unit) ||
            hasPendingAttackOrder(unit) || isAirUnit(unit) || unit->movementLeft <= 0)
            return false;
        // Filters 0 and 1 differ only here: 1 also passes over units carrying the skip mark.
        return filter == 0 || (unit->cycleLink & kCycleSkipMark) == 0;
    case 2:
        return isPresentUnit(unit, true) && canDisembark(unit);
    case 3:
        return isPresentUnit(unit, true);
    default:
        return false;
    }
}

CUnitType* findNextUnitMatching(CUnitType* unit, int direction, int filter)
{
    const int force = unitForce(unit);
    if (force > 1)
        return unit;
    if (direction > 0) {
        CUnitType* at = cycleSuccessor(unit);
        // The step limit matters when the links loop without the starting unit: from 5, links 5 to
        // 6, 6 to 7 and 7 to 6 would circle for good.
        for (int step = 0; step < kWalkLimit && isUnitInTable(at) && at != unit; ++step) {
            if (unitMatchesFilter(at, filter))
                return at;
            at = cycleSuccessor(at);
        }
    } else {
        // Each unit's predecessor: the first unit of the force whose link names it.
        std::vector<std::int32_t> predecessor(kUnitCount, kNoUnit);
        CUnitType* first = &unitTable[force * kUnitsPerForce];
        // Runs from the highest index down so that, when several units link to the same one, the
        // lowest index is written last and stays.
        for (CUnitType* u = first + kUnitsPerForce - 1; u >= first; --u) {
            const int named = getUnitIndex(cycleSuccessor(u));
            if (named != kNoUnit)
                predecessor[named] = getUnitIndex(u);
        }
        CUnitType* at = unitAt(predecessor[getUnitIndex(unit)]);
        for (int step = 0; step < kWalkLimit && isUnitInTable(at) && at != unit; ++step) {
            if (unitMatchesFilter(at, filter))
                return at;
            at = unitAt(predecessor[getUnitIndex(at)]);
        }
    }
    if (unitMatchesFilter(unit, filter))
        return unit;
    CUnitType* first = &unitTable[force * kUnitsPerForce];
    // The chain may not reach every unit of the force, so the table is searched in index order
    // before giving up.
    for (CUnitType* u = first; u != first + kUnitsPerForce; ++u)
        if (unitMatchesFilter(u, filter))
            return u;
    // This unit does not match the filter; a caller that needs a match must test what it gets.
    return unit;
}

void selectNextUnitThatCanDisembark()
{
    CUnitType* next = findNextUnitMatching(selectedUnit, 1, 2);
    // Getting the selected unit back means no other unit qualifies, so it is not selected again.
    if (isPresentUnit(next, true) && next != selectedUnit)
        selectUnit(next);
}

bool everyPresentUnitInFormation()
{
    std::vector<bool> inFormation(kUnitCount, false);
    for (int force = 0; force < 2; ++force)
        for (const FormationRecord& formation : formationTable[force])
            for (const std::int32_t index : formation.units)
                if (unitForce(unitAt(index)) == force)
                    inFormation[static_cast<std::size_t>(index)] = true;
    for (int index = 0; index < kUnitCount; ++index)
        if (isPresentUnit(unitAt(index), false) && !inFormation[static_cast<std::size_t>(index)])
            return false;
    return true;
}

bool orderOfBattleIsComplete()
{
    // A force without units passes the first test, so each force must also have a formation with
    // equipped units, on the map or off it.
    return everyPresentUnitInFormation() && firstFormationWithUnits(0, false) != kNoFormation &&
           firstFormationWithUnits(1, false) != kNoFormation;
}
