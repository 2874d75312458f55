// The figures of the air war both sides' briefings show: theatre air superiority, and the enemy's
// losses as the own side believes them, exaggerated by a factor fixed for a side's turn.
#pragma once

// (sum of the force's air values + 199) / 200: a positive sum is taken up to the next 200.
int airSuperiorityStrength(int force);
int airSuperiorityFromSum(int sum);
// 3, 4 or 5; the same for one force during one turn of one scenario.
int airLossClaimFactor();
// The claimed losses: true losses x factor / 2, truncated; never wraps.
int claimedAirLosses(int losses, int factor);
