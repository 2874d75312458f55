// The furball over a hex when aircraft fly a mission into it, and the area anti-aircraft fire.
#pragma once

#include "model/unit_record.h"

// The penetrating unit, its escorts and the enemy interceptors commit over the hex and each
// takes the other side's air-to-air fire. `report` asks for the turn reports of the furball;
// `outsideBattle` is handed to every support test, battle role and fire call.
void airPenetration(CUnitType* unit, int column, int row, bool report, bool outsideBattle);

// The anti-aircraft fire that the force's ground units within `radius` hexes bring on aircraft
// over the hex.
int areaAntiAircraftFire(int force, int column, int row, int radius);
