// The equipment classes the fire rules sort items by: vehicles, foot, hard targets, carriers and
// carried troops, agile and fast types. Each test is false for a type that is not usable.
#pragma once

#include "engine/replacements.h"

#include <string>

bool isVehicleType(int type);
bool isFootType(int type);
bool isHardTargetType(int type);
bool isCarriedTroopsType(int type);
bool isCarrierType(int type);           // armoured and able to carry other equipment
bool isAgileType(int type);
bool isFastType(int type);
bool isAircraftType(int type);          // attacks at low or high altitude
bool isActiveDefenderType(int type);
bool isArmouredType(int type);
bool isAntiArmourShooterType(int type);
bool isAntiPersonnelShooterType(int type);
bool isAntiPersonnelTargetType(int type);
// Ships and aircraft: light, medium or heavy naval vessel, aircraft carrier, or either aircraft
// flag.
bool isShipOrAircraftType(int type);
// The type's name for log lines; "?" outside the table.
std::string equipmentTypeName(int type);
