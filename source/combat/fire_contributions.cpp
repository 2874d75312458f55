// The fire steps of a battle round and the bookkeeping of its participants.
#include "combat/fire_contributions.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "combat/air_penetration.h"
#include "combat/attrition.h"
#include "combat/battle_resolution.h"
#include "combat/battle_roles.h"
#include "combat/battle_table.h"
#include "combat/combat_inventory.h"
#include "combat/combat_log.h"
#include "combat/fire_kind.h"
#include "combat/support_fire.h"
#include "engine/assault_checks.h"
#include "engine/hex_entry.h"
#include "engine/move_path.h"
#include "engine/movement_costs.h"
#include "engine/side_start_units.h"
#include "engine/spotting.h"
#include "model/attack_orders.h"
#include "model/equipment_queries.h"
#include "model/game_news.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/map_scale.h"
#include "model/play_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "combat/fire_targets.h"
#include "base/text_helpers.h"
#include "model/unit_classes.h"
#include "model/unit_quality.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

namespace {

// The strength kind whose total is held down by the crowding of the hex.
constexpr int kBombardmentDefenceKind = 19;
constexpr int kNewsBreaksOff = 4;
constexpr int kNewsEntersBattle = 5;

// Totals are summed in 64 bits and pinned to the int range here, so a huge sum stays at the limit
// instead of wrapping to the other sign.
int clampToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

// Widens the result so that callers can multiply two strengths without overflowing an int.
std::int64_t strength(const CUnitType* unit, int kind, int mode, int distance, int extra = 0)
{
    return getUnitStrength(unit, kind, mode, distance, extra);
}

bool isAirOrAttackHelicopter(const CUnitType* unit) { return isAirUnit(unit) || isAttackHelicopterUnit(unit); }

// The table test comes first because the later tests read the unit's fields.
bool onMapWithEquipment(const CUnitType* unit)
{
    return isUnitInTable(unit) && isOnMap(unit->column, unit->row) && unitHasEquipment(unit);
}

bool adjacentToBattle(const BattleLocation& battle, const CUnitType* unit)
{
    return areHexesAdjacent(battle.column, battle.row, unit->column, unit->row);
}

// Every unit of a force in index order.
template <typename Visit>
void forEachForceUnit(int force, Visit visit)
{
    // Any other force number visits nobody, which keeps the index below within the two forces'
    // blocks of the unit table.
    if (force != 0 && force != 1)
        return;
    for (int i = 0; i < kUnitsPerForce; ++i)
        visit(unitAt(force * kUnitsPerForce + i));
}

// The attacker test is repeated just before each visit, so a unit that lost its order or equipment
// during an earlier visit is passed over.
template <typename Visit>
void forEachBattleAttacker(const BattleLocation& battle, Visit visit)
{
    for (CUnitType* unit : battle.attackers)
        if (isBattleAttacker(battle, unit))
            visit(unit);
}

// Units of the battle hex, seagoing ships left out when asked.
template <typename Visit>
void forEachBattleHexUnit(const BattleLocation& battle, bool skipShips, Visit visit)
{
    forEachUnitInHex(battle.column, battle.row, [&](CUnitType* unit) {
        if (!skipShips || !isSeagoingNavalUnit(unit))
            visit(unit);
    });
}

void markAndRecord(CUnitType* unit, int role)
{
    const std::uint32_t flags = markUnitEngaged(unit);
    setUnitBattleRole(unit, flags != 0, role != 0);
}

}  // namespace

// The equipment is booked as engaged only on the first marking, so repeated calls in a battle do
// not count a unit twice. The result is 0 only for a unit outside the table, since the engaged
// flag is otherwise set by then; markAndRecord relies on that.
std::uint32_t markUnitEngaged(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return 0;
    if ((unit->characteristics & kCharEngaged) == 0) {
        unit->characteristics |= kCharEngagedShown | kCharEngaged;
        const int force = unitForce(unit);
        for (const EquipmentSlot& slot : unit->slots)
            if (slot.number > 0)
                bookCombatCount(force, slot.type, kLossEngaged, slot.number);
    }
    return unit->characteristics;
}

void markDefendersEngaged(const BattleLocation& battle, int role)
{
    for (CUnitType* unit : battle.targets)
        if (unitHasEquipment(unit))
            markAndRecord(unit, role);
}

void markAttackersEngaged(const BattleLocation& battle, int role)
{
    for (CUnitType* unit : battle.attackers)
        if (unitHasEquipment(unit))
            markAndRecord(unit, role);
}

// Works on whatever stands in the hex now, whereas markDefendersEngaged goes by the battle's own
// target list.
void markHexUnitsEngaged(int column, int row, int role)
{
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if (unitHasEquipment(unit))
            markAndRecord(unit, role);
    });
}

// Having this hex as target is not enough: the unit must also hold an attack order, be on the map
// and have equipment left.
bool isBattleAttacker(const BattleLocation& battle, const CUnitType* unit)
{
    return onMapWithEquipment(unit) && hasAttackOrder(unit) && unit->targetColumn == battle.column &&
           unit->targetRow == battle.row;
}

// Sums the attackers' strength in r, and their plain strength in z for the density limit. With
// kStrengthAntiArmor it is more than a query: it also enters each counted attacker in the combat
// inventory, raises its proficiency and spends its attack supply, so a second call for that kind
// would charge the units again.
int attackerStrengthOfKind(const BattleLocation& battle, int force, int kind, int roundOffset, bool adjacentOnly)
{
    std::int64_t r = 0;
    std::int64_t z = 0;
    bool continuePosted = false;
    forEachBattleAttacker(battle, [&](CUnitType* unit) {
        // The role is set before the adjacency filter, so distant attackers are recorded even when
        // their strength is left out.
        setUnitBattleRole(unit, true, false);
        if (adjacentOnly && !adjacentToBattle(battle, unit))
            return;
        const int d = hexDistance(battle.column, battle.row, unit->column, unit->row);
        // Aircraft and attack helicopters add to r only and get neither the limited-attack halving
        // nor the reconnaissance bonus.
        if (isAirOrAttackHelicopter(unit)) {
            if (isActiveOnMap(unit))
                r += unitFireStrengthAtHex(unit, battle.column, battle.row, kind);
        } else {
            if (unitStatus(unit) == kStatusLimitedAttack) {
                r += strength(unit, kind, kModeAttacking, d) / 2;
                z += strength(unit, kind, kModePlain, d) / 2;
            } else {
                r += strength(unit, kind, kModeAttacking, d);
                z += strength(unit, kind, kModePlain, d);
            }
            // In the opening round reconnaissance adds a percentage: strength 200 with
            // reconnaissance 30 brings 60 more. Later rounds have a roundOffset other than 0 and
            // go without it.
            if (roundOffset == 0 && (kind == kStrengthAntiArmor || kind == kStrengthAntiPersonnel))
                r += strength(unit, kind, kModeAttacking, d) * strength(unit, kStrengthReconnaissance, kModePlain, d) /
                     100;
        }
        // Everything below happens once per attacker because only this one kind gets past the
        // test; the other kinds merely add up strength.
        if (kind != kStrengthAntiArmor || !onMapWithEquipment(unit))
            return;
        unit->characteristics |= kCharAntiArmourCounted;
        addToCombatInventory(unit, 1);
        makeHexRef(unit->column, unit->row).tile->turnState &= ~(kHexExclusionZone1 | kHexExclusionZone2);
        raiseUnitProficiency(unit);
        // One news line per call is enough, however many units attack. With roundOffset 2, start
        // round 1 and 3 rounds used it names round 7.
        if (roundOffset != 0 && !continuePosted) {
            continuePosted = true;
            postNews(0, printfText("%s %s %s %d.", std::string(forceName(force)).c_str(), CONTINUES_ATTACK_STRING,
                                   "to round",
                                   roundOffset + 1 + battleStartRound(force, battle.column, battle.row) +
                                       turnRoundsUsed));
        }
        spendAttackSupply(unit, false);
    });
    // Only the bombardment defence kind is held down by crowding, and the number of attacked sides
    // goes into that limit.
    if (kind == kBombardmentDefenceKind)
        return densityLimitedStrength(clampToInt(r), clampToInt(z), attackDirectionCount(battle));
    return clampToInt(r);
}

// Sums the strength of the units in the battle hex. Aircraft never add to the sums; their presence
// matters only for the bombardment defence kind. With airOnly set, every other kind therefore
// yields 0.
int defenderStrengthOfKind(const BattleLocation& battle, int kind, bool noReconBonus, bool skipShips, bool airOnly,
                           int extra)
{
    std::int64_t o = 0;
    std::int64_t z = 0;
    bool airPresent = false;
    const bool deepWater = makeHexRef(battle.column, battle.row).hexHasDeepWater();
    forEachUnitInHex(battle.column, battle.row, [&](CUnitType* unit) {
        if (airOnly ? !isAirUnit(unit) : (skipShips && isSeagoingNavalUnit(unit)))
            return;
        setUnitBattleRole(unit, true, false);
        if (isAirUnit(unit)) {
            airPresent = true;
            return;
        }
        // Ground units over deep water count as a single point of defence each and contribute
        // nothing to any other kind.
        if (isGroundUnit(unit) && deepWater) {
            if (kind == kStrengthDefense)
                o += 1;
            return;
        }
        const std::int64_t defending = strength(unit, kind, kModeDefending, 0, extra);
        const std::int64_t plain = strength(unit, kind, kModePlain, 0, extra);
        o += defending;
        z += plain;
        // The bonus goes into both sums, so the density limit sees it too: 80 with reconnaissance
        // 25 becomes 100.
        if (!noReconBonus && (kind == kStrengthAntiArmor || kind == kStrengthAntiPersonnel)) {
            const std::int64_t recon = strength(unit, kStrengthReconnaissance, kModePlain, 0, extra);
            o += defending * recon / 100;
            z += plain * recon / 100;
        }
    });
    if (kind != kBombardmentDefenceKind)
        return clampToInt(o);
    // Aircraft alone leave both sums at 0 but still go through the density limit; a hex with
    // neither strength nor aircraft yields plain 0.
    if (airPresent || o != 0 || z != 0)
        return densityLimitedStrength(clampToInt(o), clampToInt(z), 1);
    return 0;
}

// Strength 30 against defence 199 gives 3000 / 200 = 15 points. Strength 1 against defence 399
// gives 100 / 400, which rounds down to 0 and leads to the draws: one from 0 to 100 must beat one
// from 0 to 399. A negative strength counts as 0, and with strength 0 the draw can never win.
int defensiveFireAttrition(int strength, int defence)
{
    const std::int64_t fire = static_cast<std::int64_t>(std::max(strength, 0)) * 100;
    const std::int64_t a = fire / std::max<std::int64_t>(static_cast<std::int64_t>(defence) + 1, 1);
    if (a != 0)
        return clampToInt(a);
    // Too weak for a whole point: one point by chance. The fire's draw comes first.
    const int x = rnd(0, clampToInt(fire));
    const int y = rnd(0, defence);
    return y < x ? 1 : 0;
}

// One attrition figure is worked out for the whole attack and then adjusted for each adjacent
// attacker by hexside and status. Units that the fire breaks are taken out of the battle on the
// spot.
void defensiveFireOnAttackers(const BattleLocation& battle, int strength, int kind, int defence)
{
    const int a = defensiveFireAttrition(strength, defence);
    bool strandedCheck = true;
    for (CUnitType* unit : battle.attackers) {
        if (!onMapWithEquipment(unit) || unit->targetColumn != battle.column || unit->targetRow != battle.row)
            continue;
        const int status = unitStatus(unit);
        // isBattleAttacker would not do here: retreated and routed units are still fired on while
        // this hex is their target, even without an attack order.
        if (!hasAttackOrder(unit) && status != kStatusRetreated && status != kStatusRouted)
            continue;
        if (!adjacentToBattle(battle, unit) || hasPendingAttackOrder(unit))
            continue;
        std::int64_t f = a;
        // The two hexside factors multiply: a figure of 5 becomes 15 across kind 20, 10 across
        // kind 19 and 30 across both. Bombardment, headquarters and coastal artillery units keep
        // the plain figure.
        if (!isBombardmentUnit(unit) && !isHeadquartersUnit(unit) && !isCoastalArtilleryUnit(unit)) {
            if (crossesHexsideKind20(battle.column, battle.row, unit->column, unit->row))
                f = 3 * static_cast<std::int64_t>(a);
            if (crossesHexsideKind19(battle.column, battle.row, unit->column, unit->row))
                f *= 2;
        }
        // Halving comes last and rounds down, so a limited attack facing 1 point takes none.
        if (status == kStatusLimitedAttack)
            f /= 2;
        combatLog("Combat   :  ", "Attacking unit under fire: %s (attrit: %d)", getUnitFullName(unit).c_str(), a);
        smiteUnit(unit, clampToInt(f), kind, false, false, false);
        const int after = unitStatus(unit);
        // Clearing the target column removes the unit from this battle, because the target test at
        // the top of the loop and in isBattleAttacker then fails. The new status keeps a later
        // pass from treating it as freshly broken.
        if (after == kStatusRouted || after == kStatusRetreated) {
            replaceUnitStatus(unit, after == kStatusRouted ? kStatusReorganizing : kStatusMoving);
            unit->targetColumn = kOffMap;
            postNews(kNewsBreaksOff,
                     printfText("%s %s.", getUnitFullName(unit).c_str(), BREAKS_OFF_ATTACK_STRING));
        }
        // A hex holds no more naval air than its bases carry; a file may claim any count, so the
        // removals are bounded by the stack size.
        for (int removed = 0; strandedCheck && removed < kUnitCount; ++removed) {
            // The loop ends as soon as the hex has room for its naval air. One failed removal
            // switches the check off for the remaining attackers too.
            if (airBaseCapacity(unit->column, unit->row, 3) >= countNavalAirUnitsInHex(unit->column, unit->row))
                break;
            if (!evaporateStrandedNavalAir(unit->column, unit->row))
                strandedCheck = false;
        }
    }
}

// Every attacker has its role recorded, but only aircraft and attack helicopters are fired on.
void antiAircraftFireOnAttackers(const BattleLocation& battle)
{
    forEachBattleAttacker(battle, [&](CUnitType* unit) {
        setUnitBattleRole(unit, true, false);
        if (isAirOrAttackHelicopter(unit))
            antiAircraftFireOnUnit(battle, unit, true, false, false);
    });
}

// The area's anti-aircraft fire is weighed against the unit's defence. Attack helicopters face
// fire gathered at range 0 and weighted by 6, other units fire from a scaled range of 50 weighted
// by 3.
void antiAircraftFireOnUnit(const BattleLocation& battle, CUnitType* unit, bool attacking, bool atAirfield,
                            bool outsideBattle)
{
    if (!isUnitInTable(unit))
        return;
    const int enemy = 1 - unitForce(unit);
    std::int64_t v = isAttackHelicopterUnit(unit)
                         ? static_cast<std::int64_t>(areaAntiAircraftFire(enemy, battle.column, battle.row, 0)) * 6
                         : static_cast<std::int64_t>(
                               areaAntiAircraftFire(enemy, battle.column, battle.row, scaledRange(50))) *
                               3;
    airPenetration(unit, battle.column, battle.row, 0, outsideBattle);
    // Adding 1 and flooring at 1 keeps the divisor positive for a unit without defence.
    const std::int64_t d = std::max<std::int64_t>(strength(unit, kStrengthDefense, kModePlain, 0) + 1, 1);
    const std::int64_t rate = scenarioVariables.AAALethalityRate;
    const std::string name = getUnitFullName(unit);
    const std::string other(forceName(enemy));
    std::int64_t e = 0;
    if (attacking) {
        // Attacking an airfield or a deep-water hex multiplies the fire by ten, once, even when
        // both apply.
        if (atAirfield || makeHexRef(battle.column, battle.row).hexHasDeepWater())
            v *= 10;
        if (v != 0)
            combatLog("AIRCombat:", "%s targeted by %s anti-aircraft fire (%d/%d).", name.c_str(), other.c_str(),
                      clampToInt(v * rate / 100), clampToInt(d));
        e = v * rate / d;
    } else {
        if (v != 0)
            combatLog("AIRCombat:", "%s targeted by %s anti-aircraft fire (%d/%d).", name.c_str(), other.c_str(),
                      clampToInt(v), clampToInt(d));
        // On this side the fire is also shared among the attacked directions. With v 300, rate 10
        // and d 10, an attacking unit takes 300, but only 100 when the attack comes from three
        // sides. attackDirectionCount is at least 1, so the divisor cannot be 0.
        e = v * rate / (attackDirectionCount(battle) * d);
    }
    smiteUnit(unit, clampToInt(e), kFireAntiAirLow, false, outsideBattle, false);
}

std::uint32_t attackerDirectionBit(int code)
{
    switch (code) {
    case 0: return 0x10;
    case 1: return 0x20;
    case 3: return 0x40;
    case 4: return 0x80;
    case 5: return 0x100;
    default: return 0x200;
    }
}

// Gives the bit opposite to attackerDirectionBit for the same code: code 0 yields 0x10 there and
// 0x80 here, and code 4 the reverse. The two tables have to change together.
std::uint32_t defenderDirectionBit(int code)
{
    switch (code) {
    case 0: return 0x80;
    case 1: return 0x100;
    case 3: return 0x200;
    case 4: return 0x10;
    case 5: return 0x20;
    default: return 0x40;
    }
}

// Counts distinct sides, not units: three adjacent attackers in two hexes count as 2. The floor of
// 1 covers attacks with no adjacent unit, since callers use the result as a divisor.
int attackDirectionCount(const BattleLocation& battle)
{
    std::uint32_t sides = 0;
    forEachBattleAttacker(battle, [&](CUnitType* unit) {
        if (adjacentToBattle(battle, unit))
            sides |= attackerDirectionBit(hexDirection(battle.column, battle.row, unit->column, unit->row));
    });
    int count = 0;
    for (std::uint32_t bit : kAttackDirectionBits)
        if ((sides & bit) != 0)
            ++count;
    return std::max(count, 1);
}

// Each adjacent attacker gets the bit of its own side, and every unit in the battle hex gets the
// union of the opposite bits. Bits are only added here, so marks from earlier calls remain.
void markAttackDirections(const BattleLocation& battle)
{
    std::uint32_t defenders = 0;
    forEachBattleAttacker(battle, [&](CUnitType* unit) {
        if (!adjacentToBattle(battle, unit))
            return;
        const int code = hexDirection(battle.column, battle.row, unit->column, unit->row);
        unit->characteristics |= attackerDirectionBit(code);
        defenders |= defenderDirectionBit(code);
    });
    forEachUnitInHex(battle.column, battle.row, [&](CUnitType* unit) { unit->characteristics |= defenders; });
}

// Adds up the bombardment strength of a force's units that pass a communications roll and may
// support this hex. Side 1 uses plain strength, the other side defending strength.
int supportFireFromForce(int force, int column, int row, int side, bool keepMark, bool spendSupply, bool quiet,
                         int role)
{
    std::int64_t s = 0;
    forEachForceUnit(force, [&](CUnitType* unit) {
        if (!onMapWithEquipment(unit))
            return;
        const int roll = communicationsRoll(unit);
        // Both rolls are made for each unit on the map before its eligibility is tested, so a unit
        // that cannot support still uses up random numbers.
        const int t = rnd(1, 100);
        if (t > roll || !canSupportAttackOn(unit, column, row) || isAttackingElsewhere(unit, column, row) ||
            !hasFullCommandPartner(unit, side, column, row))
            return;
        if (unit->column == column && unit->row == row && hexPassivePercent(column, row) >= 90)
            return;
        setUnitBattleRole(unit, true, role != 0);
        if (!keepMark && side == 1)
            unit->characteristics |= kCharFiredInOpening;
        const int d = hexDistance(column, row, unit->column, unit->row);
        if (side == 1) {
            // The sum depends on unit order: 100 followed by 60 across an escarpment gives 240,
            // while the 60 first gives 90 + 100 = 190.
            s += strength(unit, kStrengthBombardment, kModePlain, d);
            // Looking down an escarpment lends weight to the whole fire so far.
            if (crossesAnyEscarpment(unit->column, unit->row, column, row))
                s += s / 2;
        } else {
            s += strength(unit, kStrengthBombardment, kModeDefending, d);
        }
        spotFromHex(unit->column, unit->row, 1 - force, unit, kSpotPartialOnly);
        // Supply is charged after the strength has been added, so a unit's fire is not weakened by
        // its own cost in this call. Without spendSupply, and unless quiet, the unit pays the
        // minimal cost on a draw of 50 or less.
        if (spendSupply) {
            if (unitStatus(unit) == kStatusAttack)
                spendBombardmentSupply(unit);
            else
                spendArtillerySupply(unit, false);
        } else if (!quiet && rnd(1, 100) <= 50) {
            spendDefenderMinimalSupply(unit);
        }
    });
    return clampToInt(s);
}

// Clears sums and fills it with the strengths of fortified aircraft and attack helicopters that
// react to the battle. The array must hold kBombardmentSumCount values, and index 18 is written.
void commitCombatSupport(const BattleLocation& battle, int* sums, int force, int side, bool minimalOnly,
                         bool skipSupply)
{
    std::fill(sums, sums + kBombardmentSumCount, 0);
    forEachForceUnit(force, [&](CUnitType* unit) {
        if (!onMapWithEquipment(unit) || !isAirOrAttackHelicopter(unit) || unitStatus(unit) != kStatusFortified)
            return;
        const int d = hexDistance(battle.column, battle.row, unit->column, unit->row);
        // A unit with no bombardment strength here drops out before the reaction draws are made.
        const int r = unitFireStrengthAtHex(unit, battle.column, battle.row, kStrengthBombardment);
        if (r == 0 || !combatSupportReacts(unit, d, false, false))
            return;
        setUnitBattleRole(unit, true, false);
        if (battle.roundsFought == 0 && side == 1)
            unit->characteristics |= kCharFiredInOpening;
        // From the tenth round on, support still adds its strength but meets no anti-aircraft fire
        // here, gains no proficiency and pays no supply.
        if (battle.roundsFought < 10) {
            antiAircraftFireOnUnit(battle, unit, side != 0, false, false);
            raiseUnitProficiency(unit);
        }
        // The anti-aircraft fire above may have put the unit out of action, so its state is tested
        // again and the strengths below are read afresh.
        if (!isActiveOnMap(unit))
            return;
        addToCombatInventory(unit, 1);
        for (int kind : {0, 1, 2, 3, 4, 5, 6, 18})
            sums[kind] = clampToInt(static_cast<std::int64_t>(sums[kind]) +
                                    unitFireStrengthAtHex(unit, battle.column, battle.row, kind));
        if (battle.roundsFought < 10) {
            if (minimalOnly) {
                if (!skipSupply && rnd(1, 100) <= 50)
                    spendDefenderMinimalSupply(unit);
            } else {
                spendAirSupportSupply(unit);
            }
        }
    });
}

// The unit must pass a distance roll, then a quality roll, and then be free for this battle. At
// range 10 a distance of 3 gives a 70 percent chance, and a distance of 10 or more gives none.
bool combatSupportReacts(const CUnitType* unit, int distance, bool certain, bool always)
{
    if (!onMapWithEquipment(unit))
        return false;
    // A maxRange of 0 or more on the unit can shorten its range but not extend it; the floor of 1
    // keeps the division valid.
    int m = unitMaxFireRange(unit);
    if (unit->maxRange >= 0 && unit->maxRange < m)
        m = unit->maxRange;
    m = std::max(m, 1);
    int p = clampToInt(100 - static_cast<std::int64_t>(distance) * 100 / m);
    // Certainty does not reach beyond the range, and the halving for demoralized units still
    // applies after it.
    if (p > 0 && certain)
        p = 100;
    if ((unit->characteristics & kCharDemoralized) != 0)
        p /= 2;
    if (p < rnd(1, 100))
        return false;
    const int force = unitForce(unit);
    const std::int64_t q = static_cast<std::int64_t>(getUnitQuality(unit)) + forceVariables.forceElectronicSupport[force] +
                           forceVariables.forceCommunication[force];
    // The number is drawn even when certain is set, so the flag does not shift the later random
    // draws.
    const int draw = rnd(1, 300);
    if (!certain && q < draw)
        return false;
    if (always || unitStatus(unit) == kStatusEntrenched)
        return true;
    // With four battles a unit joins each of the first three with one chance in four, and the last
    // one for certain.
    return rnd(1, std::max(battleCount, 1)) == 1 || currentBattleIndex == battleCount - 1;
}

// Moves committed reserves whose target is this hex into it. An arriving unit loses its target,
// since it has reached it.
void bringCommittedReservesIntoBattle(const BattleLocation& battle, int force)
{
    forEachForceUnit(force, [&](CUnitType* unit) {
        const int status = unitStatus(unit);
        if (!onMapWithEquipment(unit) ||
            (status != kStatusTacticalReserveCommitted && status != kStatusLocalReserveCommitted) ||
            unit->targetColumn != battle.column || unit->targetRow != battle.row)
            return;
        if (!checkUnitEntry(unit, battle.column, battle.row, 0))
            return;
        // A failed entry can leave the unit in moving status; putting the old value back keeps it
        // a committed reserve.
        const std::uint32_t before = unit->status;
        resolveHexEntry(unit, battle.column, battle.row, kEntryMoving, true, false, 0, 0, -1);
        if (unit->column == battle.column && unit->row == battle.row) {
            unit->targetColumn = kOffMap;
            postNews(kNewsEntersBattle,
                     printfText("%s %s.", getUnitFullName(unit).c_str(), ENTERS_THE_BATTLE_STRING));
        } else if (unitStatus(unit) == kStatusMoving) {
            unit->status = before;
        }
    });
}

// A single attacker that cannot yet execute its order is enough to make the battle pending.
bool battleHasPendingAttacker(const BattleLocation& battle)
{
    bool pending = false;
    forEachBattleAttacker(battle, [&](CUnitType* unit) {
        if (!canExecuteAttackOrder(unit))
            pending = true;
    });
    return pending;
}

int countAttackerItems(const BattleLocation& battle)
{
    std::int64_t items = 0;
    forEachBattleAttacker(battle, [&](CUnitType* unit) { items += sumEquipmentValue(unit, 0); });
    return clampToInt(items);
}

int countHexItems(int column, int row)
{
    std::int64_t items = 0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) { items += sumEquipmentValue(unit, 0); });
    return clampToInt(items);
}

void enterHexUnitsInInventory(const BattleLocation& battle, bool skipShips)
{
    forEachBattleHexUnit(battle, skipShips, [](CUnitType* unit) {
        if (unitHasEquipment(unit))
            addToCombatInventory(unit, 0);
    });
}

// Unlike enterHexUnitsInInventory this takes any hex and leaves out everything but ground units.
void enterHexGroundUnitsInInventory(int column, int row)
{
    forEachUnitInHex(column, row, [](CUnitType* unit) {
        if (unitHasEquipment(unit) && isGroundUnit(unit))
            addToCombatInventory(unit, 0);
    });
}

void raiseHexUnitsProficiency(const BattleLocation& battle, bool skipShips)
{
    forEachBattleHexUnit(battle, skipShips, [](CUnitType* unit) { raiseUnitProficiency(unit); });
}

// fullCost takes precedence over none; the minimal cost applies only when neither is set.
void spendHexDefenderSupply(const BattleLocation& battle, bool fullCost, bool none, bool skipShips)
{
    forEachBattleHexUnit(battle, skipShips, [&](CUnitType* unit) {
        if (fullCost)
            spendDefenderSupply(unit);
        else if (!none)
            spendDefenderMinimalSupply(unit);
    });
}
