// Whether the attacks planned on a hex close in on it from sides that flank its defenders.
#pragma once

// The present attackers of the side to move that can carry out their order on the hex from a
// neighbouring hex, together with the sides the hex's units were attacked from this turn, come
// from sides that would flank a unit there (opposite sides, or sides one apart), judged without
// the flank-security exemption.
bool hexHasConvergingAttacks(int column, int row);
