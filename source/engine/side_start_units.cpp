// Side-start unit updates: the command and control of a force's formations, the recovery of
// routed and reorganizing units, and the force values that movement and fire ask for.
#include "engine/side_start_units.h"

#include <algorithm>

#include "engine/turn_state.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_classes.h"
#include "model/unit_quality.h"
#include "model/unit_table.h"

namespace {

// Characteristics bits read here.
constexpr std::uint32_t kCharCombatMarks = 0x8013F0;
// Counted and cleared by formationPassesCommandCheck. It is not among the kCharPhaseActionBits, so
// clearing those leaves this mark in place.
constexpr std::uint32_t kCharPhaseAction = 0x400000;
// Shares its bit with kCharHeldOutOfPlay; setting or clearing one does the same to the other.
constexpr std::uint32_t kCharGarrison = kCharHeldOutOfPlay;

bool validForce(int force) { return force == 0 || force == 1; }

// A value of 3 means that the computer plays both sides; otherwise the value is compared with the
// force number.
bool computerOwns(int force) { return computerSides == 3 || computerSides == force; }

bool isLiveOnMap(const CUnitType* unit)
{
    return isUnitInTable(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

// The formation's units that are inside the table, on the map and with equipment.
template <typename Visit>
void forEachLiveUnit(const FormationRecord* formation, Visit visit)
{
    for (int index : formation->units) {
        CUnitType* unit = unitAt(index);
        if (isLiveOnMap(unit))
            visit(unit);
    }
}

// The computer's side has its values raised by the handicap option, the human side facing the
// computer lowered by it.
int applyHandicap(int force, int value)
{
    if (!isGameInPlay())
        return value;
    // An option of 2 changes nothing. At 4 a value of 50 becomes 60 for the computer and 40 for
    // the human facing it. A takeover by the computer uses the neutral 2. If the computer plays
    // both sides, both get the first formula.
    const int h = computerTakeover != 0 ? 2 : GorrinHandicap;
    if (computerOwns(force))
        return value * (h + 8) / 10;
    if (computerOwns(1 - force))
        return value * (12 - h) / 10;
    return value;
}

// The low 16 bits hold the current orders and the high 16 bits the ones before them, so the old
// orders must be read before the field is written.
void setOrdersKeepingPrevious(FormationRecord* formation, int orders)
{
    formation->orders = (static_cast<std::uint32_t>(formationOrders(formation)) << 16) | static_cast<std::uint32_t>(orders);
}

bool notifiesOnStatusChange(const CUnitType* unit) { return isAirUnit(unit) || isHelicopterUnit(unit); }

// Looks for another live headquarters of the same formation in the unit's hex or next to it. The
// unit itself is passed over, so a headquarters does not help its own recovery.
bool ownHeadquartersNear(const CUnitType* unit)
{
    const FormationRecord* formation = getUnitFormation(unit);
    if (formation == nullptr)
        return false;
    bool found = false;
    forEachLiveUnit(formation, [&](CUnitType* member) {
        if (found || member == unit || !isHeadquartersUnit(member))
            return;
        found = (member->column == unit->column && member->row == unit->row) ||
                areHexesAdjacent(member->column, member->row, unit->column, unit->row);
    });
    return found;
}

// An air unit or attack helicopter back in order takes up its standing mission again.
void resumeStandingMission(CUnitType* unit)
{
    // For these units the status numbers name air missions, so the constants used below do not
    // carry their ground meaning. If several mission marks are set, the first in the order of the
    // tests wins.
    if (!isAirUnit(unit) && !isAttackHelicopterUnit(unit))
        return;
    const std::uint32_t missions = unit->characteristics2;
    int target = -1;
    if ((missions & kChar2AirSuperiority) != 0)
        target = kStatusEntrenched;  // 4: air superiority
    else if ((missions & kChar2Interdiction) != 0)
        target = kStatusDefending;   // 3: interdiction
    else if ((missions & kChar2SeaInterdiction) != 0)
        target = kStatusAtSea;       // 23: sea interdiction
    else if ((missions & kChar2CombatSupport) != 0)
        target = kStatusFortified;   // 5: combat support
    if (target < 0 || unitStatus(unit) == target)
        return;
    // Packs the status as the orders are packed: the new one in the low 16 bits, the former one in
    // the high 16 bits.
    unit->status = (static_cast<std::uint32_t>(unitStatus(unit)) << 16) | static_cast<std::uint32_t>(target);
    notifyUnitChanged(getUnitIndex(unit));
}

}  // namespace

// Rolls how well a unit's communications work, from 1 to 100. The force's own draw is reduced by a
// draw on the enemy's electronic support. With e = 20, c = 50 and x = 30 a committed unit lands
// between 1 and 70, while any other draws up to 140 and is held between 50 and 100. A unit without
// equipment gets 100 and uses no draw.
int communicationsRoll(const CUnitType* unit)
{
    if (!isUnitInTable(unit) || !unitHasEquipment(unit))
        return 100;
    const int force = unitForce(unit);
    const int e = forceVariables.forceElectronicSupport[force];
    const int c = forceVariables.forceCommunication[force];
    const int x = forceVariables.forceElectronicSupport[1 - force];
    if ((unit->characteristics & kCharCommitted) != 0) {
        const int own = rnd(0, e + c);
        return std::clamp(own - rnd(0, x), 1, 100);
    }
    const int own = rnd(0, 2 * (e + c));
    return std::clamp(own - rnd(0, x), 50, 100);
}

// Reaches the formation's live units only; a member off the map or without equipment keeps the
// mark it had.
void setFormationGarrisonMark(int force, int index, bool on)
{
    const FormationRecord* formation = formationAt(force, index);
    if (formation == nullptr)
        return;
    forEachLiveUnit(formation, [&](CUnitType* unit) {
        if (on)
            unit->characteristics |= kCharGarrison;
        else
            unit->characteristics &= ~kCharGarrison;
    });
}

// True once any live unit carries a combat mark. Formations with manual orders answer false even
// in combat, so for them the release test in updateFormationCommandState depends on the turn
// alone.
bool formationIsEngaged(int force, int index)
{
    const FormationRecord* formation = formationAt(force, index);
    if (formation == nullptr || formationOrders(formation) == kOrdersManual)
        return false;
    bool engaged = false;
    forEachLiveUnit(formation, [&](CUnitType* unit) { engaged = engaged || (unit->characteristics & kCharCombatMarks) != 0; });
    return engaged;
}

// Decides whether a formation obeys this turn. It is not a plain query: it clears the
// kCharPhaseAction mark of each live unit as it counts them, so a second call would find k = 0 and
// pass more easily. It also uses two draws for every live unit before any result is known.
bool formationPassesCommandCheck(int force, int index)
{
    const FormationRecord* formation = formationAt(force, index);
    if (formation == nullptr || !validForce(force))
        return false;
    int n = 0;
    long long t = 0;
    int k = 0;
    bool embarkedGround = false;
    forEachLiveUnit(formation, [&](CUnitType* unit) {
        // A unit with another unit as its parent counts twice in n but adds its roll once to t,
        // which pulls the average down. Four units rolling 70, one of them divided, give 280 / 5 =
        // 56.
        const bool divided = unit->parent != getUnitIndex(unit) && isUnitInTable(unitAt(unit->parent));
        n += divided ? 2 : 1;
        t += static_cast<long long>(communicationsRoll(unit)) * getUnitQuality(unit) / 100;
        if ((unit->characteristics & kCharPhaseAction) != 0)
            ++k;
        unit->characteristics &= ~kCharPhaseAction;
        if (unitStatus(unit) == kStatusAtSea && !isAirUnit(unit) && !isAttackHelicopterUnit(unit))
            embarkedGround = true;
    });
    if (embarkedGround || (n > 0 && advancedRulesAreOff()))
        return true;
    if (n == 0)
        return false;
    // With a proficiency of 60 and the average of 56, e is 58 before the handicap. The test for n
    // == 0 above has to come first, as this line divides by n.
    const int e = applyHandicap(force, static_cast<int>((formationProficiency(formation) + t / n) / 2));
    if (rnd(1, 100) > forceVariables.globalHandicap[force])
        return false;
    if (scenarioCalendar.currentTurn == 0)
        return true;
    // The more marked units, the harder this is to pass. With n = 5 and k = 3 a roll of 3, 4 or 5
    // succeeds; with k at 0 or 1 it cannot fail. After a failure, e is the percentage chance on
    // the last roll.
    if (rnd(1, n) >= k)
        return true;
    return e >= rnd(1, 100);
}

// Brings the orders up to date and then sets the state: 1 if the command check is passed, 2 if it
// fails, 3 for static orders. The order changes form a chain on the local variable, which must
// follow each write so that the later tests and the final choice see the new orders.
void updateFormationCommandState(int force, int index)
{
    FormationRecord* formation = formationAt(force, index);
    if (formation == nullptr || !validForce(force) || !formationHasLiveUnits(formation, false))
        return;
    const bool ledByPerson = !isGameInPlay() || (!computerOwns(force) && computerTakeover == 0);
    int orders = formationOrders(formation);
    // Manual orders under a person are kept and settled here; further down they would be turned
    // into defend once released.
    if (ledByPerson && orders == kOrdersManual) {
        formation->state = formationPassesCommandCheck(force, index) ? 1 : 2;
        return;
    }
    // For a person, wait and hold become attack at once, without waiting for the release turn or
    // for combat.
    if (ledByPerson && (orders == kOrdersWait || orders == kOrdersHold)) {
        setOrdersKeepingPrevious(formation, kOrdersAttack);
        orders = kOrdersAttack;
    }
    auto released = [&] { return scenarioCalendar.currentTurn >= formation->untilTurn || formationIsEngaged(force, index); };
    if ((orders == kOrdersWait || orders == kOrdersDelay) && released()) {
        setOrdersKeepingPrevious(formation, kOrdersAttack);
        orders = kOrdersAttack;
    }
    // Hold and manual orders get this far only on a side the computer leads, since the steps above
    // have dealt with them for a person.
    if ((orders == kOrdersStatic || orders == kOrdersHold || orders == kOrdersManual) && released()) {
        setOrdersKeepingPrevious(formation, kOrdersDefend);
        orders = kOrdersDefend;
    }
    if (orders == kOrdersGarrison) {
        // The units are marked before the garrison orders turn into defend, because after that the
        // current orders no longer tell that this was a garrison.
        setFormationGarrisonMark(force, index, true);
        setOrdersKeepingPrevious(formation, kOrdersDefend);
        orders = kOrdersDefend;
    }
    // Static orders skip the check, so they use no draws here and the units keep their
    // kCharPhaseAction marks.
    if (isStaticTypeOrders(orders))
        formation->state = 3;
    else
        formation->state = formationPassesCommandCheck(force, index) ? 1 : 2;
}

// Ends the passing statuses of the last phase and lets units in disorder try to recover. A routed
// unit becomes reorganizing and rolls for recovery in the same call, so it can be mobile again
// straight away.
void updateUnitStatusAtSideStart(CUnitType* unit)
{
    if (!isLiveOnMap(unit))
        return;
    const int status = unitStatus(unit);
    int next = status;
    switch (status) {
    case kStatusMoving: case kStatusRetreated: case kStatusAdvanced:
    case kStatusTacticalReserveCommitted: case kStatusLocalReserveCommitted:
    case kStatusAttack: case kStatusLimitedAttack:
        next = kStatusMobile;
        break;
    case kStatusRouted:
        next = kStatusReorganizing;
        break;
    default:
        break;
    }
    if (next != status) {
        // Writes the bare status, so the former status in the high 16 bits is dropped.
        unit->status = static_cast<std::uint32_t>(next);
        if (status == kStatusAttack || status == kStatusLimitedAttack || notifiesOnStatusChange(unit))
            notifyUnitChanged(getUnitIndex(unit));
    }
    if (next != kStatusReorganizing)
        return;
    // Each favourable condition adds a quarter, one on top of the other: 50 becomes 62 for a unit
    // not committed, 77 with supply and 96 with a headquarters near. The handicap comes before
    // these, and only for values below 100.
    int d = communicationsRoll(unit) * getUnitQuality(unit) / 100;
    if (d < 100)
        d = applyHandicap(unitForce(unit), d);
    if ((unit->characteristics & kCharCommitted) == 0)
        d += d * 25 / 100;
    if ((unit->characteristics & kCharInSupply) != 0)
        d += d * 25 / 100;
    if (ownHeadquartersNear(unit))
        d += d * 25 / 100;
    // Recovery needs a roll below d, so 96 succeeds in 95 cases of 100 and anything above 100 is
    // certain. Without the command and control option or the advanced rules no roll is made and
    // every such unit recovers.
    if (!advancedRulesAreOff() && gameOptions.option[kOptionCommandAndControl] != 0 && d <= rnd(1, 100))
        return;
    unit->status = kStatusMobile;
    if (notifiesOnStatusChange(unit))
        notifyUnitChanged(getUnitIndex(unit));
    resumeStandingMission(unit);
}

// Settles the formations first and then the units. Both steps draw random numbers, so swapping
// them would change the results of a replayed sequence.
void checkCommandAndControl(int force)
{
    if (!validForce(force))
        return;
    for (int index = 0; index < kFormationsPerForce; ++index)
        updateFormationCommandState(force, index);
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i)
        updateUnitStatusAtSideStart(unitAt(i));
}

// Returns 100 for an unknown force or when no game is in play; otherwise the force's own value,
// which may differ.
int forceHandicap(int force)
{
    if (!isGameInPlay() || !validForce(force))
        return 100;
    return forceVariables.globalHandicap[force];
}

// The force's handicap minus its enemy's: 90 against 70 gives 20 for the one side and -20 for the
// other.
int handicapDifference(int force)
{
    if (!isGameInPlay() || !validForce(force))
        return 0;
    return forceVariables.globalHandicap[force] - forceVariables.globalHandicap[1 - force];
}

// The draw is made before the force is checked, so an invalid force also uses one number. A
// communication value of 100 passes on every draw, and a value of 0 only when the draw is 0.
bool communicationCheck(int force)
{
    const int draw = rnd(0, 100);
    return validForce(force) && forceVariables.forceCommunication[force] >= draw;
}

bool electronicSupportContest(int force)
{
    if (!validForce(force))
        return false;
    // The enemy draws first, and that order is part of the random sequence. A tie goes to the
    // enemy, so a force with no electronic support cannot win.
    const int enemy = rnd(0, forceVariables.forceElectronicSupport[1 - force]);
    const int own = rnd(0, forceVariables.forceElectronicSupport[force]);
    return enemy < own;
}
