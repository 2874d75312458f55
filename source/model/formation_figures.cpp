// Figures of a formation (proficiency, supply, weighted centre, tests for the computer player)
// and of a whole force (unit value, reset at the start of play).
#include "model/formation_figures.h"

#include <algorithm>

#include "model/formation_table.h"
#include "model/hex_marks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_classes.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

// Derives figures for a formation from its units, and totals for a whole force from the unit
// table. Most formation queries walk the 32 slots through two shared visitors, one for units of
// the record's own force and one narrowed to those on the map with equipment. A record outside the
// formation table gets force 2, so each query gives a fixed fallback before reading it. Supply
// also flows the other way: setting it resizes a headquarters' Support slot, from which the supply
// figure may later be read back. The array below is filled by resetForceForPlay.
std::int32_t forceStartValue[2];

namespace {

int highestSlotWith(const CUnitType* unit, EquipmentFlag flag)
{
    // kSlotsPerUnit doubles as the "none" result, so callers must compare against it before
    // indexing slots.
    if (!isUnitInTable(unit))
        return kSlotsPerUnit;
    for (int slot = kSlotsPerUnit - 1; slot >= 0; --slot) {
        const int type = unit->slots[slot].type;
        // The type is range-checked before it indexes the equipment table; a slot with a type
        // outside the table is passed over.
        if (type >= 0 && type < kEquipmentTypeCount && hasEquipmentFlag(equipmentTable[type], flag))
            return slot;
    }
    return kSlotsPerUnit;
}

template <typename Visit>
void forEachFormationUnit(const FormationRecord* formation, Visit visit)
{
    const int force = formationForce(formation);
    if (force > 1)
        return;
    for (int index : formation->units) {
        // Empty slots and indexes belonging to the other force are skipped, so a visitor only
        // meets units of the formation's own force.
        if (index < 0 || index >= kUnitsPerForce * 2 || index / kUnitsPerForce != force)
            continue;
        visit(unitAt(index));
    }
}

// Units of the formation on the map with equipment.
template <typename Visit>
void forEachDeployedUnit(const FormationRecord* formation, Visit visit)
{
    forEachFormationUnit(formation, [&](CUnitType* unit) {
        if (isUnitOnMap(unit) && unitHasEquipment(unit))
            visit(unit);
    });
}

}  // namespace

int supportSlot(const CUnitType* unit) { return highestSlotWith(unit, EquipmentFlag::Support); }
int commandSlot(const CUnitType* unit) { return highestSlotWith(unit, EquipmentFlag::Command); }

void setHqSupportEquipment(CUnitType* unit, int supply)
{
    if (!isValidUnit(unit) || !isHeadquartersUnit(unit))
        return;
    const int slot = supportSlot(unit);
    if (slot >= kSlotsPerUnit)
        return;
    const int need = commandNeedOfSize(unit->size);
    // Works in whole percent, with need / 100 added to the percentage before scaling. A need of
    // 250 at supply 50 gives (2 + 50) * 250 / 100 = 130. The product is widened first so that it
    // can't overflow an int.
    const long long n = static_cast<long long>(need / 100 + supply) * need / 100;
    // The cap comes first and the floor of 1 last, so the slot never ends up empty: need 200 at
    // supply 100 computes 204 and is held at 200, while supply 0 with need 50 computes 0 and
    // becomes 1.
    const int v = static_cast<int>(std::max<long long>(std::min<long long>(need, n), 1));
    unit->slots[slot].number = v;
    unit->slots[slot].max = v;
    unit->slots[slot].damage = 0;
}

void setFormationSupply(FormationRecord* formation, int supply)
{
    if (formationForce(formation) > 1)
        return;
    for (int index : formation->units) {
        CUnitType* unit = unitAt(index);
        if (isValidUnit(unit) && isHeadquartersUnit(unit) && unitHasEquipment(unit)) {
            setHqSupportEquipment(unit, supply);
            // Only the first equipped headquarters in slot order is resized.
            break;
        }
    }
    // The percentage is stored even when no headquarters was found; formationSupplyValue falls
    // back on it.
    formation->supply = supply;
}

int formationSupplyValue(const FormationRecord* formation)
{
    if (formationForce(formation) > 1)
        return 0;
    int figure = 0;
    forEachFormationUnit(formation, [&](CUnitType* unit) {
        if (!isValidUnit(unit) || !isHeadquartersUnit(unit))
            return;
        // Each headquarters overwrites the figure, so the last one in slot order decides. One
        // without equipment gives half the stored supply.
        figure = unitHasEquipment(unit) ? getUnitStrength(unit, kStrengthCommandSupport, kModeRaw, 0, 0)
                                        : formation->supply / 2;
    });
    // Zero stands for "no figure", so a headquarters whose strength comes out as 0 yields the full
    // stored supply, just as having no headquarters does.
    return figure != 0 ? figure : formation->supply;
}

int formationProficiency(const FormationRecord* formation)
{
    if (formationForce(formation) > 1)
        return 0;
    // Outside play the stored value is returned unreduced, whatever state the headquarters is in.
    if (!isGameInPlay())
        return formation->proficiency;
    bool failed = false;
    forEachFormationUnit(formation, [&](CUnitType* unit) {
        if (failed || !isValidUnit(unit) || !isHeadquartersUnit(unit))
            return;
        const int slot = commandSlot(unit);
        // A headquarters fails when it has no equipment or its Command slot has run down to 0.
        // Having no Command slot at all is not a failure.
        if (!unitHasEquipment(unit) || (slot < kSlotsPerUnit && unit->slots[slot].number == 0))
            failed = true;
    });
    // Halved once however many headquarters fail, rounding down: 75 becomes 37.
    return failed ? formation->proficiency / 2 : formation->proficiency;
}

FormationCentre formationAverages(const FormationRecord* formation)
{
    // Summed wide: the weights of 32 strong units overflow 16 bits.
    long long w = 0, x = 0, y = 0;
    if (formationForce(formation) <= 1) {
        forEachFormationUnit(formation, [&](CUnitType* unit) {
            if (!isUnitFormedOnMap(unit))
                return;
            // The extra 1 lets a unit of zero strength still pull on the centre, and keeps the
            // divisor above zero. Strengths 9 and 29 at columns 10 and 20 weigh 10 and 30, giving
            // 700 / 40 = column 17.
            const long long weight = unitStrengthForKindCode(unit, kStrengthAntiPersonnel) + 1;
            w += weight;
            x += weight * unit->column;
            y += weight * unit->row;
        });
    }
    if (w <= 0)
        return {-1, -1, 0};
    // The divisions use the full sum; only the reported weight is capped to fit 16 bits.
    return {static_cast<std::int16_t>(x / w), static_cast<std::int16_t>(y / w),
            static_cast<std::int16_t>(std::min<long long>(w, 32767))};
}

int formationReadinessSupplyAverage(const FormationRecord* formation)
{
    if (formationForce(formation) > 1 || formation->emphasis == 2)
        return 100;
    long long readiness = 0, supply = 0;
    int n = 0;
    forEachDeployedUnit(formation, [&](CUnitType* unit) {
        ++n;
        if (isValidUnit(unit)) {
            readiness += unit->readiness;
            supply += unit->supply;
        }
    });
    // The two sums are averaged, then divided by the unit count. Readiness 80 and 60 with supply
    // 50 and 30 gives (80 + 140) / 2 / 2 = 55. With nothing deployed the answer is 100, not a
    // division by zero.
    return n == 0 ? 100 : static_cast<int>(((supply + readiness) / 2) / n);
}

bool formationAirborneReady(const FormationRecord* formation)
{
    if (formationForce(formation) > 1 || formation->emphasis == 2)
        return false;
    const int force = formationForce(formation);
    int n = 0, airborne = 0, outside = 0;
    forEachDeployedUnit(formation, [&](CUnitType* unit) {
        ++n;
        if (isAirborneUnit(unit))
            ++airborne;
        if (!testHexFlag(unit->column, unit->row, force))
            ++outside;
    });
    // In whole tenths, above 4 means at least half: 1 of 2 gives 5 and passes, 3 of 7 gives 4 and
    // fails. The two shares are counted separately, so different units may satisfy them. Testing n
    // first prevents a division by zero.
    return n > 0 && airborne * 10 / n > 4 && outside * 10 / n > 4;
}

bool formationHasAirDefence(const FormationRecord* formation)
{
    bool found = false;
    if (formationForce(formation) <= 1)
        forEachDeployedUnit(formation, [&](CUnitType* unit) {
            // Being an anti-aircraft unit isn't enough: one of the two strengths must be non-zero.
            // Once found is set, the strengths of later units are no longer computed.
            found = found || (isAntiAircraftUnit(unit) && (getUnitStrength(unit, kStrengthAntiAir, kModePlain, 1, 0) != 0 ||
                                                           getUnitStrength(unit, kStrengthAntiAirHigh, kModePlain, 1, 0) != 0));
        });
    return found;
}

bool formationHasFerryEngineer(const FormationRecord* formation)
{
    bool found = false;
    // Headquarters count here, unlike in the two tests that follow.
    if (formationForce(formation) <= 1)
        forEachDeployedUnit(formation, [&](CUnitType* unit) { found = found || isFerryEngineerUnit(unit); });
    return found;
}

bool formationHasAirTransportableUnit(const FormationRecord* formation)
{
    bool found = false;
    if (formationForce(formation) <= 1)
        forEachDeployedUnit(formation, [&](CUnitType* unit) {
            found = found || (!isHeadquartersUnit(unit) && isAirTransportableUnit(unit));
        });
    return found;
}

bool formationHasAirborneUnit(const FormationRecord* formation)
{
    bool found = false;
    if (formationForce(formation) <= 1)
        forEachDeployedUnit(formation,
                            [&](CUnitType* unit) { found = found || (!isHeadquartersUnit(unit) && isAirborneUnit(unit)); });
    return found;
}

int sumForceUnitValues(int force, int mode)
{
    if (force < 0 || force > 1)
        return 0;
    long long sum = 0;
    // Units lie in the table force by force, so a force's share is one contiguous range.
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (!unitHasEquipment(unit) || (mode != kModeRaw && !isUnitOnMap(unit)))
            continue;
        // Rounds each unit to the nearest 200 before summing: 99 adds 0, 100 adds 1, 300 adds 2.
        // Rounding the total instead would give another result.
        sum += (static_cast<long long>(getUnitStrength(unit, kStrengthAntiPersonnel, mode, 1, 0)) + 100) / 200;
    }
    return static_cast<int>(std::min<long long>(sum, 2147483647LL));
}

void resetForceForPlay(int force)
{
    if (force < 0 || force > 1)
        return;
    // Raw mode also counts units still off the map. Calling this again later would replace the
    // start value with the current one.
    forceStartValue[force] = sumForceUnitValues(force, kModeRaw);
    for (ReplacementNode& node : replacementPools[force])
        node.inventory = 0;
    for (int i = 0; i < 3; ++i) {
        forceVariables.globalRailcap[force][i] = 0;
        forceVariables.globalSeacap[force][i] = 0;
        forceVariables.globalAircap[force][i] = 0;
    }
}
