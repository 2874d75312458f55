// The side's general orders for one move of the computer player: how aggressive it is, from the
// strength of both forces, the victory points, the end of the game and the scenario's bias.
#pragma once

// Sets poGeneralOrders, poGeneralEmphasis and poAttackStatus for the side to move (and logs them).
void setPoGeneralOrders();
// The same with the two strength figures already known (own force, enemy force).
void setPoGeneralOrdersFor(int ownStrength, int enemyStrength);
// The anti-personnel strength of the force's live units on the map, scaled by 0.005.
int poForceStrength(int force);
