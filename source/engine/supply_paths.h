// The supply path traces of one force, which lay down its supply levels on the map.
//
// Incomplete: the traces of the old and the new supply rules and the two grid passes of the new
// rules belong to the turn engine's path-finding issue. Until then a trace leaves the levels and
// the supply grid as it finds them, so the level bits that a scenario (or a test) holds stand.
#pragma once

// Clears and sets the force's level bits of hex byte 42 (and, with the new supply rules, its
// layer of the supply grid).
void traceSupplyPaths(int force);
