// Side-start unit updates: command and control and the handicap difference of the forces.
//
// Incomplete: the command-and-control check belongs to the events issue; here it does nothing.
#pragma once

// Command and control of the force's formations.
void checkCommandAndControl(int force);
// The force's global handicap minus the enemy's; 0 outside play.
int handicapDifference(int force);
