// The defenders giving way: retreat of a beaten hex stack, air and naval units leaving a stormed
// hex, the air counter-attack of a bombarded fleet, held marks and the attack-order tests of a hex.
#pragma once

#include <string>

#include "combat/battle_resolution.h"
#include "combat/battle_table.h"
#include "model/unit_record.h"

// The Retreated and Routed units of the hex fall back; fire units go first, units that cannot
// get away may be lost (never with `rounds` 11). True when some unit retreated; `evaporated`
// tells whether a unit was lost.
bool retreatHexStack(int column, int row, int rounds, int entryArgument, bool& evaporated);
// The ships of a hex about to be assaulted put to sea.
void withdrawNavalFromBattle(int column, int row);

// Air units rebase, ships retreat, and the air and naval units still there are lost.
void clearAirAndNavalUnits(int column, int row);
void rebaseHexAirUnits(int column, int row);
void retreatSeagoingNavalUnits(int column, int row);
void evaporateAirAndNavalUnits(int column, int row);

// The aircraft among a bombarded fleet strike back at `unit`'s hex or at the strongest
// attacking hex; `text` receives the report line (at most 131 characters). Answers the seaborne
// hits of the battle.
int airCounterattack(BattleLocation& battle, CUnitType* unit, int force, std::string& text, float fireFactor,
                     bool outsideBattle);

// The defenders of the hex held (or no longer hold) against an overrun.
void markHexHeld(int column, int row);
void clearHexHeld(int column, int row);

// Attack-order tests on the battle hex and on a hex.
bool battleHasNoReadyAttacker(const BattleLocation& battle);
void callOffReadyAttackers(BattleLocation& battle);
bool noEnemyAttackerReady(int column, int row);
bool enemyAttackerPending(int column, int row);
