// The computer player's second look at its side after the formations moved: targets for
// artillery, coastal guns and ships, uncommitted units joining the planned assaults, weak and late
// assaults called off, and attacks on hexes that no longer hold an enemy.
#pragma once

#include "opponent/assault_list.h"

// The whole step for the side to move; runs only while the computer gives the orders.
void secondaryForceAssaults();

// Strike scans of the side to move over the units' fire ranges.
void coastalBombardmentScan();
void navalStrikeScan();
void groundStrikeScan();

// At intelligence 2, outside a follow-up move after an idle phase: cancels the entries of a list
// in time order that would start too many rounds after its first entry.
void cancelLateSecondaryAssaults(AssaultList& list);

// Aborts the attacks of the force's units whose target hex no longer holds an enemy on top.
void cancelFriendlyFire(int force);
