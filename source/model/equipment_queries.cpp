// Derived values of one equipment type: unit class, transport weight, ranges, bombardment value,
// naval class values, armour penetration and targeting chance.
#include "model/equipment_queries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/map_scale.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"

namespace {

using F = EquipmentFlag;

// A plain range test. isValidEquipment asks equipmentIndexIsValid instead, so the two are not
// interchangeable.
bool inTable(int type) { return type >= 0 && type < kEquipmentTypeCount; }

bool has(const EquipmentRecord& r, F flag) { return hasEquipmentFlag(r, flag); }

bool isAircraft(const EquipmentRecord& r) { return has(r, F::LowAltitudeAircraft) || has(r, F::HighAltitudeAircraft); }

bool isNaval(const EquipmentRecord& r)
{
    return has(r, F::LightNaval) || has(r, F::MediumNaval) || has(r, F::HeavyNaval) || has(r, F::CarrierNaval);
}

bool isHorseDrawn(const EquipmentRecord& r) { return has(r, F::HorseMovement) || has(r, F::FastHorseMovement); }

bool isMotorized(const EquipmentRecord& r)
{
    return has(r, F::MotorizedMovement) || has(r, F::SlowMotorizedMovement) || has(r, F::FastMotorizedMovement);
}

// The item's own naval class entry when its WEIGHT names one with a durability; else null.
const NavalClassRecord* ownNavalEntry(const EquipmentRecord& r)
{
    // WEIGHT doubles as a row number here, so it must be held to 1..999 before it indexes the
    // table. A row with zero durability counts as no entry.
    if (r.WEIGHT < 1 || r.WEIGHT > 999)
        return nullptr;
    const NavalClassRecord& entry = navalClassTable[r.WEIGHT];
    return entry.durability != 0.0f ? &entry : nullptr;
}

template <typename Field>
float navalTableValue(int type, Field field)
{
    // Three sources in order: row 5 as it stands for class 5, the item's own row unscaled, or the
    // class row times the item's defense. With effectiveDefense 20 and a class figure of 1.5 the
    // last gives 30. Class 5 also covers types outside the table, so returning early keeps the
    // index below in range.
    const int naval = navalClassOf(type);
    if (naval == 5)
        return field(navalClassTable[5]);
    const EquipmentRecord& r = equipmentTable[type];
    if (const NavalClassRecord* own = ownNavalEntry(r))
        return field(*own);
    return static_cast<float>(r.effectiveDefense) * field(navalClassTable[naval]);
}

constexpr std::string_view kAtCombatLog = "ATCombat :        ";

}  // namespace

bool isValidEquipment(int type)
{
    return equipmentIndexIsValid(type);
}

// The order of the tests is the rule, as a record may carry several flags: a type flagged both
// HelicopterMovement and MotorizedMovement is class 13, not 4. A type with none of the tested
// flags is 2, and a number outside the table is 15.
int equipmentUnitClass(int type)
{
    if (!inTable(type))
        return 15;
    const EquipmentRecord& r = equipmentTable[type];
    if (has(r, F::RiverineMovement))
        return 10;
    if (has(r, F::HelicopterMovement))
        return 13;
    if (has(r, F::NavalAircraft))
        return 9;
    if (isAircraft(r))
        return 8;
    if (isNaval(r))
        return 7;
    if (has(r, F::SlowMotorizedMovement))
        return 5;
    if (has(r, F::FastMotorizedMovement))
        return 6;
    if (has(r, F::MotorizedMovement))
        return 4;
    if (has(r, F::Static))
        return 1;
    return 2;
}

// The result stays within 0..5 for every input, so callers use it directly as a row of
// navalClassTable.
int navalClassOf(int type)
{
    if (!inTable(type))
        return 5;
    const EquipmentRecord& r = equipmentTable[type];
    if (has(r, F::RiverineMovement))
        return 0;
    if (has(r, F::LightNaval))
        return 1;
    if (has(r, F::MediumNaval))
        return 2;
    if (has(r, F::HeavyNaval))
        return 3;
    if (has(r, F::CarrierNaval))
        return 4;
    return 5;
}

// Two answers must be kept apart: 0 means the items add nothing to the load, while
// kCannotBeCarried means they bar the whole unit. The tests run from the special cases to the
// general ones, so a Lightweight item is settled before its movement flags are looked at.
int equipmentTransportWeight(int type, int kind, int count)
{
    if (!isValidEquipment(type))
        return 0;
    if (kind == kTransportCount)
        return count;
    const EquipmentRecord& r = equipmentTable[type];
    const bool armored = has(r, F::Armored);
    if (kind >= 2) {
        // Armored items without AirborneMovementAllowed add nothing for these kinds, supply
        // excepted; for helicopters armored items add nothing even with that flag.
        if (armored && !has(r, F::AirborneMovementAllowed) && kind != kTransportSupply)
            return 0;
        if (armored && kind == kTransportHelicopter)
            return 0;
    }
    if (has(r, F::Lightweight))
        return kind == kTransportSupply ? count : 0;
    if (isNaval(r))
        return kind == kTransportSupply ? 0 : kCannotBeCarried;
    if (has(r, F::HelicopterMovement) || isHorseDrawn(r))
        return 2 * count;
    // Multiplying before dividing keeps the fraction until the end: baseDefense 5 and count 3 give
    // 45 / 4 = 11.
    if (armored)
        return r.baseDefense * count * 3 / 4;
    if (isMotorized(r))
        return 3 * count;
    if (has(r, F::Static))
        return 2 * count;
    return count;
}

int sumEquipmentValue(const CUnitType* unit, int kind)
{
    if (!unitHasEquipment(unit))
        return 0;
    int sum = 0;
    for (const EquipmentSlot& slot : unit->slots) {
        const int weight = equipmentTransportWeight(slot.type, kind, slot.number);
        // The marker must be caught before the addition, or it would be summed as if it were a
        // weight. One such slot decides for the whole unit.
        if (weight == kCannotBeCarried)
            return kCannotBeCarried;
        sum += weight;
    }
    return sum;
}

// Works on the table range first and scales it to the map last. The result is at least 1 for types
// without LongRange or with no range at all.
int equipmentEffectiveRange(int type, int force, int extended)
{
    if (!inTable(type))
        return 1;
    const EquipmentRecord& r = equipmentTable[type];
    if (!has(r, F::LongRange))
        return 1;
    int range = r.ARTY_RNG;
    // The force test also guards the index into forceAirRefuel. Refueling and extended fire do not
    // stack: a type that refuels never reaches the 3/2 factor. Extended fire turns a range of 10
    // into 15 before scaling.
    if ((force == 0 || force == 1) && has(r, F::InFlightRefueling))
        range = r.ARTY_RNG * std::clamp(forceVariables.forceAirRefuel[force], 1, 10);
    else if (extended == 1 && has(r, F::ExtendedRangeFire))
        range = r.ARTY_RNG * 3 / 2;
    if (range == 0)
        return 1;
    return scaledRange(range) + 1;
}

int equipmentAirDefenceRange(int type)
{
    if (!inTable(type))
        return 0;
    const EquipmentRecord& r = equipmentTable[type];
    // Aircraft reach with ARTY_RNG, everything else with SAM_RNG. Zero stays zero here, and no
    // extra 1 is added as in equipmentEffectiveRange.
    const int range = isAircraft(r) ? r.ARTY_RNG : r.SAM_RNG;
    return range == 0 ? 0 : scaledRange(range);
}

int equipmentBombardValue(int type)
{
    if (!inTable(type))
        return 0;
    const EquipmentRecord& r = equipmentTable[type];
    const int v = r.effectiveAntiPersonnel;
    // Both conditions must hold before any formula applies, so a LongRange type with ARTY_RNG 4
    // has no bombardment value.
    if (!has(r, F::LongRange) || r.ARTY_RNG < 5)
        return 0;
    if (has(r, F::AntiShipping)) {
        // Integer division and the clamp leave just three values, 240, 480 and 720: v = 7 gives 7
        // / 3 = 2 and so 480.
        if (has(r, F::TorpedoBomber))
            return 240 * std::clamp(v / 3, 1, 3);
        if (isAircraft(r))
            return 120 * std::clamp(v / 4, 1, 3);
        return 3 * v;
    }
    if (has(r, F::DualPurposeMissile))
        return (r.AA / 36) * 450;
    if (isNaval(r))
        return v;
    // The square root flattens large values, and high-altitude aircraft get half the weight under
    // it: v = 50 gives 10 here and 14 in the last line.
    if (has(r, F::HighAltitudeAircraft))
        return static_cast<int>(std::sqrt(static_cast<double>(2 * v)));
    return static_cast<int>(std::sqrt(static_cast<double>(4 * v)));
}

int navalDamageDivisor(int type)
{
    if (!inTable(type))
        return 10;
    const EquipmentRecord& r = equipmentTable[type];
    if (!has(r, F::Armored) && !isNaval(r) && !has(r, F::RiverineMovement))
        return 10;
    // The answer is held to 10..10000, so dividing by it cannot fail on a zero defense.
    const int value = std::min(r.effectiveDefense, 10000);
    return value <= 10 ? 10 : value;
}

float navalClassValue0(int type)
{
    return navalTableValue(type, [](const NavalClassRecord& e) { return e.durability; });
}

float navalClassValue1(int type)
{
    return navalTableValue(type, [](const NavalClassRecord& e) { return e.armor; });
}

float navalAccuracy(int type)
{
    return navalTableValue(type, [](const NavalClassRecord& e) { return e.accuracy; });
}

int navalClassValue2(int type)
{
    const int naval = navalClassOf(type);
    if (naval == 5)
        return navalClassTable[5].agility;
    if (const NavalClassRecord* own = ownNavalEntry(equipmentTable[type]))
        return own->agility;
    // Agility comes straight from the class row; unlike durability, armor and accuracy it is not
    // multiplied by the item's defense.
    return navalClassTable[naval].agility;
}

int navalSpeed(int type)
{
    if (inTable(type))
        if (const NavalClassRecord* own = ownNavalEntry(equipmentTable[type]))
            return own->speed;
    // navalClassOf answers 5 for a type outside the table, so such a type gets the speed of row 5.
    return navalClassTable[navalClassOf(type)].speed;
}

int navalSpeedShown(int type)
{
    // Adding 0.5 before the cut rounds to the nearest whole number: a speed of 10000 gives 32.14
    // and shows 32.
    return static_cast<int>(navalSpeed(type) * 0.0032140285919983543 + 0.5);
}

bool isArmoredTransport(int type)
{
    return inTable(type) && has(equipmentTable[type], F::Armored) && has(equipmentTable[type], F::Transport);
}

// With `roll` false this gives the chance at face-on armour, which may exceed 100; with `roll`
// true it plays out one hit and answers 0 or 100. An unarmored target returns 100 before any draw
// or log line.
int armorPenetrationChance(int target, int weapon, bool roll)
{
    if (!isValidEquipment(target) || !isValidEquipment(weapon))
        return 0;
    const EquipmentRecord& t = equipmentTable[target];
    const EquipmentRecord& w = equipmentTable[weapon];
    // A weapon without an AT value falls back on a twentieth of its anti-personnel value: 100
    // counts as 5.
    const int p = w.AT != 0 ? w.AT : w.effectiveAntiPersonnel / 20;
    if (!has(t, F::Armored))
        return 100;
    int kinetic = t.ARMOR;
    int other = t.ARMOR;
    // Composite is tested first, so a target with both flags uses its factors. ARMOR 100 becomes
    // 110 against kinetic weapons and 150 against others; laminate gives 120 and 200.
    if (has(t, F::CompositeArmor)) {
        kinetic = t.ARMOR * 11 / 10;
        other = t.ARMOR * 15 / 10;
    } else if (has(t, F::LaminateArmor)) {
        kinetic = t.ARMOR * 12 / 10;
        other = t.ARMOR * 2;
    }
    int a = kinetic;
    // Reactive armour adds its 30 only against weapons that are not kinetic.
    if (!has(w, F::KineticAntiArmor))
        a = other + (has(t, F::ReactiveArmor) ? 30 : 0);
    const int armourBefore = a;
    int angleShown = 90;
    bool sideHit = false;
    // Low-flying aircraft meet a third of the armour, with or without `roll`, and skip the angle
    // draws.
    if (has(w, F::LowAltitudeAircraft)) {
        a = std::clamp(a / 3, 1, 9999);
    } else if (roll) {
        // Three draws for the angle, then one for the side hit: replays repeat this order.
        const int g = std::abs(rnd(-29, 29) + rnd(-29, 29) + rnd(-29, 29));
        int slope = g;
        angleShown = 90 - g;
        // The further off the front, the likelier a side hit: g = 45 gives 50, so rolls 1 to 49
        // hit the side. The armour is then halved and the angle measured from the side instead.
        if (rnd(1, 100) < g * 100 / 90) {
            sideHit = true;
            a = std::clamp(a / 2, 1, 9999);
            slope = 90 - g;
            angleShown = g;
        }
        const double radians = slope * 3.14159265358979323846 / 180.0;
        // Slope thickens the armour: 100 at g = 60 becomes 200 from the front, but 50 at 30
        // degrees, or 58, from the side. The slope cannot reach 90, as g ends at 87 and a side hit
        // needs g of at least 2, so the cosine stays above zero.
        a = static_cast<int>(a / std::cos(radians) + 0.5);
    }
    // Keeps the division below defined when ARMOR is zero.
    a = std::max(a, 1);
    const long long x = static_cast<long long>(p) * 100 / a;
    // The chance is the square of the ratio of penetration to armour. With p = 50 and a = 100, x
    // is 50, s is 2500 and the chance 25 percent; s itself counts in ten-thousandths.
    const long long s = x * x;
    const int chance = static_cast<int>(std::min<long long>(s / 100, 2147483647));
    if (!roll)
        return chance;
    char line[300];
    // The names are copied into strings so that %s receives terminated text bounded by the field's
    // size.
    const std::string targetName(boundedText(t.NAME, sizeof t.NAME));
    const std::string weaponName(boundedText(w.NAME, sizeof w.NAME));
    std::snprintf(line, sizeof line, "Chance of penetration on %s [%d @ %d degrees -> %d] by %s [%d] is %d%%.%s",
                  targetName.c_str(), armourBefore, angleShown, a, weaponName.c_str(), p, std::clamp(chance, 0, 100),
                  sideHit ? " (Side Hit)" : "");
    gameHost().logLine(kAtCombatLog, line);
    // Certain and hopeless shots return without the final draw, so the number of draws depends on
    // the figures.
    if (s >= 10000)
        return 100;
    if (s < 5)
        return 0;
    // Rolling against s rather than `chance` keeps the fraction: s = 250 wins 2.5 percent of the
    // time, not 2.
    return rnd(1, 10000) <= s ? 100 : 0;
}

namespace {

int opticsLevel(const EquipmentRecord& r)
{
    // Tested from the highest down, so the best flag wins; the result is a column of the accuracy
    // tables.
    if (has(r, F::Optics4))
        return 4;
    if (has(r, F::Optics3))
        return 3;
    if (has(r, F::Optics2))
        return 2;
    if (has(r, F::Optics1))
        return 1;
    return 0;
}

}  // namespace

int equipmentFireAccuracy(int type, int column, int row)
{
    if (!isValidEquipment(type))
        return 0;
    const EquipmentRecord& r = equipmentTable[type];
    const bool low = has(r, F::LowAltitudeAircraft);
    const int level = opticsLevel(r);
    // Rows are chosen by the low-altitude flag, columns by optics level. With Optics2 a low-flying
    // aircraft has 71 over open ground, 40 over concealing ground and 55 elsewhere; other types
    // have 56, 85 and 75.
    static constexpr int kOpen[2][5] = {{10, 25, 56, 72, 100}, {25, 40, 71, 87, 115}};
    static constexpr int kConcealing[2][5] = {{50, 75, 85, 85, 85}, {5, 30, 40, 40, 40}};
    static constexpr int kElsewhere[2][5] = {{33, 50, 75, 85, 100}, {13, 30, 55, 65, 80}};
    // The hex's visibility tests hold the weather rule: low visibility takes away open sight, and
    // with heavy precipitation conceals like close terrain, only while weather applies.
    const HexRef hex = makeHexRef(column, row);
    int chance = kElsewhere[low][level];
    // The open test comes first, so it wins should a hex pass both.
    if (hex.isOpenVisibilityHex())
        chance = kOpen[low][level];
    else if (hex.isConcealingHex())
        chance = kConcealing[low][level];
    // Needed because the open table holds 115 for low aircraft with the best optics.
    return std::clamp(chance, 0, 100);
}

int opticsFactor(int type)
{
    return equipmentFireAccuracy(type, kOffMap, kOffMap);
}

bool isEquipmentRecord(const EquipmentRecord* record)
{
    return record >= equipmentTable && record < equipmentTable + kEquipmentTableSize;
}

int equipmentIndexOf(const EquipmentRecord* record)
{
    // Subtracting pointers has a meaning only inside one array, so the membership test must come
    // first; -1 stands for a record from elsewhere.
    return isEquipmentRecord(record) ? static_cast<int>(record - equipmentTable) : -1;
}

std::string navalClassLine(int entry, bool precise)
{
    if (entry < 0 || entry >= kNavalClassTableSize)
        return {};
    const NavalClassRecord& e = navalClassTable[entry];
    // Only the three fractional figures are scaled; agility and speed are whole already. The casts
    // cut off the rest: durability 1.5 prints as 1, or as 1500000 when precise.
    const double scale = precise ? 1000000.0 : 1.0;
    const std::string name(boundedText(e.name, sizeof e.name));
    char line[256];
    std::snprintf(line, sizeof line, "<%s DURABILITY=%d ARMOR=%d AGILITY=%d ACCURACY=%d SPEED=%d />\r\n", name.c_str(),
                  static_cast<int>(e.durability * scale), static_cast<int>(e.armor * scale), e.agility,
                  static_cast<int>(e.accuracy * scale), e.speed);
    return line;
}
