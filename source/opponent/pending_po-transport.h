// Stand-ins for operations of the computer player's neighbours that the transport decisions call
// before their owners have landed them.
#pragma once

// Ring 1..4 of the nearest dry-land hex whose top unit belongs to the force and to which a land
// path exists from the centre; 4 when none.
// stand-in until the map-input owner lands (a ring search of the map display's services)
int reachableForceRing(int column, int row, int force);
