// Operations of other parts of the computer player and of the map services that the engineer,
// naval and basing objectives call, held here until their own code lands.
#pragma once

#include "model/formation_record.h"
#include "model/unit_record.h"

// stand-in until po-objectives lands
// Formations are indexes 0..1999 of the side to move; the slot tests read the side's current track.
bool isAreaSecure(int column, int row, int refColumn, int refRow, int mode, int radius);
int mostAdvancedSecureSlot(int formation);
bool isSlotSecure(int formation, int slot);
int firstInsecureSlot(int formation);
bool pathHasFreeFirstStep(int type);
bool settleObjectiveOnPath(Objective& target);
bool stopShortOnPath(Objective& target, int type);
bool isOpenSeaAround(int column, int row, int radius);
int distanceToLand(int column, int row, int radius);
int poHexDistance(int c1, int r1, int c2, int r2);

// stand-in until po-moves lands
bool acceptLocationOnPath(Objective& location);
// The formation index whose objectives a unit of an Independent formation follows.
int chooseSupportedFormation();

// stand-in until the map services' ring searches are built
// The ring (1..rings) of the nearest hex whose top unit belongs to the force; `rings` when none.
int forEachHexAround(int column, int row, int force, int rings, bool landOnly);
// The same over dry land, counting only while the centre holds a ground unit next to a unit of
// the other force.
int contactRingDistance(int column, int row, int force, int rings);
// Seagoing naval units of the side to move in the hex that have used part of their movement.
int countMovingNavalUnits(int column, int row);
// The formation's current objective slot; 99 when none.
int formationObjectiveSlot(int side, int formation);
