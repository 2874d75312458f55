// The formation table of both forces, the unit-to-formation index and formation membership.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/formation_record.h"
#include "model/unit_record.h"

extern FormationRecord formationTable[2][kFormationsPerForce];
// Formation index within its force for every unit index; 2000 = none. Rebuilt, never stored.
extern std::int16_t unitFormationIndex[kUnitCount];

// The record of a force and index, or null outside the table.
FormationRecord* formationAt(int force, int index);
// 0 or 1; 2 outside the table.
int formationForce(const FormationRecord* formation);
// 0..1999; 2000 outside the table.
int formationIndex(const FormationRecord* formation);

std::string_view formationName(const FormationRecord* formation);
inline int formationOrders(const FormationRecord* f) { return static_cast<int>(f->orders & 0xFFFF); }
// Static, Wait, Hold, Delay and Manual orders keep a formation where the player put it: the
// computer player leaves it out of its planning and attacks.
inline bool isStaticTypeOrders(int orders)
{
    return orders == kOrdersStatic || orders == kOrdersWait || orders == kOrdersHold || orders == kOrdersDelay ||
           orders == kOrdersManual;
}

void resetFormation(int force, int index);
// Whether some point of the track is set: its column is not kOffMap.
bool trackHoldsPoint(const Objective (&track)[kObjectivesPerTrack]);
int formationUnitCount(int force, int index);
int findFreeFormation(int force);
int countUsedSlots(const FormationRecord* formation);
bool formationHasLiveUnits(const FormationRecord* formation, bool onMapOnly);
CUnitType* firstFormationUnit(const FormationRecord* formation);
CUnitType* firstLiveFormationUnit(const FormationRecord* formation);
CUnitType* formationUnitAfter(const FormationRecord* formation, const CUnitType* unit, bool onMapOnly);
CUnitType* formationUnitBefore(const FormationRecord* formation, const CUnitType* unit, bool onMapOnly);
int findFormationByName(int force, std::string_view name);
void assignUnitToFormation(CUnitType* unit, int index);
void removeUnitFromFormation(CUnitType* unit, int index);
// A slot that a prune keeps: it names a unit of either force that is in use.
bool slotHoldsValidUnit(std::int32_t index);
// Empties every slot that does not hold a unit in use.
void pruneFormationUnits();
// The same for one force's formations only.
void pruneFormationUnits(int force);
void resetFormationIndex(int force);
// The same where the force's formations past its first `formationsInUse` are blank (name no unit).
void resetFormationIndex(int force, int formationsInUse);
void sortFormations();
// The same, telling where each formation went: moved[force][old index] is its new index.
void sortFormations(std::vector<int> (&moved)[2]);
// The same, leaving the unit-to-formation index of both forces rebuilt as resetFormationIndex(0)
// then resetFormationIndex(1) leave it.
void sortFormationsAndIndex(std::vector<int> (&moved)[2]);

void cycleFormationOrders(FormationRecord* formation);
void setFormationOrders(FormationRecord* formation, int orders);
bool isActiveOrders(const FormationRecord* formation);
bool isEditorHeldFormation(const FormationRecord* formation);

// Index 0..98 of the last objective at the hex in the force's current track; 99 when none.
int objectiveIndexAt(const FormationRecord* formation, int column, int row, int force);
// The value of the last objective at the hex with a value above 0, in the selected formation's
// current track of the side to move; 0 when none or no formation is selected.
int selectedObjectiveValueAt(int column, int row);
