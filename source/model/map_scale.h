// The map scale: kilometres per hex and distances in kilometres turned into hexes.
#pragma once

// n times the kilometres per hex of the scenario's map scale code: 0: 2.5, 1: 5, 2: 10, 3: 15,
// 4: 20, 5: 25, 7: 0.25, 8: 0.5, 9: 1, 10: 100, 11: 200, any other code 50.
float kmPerHex(float n);
// A distance in kilometres as hexes of the map scale (integer divisions).
int scaledRange(int distance);
