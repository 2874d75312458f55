// Stand-ins for operations of the computer player's neighbours that the transport decisions call
// before their owners have landed them.
#pragma once

#include "model/formation_record.h"
#include "model/unit_record.h"

// A hex answer; column 999 when none.
struct PoHex {
    int column = 999;
    int row = 999;
};

// Ring 1..4 of the nearest dry-land hex whose top unit belongs to the force and to which a land
// path exists from the centre; 4 when none.
// stand-in until po-objectives lands (a map ring search the objective tests share)
int reachableForceRing(int column, int row, int force);

// The formation's current objective slot on the side's chosen track; 99 when none.
// stand-in until po-objectives lands
int formationObjectiveSlot(int side, int formation);

// Slot tests on the formation being moved (selectedFormation) or the given one.
// stand-in until po-objectives lands
int firstContestedEnemyLandSlot(int formation);
// stand-in until po-objectives lands
int firstInsecureOrMarkedSlot();
// stand-in until po-objectives lands
int lastSecureSlot();
// stand-in until po-objectives lands
int formationSpreadRadius();
// The stop point of a type on the path that the last path search left.
// stand-in until po-objectives lands
PoHex pathStopPoint(int type);
// stand-in until po-objectives lands
bool stopShortOnPath(Objective& target, int type);

// Nearest own port / air base around the selected unit that it may enter; column 999 when none.
// stand-in until po-basing lands
PoHex nearestOwnPort();
// stand-in until po-basing lands
PoHex nearestOwnAirBase();
