// The computer player's revisions of the side's attack orders before the combat phase: adjacent
// artillery, amphibious attacks, late and weak assaults, and formation units joining assaults.
#pragma once

// Adjacent artillery stops bombarding, amphibious limited attacks become attacks, late
// attackers' emphasis is lowered and late bombardments are dropped after round 7.
void reconfigureArtilleryAttacks();
// Loss emphasis of the pending attackers of a hex by how late they arrive.
void setAttackersEmphasisByDelay(int column, int row, int latestStart);
// Cancels assaults that would start too long after the first one.
void terminateLateAssaults();
// Cancels assaults whose score is below the scenario's thresholds.
void terminateWeakAssaults(bool keepNextToLaterAssault);
// The units of a formation join the assaults they can reach from where they stand.
void joinNearbyAssaults(int formation);
