// The order popup menu: which units take part in an attack, fire, move or cancel order on a hex
// and with what tolerance of losses.
#pragma once

#include <cstdint>

#include "model/unit_record.h"

// Order kinds of showOrderPopupMenu.
enum OrderMenuKind : int {
    kOrderAssault = 0,         // attack (assault) the hex
    kOrderChangeAttack = 1,    // change an existing attack on the hex
    kOrderFire = 2,            // ranged fire on the hex
    kOrderCancelAttack = 3,    // cancel attacks on the hex
    kOrderMove = 4,            // move to the hex
    kOrderPlainAssault = 6,    // attack without the special attacks
};

// Results: 0 the single unit, 1 its group, 2 every unit (cancel), 4 nothing, 5 plan an attack,
// 6 nuclear, 7 bridge, 8 airfield, 9 port; 10 + k, 20 + k, 30 + k a loss tolerance (minimize,
// limit, ignore) for participation k (0 unit, 1 group, 2 all, 3..5 the same limited).
inline constexpr int kOrderResultNothing = 4;

// Shows the menu (unless a quick click or the situation answers without one) and returns the
// result. `menuWanted`, when given, is set to 1 and cleared only when a quick click answered.
int showOrderPopupMenu(CUnitType* unit, int kind, int column, int row, std::uint8_t* menuWanted);

// The counts the menu is built from; each counts valid units on the map with equipment.
// Units of the unit's stack (not attacking) that could assault the hex, and of its whole force.
int countStackAssaulters(const CUnitType* unit, int column, int row);
int countForceAssaulters(const CUnitType* unit, int column, int row);
// Units of the stack (not attacking) that could fire on the hex.
int countStackFirers(const CUnitType* unit, int column, int row);
// Units of the stack holding an attack order.
int countStackAttackOrders(const CUnitType* unit);
// Units of the force with an attack order on the hex.
int countForceAttackersOf(const CUnitType* unit, int column, int row);
// Units of the stack that could take the first step of the planned route.
int countStackMovers(const CUnitType* unit);

// The answer of the host's unit order question (menu kinds 0..3 of the rules): the same menu.
int chooseUnitOrderByMenu(int menuKind, int unitIndex, int column, int row, bool& keepSelection);
