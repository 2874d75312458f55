// What a formation of the computer side does locally this move: its local orders, loss emphasis,
// centre and target, decided from the general orders, local strengths and its objectives.
#pragma once

#include <cstdint>
#include <string>

#include "opponent/opponent_state.h"

// The whole decision for one formation (index 0..1999) of the side to move; makes it the
// selected formation and writes poLocalOrders, poLocalEmphasis, poFormationCenter and
// poFormationTarget. May change the formation's standing orders and put it in reserve.
void setFormationLocalOrders(int formation);
// Turns Defend/Screen into Attack/Secure while an objective is insecure, and back when all are.
void updateFormationOrders(int formation);
// Adjusts the bias (0 flee .. 4 banzai) from the local strengths and the formation's emphasis.
void setLocalOrdersBias(int formation, int& bias);
// The local orders code (10..19) for the formation's orders and a bias.
int localOrdersFromBias(int formation, int bias);
// The log line of the current formation's plan.
std::string localOrdersText();
// Mode 2: the formation's target; mode 1: the defensive position round it; mode 0: the selected
// unit's local retreat position toward it. (999, 999) when there is none.
PoLocation formationTarget(int formation, int mode);
// Whether formationTarget(selected formation, 2) is a hex on the map.
bool hasFormationTarget();

// Names for the log; empty for a code out of range.
std::string localOrdersName(int code);
std::string emphasisName(int emphasis);

// The rules of the decision, apart from the game tables they are fed from.

// The bias from the own (P) and enemy (E) local strengths under the general orders. `landFight`
// says whether Advance and Banzai may weigh the strengths at all (a ground unit selected, the
// formation not all on deep water); when they may not, the bias stays. `text` gets the bias word.
int localBiasFromStrengths(int generalOrders, int own, int enemy, bool landFight, int bias,
                           std::string& text);
// One step down for a formation that minimizes losses, one up for one that ignores them.
int adjustBiasForEmphasis(int emphasis, int bias);
// The formation's orders word (previous orders in the high half) after its objectives were checked:
// `anyInsecure` says whether some used slot of the track is not secure, `needsGathering` whether
// the formation must still gather at its objective.
std::uint32_t standingOrdersAfterSecurity(std::uint32_t ordersWord, bool anyInsecure, bool needsGathering);
// The local orders for standing orders and a bias, as localOrdersFromBias gives them.
int localOrdersForStandingOrders(int standingOrders, int bias);
// Orders when the flank toward the target is not secure; `idleMayPullBack` says whether Do
// nothing may become Pull back (the formation is active and not under Manual orders).
int insecureFlankOrders(int orders, int intelligence, bool idleMayPullBack);
// Orders once the security of all the side's formations is known: all secure turns retreats into
// local security and long moves into pushes; otherwise retreats without a target consolidate.
// A hard pressed formation goes no further than Consolidate.
int sideSecurityOrders(int orders, bool allSecure, bool hasTarget, bool hardPressed);
// The draw below which a formation with these orders stands down; 0 for no draw.
int standDownThreshold(int orders);
