// The outcome of fire on a unit and the morale check behind it.
#include "combat/morale.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "combat/assault_ratio.h"
#include "combat/combat_log.h"
#include "combat/fire_kind.h"
#include "combat/retreat.h"
#include "combat/support_fire.h"
#include "engine/disembarking.h"
#include "model/unit_relations.h"
#include "model/attack_orders.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "engine/unit_division.h"
#include "model/unit_quality.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

namespace {

// Settles what a unit does after it has taken fire. resolveUnitCombatOutcome first tests whether
// too few items are left to go on, then turns the losses into an ouch value for moraleCheck and,
// if that fails, lets giveWay and perhaps rout change the status. moraleCheck reports
// demoralization through the kCharDemoralized flag on the unit, which the later steps read, so it
// has to run before them. Random draws are spread through these steps, and moving one shifts the
// results of those after it. The readiness loss comes last.
constexpr const char* kMoraleLog = "Combat   :      ";

int clampToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

// The air mission a unit was flying, kept so that it can take it up again.
void rememberAirMission(CUnitType* unit, int status)
{
    // Air units use the ground postures as missions, so Defending stands for interdiction here and
    // Entrenched for air superiority.
    switch (status) {
    case kStatusDefending: unit->characteristics2 |= kChar2Interdiction; break;
    case kStatusEntrenched: unit->characteristics2 |= kChar2AirSuperiority; break;
    case kStatusFortified: unit->characteristics2 |= kChar2CombatSupport; break;
    case kStatusAtSea: unit->characteristics2 |= kChar2SeaInterdiction; break;
    default: break;
    }
}

// Morale failed: the unit gives up its mission or its ground. Answers whether it was beaten
// already (retreated or routed before this fire).
bool giveWay(CUnitType* unit)
{
    const int status = unitStatus(unit);
    if (isAirUnit(unit) || isAttackHelicopterUnit(unit)) {
        rememberAirMission(unit, status);
        // A demoralized unit has to reorganize; one that failed without that flag is mobile again
        // at once.
        replaceUnitStatus(unit, (unit->characteristics & kCharDemoralized) != 0 ? kStatusReorganizing : kStatusMobile);
        unit->targetColumn = kOffMap;
        return false;
    }
    if (isSeagoingNavalUnit(unit)) {
        replaceUnitStatus(unit, kStatusRetreated);
        unit->targetColumn = kOffMap;
        return false;
    }
    const bool beaten = status == kStatusRetreated || status == kStatusRouted;
    // Reorganizing drops straight to routed, routed stays routed, and the other statuses become
    // retreated.
    if (status == kStatusReorganizing) {
        replaceUnitStatus(unit, kStatusRouted);
    } else if (status != kStatusRouted) {
        // The unit leaves the train while its status still says it is on one.
        if (status == kStatusOnTrain)
            disembarkUnit(unit, true);
        replaceUnitStatus(unit, kStatusRetreated);
    }
    unit->targetColumn = kOffMap;
    return beaten;
}

// A demoralized ground unit may rout, and a routed one may break. Answers whether it evaporated.
bool rout(CUnitType* unit, int base)
{
    // This test and the next need a draw below base and then a failed quality roll. With base 40
    // the draws 1 to 39 go on to the roll; a base of 1 or less cannot rout. The roll is skipped
    // after a high draw, so swapping the two would change the random sequence.
    if (!(rnd(1, 100) < base && !rollUnitQualityCheck(unit, 100)))
        return false;
    replaceUnitStatus(unit, kStatusRouted);
    unit->readiness = scenarioVariables.minimumReadiness;
    unit->emphasis = 0;
    if (!(rnd(1, 100) < base && !rollUnitQualityCheck(unit, 100)))
        return false;
    // A second failure destroys a unit with this mark if it cannot be divided; if it can, it stays
    // routed and loses the mark.
    if ((unit->characteristics & kCharBreaksUp) != 0) {
        if (!canDivideUnit(unit)) {
            evaporateUnit(unit, false, true);
            return true;
        }
        unit->characteristics &= ~kCharBreaksUp;
    }
    replaceUnitStatus(unit, kStatusRouted);
    return false;
}

}  // namespace

// With runtime52 at 100, 6 weighted losses among 40 items give 15. The product is taken in 64 bits
// before clamping, and 0 items divide by 1.
int ouchBase(int weightedLosses, int itemsBefore)
{
    return clampToInt(static_cast<std::int64_t>(scenarioVariables.runtime52) * weightedLosses /
                      std::max(itemsBefore, 1));
}

void resolveUnitCombatOutcome(CUnitType* unit, int fireKind, bool exemptA, int column, int row, int statusBefore,
                              bool notFlanked, int attritionPercent, int itemsBefore, int authorizedItems,
                              int weightedLosses, int itemsLeft, bool exemptB)
{
    if (!isUnitInTable(unit))
        return;
    const std::int64_t left = std::max(itemsLeft, 0);
    bool evaporated = false;
    // With 100 authorized items, 10 or fewer left end the unit, 11 to 24 call for the quality
    // check, and 25 or more pass. A unit with nothing left evaporates even if its authorized count
    // is 0.
    if (authorizedItems >= 10 * left) {
        evaporated = true;
    } else if (authorizedItems > 4 * left) {
        // The quality draw comes first, whatever kind of unit this is.
        const bool holds = rollUnitQualityCheck(unit, 100) || isSeagoingNavalUnit(unit) || isAirUnit(unit);
        evaporated = !holds;
    }
    if (evaporated) {
        evaporateUnit(unit, false, true, true);
        readinessUnderFire(unit, column, row, 0);
        return;
    }
    const int base = ouchBase(weightedLosses, itemsBefore);
    // Attrition adds half, all or one and a half times base, and a flanked unit without exemptB
    // adds another half. Base 20 at 60 percent attrition and flanked makes extra 20 + 10 and ouch
    // 50, which leaves no draw of 1 to 50 that passes as low casualties.
    int extra = 0;
    if (attritionPercent > 75)
        extra = clampToInt(3 * static_cast<std::int64_t>(base) / 2);
    else if (attritionPercent > 50)
        extra = base;
    else if (attritionPercent > 25)
        extra = base / 2;
    if (!exemptB && !notFlanked)
        extra = clampToInt(static_cast<std::int64_t>(extra) + base / 2);
    const int ouch = clampToInt(static_cast<std::int64_t>(base) + extra);
    if (moraleCheck(ouch, 50, exemptA, unit, column, row, fireKind, exemptB)) {
        const bool beaten = giveWay(unit);
        const bool demoralized = (unit->characteristics & kCharDemoralized) != 0;
        // A unit that had already retreated or routed is not tested for rout by the same fire. The
        // test uses base, not the raised ouch.
        if (isGroundUnit(unit) && !isSeagoingNavalUnit(unit) && demoralized && !beaten &&
            fireKind != kFireAntiAirLow && fireKind != kFireBombardment && fireKind != kFireAirCombat)
            evaporated = rout(unit, base);
    }
    if (!evaporated && isOnMap(unit->column, unit->row) && unitHasEquipment(unit)) {
        // giveWay may have overwritten the earlier status. A unit that was at sea gets it back;
        // one that has left its train loses its remaining movement.
        if (statusBefore == kStatusAtSea) {
            setUnitStatus(unit, kStatusAtSea);
        } else if (statusBefore == kStatusOnTrain && unitStatus(unit) != kStatusOnTrain) {
            unit->characteristics |= kCharLostEmbarkMovement;
            unit->movementLeft = 0;
        }
    }
    readinessUnderFire(unit, column, row, evaporated ? 0 : base);
}

bool moraleCheck(int ouch, int threshold, bool exemptA, CUnitType* unit, int column, int row, int fireKind,
                 bool exemptB)
{
    combatLog(kMoraleLog, "Check morale: %s, ouch=%d,ouch threshold=%d.", getUnitFullName(unit).c_str(), ouch,
              threshold);
    // With threshold 50 and ouch 20 the draws 21 to 50 pass, so 40 percent go on to the checks
    // below; an ouch of 0 passes at once.
    if (rnd(1, threshold) > ouch) {
        combatLog(kMoraleLog, "Morale check passed (low casualties).");
        return false;
    }
    bool failed = false;
    // The steps run downwards, and a failure noted in `failed` stands whatever follows: later
    // steps just decide whether demoralization comes on top. With exemptA or exemptB the ratio
    // check alone can fail the unit.
    enum class Next { Ratio, Deployment, Demoralize, Verdict };
    Next next = Next::Ratio;
    if (!exemptA && !exemptB) {
        const int tolerance = getUnitLossTolerance(unit);
        // Tolerance 0 is sure to fail, 1 fails half the time and 2 cannot fail. The second draw
        // then skips the ratio check in two of three cases for tolerance 0 and one of three for 1.
        if (rnd(0, 1) >= tolerance) {
            combatLog(kMoraleLog, "Morale check failed (loss tolerance exceeded).");
            failed = true;
            if (rnd(0, 2) > tolerance)
                next = Next::Deployment;
        }
    }
    if (next == Next::Ratio) {
        if (assaultRatioCheck(unit, fireKind))
            next = Next::Demoralize;
        else if (exemptA || exemptB)
            next = Next::Verdict;
        else
            next = Next::Deployment;
    }
    if (next == Next::Deployment)
        next = hexPassivePercent(column, row) > 90 ? Next::Demoralize : Next::Verdict;
    if (next == Next::Demoralize) {
        // Such a unit is spared demoralization, but a loss tolerance failure from above still
        // counts.
        const bool navalAirWithBase =
            getUnitMovementClass(unit, false) == 9 && airBaseCapacity(column, row, 3) != 0;
        if (!navalAirWithBase) {
            unit->characteristics |= kCharDemoralized;
            combatLog(kMoraleLog, "Morale check failed (demoralized).");
            return true;
        }
    }
    if (failed)
        return true;
    combatLog(kMoraleLog, "Morale check passed (quality or deployment).");
    return false;
}
