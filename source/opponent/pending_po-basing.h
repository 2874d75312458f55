// Map services that the engineer, naval and basing objectives call, held here until their own
// code lands.
#pragma once

// stand-in until the map services' ring searches are built
// The ring (1..rings) of the nearest hex whose top unit belongs to the force; `rings` when none.
int forEachHexAround(int column, int row, int force, int rings, bool landOnly);
// The same over dry land, counting only while the centre holds a ground unit next to a unit of
// the other force.
int contactRingDistance(int column, int row, int force, int rings);
// stand-in until the map services are built
// Seagoing naval units of the side to move in the hex that have used part of their movement.
int countMovingNavalUnits(int column, int row);
