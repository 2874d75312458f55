// The computer player's entry points that the turn sequence calls.
//
// Incomplete: the computer player belongs to its own issues; until then it gives no orders.
#pragma once

// Plays the side to move when the computer owns it (formation -1 = all); true while it should be
// called again.
bool runComputerPlayer(bool firstMove, int formation);
// Plans the air missions of the side to move.
void planPoAirMissions();
