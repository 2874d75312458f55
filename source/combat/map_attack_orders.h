// Attack orders given on the map: order codes of the unit order menu, orders for a unit, its
// stack or its whole force, cancelling them, the special strikes and the overrun of a click.
#pragma once

#include "model/unit_record.h"

// Player option: after an order, the first unit of the ordered unit's hex becomes selected.
extern bool movingSelectsNextUnit;

// An order code taken apart.
//
// Codes below 10: units digit 0 this unit, 1 its stack, 2 every capable unit of the force, 4
// cancel, 5 the attack planner, 6 nuclear, 7 bridge, 8 airfield, 9 port; status 10, emphasis kept.
// Codes 10 and above: units digit 0..2 attack with that scope, 3..5 limited attack with scope
// 0..2; emphasis = (code, less 3 for a limited attack) / 10 - 1.
struct AttackOrderCode {
    bool valid = false;     // a code that gives or changes orders
    int plain = -1;         // the code itself below 10, else -1
    int status = 10;        // 10 attack or 11 limited attack
    int scope = 0;          // 0 the unit, 1 its stack, 2 the force
    int emphasis = -1;      // 0..2, or -1 to keep the unit's emphasis
};
AttackOrderCode decodeAttackOrderCode(int code);

void issueAttackOrders(CUnitType* unit, int column, int row, int code);
void changeAttackOrders(CUnitType* unit, int column, int row, int code);
// The order menu for the selected unit on a hex.
void orderSelectedUnitOnHex(int column, int row);
// A moving unit clicked on an enemy hex: an overrun when it succeeds, else the order menu.
void tryOverrun(CUnitType* unit, int column, int row);
// The order menu on the selected unit's current target.
void changeSelectedUnitOrders();

// Statuses 25, 27, 28 and 30: replacing one of them by another keeps the saved previous status.
void setSpecialAttackStatus(CUnitType* unit, int status);
// The rounds of the turn an overrun has used, from the attacker's movement left (its tenths
// become the hex's combat time mark); a unit without allowance counts as having used none.
float overrunRounds(int movementLeft, int fullMovement);
