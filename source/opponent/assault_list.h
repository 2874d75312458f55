// The computer player's list of the side's assaults: one entry per target hex of its attack
// orders, timed, scored and ordered for choosing, and the operations that put a unit into an attack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/program_state.h"
#include "model/strength_figures.h"
#include "model/unit_record.h"
#include "model/unit_table.h"

constexpr int kAssaultListSlots = 10000;

struct AssaultItem {
    std::int32_t column = 999;  // 999 = empty or cancelled
    std::int32_t row = 0;
    std::int32_t value = 99;    // time, score or accumulated strength, by the filling operation
    std::int32_t key = 0;       // sort key of the last ordering
};
static_assert(sizeof(AssaultItem) == 16);

// Lives for one planning step; the slots are allocated once with the list.
struct AssaultList {
    std::vector<AssaultItem> items = std::vector<AssaultItem>(kAssaultListSlots);
    int count = 0;
};

// The side to move's units on the map with equipment, in table order.
template <typename Visit>
void forEachSideUnitOnMap(Visit visit)
{
    forEachForceUnitOnMap(currentSide, visit);
}

// sumForceFireAtHex; inside a sharing window (caches on) it walks only the force's units that may
// fire at range, listed once per window.
StrengthSummary forceFireAtHex(int force, int column, int row, bool asAttacker);

void clearAssaultList(AssaultList& list);
// The current side's targets ordered by assault time.
void buildAssaultList(AssaultList& list);
// Built, then scored and (at intelligence 1 or more) shuffled for choosing.
void scoreAssaultList(AssaultList& list);
// Appends the targets of one formation's units (does not clear).
void buildFormationAssaultList(AssaultList& list, int formation);
// Aborts the orders behind entry `index` and marks it cancelled.
void cancelAssault(AssaultList& list, int index);

// The attack-to-defence percentage at a hex; 0 off the map or with no defence.
int assaultProbability(int column, int row);
int potentialAssaultProbability(int column, int row);
// Combat round 0..10 at which the side's assault on the hex starts.
int assaultTime(int column, int row);
// One-line description of an entry, for the log.
std::string assaultText(const AssaultList& list, int index);

// Each operation leaves out a unit whose formation holds Static, Wait, Hold, Delay or Manual orders.
void poAddToBombardment(CUnitType* unit, int column, int row);
void poAddToAirfieldAssault(CUnitType* unit, int column, int row);
void poAddToPortAssault(CUnitType* unit, int column, int row);
void poAddToNuclearAssault(CUnitType* unit, int column, int row);
void poAddToAttack(CUnitType* unit, int column, int row);
void poAddToAssault(CUnitType* unit, AssaultList& list, int index);
