// Combat operations that the overrun and hex entry call, held here until their own code lands.
#pragma once

#include <cstdint>

#include "model/unit_record.h"

// stand-in until combat-support lands
// Air units rebase, ships retreat, and the air and naval units still there are lost.
void clearAirAndNavalUnits(int column, int row);
// Items of the hex's ground stack that are not active defenders, in per cent.
int hexPassivePercent(int column, int row);
// The defenders of the hex held against an overrun: the force of its top unit is overrun-checked.
void markHexHeld(int column, int row);
// The stack of the hex takes fire of a kind against the defence.
void fireOnHexStack(int column, int row, int attack, int fireKind, int defence, bool airOnly, bool includeNaval,
                    bool outsideBattle, bool moraleB);

// stand-in until combat-fire lands
void smiteUnit(CUnitType* unit, int attack, int fireKind, bool moraleFlagA, bool outsideBattle, bool moraleFlagB);
int supportFireFromForce(int force, int column, int row, int side, bool keepMark, bool spendSupply, bool quiet,
                         int role);
// Density percentage of a hex; `unit` (may be null) counts in addition when it stands elsewhere.
int hexCombatPercent(int column, int row, const CUnitType* unit, int floor, bool subtractCarried, bool applyRate);
// Marks the unit engaged and books its items as engaged; answers the flags.
std::uint32_t markUnitEngaged(CUnitType* unit);
// Mode 1: fire support, bombardment, air strikes and overruns.
void addToCombatInventory(const CUnitType* unit, int mode);
void enterHexGroundUnitsInInventory(int column, int row);
void clearEngagedFlags();

// stand-in until combat-battles lands
// Code 2 aborts every attack order of the force on the hex.
void changeAttackOrders(int force, int column, int row, int code);
// Evaporates one stranded naval-air unit of the hex; true when one went.
bool evaporateStrandedNavalAir(int column, int row);
