// The unit table of both forces and the tests and operations every unit rule starts from.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include "model/unit_record.h"

// Force 1 holds indexes 0..9999, force 2 10000..19999; entry 20000 is the null unit, blank and
// never valid, returned by every lookup of no unit so callers may read it without a test.
extern CUnitType unitTable[kUnitCount + 1];
inline CUnitType* const nullUnit = &unitTable[kNoUnit];

// These lookups are inline: route searches ask them for every unit of every hex they price.

// True when the pointer names one of the 20,000 records (the null unit is outside).
inline bool isUnitInTable(const CUnitType* unit)
{
    // Compared as addresses: the pointer may come from anywhere.
    const auto address = reinterpret_cast<std::uintptr_t>(unit);
    const auto first = reinterpret_cast<std::uintptr_t>(&unitTable[0]);
    const auto end = reinterpret_cast<std::uintptr_t>(&unitTable[kUnitCount]);
    return address >= first && address < end && (address - first) % sizeof(CUnitType) == 0;
}

// Index 0..19999 to its record; anything else to the null unit.
inline CUnitType* unitAt(int index)
{
    if (index < 0 || index >= kUnitCount)
        return nullUnit;
    return &unitTable[index];
}

// Record to index; 20000 for anything outside the table.
inline int getUnitIndex(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return kNoUnit;
    return static_cast<int>(unit - unitTable);
}

// 0 or 1; 2 for anything outside the table.
inline int unitForce(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return 2;
    return getUnitIndex(unit) / kUnitsPerForce;
}

// Current and previous status of the status word.
inline int unitStatus(const CUnitType* unit) { return static_cast<int>(unit->status & 0xFFFF); }
inline int previousUnitStatus(const CUnitType* unit) { return static_cast<int>(unit->status >> 16); }
// The whole status word, and its previous-status half as stored.
inline std::uint32_t& unitStatusWord(CUnitType* unit) { return unit->status; }
inline std::uint16_t previousStatusHalf(const CUnitType* unit) { return static_cast<std::uint16_t>(unit->status >> 16); }
// The unit named by the second word of an index pair (a pair of unit indexes stored side by
// side); the null unit for a negative index or 20000 and above.
CUnitType* unitOfIndexPair(const std::int32_t (&pair)[2]);

// The unit name as text, ending at the terminator or at the last byte of the field.
std::string_view unitName(const CUnitType* unit);
// Copies `text` into the name, cut to 16 characters.
void setUnitName(CUnitType* unit, std::string_view text);

bool isValidUnit(const CUnitType* unit);
inline bool unitHasEquipment(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return false;
    for (const EquipmentSlot& slot : unit->slots)
        if (slot.number > 0)
            return true;
    return false;
}
bool isUnitOnMap(const CUnitType* unit);
// On the map with items on hand (a unit of the table whatever its slots' maximums).
bool isOnMapWithEquipment(const CUnitType* unit);
bool isWholeUnit(const CUnitType* unit);
bool isUnitFormedOnMap(const CUnitType* unit);
bool isOnTrain(const CUnitType* unit);
bool isAirTransported(const CUnitType* unit);
bool isAirmobileLifted(const CUnitType* unit);
bool isShipEmbarked(const CUnitType* unit);
bool isStatus23Unit(const CUnitType* unit);
bool isUnitEmbarked(const CUnitType* unit);

// The first slot with items on hand; with `onMapOnly` a unit off the map has none.
bool firstEquipmentSlot(const CUnitType* unit, bool onMapOnly, int& slot);

// Units of the unit's hex stack that were divided from it and are still formed there.
int countSubUnitsInHex(const CUnitType* unit, int column, int row);

// Status setter that keeps the previous status for the order and transport statuses.
void setUnitStatus(CUnitType* unit, int status);
// Stores only the new code (previous cleared) when it differs from the current one.
void replaceUnitStatus(CUnitType* unit, int status);

// The unit-change hook: every registered listener is called with the index (20000 = any unit).
using UnitChangeListener = std::function<void(int unitIndex)>;
// The registry notifyUnitChanged walks, in the order of its keys: a listener's identity to its
// callback, which the listener keeps alive while it is attached.
using UnitChangeRegistry = std::map<const void*, const UnitChangeListener*>;
UnitChangeRegistry& unitChangeRegistry();
// A listener the registry keeps itself, for callers that never detach; cleared by
// clearUnitChangeListeners, which leaves attached listeners alone (they detach themselves).
void addUnitChangeListener(UnitChangeListener listener);
void clearUnitChangeListeners();
// Calls every callback with the index. The keys are taken first, so a callback may attach or
// detach listeners (open or close panels) while the walk runs; a detached one is skipped.
void notifyUnitChanged(int unitIndex);

// Blank cadre; with `withForceIcon` the force's default infantry icon.
void resetUnitRecord(CUnitType* unit, bool withForceIcon);
void takeUnitOffMap(CUnitType* unit);

CUnitType* findUnitByName(std::string_view name);
int countValidUnits(int force);
CUnitType* findFreeUnitSlot(int force);
CUnitType* lastLiveUnit(int force);

int unitQualityScore(const CUnitType* unit);
// Capability bits of air units, -1 until computed.
std::int32_t& unitCapabilityCache(const CUnitType* unit);
int getReplacementPriorityPercent(const CUnitType* unit);
// A unit on the map, with equipment and in supply, not carried by train or ship, that is either
// well supplied and trained (supply + proficiency at least 100) or stands where its force's
// supply reaches at least the overextension threshold.
bool canReceiveReplacements(const CUnitType* unit);
