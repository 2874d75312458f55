// Dividing a unit into two or three sub-units and recombining them into the unit they came from.
#include "engine/unit_division.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/unit_selection.h"
#include "model/formation_table.h"
#include "model/hex_stacks.h"
#include "model/movement_figures.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/stack_repair.h"
#include "base/text_helpers.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// After a unit divides or recombines: units now sharing a hex with the enemy are sorted out, and
// the force's selection cycle takes the new units in and lets the old ones go.
void settleAfterReorganizing(int force)
{
    checkAllUnitStacks();
    rebuildUnitCycle(force);
}

// Also sizes the arrays in divideUnit and getSubunitsCenterHex, and is the number made when the
// player is not asked.
constexpr int kMostSubUnits = 3;
// Room the force and the formation must keep for the sub-units.
constexpr int kMostValidUnitsToDivide = 9997;
// The limits are tested before dividing, so a formation with 29 used slots still passes and grows
// by up to three, to 32.
constexpr int kMostFormationSlotsToDivide = 29;
// Six units in the hex still pass: the divided one leaves and up to three arrive, which makes
// eight.
constexpr int kMostUnitsInHexToDivide = 6;

// Both canDivideUnit and canRecombineUnit begin with this test, so neither is possible once the
// scenario is over, whatever the program state.
bool isDivisionState()
{
    return scenarioVariables.scenarioIsOver == 0 &&
           (programState == kStatePlay || programState == kStateDeploymentEditor ||
            programState == kStateMovePlanning);
}

// Status change with the previous status cleared, told to everyone watching units.
void setStatusAnnounced(CUnitType* unit, int status)
{
    // Assigns the whole word rather than merging into it, so bits above the low 16 do not survive
    // the change.
    unit->status = static_cast<std::uint32_t>(status) & 0xFFFF;
    notifyUnitChanged(getUnitIndex(unit));
}

// Units without equipment are passed over, so they take up none of the room that canDivideUnit
// checks.
int countForceUnitsInHex(int column, int row, int force)
{
    int count = 0;
    forEachUnitInHex(column, row, [&](CUnitType* u) {
        if (unitForce(u) == force && unitHasEquipment(u))
            ++count;
    });
    return count;
}

// The unit becomes the new head of its hex's stack. With unit 7 at the head, pushing unit 12 sets
// its next to 7 and the head to 12. Column and row must be set before the call; a unit off the map
// is left unlinked.
void pushOnHexStack(CUnitType* unit)
{
    if (!isOnMap(unit->column, unit->row))
        return;
    std::int16_t& head = hexUnitHead[hexIndex(unit->column, unit->row)];
    unit->next = head;
    head = static_cast<std::int16_t>(getUnitIndex(unit));
}

// Of the 16 characters a name can hold, 12 go to the parent's name, which leaves four for the
// ordinal and the slash.
void subUnitName(CUnitType* sub, int number, const CUnitType* parent)
{
    char ordinal[32];
    ordinalText(ordinal, sizeof ordinal, number);
    std::string name = ordinal;
    name += '/';
    name += unitName(parent).substr(0, 12);
    setUnitName(sub, name);  // cut to 16 characters
}

int clampInt(int value, int low, int high) { return std::min(std::max(value, low), high); }

}  // namespace

// A whole unit names itself as parent, so a differing parent index marks a sub-unit. The divided
// parent fails this test too: it still points to itself and its slots were emptied.
bool isDividedSubUnit(const CUnitType* unit)
{
    return isUnitInTable(unit) && unitHasEquipment(unit) && unit->parent != getUnitIndex(unit) &&
           unitStatus(unit) != kStatusDivided;
}

// A whole unit gets itself back, not nullUnit, so callers that need a real sub-unit must compare
// the two.
CUnitType* getParentUnit(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return nullUnit;
    return unitAt(unit->parent);
}

// Searches only the force's own stretch of the unit table, which starts at force * kUnitsPerForce.
// The unit itself is skipped because a whole unit is its own parent and would otherwise count as
// one.
int countSubUnits(const CUnitType* unit)
{
    if (!isValidUnit(unit))
        return 0;
    const int index = getUnitIndex(unit);
    const int force = unitForce(unit);
    int count = 0;
    for (int i = 0; i < kUnitsPerForce; ++i) {
        const int other = force * kUnitsPerForce + i;
        if (other != index && unitTable[other].parent == index)
            ++count;
    }
    return count;
}

bool canDivideUnit(const CUnitType* unit)
{
    if (!isDivisionState() || !isActiveOnMap(unit))
        return false;
    // Only a unit that is its own parent may divide, so division never goes deeper than one level.
    if (unit->parent != getUnitIndex(unit) || isStatus23Unit(unit))
        return false;
    const int status = unitStatus(unit);
    if (status == kStatusOnTrain || status == kStatusAirTransported || status == kStatusHelicopterLifted)
        return false;
    const FormationRecord* formation = getUnitFormation(unit);
    if (formation != nullptr && countUsedSlots(formation) > kMostFormationSlotsToDivide)
        return false;
    if (countForceUnitsInHex(unit->column, unit->row, unitForce(unit)) > kMostUnitsInHexToDivide)
        return false;
    if (countValidUnits(unitForce(unit)) > kMostValidUnitsToDivide)
        return false;
    // With at least three in the largest slot, a division into three can give each sub-unit one of
    // them.
    return largestSlotCount(unit) > 2 && unit->size > 0 && isCombatGroundUnit(unit);
}

// Requires at least two sub-units and all of them in this unit's hex: with three sub-units and
// only two here, the answer is no. recombineUnit relies on this, since it gathers them from
// anywhere without looking at their positions.
bool canRecombineUnit(const CUnitType* unit)
{
    if (!isDivisionState() || !isActiveOnMap(unit) || isStatus23Unit(unit))
        return false;
    const int status = unitStatus(unit);
    if (status == kStatusRetreated || status == kStatusOnTrain || status == kStatusAirTransported ||
        status == kStatusHelicopterLifted)
        return false;
    if (unit->parent == getUnitIndex(unit))
        return false;
    const CUnitType* parent = getParentUnit(unit);
    const int inHex = countSubUnitsInHex(parent, unit->column, unit->row);
    const int all = countSubUnits(parent);
    return inHex > 1 && all > 1 && inHex == all;
}

// Returns the first sub-unit, or the unit itself when nothing was divided. It does not call
// canDivideUnit; divideOrRecombine does that beforehand. All slots are claimed before any
// equipment moves, so a cancelled or failed division leaves the unit's equipment and status
// untouched.
CUnitType* divideUnit(CUnitType* unit, bool redraw, bool ask)
{
    if (!isUnitInTable(unit) || !isOnMap(unit->column, unit->row))
        return unit;
    findStackHead(unit);  // repairs a mixed stack before we add to it

    int count = kMostSubUnits;
    if (ask) {
        // The second and third buttons answer 2 and 3, so the answer serves directly as the count;
        // anything else cancels.
        const int answer = playerPrompts().askChoice("Divide Unit", "Create how|many sub|units?", {"Cancel", "2", "3"});
        if (answer != 2 && answer != 3)
            return unit;
        count = answer;
    }

    const int force = unitForce(unit);
    std::array<CUnitType*, kMostSubUnits> subs{};
    for (int i = 0; i < count; ++i) {
        subs[i] = findFreeUnitSlot(force);
        if (!isUnitInTable(subs[i])) {
            // The force's table is full: give back the slots already taken and leave the unit whole.
            for (int j = 0; j < i; ++j)
                setStatusAnnounced(subs[j], kStatusNotDeployed);
            return unit;
        }
        setStatusAnnounced(subs[i], kStatusDivided);
    }

    // Equipment keeps its slot number in each sub-unit, which lets recombineUnit add slot to slot
    // without comparing types. The damage goes whole to the first sub-unit instead of being
    // shared.
    for (int s = 0; s < kSlotsPerUnit; ++s) {
        EquipmentSlot& from = unit->slots[s];
        for (int i = 0; i < count; ++i) {
            EquipmentSlot& to = subs[i]->slots[s];
            to.type = from.type;
            to.damage = i == 0 ? from.damage : 0;
            // Dealt out one by one from the first sub-unit: 7 into three gives 3, 2, 2.
            to.max = from.max / count + (i < from.max % count ? 1 : 0);
            to.number = from.number / count + (i < from.number % count ? 1 : 0);
        }
        // The type stays in the parent's slot, because recombineUnit adds only numbers and damage
        // back.
        from.number = 0;
        from.max = 0;
        from.damage = 0;
    }

    // Read before the next statement overwrites it: the sub-units take over the status the unit
    // had while whole.
    const int oldStatus = unitStatus(unit);
    setStatusAnnounced(unit, kStatusDivided);
    const int parentIndex = getUnitIndex(unit);
    const int formation = getUnitFormationIndex(unit);

    for (int i = 0; i < count; ++i) {
        CUnitType* sub = subs[i];
        subUnitName(sub, i + 1, unit);
        sub->characteristics = unit->characteristics;
        sub->characteristics2 = unit->characteristics2;
        sub->movementLeft = unit->movementLeft;
        sub->readiness = unit->readiness;
        sub->supply = unit->supply;
        sub->iconId = unit->iconId;
        sub->secondaryIconId = unit->secondaryIconId;
        sub->next = unit->next;
        sub->entry = unit->entry;
        sub->targetColumn = unit->targetColumn;
        sub->targetRow = unit->targetRow;
        sub->emphasis = unit->emphasis;
        sub->fullMovement = unit->fullMovement;
        sub->transportPercent = unit->transportPercent;
        sub->replacementPriority = unit->replacementPriority;
        // In play a sub-unit has four fifths of the parent's proficiency, so 75 becomes 60;
        // recombineUnit reverses this. Outside play the value is copied unchanged there and here.
        sub->proficiency = isGameInPlay() ? unit->proficiency * 8 / 10 : unit->proficiency;
        sub->cycleLink = kNoUnit;
        // Three sub-units of a size 5 or 6 unit drop two steps, so 6 gives 4; in other cases the
        // drop is one. canDivideUnit demands a size above 0, so the result does not go negative.
        sub->size = unit->size - ((count == 3 && (unit->size == 5 || unit->size == 6)) ? 2 : 1);
        sub->column = unit->column;
        sub->row = unit->row;
        setUnitStatus(sub, oldStatus);
        // This link is all that ties the sub-units to their parent: counting, recombining and
        // finding the centre hex search the table for it.
        sub->parent = parentIndex;
        assignUnitToFormation(sub, formation);
    }
    // Each push sets next afresh, replacing the value copied above, and the last sub-unit ends up
    // at the head of the stack.
    for (int i = 0; i < count; ++i)
        pushOnHexStack(subs[i]);

    // The parent leaves the hex but keeps its record and index, which recombineUnit fills again.
    liftUnitFromHex(unit, false, false);
    settleAfterReorganizing(unitForce(unit));
    if (redraw)
        notifyUnitChanged(getUnitIndex(subs[0]));
    return subs[0];
}

// Returns the parent, or the given unit when the parent is invalid or has no sub-units. The
// parent's record is rebuilt from its sub-units: equipment is summed, flags are merged and the
// condition figures are averaged.
CUnitType* recombineUnit(CUnitType* unit, bool redraw)
{
    CUnitType* parent = getParentUnit(unit);
    if (!isValidUnit(parent))
        return unit;
    // Cleared so that the loop can merge in the sub-units' flags alone, and saved in case it finds
    // none.
    const std::uint32_t oldCharacteristics = parent->characteristics;
    const std::uint32_t oldCharacteristics2 = parent->characteristics2;
    parent->characteristics = 0;
    parent->characteristics2 = 0;

    const int parentIndex = getUnitIndex(parent);
    const int force = unitForce(parent);
    // The asking unit is one of the sub-units and leaves its hex below: keep where it stood.
    const int column = unit->column;
    const int row = unit->row;
    int found = 0;
    long movementSum = 0, fullSum = 0, proficiencySum = 0, readinessSum = 0, supplySum = 0;
    bool allHadMark = true;
    for (int i = 0; i < kUnitsPerForce; ++i) {
        CUnitType* sub = &unitTable[force * kUnitsPerForce + i];
        if (sub == parent || sub->parent != parentIndex)
            continue;
        ++found;
        liftUnitFromHex(sub, false, false);
        removeUnitFromFormation(sub, getUnitFormationIndex(sub));
        for (int s = 0; s < kSlotsPerUnit; ++s) {
            EquipmentSlot& to = parent->slots[s];
            EquipmentSlot& from = sub->slots[s];
            to.number += from.number;
            to.max += from.max;
            // The largest damage is kept, not the sum. As dividing gave it all to one sub-unit, an
            // unchanged slot gets its old value back.
            if (from.damage != 0)
                to.damage = std::max(to.damage, from.damage);
            from.number = 0;
            from.max = 0;
            from.damage = 0;
        }
        parent->characteristics |= sub->characteristics;
        parent->characteristics2 |= sub->characteristics2;
        // This and the next value are overwritten on each pass, so the last sub-unit in table
        // order decides them.
        parent->transportPercent = sub->transportPercent;
        parent->replacementPriority = sub->replacementPriority;
        movementSum += sub->movementLeft;
        fullSum += sub->fullMovement;
        proficiencySum += sub->proficiency;
        readinessSum += sub->readiness;
        supplySum += sub->supply;
        if ((sub->characteristics2 & 0x2) == 0)
            allHadMark = false;
        setStatusAnnounced(sub, kStatusNotDeployed);
        // Pointing the freed record at itself again keeps it from being counted as a sub-unit of
        // this parent later.
        sub->parent = getUnitIndex(sub);
    }
    if (found == 0) {
        // Nothing to recombine: the parent keeps what it had.
        parent->characteristics = oldCharacteristics;
        parent->characteristics2 = oldCharacteristics2;
        return unit;
    }

    // Merging sets this bit when a single sub-unit has it, but the parent may keep it only when
    // all of them do.
    if (!allHadMark)
        parent->characteristics2 &= ~0x2u;
    parent->characteristics |= kCharCommitted;
    parent->fullMovement = static_cast<std::int32_t>(fullSum / found);
    // The averages drop fractions, and movement left is held to the average full movement so that
    // it cannot exceed it.
    parent->movementLeft = static_cast<std::int32_t>(std::min(movementSum / found, fullSum / found));
    // Reverses the cut made when dividing: an average of 60 gives 75 again. Rounding can cost a
    // point, as 77 becomes 61 and returns as 76.
    if (isGameInPlay())
        parent->proficiency = clampInt(static_cast<int>(proficiencySum / found * 10 / 8), 1, 100);
    // The floor is applied after the cap of 100, so the scenario's minimum readiness has the last
    // word.
    parent->readiness = std::max(static_cast<int>(std::min(readinessSum / found, 100L)),
                                 static_cast<int>(scenarioVariables.minimumReadiness));
    parent->supply = clampInt(static_cast<int>(supplySum / found), 1, 100);
    parent->cycleLink = kNoUnit;

    // The position must be set before pushOnHexStack below, which reads it to choose the stack.
    parent->column = column;
    parent->row = row;
    setStatusAnnounced(parent, kStatusMobile);
    parent->targetColumn = kOffMap;
    parent->emphasis = 1;
    pushOnHexStack(parent);
    settleAfterReorganizing(force);
    if (redraw)
        notifyUnitChanged(parentIndex);
    return parent;
}

// At most one of the two can apply, since dividing needs a unit that is its own parent and
// recombining needs one that is not. If neither does, the unit comes back unchanged.
CUnitType* divideOrRecombine(CUnitType* unit, bool redraw)
{
    if (canRecombineUnit(unit))
        return recombineUnit(unit, redraw);
    if (canDivideUnit(unit))
        return divideUnit(unit, redraw, true);
    return unit;
}

// Gives the hex between the selected sub-unit and its sisters. Both results stay kOffMap unless
// exactly two or three are found.
void getSubunitsCenterHex(int& column, int& row)
{
    column = kOffMap;
    row = kOffMap;
    const CUnitType* selected = selectedUnit;
    if (!isDividedSubUnit(selected))
        return;
    if ((selected->characteristics & kCharWithdrawn) != 0 || unitStatus(selected) == kStatusEliminated)
        return;
    const int parentIndex = selected->parent;
    const int force = unitForce(selected);
    std::array<const CUnitType*, kMostSubUnits> found{};
    int count = 0;
    for (int i = 0; i < kUnitsPerForce; ++i) {
        const int index = force * kUnitsPerForce + i;
        if (index == parentIndex)
            continue;
        const CUnitType* u = &unitTable[index];
        if (u->parent != parentIndex)
            continue;
        int slot = 0;
        // One sub-unit without equipment or not formed on the map is enough to give no centre at
        // all.
        if (!firstEquipmentSlot(u, true, slot) || !isUnitFormedOnMap(u))
            return;
        if (count == kMostSubUnits)
            return;  // more than three: no centre
        found[count++] = u;
    }
    if (count == 2) {
        column = (found[0]->column + found[1]->column) / 2;
        row = (found[0]->row + found[1]->row) / 2;
    } else if (count == 3) {
        // When two of the three share a hex, that hex is taken instead of the average, so the lone
        // third one does not pull the centre away.
        const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        for (const auto& p : pairs) {
            if (found[p[0]]->column == found[p[1]]->column && found[p[0]]->row == found[p[1]]->row) {
                column = found[p[0]]->column;
                row = found[p[0]]->row;
                return;
            }
        }
        // Plain averages of column and row, fractions dropped: columns 10, 12 and 15 give 12.
        column = (found[0]->column + found[1]->column + found[2]->column) / 3;
        row = (found[0]->row + found[1]->row + found[2]->row) / 3;
    }
}
