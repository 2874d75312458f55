// The rules nuclear and chemical warfare share: the yield text, the blast radius, the weather's
// share in the attrition, the attrition of one slot, and the contamination of hexes.
#pragma once

#include <string>

#include "model/unit_record.h"

// "sub kT", "<n> kT" or "<n> mT", with ", radius <r>" when r is not 0 (125 yield units a kiloton).
std::string nuclearYieldText(int yield, int radius);
// The blast radius in hexes of the map scale.
int nuclearBlastRadius(int yield);
// 100..170: how much the hex's weather adds to nuclear attrition; 100 off the map.
int nuclearEnvironmentPercent(int column, int row);
// 100..200 for chemical attrition; 150 off the map or under the simplified rules.
int chemicalEnvironmentPercent(int column, int row);
// The attrition of one slot of the unit under nuclear (chemical) fire of strength `attrition`.
int nuclearAttrition(int attrition, const CUnitType* unit, int type);
int chemicalAttrition(int attrition, const CUnitType* unit, int type);

// Contaminates the hex (open water and thawed shallows stay clean) and posts the news.
void contaminateHex(int column, int row);
bool isContaminated(int column, int row);
// The turn start's wearing off of contamination, hex by hex.
void decayContamination();
