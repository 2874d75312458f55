// The resolution of one battle of the combat phase: a ground assault fought in rounds, a strike,
// or nothing when the attackers bring no equipment.
#pragma once

#include <string>

#include "combat/battle_table.h"
#include "model/unit_record.h"

// Column and row of the battle being fought, for the fire services and the role log.
extern int battleColumn;
extern int battleRow;

// Fights the battle; fills startRound, roundsFought and, for an event strike, its hex.
void resolveBattle(BattleLocation& battle);
// The strike path: bombardment, a nuclear strike, or a called-off assault.
void resolveStrikeBattle(BattleLocation& battle, int attacker, bool isEvent, const int (&initialItems)[2],
                         bool& fought, int strikeStrength, std::string& report);
// The round up to which the attacker's units around the hex were busy (at least turnRoundsUsed);
// posts a "blocked retreat" line for each of them.
int blockedRetreatRounds(int attacker, int column, int row);
// Evaporates one stranded naval-air unit of the hex; true when one went.
bool evaporateStrandedNavalAir(int column, int row);
// Anti-armour weight of the force's artillery that supports an attack on the hex.
int artillerySupportAntiArmor(int force, int column, int row);
// The rounds limit of one battle: the scenario's value, at least 1.
int battleRoundLimit();
