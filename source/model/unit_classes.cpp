// Unit kinds read from the unit's two icon types.
#include "model/unit_classes.h"

#include <initializer_list>

#include "equipment/equipment_record.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/hex_weather.h"
#include "model/movement_figures.h"
#include "model/program_state.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

namespace {

// Calls `test` with the primary icon type and, when present, the secondary one.
template <typename Test>
bool eitherIcon(const CUnitType* unit, Test test)
{
    // An invalid unit matches no kind, so the tests built on this need no check of their own.
    // Either icon can match, which means one unit may belong to several kinds at once.
    if (!isValidUnit(unit))
        return false;
    if (test(iconTypeOf(unit->iconId)))
        return true;
    return unit->secondaryIconId != -1 && test(iconTypeOf(unit->secondaryIconId));
}

bool isAirIcon(int type) { return (type >= 40 && type <= 48) || (type >= 66 && type <= 72); }

// Either icon type, valid or not.
template <typename Test>
bool eitherIconOnly(const CUnitType* unit, Test test)
{
    // Asks only that the unit is in the table, where eitherIcon asks for a valid unit. The bomber,
    // fighter and role tests use this form, so they can answer true for units the other tests turn
    // down.
    if (!isUnitInTable(unit))
        return false;
    if (test(iconTypeOf(unit->iconId)))
        return true;
    return unit->secondaryIconId != -1 && test(iconTypeOf(unit->secondaryIconId));
}

// Used as IconList{{65, 73}}: the outer braces build the struct, the inner ones the list. The list
// refers to a temporary array, so an IconList must not be kept beyond the expression that builds
// it.
struct IconList {
    std::initializer_list<int> types;
    bool operator()(int type) const
    {
        for (int t : types)
            if (t == type)
                return true;
        return false;
    }
};

bool inRange(int type, int lo, int hi) { return type >= lo && type <= hi; }

// These types overlap with other kinds: 39 is also in the artillery test, 56 in the engineer test
// and 120 in the anti-aircraft test.
bool isParachuteIcon(int type) { return inRange(type, 34, 39) || type == 56 || type == 120; }

}  // namespace

bool isAirUnit(const CUnitType* unit)
{
    return eitherIcon(unit, isAirIcon);
}

// The types left out are 40 to 48 and 65 to 77. Helicopter icons, 108 to 110, therefore count as
// ground units, and callers that do not want them have to exclude them.
bool isGroundUnit(const CUnitType* unit)
{
    // Negative icon types count as below 40.
    return eitherIcon(unit, [](int type) { return type < 40 || (type >= 49 && type <= 64) || type >= 78; });
}

bool isAttackHelicopterUnit(const CUnitType* unit)
{
    return eitherIcon(unit, [](int type) { return type == 108; });
}

bool isHelicopterUnit(const CUnitType* unit)
{
    return eitherIcon(unit, [](int type) { return type >= 108 && type <= 110; });
}

bool isCoastalArtilleryUnit(const CUnitType* unit)
{
    return eitherIcon(unit, [](int type) { return type == 62 || type == 63; });
}

namespace {

// The equipment record of a slot with items on hand, or null.
const EquipmentRecord* slotEquipment(const EquipmentSlot& slot)
{
    // Null covers both an empty slot and a type outside the table, so a non-null answer may be
    // used without a further check.
    if (slot.number <= 0 || slot.type < 0 || slot.type >= kEquipmentTypeCount)
        return nullptr;
    return &equipmentTable[slot.type];
}

bool hasFlag(const EquipmentRecord& record, EquipmentFlag flag)
{
    return hasEquipmentFlag(record, flag);
}

bool isHorseDrawn(const EquipmentRecord& r)
{
    return hasFlag(r, EquipmentFlag::HorseMovement) || hasFlag(r, EquipmentFlag::FastHorseMovement);
}

bool isMotorized(const EquipmentRecord& r)
{
    return hasFlag(r, EquipmentFlag::MotorizedMovement) || hasFlag(r, EquipmentFlag::SlowMotorizedMovement) ||
           hasFlag(r, EquipmentFlag::FastMotorizedMovement);
}

bool isNaval(const EquipmentRecord& r)
{
    return hasFlag(r, EquipmentFlag::LightNaval) || hasFlag(r, EquipmentFlag::MediumNaval) ||
           hasFlag(r, EquipmentFlag::HeavyNaval) || hasFlag(r, EquipmentFlag::CarrierNaval);
}

bool isAircraft(const EquipmentRecord& r)
{
    return hasFlag(r, EquipmentFlag::LowAltitudeAircraft) || hasFlag(r, EquipmentFlag::HighAltitudeAircraft);
}

}  // namespace

// Fixed equipment makes a unit static. With strict set, a single slot of other equipment is enough
// to make it movable again, while coastal artillery and icon type 79 are static whatever they
// hold. Without strict, a mix of fixed and other items still counts as static.
bool isStaticUnit(const CUnitType* unit, bool strict)
{
    if (!unitHasEquipment(unit))
        return false;
    if (strict && (isCoastalArtilleryUnit(unit) || eitherIcon(unit, [](int type) { return type == 79; })))
        return true;
    bool fixed = false;
    bool other = false;
    for (const EquipmentSlot& slot : unit->slots) {
        const EquipmentRecord* record = slotEquipment(slot);
        if (record == nullptr)
            continue;
        (hasFlag(*record, EquipmentFlag::Fixed) ? fixed : other) = true;
    }
    if (!fixed)
        return false;
    return !other || !strict;
}

// Answers the first class that applies, so the order of the tests is the rule: no equipment (15),
// static (0), the icons for rail (11) and riverine (10), then the current transport, then ships
// and aircraft by slot, and last the mix of ground items (1 to 4). Moving a test changes the class
// of units that meet more than one.
int getUnitMovementClass(const CUnitType* unit, bool equipmentOnly)
{
    if (!unitHasEquipment(unit))
        return 15;
    if (isStaticUnit(unit, true))
        return 0;
    const auto eitherType = [unit](int a, int b = -1) {
        return eitherIcon(unit, [a, b](int type) { return type == a || type == b; });
    };
    if (eitherType(78, 80))
        return 11;
    if (eitherType(76))
        return 10;
    // With equipmentOnly set, the transport the unit is riding and its helicopter icon are
    // ignored, so the answer comes from what it holds.
    if (!equipmentOnly) {
        const int status = unitStatus(unit);
        if (status == kStatusOnTrain)
            return 11;
        if (status == kStatusAirTransported)
            return 12;
        // For air units and attack helicopters the at-sea status is a mission and not a voyage, so
        // they go on to the tests below.
        if (status == kStatusAtSea && !isAirUnit(unit) && !isAttackHelicopterUnit(unit))
            return 14;
        if (status == kStatusHelicopterLifted || isHelicopterUnit(unit))
            return 13;
    }
    // The first slot with a deciding flag settles the class for the whole unit, so slot order
    // matters when a unit mixes ships and aircraft.
    for (const EquipmentSlot& slot : unit->slots) {
        const EquipmentRecord* record = slotEquipment(slot);
        if (record == nullptr)
            continue;
        if (hasFlag(*record, EquipmentFlag::RiverineMovement))
            return 10;
        // Tested before the general aircraft flags, because a type that carries both kinds of flag
        // has to come out as 9 and not 8.
        if (hasFlag(*record, EquipmentFlag::NavalAircraft))
            return 9;
        if (isAircraft(*record))
            return 8;
        if (isNaval(*record))
            return 7;
    }
    // Second pass, reached only when no slot holds a ship, aircraft or riverine item. It adds up
    // item numbers, not slots, and each item goes into the first group whose flag it has: a
    // transport that is also motorized counts as a transport.
    int transportedHorse = 0, transportedMotor = 0, transportedOther = 0;
    int foot = 0, statics = 0, horse = 0, motor = 0;
    for (const EquipmentSlot& slot : unit->slots) {
        const EquipmentRecord* record = slotEquipment(slot);
        if (record == nullptr)
            continue;
        const int n = slot.number;
        if (hasFlag(*record, EquipmentFlag::Transport)) {
            if (isHorseDrawn(*record))
                transportedHorse += n;
            else if (isMotorized(*record))
                transportedMotor += n;
            else {
                // Counted twice on purpose of the two later tests: as a transport it keeps a unit
                // with static items out of class 1, and as foot it adds to the slow side of the
                // ratio.
                transportedOther += n;
                foot += n;
            }
        } else if (hasFlag(*record, EquipmentFlag::Static)) {
            // Static items do not enter the ratio of fast to slow items; they only matter for
            // class 1.
            statics += n;
        } else if (hasFlag(*record, EquipmentFlag::SlowMovement)) {
            foot += n;
        } else if (isHorseDrawn(*record)) {
            horse += n;
        } else if (isMotorized(*record)) {
            motor += n;
        }
    }
    // Static items without horses or transports to move them give class 1.
    if (statics > 0 && horse == 0 && transportedMotor == 0 && transportedHorse == 0 && transportedOther == 0)
        return 1;
    const int fast = motor + transportedMotor;
    const int slow = foot + transportedHorse + horse;
    // The class follows the share of fast items. With 100 slow items, 50 fast ones give 4, 25 give
    // 3 and 24 give 2. The halves and quarters are whole numbers rounded down, so 41 slow items
    // need 20 fast ones for class 4.
    if (fast >= slow / 2)
        return 4;
    if (fast >= slow / 4)
        return 3;
    return 2;
}

bool hasAirMovementClass(const CUnitType* unit)
{
    const int movementClass = getUnitMovementClass(unit, false);
    return movementClass == 8 || movementClass == 9;
}

bool hasRailMovementClass(const CUnitType* unit)
{
    return getUnitMovementClass(unit, false) == 11;
}

// Folds the movement classes for move costs: 7 and 10 to 14 stay as they are, both aircraft
// classes become 8, and the rest (0 to 4, and 15 for a unit without equipment) share 2.
int getUnitMoveCostClass(const CUnitType* unit)
{
    const int movementClass = getUnitMovementClass(unit, false);
    if (movementClass == 7 || (movementClass >= 10 && movementClass <= 14))
        return movementClass;
    if (movementClass == 8 || movementClass == 9)
        return 8;
    return 2;
}

bool isHeadquartersUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{0, 1}}); }

bool isArtilleryUnit(const CUnitType* unit)
{
    return eitherIcon(unit, [](int t) {
        return inRange(t, 16, 19) || t == 27 || t == 28 || t == 39 || t == 52 || t == 61 || t == 79 || t == 80 ||
               t == 103 || inRange(t, 105, 107) || t == 117 || t == 121;
    });
}

// Adds type 7 and the naval types 65 and 73 to 76 to the artillery. The carrier type 77 is not
// among them.
bool isBombardmentUnit(const CUnitType* unit)
{
    return eitherIcon(unit, [](int t) { return t == 7 || t == 65 || inRange(t, 73, 76); }) || isArtilleryUnit(unit);
}

// Riverine units, type 76, are not seagoing, so stack sizes and carrier counts pass them by.
bool isSeagoingNavalUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{65, 73, 74, 75, 77}}); }
bool isNavalTaskForceUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{65}}); }
bool isCarrierUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{77}}); }
bool isEngineerUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{55, 56, 57, 104, 118}}); }
bool isFerryEngineerUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{84}}); }
bool isRailroadRepairUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{93}}); }
bool isSpecialForcesUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{59}}); }
bool isCommandoOrMarineUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{59, 60}}); }
bool isGuerrillaUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{111}}); }
bool isAmphibiousUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{58, 64, 85}}); }
bool isAntiAircraftUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{20, 29, 119, 120}}); }

bool hasAntiAircraftStrength(const CUnitType* unit)
{
    if (!isAntiAircraftUnit(unit))
        return false;
    // Strength against either altitude is enough; the icon alone is not.
    return getUnitStrength(unit, kStrengthAntiAir, kModePlain, 1, 0) != 0 ||
           getUnitStrength(unit, kStrengthAntiAirHigh, kModePlain, 1, 0) != 0;
}

bool isFixedArtilleryUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{79}}); }
bool isMissileArtilleryUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{121}}); }
bool isSupplyUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{123}}); }
bool isLightNavalUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{75}}); }
bool isMediumNavalUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{74}}); }
bool isHeavyNavalUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{73}}); }
bool isRiverineUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{76}}); }
bool isTransportHelicopterUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{110}}); }
bool isReconHelicopterUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{109}}); }
// The icon types named for reconnaissance: armoured, airborne and glider recon, recon helicopter.
bool isReconUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{9, 38, 53, 109}}); }
bool isGliderUnit(const CUnitType* unit) { return eitherIcon(unit, [](int t) { return inRange(t, 49, 54); }); }
bool isSkiUnit(const CUnitType* unit) { return eitherIcon(unit, IconList{{87}}); }

bool isMountainUnit(const CUnitType* unit)
{
    // Special forces count as mountain units as well.
    return eitherIcon(unit, [](int t) { return inRange(t, 30, 33); }) || isSpecialForcesUnit(unit);
}

bool isBicycleUnit(const CUnitType* unit)
{
    if (!eitherIcon(unit, IconList{{86}}))
        return false;
    // On the map, a hex temperature of 0 takes the bicycle kind away, so the answer can change as
    // the unit moves or the weather turns. Off the map there is no hex to ask, and the icon
    // decides. The map test has to come first because it guards the temperature lookup.
    return !(isOnMap(unit->column, unit->row) && hexTemperature(unit->column, unit->row) == 0);
}

bool isAirborneUnit(const CUnitType* unit)
{
    if (!isValidUnit(unit))
        return false;
    const bool parachuteSecondary =
        unit->secondaryIconId != -1 && isParachuteIcon(iconTypeOf(unit->secondaryIconId));
    // A rebuilt unit stays airborne only through a parachute secondary icon; its primary icon,
    // glider, special forces or headquarters kind no longer helps.
    if ((unit->characteristics & kCharRebuilt) != 0 && !parachuteSecondary)
        return false;
    if (isGliderUnit(unit) || isSpecialForcesUnit(unit) || isParachuteIcon(iconTypeOf(unit->iconId)))
        return true;
    return parachuteSecondary || isHeadquartersUnit(unit);
}

// Special forces and headquarters are already part of isAirborneUnit, but a rebuilt unit fails
// there. Naming them again keeps rebuilt ones transportable by helicopter.
bool isAirTransportableUnit(const CUnitType* unit)
{
    return eitherIcon(unit, [](int t) { return inRange(t, 112, 119); }) || isAirborneUnit(unit) ||
           isSpecialForcesUnit(unit) || isHeadquartersUnit(unit);
}

bool isFighterUnit(const CUnitType* unit) { return eitherIconOnly(unit, IconList{{41, 46, 66, 70}}); }
bool isFighterBomberUnit(const CUnitType* unit) { return eitherIconOnly(unit, IconList{{42, 47, 67}}); }
bool isLightBomberUnit(const CUnitType* unit) { return eitherIconOnly(unit, IconList{{43, 48, 68}}); }
bool isMediumBomberUnit(const CUnitType* unit) { return eitherIconOnly(unit, IconList{{44, 71}}); }
bool isHeavyBomberUnit(const CUnitType* unit) { return eitherIconOnly(unit, IconList{{45, 69, 72}}); }
bool isGenericAirIcon(const CUnitType* unit) { return eitherIconOnly(unit, IconList{{40}}); }

bool isArmorOrCavalryTypeUnit(const CUnitType* unit)
{
    return eitherIconOnly(unit, IconList{{3, 4, 5, 13, 23, 24, 35, 49, 58, 59, 94, 98}});
}

bool isSupportRoleUnit(const CUnitType* unit)
{
    return eitherIconOnly(unit, IconList{{15, 20, 26, 29, 55, 56, 57, 61, 82, 84, 93, 100, 104, 119, 120, 122, 123}}) ||
           isBombardmentUnit(unit) || isHeadquartersUnit(unit);
}

// The groups are nested: bombardment takes in artillery, the support role takes in bombardment and
// headquarters, and this one takes in the support role. An icon type added to an inner test
// therefore reaches the outer ones too. Type 79 is also an artillery type, but listed here it
// needs only a unit in the table.
bool isSupportOrDefensiveUnit(const CUnitType* unit)
{
    return eitherIconOnly(unit, IconList{{12, 14, 25, 54, 62, 63, 79, 81, 101, 102, 113}}) || isSupportRoleUnit(unit);
}

bool isRailboundUnit(const CUnitType* unit) { return eitherIconOnly(unit, IconList{{78, 80}}); }
bool isArmoredIconUnit(const CUnitType* unit) { return eitherIconOnly(unit, IconList{{3, 5, 23, 35, 49, 58, 94, 98}}); }

bool hasParachuteSecondaryIcon(const CUnitType* unit)
{
    return isUnitInTable(unit) && unit->secondaryIconId != -1 && isParachuteIcon(iconTypeOf(unit->secondaryIconId));
}

bool isCombatGroundUnit(const CUnitType* unit)
{
    return unitHasEquipment(unit) && isGroundUnit(unit) && !isHeadquartersUnit(unit) && !isSupplyUnit(unit);
}

// The same status on a ground unit means that it is embarked on ships, so the unit kind has to be
// tested together with it.
bool isAirUnitOnSeaMission(const CUnitType* unit)
{
    return (isAirUnit(unit) || isAttackHelicopterUnit(unit)) && unitStatus(unit) == kStatusAtSea;
}

bool isNavalAirUnit(const CUnitType* unit)
{
    // Both the icon and the equipment must agree, and the class also depends on the status: a unit
    // riding a transport has that transport's class instead of 9.
    return isAirUnit(unit) && getUnitMovementClass(unit, false) == 9;
}

bool hasNuclearCapableEquipment(const CUnitType* unit)
{
    if (!isValidUnit(unit))
        return false;
    for (const EquipmentSlot& slot : unit->slots) {
        const EquipmentRecord* record = slotEquipment(slot);
        if (record != nullptr && hasFlag(*record, EquipmentFlag::NuclearCapability))
            return true;
    }
    return false;
}

// Night capability is read from the AllWeather flag, and one slot with it is enough for the whole
// unit.
bool hasNightCapableEquipment(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return false;
    for (const EquipmentSlot& slot : unit->slots) {
        if (slot.number != 0 && equipmentIndexIsValid(slot.type) &&
            hasFlag(equipmentTable[slot.type], EquipmentFlag::AllWeather))
            return true;
    }
    return false;
}

int countUsableCarriers(const CUnitType* unit)
{
    if (!isSeagoingNavalUnit(unit))
        return 0;
    int count = 0;
    for (const EquipmentSlot& slot : unit->slots) {
        if (!equipmentIndexIsValid(slot.type) || !hasFlag(equipmentTable[slot.type], EquipmentFlag::CarrierNaval))
            continue;
        count += slot.number;
        // A slot damaged above 66 loses one carrier from the count, not all of them: two carriers
        // with damage 70 count as 1, with damage 66 as 2.
        if (slot.number > 0 && slot.damage > 66)
            --count;
    }
    return count;
}

int unitStackSize(const CUnitType* unit)
{
    // The four tests cover all the seagoing icon types, so such a unit does not reach the
    // equipment sum below. They run in a fixed order and look at both icons: a unit with types 75
    // and 77 gets 1000.
    if (isSeagoingNavalUnit(unit)) {
        if (eitherIcon(unit, IconList{{75}}))
            return 1000;
        if (eitherIcon(unit, IconList{{74}}))
            return 5000;
        if (eitherIcon(unit, IconList{{65, 73}}))
            return 15000;
        if (eitherIcon(unit, IconList{{77}}))
            return 150000;
    }
    // Other units take up stack room only aboard ships or as coastal artillery, where the size is
    // the sum over their equipment.
    if (!isShipEmbarked(unit) && !isCoastalArtilleryUnit(unit))
        return 0;
    int size = 0;
    for (const EquipmentSlot& slot : unit->slots)
        size += equipmentStackSize(slot.type, slot.number);
    return size;
}

// The strength tests here are repeated in the four capability functions below, which run them when
// the cache is empty. Change both together, or the answer will depend on whether the cache was
// built.
std::int32_t computeUnitCapabilities(const CUnitType* unit)
{
    if (!isAirUnit(unit))
        return 0;
    std::int32_t bits = 0;
    if (getUnitStrength(unit, kStrengthBombardment, kModeNavalClear, 0, 0) != 0)
        bits |= kCapabilityNavalStrike;
    if (getUnitStrength(unit, kStrengthBombardment, kModeRaw, 0, 0) != 0 ||
        getUnitStrength(unit, kStrengthAntiArmor, kModeRaw, 0, 0) != 0)
        bits |= kCapabilityGroundAttack;
    if (getUnitStrength(unit, kStrengthAntiAirHigh, kModeRaw, 0, 0) != 0)
        bits |= kCapabilityAirToAir;
    if (getUnitStrength(unit, kStrengthActiveAntiAirHigh, kModeRaw, 0, 0) != 0)
        bits |= kCapabilityBit8;
    return bits;
}

void clearUnitCapabilityCache()
{
    // The value -1 means not computed, which differs from 0, a unit computed to have no
    // capability. After clearing, airCapability tests the strengths on each call.
    for (int i = 0; i < kUnitCount; ++i)
        unitCapabilityCache(unitAt(i)) = -1;
}

// The cache is a snapshot: it does not follow later changes in a unit's strengths, so it has to be
// rebuilt or cleared after them.
void buildUnitCapabilityCache()
{
    for (int i = 0; i < kUnitCount; ++i)
        unitCapabilityCache(unitAt(i)) = computeUnitCapabilities(unitAt(i));
}

namespace {

// The cached bit when the cache holds the unit, else the strength test on the spot.
template <typename Compute>
bool airCapability(const CUnitType* unit, std::int32_t bit, Compute compute)
{
    // The icon is tested on each call and not taken from the cache, so only air units get as far
    // as the stored bits.
    if (!isAirUnit(unit))
        return false;
    const std::int32_t cached = unitCapabilityCache(unit);
    if (cached != -1)
        return (cached & bit) != 0;
    return compute();
}

}  // namespace

bool isNavalStrikeAirUnit(const CUnitType* unit, int column, int row)
{
    const bool capable = airCapability(unit, kCapabilityNavalStrike, [unit] {
        return getUnitStrength(unit, kStrengthBombardment, kModeNavalClear, 0, 0) != 0;
    });
    if (!capable)
        return false;
    // A playable hex must hold a naval unit as the target. A hex that is not playable skips this
    // test, which is how the label functions ask for the capability alone by passing kOffMap.
    if (makeHexRef(column, row).isPlayableHex() && countNavalUnitsInHex(column, row) == 0)
        return false;
    return true;
}

bool isAirGroundAttackUnit(const CUnitType* unit)
{
    return airCapability(unit, kCapabilityGroundAttack, [unit] {
        return getUnitStrength(unit, kStrengthBombardment, kModeRaw, 0, 0) != 0 ||
               getUnitStrength(unit, kStrengthAntiArmor, kModeRaw, 0, 0) != 0;
    });
}

bool isAirToAirCapable(const CUnitType* unit)
{
    return airCapability(unit, kCapabilityAirToAir,
                         [unit] { return getUnitStrength(unit, kStrengthAntiAirHigh, kModeRaw, 0, 0) != 0; });
}

bool hasAirCapabilityBit8(const CUnitType* unit)
{
    return airCapability(unit, kCapabilityBit8,
                         [unit] { return getUnitStrength(unit, kStrengthActiveAntiAirHigh, kModeRaw, 0, 0) != 0; });
}

// Attack helicopters are named separately here and in the labels for combat support and sea
// interdiction, because type 108 is not an air icon and airCapability answers false for it.
bool showsInterdictionLabel(const CUnitType* unit)
{
    return isAirGroundAttackUnit(unit) || isAttackHelicopterUnit(unit);
}

bool showsAirSuperiorityLabel(const CUnitType* unit)
{
    return isAirToAirCapable(unit);
}

bool showsCombatSupportLabel(const CUnitType* unit)
{
    return isAirGroundAttackUnit(unit) || isNavalStrikeAirUnit(unit, kOffMap, kOffMap) ||
           isAttackHelicopterUnit(unit);
}

bool showsSeaInterdictionLabel(const CUnitType* unit)
{
    return isNavalStrikeAirUnit(unit, kOffMap, kOffMap) || isAttackHelicopterUnit(unit);
}

// Any of the four air capabilities is enough. Attack helicopters have none of them and do not get
// this label.
bool showsRestLabel(const CUnitType* unit)
{
    return isAirToAirCapable(unit) || isAirGroundAttackUnit(unit) || isNavalStrikeAirUnit(unit, kOffMap, kOffMap) ||
           hasAirCapabilityBit8(unit);
}

bool isSelectedUnitAirfieldDefender()
{
    const CUnitType* unit = selectedUnit;
    if (isCoastalArtilleryUnit(unit))
        return true;
    // Coastal artillery has already been accepted in any hex; the other defenders count only on an
    // airfield. The table test comes before the unit's position is read.
    if (!isUnitInTable(unit) || !makeHexRef(unit->column, unit->row).hexHasAirfield())
        return false;
    const auto defender = [](int t) { return t == 20 || t == 29 || t == 81; };
    if (defender(iconTypeOf(unit->iconId)))
        return true;
    return unit->secondaryIconId != -1 && defender(iconTypeOf(unit->secondaryIconId));
}

namespace {

template <typename Test>
int countStackedUnits(int column, int row, Test test)
{
    if (!makeHexRef(column, row).isPlayableHex())
        return 0;
    int count = 0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        // The class is taken with the unit's current transport, so ground units aboard ships are
        // counted as 14 and not by their equipment.
        if (test(getUnitMovementClass(unit, false)))
            ++count;
    });
    return count;
}

}  // namespace

// Only units whose own class is naval count; isNavalStrikeAirUnit relies on this, so ground units
// at sea alone do not make a hex a target.
int countNavalUnitsInHex(int column, int row)
{
    return countStackedUnits(column, row, [](int c) { return c == 7; });
}

int countNavalAirUnitsInHex(int column, int row)
{
    return countStackedUnits(column, row, [](int c) { return c == 9; });
}

int countNavalAndSeaborneUnitsInHex(int column, int row)
{
    return countStackedUnits(column, row, [](int c) { return c == 7 || c == 14; });
}

int countAirUnitsInHex(int column, int row)
{
    // Naval aircraft are included, so this count is never below that of countNavalAirUnitsInHex
    // for the same hex.
    return countStackedUnits(column, row, [](int c) { return c == 8 || c == 9; });
}
