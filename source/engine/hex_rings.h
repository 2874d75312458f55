// Ring searches around a hex: how many rings out the nearest hex of a force lies.
#pragma once

// Each search walks rings 1, 2, ... around the centre (never the centre itself) and answers the
// ring of the first hex that counts; a centre off the map, a ring count below 1 or no hit
// answer the ring count.

// The nearest hex whose top unit belongs to the force; with `landOnly` only dry land counts.
int forEachHexAround(int column, int row, int force, int rings, bool landOnly);
// The same, except that with `landOnly` a centre whose own top unit belongs to the force answers 0
// at once when the centre is not dry land (a force's ships measure nothing from their own hex).
int forceRingDistance(int column, int row, int force, int rings, bool landOnly);
// The nearest dry-land hex of the force, counted only while the centre's top unit is a ground
// unit in contact: a neighbour of the centre holds a ground unit of the other force.
int contactRingDistance(int column, int row, int force, int rings);
// Within 4 rings, the nearest dry-land hex of the force that a path from the centre reaches;
// 4 when none, so 3 or less means such a hex within 3 hexes.
int reachableForceRing(int column, int row, int force);
