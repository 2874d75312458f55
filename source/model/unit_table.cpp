// The unit table of both forces and the tests and operations every unit rule starts from.
#include "model/unit_table.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <list>
#include <vector>

#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/scenario_state.h"
#include "model/supply_levels.h"
#include "model/unit_classes.h"
#include "base/text_helpers.h"

// Holds the units of both forces in one array and answers the basic questions about them: whether
// an entry is in use, on the map, embarked or whole. Each force owns a consecutive block of
// kUnitsPerForce entries, so an index gives both force and ordinal. The low half of a unit's
// status word is its current status, and the high half can hold the one from before an order.
// Status changes go through setUnitStatus or replaceUnitStatus, which decide whether
// notifyUnitChanged calls the registered listeners. Searches that find nothing return nullUnit.
CUnitType unitTable[kUnitCount + 1];

namespace {

// The callbacks of addUnitChangeListener; a list, so their addresses (their keys) stay put.
std::list<UnitChangeListener>& ownedListeners()
{
    static std::list<UnitChangeListener> owned;
    return owned;
}

bool isKeepStatus(int s)
{
    // A status in this set makes setUnitStatus remember the previous one. The set is that of
    // isOrderStatus plus 22 and 23, which are remembered themselves when an order follows.
    return s == 10 || s == 11 || s == 22 || s == 23 || s == 25 || s == 27 || s == 28 || s == 30;
}

bool isOrderStatus(int s)
{
    return s == 10 || s == 11 || s == 25 || s == 27 || s == 28 || s == 30;
}

bool anySlot(const CUnitType* unit, bool (*test)(const EquipmentSlot&))
{
    for (const EquipmentSlot& slot : unit->slots)
        if (test(slot))
            return true;
    return false;
}

}  // namespace


std::string_view unitName(const CUnitType* unit)
{
    return boundedText(unit->name, sizeof unit->name);
}

void setUnitName(CUnitType* unit, std::string_view text)
{
    copyBoundedText(unit->name, sizeof unit->name, text);
}

// Decides whether a table entry is taken. Eliminated and divided units stay valid without
// equipment, and otherwise a slot maximum is enough: a slot with 0 of 12 items still keeps the
// entry from being reused by findFreeUnitSlot.
bool isValidUnit(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return false;
    const int status = unitStatus(unit);
    if (status == kStatusEliminated || status == kStatusDivided)
        return true;
    return anySlot(unit, [](const EquipmentSlot& s) { return s.max != 0; });
}

bool isUnitOnMap(const CUnitType* unit)
{
    return isUnitInTable(unit) && isOnMap(unit->column, unit->row);
}

bool isOnMapWithEquipment(const CUnitType* unit) { return isUnitOnMap(unit) && unitHasEquipment(unit); }

bool isWholeUnit(const CUnitType* unit)
{
    // A whole unit is its own parent, while a sub-unit carries the index of another unit there.
    return unitHasEquipment(unit) && unit->parent == getUnitIndex(unit) && unitStatus(unit) != kStatusDivided;
}

bool isUnitFormedOnMap(const CUnitType* unit)
{
    const int status = unitStatus(unit);
    return isUnitOnMap(unit) && unitHasEquipment(unit) && status != kStatusRouted && status != kStatusReorganizing;
}

bool isOnTrain(const CUnitType* unit)
{
    return unitHasEquipment(unit) && unitStatus(unit) == kStatusOnTrain;
}

bool isAirTransported(const CUnitType* unit)
{
    return unitStatus(unit) == kStatusAirTransported;
}

bool isAirmobileLifted(const CUnitType* unit)
{
    return unitStatus(unit) == kStatusHelicopterLifted;
}

bool isStatus23Unit(const CUnitType* unit)
{
    // Air units and attack helicopters with this status do not count, so isShipEmbarked and
    // isUnitEmbarked do not treat them as cargo.
    return unitStatus(unit) == kStatusAtSea && !isAirUnit(unit) && !isAttackHelicopterUnit(unit);
}

bool isShipEmbarked(const CUnitType* unit)
{
    return unitHasEquipment(unit) && isStatus23Unit(unit);
}

bool isUnitEmbarked(const CUnitType* unit)
{
    // Rail transport counts only on the map and with equipment, whereas air transport and
    // helicopter lift are decided by status alone.
    if (isUnitOnMap(unit) && unitHasEquipment(unit) && unitStatus(unit) == kStatusOnTrain)
        return true;
    return isAirTransported(unit) || isShipEmbarked(unit) || isAirmobileLifted(unit);
}

// Writes slot only when it returns true, so the caller's value survives a failed search.
bool firstEquipmentSlot(const CUnitType* unit, bool onMapOnly, int& slot)
{
    if (!isUnitInTable(unit) || (onMapOnly && !isUnitOnMap(unit)))
        return false;
    for (int j = 0; j < kSlotsPerUnit; ++j) {
        if (unit->slots[j].number > 0) {
            slot = j;
            return true;
        }
    }
    return false;
}

int countSubUnitsInHex(const CUnitType* unit, int column, int row)
{
    if (!isUnitInTable(unit) || !isOnMap(column, row))
        return 0;
    const int index = getUnitIndex(unit);
    int count = 0;
    forEachUnitInHex(column, row, [&](CUnitType* other) {
        const int status = unitStatus(other);
        // The unit itself has to be excluded because a whole unit is its own parent. Sub-units
        // that have retreated or are being carried do not count as present.
        if (other != unit && other->parent == index && isActiveOnMap(other) && !isStatus23Unit(other) &&
            status != kStatusRetreated && status != kStatusOnTrain && status != kStatusAirTransported &&
            status != kStatusHelicopterLifted)
            ++count;
    });
    return count;
}

// Sets the current status and, for the statuses of isKeepStatus, saves the old one in the high
// half. Going from 7 to 10 stores 7 above 10, and a further order 11 leaves the 7 there; going
// from 23 to 10 stores the 23. Setting the status it already has does nothing and notifies no one.
void setUnitStatus(CUnitType* unit, int status)
{
    if (!isUnitInTable(unit))
        return;
    const std::uint32_t old = unit->status;
    const int current = static_cast<int>(old & 0xFFFF);
    if (status == current)
        return;
    const auto s = static_cast<std::uint32_t>(status) & 0xFFFF;
    if (isKeepStatus(status)) {
        // An order replacing an order keeps the status from before the first order.
        unit->status = isOrderStatus(current) ? ((old & 0xFFFF0000u) | s)
                                              : ((static_cast<std::uint32_t>(current) << 16) | s);
        notifyUnitChanged(getUnitIndex(unit));
        return;
    }
    // Any other status clears the high half, so the remembered status has to be read before this
    // call.
    unit->status = s;
    // Entering a kept status is always announced, but here a ground unit is announced only when it
    // leaves 10, 11, 25 or 27.
    if (current == 10 || current == 11 || current == 25 || current == 27 || isAirUnit(unit) ||
        isHelicopterUnit(unit))
        notifyUnitChanged(getUnitIndex(unit));
}

// Unlike setUnitStatus, this remembers nothing: the high half is cleared even if the new status is
// an order.
void replaceUnitStatus(CUnitType* unit, int status)
{
    if (!isUnitInTable(unit))
        return;
    const int current = unitStatus(unit);
    if (status == current)
        return;
    unit->status = static_cast<std::uint32_t>(status) & 0xFFFF;
    if (current == 10 || current == 11 || current == 25 || current == 27 || isAirUnit(unit) ||
        isHelicopterUnit(unit))
        notifyUnitChanged(getUnitIndex(unit));
}

UnitChangeRegistry& unitChangeRegistry()
{
    // Never destroyed: panels held by other statics detach themselves at exit, after it would be.
    static UnitChangeRegistry* const registry = new UnitChangeRegistry;
    return *registry;
}

void addUnitChangeListener(UnitChangeListener listener)
{
    const UnitChangeListener& kept = ownedListeners().emplace_back(std::move(listener));
    // The address of the stored callback serves as both key and value, which works because list
    // elements do not move when others are added.
    unitChangeRegistry().emplace(&kept, &kept);
}

void clearUnitChangeListeners()
{
    // The registry entries have to go before the list is emptied, or they would point to destroyed
    // callbacks. Entries registered by other means stay.
    for (const UnitChangeListener& kept : ownedListeners())
        unitChangeRegistry().erase(&kept);
    ownedListeners().clear();
}

void notifyUnitChanged(int unitIndex)
{
    // Callbacks may add or remove listeners, which would upset a direct walk over the registry.
    // The keys are copied first and each is looked up again before its call, so a listener removed
    // during the round is skipped and a new one waits for the next change.
    std::vector<const void*> keys;
    keys.reserve(unitChangeRegistry().size());
    for (const auto& entry : unitChangeRegistry())
        keys.push_back(entry.first);
    for (const void* key : keys) {
        const auto entry = unitChangeRegistry().find(key);
        if (entry == unitChangeRegistry().end() || entry->second == nullptr || !*entry->second)
            continue;
        // A copy: the callback may close the panel that owns the stored one.
        const UnitChangeListener callback = *entry->second;
        callback(unitIndex);
    }
}

void resetUnitRecord(CUnitType* unit, bool withForceIcon)
{
    if (unit == nullptr)
        return;
    const bool inTable = isUnitInTable(unit);
    const int index = inTable ? getUnitIndex(unit) : kNoUnit;
    char ordinal[32];
    // Numbering restarts with each force, so the first entry of either block gets ordinal 1.
    ordinalText(ordinal, sizeof ordinal, inTable ? index % kUnitsPerForce + 1 : 99999);
    char name[64];
    std::snprintf(name, sizeof name, "%s Cadre", ordinal);
    setUnitName(unit, name);
    std::memset(unit->padding, 0, sizeof unit->padding);
    std::memset(unit->slots, 0, sizeof unit->slots);
    unit->characteristics = 0;
    unit->characteristics2 = 0;
    unit->movementLeft = 0;
    unit->fullMovement = 0;
    unit->liftUsed = 0;
    unit->transportPercent = 0;
    unit->replacementPriority = 0;
    unit->proficiency = 33;
    unit->readiness = 100;
    unit->supply = 100;
    unit->cycleLink = kNoUnit;
    unit->next = kNoUnit;
    unit->column = kOffMap;
    unit->row = kOffMap;
    unit->targetColumn = kOffMap;
    unit->targetRow = kOffMap;
    unit->entry = 0;
    unit->emphasis = 1;
    unit->size = 0;
    unit->parent = index;
    unit->secondaryIconId = -1;
    unit->maxRange = -1;
    // Table membership is tested before the force is used as an index, since a record outside the
    // table has no force.
    unit->iconId = withForceIcon && inTable ? kForceDefaultIcon[unitForce(unit)] : 0;
    if (!inTable) {
        unit->status = kStatusArrivingOnTurn;  // the null unit has no one to notify
        return;
    }
    // Status comes last, so a listener called from here finds the other fields already reset.
    if (unitStatus(unit) != kStatusArrivingOnTurn)
        replaceUnitStatus(unit, kStatusArrivingOnTurn);
}

void takeUnitOffMap(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return;
    unit->column = kOffMap;
    // Being its own parent again detaches the unit from any formation it was divided from.
    unit->parent = getUnitIndex(unit);
    if (unitStatus(unit) != kStatusNotDeployed)
        replaceUnitStatus(unit, kStatusNotDeployed);
    unit->next = kNoUnit;
}

// Needs an exact match and skips units without equipment. If names repeat, the lowest index wins,
// so force 0 comes before force 1.
CUnitType* findUnitByName(std::string_view name)
{
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitType* unit = &unitTable[i];
        if (unitHasEquipment(unit) && unitName(unit) == name)
            return unit;
    }
    return nullUnit;
}

int countValidUnits(int force)
{
    if (force < 0 || force > 1)
        return 0;
    int count = 0;
    for (int i = 0; i < kUnitsPerForce; ++i)
        if (isValidUnit(&unitTable[force * kUnitsPerForce + i]))
            ++count;
    return count;
}

CUnitType* findFreeUnitSlot(int force)
{
    if (force < 0 || force > 1)
        return nullUnit;
    // Searches from the top of the block down, so new units fill the high entries first and low
    // indexes stay as they are.
    for (int i = kUnitsPerForce - 1; i >= 0; --i) {
        CUnitType* unit = &unitTable[force * kUnitsPerForce + i];
        if (!isValidUnit(unit))
            return unit;
    }
    return nullUnit;
}

CUnitType* lastLiveUnit(int force)
{
    if (force < 0 || force > 1)
        return nullUnit;
    for (int i = kUnitsPerForce - 1; i >= 0; --i) {
        CUnitType* unit = &unitTable[force * kUnitsPerForce + i];
        if (unitHasEquipment(unit))
            return unit;
    }
    // With no equipped unit left, the first entry of the force is returned, so the caller must not
    // assume that the result has equipment.
    return &unitTable[force * kUnitsPerForce];
}

int unitQualityScore(const CUnitType* unit)
{
    if (!isValidUnit(unit))
        return 0;
    // Uses the same weights as getUnitStrength, with proficiency counted twice: 33, 100 and 100
    // give 266 / 4, or 66.
    return (2 * unit->proficiency + unit->readiness + unit->supply) / 4;
}

// Hands out a reference, so callers both read and store through it. Entries start at -1, a value
// set on the first call.
std::int32_t& unitCapabilityCache(const CUnitType* unit)
{
    static std::int32_t cache[kUnitCount];
    static bool started = false;
    if (!started) {
        for (std::int32_t& entry : cache)
            entry = -1;
        started = true;
    }
    if (!isUnitInTable(unit)) {
        // A scratch entry for no unit, so a caller's write lands nowhere that matters.
        static std::int32_t none;
        none = -1;
        return none;
    }
    return cache[getUnitIndex(unit)];
}

int getReplacementPriorityPercent(const CUnitType* unit)
{
    if (!unitHasEquipment(unit))
        return 0;
    // The stored numbers are not in order of urgency: 3 is the lowest at 0 percent and 2 the
    // highest at 100. Compare the percentages, not the raw values.
    switch (unit->replacementPriority) {
    case 0: return 60;
    case 1: return 80;
    case 2: return 100;
    case 3: return 0;
    case 4: return 20;
    case 5: return 40;
    default: return 0;
    }
}

bool canReceiveReplacements(const CUnitType* unit)
{
    if (!isUnitOnMap(unit) || !unitHasEquipment(unit) || (unit->characteristics & kCharInSupply) == 0)
        return false;
    if (isShipEmbarked(unit) || isOnTrain(unit))
        return false;
    const bool valid = isValidUnit(unit);
    const int supply = valid ? unit->supply : 0;
    const int proficiency = valid ? unit->proficiency : 0;
    // Supply 60 with proficiency 40 is just enough and skips the look at the hex. Below 100 in
    // total, the hex itself has to reach the force's extended supply level.
    if (supply + proficiency >= 100)
        return true;
    const int force = unitForce(unit);
    return hexSupplyPercent(unit->column, unit->row, force) >= forceVariables.extendedSupply[force];
}

CUnitType* unitOfIndexPair(const std::int32_t (&pair)[2])
{
    // Only the second number of the pair is used as the unit index.
    return unitAt(pair[1]);
}
