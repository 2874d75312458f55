// The computer player's second look at its side after the formations moved: targets for
// artillery, coastal guns and ships, uncommitted units joining the planned assaults, weak and late
// assaults called off, and attacks on hexes that no longer hold an enemy.
#pragma once

// The whole step for the side to move; runs only while the computer gives the orders.
void secondaryForceAssaults();

// Strike scans of the side to move over the units' fire ranges.
void coastalBombardmentScan();
void navalStrikeScan();
void groundStrikeScan();

// Aborts the attacks of the force's units whose target hex no longer holds an enemy on top.
void cancelFriendlyFire(int force);
