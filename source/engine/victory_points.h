// Victory points: the value of the hexes each force holds, the points earned from the other
// force's losses, the margin between the forces and who is ahead.
#pragma once

// Sum of the victory values (hex byte 44) of the playable dry hexes the force owns.
int victoryHexPoints(int force);
// Points the other force earns from this force's losses since the start of play; 0 while the
// force has not lost strength, and for a force outside 0..1.
int lossPointsFor(int force);
// Force 2's total minus force 1's; each total is the hexes held, the points from the enemy's
// losses and the force's victory modifications.
int victoryPointMargin();
// 0 force 1 ahead, 1 force 2 ahead, 2 level.
int winningForce();

// The figures above taken together from one pass over the map (a screen that shows them all
// would otherwise walk the map several times): each force's held objectives and loss penalty,
// the margin, and the sum of every playable dry hex's value in 64 bits.
struct VictoryStanding {
    int hexPoints[2];
    int lossPoints[2];
    int margin;
    long long objectiveSum;
};
VictoryStanding victoryStanding();
