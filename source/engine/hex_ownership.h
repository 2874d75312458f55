// Hex ownership: hexes that change hands between the phases.
//
// Incomplete: the spreading and random changes of ownership belong to the events issue; these leave
// the map as it is.
#pragma once

// Gives the hex to the force; with markChanged the hex counts as changed hands this turn.
void updateHexOwnership(int column, int row, int force, bool markChanged);
// Ownership spreading into empty hexes behind the force's lines.
void spreadHexOwnership(int force);
// The random changes of ownership (guerrillas, partisans).
void randomHexOwnershipChanges(int force);
