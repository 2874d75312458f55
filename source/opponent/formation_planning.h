// The computer player's planning pass over the formations of the side to move: which formations
// take part and in what order, their orders, transport rounds, unit moves and the side-wide steps.
#pragma once

// Fills poFormationList/poFormationCount with the side's formations that take part in this move,
// sorted for planning; -1 takes every formation, otherwise only the given one.
void buildPoFormationList(int formation);
// The planning order of two formation indexes of the side to move: negative when `a` comes first.
int comparePoFormations(int a, int b);
// The pass over the listed formations and the side-wide assault steps that follow.
void poMainPass();

// Per-formation unit steps; they act on the program's selectedFormation.
void moveFormationUnits(int formation);
void disembarkFormationUnits();
void boardTrainsForFormation(int formation, int round);
void integrateFormationUnits();
void divideExpandingUnits();
void divideUnitsNearEnemy();
