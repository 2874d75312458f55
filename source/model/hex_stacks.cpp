// Hex stacks (the chain of units in one hex), unit lookups and presence on the map.
#include "model/hex_stacks.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// Keeps each hex's units as a singly linked chain: the hex's head slot and each unit's `next` hold
// unit indices, with kNoUnit at the end. Going forward is one lookup, but going back means walking
// again from the head. findStackHead steps backwards that way and looks for mixed forces and
// circles as it goes; when it finds one it has the chain rebuilt and tries once more. Lifting a
// unit closes the gap it leaves. The remaining functions answer formation and presence questions
// and copy records.
constexpr std::string_view kStackLog = "Stack    :";

StackRepairRemoval stackRepairRemoval = nullptr;
std::uint64_t stackLines = 0;

void logStackLine(std::string_view line)
{
    ++stackLines;
    gameHost().logLine(kStackLog, line);
}

// The unit is read straight away, so callers pass a real record. A line longer than 159 characters
// is cut.
void logStackFault(const char* what, const CUnitType* unit)
{
    char line[160];
    std::snprintf(line, sizeof line, "%s: unit %d (%d/%d)", what, getUnitIndex(unit), unit->column, unit->row);
    logStackLine(line);
}

void logStackUnit(const char* label, const CUnitType* unit)
{
    char line[160];
    const std::string name(unitName(unit));
    std::snprintf(line, sizeof line, "%s %s (%d/%d)", label, name.c_str(), unit->column, unit->row);
    logStackLine(line);
}

// Such a unit may pass through a hex held by the other force, so findStackHeadOnce does not count
// it as mixing the stack.
bool isTransportedByAir(const CUnitType* unit)
{
    const int status = unitStatus(unit);
    return status == kStatusAirTransported || status == kStatusHelicopterLifted;
}

// Takes the units of `force` out of the hex of `unit`: each evaporates without news (its items
// booked as lost and back to the pool as damaged, or destroyed when out of supply) and leaves the
// map with its old hex kept as target, as liftUnitFromHex does. The chain is rebuilt from the
// units that stay rather than unlinked unit by unit, which also breaks any circle in it.
void removeForceFromHex(const CUnitType* unit, int force)
{
    const HexStackRef stack = unitStackRef(unit);
    if (stack.head == nullptr)
        return;
    // Marks units by index so that each is collected once: a chain A, B, C that runs back to B
    // gives A, B, C and stops.
    std::vector<bool> seen(kUnitCount, false);
    std::vector<CUnitType*> chain;
    for (CUnitType* u = hexOccupant(stack); isUnitInTable(u) && !seen[getUnitIndex(u)]; u = getNextUnitInHex(u)) {
        seen[getUnitIndex(u)] = true;
        chain.push_back(u);
    }
    // The head is emptied first, so a stack that loses all its units leaves an empty hex. The
    // first unit that stays fills the head and later ones are linked behind it: with A, B, C where
    // B leaves, the head names A and A links to C.
    CUnitType* previous = nullptr;
    *stack.head = static_cast<std::int16_t>(kNoUnit);
    for (CUnitType* u : chain) {
        if (unitForce(u) == force) {
            // The repair takes units out of play without a battle: leave a trace of each one.
            char line[160];
            const std::string name(unitName(u));
            std::snprintf(line, sizeof line, "Mixed stack repair removes %s (unit %d) from (%d/%d)", name.c_str(),
                          getUnitIndex(u), u->column, u->row);
            logStackLine(line);
            // Called while the unit still has its column and row. The loop runs over the collected
            // list, so it does not depend on the links while units are leaving.
            if (stackRepairRemoval != nullptr)
                stackRepairRemoval(u);
            u->targetColumn = u->column;
            u->targetRow = u->row;
            u->column = kOffMap;
            u->next = kNoUnit;
            continue;
        }
        if (previous == nullptr)
            *stack.head = static_cast<std::int16_t>(getUnitIndex(u));
        else
            previous->next = getUnitIndex(u);
        previous = u;
    }
    // The last unit that stays may still point to a removed unit, or back into a circle, so its
    // link is closed here.
    if (previous != nullptr)
        previous->next = kNoUnit;
}

// Walks from the unit towards the head and answers the head. Only units ahead of the starting one
// are compared with it; those behind are not looked at. `mayRepair` is false on the second pass,
// which limits the recursion to one repair.
CUnitType* findStackHeadOnce(CUnitType* unit, bool mayRepair)
{
    if (!isUnitInTable(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
        return unit;
    // During a replay the mixed-force test and the test for coming back to the unit are off; only
    // the step limit still ends a circle.
    const bool replay = programState == kStateReplay;
    const int force = unitForce(unit);
    CUnitType* head = hexOccupant(unitStackRef(unit));
    CUnitType* current = unit;
    const CUnitType* other = nullptr;
    int mixedCase = 0;
    for (int steps = 0; current != head; ++steps) {
        CUnitType* previous = getPreviousUnitInHex(current);
        if (previous == current || !isUnitInTable(previous))
            break;  // the chain gives out: its first unit stands in for the head
        // Case 1: the walk has come back to its start or taken more steps than a chain without
        // repeats could need.
        if (steps >= kLongestStackWalk || (previous == unit && !replay)) {
            mixedCase = 1;
            other = previous;
            break;
        }
        // Case 2: a unit of the other force. It counts only when both units have equipment and
        // neither is carried by air nor has an air movement class, since those may share a hex
        // with the enemy.
        if (!replay && unitHasEquipment(previous) && unitForce(previous) != force && !isTransportedByAir(previous) &&
            !isTransportedByAir(unit) && !hasAirMovementClass(previous) && !hasAirMovementClass(unit)) {
            mixedCase = 2;
            other = previous;
            break;
        }
        current = previous;
    }
    if (mixedCase == 0)
        return current;
    logStackUnit("this", unit);
    logStackUnit("test", other);
    logStackLine(mixedCase == 1 ? "MIXED GROUP 1" : "MIXED GROUP 2");
    if (!mayRepair)
        return head;
    GameHost& host = gameHost();
    // The two saves bracket the repair, so the state with the bad chain is kept as well as the
    // result.
    host.saveDebugGame("kq_debugBefore");
    removeForceFromHex(unit, 1 - currentSide);
    host.saveDebugGame("kq_debugAfter");
    host.showNotice(mixedCase == 1 ? "MIXED GROUP 1" : "MIXED GROUP 2",
                    "Please send kq_debug file and crashLog to Orvik", "Thanks");
    host.redrawHex(unit->column, unit->row);
    return findStackHeadOnce(unit, false);
}

}  // namespace

CUnitType* getUnitByIndex(int index)
{
    return unitAt(index);
}

// Answers the null unit rather than a null pointer, so a walk can test each result with
// isUnitInTable alone.
CUnitType* getNextUnitInHex(const CUnitType* unit)
{
    return unit != nullptr ? unitAt(unit->next) : nullUnit;
}

// Only this one link changes; the hex's head and the other units' links are left for the caller to
// keep in step.
void setNextUnitInStack(CUnitType* unit, const CUnitType* next)
{
    if (unit != nullptr)
        unit->next = getUnitIndex(next);
}

HexStackRef unitStackRef(const CUnitType* unit)
{
    return unit != nullptr ? makeHexStackRef(unit->column, unit->row) : HexStackRef{};
}

// The unit's column and row must still name the hex whose chain holds it, because the search
// starts at that hex's head. The cost grows with the unit's depth in the stack.
CUnitType* getPreviousUnitInHex(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return nullUnit;
    CUnitType* current = hexOccupant(unitStackRef(unit));
    if (current == unit)
        return unit;
    const int index = getUnitIndex(unit);
    int steps = 0;
    // The last condition stops the walk on the final real unit instead of stepping past it, so
    // there is a unit to answer even when the search fails.
    while (isUnitInTable(current) && current->next != index && isUnitInTable(getNextUnitInHex(current))) {
        if (++steps > kLongestStackWalk) {
            logStackFault("Hex stack runs in a circle", unit);
            return current;
        }
        current = getNextUnitInHex(current);
    }
    // A replay accepts a unit missing from its chain without a log line.
    if ((isUnitInTable(current) && current->next == index) || programState == kStateReplay)
        return current;
    // The unit is not in the chain of its hex. The chain is left as it is for the caller,
    // which relinks from the last unit reached.
    logStackFault("Parent unit is invalid: not in the stack of its hex", unit);
    return current;
}

// A later call replaces the earlier hook, and null brings back plain removal.
bool setStackRepairRemoval(StackRepairRemoval removal)
{
    stackRepairRemoval = removal;
    return true;
}

std::uint64_t stackLinesLogged()
{
    return stackLines;
}

CUnitType* findStackHead(CUnitType* unit)
{
    return findStackHeadOnce(unit, true);
}

void liftUnitFromHex(CUnitType* unit, bool keepLinks, bool checkHead)
{
    if (!isUnitInTable(unit))
        return;
    unit->targetColumn = unit->column;
    unit->targetRow = unit->row;
    // The head slot and `next` stay untouched, so the old hex's chain still runs through the unit.
    if (keepLinks) {
        unit->column = kOffMap;
        return;
    }
    // Must be taken before the column becomes kOffMap, since the reference is worked out from
    // column and row.
    const HexStackRef stack = unitStackRef(unit);
    if (stack.head != nullptr) {
        const int index = getUnitIndex(unit);
        if (*stack.head == index) {
            *stack.head = static_cast<std::int16_t>(isUnitInTable(getNextUnitInHex(unit)) ? unit->next : kNoUnit);
        } else {
            int steps = 0;
            for (CUnitType* u = hexOccupant(stack); isUnitInTable(u) && steps < kLongestStackWalk;
                 u = getNextUnitInHex(u), ++steps) {
                // The unit before takes over the link: lifting B from A, B, C leaves A linked to
                // C.
                if (u->next == index) {
                    u->next = unit->next;
                    break;
                }
            }
        }
    }
    unit->column = kOffMap;
    // Cleared only now, because the unlinking above still reads it.
    unit->next = kNoUnit;
    if (checkHead && stack.head != nullptr) {
        CUnitType* head = unitAt(*stack.head);
        if (isUnitInTable(head))
            findStackHead(head);
    }
}

void reportCircularStack(const CUnitType* unit)
{
    logStackFault("Hex stack runs in a circle", unit);
}

int getUnitFormationIndex(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return kNoFormation;
    // A stored index outside 0 to kFormationsPerForce - 1 counts as no formation.
    const int index = unitFormationIndex[getUnitIndex(unit)];
    return index >= 0 && index < kFormationsPerForce ? index : kNoFormation;
}

FormationRecord* getUnitFormation(const CUnitType* unit)
{
    return formationAt(unitForce(unit), getUnitFormationIndex(unit));
}

bool unitFormationIsActive(const CUnitType* unit)
{
    const FormationRecord* formation = getUnitFormation(unit);
    return formation != nullptr && formation->state == 1;
}

bool isActiveOnMap(const CUnitType* unit)
{
    if (!isUnitOnMap(unit) || !unitHasEquipment(unit))
        return false;
    const int status = unitStatus(unit);
    if (status == kStatusRouted || status == kStatusEliminated || status == kStatusDivided ||
        status == kStatusReorganizing)
        return false;
    return (unit->characteristics & kCharHeldOutOfPlay) == 0;
}

// The early tests rule units out and the status decides for the rest. The rules, reserve and
// exclusion zone tests apply only in play; equipment and the held-out mark count in every state.
bool isUnitShownOnMap(const CUnitType* unit, bool checkRules)
{
    const bool inPlay = isGameInPlay();
    if (inPlay && advancedRulesAreOff() && checkRules)
        return false;
    if (!unitHasEquipment(unit))
        return false;
    if (inPlay && isAirUnit(unit)) {
        // An air unit whose formation is held in reserve stays off the map.
        const FormationRecord* formation = getUnitFormation(unit);
        if (formation != nullptr && formation->state != 1)
            return false;
    }
    if ((unit->characteristics & kCharHeldOutOfPlay) != 0)
        return false;
    if (inPlay && unitHexRef(unit).isExclusionZoneHex())
        return false;
    switch (unitStatus(unit)) {
    // These three statuses show in the deployment editor only.
    case 0:
    case 1:
    case 2:
        return programState == kStateDeploymentEditor;
    case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11:
    case 17: case 25: case 27: case 28: case 30:
        return true;
    case 23:
        return isAirUnit(unit);
    default:
        return false;
    }
}

void copyUnitRecord(CUnitType* destination, const CUnitType* source)
{
    if (destination == nullptr || source == nullptr || destination == source)
        return;
    setUnitName(destination, unitName(source));
    std::memcpy(destination->slots, source->slots, sizeof source->slots);
    // Copies one block from `characteristics` to the end of the record, so field order matters: a
    // field declared before `characteristics` is copied only if it is named here, as the name and
    // slots are.
    std::memcpy(&destination->characteristics, &source->characteristics,
                sizeof(CUnitType) - offsetof(CUnitType, characteristics));
}
