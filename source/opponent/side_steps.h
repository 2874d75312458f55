// Whole-side steps of a computer move: disembarking at the start of the turn, bridge repair and
// demolition, and dropping air strikes whose target is no longer an enemy.
#pragma once

void disembarkForFirstMove();
void poRepairBridges();
void poDestroyBridges();
void cancelStaleAirStrikes();
