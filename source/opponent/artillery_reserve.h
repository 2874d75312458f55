// Side-wide steps of the computer player's planning pass: idle artillery into tactical reserve,
// digging in late in the turn, and concentrating idle units on the planned assaults.
#pragma once

void poArtilleryReserve();
void poDigIn();
void concentrateForceAssaults();
