// The equipment classes of the fire rules, read from the flag bytes of the equipment records.
#include "combat/equipment_terms.h"

#include "equipment/equipment_record.h"
#include "equipment/equipment_texts.h"
#include "model/equipment_queries.h"

namespace {

// Flag byte `index` of a usable type; 0 for anything else, so every test below is false.
int flagByte(int type, int index)
{
    if (!equipmentIndexIsValid(type))
        return 0;
    return equipmentFlagByte(equipmentTable[type], index);
}

bool anyOf(int type, int index, int mask) { return (flagByte(type, index) & mask) != 0; }
// The mask must not be 0: the test would then be true even for an invalid type.
bool allOf(int type, int index, int mask) { return (flagByte(type, index) & mask) == mask; }

}  // namespace


bool isVehicleType(int type) { return anyOf(type, 1, 4 | 8 | 32) || anyOf(type, 3, 64 | 128); }

bool isFootType(int type)
{
    return isUsableEquipmentType(type) && !isVehicleType(type) && (anyOf(type, 0, 16 | 128) || anyOf(type, 7, 2 | 8));
}

// Decides in resolveEquipmentHit whether an item under fire kind 0 or 1 draws an anti-armour or an
// anti-personnel salvo.
bool isHardTargetType(int type) { return anyOf(type, 0, 2) || anyOf(type, 1, 64 | 128) || anyOf(type, 2, 1 | 2 | 64); }

// All four flags must be set. The one in byte 6 is also the agile flag, so carried troops can
// always try to duck.
bool isCarriedTroopsType(int type)
{
    return allOf(type, 0, 4) && allOf(type, 1, 2) && allOf(type, 5, 1) && allOf(type, 6, 32);
}

// The byte 0 flag tested here also makes the type a hard target.
bool isCarrierType(int type) { return allOf(type, 0, 2) && allOf(type, 1, 1); }
bool isAgileType(int type) { return anyOf(type, 6, 32); }
// The same bit makes a type a vehicle, so a fast type is never a foot type.
bool isFastType(int type) { return anyOf(type, 3, 128); }
bool isAircraftType(int type) { return anyOf(type, 2, 4 | 8); }
bool isActiveDefenderType(int type) { return anyOf(type, 0, 4); }
bool isArmouredType(int type) { return anyOf(type, 0, 2); }

bool isAntiArmourShooterType(int type) { return isUsableEquipmentType(type) && equipmentTable[type].AT != 0; }

bool isAntiPersonnelShooterType(int type)
{
    return isUsableEquipmentType(type) && equipmentTable[type].effectiveAntiPersonnel != 0;
}

bool isAntiPersonnelTargetType(int type)
{
    if (!isUsableEquipmentType(type))
        return false;
    const int cls = equipmentUnitClass(type);
    return cls != 8 && cls != 9 && cls != 13;
}

bool isShipOrAircraftType(int type) { return anyOf(type, 1, 64 | 128) || anyOf(type, 2, 1 | 2 | 4 | 8); }

std::string equipmentTypeName(int type)
{
    // Only the table bounds count here, so an unusable type inside the table still gets its name
    // in the log.
    if (type < 0 || type >= kEquipmentTypeCount)
        return "?";
    return std::string(fixedFieldText(equipmentTable[type].NAME));
}
