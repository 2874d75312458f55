// Derived values of one equipment type: unit class, transport weight, ranges, bombardment value,
// naval class values, armour penetration and targeting chance.
#pragma once

#include <string>

#include "equipment/equipment_record.h"
#include "model/unit_record.h"

// A weight that no transport can carry.
constexpr int kCannotBeCarried = 999999999;

// Transport kinds of equipmentTransportWeight.
enum TransportKind : int {
    kTransportCount = 0,       // the number of items
    kTransportRailSea = 1,     // rail and sea
    kTransportAir = 2,         // aircraft
    kTransportHelicopter = 3,  // helicopter lift
    kTransportSupply = 4,      // the supply need of the items
};

// Inside the table (0..4999) and not Invalid.
bool isValidEquipment(int type);
// Movement class of a unit made of this item; 15 outside the table.
int equipmentUnitClass(int type);
// 0 Riverine, 1 Light, 2 Medium, 3 Heavy, 4 Carrier, 5 anything else.
int navalClassOf(int type);
// Weight of `count` items for a transport kind; 0 for an invalid type.
int equipmentTransportWeight(int type, int kind, int count);
// Summed over the unit's slots; kCannotBeCarried as soon as one slot is; 0 without equipment.
int sumEquipmentValue(const CUnitType* unit, int kind);
// Fire range in hexes: 1 unless Long Range, else the scaled range plus 1.
int equipmentEffectiveRange(int type, int force, int extended);
// Scaled anti-air range (aircraft by ARTY_RNG, others by SAM_RNG); 0 outside the table.
int equipmentAirDefenceRange(int type);
int equipmentBombardValue(int type);
int navalDamageDivisor(int type);
float navalClassValue0(int type);  // durability
float navalClassValue1(int type);  // armour
int navalClassValue2(int type);    // agility
float navalAccuracy(int type);
int navalSpeed(int type);
int navalSpeedShown(int type);
bool isArmoredTransport(int type);
// Percent chance that the weapon pierces the target's armour; with `roll` the angle and the hit
// are drawn and the answer is 100 or 0.
int armorPenetrationChance(int target, int weapon, bool roll);
// Accuracy in per cent (0..100) of a firing equipment type at a hex (999, 999 for no hex), by its
// optics and the hex's terrain, light and weather: low visibility with heavy precipitation hides
// like close terrain, and only while weather applies (Environment on, Advanced Rules on).
int equipmentFireAccuracy(int type, int column, int row);
// The optics factor with no location (neither open nor concealing ground).
int opticsFactor(int type);

bool isEquipmentRecord(const EquipmentRecord* record);
// Index of a record of the table; -1 for any other pointer.
int equipmentIndexOf(const EquipmentRecord* record);
// "<name DURABILITY=.. ARMOR=.. AGILITY=.. ACCURACY=.. SPEED=.. />\r\n" of a naval class entry;
// `precise` multiplies the float values by 1000000 before truncating. Empty outside 0..999.
std::string navalClassLine(int entry, bool precise);
