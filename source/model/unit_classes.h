// Unit kinds read from the unit's two icon types (the part the unit table and hex stacks need).
#pragma once

#include <cstdint>

#include "model/unit_record.h"

// Icon type of an icon id: the remainder of signed division by 128.
inline int iconTypeOf(int iconId) { return iconId % 128; }

// Each test is false for a unit that is not valid and true when either icon matches.
bool isAirUnit(const CUnitType* unit);
bool isGroundUnit(const CUnitType* unit);
bool isAttackHelicopterUnit(const CUnitType* unit);
bool isHelicopterUnit(const CUnitType* unit);

bool isCoastalArtilleryUnit(const CUnitType* unit);

// A unit that cannot move under its own power: only Fixed items (with `strict`, also any
// coastal or fixed artillery, and a mix of Fixed and other items is not static).
bool isStaticUnit(const CUnitType* unit, bool strict);

// Movement classes: 0 invalid, 1 very slow, 2 foot, 3 mixed, 4 motorized, 7 naval, 8 air,
// 9 naval air, 10 riverine, 11 railroad, 12 airborne, 13 airmobile, 14 seaborne, 15 invalid.
int getUnitMovementClass(const CUnitType* unit, bool equipmentOnly);
// Movement class 8 or 9.
bool hasAirMovementClass(const CUnitType* unit);
// Movement class 11.
bool hasRailMovementClass(const CUnitType* unit);
// Movement class 7 or 14.
inline bool isNavalMovementClass(int code) { return code == 7 || code == 14; }
// The movement class reduced to the classes that have movement costs: 7, 8 (for 8 and 9),
// 10..14, and 2 for every other class.
int getUnitMoveCostClass(const CUnitType* unit);

// Icon tests that are false for a unit that is not valid.
bool isHeadquartersUnit(const CUnitType* unit);
bool isArtilleryUnit(const CUnitType* unit);
bool isBombardmentUnit(const CUnitType* unit);  // also every artillery unit
bool isSeagoingNavalUnit(const CUnitType* unit);  // riverine units are not seagoing
bool isNavalTaskForceUnit(const CUnitType* unit);
bool isCarrierUnit(const CUnitType* unit);
bool isEngineerUnit(const CUnitType* unit);
bool isFerryEngineerUnit(const CUnitType* unit);
bool isRailroadRepairUnit(const CUnitType* unit);
bool isSpecialForcesUnit(const CUnitType* unit);
bool isCommandoOrMarineUnit(const CUnitType* unit);
bool isGuerrillaUnit(const CUnitType* unit);
bool isAmphibiousUnit(const CUnitType* unit);
bool isAntiAircraftUnit(const CUnitType* unit);
// An anti-aircraft unit whose anti-air (or else high-altitude anti-air) strength is not zero.
bool hasAntiAircraftStrength(const CUnitType* unit);
bool isFixedArtilleryUnit(const CUnitType* unit);
bool isMissileArtilleryUnit(const CUnitType* unit);
bool isSupplyUnit(const CUnitType* unit);
bool isLightNavalUnit(const CUnitType* unit);
bool isMediumNavalUnit(const CUnitType* unit);
bool isHeavyNavalUnit(const CUnitType* unit);
bool isRiverineUnit(const CUnitType* unit);
bool isTransportHelicopterUnit(const CUnitType* unit);
bool isReconHelicopterUnit(const CUnitType* unit);
bool isReconUnit(const CUnitType* unit);
bool isGliderUnit(const CUnitType* unit);
bool isSkiUnit(const CUnitType* unit);
bool isMountainUnit(const CUnitType* unit);  // also special forces
// A bicycle unit, except on a hex at the coldest temperature.
bool isBicycleUnit(const CUnitType* unit);
bool isAirborneUnit(const CUnitType* unit);
bool isAirTransportableUnit(const CUnitType* unit);

// Icon tests that look at the icons alone (the unit need not be valid).
bool isFighterUnit(const CUnitType* unit);
bool isFighterBomberUnit(const CUnitType* unit);
bool isLightBomberUnit(const CUnitType* unit);
bool isMediumBomberUnit(const CUnitType* unit);
bool isHeavyBomberUnit(const CUnitType* unit);
bool isGenericAirIcon(const CUnitType* unit);
bool isArmorOrCavalryTypeUnit(const CUnitType* unit);
bool isSupportRoleUnit(const CUnitType* unit);        // also bombardment and headquarters units
bool isSupportOrDefensiveUnit(const CUnitType* unit);  // also support-role units
bool isRailboundUnit(const CUnitType* unit);
bool isArmoredIconUnit(const CUnitType* unit);
// The secondary icon alone is a parachute icon (34-39, 56, 120).
bool hasParachuteSecondaryIcon(const CUnitType* unit);

// Has equipment, is a ground unit, and is neither headquarters nor supply.
bool isCombatGroundUnit(const CUnitType* unit);
bool isAirUnitOnSeaMission(const CUnitType* unit);
bool isNavalAirUnit(const CUnitType* unit);

bool hasNuclearCapableEquipment(const CUnitType* unit);
bool hasNightCapableEquipment(const CUnitType* unit);
// Carrier items of a seagoing naval unit, less one per carrier slot damaged above 66.
int countUsableCarriers(const CUnitType* unit);
inline bool hasUsableCarrier(const CUnitType* unit) { return countUsableCarriers(unit) > 0; }

// The size a unit counts for in a hex stack: ships by their class, embarked units and coastal
// artillery by the stacking size of their items, everything else 0.
int unitStackSize(const CUnitType* unit);

// Capability bits of air units, kept per unit so that the role tests need not sum the slots.
constexpr std::int32_t kCapabilityNavalStrike = 1;
constexpr std::int32_t kCapabilityGroundAttack = 2;
constexpr std::int32_t kCapabilityAirToAir = 4;
constexpr std::int32_t kCapabilityBit8 = 8;
void clearUnitCapabilityCache();
void buildUnitCapabilityCache();
// The bits of one unit computed afresh (0 for a unit that is not an air unit).
std::int32_t computeUnitCapabilities(const CUnitType* unit);

// Air roles: false for a unit that is not an air unit. The naval strike test with a playable
// hex that holds no naval unit is false; column and row 999 ask for the capability alone.
bool isNavalStrikeAirUnit(const CUnitType* unit, int column, int row);
bool isAirGroundAttackUnit(const CUnitType* unit);
bool isAirToAirCapable(const CUnitType* unit);
bool hasAirCapabilityBit8(const CUnitType* unit);

// Which air mission label the status text shows for statuses 3, 4, 5, 23 and 8.
bool showsInterdictionLabel(const CUnitType* unit);
bool showsAirSuperiorityLabel(const CUnitType* unit);
bool showsCombatSupportLabel(const CUnitType* unit);
bool showsSeaInterdictionLabel(const CUnitType* unit);
bool showsRestLabel(const CUnitType* unit);

// The selected unit is coastal artillery, or stands on a playable airfield hex with an
// anti-aircraft or military police icon (primary, else secondary).
bool isSelectedUnitAirfieldDefender();

// Number of naval units (movement class 7) and air units (8 or 9) stacked in a hex; 0 off the
// map or on a hex that is not playable.
int countNavalUnitsInHex(int column, int row);
int countAirUnitsInHex(int column, int row);
int countNavalAirUnitsInHex(int column, int row);
int countNavalAndSeaborneUnitsInHex(int column, int row);
