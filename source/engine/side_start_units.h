// Side-start unit updates: the command and control of a force's formations, the recovery of
// routed and reorganizing units, and the force values that movement and fire ask for.
#pragma once

#include "model/unit_record.h"

// Every formation of the force through updateFormationCommandState, then every unit of the force
// on the map with equipment through updateUnitStatusAtSideStart.
void checkCommandAndControl(int force);
// The formation's command state for the phase, releasing its reserve orders when their time came.
void updateFormationCommandState(int force, int formation);
bool formationPassesCommandCheck(int force, int formation);
// Some unit of the formation on the map carries a combat mark (never for Fixed orders).
bool formationIsEngaged(int force, int formation);
void setFormationGarrisonMark(int force, int formation, bool on);
// Transient statuses end, routed units start to reorganize, reorganizing units may recover.
void updateUnitStatusAtSideStart(CUnitType* unit);
// 1..100; 100 for a unit outside the table or without equipment.
int communicationsRoll(const CUnitType* unit);

// The force's global handicap; 100 outside play or for another index.
int forceHandicap(int force);
// The force's global handicap minus the enemy's; 0 outside play or for another index.
int handicapDifference(int force);
// The force's communication passes a draw rnd(0, 100).
bool communicationCheck(int force);
// The force's electronic support wins the contest with the enemy's.
bool electronicSupportContest(int force);
