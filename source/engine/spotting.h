// What a force sees of a hex: the spotting marks and the height advantage of direct fire.
//
// Incomplete: the spotting rules and fog-of-war visibility belong to the turn engine's issue;
// these answers read the spotting marks that it will keep.
#pragma once

// True outside play, when the scenario is over, or off the map; otherwise the hex's spotting
// byte has 0x01/0x04 (force 0) or 0x02/0x08 (force 1).
bool hexSpottedState(int column, int row, int force);
// Whether the side sees the hex under fog of war. Interim: the spotted state.
bool isHexVisibleToSide(int column, int row, int side);
// False unless both hexes are on the map and adjacent; true when the firing hex is a peak and
// the target is not. Interim: the escarpment rules are not in yet.
bool hasHeightAdvantage(int fromColumn, int fromRow, int toColumn, int toRow);
