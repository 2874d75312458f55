// Air and naval interdiction of a unit on one step of its move or at its own hex.
#pragma once

#include <array>
#include <cstdint>

#include "model/unit_record.h"

// The collected stack of a move (nine entries, empty ones null), as the stack queries keep it.
using StackList = std::array<CUnitType*, 9>;

// The pseudo movement class of a unit standing on its own hex at the end of a phase.
constexpr int kEndOfPhaseClass = 16;

// The interdiction check of one step; true when the unit (the one drawn from `stack`, when one
// is drawn) still has equipment afterwards, also when no check was made. `attacked` is set to 1
// when a strike was made. Move mode 0 checks nothing; with a stack, mode 2 spares naval movers
// and mode 4 draws the target from the stack.
bool interdictUnit(CUnitType* unit, int movementClass, int moveMode, int fromColumn, int fromRow, int toColumn,
                   int toRow, const StackList* stack, std::uint8_t* attacked, bool support,
                   bool outsideBattle);
// The check of a step as hex entry asked it before stack lists were passed: no stack list; true
// when a strike was made, which ends the move. The first flag is not read.
bool interdictUnit(CUnitType* unit, int movementClass, int moveMode, int fromColumn, int fromRow, int toColumn,
                   int toRow, bool unused, bool support, bool outsideBattle);

// The enemy's warships, coastal guns and sea-interdiction aircraft fight a battle at the unit's
// hex; true when one was fought.
bool navalInterdiction(CUnitType* unit, int toColumn, int toRow, bool outsideBattle);
// The air strike on the unit; false only when the enemy had nothing to strike with.
bool airInterdictionAttack(CUnitType* unit, int column, int row, int movementClass, std::uint8_t* attacked,
                           bool support, bool outsideBattle);
// The enemy's air superiority against a unit dropping into the hex; true when it still has
// equipment.
bool airborneDropInterdiction(CUnitType* unit, int column, int row, bool outsideBattle);
void airborneDropAirAttack(CUnitType* unit, int column, int row, bool outsideBattle);
// The alerts shown to a human player whose unit is struck or lost.
void airStrikeAlert(const CUnitType* unit);
void unitEvaporatedAlert(const CUnitType* unit);
