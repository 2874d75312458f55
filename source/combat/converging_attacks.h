// Whether the attacks planned on a hex close in on it from sides that flank its defenders.
#pragma once

// True when a unit of the hex counts as flanked already. Otherwise the first two neighbours from
// which one more attack would flank the hex's top unit are taken as sources, and the present
// ground attackers of the side to move that can carry out their order on the hex are added to
// them: a source not touching the first one, or a third source, means the attacks converge.
// The top unit's characteristics are tried and put back.
bool hexHasConvergingAttacks(int column, int row);
