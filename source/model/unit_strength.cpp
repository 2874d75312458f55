// The strength of a unit of one kind in one situation, summed over its equipment slots.
#include "model/unit_strength.h"

#include <algorithm>
#include <cmath>

#include "model/calendar_figures.h"
#include "model/equipment_queries.h"
#include "model/hex_map.h"
#include "model/map_scale.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

// Works out how strong a unit is for one kind of strength in one situation. getUnitStrength is the
// main path: it settles the mode, the day or night phase and the terrain factors, adds up
// slotStrength over the slots, then adjusts the sum for handicaps, night, rail transport and
// quality. computeStrengthFactors has to run before the slots are weighed, because slotStrength
// just reads the factors it is given. Most of the arithmetic is on integers that truncate, so
// reordering multiplications and divisions changes results. The jet flag is shared state that
// keeps its value between calls.
bool lastAirUnitIsJet = false;

namespace {

using F = EquipmentFlag;

bool has(const EquipmentRecord& r, F flag) { return hasEquipmentFlag(r, flag); }

bool isMotorized(const EquipmentRecord& r)
{
    return has(r, F::MotorizedMovement) || has(r, F::SlowMotorizedMovement) || has(r, F::FastMotorizedMovement);
}

// HelicopterMovement alone does not make a record an aircraft here; one of the two altitude flags
// is needed.
bool isAircraft(const EquipmentRecord& r) { return has(r, F::LowAltitudeAircraft) || has(r, F::HighAltitudeAircraft); }

// Sums can outgrow 32 bits on the way (thousands of items times strengths times quality); they
// are carried wide and brought back within int at the end.
using Wide = long long;

int narrow(Wide v)
{
    // The lower bound is one above the smallest int, so a narrowed value can be negated without
    // overflow.
    return static_cast<int>(std::clamp<Wide>(v, -2147483647LL, 2147483647LL));
}

int forcePgwMultiplier(int force)
{
    // The array is indexed by force, so any force other than 0 or 1 gets 0, which the caller turns
    // into no bonus.
    return force == 0 || force == 1 ? forceVariables.forcePGWMultiplier[force] : 0;
}

// The movement-class factor of defence-like kinds: motorized, slow, static; 0 when none applies.
bool movementClassFactor(const EquipmentRecord& r, const StrengthFactors& f, Wide& v)
{
    // The first matching class wins, motorized before slow before static. Factors are tenths, so a
    // value of 20 with a factor of 35 becomes 70.
    if (isMotorized(r))
        v = v * f.motorizedFactor / 10;
    else if (has(r, F::SlowMovement))
        v = v * f.slowFactor / 10;
    else if (has(r, F::Static))
        v = v * f.staticFactor / 10;
    else
        return false;
    // True means that a class was found, even if its factor was a neutral 10. On false v is
    // untouched, and callers use that to apply the flat aircraft value or visibility instead.
    return true;
}

// Fire out of the unit's own hex in mode 2: guns that cannot move fire at a third, the others at
// two thirds, unless they are motorized, helicopters or long-range weapons.
void attackingPenalty(const EquipmentRecord& r, int mode, Wide& v)
{
    if (mode != kModeAttacking || isMotorized(r) || has(r, F::HelicopterMovement) || has(r, F::LongRange))
        return;
    // A value of 100 becomes 33 for static or fixed guns and 66 for the rest, since both divisions
    // truncate.
    if (has(r, F::Static) || has(r, F::Fixed))
        v = v / 3;
    else
        v = 2 * v / 3;
}

// Applies one of two reductions, not both. A nonzero vis means a precipitation mode and scales
// every item; otherwise armored transports alone are scaled by the unit's loss tolerance, so 80
// becomes 20 at 25 percent.
void visibilityOrLossTolerance(const CUnitType* unit, const EquipmentRecord& r, int vis, Wide& v)
{
    if (vis != 0)
        v = v * vis / 100;
    else if (has(r, F::Armored) && has(r, F::Transport))
        v = v * lossTolerancePercent(unit) / 100;
}

// Merges two factors as the root of the sum of their squares, so the larger one dominates: terrain
// 35 with deployment 50 gives the root of 3725, cut to 61. A neutral 10 on either side has to drop
// out first, because 10 with 10 would otherwise give 14 and plain ground would gain strength.
int combine(int terrain, int deployment)
{
    if (terrain == 10)
        return deployment;
    if (deployment == 10)
        return terrain;
    return static_cast<int>(std::sqrt(static_cast<double>(terrain * terrain + deployment * deployment)));
}

}  // namespace

int commandNeedOfSize(int size)
{
    static constexpr int kNeed[12] = {1, 1, 3, 5, 15, 20, 40, 80, 120, 400, 1200, 3600};
    // An unknown size yields 1 rather than 0 because slotStrength divides by this need.
    return size >= 0 && size < 12 ? kNeed[size] : 1;
}

int getDayNightPhase()
{
    // Longer turns are mixed whatever the calendar says about night. Without Advanced Rules a
    // night turn counts as day, so the night reductions below do not apply to it.
    if (scenarioCalendar.turnLength > 1)
        return 0;
    if (isCurrentTurnNight() && !advancedRulesAreOff())
        return 1;
    return 2;
}

int airVisibilityPercent(bool allWeather, int mode, int phase)
{
    // Here 0 means that visibility does not apply, not that nothing can be seen. Callers test for
    // it before scaling, and no precipitation mode can return it: the smallest result is 11.
    if (mode < kModeClear)
        return 0;
    // Moves the naval modes 11 to 13 onto 8 to 10, so both groups share the same percentages.
    if (mode > kModeHeavyRain)
        mode -= 3;
    if (allWeather)
        return mode == kModeHeavyRain ? 66 : 100;
    // Light rain gives 66, which becomes 44 in a mixed phase and 22 at night. All-weather
    // equipment has returned above and is not affected by the phase.
    int percent = mode == kModeClear ? 100 : mode == kModeLightRain ? 66 : 33;
    if (phase == 0)
        percent = percent * 2 / 3;
    else if (phase == 1)
        percent = percent / 3;
    return percent;
}

int lossTolerancePercent(const CUnitType* unit)
{
    if (advancedRulesAreOff() || !unitHasEquipment(unit) || !isGameInPlay())
        return 50;
    switch (unit->emphasis) {
    case 0: return 25;
    case 1: return 50;
    case 2: return 75;
    default: return 100;
    }
}

void computeStrengthFactors(StrengthFactors& f, const CUnitType* unit, int kind, int mode, int column, int row,
                            int percent)
{
    // Starts from neutral tens, so each early return below leaves usable factors.
    f = StrengthFactors{};
    const HexRef hex = makeHexRef(column, row);
    if (mode == kModeDefending) {
        // A fortification in the hex replaces both terrain and status. The five values equal the
        // fortified deployment column used further down, without any terrain merged in.
        if (hex.hexHasFortification()) {
            f = {30, 80, 45, 60, 50};
        } else {
            int status = unitStatus(unit);
            // Without Advanced Rules every status other than fortified or entrenched earns the
            // defending column, even one that would otherwise be neutral.
            if (advancedRulesAreOff() && status != kStatusFortified && status != kStatusEntrenched)
                status = kStatusDefending;
            // Deployment columns: fortified, entrenched, defending; any other status is neutral.
            const auto deployment = [status](int fortified, int entrenched, int defending) {
                return status == kStatusFortified ? fortified
                       : status == kStatusEntrenched ? entrenched
                       : status == kStatusDefending ? defending
                                                    : 10;
            };
            const bool denseUrban = hex.hexHasDenseUrban();
            // In each of these chains the first match decides and terrain does not add up, so the
            // tests run from the largest factor to the smallest. A hex with both dense urban and
            // forest gives slow movers 40, not 20 and not 60.
            int antiArmor = 10;
            if (denseUrban || hex.hexHasMountains())
                antiArmor = 35;
            else if (hex.hexHasUrban() || hex.hexHasBocage() || hex.hexHasMarsh() || advancedRulesAreOff())
                antiArmor = 20;
            const int motorized = denseUrban ? 15 : 10;
            int slow = 10;
            if (denseUrban || hex.hexHasBadlands())
                slow = 40;
            else if (hex.hexHasUrban() || hex.hexHasDunes() || hex.hexHasBocage() || hex.hexHasMountains())
                slow = 30;
            else if (hex.hexHasForest() || hex.hexHasHills() || hex.hexHasWadi())
                slow = 20;
            const int antiPersonnel = hex.hexHasBocage() ? 30 : hex.hexHasMountains() ? 15 : 10;
            int statics = 10;
            if (hex.hexHasBadlands())
                statics = 30;
            else if (denseUrban || hex.hexHasDunes() || hex.hexHasMountains())
                statics = 20;
            else if (hex.hexHasForest() || hex.hexHasHills() || hex.hexHasUrban() || hex.hexHasWadi() ||
                     hex.hexHasBocage())
                statics = 15;
            // An entrenched unit in dense urban terrain merges 35 with 35 here and gets 49, nearly
            // five times its neutral anti-armor value.
            f.antiArmorFactor = combine(antiArmor, deployment(50, 35, 20));
            f.motorizedFactor = combine(motorized, deployment(30, 15, 10));
            f.slowFactor = combine(slow, deployment(80, 30, 20));
            f.antiPersonnelFactor = combine(antiPersonnel, deployment(45, 30, 15));
            f.staticFactor = combine(statics, deployment(60, 20, 15));
        }
        // Only the three movement factors are scaled, as the headcount kind uses no others. The
        // clamp keeps them from falling below neutral: 80 at 50 percent becomes 40, while 15 at 50
        // percent would be 7 and is raised to 10.
        if (kind == kStrengthHeadcount) {
            f.staticFactor = std::clamp(f.staticFactor * percent / 100, 10, 100);
            f.slowFactor = std::clamp(f.slowFactor * percent / 100, 10, 100);
            f.motorizedFactor = std::clamp(f.motorizedFactor * percent / 100, 10, 100);
        }
        return;
    }
    // While attacking, the unit's own hex matters for the two fire kinds and the two defense
    // kinds; other kinds keep neutral factors.
    if (mode != kModeAttacking || (kind != 0 && kind != 1 && kind != 4 && kind != 5))
        return;
    const bool openRiver = (hex.hexHasRiver() || hex.hexHasCanal()) && !hex.isRiverFrozen();
    const bool openWater =
        (hex.hexHasShallowWater() || hex.hexHasSuperRiver() || hex.hexHasSuezCanal()) && !hex.isFrozen();
    // Ice cancels the penalty for rivers, canals and the shallower waters, but deep water has no
    // such exemption. Water is tested first, so a guerrilla unit in it takes the 7 and gets no
    // bonus.
    if (openRiver || hex.hexHasDeepWater() || openWater) {
        f.motorizedFactor = f.slowFactor = f.antiPersonnelFactor = f.antiArmorFactor = 7;
    } else if (isGuerrillaUnit(unit) && hex.isOnMap() && (hex.tile->turnState & kHexCaptured) == 0) {
        // Reached only on the map, which is checked before the tile is read, and while the hex
        // lacks the captured bit. Motorized and static factors stay neutral.
        f.slowFactor = f.antiPersonnelFactor = f.antiArmorFactor = 20;
    }
}

int slotStrength(const CUnitType* unit, int slot, int kind, int mode, int distance, const StrengthFactors& factors,
                 int phase, bool nuclearOrder)
{
    if (!isUnitInTable(unit) || slot < 0 || slot >= kSlotsPerUnit)
        return 0;
    const EquipmentSlot& s = unit->slots[slot];
    if (s.type < 0 || s.type >= kEquipmentTypeCount)
        return 0;
    const EquipmentRecord& r = equipmentTable[s.type];
    // Held wide so that the products with n below are computed in 64 bits.
    const Wide n = s.number;
    const int force = unitForce(unit);
    const int vis = airVisibilityPercent(has(r, F::AllWeather), mode, phase);
    const auto range = [&](int fireMode) { return equipmentEffectiveRange(s.type, force, fireMode); };
    // Active modes drop equipment without the Active Defender flag, but only in the cases that
    // test this value; the other kinds ignore it.
    const bool activeOnly = mode == kModeRawActive || mode == kModeActive;
    // The multiplier is a percentage added on top: 100 with a multiplier of 50 becomes 150.
    const auto pgw = [&](Wide& v) {
        if (has(r, F::PrecisionGuidedWeapon))
            v += v * forcePgwMultiplier(force) / 100;
    };
    Wide v = 0;
    switch (kind) {
    case kStrengthAntiArmor:
        if (range(0) < distance)
            return 0;
        // An optics factor of 25 is neutral. With factor 30, AT 8 and 5 items the value is 30 * 8
        // * 5 / 25, or 48; raw mode leaves optics out and gives 40.
        v = mode == kModeRaw ? r.AT * n : opticsFactor(s.type) * r.AT * n / 25;
        v = v * factors.antiArmorFactor / 10;
        if (activeOnly && !has(r, F::ActiveDefender))
            return 0;
        attackingPenalty(r, mode, v);
        pgw(v);
        visibilityOrLossTolerance(unit, r, vis, v);
        break;
    case kStrengthAntiPersonnel:
        if (range(0) < distance)
            return 0;
        v = r.effectiveAntiPersonnel * n;
        if (activeOnly && !has(r, F::ActiveDefender))
            return 0;
        if (mode != kModeRaw) {
            v = v * factors.antiPersonnelFactor / 10;
            attackingPenalty(r, mode, v);
        } else {
            pgw(v);
            visibilityOrLossTolerance(unit, r, vis, v);
        }
        break;
    case kStrengthActiveAntiAirHigh:
    case kStrengthAntiAirHigh:
    case kStrengthAntiAir:
        if (kind == kStrengthActiveAntiAirHigh && !has(r, F::ActiveDefender))
            return 0;
        // At night an air unit without night-capable equipment has no anti-air value, in whichever
        // slot its guns sit.
        if (phase == 1 && isAirUnit(unit) && !hasNightCapableEquipment(unit))
            return 0;
        if (equipmentAirDefenceRange(s.type) < distance || isUnitEmbarked(unit))
            return 0;
        // The high kinds count only equipment that can reach high altitude, at full value. The
        // general kind takes everything but weighs it: AA 10 with 6 items gives 60 for aircraft,
        // 20 for high-altitude guns and 24 for the rest.
        if (kind != kStrengthAntiAir) {
            if (has(r, F::HighAltitudeAA) || isAircraft(r) || has(r, F::HighLowAltitudeAA))
                v = r.AA * n;
        } else if (isAircraft(r)) {
            v = r.AA * n;
        } else if (has(r, F::HighAltitudeAA)) {
            v = r.AA * n / 3;
        } else {
            v = 2 * r.AA * n / 5;
        }
        if (vis != 0)
            v = v * vis / 100;
        break;
    case kStrengthDefense:
        if (range(0) < distance)
            return 0;
        v = r.effectiveDefense * n;
        if (activeOnly && !has(r, F::ActiveDefender))
            return 0;
        // Equipment without a movement class cannot profit from terrain. When defending, aircraft
        // count a flat 30 per item whatever their own defense value, and other items keep their
        // plain value.
        if (!movementClassFactor(r, factors, v)) {
            if (mode == kModeDefending)
                v = isAircraft(r) ? 30 * n : r.effectiveDefense * n;
            else if (vis != 0)
                v = v * vis / 100;
        }
        break;
    case kStrengthArmorDefense:
        if (!has(r, F::Armored) || range(0) < distance)
            return 0;
        v = r.effectiveDefense * n;
        if (!movementClassFactor(r, factors, v) && mode == kModeDefending && isAircraft(r))
            v = 30 * n;
        break;
    case kStrengthBombardment:
    case kStrengthShellWeight:
        if (range(1) < distance || !has(r, F::LongRange))
            return 0;
        if (kind == kStrengthShellWeight) {
            v = r.SHELL_W * n;
            // A target beyond the range of fire mode 0 but within that of mode 1 is hit at half
            // value.
            if (range(0) < distance)
                v /= 2;
        } else if (mode < kModeNavalClear) {
            v = r.effectiveAntiPersonnel * n;
            if (range(0) < distance)
                v /= 2;
            pgw(v);
        } else {
            v = equipmentBombardValue(s.type) * n;
        }
        // The warhead is added once per slot, not per item, so a slot with no items left still
        // contributes it. The range and long-range tests above still apply.
        if (nuclearOrder && kind == kStrengthBombardment)
            v += r.NUKE;
        // Under a nuclear order, a slot with a warhead ignores precipitation altogether, including
        // for its ordinary fire.
        if (!(nuclearOrder && r.NUKE != 0) && vis != 0)
            v = v * vis / 100;
        break;
    case kStrengthReconnaissance:
        if (has(r, F::Reconnaissance)) {
            Wide base = has(r, F::HelicopterMovement) ? 36 * n : 9 * n;
            if (isMotorized(r))
                base *= 2;
            if (distance <= 1) {
                v = base;
            } else {
                const int reach = range(0);
                // Falls off linearly with distance: reach 10, distance 4 and base 90 give 6 * 90 /
                // 10, or 54. Distance is at least 2 here, so a reach that passes the test cannot
                // be zero in the division.
                v = reach < distance ? 0 : (reach - distance) * base / reach;
            }
        } else if (has(r, F::ActiveDefender)) {
            v = isMotorized(r) ? n / 2 : n;
        }
        break;
    case kStrengthEngineering:
    case kStrengthRailRepair:
        if (!has(r, kind == kStrengthEngineering ? F::Engineer : F::RailRepair))
            return 0;
        // A full allowance of 0 or less (a file can hold it) counts as no movement spent.
        v = unit->fullMovement <= 0 ? 18 * n : unit->movementLeft * n * 18 / unit->fullMovement;
        break;
    case kStrengthCrossing:
        // The roles add up, so an item that is both an engineer and a major fording support counts
        // 27.
        if (has(r, F::Engineer))
            v += 9 * n;
        if (has(r, F::MajorFordingSupport))
            v += 18 * n;
        if (has(r, F::Transport) && has(r, F::Amphibious))
            v += 9 * n;
        break;
    case kStrengthMajorFording:
        if (has(r, F::MajorFordingSupport))
            v = 18 * n;
        break;
    case kStrengthHelicopterLift: {
        const int lift = has(r, F::HeavyTransportHelicopter)    ? 8
                         : has(r, F::MediumTransportHelicopter) ? 3
                         : has(r, F::LightTransportHelicopter)  ? 1
                                                                : 0;
        // Lift grows with the whole days in a turn, and the lower clamp gives turns shorter than a
        // day one full day of lift.
        const int days = std::clamp((hoursPerTurn(scenarioCalendar.turnLength) + 1) / 24, 1, 99);
        v = days * n * lift;
        break;
    }
    case kStrengthCommandSupport:
        if (has(r, F::Support) && isHeadquartersUnit(unit)) {
            const int need = commandNeedOfSize(unit->size);
            // Support items count up to the need, but at least half the slot's maximum counts even
            // after losses. Size 4 needs 15; with 6 items of a maximum of 20, the 10 wins over the
            // 6 and gives 66 percent.
            v = static_cast<Wide>(std::max(s.max / 2, std::min(s.number, need))) * 100 / need;
        }
        break;
    case kStrengthPolice:
        if (has(r, F::Police))
            v = 100 * n;
        break;
    case kStrengthHeadcount:
        if (range(0) < distance)
            return 0;
        v = 10 * n;
        if (!movementClassFactor(r, factors, v) && mode == kModeDefending && isAircraft(r))
            v = 30 * n;
        break;
    case kStrengthCombinedFire:
    case kStrengthCombinedFire14:
    case kStrengthCombinedFire20:
    case kStrengthCombinedFire21:
        if (range(0) < distance)
            return 0;
        v = static_cast<Wide>(r.effectiveAntiPersonnel + r.AT) * n;
        break;
    default:
        return 0;
    }
    // Damage is measured in hundredths of an item: 4 ships with damage 100 keep 300 of 400, so 80
    // becomes 60. The test of n guards the division, as a warhead can make v nonzero in an empty
    // slot.
    if (v != 0 && s.damage != 0 && n != 0 && isSeagoingNavalUnit(unit) &&
        (kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 6 || kind == 18 || kind == 20))
        v = v * (100 * n - s.damage) / n / 100;
    return narrow(v);
}

// Returns the adjusted total for the whole unit. Off the map, every mode except raw falls back to
// plain, because the other modes depend on a hex.
int getUnitStrength(const CUnitType* unit, int kind, int mode, int distance, int percent)
{
    if (!unitHasEquipment(unit))
        return 0;
    // Looks at the type in slot 0 even if that slot is empty. Calls for other units leave the flag
    // as the last air unit set it.
    if (isAirUnit(unit)) {
        const int type = unit->slots[0].type;
        lastAirUnitIsJet = type >= 0 && type < kEquipmentTypeCount &&
                           (equipmentTable[type].EQUIP1 == 269 || equipmentTable[type].EQUIP1 == 257);
    }
    StrengthFactors factors;
    int phase = 2;
    bool nuclearOrder = false;
    const bool onMap = isUnitOnMap(unit);
    if (mode == kModeActive) {
        if (!onMap)
            mode = kModePlain;
        // This mode takes the phase but not the hex factors, which stay neutral.
        phase = getDayNightPhase();
    } else if (mode != kModeRaw) {
        if (!onMap)
            mode = kModePlain;
        phase = getDayNightPhase();
        // Has to be read before the next test, which turns direct fire of ground units into plain
        // mode; after that a ground unit's nuclear order would go unnoticed.
        if ((mode == kModeDirectFire || mode >= kModeClear) && kind == kStrengthBombardment)
            nuclearOrder = unitStatus(unit) == kStatusNuclearAttack;
        if (mode == kModeDirectFire && !isAirUnit(unit) && !isAttackHelicopterUnit(unit) &&
            !isReconHelicopterUnit(unit))
            mode = kModePlain;
        computeStrengthFactors(factors, unit, kind, mode, unit->column, unit->row, percent);
    }
    // A slot without items adds nothing, except where the figure counts what the slot holds
    // besides its items: a headquarters' support by its maximum, a nuclear strike by its warhead.
    // Most slots of most units are empty, and lists weigh every unit of a force.
    const bool emptySlotsCount = kind == kStrengthCommandSupport || nuclearOrder;
    Wide v = 0;
    for (int slot = 0; slot < kSlotsPerUnit; ++slot) {
        const EquipmentSlot& s = unit->slots[slot];
        if (s.number == 0 && !emptySlotsCount)
            continue;
        // The range test has to come first because the type indexes the equipment table.
        if (s.type < 0 || s.type >= kEquipmentTypeCount || hasEquipmentFlag(equipmentTable[s.type], F::Invalid))
            continue;
        if (mode == kModeHeadcount)
            v += static_cast<Wide>(s.number) * 10;
        else
            v += slotStrength(unit, slot, kind, mode, distance, factors, phase, nuclearOrder);
    }
    const int force = unitForce(unit);
    if (kind == 7 || kind == 8 || kind == 9 || kind == 11 || kind == 12 || kind == 17) {
        if (kind == kStrengthReconnaissance && isSpecialForcesUnit(unit))
            v *= 2;
        if (isGameInPlay() && (computerSides == force || computerSides == 3)) {
            // Only a computer-run force is adjusted, and 3 matches either force. A handicap of 2
            // is neutral, since 2 + 8 is 10 tenths; 4 would give 12 tenths.
            const int handicap = computerPlayerActing != 0 ? 2 : GorrinHandicap;
            v = v * (handicap + 8) / 10;
        }
        v = static_cast<Wide>(static_cast<double>(v) / kmPerHex(1.0f));
    }
    if (kind == 8 || kind == 9 || kind == 11 || kind == 12)
        v = v * scenarioVariables.engineeringRate / 100;
    if (mode == kModeRaw || mode == kModeRawActive)
        return narrow(v);
    if (kind == 0 || kind == 1 || kind == 4 || kind == 5) {
        // With a value of 100 and night proficiency 50, a night turn gives 75 and a mixed one 87,
        // so night never costs the whole difference.
        const Wide night = v * forceVariables.forceNightProficiency[force] / 100;
        if (phase == 1)
            v = (v + night) / 2;
        else if (phase == 0)
            v = (3 * v + night) / 4;
    }
    if (unitStatus(unit) == kStatusOnTrain)
        v /= 4;
    Wide p = 0, r = 0, s = 0;
    if (isValidUnit(unit)) {
        p = unit->proficiency;
        r = unit->readiness;
        s = unit->supply;
    }
    Wide m = 100;
    if (isGameInPlay())
        m = isAirUnit(unit) ? forceVariables.globalAirHandicap[force] : forceVariables.globalHandicap[force];
    // Proficiency weighs twice as much as readiness or supply, and 400 stands for full quality.
    // Proficiency 33 with readiness and supply 100 sums to 266, so a value of 200 becomes 133 at
    // handicap 100. A unit that is not valid keeps three zeros and ends at 0.
    return narrow(((r + 2 * p + s) * m / 100) * v / 400);
}
