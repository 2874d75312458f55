// Unit gunnery at a battle hex: the shot-by-shot fire of ships, coastal guns, aircraft against
// ships, and counter-battery fire.
#include "combat/unit_gunnery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/battle_resolution.h"
#include "combat/battle_table.h"
#include "combat/bombardment.h"
#include "combat/combat_inventory.h"
#include "combat/fire_contributions.h"
#include "combat/retreat.h"
#include "engine/side_start_units.h"
#include "equipment/equipment_record.h"
#include "equipment/equipment_texts.h"
#include "model/core_hooks.h"
#include "model/equipment_queries.h"
#include "combat/fire_targets.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/hex_texts.h"
#include "model/hex_weather.h"
#include "model/map_scale.h"
#include "model/naval_damage.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_classes.h"
#include "model/unit_quality.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

namespace {

// Lets one unit fire at a battle hex, shot by shot. fireUnitAtBattleHex checks that the fire is
// possible, spends supply, exposes aircraft to anti-aircraft fire and then works through the
// firer's slots in range. Each shot picks a target and must pass the shock test, the aim test and
// a damage roll before it costs anything; a penetration test may then add damage and a critical
// hit. Results gather in a tally by target name, which is posted as news and emptied after each
// slot. Random draws are made in this fixed sequence, so moving a test changes the outcome of
// later ones.
constexpr int kShotsLineSize = 132;

void log(const std::string& line)
{
    gameHost().logLine("FleetCombat:", line);
}

std::string equipmentName(int type)
{
    if (type < 0 || type >= kEquipmentTableSize)
        return {};
    return std::string(fixedFieldText(equipmentTable[type].NAME));
}

bool typeHas(int type, EquipmentFlag flag)
{
    // Flags are read only below kEquipmentTypeCount, while names may be read up to
    // kEquipmentTableSize; an index beyond its limit has no flags or an empty name.
    return type >= 0 && type < kEquipmentTypeCount && hasEquipmentFlag(equipmentTable[type], flag);
}

bool isNavalType(int type)
{
    using F = EquipmentFlag;
    return typeHas(type, F::LightNaval) || typeHas(type, F::MediumNaval) || typeHas(type, F::HeavyNaval) ||
           typeHas(type, F::CarrierNaval) || typeHas(type, F::RiverineMovement);
}

bool isAirType(int type)
{
    return typeHas(type, EquipmentFlag::LowAltitudeAircraft) || typeHas(type, EquipmentFlag::HighAltitudeAircraft);
}

// targets and targetDamage run in parallel, so the index of the unit finds its counter. A unit not
// listed there gets null, which is passed on to the damage functions.
int* damageCounterOf(BattleLocation& battle, const CUnitType* target)
{
    for (int i = 0; i < 9; ++i)
        if (battle.targets[i] == target)
            return &battle.targetDamage[i];
    return nullptr;
}

// Entries are keyed by full name, so repeated shots at one target add up in a single entry and the
// news names it once.
GunneryTallyEntry& tallyEntryFor(GunneryTally& tally, const std::string& name)
{
    for (GunneryTallyEntry& entry : tally)
        if (entry.name == name)
            return entry;
    tally.push_back({name, 0, false});
    return tally.back();
}

// The weather at the firer's hex, in per cent: all-weather equipment sees through light rain.
int sourceWeatherPercent(int precipitation, bool allWeather)
{
    // Any value other than 0 or 1 falls into the heaviest case.
    switch (precipitation) {
    case 0:
        return 100;
    case 1:
        return allWeather ? 100 : 66;
    default:
        return allWeather ? 66 : 33;
    }
}

void pauseForPlayer()
{
    GameHost& host = gameHost();
    // The pause is skipped by the no-delay option or while Shift or Caps Lock is down.
    if (hook::noDelayOption() || host.isKeyDown(HostKey::Shift) || host.isKeyDown(HostKey::CapsLock))
        return;
    host.sleepMs(250);
}

void postTallyNews(const GunneryTally& tally)
{
    // Two passes put the lines naming all the defenders ahead of the first damage line.
    for (const GunneryTallyEntry& entry : tally)
        postNews(0, printfText("%s %s [FC].", entry.name.c_str(), DEFENDS_STRING));
    for (const GunneryTallyEntry& entry : tally) {
        // A critical hit is marked with an exclamation mark and also shown on the status line with
        // a pause; other damage goes to the news alone, and zero damage is not reported.
        if (entry.critical) {
            const std::string line =
                printfText("%s %s %c%d%c%c.", entry.name.c_str(), NAVAL_DAMAGE_STRING, '(', entry.damagePoints, '!', ')');
            gameHost().showStatusLine(2, line);
            pauseForPlayer();
            postNews(0, line);
        } else if (entry.damagePoints > 0) {
            postNews(0, printfText("%s %s %c%d%c.", entry.name.c_str(), NAVAL_DAMAGE_STRING, '(', entry.damagePoints,
                                   ')'));
        }
    }
}

// What one shot needs to know about its firer and the hex it fires at.
struct ShotContext {
    // Held by reference because hits write to the battle's damage counters.
    BattleLocation& battle;
    CUnitType* firer;
    // Checked with equipmentIndexIsValid before the context is built; fireOneShot relies on that
    // when it indexes equipmentTable directly.
    int type;
    bool counterBattery;
    // Used only when the computed range comes out as zero.
    float rangeFraction;
    int pickOption;
    bool outsideBattle;
    int distance;
};

CUnitType* pickTarget(const ShotContext& s)
{
    BattleLocation& battle = s.battle;
    if (!s.counterBattery)
        return pickWeightedStackUnit(battle.targets, s.pickOption != 0);
    // Counter-battery fire goes back at the attackers, except over deep water, where the target is
    // picked from the units in the hex itself.
    CUnitType* target = makeHexRef(battle.column, battle.row).hexHasDeepWater()
                            ? pickStackUnitAt(battle.column, battle.row)
                            : pickWeightedStackUnit(battle.attackers, false);
    // Only counter-battery targets are marked as engaged here; normal targets return earlier.
    if (target != nullptr)
        markUnitEngaged(target);
    return target;
}

// The firer's proficiency is drawn against the target's agility, each scaled by its force's
// handicap; a tie is a miss. With both handicaps at 100, draws of 30 and 25 compare 3000 with 2500
// and hit. The log gives the ranges of the draws, not the numbers drawn.
bool shockTest(const ShotContext& s, const CUnitType* target, int agility)
{
    const int firerHandicap = forceHandicap(unitForce(s.firer));
    const int targetHandicap = forceHandicap(unitForce(target));
    const long long a = static_cast<long long>(rnd(1, s.firer->proficiency)) * firerHandicap;
    const long long b = static_cast<long long>(rnd(1, agility)) * targetHandicap;
    const bool hit = a > b;
    log(printfText("         Chance shock %s rnd(1,%d)*%d>rnd(1,%d)*%d.", hit ? "hit" : "miss", s.firer->proficiency,
                   firerHandicap, agility, targetHandicap));
    return hit;
}

// The air or gun test of a shot that passed the shock test.
bool aimTest(const ShotContext& s, const CUnitType* target, const EquipmentSlot& slot)
{
    const bool allWeather = typeHas(s.type, EquipmentFlag::AllWeather);
    const int sourcePrecipitation = hexPrecipitation(s.firer->column, s.firer->row);
    const int targetPrecipitation = hexPrecipitation(s.battle.column, s.battle.row);
    const int sourcePercent = sourceWeatherPercent(sourcePrecipitation, allWeather);
    const int targetPercent = airVisibilityPercent(allWeather, targetPrecipitation + 11, getDayNightPhase());
    const double sum = sourcePercent / 100.0 + targetPercent / 100.0;
    const bool air = isAirType(s.type);
    // Aircraft take the plain mean of the two percentages, guns the square root of that mean, so
    // weather hurts guns less. With 100 at the firer and 33 at the target, aircraft get 66 and
    // guns 81.
    const int weather = air ? static_cast<int>(sum * 50) : static_cast<int>(std::sqrt(sum * 0.5) * 100);
    log(printfText("           Weather Modifiers Total = %f Source(%d) = %f, Target(%d) = %f.", weather / 100.0,
                   sourcePrecipitation + 11, sourcePercent / 100.0, targetPrecipitation + 11, targetPercent / 100.0));

    if (air) {
        const bool torpedo = typeHas(s.type, EquipmentFlag::TorpedoBomber);
        // A torpedo bomber aims at a quarter of the strength: weather 66 and a value of 80 give
        // 52, or 13 with torpedoes. fireOneShot makes up for it with four times the shell weight.
        const long long z = static_cast<long long>(weather) * equipmentBombardValue(s.type) / (torpedo ? 400 : 100);
        // Damage lowers the upper end of the target's draw, so a crippled ship is easier to hit.
        const int r = navalClassValue2(slot.type) * (100 - slot.damage) / 100;
        const int f = forceHandicap(unitForce(target));
        const bool hit = static_cast<long long>(rnd(1, r)) * f / 100 < z;
        log(printfText("         Chance air %s %lld>rnd(1,%d)*%d/100.", hit ? "hit" : "miss", z, r, f));
        return hit;
    }

    // An accuracy below 1 (a ship class left at 0) would divide by zero: it counts as 1.
    const int accuracy = isCoastalArtilleryUnit(s.firer) ? 100000 : std::max(1, static_cast<int>(navalAccuracy(s.type)));
    float range = kmPerHex(static_cast<float>(s.distance - 1));
    // At distance 1 no whole hex lies between, so the range becomes a fraction of one hex: 10 km
    // per hex and 0.5 give 5 km.
    if (range == 0.0f)
        range = kmPerHex(1) * s.rangeFraction;
    log(printfText("         Chance guns hit range %f.", range));
    // The odds fall with the square of the range, and accuracy slows the fall. At 10 km an
    // accuracy of 100 gives 75, the 100000 of coastal guns 83 and an accuracy of 1 only 7.
    const int odds = static_cast<int>(100.0 / ((0.13 / accuracy + 0.002) * range * range + 1.0));
    log(printfText("         Chance guns hit .%d(odds)*.%d(weather).", odds, weather));
    // Weather 81 and odds 75 give 60; as the comparison is strict, 59 draws in 100 hit.
    const int z = weather * odds / 100;
    const bool hit = rnd(1, 100) < z;
    log(printfText("         Chance guns %s %d>rnd(1,100).", hit ? "hit" : "miss", z));
    return hit;
}

void fireOneShot(const ShotContext& s, GunneryTally& tally, bool& slotDone)
{
    CUnitType* target = pickTarget(s);
    // Finding no target ends the slot's fire, so its other shots are not tried.
    if (target == nullptr) {
        log("      Nothing to shoot at.");
        slotDone = true;
        return;
    }
    const std::string targetLine = printfText("      Target Unit %s.", std::string(unitName(target)).c_str());
    GunneryTallyEntry& entry = tallyEntryFor(tally, getUnitFullName(target));
    int damageBefore = 0;
    int itemsBefore = 0;
    // Damage and item count are taken before anything can hurt the target; tallyGunneryDamage
    // later works from the difference.
    sumNavalNumberAndDamage(target, damageBefore, itemsBefore);

    const int targetSlot = pickWeightedSlot(target);
    log(targetLine);
    const EquipmentSlot& slot = target->slots[targetSlot];
    // Drawing an empty slot wastes this shot but leaves slotDone alone, so the next one may pick
    // better.
    if (slot.number <= 0)
        return;
    log(printfText("        Target Equipment %s.", equipmentName(slot.type).c_str()));

    // A value of 60 at 50 per cent damage gives 30, and 15 in an anchorage. The halving counts for
    // the shock test only; aimTest works out its own figure.
    int agility = navalClassValue2(slot.type) * (100 - slot.damage) / 100;
    const HexRef targetHex = unitHexRef(target);
    if (targetHex.isPlayableHex() && (targetHex.tile->conditionFlags & kHexAnchorage) != 0)
        agility /= 2;
    // The aim test draws its random numbers only after the shock test has passed.
    if (!shockTest(s, target, agility) || !aimTest(s, target, slot))
        return;

    const bool torpedo = typeHas(s.type, EquipmentFlag::TorpedoBomber);
    const int shell = equipmentTable[s.type].SHELL_W * (torpedo ? 4 : 1);
    const int durability = static_cast<int>(navalClassValue0(slot.type));
    // Durability 500 and shell 20 mean a draw from 1 to 50 that must be below 20, so 19 chances in
    // 50. A shell above a tenth of the durability always gets through.
    if (!(rnd(1, durability / 10) < shell)) {
        log(printfText("         Chance 1 miss %d>rnd(1,%d).", shell, durability / 10));
        return;
    }
    log(printfText("         Damage 1 hit %d>rnd(1,%d).", shell, durability / 10));

    int* counter = damageCounterOf(s.battle, target);
    const int column = s.battle.column;
    const int row = s.battle.row;
    // A unit left without items is handed to readinessUnderFire with no loss, which makes it
    // evaporate. The return keeps the penetration test off a unit that is gone.
    if (applyOneNavalHit(target, targetSlot, counter, s.outsideBattle) != 0 && !unitHasEquipment(target)) {
        readinessUnderFire(target, column, row, 0);
        tallyGunneryDamage(damageBefore, itemsBefore, entry, false, target);
        return;
    }

    bool critical = false;
    const int armour = static_cast<int>(navalClassValue1(slot.type));
    const int p1 = rnd(1, shell / 2);
    const int p2 = rnd(1, armour);
    // Half the shell weight is drawn against the armour, and a tie does not penetrate.
    if (p2 < p1) {
        log(printfText("         Penetration hit rnd(1,%d/2)>rnd(1,%d).", shell, armour));
        // Integer division often leaves few points: shell 200 against durability 99 gives at most
        // 20 * 50 / 100 = 10, and low draws give 0.
        int points = rnd(1, shell / 10) * rnd(1, 50) / (durability + 1);
        log(printfText("         Penetration 2 hit %d = rnd(1,%d)*rnd(1,50)/%d.", points, shell / 10, durability + 1));
        // A target type without durability cannot take a critical hit (and would divide by zero).
        int chance = 0;
        const int force = unitForce(target);
        // The force check protects the per-force scalar. With a scalar of 100, shell 200 and
        // durability 500 the chance is 100 * 2 * 0.016, cut to 3, which the strict test below
        // turns into 2 draws in 100.
        if (durability != 0 && force < 2)
            chance = static_cast<int>(static_cast<float>(forceVariables.navalCriticalScalar[force]) *
                                      (static_cast<float>(shell) * 5.0f / static_cast<float>(durability)) * 0.016f);
        log(printfText("         Critical chance %d", chance));
        if (rnd(1, 100) < chance) {
            int extra = 0;
            // Five draws of 0 to 20 add 0 to 100 points, bunched around 50, where a single draw
            // would be flat.
            for (int i = 0; i < 5; ++i)
                extra += rnd(0, 20);
            log(printfText("         Critical %d+%d!", points, extra));
            points += extra;
            critical = true;
        }
        applyNavalDamage(target, targetSlot, points, counter, s.outsideBattle);
        if (!unitHasEquipment(target)) {
            log(printfText("      Destroyed Unit %s.", std::string(unitName(target)).c_str()));
            tallyGunneryDamage(damageBefore, itemsBefore, entry, critical, target);
            readinessUnderFire(target, column, row, 0);
            return;
        }
        log(printfText("       Current Damage %s/%s (%d(%d%%))", std::string(unitName(target)).c_str(),
                       equipmentName(slot.type).c_str(), slot.number, slot.damage));
    } else {
        log(printfText("         Penetration miss rnd(1,%d/2>rnd(1,%d).", shell, armour));
    }
    // Also reached when penetration fails, because the first hit may already have done damage.
    tallyGunneryDamage(damageBefore, itemsBefore, entry, critical, target);
}

}  // namespace

void tallyGunneryDamage(int damageBefore, int itemsBefore, GunneryTallyEntry& entry, bool critical,
                        const CUnitType* target)
{
    int damageAfter = 0;
    int itemsAfter = 0;
    sumNavalNumberAndDamage(target, damageAfter, itemsAfter);
    // A lost item counts as 100 points, less the damage it already carried. One ship at 30 that
    // sinks goes from 30 to 0 damage and from 1 to 0 items: -30 + 100 = 70.
    entry.damagePoints += (damageAfter - damageBefore) + 100 * (itemsBefore - itemsAfter);
    // The mark is only ever set, so a later ordinary hit does not clear it.
    if (critical)
        entry.critical = true;
}

void fireUnitAtBattleHex(BattleLocation& battle, CUnitType* firer, bool counterBattery, bool announce,
                         float rangeFraction, int pickOption, bool outsideBattle)
{
    const int column = battle.column;
    const int row = battle.row;
    int firstSlot = 0;
    // Nothing is spent or announced unless the hex holds a unit with equipment, the firer can
    // reach it and has a slot to fire with.
    if (!unitHasEquipment(hexOccupant(makeHexStackRef(column, row))) || !canFireOnHex(firer, column, row) ||
        !firstEquipmentSlot(firer, true, firstSlot))
        return;

    // Supply is paid before the anti-aircraft fire, so aircraft lost on the way in have still used
    // it.
    if (counterBattery)
        spendCounterBatterySupply(firer, true);
    else
        spendAttackSupply(firer, true);
    const int force = unitForce(firer);
    if (announce) {
        announceBattleParticipant(force, firer, outsideBattle);
        addToCombatInventory(firer, 1);
    }
    const std::string location = locationText(column, row);
    log(printfText("  %s %s %s.", std::string(unitName(firer)).c_str(), BOMBARD_LOCATION_STRING, location.c_str()));
    if (isAirUnit(firer) || isAttackHelicopterUnit(firer))
        antiAircraftFireOnUnit(battle, firer, true, false, outsideBattle);
    // Asked again because the anti-aircraft fire may have taken the last equipment; only the
    // answer matters, not the slot found.
    if (!firstEquipmentSlot(firer, true, firstSlot))
        return;

    const int distance = hexDistanceAccumulate(firer->column, firer->row, column, row);
    const bool coastal = isCoastalArtilleryUnit(firer);
    GunneryTally tally;
    for (int i = 0; i < kSlotsPerUnit; ++i) {
        const int type = firer->slots[i].type;
        // Range is judged slot by slot, so a unit may fire its long guns while its short ones stay
        // silent.
        if (!equipmentIndexIsValid(type) || equipmentEffectiveRange(type, force, 1) < distance)
            continue;
        const std::string name = equipmentName(type);
        if (counterBattery)
            log(printfText("    %s Counter Battery From %s.", name.c_str(), location.c_str()));
        else
            log(printfText("    %s %s %s %s.", name.c_str(), isNavalType(type) ? "Naval" : isAirType(type) ? "Air" : "Land",
                           BOMBARD_LOCATION_STRING, location.c_str()));
        char line[kShotsLineSize];
        // The buffer is read straight after this call, so navalFireHits must leave it terminated,
        // with an empty string when there is nothing to log.
        const int shots = navalFireHits(firer, i, coastal, line, sizeof line);
        if (line[0] != '\0')
            log(line);
        log(printfText("      %d shots.", shots));

        const ShotContext context{battle, firer, type, counterBattery, rangeFraction, pickOption, outsideBattle, distance};
        bool slotDone = false;
        // slotDone is fresh for each slot, so the next slot looks for a target again.
        for (int shot = 0; shot < shots && !slotDone; ++shot)
            fireOneShot(context, tally, slotDone);
        postTallyNews(tally);
        // Clearing here keeps damage already posted from being reported again with the next slot.
        tally.clear();
    }

    // Ships hit above may no longer hold their aircraft. Capacity and count are read anew on each
    // pass because an evaporation changes them, and the loop ends when evaporateStrandedNavalAir
    // reports false, even if the deck is still too small.
    while (hexNavalAirCapacity(column, row, 3) < countNavalAirUnits(column, row) &&
           evaporateStrandedNavalAir(column, row)) {
    }
}
