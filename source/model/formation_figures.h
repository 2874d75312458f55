// Figures of a formation (proficiency, supply, weighted centre, tests for the computer player)
// and of a whole force (unit value, reset at the start of play).
#pragma once

#include <cstdint>

#include "model/formation_record.h"
#include "model/unit_record.h"

// Each force's unit value at the start of play; saved with the game.
extern std::int32_t forceStartValue[2];

// Highest slot whose equipment has the Support (Command) flag, whatever its NUMBER; 24 when none.
int supportSlot(const CUnitType* unit);
int commandSlot(const CUnitType* unit);
// Sizes the Support slot of a headquarters for a supply percentage.
void setHqSupportEquipment(CUnitType* unit, int supply);
void setFormationSupply(FormationRecord* formation, int supply);
int formationSupplyValue(const FormationRecord* formation);
int formationProficiency(const FormationRecord* formation);

struct FormationCentre {
    std::int16_t column;
    std::int16_t row;
    std::int16_t weight;  // held at 32,767 when the sum is larger
};
// Weighted centre of the units formed on the map; (-1, -1, 0) when none.
FormationCentre formationAverages(const FormationRecord* formation);

int formationReadinessSupplyAverage(const FormationRecord* formation);
bool formationAirborneReady(const FormationRecord* formation);
bool formationHasAirDefence(const FormationRecord* formation);
bool formationHasFerryEngineer(const FormationRecord* formation);
bool formationHasAirTransportableUnit(const FormationRecord* formation);
bool formationHasAirborneUnit(const FormationRecord* formation);

// Sum over the force of (anti-personnel strength + 100) / 200; mode 4 counts units off the map.
int sumForceUnitValues(int force, int mode);
// Start value taken, replacement inventory and transport capacities cleared.
void resetForceForPlay(int force);
