// What a formation of the computer side does locally this move: its local orders, loss emphasis,
// centre and target, decided from the general orders, local strengths and its objectives.
#pragma once

#include <string>

#include "opponent/opponent_state.h"

// The whole decision for one formation of the side to move; writes poLocalOrders,
// poLocalEmphasis, poFormationCenter and poFormationTarget.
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
// Whether formationTarget(current formation, 2) is a hex on the map.
bool hasFormationTarget();

// Names for the log; empty for a code out of range.
std::string localOrdersName(int code);
std::string emphasisName(int emphasis);
