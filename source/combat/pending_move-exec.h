// Combat operations that the overrun and hex entry call, held here until their own code lands.
#pragma once

#include "model/unit_record.h"

// stand-in until combat-support lands
// Air units of the hex rebase, seagoing naval units try to leave, the rest evaporate.
void clearAirAndNavalUnits(int column, int row, int attackerForce);
// Percent of the defenders' equipment items at the hex that are passive.
int hexPassivePercent(int column, int row);
// Every unit of the force at the hex gets the overrun-checked flag.
void markHexHeld(int column, int row, int force);
// The stack of the hex takes fire of a kind against the defence w.
void fireOnHexStack(int column, int row, int strength, int fireKind, int defense, bool airOnly, bool navalIncluded,
                    bool outsideBattle);

// stand-in until combat-fire lands
void smiteUnit(CUnitType* unit, int strength, int fireKind, int moraleFlags, bool outsideBattle);
int supportFireFromForce(int force, int column, int row, int side, bool keepMark, bool spendSupply, bool quiet,
                         int role);
// Combat density percentage of the stack at the hex.
int hexCombatPercent(int column, int row);
// Counts the unit's fighting slots as engaged in the combat inventory and the combat news.
void countUnitEngaged(CUnitType* unit);
void addUnitToCombatInventory(CUnitType* unit);
void enterHexGroundUnitsInInventory(int column, int row);
void clearEngagedFlags();

// stand-in until combat-battles lands
// Code 2 aborts every attack order of the force on the hex.
void changeAttackOrders(int force, int column, int row, int code);
// One stranded naval-air unit of the hex evaporates; false when there was none.
bool evaporateStrandedNavalAir(int column, int row);
